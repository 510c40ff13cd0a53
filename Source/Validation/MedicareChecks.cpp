// Medicare levy exemption (M1) and surcharge (M2), the adjustments A1 to A3, the spouse's amounts
// and dates, and the credit for interest on early payments (C1).

#include "SectionCheckTools.h"
#include "SectionChecks.h"

#include "CoContributionIncomeTests.h"
#include "DateText.h"
#include "FieldTests.h"
#include "ValidationErrors.h"
#include "ValidationPredicates.h"
#include "YearConstants.h"

namespace {

const TFieldReader& R = ReturnFields();

constexpr int M1Screen = 7401, M2Screen = 7501, A1Screen = 7001, A2Screen = 7101, A3Screen = 7801;
constexpr int FamilyTrustScreen = 7201, SpouseScreen = 7701, C1Screen = 6901;

// A field holds a date when its first ten characters are one.
bool HoldsDate(int field) { return !InvalidDate(R.Str(field)); }

// Tests the size and form of each entry first, then the rules that link several fields. A failed
// test does not stop the later ones, so one bad entry can raise several messages.
void CheckM1() {
  const char* dependants = "M1 - no. of dependents children";
  const char* fullDays = "M1 - no. of days full exemption";
  const char* halfDays = "M1 - no. of days half exemption";
  // The limits are inclusive: 99 children pass and 100 are reported.
  if (R.Rounded(113) > 99) Report(5107, M1Screen, dependants);
  if (R.Rounded(114) > 999) Report(5107, M1Screen, fullDays);
  if (LongerThan(R, 115, 1)) Report(5107, M1Screen, "M1 - action code");
  if (R.Rounded(116) > 999) Report(5107, M1Screen, halfDays);
  if (BadTextChars(R, 115)) Report(5109, M1Screen, "M1 - action code");
  if (R.Filled(115) && R.FirstChar(115) != 'C') Report(5135, M1Screen, "M1 - Action Code", 15328);
  if (NotAnInteger(R, 113)) Report(5143, M1Screen, dependants);
  if (NotAnInteger(R, 114)) Report(5143, M1Screen, fullDays);
  if (NotAnInteger(R, 116)) Report(5143, M1Screen, halfDays);
  // Full and half exemption days share one year: 200 + 165 = 365 passes, 200 + 166 = 366 is
  // reported.
  if (R.Rounded(114) + R.Rounded(116) > 365) Report(5222, M1Screen);
  // Every condition must hold together. The bounds on field 96 are exclusive, so 18488 and 40071
  // are not reported while 18489 and 40070 can be. A count of full days above 365 is left out
  // here.
  if (R.Filled(114) && R.Rounded(114) <= 365 && R.Val(99) > GetMaxT1Amount() && R.Empty(103) && R.Empty(67) &&
      R.Val(96) > 18488 && R.Val(96) < 40071 && R.Rounded(113) < 1)
    Report(5334, M1Screen);
  // An action code makes sense only with a positive number of full exemption days.
  if (R.Filled(115) && R.NotPositive(114)) Report(5536, M1Screen);
}

void CheckM2() {
  const char* daysNotLiable = "M2 - no. of days not liable";
  const char* children = "M2 - no. of dependent children";
  if (R.Rounded(117) > 999) Report(5107, M2Screen, daysNotLiable);
  if (R.Rounded(118) > 99) Report(5107, M2Screen, children);
  // Leaving both boxes unticked raises 5116 here and also meets the second half of the 5241 test
  // below.
  if (R.NotChecked(119) && R.NotChecked(120)) Report(5116, M2Screen, "M2 - private health cover");
  const int64_t days = R.Rounded(117);
  // A count that rounds to 0 is accepted, so the days < 1 part catches negative counts. 1 and 365
  // pass, -1 and 366 are reported, and 1000 raises 5107 above as well.
  if (days != 0 && (days < 1 || days > 365)) Report(5135, M2Screen, "M2 - Days", 15329);
  if (NotAnInteger(R, 117)) Report(5143, M2Screen, daysNotLiable);
  if (NotAnInteger(R, 118)) Report(5143, M2Screen, children);
  // Box 119 requires a day count in field 117.
  if ((R.Checked(119) && R.Empty(117)) || (R.NotChecked(119) && R.NotChecked(120))) Report(5241, M2Screen);
  // With box 120 ticked the day count may be blank or exactly 365; 364 is reported.
  if (R.Checked(120) && R.Filled(117) && days != 365) Report(5243, M2Screen);
}

void CheckA1AndA2() {
  const char* income = "A1 - Excepted net income";
  const char* code = "A1 - Excepted net income action code";
  if (R.Val(121) > 99999999) Report(5107, A1Screen, income);
  if (LongerThan(R, 122, 1)) Report(5107, A1Screen, code);
  if (BadTextChars(R, 122)) Report(5109, A1Screen, code);
  if (NotDollars(R, 121)) Report(5122, A1Screen, income);
  if (R.Filled(122) && !FirstCharIn(R, 122, "AMN")) Report(5135, A1Screen, "A1 - Action Code", 15324);
  // This test and the next tie amount and code together from both sides: a positive amount needs a
  // code, and a code needs an amount.
  if (R.Positive(121) && R.Empty(122)) Report(5280, A1Screen);
  if (R.Filled(122) && R.Empty(121)) Report(5281, A1Screen);
  // The cut-off text is parsed so that the two are compared as dates; dd/mm/yyyy text would sort
  // by day first. Someone born on the cut-off date passes, and someone born a day later must fill
  // in field 121.
  if (BirthDate() > ParseShortDate(GetAge18BirthDateText()) && R.Empty(121)) Report(5318, A1Screen);

  const char* months = "A2 - no. of months";
  const char* studentIncome = "A2 - Income during period as student";
  if (R.Rounded(123) > 99) Report(5107, A2Screen, months);
  if (R.Val(125) > 99999999) Report(5107, A2Screen, studentIncome);
  if (NotDollars(R, 125)) Report(5122, A2Screen, studentIncome);
  // A blank entry passes, otherwise 1 to 12 months are accepted. An entry of 100 raises 5107 as
  // well as this message.
  if (R.Filled(123) && (R.Rounded(123) < 1 || R.Rounded(123) > 12)) Report(5135, A2Screen, "A2 - Action Code", 15325);
  if (NotAnInteger(R, 123)) Report(5143, A2Screen, months);
}

// The confirmation code C and the amount 0 must occur together, and either one alone is reported.
// The amount is compared as text, so it has to be exactly "0".
void CheckA3() {
  const bool confirmed = R.Text(2761) == QStringLiteral("C");
  const bool zeroAmount = R.Text(2677) == QStringLiteral("0");
  if (confirmed && !zeroAmount) Report(6891, A3Screen);
  if (zeroAmount && !confirmed) Report(6892, A3Screen);
  if (R.Checked(2835) && R.Filled(2814) && SCCReturnAmountsChanged()) Report(6996, A3Screen);
  if (SCCWorksheetsExceedReturnAmounts()) Report(6997, A3Screen);
  if (LongerThan(R, 2677, 8)) Report(5107, A3Screen, "Amount to include in total income");
  if (LongerThan(R, 2678, 10)) Report(5107, A3Screen, "Amount to include in eligible income");
  if (LongerThan(R, 2679, 8)) Report(5107, A3Screen, "Amount to include in business deductions");
  // The family trust amount has its own screen, so its two messages do not go to A3Screen.
  if (R.Val(107) > 99999999) Report(5107, FamilyTrustScreen, "A3 - Family trust distribution tax");
  if (NotDollars(R, 107)) Report(5122, FamilyTrustScreen, "A3 - Family trust distribution tax");
}

void CheckSpouse() {
  // One table of fields and labels feeds both loops below, which keeps the wording the same. Two
  // loops put the limit messages for the whole table ahead of the whole-dollar ones.
  const std::pair<int, const char*> amounts[] = {{270, "Spouse's taxable income"},
                                                 {809, "Spouse's section 98 income"},
                                                 {810, "Spouse's amount on which FTD tax has been paid"},
                                                 {808, "Spouse's total reportable fringe benefits amount"},
                                                 {271, "Spouse's amount of benefits"},
                                                 {272, "Spouse's Exempt pension income"}};
  for (auto [field, item] : amounts)
    if (R.Val(field) > 99999999) Report(5107, SpouseScreen, item);
  for (auto [field, item] : amounts)
    if (NotDollars(R, field)) Report(5122, SpouseScreen, item);
  // Once one of these spouse fields is filled, either 266 or 267 must be answered.
  if (R.AnyFilled({265, 268, 269, 271, 2676}) && R.Empty(266) && R.Empty(267)) Report(5289, SpouseScreen);
  const QDate yearStart(INCOME_YEAR_START, 7, 1);
  // Reports only when the two dates span exactly the whole income year; a period one day shorter
  // does not match.
  if (FieldDateOrZero(268) == yearStart && FieldDateOrZero(269) == IncomeYearEndDate()) Report(5336, SpouseScreen);
  // Unequal results mean that just one of the two fields holds a date. Both or neither passes.
  if (HoldsDate(268) != HoldsDate(269)) Report(5412, SpouseScreen);
  // Only the first ten characters are parsed, in line with HoldsDate, so text after the date does
  // not matter. A date on the last day of the year passes.
  if (HoldsDate(265) && ParseShortDate(R.Str(265).left(10)) > IncomeYearEndDate()) Report(5461, SpouseScreen);
}

void CheckC1() {
  // This amount may carry cents, hence the limit ending in .99 and the amount-text test in place
  // of NotDollars.
  if (R.Val(226) > 99999999.99) Report(5107, C1Screen, "Item C1 amount");
  if (IsInvalidAmountText(R.Text(226))) Report(5136, C1Screen, "Item C1 amount");
  // A filled amount must reach 0.50: 0.49 is reported, a blank is not.
  if (R.Filled(226) && R.Val(226) < 0.5) Report(5187, C1Screen);
}

}  // namespace

// The groups pass nothing to each other, so their order decides only the order in which messages
// are raised.
void CheckMedicareAndAdjustments() {
  CheckM1();
  CheckM2();
  CheckA1AndA2();
  CheckA3();
  CheckSpouse();
  CheckC1();
}
