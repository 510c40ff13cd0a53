// Screen 8212: a password was obtained earlier in this session; Next goes on to lodgment.

#include "LodgmentPath.h"

static QIVO_KIT_SCREEN(TInfoScreen, TLodgeScrI,
                       {
                           .caption = "Previous verification detected",
                           .texts = {"<T1>You have verified your identity already.<T0>",
                                     "The password the ZRV issued to you is used to lodge your return.",
                                     "Click <T1>Next<T0> to go on to lodgment, or <T1>Back<T0> to stop."},
                           .onShow = [](TKitScreen&) { HideInterviewHelp(); },
                           .recordHistory = false,
                       });
