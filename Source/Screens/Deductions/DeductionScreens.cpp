/*
 * Gives the deduction item screens one way of being left, and the helpers they share for totals,
 * half-filled rows, cell editing, labels and table declarations. CheckValid runs the screen's
 * Checks, then the kit's own check, and only then Store, so derived fields are written only from
 * content that passed. NextClicked marks the review and hands over to Route. TAmountTableScreen
 * builds on this: its edits go through BlankCellWithoutKey, and its Store puts the total of column
 * 1 into the item's field.
 */
#include "DeductionScreens.h"

#include "AppMessages.h"
#include "CommonLists.h"
#include "FieldStore.h"
#include "HelpLauncher.h"
#include "InputAids.h"
#include "JumpSetters.h"
#include "MarkupText.h"
#include "Money.h"
#include "PrefilledGrids.h"
#include "ReviewManager.h"
#include "ScreenNavigationConfig.h"
#include "ScreenTable.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <algorithm>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTimer>

bool TDeductionScreen::CheckValid() {
  if ((ChecksOnBack() || !Frame().MovingBack()) && !Checks()) {
    // Only a screen whose ChecksOnBack() is true can fail here while moving back; for it the
    // frame's backward move is cancelled as well as refused.
    if (Frame().MovingBack()) Frame().CancelMovingBack();
    return false;
  }
  if (!TKitScreen::CheckValid()) return false;
  Store();
  // A save that lets the screen go unregisters its check; the screen stays shown, and its check
  // must still run when it is left.
  if (Frame().SavingReturn()) {
    // The registration waits for the event loop because the save drops the check only after this
    // function has returned. With `this` as the timer's context, the call is dropped if the screen
    // is destroyed first.
    QTimer::singleShot(0, this, [this] {
      RegisterCheckValidHook([this] {
        if (!CheckValid()) Frame().SetScreenValid(false);
      });
    });
  }
  return true;
}

void TDeductionScreen::NextClicked() {
  MarkReviewed(GetScreenName());
  Route();
}

void TDeductionScreen::PutCursor(int col, int row) {
  Table()->setFocus();
  Table()->MoveTo(col, row);
  QTimer::singleShot(0, Table(), [grid = Table(), col, row] {
    // Rows may have gone by the time the timer fires, so the row is tested against the count
    // again.
    if (row < grid->RowCount()) grid->MoveTo(col, row);
  });
}

void SetRoundedColumnTotal(int field, const TXGrid* grid, int col) {
  const double total = grid->ColumnTotal(col);
  // The total can be the ENTERED_ZERO marker, which must not be rounded like an amount. Otherwise
  // 10.50 becomes 10 and 11.50 becomes 12.
  SetFieldVal(field, total == ENTERED_ZERO ? 0.0 : RoundEven(total));
}

bool HasIncompleteRow(const TXGrid* grid, bool trimBlanks) {
  for (const TTableRow& row : grid->View()) {
    bool blank = false, filled = false;
    for (int c = 0; c < grid->ColCount(); ++c) {
      // Read-only cells are not the user's to fill, so they make a row neither begun nor
      // incomplete. A description with an empty amount sets both flags; a wholly blank row sets
      // only one and passes.
      if (grid->Column(c).ReadOnly) continue;
      const QString cell = row.Text(c);
      (trimBlanks ? cell.trimmed().isEmpty() : cell.isEmpty()) ? blank = true : filled = true;
    }
    if (blank && filled) return true;
  }
  return false;
}

void BlankCellWithoutKey(TXGrid* grid, int col, int row, int keyCol) {
  // The key column is exempt, or a description could not be cleared. A cell that is already empty
  // is left alone, so the user is told only when something was really removed.
  if (col != keyCol && grid->Cells(keyCol, row).trimmed().isEmpty() && !grid->Cells(col, row).isEmpty()) {
    grid->SetCells(col, row, QString());
    if (row == grid->Row() && col == grid->Col()) TellKeyCellFirst(grid, keyCol);
  }
}

TScreenMove OccupationFirst(int occupationSub, int next) {
  // Field 38 is tested when the move runs, not when it is built, so an occupation entered in the
  // meantime counts. The two numbers are captured by value because the returned function outlives
  // this call.
  return [occupationSub, next](TKitScreen&) { SetSubScreen(FieldEmpty(38) ? occupationSub : next); };
}

// May run again for the same screen: the label is found by its object name and filled anew, and is
// created only the first time.
void SetUpOccupationLabel(TKitScreen& screen) {
  auto* label = screen.findChild<TTextLbl*>(QStringLiteral("OccupationLbl"));
  if (!label) {
    label = new TTextLbl(&screen);
    label->setObjectName(QStringLiteral("OccupationLbl"));
    label->setGeometry(8, 300, 584, 40);
  }
  // Each link shows its occupation group's text and opens the group's help topic; a topic the
  // document does not describe is left out rather than shown by its id.
  TNamedLists topics;
  LoadHelpLinkTopics(topics);
  // The two lists grow in step: names[i] is the text for links[i], and its jump id in the markup
  // is i + 1, so id 2 opens links[1].
  QStringList links, names;
  for (const QString& link : GetReturnOccupationHelpLinks().value_or(QStringList())) {
    const auto topic = std::find_if(topics.cbegin(), topics.cend(), [&](const auto& t) { return t.first == link; });
    if (topic == topics.cend() || topic->second.value(0).trimmed().isEmpty()) continue;
    links << link;
    names << topic->second.value(0);
  }
  QString text = QStringLiteral("<T1>Help for your occupation:<T0>");
  for (int i = 0; i < links.size(); ++i)
    text += (i ? QStringLiteral(",") : QString()) + QStringLiteral(" <C12;J%1>").arg(i + 1) +
            EscapeMarkupText(names[i]) + QStringLiteral("<.;T0>");
  label->SetText(QStringList{text});
  // The handler keeps its own copy of the list, since the local one ends with this call.
  label->OnJumpClick = [links](TTextLbl*, int jumpId, const QString&) {
    if (jumpId >= 1 && jumpId <= links.size()) ShowHelpTopic(links[jumpId - 1], 1);
  };
  UpdateOccupationHelpLabel(label);
  if (links.isEmpty()) label->hide();
}

