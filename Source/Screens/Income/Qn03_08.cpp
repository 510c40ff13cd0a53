// Item 4, screen 701: did the taxpayer receive an employment termination payment? Yes opens the
// worksheets (702); No offers to delete them (field 2435) and goes on to item 5 (801).

#include "FieldTests.h"
#include "ItemTotals.h"
#include "ReviewManager.h"
#include "ScreenKit.h"

namespace {

// Asks a yes/no question whose No has its own handler, because the totals and the reviewed mark
// depend on whether the deletion took place. Yes has no handler here and is left to TYesNoScreen.
const TYesNoScreen TQ03_08(
    "TQ03_08",
    {
        .caption = "4 – Income – Employment termination payments (ETP)",
        .help = 1169,
        .texts = {"<T1>Did you receive an <C12;T5;J662>employment termination payment<.;T1> (ETP)?<.>",
                  "An ETP is a payment made to you because your employment ended, such as a payment in lieu of "
                  "notice, a golden handshake, a genuine redundancy payment above the tax-free limit or a payment "
                  "for unused rostered days off. Your payer gives you a PAYG payment summary – employment "
                  "termination payment for each one.",
                  "Do not show here payments for unused annual leave or long service leave (items 1 and 3), "
                  "superannuation lump sums (item 8) or the tax-free part of a genuine redundancy payment."},
        .deletion = {2435},
        .onNo =
            [](TKitScreen& screen) {
              // Only a true result leads to new totals and the reviewed mark; otherwise both stay
              // as they were. The move to the next page follows in either case.
              if (DeleteItemData(screen.Spec().deletion, true)) {
                // Must follow the deletion, or the totals would still count the deleted data.
                CalcETPTotals();
                MarkReviewed(QStringLiteral("TQ03_08"));
              }
              MoveToNextPage();
            },
    });

}  // namespace
