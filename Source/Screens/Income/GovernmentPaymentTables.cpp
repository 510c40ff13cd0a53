/*
 * Runs the checks and the navigation shared by the government payment tables, and guards the
 * screens that collect reasons for changed downloaded rows. In a payment table, NextClicked runs
 * CheckValid silently, marks the screen reviewed if it passes, and hands LeaveForward the result
 * of DetectPrefilledChanges, which also fills the list that the reason screen shows. FMessages
 * switches between the silent pass and the one with messages. The reason screen protects its first
 * three columns twice, at the key press and after the edit.
 */
#include "GovernmentPaymentTables.h"

#include "GovernmentPaymentChanges.h"
#include "PrefilledGrids.h"
#include "ReviewManager.h"
#include "XGrid.h"

// ---- the tables ----------------------------------------------------------------------------------

TKitTable ChangeReasonsTable(int field, const char* indexColumn, std::vector<int> widths) {
  // The columns stand in the order in which DetectPrefilledChanges writes a record's cells. The
  // choice "Other" is also compared by its text in TPrefilledChangeReasons::CheckValid, so the two
  // must change together.
  return TKitTable{.field = field,
                   .columns = {"Description|2|0|30|1501|F|F|0|||||-1|0|F|F|F|",
                               "Pre-filled\rgross amount|2|1|8|1503|F|F||F||||-1|0|F|F|F|",
                               "Pre-filled tax withheld amount|2|1|10|1502|F|F||F|0|99999999||-1|0|F|F|F|",
                               "Reason for change|2|0|50|0|F|T|0||||5|1|5|Duplicate - already "
                               "entered|Incorrect/Amended Amount|Payment not mine|Tax free payment|Other|F|F|F|",
                               "Further information|2|0|100|0|F|F|0|||||-1|0|F|F|F|", indexColumn},
                   .widths = std::move(widths),
                   .rows = 8,
                   .titleLines = 3};
}

std::vector<const char*> ChangeReasonsTexts() {
  return {"<@QivoCapitalized> has detected that you have either changed or deleted your pre-filled records.",
          "You must provide a reason for change for each of the records displayed in the table below."};
}

TGovernmentPaymentTable::TGovernmentPaymentTable(const TKitDeclaration& declaration, QWidget* owner, int item,
                                                 int indexColumn, TTableLayout reasons)
    : TKitScreen(declaration, owner), FItem(item), FIndexColumn(indexColumn), FReasons(reasons) {}

void TGovernmentPaymentTable::Shown() { FMessages = true; }

bool TGovernmentPaymentTable::Fail(bool messages, const QString& text, TMsgDlgType type) {
  if (messages) MessageDlg(text, type, mbOK);
  return false;
}

QString TGovernmentPaymentTable::GrossHeading() const {
  QString heading = Table()->Cells(1, 0);
  heading.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return heading;
}

bool TGovernmentPaymentTable::CheckValid() {
  // Without changed records, going back skips the row checks, so half-filled rows do not hold the
  // user here. The comparison also updates the stored reason list.
  if (Frame().MovingBack()) {
    // The reasons for changed downloaded rows cannot be skipped by going back.
    if (!DetectPrefilledChanges(Table()->View(), FIndexColumn, FReasons, FItem)) return true;
    if (FMessages)
      MessageDlg(QStringLiteral("For data integrity reasons this button has been disabled.\r\nYou must work forward "
                                "to the next screen."),
                 mtInformation, mbOK);
    Frame().CancelMovingBack();
    return false;
  }
  DeleteRowsMissingLeadingCells(Table(), 0, 2);
  if (!CheckRows(FMessages)) return false;
  // The silent pass leaves out the base check, so one press of Next does not ask for its
  // confirmation twice.
  return !FMessages || TKitScreen::CheckValid();  // pending deletes confirmed
}

