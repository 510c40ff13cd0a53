// Screen 13: the choice of last year's file among those found or browsed to. Yes rolls the
// selected file over (the result, a mismatch or an error decides the next screen); No goes
// back to Browse; Cancel rollover goes on to the personal details.

#include "AppMessages.h"
#include "FieldStore.h"
#include "JumpSetters.h"
#include "Rollover.h"
#include "RolloverScreens.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {
constexpr int kCandidateFiles = 1400;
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
    FGrid->setHorizontalHeaderItem(
        0,
        new QTableWidgetItem(TVariableManager::ReplaceVariables(QStringLiteral("Select your qivo <@LastYear> file"))));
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
      ShowInformation(
          QStringLiteral("You must select the tax file you wish to roll over from the list of files displayed."));
      return false;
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
