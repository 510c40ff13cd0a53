// Item D12: the deductible amount of the undeducted purchase price (UPP) of a foreign pension or
// annuity (page 47). The table is item 20's table of foreign pensions and annuities; only its
// last column, the undeducted purchase price, is entered here.

#include "DeductionScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Money.h"
#include "ReturnItems.h"
#include "TableLayouts.h"
#include "XGrid.h"

#include <algorithm>

namespace {

using P = TForeignPensionTable;

QIVO_KIT_SCREEN(TYesNoScreen, TQ31_03,
                {
                    .caption = ItemScreenCaption("D12"),
                    .help = 264,
                    .texts = {"<T1>Did you receive a foreign pension or annuity which has a deductible amount of "
                              "undeducted purchase price (UPP)?<T0>"},
                    .deletion = {211},
                    .onYes =
                        [](TKitScreen&) {
                          // Anything below 0.01, zero and negative amounts included, rules the
                          // deduction out. The amount in 211 is then cleared before the move, so
                          // that a claim from an earlier visit does not stay in the return.
                          if (GetFieldVal(189, false) < 0.01) {
                            ClearField(211);
                            SetPositionToScreen(4703);
                          } else {
                            SetPositionToScreen(4702);
                          }
                        },
                    .onNo =
                        [](TKitScreen& s) {
                          // Only the item's amount is on the deletion list, since the table
                          // belongs to item 20 and also holds that item's income.
                          DeleteItemData(s.Spec().deletion, true);
                          SetPositionToScreen(4801);
                        },
                });

class TQ31_04 : public TDeductionScreen {
 public:
  TQ31_04(const TKitDeclaration& d, QWidget* owner) : TDeductionScreen(d, owner) {
    // The rows are those entered at item 20, so the table must not grow here.
    Table()->RowAutoInc = false;
    // Between one and four pensions are shown, plus the title row: three stored rows give a row
    // count of 4 and a height of 100. With none stored, one empty row remains (height 52).
    const int rows = std::clamp(TTableView(P::Layout).Rows(), 1, 4);
    Table()->SetRowCount(rows + 1);
    Table()->resize(Table()->width(), 24 * (rows + 1) + 4);
    // The strip was placed for the declared height, so it has to follow the new one.
    if (Table()->Totals()) Table()->Totals()->Reposition();
  }

 protected:
  // A deductible amount above the amount received less deductions is taken back.
  void TableEdited(int col, int row) override {
    Q_UNUSED(col)
    const qint64 received = RoundToInt(CellNumber(Table(), P::BeforeTax, row)),
                 deductions = RoundToInt(CellNumber(Table(), P::Deductions, row)),
                 upp = RoundToInt(CellNumber(Table(), P::UPP, row));
    // Runs after an edit in any column, with blank cells counting as 0 and amounts taken as whole
    // dollars. With 1,000 received and 200 of deductions, 800 is accepted and 801 is refused; only
    // the entered amount is blanked, and the income figures stay.
    if (received - deductions < upp) {
      ShowInformation(QStringLiteral("Deductible amount cannot be greater than the amount received less deductions."));
      Table()->SetCells(P::UPP, row, QString());
    }
    // Repainted after the test, so that the strip shows the total without an amount just taken
    // back.
    if (Table()->Totals()) Table()->Totals()->update();
  }
  // Reached on Back and on a save as well as on Next, so 211 follows the table on every route; the
  // total is stored without rounding.
  void Store() override { SetFieldVal(211, Table()->ColumnTotal(P::UPP)); }
  void NextClicked() override { SetPositionToScreen(4801); }
};
// The columns must stay in the order of P's column numbers, by which the code above finds the
// amount received, the deductions and the purchase price.
QIVO_REGISTER_KIT_SCREEN(
    TQ31_04, TKitKind::Table,
    {
        .caption = ItemScreenCaption("D12"),
        .help = 264,
        .texts = {"<T1>If you already know your deductible amount, enter the deductible amount of your undeducted "
                  "purchase price in the table below.<T0>"},
        .table = TKitTable{.field = P::Layout.field,
                           .columns = {"Description of foreign\rpension or annuity\r(Not sent to the "
                                       "ZRV)|2|0|30|0|T|F|0|||||-1|0|T|F|F|",
                                       "Annuity\ror\rpension|2|0|1|0|T|F|1|A,P,a,p||||-1|0|T|F|F|",
                                       "Amount\rreceived\rbefore tax|2|1|8|0|T|F|0|F||||-1|0|T|F|F|",
                                       "Deductions\rclaimed|2|1|8|0|T|F|0|F||||-1|0|T|F|F|",
                                       "Foreign\rtax\rwithheld|2|1|11|0|T|F|2|F||||-1|0|T|F|F|",
                                       "Undeducted purchase price|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"},
                           .widths = {170, 60, 80, 80, 70, 110},
                           .rows = 5,
                           .titleLines = 3,
                           .totals = true},
    });

// Next goes to 4801, as do the table and the No of the question, so the item ends in the same
// place on each path.
QIVO_KIT_SCREEN(TInfoScreen, TQ31_05,
                {.caption = ItemScreenCaption("D12"),
                 .help = 264,
                 .texts = {"<T1>As you have no net income from a foreign pension or annuity with an "
                           "undeducted purchase price in the Income section, you are not able to claim this "
                           "deduction.<T0>"},
                 .onNext = GoToScreen(4801)});

}  // namespace
