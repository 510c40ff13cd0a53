// Screen 391: what the alerts service does, and the question whether to subscribe or change a
// subscription. Yes leads to the password screen; No back to where the user came from.

#include "AlertsScreens.h"

#include "AppMessages.h"
#include "FieldStore.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "LodgedReturn.h"

namespace {
class TQDescribeAlerts : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    const bool go = !ReturnLodged() ||
                    AppMessageDlg(QStringLiteral("You will automatically be unsubscribed from Alerts within 48 – 72 "
                                                 "hours after lodging your tax return. Click Yes if you still wish to "
                                                 "continue."),
                                  DLG_WARNING, mbYesNo) == mrYes;
    SetFieldUnchecked(Alerts::kEnteredByButtonField);
    if (!go) return;  // the screen is shown again
    ClearPIC();
    SetPositionToScreen(392);
  }
  void NoClicked() override { Alerts::LeaveToOrigin(); }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQDescribeAlerts, TKitKind::YesNo,
    {
        .caption = Alerts::kCaption,
        .help = Alerts::kHelp,
        .texts = {"<T1>Alerts service<T0>",
                  "The alerts service sends you an email or SMS message when new or changed pre-fill information is "
                  "available for you: government payments, investment income, payment summaries, private health "
                  "insurance details and income tax instalments.",
                  "The alerts do not change the date by which your return must be lodged.",
                  "<T1>Do you want to subscribe to the alerts service or alter your current subscription details?<T0>"},
    });
