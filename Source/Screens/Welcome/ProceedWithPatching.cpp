// Screen 52: the services refused this version of the program (server code 3067). Next saves
// the return and goes on to the update check, screen 50.

#include "JumpSetters.h"
#include "LodgedReturn.h"
#include "ProgramIdentity.h"
#include "SaveOpen.h"
#include "WelcomeScreens.h"

namespace {

class TfrmProceedWithPatching : public TWelcomeScreen {
 public:
  TfrmProceedWithPatching(const TKitDeclaration& declaration, QWidget* owner) : TWelcomeScreen(declaration, owner) {
    KeepInterviewHelp = true;
    ShowCloseButton = false;
    ShowPrevButton = VisionImpairedMode;
  }

 protected:
  void Shown() override {
    TWelcomeScreen::Shown();
    if (VisionImpairedMode) Frame().SetBackEnabled(true);
  }
  void NextClicked() override {
    // A return without a file name has nothing to save yet, and a lodged one keeps its file as it
    // was lodged; a failed save keeps the user here.
    if (!ReturnLodged() && !CurrentFileName.isEmpty() && !SaveReturnFile(CurrentFileName, false, true)) return;
    SetPositionToScreen(50);
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(TfrmProceedWithPatching, TKitKind::Information,
                         {
                             .caption = "Updates to qivo",
                             .help = 85,
                             .texts = {"<T1>Updates are available<T0>",
                                       "Updates to qivo have been released since you installed it. They must be "
                                       "installed before you can verify your identity, pre-fill or lodge your return.",
                                       "To download the updates, click <T1>Next<T0>."},
                             .showBack = false,
                         });
