// Screen 209: a government pension, allowance or payment.

#include "LodgeScreens.h"

namespace {
// Asks about government payments and branches on the answer; the class only inherits its
// constructors, and the declaration below supplies text and exits.
class TLodge03 : public TLodgeScreen {
 public:
  using TLodgeScreen::TLodgeScreen;
};
}  // namespace

// Yes goes to the next sub-screen and No steps two, passing over the one that Yes opens.
QIVO_REGISTER_KIT_SCREEN(TLodge03, TKitKind::YesNo,
                         {
                             .caption = NeedToLodgeCaption,
                             .help = 962,
                             .texts = {"<T1>Did you receive a Kelvandian Government pension, allowance or payment "
                                       "listed at item 5 or item 6?<T0>",
                                       "Click Yes if you received one during <@IncomeYear>, otherwise click No."},
                             .onYes = StepSubScreens(1),
                             .onNo = StepSubScreens(2),
                         });
