// Screen 323: the pre-fill download was tried too often and is locked out. Next leads back to
// the pre-fill screen 310.

#include "ScreenKit.h"

namespace {

class TSecurityLockout : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override { Frame().SetMoreButtonVisible(false); }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(TSecurityLockout, TKitKind::Information,
                         {
                             .caption = "Security lock out",
                             .texts = {"<T1>Access to the download has been locked<T0>",
                                       "You have tried to download your data at least five times. As a security "
                                       "measure, access to the download of pre-filled data has been locked out.",
                                       "Please contact the <@qivo> help desk on <@ITHelpDeskPhone>."},
                             .onNext = GoToScreen(310),
                             .showBack = false,
                         });
