// Item 7, screen 1007: another annuity? Yes opens a new worksheet (1006); No shows the summary
// (1008) when item 7 holds data, else goes on to item 8 (2901).

#include "Item7Questions.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ScreenKit.h"

namespace {

QIVO_KIT_SCREEN(TYesNoScreen, TQ06_07,
                {
                    .caption = ItemScreenCaption("7"),
                    .help = 1005,
                    .texts = {"<T1>Did you receive another Kelvandian annuity payment (also known as a "
                              "non-superannuation annuity)?<.>",
                              "Complete a separate worksheet for each annuity."},
                    .onYes = GoToSubScreen(6),
                    .onNo =
                        [](TKitScreen&) {
                          if (Item7HasData())
                            SetSubScreen(8);
                          else
                            SetPositionToScreen(2901);
                        },
                    .showBack = false,
                });

}  // namespace
