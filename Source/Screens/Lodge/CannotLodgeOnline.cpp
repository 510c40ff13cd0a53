// Screen 8210: the taxpayer cannot lodge online. Next leads to printing the return for posting.

#include "LodgmentPath.h"

static QIVO_KIT_SCREEN(
    TInfoScreen, TLodgeScrG,
    {
        .caption = "Alternative lodgment options",
        .texts = {"<T1>You are not eligible to lodge online using <@qivo>.<T0>",
                  "Print your tax return, attach the documents it asks for, sign the declaration and post it to:",
                  "ZRV\nLocked Bag 2010\nKelvandia Central", "Click <T1>Next<T0> to print your return."},
        .onNext = [](TKitScreen&) { SetInterviewPosition(8103); },
        .onShow = [](TKitScreen&) { HideInterviewHelp(); },
        .recordHistory = false,
    });
