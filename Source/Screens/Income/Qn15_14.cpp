// Item 20, screen 2307: exempt foreign employment income (list field 1394, 8 cells a row). Next
// and Back write the net amount (field 1395) and the total (field 2639) and work out the
// foreign income totals again; Next goes on to 2311.

#include "FieldStore.h"
#include "ForeignIncome.h"
#include "JumpSetters.h"
#include "PrefilledGrids.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "XGrid.h"

namespace {

// The grid configuration's ForeignEmploymentGrid2307 (list field 1394, 8 cells a row): 1 Income,
// 2 Deductions, 4 Downloaded.
enum : int { ColIncome = 1, ColExpenses = 2, ColFlag = 4 };

// Builds on the pre-filled table screen and derives two stored amounts from its column totals.
// Next and Back share WriteFields, so both directions leave the same results. The notice about
// downloaded rows is judged again on showing, after a key and after a deletion, as each can change
// which rows there are.
class TQ15_14 : public TKitScreen {
 public:
  TQ15_14(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // Found by its declared name before the next line renames it; later code uses the kept
    // pointer.
    FNotice = Named<TTextLbl>("PrefilledNoticeLbl");
    FNotice->setObjectName(QStringLiteral("TextLbl3"));
    // The handler already set is kept and called first; plain assignment would drop its key
    // handling. It may be unset, hence the test before the call.
    const auto keyUp = Table()->OnKeyUp;
    Table()->OnKeyUp = [this, keyUp](TXGrid* grid, int& key, Qt::KeyboardModifiers shift) {
      if (keyUp) keyUp(grid, key, shift);
      UpdateNotice();
    };
  }

 protected:
  void Shown() override { UpdateNotice(); }

  void DeleteClicked() override {
    // The base deletes first, so that the notice is judged by the rows that remain.
    TKitScreen::DeleteClicked();
    UpdateNotice();
  }

  bool CheckValid() override {
    // Going back skips the row removal and the comparison, but not the base check.
    if (!Frame().MovingBack()) {
      TXGrid* g = Table();
      DeleteRowsMissingLeadingCells(g, 0, ColExpenses);
      // Compared row by row, not on the totals: income 500 with deductions 600 is refused even if
      // another row has income to spare. Equal amounts pass.
      for (const TTableRow& row : g->View())
        if (row.Units(ColExpenses) > row.Units(ColIncome)) {
          ShowInformation(QStringLiteral("Deductions claimed cannot be greater than income received."));
          g->setFocus();
          return false;
        }
    }
    return TKitScreen::CheckValid();  // source codes back, pending deletes confirmed
  }

  void NextClicked() override {
    MarkReviewed(QStringLiteral("TQ15_14"));
    // TQ15_13 is marked only once TQ15_16 no longer needs review.
    if (!TReviewManager::RequiresReview(QStringLiteral("TQ15_16"))) MarkReviewed(QStringLiteral("TQ15_13"));
    WriteFields();
    SetScreen2311();
  }

  // Rows are not compared on the way back, so deductions may exceed income here; WriteFields keeps
  // the net from going below 0.
  void BackClicked() override { WriteFields(); }

 private:
  void UpdateNotice() { FNotice->setVisible(GridHasPrefilledRows(Table(), ColFlag)); }

  // Net and total exempt foreign employment income, then the foreign income totals.
  void WriteFields() {
    // A column total can be the entered-zero marker, which must count as 0 and not enter the
    // subtraction as a number.
    auto total = [this](int col) {
      const double t = Table()->ColumnTotal(col);
      return t == ENTERED_ZERO ? 0.0 : t;
    };
    const double income = total(ColIncome), expenses = total(ColExpenses);
    // Income 1000 and deductions 300 store 700; income 300 and deductions 1000 store 0, while
    // field 2639 takes the full income in both cases.
    SetFieldVal(1395, income - expenses > 0 ? income - expenses : 0);
    SetFieldVal(2639, income);
    // Saved before the recalculation, so that it does not work from older screen values.
    Frame().SaveScreenFields();
    RecalcForeignIncome();
  }

  TTextLbl* FNotice = nullptr;  // questions about downloaded rows
};

}  // namespace

// The column numbers below and in the enum count from 0 and must move with the columns. Withheld
// tax, Downloaded and id have width 0, yet Downloaded still drives the notice.
QIVO_REGISTER_KIT_SCREEN(
    TQ15_14, TKitKind::PrefilledTable,
    {
        .caption = "20 – Income – Foreign source income and foreign assets or property",
        .help = 783,
        .texts = {"<T1>Enter your exempt foreign employment income.<T0>",
                  "Enter the name of each foreign employer, the foreign employment income you received and the "
                  "expenses you incurred in earning it."},
        .table =
            TKitTable{
                .field = 1394,
                .columns = {"Name of foreign employer\r(Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                            "Foreign employment \rincome|2|1|8|0|F|F||F||||-1|0|F|F|T|",
                            "Deductible expenses|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|",
                            "Foreign\rtax\rwithheld|2|1|11|0|T|F|2|F||99999999||-1|0|F|F|F|",
                            "Downloaded|0|0|30|0|T|F|0|||||-1|0|F|F|F|", "Source|2|0|2|0|F|F|0|||||-1|0|F|T|T|",
                            "id|0|0|30|0|T|F|0|||||-1|0|F|F|F|", "Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|"},
                .widths = {350, 145, 130, 0, 0, 90, 0, 60},
                .rows = 8,
                .titleLines = 2,
                .totals = true,
                .selectColumn = 7,
                .keyColumn = 0,
                .flagColumn = ColFlag,
                .sourceColumn = 5,
                .prefilledNotice =
                    "If you have any questions about the pre-filled data, refer to your payment summary or contact "
                    "your payer. If you have received an amended payment summary for <@IncomeYear>, you should "
                    "update the data in the table above to show the correct details.",
                .keyPressSteps = false,
                .manualRowLastColumn = 2,
            },
    });
