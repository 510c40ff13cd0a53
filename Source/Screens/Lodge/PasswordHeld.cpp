// Screen 8212: a password was obtained before; it is needed to lodge. Next goes on to the
// lodgment screen, which asks for it.

#include "LodgmentPath.h"

static QIVO_KIT_SCREEN(TInfoScreen, TLodgeScrI,
                       {
                           .caption = "Previous verification detected",
                           .texts = {"<T1>You have verified your identity before.<T0>",
                                     "You need the password the ZRV issued to you to lodge your return: "
                                     "you will enter it on the next screen. If you no longer have it, click "
                                     "<T1>New password<T0> there to verify your identity again.",
                                     "Click <T1>Next<T0> to go on to lodgment, or <T1>Back<T0> to stop."},
                           .onShow = [](TKitScreen&) { HideInterviewHelp(); },
                           .recordHistory = false,
                       });
