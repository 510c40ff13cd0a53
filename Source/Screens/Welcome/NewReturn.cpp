// Screen 2: a name and a tax file number for a new return, reached from screen 0 by the
// answer No. Next creates the file (the new-file check) and goes on to screen 3.

#include "WelcomeScreens.h"

namespace {
class TWelcome0b : public TNewFileScreen {
 public:
  TWelcome0b(const TKitDeclaration& declaration, QWidget* owner) : TNewFileScreen(declaration, owner) {
    OverwriteSetsTypedPassword = true;
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TWelcome0b, TKitKind::Entry, (NewFileScreenSpec(true)));
