// Screen 101: what to have at hand before starting the return.

#include "WelcomeScreens.h"

namespace {
// Adds nothing to its base class; it gives the declaration below a type to register.
class TWelcome06 : public TWelcomeScreen {
 public:
  using TWelcomeScreen::TWelcomeScreen;
};
}  // namespace

// All that sets this screen apart is declared here: it has texts but no controls, so it asks for
// nothing, and Next is given screen 102 without a condition.
QIVO_REGISTER_KIT_SCREEN(TWelcome06, TKitKind::Information,
                         {
                             .caption = "Getting started",
                             .help = 571,
                             .texts = {"<T1>Getting started<T0>",
                                       "Before you start, gather your payment summaries, statements of interest and "
                                       "dividends, receipts for your deductions and last year's notice of "
                                       "assessment.",
                                       "You can save your return at any time and come back to it later."},
                             .onNext = GoToScreen(102),
                         });
