// Screen 3101: the introduction of the income tests. Next goes to the first item (3111).

#include "JumpSetters.h"
#include "ScreenKit.h"

namespace {

// Declares a plain information screen with no class body: the caption, help number and paragraphs
// are data in the braces, and the one piece of behaviour is the onNext lambda. It ignores the
// screen it is given and jumps straight to 3111, storing nothing.
QIVO_KIT_SCREEN(
    TInfoScreen, TQIncomeTestsIntro_01,
    {
        .caption = "Income tests section",
        .help = 29,
        .texts = {"<T1>Income tests<T0>",
                  "The amounts in this section are not taxable income, but they are used to work out whether you "
                  "are entitled to some tax offsets, benefits and concessions, and whether you must pay the Medicare "
                  "levy surcharge or repay a HELP or SFSS debt.",
                  "Answer each of the seven questions that follow. You will need your payment summaries and the "
                  "records of your investments, rental properties and child support payments."},
        .onNext = [](TKitScreen&) { SetPositionToScreen(3111); },
    });

}  // namespace
