// Item D10: the cost of managing tax affairs (page 45).

#include "DeductionScreens.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"

namespace {

// Asks whether tax affairs cost anything and provides the table for the amounts. The question's No
// names fields 93 and 461 for deletion, the same two the table screen is set up with, and both
// screens lead to 4601.
QIVO_KIT_SCREEN(TYesNoScreen, TQ32_01,
                {
                    .caption = ItemScreenCaption("D10"),
                    .help = 63,
                    .texts = {"<T1>Did you incur any of the following expenses relating to "
                              "managing your tax affairs?<T0>",
                              "<X10>•<X20>fees paid to a registered tax agent",
                              "<X10>•<X20>travel to obtain tax advice",
                              "<X10>•<X20>the cost of tax reference material"},
                    .deletion = {93, 461},
                    .onNo = DeleteItemThen(GoToScreen(4601)),
                });

class TQ32_02 : public TAmountTableScreen {
 public:
  // Field 93 and screen 4601 also appear in the question's declaration; keep them in step.
  TQ32_02(const TKitDeclaration& d, QWidget* owner) : TAmountTableScreen(d, owner, 93, Rounded, 4601, true) {}

 protected:
  void Store() override {
    // The base stores the amounts first; derived fields worked out before that would rest on the
    // old ones.
    TAmountTableScreen::Store();
    RecalcDerivedFields();
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ32_02, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("D10"),
                             .help = 63,
                             .texts = {"<T1>Enter the details of your deductible expenses for managing tax affairs "
                                       "in the table below.<T0>"},
                             .table = AmountTable(461, "Amount of\rdeduction|2|1|8|1771|F|F|0|F||||-1|0|F|F|F|"),
                         });

}  // namespace
