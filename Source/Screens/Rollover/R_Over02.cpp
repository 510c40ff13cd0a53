// Screen 12: last year's file was not found in the folders of last year's program. Browse
// finds it anywhere (a removable device, say) and keeps a copy of it in this year's data
// folder; Cancel rollover goes on to the personal details.

#include "AppMessages.h"
#include "FieldStore.h"
#include "FileDialogService.h"
#include "JumpSetters.h"
#include "Rollover.h"
#include "RolloverScreens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace {
// The same field as in R_Over01.cpp, where the search stores its files; the two numbers must
// agree.
constexpr int kCandidateFiles = 1400;

class TRollover02 : public TRolloverScreen {
 public:
  TRollover02(const TKitDeclaration& declaration, QWidget* owner) : TRolloverScreen(declaration, owner) {
    // Without Next, the screen's own ways on are a successful Browse and Cancel rollover.
    ShowNextButton = false;
    ExpandCaption();
    connect(AddButton(QStringLiteral("Bro&wse"), "btnBrowse"), &QPushButton::clicked, this, [this] { Browse(); });
    connect(AddButton(QStringLiteral("Cancel &rollover"), "btnCancel"), &QPushButton::clicked, this, [] {
      SetScreen203();
      PostShowCurrentScreen();
    });
  }

 protected:
  void Shown() override {
    TRolloverScreen::Shown();
    // A list already there is kept; only a field of another type is reset, so Browse has a list to
    // add to.
    if (GetFieldType(kCandidateFiles) != dtList) SetFieldLst(kCandidateFiles, QStringList());
  }

 private:
  void Browse() {
    IFileDialogService* dialogs = GetFileDialogService();
    const QString chosen = dialogs ? dialogs->GetOpenFileName({.caption = QStringLiteral("Open"),
                                                               .filter = QStringLiteral("qivo data files|*.tax")})
                                   : QString();
    if (chosen.isEmpty()) return;
    const QString name = QFileInfo(chosen).fileName();
    QStringList files = GetFieldLst(kCandidateFiles) ? *GetFieldLst(kCandidateFiles) : QStringList();
    // Drops an entry with the same file name, whatever its folder or case, so that the new copy is
    // not listed beside it.
    files.removeIf([&](const QString& f) { return QFileInfo(f).fileName().compare(name, Qt::CaseInsensitive) == 0; });
    const QString folder = BrowsedFilesFolder();
    if (!QDir().mkpath(folder)) {
      ShowAppError(QStringLiteral("Cannot create ") + folder);
      return;
    }
    const QString copy = QDir(folder).filePath(name);
    // True when the user picked the file already in the data folder. Without this test the removal
    // below would delete the very file chosen.
    bool copied = QFileInfo(chosen).canonicalFilePath() == QFileInfo(copy).canonicalFilePath();
    if (!copied) {
      // QFile::copy does not overwrite, so an older copy has to go first.
      QFile::remove(copy);
      copied = QFile::copy(chosen, copy);
    }
    if (!copied) {
      ShowAppError(QStringLiteral("qivo was not able to copy the selected %1 data file. Please try again.")
                       .arg(ROLLOVER_LAST_YEAR, 4, 10, QChar('0')));
      // An older copy may be gone by now, so the list is stored without its entry.
      SetFieldLst(kCandidateFiles, files);
      return;
    }
    AppMessageDlg(
        QStringLiteral("qivo has copied the file ") + name + QStringLiteral(" to ") + folder + QStringLiteral("."),
        DLG_INFORMATION, mbOK);
    // Added only once the copy is in place, so screen 13 is opened with a list that includes it.
    files << copy;
    SetFieldLst(kCandidateFiles, files);
    MoveTo(13);
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TRollover02, TKitKind::Information,
    {
        .caption = "qivo <@LastYear> file not found",
        .help = 104,
        .texts = {"<T1>Your <V99998> return file was not found<T0>",
                  "<@qivo> looked for your <V99998> return file in the folders where last year's program keeps "
                  "its files, and did not find it there.",
                  "If you saved the file somewhere else, for example on a removable device, click "
                  "<T1>Browse<T0> to find it.",
                  "To start this year's return without rolling over, click <T1>Cancel rollover<T0>."},
        .showBack = false,
    });
