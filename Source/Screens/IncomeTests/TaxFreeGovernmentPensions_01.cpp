// IT3, screen 3131: tax-free government pensions (table 2713, result 2681).

#include "IncomeTestScreens.h"
#include "JumpSetters.h"

namespace {

// Asks whether the item applies, with nothing of its own beyond three values for
// TIncomeTestQuestion: the result field 2681, the field 2730 and the jump to 3141. No test for
// amounts entered elsewhere is given.
class TQTaxFreeGovernmentPensions_01 : public TIncomeTestQuestion {
 public:
  TQTaxFreeGovernmentPensions_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {2681, 2730, SetScreenOrReturn3141}) {}
};

}  // namespace

// The result 2681 and the table 2713 are listed together, so that deletion does not leave a total
// without its rows.
QIVO_REGISTER_KIT_SCREEN(TQTaxFreeGovernmentPensions_01, TKitKind::YesNo,
                         {
                             .caption = "IT3 – Income tests – Tax-free government pensions",
                             .help = 1224,
                             .texts = {"<T1>Did you receive a tax-free Kelvandian Government pension or benefit that "
                                       "is listed in the special circumstances for this item?<T0>",
                                       "These include the disability support pension paid to a person under age "
                                       "pension age, carer payment in some cases, and veterans' disability and war "
                                       "widow pensions."},
                             .deletion = {2681, 2713},
                         });
