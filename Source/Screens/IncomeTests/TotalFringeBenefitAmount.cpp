// IT1, screen 3112: the reportable fringe benefits amounts of each payer (list field 403, 6 cells
// a row). Amounts below the reporting threshold ($3,738) are questioned once a showing: when the
// amount's cell is left, and by the check.

#include "FieldStore.h"
#include "IncomeTestScreens.h"
#include "JumpSetters.h"
#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "VariableManager.h"
#include "XGrid.h"

namespace {

// TotalReportableFringeBenefitsGrid of the grid configuration (list field 403): 1 the amount.
enum : int { ColAmount = 1 };
constexpr TMoneyUnits kThresholdUnits = 3738 * UNITS_PER_DOLLAR;

class TQTotalFringeBenefitAmount_02 : public TIncomeTestTable {
 public:
  TQTotalFringeBenefitAmount_02(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestTable(d, owner, {126, 2728, SetScreenOrReturn3121}) {
    Table()->OnExitCell = [this](TXGrid* grid, int col, int row, int& acol, int& arow) {
      if (col != ColAmount || FConfirmed || !BelowThreshold(row)) return true;
      if (!AskBelowThreshold()) return false;  // the focus stays in the cell
      FConfirmed = true;
      acol = 0;
      arow = row + 1;
      if (arow >= grid->RowCount()) grid->InsertRow(grid->RowCount());
      return true;
    };
    // Tab out of a row with such an amount is left to the question above.
    const auto keyDown = Table()->OnKeyDown;
    Table()->OnKeyDown = [this, keyDown](TXGrid* grid, int& key, Qt::KeyboardModifiers shift) {
      if (key == Qt::Key_Tab && BelowThreshold(grid->Row())) return;
      keyDown(grid, key, shift);
    };
  }

 protected:
  bool CheckValid() override {
    DeleteRowsMissingLeadingCells(Table(), 0, 1);
    if (!Frame().MovingBack() && !FConfirmed)
      for (const TTableRow& row : Table()->View()) {
        if (!AmountBelowThreshold(row.Units(ColAmount))) continue;
        if (!AskBelowThreshold()) {
          Table()->MoveTo(ColAmount, row.Number());
          return false;
        }
        FConfirmed = true;
        break;
      }
    return TIncomeTestTable::CheckValid();
  }

  void NextClicked() override {
    if (NextButtonPressed()) TIncomeTestTable::NextClicked();
  }
  void Leaving() override {
    MarkReviewed(GetScreenName());
    MarkReviewed(QStringLiteral("TQTotalFringeBenefitAmount_01"));
  }

 private:
  // Above an entered zero and below the reporting threshold.
  static bool AmountBelowThreshold(TMoneyUnits units) { return units > ENTERED_ZERO_UNITS && units < kThresholdUnits; }
  // The row's amount is.
  bool BelowThreshold(int row) const { return AmountBelowThreshold(Table()->View().RowByNumber(row).Units(ColAmount)); }
  bool AskBelowThreshold() {
    const QString text = TVariableManager::ReplaceVariables(QStringLiteral(
        "Check the amounts you have entered as reportable. Grossed-up taxable values of fringe benefits less than "
        "<@ReportableFringeBenefitsThreshhold> from a particular employer are not required to be reported. If the "
        "amounts entered are correct click Yes to continue or else click No to make a correction."));
    return MessageDlg(text, mtInformation, mbYesNo) == mrYes;
  }

  bool FConfirmed = false;  // the user said the amounts are right, for this showing
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQTotalFringeBenefitAmount_02, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("IT1"),
        .help = 664,
        .texts = {"<T1>Enter the reportable fringe benefits amount shown on each of your payment summaries.<T0>"},
        .table = PrefilledTable(403,
                                {"Name of payer\r(Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                 "Reportable fringe\rbenefits amount|2|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|",
                                 "Downloaded|0|0|30|0|T|F|0|||||-1|0|F|F|F|", "Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|",
                                 "ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|"},
                                {363, 150, 0, 105, 0, 60}, 7, false),
    });

// IT1, screen 3111: reportable fringe benefits amounts (table 403, result 126).

namespace {

class TQTotalFringeBenefitAmount_01 : public TIncomeTestQuestion {
 public:
  TQTotalFringeBenefitAmount_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {126, 2728, SetScreenOrReturn3121}, {}, [] { return FieldChecked(2837); }) {}
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQTotalFringeBenefitAmount_01, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("IT1"),
        .help = 664,
        .texts = {"<T1>Did you receive any reportable fringe benefits amounts?<T0>",
                  "Your payment summaries show a reportable fringe benefits amount when your employer provided "
                  "you with fringe benefits of more than a certain value. Do not show an amount less than $3,738."},
        .controls = {Paragraph("The information downloaded from the ZRV shows reportable fringe benefits amounts. "
                               "Click Yes to check them.")
                         .Named("FurtherInformationLbl")},
        .deletion = {126, 403},
    });
