// Screen 1403 of item 11 (dividends): was the taxpayer a non-resident paid unfranked dividends
// on which no withholding tax was paid? Yes opens the additional information (1404); No offers
// to delete that table (field 2007) and goes on to employee share schemes (3201). When the user
// keeps the table, the screen stays.

#include "FieldTests.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ScreenKit.h"

namespace {

QIVO_KIT_SCREEN(
    TYesNoScreen, TDividends_NonResident,
    {
        .caption = ItemScreenCaption("11"),
        .help = 631,
        .texts = {"<T1>Were you a non-resident for all or part of the year and, while you were a non-resident, were "
                  "you paid or credited with any dividend that was not fully franked and not declared to be "
                  "conduit foreign income, and on which no withholding tax was paid?<T0>"},
        .deletion = {2007},
        .onYes = GoToScreen(1404),
        .onNo =
            [](TKitScreen& screen) {
              if (DeleteItemData(screen.Spec().deletion, true)) SetScreen3201();
            },
        .showBack = false,
    });

}  // namespace
