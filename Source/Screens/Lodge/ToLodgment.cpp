// Screen 8002: the user chose "To lodgment" on the progressive summary. Next gives the tax
// estimate and then the checks.

#include "LodgmentPath.h"

static QIVO_KIT_SCREEN(
    TInfoScreen, TPrelodg,
    {
        .caption = "Prelodgment",
        .help = 177,
        .texts = {"<T1>You have told us that your return is complete.<T0>",
                  "Before you lodge, make sure that you have answered every item of the interview that applies "
                  "to you.",
                  "Click <T1>Next<T0> to see the estimate of your tax refund or liability. The program then checks "
                  "your return for errors."},
        .onNext = [](TKitScreen&) { SetInterviewPosition(8101); },
    });
