// Screen 3: the first page of what the program promises its users.

#include "WelcomeScreens.h"

namespace {
// Shows a fixed statement of what the program undertakes. The class only passes its constructor
// arguments on to TWelcomeScreen, and the registered declaration carries all the content.
class TWelcome01 : public TWelcomeScreen {
 public:
  using TWelcomeScreen::TWelcomeScreen;
};
}  // namespace

// Screens 1 and 2 lead here after their CheckValid has written the return file, and showBack is
// false, so no Back is offered to the naming form.
QIVO_REGISTER_KIT_SCREEN(TWelcome01, TKitKind::Information,
                         {
                             .caption = "Our commitment to you",
                             .help = 293,
                             .texts = {"<T1>Our commitment to you<T0>",
                                       "This program asks you about your income, deductions and offsets one "
                                       "question at a time and works out your return from your answers.",
                                       "If you follow its instructions and answer its questions correctly, the "
                                       "return it prepares will be accepted as you lodge it."},
                             .showBack = false,
                         });
