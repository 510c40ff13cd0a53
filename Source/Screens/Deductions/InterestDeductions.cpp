// Item D7: interest deductions (page 42). Without interest income at item 10 the user may put
// a zero there before claiming.

#include "DeductionScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ReturnItems.h"
#include "XGrid.h"

namespace {

QIVO_KIT_SCREEN(TYesNoScreen, TQ29_01,
                {
                    .caption = ItemScreenCaption("D7"),
                    .help = 61,
                    .texts = {"<T1>Do you have any expenses incurred in earning any interest you declared at item "
                              "10?<T0>"},
                    .deletion = {89, 830},
                    .onYes = [](TKitScreen&) { SetPositionToScreen(GetFieldVal(73, false) < 0.012 ? 4202 : 4203); },
                    .onNo =
                        [](TKitScreen& s) {
                          DeleteItemData(s.Spec().deletion, true);
                          SetPositionToScreen(4401);
                        },
                });

QIVO_KIT_SCREEN(TYesNoScreen, TQ29_02a,
                {
                    .caption = ItemScreenCaption("D7"),
                    .help = 613,
                    .texts = {"<T1>Do you wish to insert a value of zero at item 10 – Gross "
                              "interest?<T0>",
                              "You have not shown any interest income at item 10."},
                    .onYes =
                        [](TKitScreen&) {
                          if (GetFieldVal(73, false) < 0.01) SetFieldVal(73, ENTERED_ZERO);
                          SetPositionToScreen(4203);
                        },
                    .onNo =
                        [](TKitScreen&) {
                          ClearField(830);
                          ClearField(89);
                          SetPositionToScreen(4401);
                        },
                });

class TQ29_02 : public TAmountTableScreen {
 public:
  TQ29_02(const TKitDeclaration& d, QWidget* owner) : TAmountTableScreen(d, owner, 89, Rounded, 4401, false) {}
};
QIVO_REGISTER_KIT_SCREEN(TQ29_02, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("D7"),
                             .help = 172,
                             .texts = {"<T1>Enter the details of all your expenses incurred in earning interest in "
                                       "the table below.<T0>"},
                             .table = AmountTable(830, "Amount\rclaimed|2|1|8|1807|F|F|0|F||||-1|0|F|F|F|"),
                         });

}  // namespace
