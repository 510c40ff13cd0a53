// Item 7, screen 1001: did the taxpayer receive Kelvandian annuity or superannuation income
// stream payments? Yes goes on to the income streams (1002); No offers to delete both kinds of
// worksheets and goes on to item 8 (2901).

#include "FieldStore.h"
#include "FieldTests.h"
#include "Item7Questions.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"

namespace {

QIVO_KIT_SCREEN(TYesNoScreen, TQ06_01,
                {
                    .caption = ItemScreenCaption("7"),
                    .help = 667,
                    .texts = {"<T1>Did you receive Kelvandian annuity or <C12;J9143>superannuation "
                              "income stream payments?<.>",
                              "These are shown on a PAYG payment summary – superannuation income stream, "
                              "or on a statement from the provider of a non-superannuation annuity."},
                    .deletion = {2426, 2431},
                    .onNo =
                        [](TKitScreen& screen) {
                          if (DeleteItemData(screen.Spec().deletion, true)) {
                            IncomeStreamsDeleted();
                            MarkReviewed(QStringLiteral("TQ06_05"));
                            SyncItem7ReviewMark();
                          }
                          SetPositionToScreen(2901);
                        },
                });

}  // namespace