void OpenDeclineInValueWorksheet(int screenNumber) {
  const TScreenTableEntry* entry = FindScreenTableEntry(screenNumber);
  // An entry in the screen table is not enough: each class it lists must be registered too, or the
  // jump would lead to a screen that cannot be made.
  bool built = entry != nullptr;
  if (entry)
    for (const QString& c : entry->classes) built = built && IsScreenClassRegistered(c);
  if (!built) {
    AppMessageDlg(QStringLiteral("The decline in value worksheet is not part of this version of the program yet. "
                                 "Enter your decline in value in the box on this screen."),
                  DLG_INFORMATION, mbOK);
    return;
  }
  // The item's screen is left as itself: the worksheet screen opens its kind's worksheets when it
  // is shown, so that nothing of this screen is taken for a worksheet.
  InterviewFrame()->JumpToScreen(screenNumber);
}

double CellNumber(const TXGrid* grid, int col, int row) { return FromUnits(NumberCellUnits(grid->Cells(col, row))); }
double CellNumber(const TTableRow& row, int col) { return FromUnits(NumberCellUnits(row.Text(col))); }

QString WholeCurrencyText(double amount) {
  return QStringLiteral("$") + FormatFloat(QStringLiteral("###,###,##0"), RoundEven(amount));
}

void WrapButtonTexts(TKitScreen& screen, std::initializer_list<const char*> names) {
  int y = -1;
  for (const char* name : names) {
    auto* button = screen.findChild<QAbstractButton*>(QLatin1String(name));
    if (!button) continue;
    // The first button that is found fixes the top of the stack; names without a button are
    // skipped and leave no gap.
    if (y < 0) y = button->y();
    auto* label = new QLabel(button->text(), &screen);
    label->setObjectName(QLatin1String(name) + QStringLiteral("Lbl"));
    label->setWordWrap(true);
    label->setBuddy(button);
    // The text was copied into the label above, so it can be cleared here; the other way round it
    // would be lost.
    button->setText(QString());
    button->setGeometry(8, y, 22, 22);
    const int width = screen.width() - 16 - 30;
    label->setGeometry(34, y + 3, width, label->heightForWidth(width));
    label->show();
    // A row takes the taller of box and label plus 8: a label 16 high moves the next row down by
    // 30, one 40 high by 48.
    y += std::max(22, label->height()) + 8;
  }
}

TAmountTableScreen::TAmountTableScreen(const TKitDeclaration& d, QWidget* owner, int totalField, TTotal total, int next,
                                       bool marksReviewed)
    : TDeductionScreen(d, owner), FTotalField(totalField), FNext(next), FTotal(total), FMarksReviewed(marksReviewed) {}

void TAmountTableScreen::TableEdited(int col, int row) { BlankCellWithoutKey(Table(), col, row); }

void TAmountTableScreen::Store() {
  // AsComputed passes the total on unchanged, the entered-zero marker included, while Rounded
  // turns that marker into 0.
  if (FTotal == Rounded)
    SetRoundedColumnTotal(FTotalField, Table(), 1);
  else
    SetFieldVal(FTotalField, Table()->ColumnTotal(1));
}

// Replaces the base version, so Route() plays no part in these screens and the review mark is
// optional.
void TAmountTableScreen::NextClicked() {
  if (FMarksReviewed) MarkReviewed(GetScreenName());
  SetPositionToScreen(FNext);
}

// The amount has to stay in column 1, the column that TAmountTableScreen::Store totals.
TKitTable AmountTable(int field, const char* amountColumn) {
  return TKitTable{.field = field,
                   .columns = {"Description\r(Not sent to the ZRV)|2|0|30|1806|F|F|0|||||-1|0|F|F|F|", amountColumn},
                   .widths = {300, 120},
                   .rows = 7,
                   .titleLines = 2,
                   .totals = true};
}

TKitTable PrefilledDeductionTable(int field, const char* description, const char* amount, const char* downloaded) {
  // The downloaded flag and the ID get width 0, so they carry data without taking room. The sixth
  // width belongs to the select column, which is not among the five columns named here.
  return PrefilledTable(
      field,
      {description, amount, downloaded, "Source|2|0|2|0|F|F|0|||||-1|0|F|F|F|", "ID|2|0|30|0|T|F|0|||||-1|0|F|F|F|"},
      {260, 100, 0, 100, 0, 60}, 6, true);
}
