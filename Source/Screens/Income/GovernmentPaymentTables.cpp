#include "GovernmentPaymentTables.h"

#include "GovernmentPaymentChanges.h"
#include "IncomeTableCells.h"
#include "PrefilledGrids.h"
#include "ReviewManager.h"
#include "XGrid.h"

using namespace income_tables;

// ---- the tables ----------------------------------------------------------------------------------

TGovernmentPaymentTable::TGovernmentPaymentTable(const TKitDeclaration& declaration, QWidget* owner, int item,
                                                 int indexColumn, int reasonField)
    : TKitScreen(declaration, owner), FItem(item), FIndexColumn(indexColumn), FReasonField(reasonField) {}

void TGovernmentPaymentTable::Shown() { FMessages = true; }

bool TGovernmentPaymentTable::RowBlank(int row) const {
  for (int c = 0; c < Table()->ColCount(); ++c)
    if (Filled(Table(), c, row)) return false;
  return true;
}

std::vector<QStringList> TGovernmentPaymentTable::Rows() const {
  std::vector<QStringList> rows;
  for (int r = 1; r < Table()->RowCount(); ++r) {
    if (RowBlank(r)) continue;
    QStringList cells;
    for (int c = 0; c < Table()->ColCount(); ++c) cells << Table()->Cells(c, r);
    rows.push_back(cells);
  }
  return rows;
}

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
  if (Frame().MovingBack()) {
    // The reasons for changed downloaded rows cannot be skipped by going back.
    if (!DetectPrefilledChanges(Rows(), FIndexColumn, FReasonField, FItem)) return true;
    if (FMessages)
      MessageDlg(QStringLiteral("For data integrity reasons this button has been disabled.\r\nYou must work forward "
                                "to the next screen."),
                 mtInformation, mbOK);
    Frame().CancelMovingBack();
    return false;
  }
  DeleteRowsMissingLeadingCells(Table(), 0, 2);
  if (!CheckRows(FMessages)) return false;
  if (FMessages) return TKitScreen::CheckValid();  // source codes back, pending deletes confirmed
  StoreGridImportTypes(Table(), Spec().table->keyColumn, Spec().table->sourceColumn);
  return true;
}

void TGovernmentPaymentTable::NextClicked() {
  FMessages = false;
  const bool passes = CheckValid();
  FMessages = true;
  if (passes) MarkReviewed(GetScreenName());
  LeaveForward(DetectPrefilledChanges(Rows(), FIndexColumn, FReasonField, FItem));
}

// ---- the reason screens ---------------------------------------------------------------------------

namespace {
enum : int { ColDescription = 0, ColReason = 3, ColFurtherInformation = 4 };
}

TPrefilledChangeReasons::TPrefilledChangeReasons(const TKitDeclaration& declaration, QWidget* owner)
    : TKitScreen(declaration, owner) {
  Table()->DoNotDelete = true;
  // The downloaded texts are only shown: typing there is refused (moving on is not).
  Table()->OnKeyPress = [](TXGrid* grid, QChar& key) {
    if (grid->Col() <= 2 && key != QLatin1Char('\t') && key != QLatin1Char('\n') && key != QLatin1Char('\r'))
      key = QChar();
  };
}

void TPrefilledChangeReasons::TableCellEntered(int col, int row) { FEnteredText = Table()->Cells(col, row); }

void TPrefilledChangeReasons::TableEdited(int col, int row) {
  TXGrid* g = Table();
  if (col <= 2 && g->Cells(col, row) != FEnteredText)
    g->SetCells(col, row, FEnteredText);
  else if (Blank(g, ColDescription, row))
    g->SetCells(col, row, QString());
}

bool TPrefilledChangeReasons::CheckValid() {
  TXGrid* g = Table();
  for (int r = 1; r < g->RowCount(); ++r) {
    if (Blank(g, ColDescription, r)) continue;
    if (Blank(g, ColReason, r)) {
      g->MoveTo(ColReason, r);
      MessageDlg(QStringLiteral("You must provide a reason for each of the records displayed."), mtWarning, mbOK);
      return false;
    }
    if (g->Cells(ColReason, r).trimmed().compare(QLatin1String("other"), Qt::CaseInsensitive) == 0 &&
        Blank(g, ColFurtherInformation, r)) {
      g->MoveTo(ColFurtherInformation, r);
      MessageDlg(QStringLiteral("You must provide further information if you have chosen the reason Other"), mtWarning,
                 mbOK);
      return false;
    }
  }
  return true;
}