void TGovernmentPaymentTable::NextClicked() {
  FMessages = false;
  const bool passes = CheckValid();
  // Must be on again before the frame checks the screen, or a failure there would refuse to move
  // without saying why.
  FMessages = true;
  if (passes) MarkReviewed(GetScreenName());
  // Compared after CheckValid, which may remove rows: a downloaded row dropped there counts as
  // deleted. This runs even when the silent check failed.
  LeaveForward(DetectPrefilledChanges(Table()->View(), FIndexColumn, FReasons, FItem));
}

// ---- the reason screens ---------------------------------------------------------------------------

namespace {
using R = TChangedPaymentReasonsTable;
}

TPrefilledChangeReasons::TPrefilledChangeReasons(const TKitDeclaration& declaration, QWidget* owner)
    : TKitScreen(declaration, owner) {
  Table()->DoNotDelete = true;
  // The downloaded texts are only shown: typing or deleting there is refused, beside the cell, with
  // the reason (moving on is not).
  const auto refuse = [](TXGrid* grid) {
    grid->ShowCellNote(
        QLatin1Char('"') +
        QString(grid->Cells(grid->Col(), 0)).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified() +
        QStringLiteral("\" shows the pre-filled record and cannot be changed here. Give the reason for the change "
                       "in \"Reason for change\"."));
  };
  Table()->OnKeyPress = [refuse](TXGrid* grid, QChar& key) {
    // The comparison relies on the three downloaded columns being the first ones. Tab and line
    // ends pass, so the user can move on.
    if (grid->Col() > R::TaxWithheld || key == QLatin1Char('\t') || key == QLatin1Char('\n') ||
        key == QLatin1Char('\r'))
      return;
    // The key is swallowed in either case, but the note appears just for printable characters and
    // Backspace, not for other control characters.
    const bool typed = key.unicode() >= 32 || key == QLatin1Char('\b');
    key = QChar();
    if (typed) refuse(grid);
  };
  // The handler already installed is captured before it is replaced and still gets the keys not
  // refused here, Ctrl+Delete among them.
  Table()->OnKeyDown = [refuse, kept = Table()->OnKeyDown](TXGrid* grid, int& key, Qt::KeyboardModifiers mods) {
    if (grid->Col() <= R::TaxWithheld &&
        (key == Qt::Key_Backspace || (key == Qt::Key_Delete && !(mods & Qt::ControlModifier)))) {
      key = 0;
      refuse(grid);
      return;
    }
    if (kept) kept(grid, key, mods);
  };
}

void TPrefilledChangeReasons::TableCellEntered(int col, int row) { FEnteredText = Table()->Cells(col, row); }

// Catches edits that did not come through the key handlers. A downloaded cell gets back the text
// that TableCellEntered saved, so that call must come first for the same cell. In the other
// columns, text in a row without a description is removed, since CheckValid skips such rows.
void TPrefilledChangeReasons::TableEdited(int col, int row) {
  TXGrid* g = Table();
  if (col <= R::TaxWithheld && g->Cells(col, row) != FEnteredText)
    g->SetCells(col, row, FEnteredText);
  else if (g->Cells(R::Description, row).trimmed().isEmpty())
    g->SetCells(col, row, QString());
}

bool TPrefilledChangeReasons::CheckValid() {
  TXGrid* g = Table();
  for (const TTableRow& row : g->View()) {
    if (row.Blank(R::Description)) continue;
    if (row.Blank(R::Reason)) {
      g->MoveTo(R::Reason, row.Number());
      return Refuse(QStringLiteral("You must provide a reason for each of the records displayed."), nullptr, mtWarning);
    }
    // Trimmed and compared without regard to case, so " OTHER " also asks for further information.
    if (row.Text(R::Reason).trimmed().compare(QLatin1String("other"), Qt::CaseInsensitive) == 0 &&
        row.Blank(R::FurtherInformation)) {
      g->MoveTo(R::FurtherInformation, row.Number());
      return Refuse(QStringLiteral("You must provide further information if you have chosen the reason Other"), nullptr,
                    mtWarning);
    }
  }
  return true;
}
