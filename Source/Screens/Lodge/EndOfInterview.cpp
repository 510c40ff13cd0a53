// Screen 8001: the end of the interview. Next gives the tax estimate, then the checks, then
// lodgment.

#include "LodgmentPath.h"

static QIVO_KIT_SCREEN(
    TInfoScreen, TEndIntrScr,
    {
        .caption = "Further information",
        .help = 177,
        .texts = {"<T1>You have reached the end of the interview.<T0>",
                  "Click <T1>Next<T0> to see the estimate of your tax refund or liability. The program then checks "
                  "your return for errors before you go on to lodge it.",
                  "Keep a copy of your return for your records.",
                  "If you want to stop now and come back later, save your return (File, Save) and close the "
                  "program. When you open your return again you can continue from where you left off."},
        .onNext = [](TKitScreen&) { SetInterviewPosition(8101); },
    });
