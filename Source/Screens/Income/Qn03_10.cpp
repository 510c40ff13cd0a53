// Item 2, screen 601: allowances, earnings, tips, director's fees and similar payments. Yes
// goes on to the allowances table; No offers to delete the item's fields.

#include "ScreenKit.h"

namespace {

const TYesNoScreen TQ03_10(
    "TQ03_10",
    {
        .caption = "2 – Income – Allowances, earnings, tips, directors fees etc",
        .help = 119,
        .texts = {"<T1>Did you receive any income from working, whether or not it is shown on a <T3>PAYG payment "
                  "summary – individual non-business<T1>?<T0>",
                  "This includes allowances and earnings such as tips, gratuities, consultation fees, director's "
                  "fees, honoraria, jury attendance fees and payments for services not shown as salary or wages."},
        .deletion = {405, 55, 56},
        .onYes = NextSubScreen(),
        .onNo = DeleteItemThen(NextPage()),
    });

}  // namespace
