// Screen 8220: the closing screen after a lodgment.

#include "LodgmentPath.h"

// Closes the lodgment with thanks and advice on what happens next. The screen is pure declaration:
// showing it hides the interview help, Next sets the interview position to 8101 for the tax
// estimate, and no Back button leads into the finished lodgment steps.
static const TInfoScreen TLodgeScrQ(
    "TLodgeScrQ",
    {
        .caption = "Thank you for using qivo",
        .texts = {"<T1>Thank you for lodging your tax return online.<T0>",
                  "Your return will usually be processed within 14 days. Please wait 21 days before calling us "
                  "about it.",
                  "If you owe tax, it is payable 21 days after the due date shown on your notice of assessment.",
                  "Keep your records and this return file: next year you can roll it over into your new return.",
                  "Click <T1>Next<T0> to review your tax estimate, or choose File, Exit to close the program."},
        .onNext = [](TKitScreen&) { SetInterviewPosition(8101); },
        .onShow = [](TKitScreen&) { HideInterviewHelp(); },
        .showBack = false,
    });
