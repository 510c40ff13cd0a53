// Screen 5: the start of the welcome tour.

#include "WelcomeScreens.h"

namespace {
// Adds nothing to TWelcomeScreen but a type of its own for the registration below; the inherited
// constructors build it, and what it shows comes from the declaration's caption and texts.
class TWelcome03 : public TWelcomeScreen {
 public:
  using TWelcomeScreen::TWelcomeScreen;
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TWelcome03, TKitKind::Information,
                         {
                             .caption = "Welcome",
                             .help = 11,
                             .texts = {"<T1>Welcome<T0>",
                                       "The next screens show you how to move about the program and answer the "
                                       "questions most users ask."},
                         });
