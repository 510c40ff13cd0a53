// Screen 207: the senior Kelvandians tax offset. The answer is kept in field 922 (1 Yes, 2 No);
// Yes is refused when the taxpayer is younger than the offset allows.

#include "FieldStore.h"
#include "FieldTests.h"
#include "LodgeScreens.h"

namespace {
constexpr int kSeniorOffsetAnswer = 922;
constexpr int kMale = 4, kFemale = 5;
constexpr double kMinimumAgeMale = 60, kMinimumAgeFemale = 59;

TScreenMove Answer(int answer, int step) {
  return Then([answer](TKitScreen&) { SetFieldVal(kSeniorOffsetAnswer, answer); }, StepSubScreens(step));
}

class TLodge11 : public TLodgeScreen {
 public:
  using TLodgeScreen::TLodgeScreen;

 protected:
  bool CheckValid() override {
    if (Frame().MovingBack()) return true;
    if (GetFieldVal(kSeniorOffsetAnswer) != 1) return true;
    double age = 0;
    try {
      age = GetTaxpayerAgeAt(IncomeYearEndDate());  // years and twelfths, not cut to whole years
    } catch (...) {
      return true;  // the personal details hold no date to judge by
    }
    if ((FieldChecked(kMale) && age < kMinimumAgeMale) || (FieldChecked(kFemale) && age < kMinimumAgeFemale)) {
      return Refuse(
          QStringLiteral(
              "Based on information entered you do not meet the minimum age requirements to qualify as a Senior "
              "Kelvandian."),
          nullptr);
    }
    return true;
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TLodge11, TKitKind::YesNo,
                         {
                             .caption = NeedToLodgeCaption,
                             .help = 1330,
                             .texts = {"<T1>Were you eligible for the senior Kelvandians tax offset?<T0>",
                                       "You may have been eligible if by <@EndTaxYear_Long> you had reached the "
                                       "age pension age, or the veteran pension age, and you met the other "
                                       "conditions of the offset.",
                                       "Click Yes if you were eligible, otherwise click No."},
                             .onYes = Answer(1, 1),
                             .onNo = Answer(2, 2),
                         });
