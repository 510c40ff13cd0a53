// Item 6, screen 901: Kelvandian Government pensions and allowances (table 402). Yes opens the
// table (902); No offers to delete the item's fields, the pensioner offset codes among them,
// and goes on to item 7 (1001).

#include "ScreenKit.h"

namespace {

const TYesNoScreen TQ02_01(
    "TQ02_01",
    {
        .caption = "6 – Income – Kelvandian Government pensions and allowances",
        .help = 14,
        .texts = {"<T1>Did you receive any of the following Kelvandian Government pensions and allowances?<.;L12>",
                  "- age pension, disability support pension (if you are of age pension age)\n"
                  "- carer payment, wife pension, widow B pension, bereavement allowance\n"
                  "- parenting payment (single)\n"
                  "- veterans' service pension, income support supplement and similar veterans' payments"},
        .deletion = {66, 67, 68, 402, 411, 1311},
    });

}  // namespace
