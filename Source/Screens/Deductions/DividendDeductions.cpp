// Item D8: dividend deductions (page 44). Without dividends at item 11 the user may put a zero
// there before claiming.

#include "DeductionScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ReturnItems.h"
#include "XGrid.h"

namespace {

// Fields 75 and 76 together decide whether there are dividends; both questions below rely on this
// sum.
double Dividends() { return GetFieldVal(75, false) + GetFieldVal(76, false); }

// Yes branches on the dividends: a sum of 0.00 leads to 4402, one of 150.00 straight to 4403,
// where the Yes of the next question also ends.
QIVO_KIT_SCREEN(TYesNoScreen, TQDividendsDeduction_01,
                {
                    .caption = ItemScreenCaption("D8"),
                    .help = 1400,
                    .texts = {"<T1>Do you have any dividend deductions?<T0>"},
                    .deletion = {2686, 2711},
                    .onYes = [](TKitScreen&) { SetPositionToScreen(Dividends() < 0.012 ? 4402 : 4403); },
                    .onNo =
                        [](TKitScreen& s) {
                          // The fields come from the declaration's own deletion list, so they are
                          // named in one place only.
                          DeleteItemData(s.Spec().deletion, true);
                          SetPositionToScreen(4301);
                        },
                });

QIVO_KIT_SCREEN(TYesNoScreen, TQDividendsDeduction_02,
                {
                    .caption = ItemScreenCaption("D8"),
                    .help = 1526,
                    .texts = {"<T1>Do you wish to insert a value of zero at item 11 – Dividend "
                              "deductions?<T0>",
                              "You have not shown any dividends at item 11."},
                    .onYes =
                        [](TKitScreen&) {
                          // The sum is tested again right before writing, so that the zero marker
                          // cannot replace a real amount in field 75.
                          if (Dividends() < 0.01) SetFieldVal(75, ENTERED_ZERO);
                          SetPositionToScreen(4403);
                        },
                    .onNo =
                        [](TKitScreen&) {
                          // The table (2711) and its total (2686) are cleared together; a total
                          // left behind would still claim the deduction.
                          ClearField(2711);
                          ClearField(2686);
                          SetPositionToScreen(4301);
                        },
                });

class TQDividendsDeduction_03 : public TAmountTableScreen {
 public:
  // Fields 2686 and 2711 are the pair that both questions delete, so a change of either number has
  // to be made there too. The last argument is false: Next sets no review mark here.
  TQDividendsDeduction_03(const TKitDeclaration& d, QWidget* owner)
      : TAmountTableScreen(d, owner, 2686, Rounded, 4301, false) {}
};
QIVO_REGISTER_KIT_SCREEN(TQDividendsDeduction_03, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("D8"),
                             .help = 1400,
                             .texts = {"<T1>Enter the details of all your dividend deductions in the table "
                                       "below.<T0>"},
                             .table = AmountTable(2711, "Amount\rclaimed|2|1|8|1807|F|F|0|F||||-1|0|F|F|F|"),
                         });

}  // namespace
