// Item 7, screen 1005: a non-superannuation annuity? Yes opens the worksheets (1006). No: with
// item 7 holding data, offers to delete the annuities and shows the summary (1008); without
// data goes on to item 8 (2901).

#include "FieldTests.h"
#include "Item7Questions.h"
#include "ItemTotals.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"

namespace {

QIVO_KIT_SCREEN(TYesNoScreen, TQ06_05,
                {
                    .caption = ItemScreenCaption("7"),
                    .help = 988,
                    .texts = {"<T1>Did you receive a Kelvandian annuity payment (also known as a "
                              "non-superannuation annuity)?<.>",
                              "An annuity is a regular payment you bought from a life insurance company "
                              "or similar provider, other than through a superannuation fund."},
                    .deletion = {2431},
                    .onNo =
                        [](TKitScreen& screen) {
                          if (!Item7HasData()) {
                            SetPositionToScreen(2901);
                            return;
                          }
                          if (DeleteItemData(screen.Spec().deletion, true)) {
                            CalcSuperIncomeStreamTotals();
                            MarkReviewed(QStringLiteral("TQ06_05"));
                            SyncItem7ReviewMark();
                          }
                          SetSubScreen(8);
                        },
                });

}  // namespace
