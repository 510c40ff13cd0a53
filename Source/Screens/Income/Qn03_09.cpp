// Item 4, screen 703: another employment termination payment? Yes opens a new worksheet (702);
// No goes on to item 5 (801).

#include "ScreenKit.h"

namespace {

const TYesNoScreen TQ03_09("TQ03_09",
                           {
                               .caption = "4 – Income – Employment termination payments (ETP)",
                               .help = 1425,
                               .texts = {"<T1>Do you have another employment termination payment (ETP)?<.>",
                                         "You need to complete a separate ETP worksheet for each ETP you received."},
                               .onYes = GoToSubScreen(2),
                               .onNo = NextPage(),
                               .showBack = false,
                           });

}  // namespace
