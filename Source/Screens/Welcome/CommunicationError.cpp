// Screen 53: an update exists and was not installed. Nothing waits for it: the return is
// prepared, verified, pre-filled and lodged as before, and should the ZRV's services refuse this
// version, the update is offered again then (screen 52). Next goes on without it (to the screen
// before the one the check was started from); Back returns to the update check.

#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "WelcomeScreens.h"

namespace {

class TfrmCommunicationError : public TWelcomeScreen {
 public:
  TfrmCommunicationError(const TKitDeclaration& declaration, QWidget* owner) : TWelcomeScreen(declaration, owner) {
    KeepInterviewHelp = true;
  }

 protected:
  void Shown() override {
    TWelcomeScreen::Shown();
    if (VisionImpairedMode) Frame().SetBackEnabled(true);
  }
  void NextClicked() override {
    const qsizetype n = ScreenHistory.size();
    const int before = n < 2 ? 0 : ScreenHistory.at(n - 2);
    const int target = before == 51 ? 0 : before;
    SetPositionToScreen(target);
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(TfrmCommunicationError, TKitKind::Information,
                         {
                             .caption = "Updates to qivo",
                             .help = 85,
                             .texts = {"<T1>The update was not installed<T0>",
                                       "An update to qivo exists and has not been installed. You can go on without "
                                       "it. If the ZRV needs the update before you verify your identity, pre-fill or "
                                       "lodge your return, qivo will tell you then and offer it again.",
                                       "Click <T1>Next<T0> to go on without the update, or <T1>Back<T0> to check for "
                                       "updates and download them."},
                         });
