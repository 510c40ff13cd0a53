// Screen 390: the alerts service needs a pre-fill attempt first. Next goes back to where the
// user came from.

#include "AlertsScreens.h"

namespace {
// A dead end in the alerts screens: its one way on leads back out.
class TQCantUseAlerts : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // With the button mark set and a history of 350, 390, the walk back skips 390 and lands on 350.
  // Without the mark the return's data decides between 360 and 350. The mark is cleared afterwards
  // in both cases.
  void NextClicked() override { Alerts::LeaveToOrigin(); }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TQCantUseAlerts, TKitKind::Information,
                         {
                             .caption = Alerts::kCaption,
                             .help = Alerts::kHelp,
                             .texts = {"<T1>You cannot use the alerts service yet<T0>",
                                       "The alerts service tells you when new pre-fill information is available. "
                                       "Before you can subscribe, you need to have tried to pre-fill your return.",
                                       "To pre-fill, click <T1>Pre-fill<T0> on the left of the screen and follow the "
                                       "steps."},
                             .showBack = false,
                         });
