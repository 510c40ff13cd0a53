// IT2, screen 3121: reportable employer superannuation contributions (table 2712, result 2680).

#include "FieldStore.h"
#include "IncomeTestScreens.h"
#include "JumpSetters.h"

namespace {

// The class only supplies data: the handling of Yes, No and the downloaded-data note is inherited
// from TIncomeTestQuestion.
class TQEmployerSuperContributions_01 : public TIncomeTestQuestion {
 public:
  // With both flags clear the note stays hidden, and with either one checked it appears. It does
  // not affect the No button, which depends on the other callback, left empty here.
  TQEmployerSuperContributions_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {2680, 2729, SetScreenOrReturn3131}, {},
                            [] { return FieldChecked(2835) || FieldChecked(2836); }) {}
};

}  // namespace

// The control name must match the one the base class searches for, and the deletion list clears
// the total 2680 along with its table 2712.
QIVO_REGISTER_KIT_SCREEN(
    TQEmployerSuperContributions_01, TKitKind::YesNo,
    {
        .caption = "IT2 – Income tests – Reportable employer superannuation contributions",
        .help = 666,
        .texts = {"<T1>Did your employer make reportable employer superannuation contributions on your behalf?<T0>",
                  "These are contributions you could have influenced, such as salary sacrificed to super. They are "
                  "shown on your payment summaries."},
        .controls = {Paragraph("The information downloaded from the ZRV shows reportable employer superannuation "
                               "contributions. Click Yes to check them.")
                         .Named("FurtherInformationLbl")},
        .deletion = {2680, 2712},
    });
