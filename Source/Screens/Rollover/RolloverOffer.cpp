// The offer to roll over last year's return and the finding of its file (screens 11, 12 and 13):
// the offer, the browse for a file the search did not find, and the choice among the files.

#include "Accessibility.h"
#include "AppMessages.h"
#include "FieldStore.h"
#include "FileDialogService.h"
#include "JumpSetters.h"
#include "PrefillConfiguration.h"
#include "Rollover.h"
#include "RolloverScreens.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

// Screen 11: the offer to roll over last year's return. Yes searches the folders of last
// year's program for its files and lists them (screen 13), or asks for the file (screen 12)
// when there is none; No goes on to the personal details.
namespace {
constexpr int kCandidateFiles = 1400;

class TRollover01 : public TRolloverScreen {
 public:
  using TRolloverScreen::TRolloverScreen;

 protected:
  void Shown() override {
    TRolloverScreen::Shown();
    // A stored pre-fill document that cannot be read is left as it is (the user was told when it
    // was found): the question is then simply asked again next time.
    try {
      SetPrefillFlag(QStringLiteral("rolloverPTRKAnswered"), true);
    } catch (const std::exception&) {
    }
    SetFieldLst(kCandidateFiles, QStringList());
  }
};

void SearchThenChoose(TKitScreen&) {
  const QStringList files = SearchLastYearFiles();
  SetFieldLst(kCandidateFiles, files);
  SetPositionToScreen(files.isEmpty() ? 12 : 13);
}
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TRollover01, TKitKind::YesNo,
    {
        .caption = "Rollover introduction",
        .help = 104,
        .texts = {"<T1>Rollover<T0>",
                  "If you used <@qivo> last year, it can start this year's return with details from your "
                  "<V99998> return file. This is called rollover.",
                  "<T1>What is rolled over<T0>: your name and addresses, names and descriptions from the tables "
                  "(such as your payers), rental property details, decline in value worksheets with their closing "
                  "values, and education tax refund student details and excess expenses.",
                  "<T1>What is not rolled over<T0>: amounts (except the closing values for decline in value), "
                  "capital gains, items 3, 4, 24, A1 and A2, and spouse details when you had no spouse on 30 June "
                  "<V99998>.",
                  "<T1>Do you want to use the rollover function?<T0>"},
        .onYes = SearchThenChoose,
        .onNo = [](TKitScreen&) { SetScreen203(); },
        .showBack = false,
    });

// Screen 12: last year's file was not found in the folders of last year's program. Browse
// finds it anywhere (a removable device, say) and keeps a copy of it in this year's data
// folder; Cancel rollover goes on to the personal details.
namespace {

class TRollover02 : public TRolloverScreen {
 public:
  TRollover02(const TKitDeclaration& declaration, QWidget* owner) : TRolloverScreen(declaration, owner) {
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
    files.removeIf([&](const QString& f) { return QFileInfo(f).fileName().compare(name, Qt::CaseInsensitive) == 0; });
    QString copy;
    try {
      copy = KeepBrowsedFile(chosen);
    } catch (const std::exception& e) {
      ShowAppError(QString::fromStdString(e.what()));
      return;
    }
    AppMessageDlg(QStringLiteral("qivo has copied the file ") + name + QStringLiteral(" to ") + BrowsedFilesFolder() +
                      QStringLiteral("."),
                  DLG_INFORMATION, mbOK);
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

// Screen 13: the choice of last year's file among those found or browsed to. Yes rolls the
// selected file over (the result, a mismatch or an error decides the next screen); No goes
// back to Browse; Cancel rollover goes on to the personal details.
namespace {
constexpr int kColumnWidth = 395;

class TRollover04 : public TRolloverScreen {
 public:
  TRollover04(const TKitDeclaration& declaration, QWidget* owner) : TRolloverScreen(declaration, owner) {
    ExpandCaption();
    FGrid = new QTableWidget(0, 1, this);
    FGrid->setObjectName(QStringLiteral("FileGrid"));
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    const QString heading = TVariableManager::ReplaceVariables(QStringLiteral("Select your qivo <@LastYear> file"));
    FGrid->setHorizontalHeaderItem(0, new QTableWidgetItem(heading));
    NameAfter(FGrid, heading);
    FGrid->setGeometry(8, 8, 640, 170);
    // The texts stand below the list.
    int top = FGrid->geometry().bottom() + 12;
    for (int i = 0; TTextLbl* label = TextLabel(i); ++i) {
      label->move(8, top);
      top += label->height() + 6;
    }
    FTFN = new QLabel(this);
    FTFN->setObjectName(QStringLiteral("TFNLabel"));
    FTFN->setGeometry(8, top, 400, 22);
    QPushButton* cancel = AddButton(QStringLiteral("Cancel &rollover"), "btnRollOverCancel");
    cancel->move(cancel->x(), FTFN->geometry().bottom() + 16);  // below the tax file number
    connect(cancel, &QPushButton::clicked, this, [] {
      SetScreen203();
      PostShowCurrentScreen();
    });
  }
  QTableWidget* Grid() const { return FGrid; }

 protected:
  void Shown() override {
    TRolloverScreen::Shown();
    if (GetFieldType(kCandidateFiles) != dtList) SetFieldLst(kCandidateFiles, QStringList());
    const QStringList files = *GetFieldLst(kCandidateFiles);
    FGrid->setRowCount(static_cast<int>(files.size()));
    int widest = 0;
    const QFontMetrics metrics(FGrid->font());
    for (int r = 0; r < files.size(); ++r) {
      FGrid->setItem(r, 0, new QTableWidgetItem(files[r]));
      widest = std::max(widest, metrics.horizontalAdvance(files[r]));
    }
    FGrid->setColumnWidth(0, widest > kColumnWidth ? static_cast<int>(std::lround(widest * 1.25)) : kColumnWidth);
    FTFN->setText(QStringLiteral("Tax file number: ") + RolloverTFNText());
  }
  void YesClicked() override {
    FYesPressed = true;
    const QString file = SelectedFile();
    if (file.isEmpty()) {
      SetPositionToScreen(15);  // the check keeps the user here
    } else {
      // The roll-over sets the position: the result, a mismatch, or here again after an error.
      SetPositionToScreen(13);
      RunRollover(file);
    }
  }
  void NoClicked() override { SetPositionToScreen(12); }
  bool CheckValid() override {
    if (FYesPressed && SelectedFile().isEmpty()) {
      FYesPressed = false;
      return Refuse(
          QStringLiteral("You must select the tax file you wish to roll over from the list of files displayed."),
          nullptr);
    }
    return TRolloverScreen::CheckValid();
  }

 private:
  QString SelectedFile() const {
    const QList<QTableWidgetItem*> selected = FGrid->selectedItems();
    return selected.isEmpty() ? QString() : selected.last()->text().trimmed();
  }
  QTableWidget* FGrid = nullptr;
  QLabel* FTFN = nullptr;
  bool FYesPressed = false;
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TRollover04, TKitKind::YesNo,
                         {
                             .caption = "Select your qivo <@LastYear> file",
                             .help = 104,
                             .texts = {"Select your <V99998> return file in the list above.",
                                       "<T1>Is your <@qivo> <V99998> file displayed above?<T0>"},
                             .showBack = false,
                         });
