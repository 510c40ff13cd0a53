// Item T7 without a spouse (screen 6107, shown in place of 6101 when the return has no spouse):
// the offset for super contributions on behalf of a spouse cannot be claimed.

#include "ReturnItems.h"
#include "ScreenKit.h"

namespace {
QIVO_KIT_SCREEN(
    TInfoScreen, TQR6_01_NOSPOUSE,
    {.caption = ItemScreenCaption("T7"),
     .help = 824,
     .texts = {"As <@qivo> has recorded that you did not have a spouse at any time during <@IncomeYear>, you "
               "cannot claim this tax offset."},
     .onNext = NextPage()});
}  // namespace
