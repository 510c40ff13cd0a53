// Item 8, screen 2901: did the taxpayer receive Kelvandian superannuation lump sum payments?
// Yes opens the worksheets (2902); No offers to delete them (field 2433) and goes on to page 11.

#include "FieldTests.h"
#include "ItemTotals.h"
#include "ReviewManager.h"
#include "ScreenKit.h"

namespace {

const TYesNoScreen TQSuperLumpSum01(
    "TQSuperLumpSum01",
    {
        .caption = "8 – Income – Kelvandian superannuation lump sum payments",
        .help = 857,
        .texts = {"<T1>Did you receive <C12;T5;J864>Kelvandian superannuation lump sum payments<.;T1>?<.>",
                  "Show here the taxable component of the lump sums shown on your PAYG payment summaries – "
                  "superannuation lump sum.",
                  "Do not show: the tax-free component; lump sums you received as a death benefits dependant; the "
                  "taxed element you received on or after your 60th birthday, unless it is a death benefit paid to "
                  "a non-dependant; payments you received as the trustee of a deceased estate."},
        .deletion = {2433},
        .onNo =
            [](TKitScreen& screen) {
              if (DeleteItemData(screen.Spec().deletion, true)) {
                CalcSuperLumpSumTotals();
                MarkReviewed(QStringLiteral("TQSuperLumpSum01"));
              }
              CurrentPage = 11;
            },
    });

}  // namespace
