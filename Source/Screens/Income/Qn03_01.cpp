// Items 1 and 3, screen 502: what the taxpayer needs before entering salary and wages.

#include "ScreenKit.h"

namespace {

// Shows fixed text and stores nothing: the declaration gives a caption, a help number and
// paragraphs but no fields to delete, no table and no moves, so the way on is left to the defaults
// of TInfoScreen.
const TInfoScreen TQ03_01(
    "TQ03_01",
    {
        .caption = "1 && 3 – Income – Salary or wages && Employer lump sum payments",
        .help = 965,
        .texts = {"<T1>You will need your payment summaries<T0>",
                  "Your payer gives you a PAYG payment summary for each job you held during the year. Keep every "
                  "payment summary with your tax records; you do not send them with your return.",
                  "If you have lost a payment summary and cannot get a copy from your payer, you will need a "
                  "statutory declaration that sets out the payments you received and the tax withheld from them."},
    });

}  // namespace
