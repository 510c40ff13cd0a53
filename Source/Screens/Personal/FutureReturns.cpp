// Screen 218: will the taxpayer need to lodge a return in future? Either answer is recorded
// and the interview goes on to the spouse question.

#include "FieldStore.h"
#include "JumpSetters.h"
#include "ScreenKit.h"

namespace {
constexpr int kWillLodge = 30, kFinalReturn = 32, kSpouseQuestion = 230;

TScreenMove Answer(bool willLodge) {
  return [willLodge](TKitScreen&) {
    if (willLodge) {
      SetFieldChecked(kWillLodge);
      SetFieldUnchecked(kFinalReturn);
    } else {
      SetFieldChecked(kFinalReturn);
      SetFieldUnchecked(kWillLodge);
    }
    SetPositionToScreen(kSpouseQuestion);
  };
}

QIVO_KIT_SCREEN(
    TYesNoScreen, TWelcome06K,
    {
        .caption = "Will you need to lodge a Kelvandian tax return in the future?",
        .help = 194,
        .texts = {"<T1>Will you need to lodge a Kelvandian tax return in the future?<T0>",
                  "This may be your last tax return if, for example:",
                  "- your taxable income will be below the tax-free threshold of $6,000 for <@NextIncomeYear>,",
                  "- a government pension will be your only income, or", "- you are leaving Kelvandia permanently.",
                  "Click Yes if you will need to lodge again, or No if this is your final tax return."},
        .onYes = Answer(true),
        .onNo = Answer(false),
    });
}  // namespace
