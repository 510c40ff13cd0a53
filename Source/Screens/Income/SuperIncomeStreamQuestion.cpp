// Item 7, screen 1002: a superannuation income stream? Yes opens the worksheets (1003); No
// offers to delete them and goes on to the annuities (1005).

#include "FieldTests.h"
#include "Item7Questions.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"

namespace {

QIVO_KIT_SCREEN(TYesNoScreen, TQ06_02,
                {
                    .caption = ItemScreenCaption("7"),
                    .help = 908,
                    .texts = {"<T1>Did you receive a superannuation income stream payment?<.>",
                              "Your super fund gives you a PAYG payment summary – superannuation income "
                              "stream for the payments it made to you during the year."},
                    .deletion = {2426},
                    .onNo =
                        [](TKitScreen& screen) {
                          if (DeleteItemData(screen.Spec().deletion, true)) {
                            IncomeStreamsDeleted();
                            SyncItem7ReviewMark();
                          }
                          MoveSubScreenBy(3);
                        },
                });

}  // namespace
