// Screen 213: dividends and distributions, and the super co-contribution.

#include "LodgeScreens.h"

namespace {
// Puts one yes/no question that covers two unrelated grounds, franked or withheld dividends and
// personal super contributions. The class adds nothing to its base beyond the inherited
// constructors, so the wording and the two exits come from the declaration registered below.
class TLodge07 : public TLodgeScreen {
 public:
  using TLodgeScreen::TLodgeScreen;
};
}  // namespace

// A single Yes serves both grounds, so No is right only when neither applies. The exits are steps
// relative to this screen, five for Yes and one for No, so they depend on the order of the
// sub-screens around it.
QIVO_REGISTER_KIT_SCREEN(TLodge07, TKitKind::YesNo,
                         {
                             .caption = NeedToLodgeCaption,
                             .help = 32,
                             .texts = {"<T1>Did either of the following apply to you?<T0>",
                                       "- You received dividends or distributions of more than $6,000 (more than "
                                       "$416 if you were under 18 years old on <@EndTaxYear_Long>) that had "
                                       "franking credits attached or from which an amount was withheld because "
                                       "you had not given your tax file number or ABN.\n"
                                       "- You made personal superannuation contributions and may be eligible for a "
                                       "super co-contribution.",
                                       "Click Yes if either applied to you, otherwise click No."},
                             .onYes = StepSubScreens(5),
                             .onNo = StepSubScreens(1),
                         });
