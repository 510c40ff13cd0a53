// Screen 0: return files were found in the documents folder; open one of them (Yes) or start
// a new one (No, screen 2). The frame shows screen 1 instead when there are none.

#include "FieldStore.h"
#include "JumpSetters.h"
#include "WelcomeScreens.h"

#include <QPushButton>

namespace {
class TWelcome00 : public TWelcomeScreen {
 public:
  using TWelcomeScreen::TWelcomeScreen;
  QString ScreenTag(int id) const override { return id == 1 ? QStringLiteral("qivo") : QString(); }

 protected:
  void Shown() override {
    TWelcomeScreen::Shown();
    Frame().SetBackEnabled(true);
    RegisterNextHook([this](QObject* sender) {
      if (Frame().IsYesButton(sender)) {
        DataModified = false;
        // The open command runs once this handler has returned; it shows the opened return.
        Frame().PostOpenFileCommand();
      } else if (Frame().IsNoButton(sender)) {
        DataModified = false;
        SetPositionToScreen(2);
        PostShowCurrentScreen();
      }
    });
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TWelcome00, TKitKind::YesNo,
                         {
                             .caption = "Existing qivo files",
                             .help = 104,
                             .texts = {"Existing <V1> files were found in your documents folder.",
                                       "To open one of them you will need the tax file number of the person whose "
                                       "return it holds.",
                                       "<T1>Do you want to open an existing file?<T0>"},
                         });
