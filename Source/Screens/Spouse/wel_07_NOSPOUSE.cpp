// Screen 231: the consent to repay a spouse's debt cannot be given without a spouse.

#include "FieldRoutines.h"
#include "ScreenKit.h"

namespace {
QIVO_KIT_SCREEN(
    TInfoScreen, TWelcome07_NOSPOUSE,
    {
        .caption = "Consent to repay FAO debt",
        .help = 666,
        .texts = {"<T1>Consent to repay FAO debt<T0>",
                  "You did not record a spouse for <@IncomeYear>, so you cannot consent to use your refund to repay "
                  "a spouse's Family Assistance Office (FAO) debt.",
                  "If you had a spouse, go back to the question 'Did you have a spouse at any time during "
                  "<@IncomeYear>?' in your personal details."},
        .onNext = [](TKitScreen&) { SetScreen310Or350(); },
    });
}  // namespace
