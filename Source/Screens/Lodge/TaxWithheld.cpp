// Screen 206: tax paid or withheld during the year.

#include "LodgeScreens.h"

namespace {
// Asks whether tax was paid or withheld and turns the answer straight into a step through the
// sub-screens; the class adds nothing to TLodgeScreen.
class TLodge05 : public TLodgeScreen {
 public:
  using TLodgeScreen::TLodgeScreen;
};
}  // namespace

// Yes steps 12 sub-screens and No steps 1; the answer itself is not stored here. The steps are
// counts, not screen numbers.
QIVO_REGISTER_KIT_SCREEN(TLodge05, TKitKind::YesNo,
                         {
                             .caption = NeedToLodgeCaption,
                             .help = 961,
                             .texts = {"<T1>Did any of the following apply to you?<T0>",
                                       "- You were a resident of Kelvandia for tax purposes and you paid tax under "
                                       "the pay-as-you-go (PAYG) system during <@IncomeYear>.\n"
                                       "- Tax was withheld from a payment you received.",
                                       "Click Yes if any of these applied to you, otherwise click No."},
                             .onYes = StepSubScreens(12),
                             .onNo = StepSubScreens(1),
                         });
