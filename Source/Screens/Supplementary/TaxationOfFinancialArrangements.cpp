// Item F1, taxation of financial arrangements (screen 7251): one question, whose answer is kept in
// two tick fields; either answer goes on to the other items' summary.

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "ReturnItems.h"
#include "ScreenKit.h"

namespace {
enum : int { kYes = 2702, kNo = 2703 };

QIVO_KIT_SCREEN(
    TYesNoScreen, TTOFA_01,
    {.caption = ItemScreenCaption("F1"),
     .help = 1229,
     .texts = {"<T1>If you have elected to have the taxation of financial arrangements (TOFA) rules apply to your "
               "financial arrangements, did you:",
               "<*><T1>make a gain or loss under the TOFA rules, or",
               "<*><T1>have an assessable or deductible amount from a transitional balancing adjustment, as a result "
               "of making the transitional election for existing financial arrangements?<.>",
               "For more information, see <J577>Completing the tax return for individuals where the TOFA rules "
               "apply<.>."},
     .onYes =
         [](TKitScreen&) {
           SetFieldChecked(kYes);
           SetFieldUnchecked(kNo);
           SetScreen7303();
         },
     .onNo =
         [](TKitScreen&) {
           SetFieldChecked(kNo);
           SetFieldUnchecked(kYes);
           SetScreen7303();
         }});
}  // namespace
