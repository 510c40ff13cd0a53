// Item D11: Kelvandian film industry incentives (page 46).

#include "DeductionScreens.h"
#include "ReturnItems.h"

namespace {

// Field 210 is the item's amount and 510 the table it is totalled from, both filled by the screen
// below. No removes them together, then goes to 4701, where Next of the table leads as well.
QIVO_KIT_SCREEN(TYesNoScreen, TQ27_01,
                {
                    .caption = ItemScreenCaption("D11"),
                    .help = 65,
                    .texts = {"<T1>Are you entitled to a deduction for investing in the "
                              "Kelvandian film industry?<T0>"},
                    .deletion = {210, 510},
                    .onNo = DeleteItemThen(GoToScreen(4701)),
                });

// The item's amount is the column total as it comes, an entered zero included.
class TQ27_02 : public TAmountTableScreen {
 public:
  // AsComputed stores the total of column 1 in 210 without rounding, and the final true makes Next
  // mark the screen as reviewed before it moves to 4701.
  TQ27_02(const TKitDeclaration& d, QWidget* owner) : TAmountTableScreen(d, owner, 210, AsComputed, 4701, true) {}
};
QIVO_REGISTER_KIT_SCREEN(TQ27_02, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("D11"),
                             .help = 65,
                             .texts = {"<T1>Enter the details of the amounts you are entitled to claim as a deduction "
                                       "in the table below.<T0>"},
                             .table = AmountTable(510, "Amount\rclaimed|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
                         });

}  // namespace
