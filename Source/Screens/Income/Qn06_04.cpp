// Item 7, screen 1004: another superannuation income stream? Yes opens a new worksheet (1003);
// No goes on to the annuities (1005).

#include "Item7Questions.h"
#include "ScreenKit.h"

namespace {

const TYesNoScreen TQ06_04("TQ06_04",
                           {
                               .caption = kItem7Caption,
                               .help = 944,
                               .texts = {"<T1>Did you receive another superannuation income stream payment?<.>",
                                         "Complete a separate worksheet for each payment summary."},
                               .onYes = GoToSubScreen(3),
                               .onNo = GoToSubScreen(5),
                               .showBack = false,
                           });

}  // namespace
