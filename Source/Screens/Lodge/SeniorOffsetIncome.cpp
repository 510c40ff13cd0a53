// Screen 208: the senior offset with rebate income above the limit of the family situation.

#include "LodgeScreens.h"

namespace {
// Asks a taxpayer already found eligible for the offset whether rebate income passed the limit of
// their family situation, and uses the answer only to choose the next sub-screen; the class adds
// nothing to TLodgeScreen.
class TLodge12 : public TLodgeScreen {
 public:
  using TLodgeScreen::TLodgeScreen;
};
}  // namespace

// Yes steps 10 sub-screens and No steps 4, and neither answer is written to a field here.
QIVO_REGISTER_KIT_SCREEN(
    TLodge12, TKitKind::YesNo,
    {
        .caption = NeedToLodgeCaption,
        .help = 1330,
        .texts = {"<T1>You were eligible for the senior Kelvandians tax offset. Was your rebate income more than "
                  "the amount for your situation?<T0>",
                  "- <@MaxTaxableIncomeToReceiveMaxSKTOForCodeA> if you were single, widowed or separated at any "
                  "time during the year\n"
                  "- <@MaxTaxableIncomeToReceiveMaxSKTOForCodeBC> if you had a spouse and either of you lived in a "
                  "nursing home, or you lived apart due to illness\n"
                  "- <@MaxTaxableIncomeToReceiveMaxSKTOForCodeDE> if you lived with your spouse for the full year",
                  "Click Yes if your rebate income was more than that amount, otherwise click No."},
        .onYes = StepSubScreens(10),
        .onNo = StepSubScreens(4),
    });
