// Item 5, screen 801: Kelvandian Government allowances and payments (table 401). Yes opens the
// table (802); No offers to delete the item's fields and goes on to item 6 (901).

#include "ScreenKit.h"

namespace {

const TYesNoScreen TQ01_02(
    "TQ01_02",
    {
        .caption = "5 – Income – Kelvandian Government allowances and payments",
        .help = 2,
        .texts = {"<T1>Did you receive any of the following Kelvandian Government allowances and payments?<.>",
                  "- Newstart allowance, youth allowance, Austudy or Abstudy living allowance\n"
                  "- sickness allowance, special benefit, partner or widow allowance\n"
                  "- parenting payment (partnered), mature age allowance\n"
                  "- the income support part of community development employment project (CDEP) payments\n"
                  "- other taxable Kelvandian Government payments shown on a payment summary"},
        .deletion = {401, 64, 65, 423},
    });
}  // namespace
