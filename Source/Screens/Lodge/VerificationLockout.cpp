// Screen 8206: the security lock-out. Next returns to the declaration.

#include "JumpSetters.h"
#include "LodgmentPath.h"

// Tells the user that no more passwords can be obtained and offers Next, which moves back two
// sub-screens, counted from this one. There is no Back button, and the screen is not recorded in
// the history.
static QIVO_KIT_SCREEN(
    TInfoScreen, TLodgeScrC,
    {
        .caption = "Security lock out",
        .texts = {"<T1>Our records show that you have previously verified your identity and been issued with at "
                  "least five passwords.<T0>",
                  "As a security measure and precaution, your access to obtain additional passwords has been "
                  "locked out.",
                  "Call the help desk on <@ITHelpDeskPhone>.",
                  "Click <T1>Next<T0> to return to the taxpayer's declaration."},
        .onNext = [](TKitScreen&) { MoveSubScreenBy(-2); },
        .onShow = [](TKitScreen&) { HideInterviewHelp(); },
        .showBack = false,
        .recordHistory = false,
    });
