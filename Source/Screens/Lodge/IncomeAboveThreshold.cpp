// Screen 211: taxable income above the threshold that applies to the taxpayer.

#include "LodgeScreens.h"

namespace {
// The class adds nothing of its own: the inherited constructor gives it Back and Close, and the
// declaration below supplies its words and moves. It exists so that the registration has a
// distinct type to name.
class TLodge04 : public TLodgeScreen {
 public:
  using TLodgeScreen::TLodgeScreen;
};
}  // namespace

// The steps count from this screen's own place. From screen 211, Yes moves 7 on to 218 and skips
// the remaining questions, while No moves 1 on to 212. A screen added or removed in between means
// changing the 7.
QIVO_REGISTER_KIT_SCREEN(TLodge04, TKitKind::YesNo,
                         {
                             .caption = NeedToLodgeCaption,
                             .help = 963,
                             .texts = {"<T1>Was your taxable income more than the amount that applies to you?<T0>",
                                       "- $6,000 if you were a resident of Kelvandia for the full year\n"
                                       "- <@ResidentUnder18IncomeNotSalary> if you were under 18 years old on "
                                       "<@EndTaxYear_Long> and your income was not salary or wages\n"
                                       "- $1 if you were a non-resident and had income from which non-resident "
                                       "withholding tax was not taken\n"
                                       "- your part-year tax-free threshold if you became or stopped being a "
                                       "resident during the year",
                                       "Click Yes if your taxable income was more than that amount, otherwise "
                                       "click No."},
                             .onYes = StepSubScreens(7),
                             .onNo = StepSubScreens(1),
                         });
