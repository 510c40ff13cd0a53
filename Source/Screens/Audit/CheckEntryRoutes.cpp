#include "CheckEntryRoutes.h"

#include "RedirectRules.h"

int CorrectionScreen(int screen) {
  switch (screen) {
    // The reportable fringe benefits: the income test IT1, where the amounts are entered.
    case 1201: return 3111;
    // The simplified-tax-system answers belong to the business item.
    case 219: return 1701;
    // Zero amounts of the spouse's income: the spouse's amounts of the spouse details item.
    case 7602: return 7702;
    // The second person's worksheets: the item of their page, the HELP and SFSS debts.
    case 7910: return 7901;
    // The spouse details item shows only a notice while the return names no spouse: the spouse's
    // name and period are typed on the personal details' spouse screen.
    case 7701: return ReturnHasSpouse() ? 7701 : 225;
    default: return screen;
  }
}
