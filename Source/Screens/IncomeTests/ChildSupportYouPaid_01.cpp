// IT7, screen 3171: child support you paid (table 2715, result 2685).

#include "IncomeTestScreens.h"
#include "JumpSetters.h"

namespace {

// Yes only moves on to the detail screen, and the flag 2734 is left for that screen's Next to
// check. No checks it at once and jumps.
class TQChildSupportYouPaid_01 : public TIncomeTestQuestion {
 public:
  TQChildSupportYouPaid_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {2685, 2734, SetScreenOrReturn3199}) {}
};

}  // namespace

// The deletion list pairs the stored total with the table it was added up from, because clearing
// one alone would leave the two in disagreement.
QIVO_REGISTER_KIT_SCREEN(TQChildSupportYouPaid_01, TKitKind::YesNo,
                         {
                             .caption = "IT7 – Income tests – Child support you paid",
                             .help = 1227,
                             .texts = {"<T1>Did you pay amounts or provide benefits to another person for the "
                                       "maintenance of your child?<T0>",
                                       "Include child support paid under an agreement or a court order, and "
                                       "benefits such as school fees you paid in place of child support."},
                             .deletion = {2685, 2715},
                         });
