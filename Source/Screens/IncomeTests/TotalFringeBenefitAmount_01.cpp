// IT1, screen 3111: reportable fringe benefits amounts (table 403, result 126).

#include "FieldStore.h"
#include "IncomeTestScreens.h"
#include "JumpSetters.h"

namespace {

// The behaviour sits in TIncomeTestQuestion; the constructor only supplies this question's values.
// Field 126 is also in the deletion list below, so the two must stay in step. Field 2728 is one of
// the four checks that TEmployeeShareSchemes_04 reads before it decides whether the income tests
// still need a visit. The lambda reads field 2837 afresh at each call.
class TQTotalFringeBenefitAmount_01 : public TIncomeTestQuestion {
 public:
  TQTotalFringeBenefitAmount_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {126, 2728, SetScreenOrReturn3121}, {}, [] { return FieldChecked(2837); }) {}
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQTotalFringeBenefitAmount_01, TKitKind::YesNo,
    {
        .caption = "IT1 – Income tests – Total reportable fringe benefits amounts",
        .help = 664,
        .texts = {"<T1>Did you receive any reportable fringe benefits amounts?<T0>",
                  "Your payment summaries show a reportable fringe benefits amount when your employer provided "
                  "you with fringe benefits of more than a certain value. Do not show an amount less than $3,738."},
        .controls = {Paragraph("The information downloaded from the ZRV shows reportable fringe benefits amounts. "
                               "Click Yes to check them.")
                         .Named("FurtherInformationLbl")},
        .deletion = {126, 403},
    });
