// Screen 394: the subscription was changed; the resulting status. Next goes to the download
// status screen.

#include "AlertsScreens.h"

#include "AlertsData.h"
#include "JumpSetters.h"
#include "MarkupText.h"

namespace {
// Works out the status from the shared alerts data each time it is shown, so that data must
// already hold the result of the change.
class TQAlertsUpdated : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override {
    const TAlertsData& data = GetAlertsData();
    QString status;
    if (!data.Subscribed())
      status = QStringLiteral("You are not subscribed for email or SMS alerts.");
    else if (data.IsEmail())
      status = QStringLiteral("You are subscribed for email alerts to ") + data.EmailAddress();
    else
      status = QStringLiteral("You are subscribed for SMS alerts to ") + data.SmsNumber();
    // Labels read tags such as <T1>, so the address or number is escaped to appear exactly as it
    // is. Label 1 is the second text, counted from 0.
    if (TTextLbl* label = TextLabel(1)) label->SetText(EscapeMarkupText(status));
  }
  void NextClicked() override { SetPositionToScreen(Alerts::kDownloadStatusScreen); }
};
}  // namespace

// The second text is a blank that gives Shown a label to fill; without it TextLabel(1) would have
// nothing to return.
QIVO_REGISTER_KIT_SCREEN(TQAlertsUpdated, TKitKind::Information,
                         {
                             .caption = Alerts::kCaption,
                             .help = Alerts::kHelp,
                             .texts = {"<T1>Your subscription details have been successfully updated.<T0>", " "},
                             .showBack = false,
                         });
