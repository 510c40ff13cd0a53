// Screen 395: the change was refused because the subscription had been changed by other means
// since it was read. Yes reads it again (the password screen); No goes to the download status.

#include "AlertsScreens.h"
#include "JumpSetters.h"

namespace {
class TQAlertsFailure : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override { SetPositionToScreen(392); }
  void NoClicked() override { SetPositionToScreen(Alerts::kDownloadStatusScreen); }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TQAlertsFailure, TKitKind::YesNo,
                         {
                             .caption = Alerts::kCaption,
                             .help = Alerts::kHelp,
                             .texts = {"<T1>Your subscription update was unsuccessful.<T0>",
                                       "Your alert has already been modified via other means since you checked its "
                                       "status.",
                                       "<T1>Do you want to try again?<T0>"},
                             .showBack = false,
                         });
