// Item 7, screen 1004: another superannuation income stream? Yes opens a new worksheet (1003);
// No goes on to the annuities (1005).

#include "Item7Questions.h"
#include "ReturnItems.h"
#include "ScreenKit.h"

namespace {

QIVO_KIT_SCREEN(TYesNoScreen, TQ06_04,
                {
                    .caption = ItemScreenCaption("7"),
                    .help = 944,
                    .texts = {"<T1>Did you receive another superannuation income stream payment?<.>",
                              "Complete a separate worksheet for each payment summary."},
                    .onYes = GoToSubScreen(3),
                    .onNo = GoToSubScreen(5),
                    .showBack = false,
                });

}  // namespace
