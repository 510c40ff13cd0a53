// Screen 1: a name and a tax file number for a new return, shown when the documents folder
// holds no return files. Next creates the file (the new-file check) and goes on to screen 3.

#include "WelcomeScreens.h"

#include <QPushButton>

namespace {
class TWelcome0a : public TNewFileScreen {
 public:
  using TNewFileScreen::TNewFileScreen;

 protected:
  void Shown() override {
    TNewFileScreen::Shown();
    Frame().SetBackEnabled(true);
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TWelcome0a, TKitKind::Entry, (NewFileScreenSpec(false)));
