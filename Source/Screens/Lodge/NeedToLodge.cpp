// Screen 205: the start of the questionnaire. A user who is sure goes straight on to 218; No
// lets the program check each reason in turn.

#include "LodgeScreens.h"

namespace {
class TLodge02 : public TLodgeScreen {
 public:
  using TLodgeScreen::TLodgeScreen;
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TLodge02, TKitKind::YesNo,
                         {
                             .caption = NeedToLodgeCaption,
                             .help = 6822,
                             .texts = {"<T1>Do you need to lodge a tax return?<T0>",
                                       "Click Yes if you are sure that you need to lodge a tax return for "
                                       "<@IncomeYear>.",
                                       "If you are not sure, click No. The following screens then go through "
                                       "each reason why you may need to lodge, one group at a time."},
                             .onYes = StepSubScreens(13),
                             .onNo = StepSubScreens(1),
                         });
