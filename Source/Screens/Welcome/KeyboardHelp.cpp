// Screen 41: the first screen in the mode for vision-impaired users; how to move about the
// screens with the keyboard.

#include "WelcomeScreens.h"

namespace {
// Puts up a page of fixed text on moving between items with Tab and Shift+Tab. The class adds no
// behaviour of its own: it inherits the constructors, and the declaration registered with it
// supplies the caption, help number and paragraphs. TWelcomeScreen does the rest.
class TWelcome41 : public TWelcomeScreen {
 public:
  using TWelcomeScreen::TWelcomeScreen;
};
}  // namespace

// None of the paragraphs holds a V tag, so the empty answer of the inherited ScreenTag is enough.
QIVO_REGISTER_KIT_SCREEN(TWelcome41, TKitKind::Information,
                         {
                             .caption = "Qivo for vision impaired users",
                             .help = 156,
                             .texts = {"<T1>Welcome to qivo for vision impaired users<T0>",
                                       "Every screen asks one question or gives one piece of information. Press Tab "
                                       "to move to the next item on a screen and Shift+Tab to move back to the "
                                       "previous one. The text of each screen can be reached with Tab, so that your "
                                       "screen reader reads it out.",
                                       "When you have finished with a screen, press Tab until you reach the Next "
                                       "button and press the Space bar."},
                             .showBack = false,
                         });
