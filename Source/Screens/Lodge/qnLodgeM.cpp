// Screen 8216: the Orvenne already holds a lodged return for this year.

#include "LodgmentPath.h"

// Ends the lodgment steps when a return is already recorded: there is no Back button, and Next
// sets the interview position to 8101, where the tax estimate is reviewed. Nothing is stored here.
static const TInfoScreen TLodgeScrM(
    "TLodgeScrM",
    {
        .caption = "Lodgment error – Previous lodgment recorded",
        .texts = {"<T1>Our records show that a 2010 tax return has already been lodged with <@qivo> for you.<T0>",
                  "To correct an error in a lodged return, request an amendment from the Orvenne.",
                  "Click <T1>Next<T0> to review your tax estimate, or choose File, Exit to close the program."},
        .onNext = [](TKitScreen&) { SetInterviewPosition(8101); },
        .onShow = [](TKitScreen&) { HideInterviewHelp(); },
        .showBack = false,
    });
