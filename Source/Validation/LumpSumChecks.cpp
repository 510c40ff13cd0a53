// The super lump-sum schedule and the termination-payment schedule against the return, with the
// two cross-checks of total income and total deductions. Worksheets are read where they are
// stored.

#include "SectionCheckTools.h"
#include "SectionChecks.h"

#include "DateText.h"
#include "Identifiers.h"
#include "ValidationErrors.h"
#include "ValidationPredicates.h"
#include "Worksheets.h"
#include "YearConstants.h"

namespace {

// Reads the fields of the return itself. Worksheets come through a TStoredWorksheet built in each
// loop, which can stand in for a TFieldReader, so helpers such as NotDollars and CheckPayerABN
// work on either source.
const TFieldReader& R = ReturnFields();

constexpr int LumpSumKind = 1682, TerminationKind = 1684;
constexpr int LumpSumScreen = 2901, TerminationScreen = 701, TotalsScreen = 2701;

// The date test of the payment dates: the display text is a dd/mm/yyyy date (an empty text fails).
bool PassesDateTest(const QString& text) { return ParseShortDate(text).isValid(); }

// Both ends of the year count as inside: 1 July of INCOME_YEAR_START and IncomeYearEndDate()
// itself return false. An unreadable date also returns false, because PassesDateTest already
// raises V11 for it. Without the isValid() test, an invalid QDate would sort before the first day
// and be reported twice.
bool OutsideIncomeYear(const QString& text) {
  const QDate d = ParseShortDate(text);
  return d.isValid() && (d < QDate(INCOME_YEAR_START, 7, 1) || d > IncomeYearEndDate());
}

// The checks of a payer's ABN shared by the return fields and the worksheets.
void CheckPayerABN(const TFieldReader& r, int field, int screen) {
  // The three tests are independent, so one number can raise more than one edit.
  if (NotAnInteger(r, field)) ReportEditId("V44", screen, 99004400);
  if (!IsValidABN(r.Text(field), false)) ReportEditId("V1200", screen, 99120000);
  if (IsTestABN(r.Text(field))) ReportEditId("V1204", screen, 255);
}

}  // namespace

// Runs the fixed edits, then makes one pass over the worksheets that adds up the amounts and sets
// flags. The totals can be compared with the return only after that pass.
void CheckSuperLumpSumSchedule() {
  // Only the first entry spells out std::pair. The others take their type from it, so whichever
  // entry stands first must keep it.
  for (auto [edit, help] : {std::pair{"V2122", 400},
                            {"V2123", 627},
                            {"V2124", 438},
                            {"V2125", 441},
                            {"V2127", 459},
                            {"V2129", 473},
                            {"V2145", 1109}})
    ReportEdit(edit, LumpSumScreen, help);

  // The birthday itself counts as sixty: born 15/03/1950, a payment on 15/03/2010 already meets
  // the >= test below.
  const QDate sixtiethBirthday = BirthDate().addYears(60);
  TAmount taxWithheld = 0, taxed = 0, untaxed = 0;
  bool outsideYear = false, after60 = false;
  const int count = GetWorksheetCount(LumpSumKind);
  // Worksheets are numbered from 1, so the loop includes count itself.
  for (int n = 1; n <= count; ++n) {
    const TStoredWorksheet w(LumpSumKind, n);
    taxWithheld += ToAmount(w.Val0(711));
    taxed += ToAmount(w.Val0(723));
    untaxed += ToAmount(w.Val0(713));
    const QString paid = w.Text(716);
    // An empty payment date fails here too, unlike the optional dates of the return in
    // CheckTerminationPaymentSchedule.
    if (!PassesDateTest(paid)) ReportEditId("V11", LumpSumScreen, 99001100);
    if (NotDollars(w, 712)) ReportEditId("V23", LumpSumScreen, 99002300);
    if (NotDollars(w, 713)) ReportEditId("V23", LumpSumScreen, 99002300);
    CheckPayerABN(w, 715, LumpSumScreen);
    if (OutsideIncomeYear(paid)) outsideYear = true;
    const QDate paidOn = ParseShortDate(paid);
    // A payment date that cannot be read is replaced by ZeroDay() before the comparison. The flag
    // also needs a positive amount in 723 and box 714 unticked, all on the same worksheet.
    if ((paidOn.isValid() ? paidOn : ZeroDay()) >= sixtiethBirthday && w.Val(723) > 0 && w.NotChecked(714))
      after60 = true;
  }
  // The sums must match the return only under code M. Taxed amounts of 1000 and 500 need 1500 in
  // field 2421; without worksheets the sums stay 0, so a non-zero return amount is reported.
  if (R.Str(2423) == QStringLiteral("M")) {
    if (ToAmount(R.Val0(2420)) != taxWithheld) ReportEditId("V2132", LumpSumScreen, 476);
    if (ToAmount(R.Val0(2421)) != taxed || ToAmount(R.Val0(2422)) != untaxed) ReportEditId("V2134", LumpSumScreen, 612);
  }
  // Reported after the loop, so several worksheets with the same finding lead to one call.
  if (outsideYear) ReportEditId("V2147", LumpSumScreen, 1112);
  if (after60) ReportEditId("V2198", LumpSumScreen, 1114);
}

void CheckTerminationPaymentSchedule() {
  // Both dates are optional and tested only when filled. They share one report, even if both fail.
  if ((R.Filled(2412) && !PassesDateTest(R.Text(2412))) || (R.Filled(2419) && !PassesDateTest(R.Text(2419))))
    ReportEditId("V11", TerminationScreen, 99001100);
  for (int f : {2411, 2415, 2417, 2418, 2421, 2422, 2424})
    if (NotDollars(R, f)) ReportEditId("V23", TerminationScreen, 99002300);
  const QString paymentType = TrimText(R.Str(2416)), lumpSumCode = TrimText(R.Str(2423));
  // Only the first character of the trimmed code is compared, and case matters. The isEmpty() test
  // lets a blank code pass and keeps at(0) off an empty string.
  if (!paymentType.isEmpty() && !QStringLiteral("BDMNST").contains(paymentType.at(0)))
    ReportEditId("V35", TerminationScreen, 99003500);
  if (!lumpSumCode.isEmpty() && !QStringLiteral("MN").contains(lumpSumCode.at(0)))
    ReportEditId("V35", TerminationScreen, 99003500);
  if (NotAnInteger(R, 2414)) ReportEditId("V44", TerminationScreen, 99004400);
  if (NotAnInteger(R, 2425)) ReportEditId("V44", TerminationScreen, 99004400);
  if (!IsValidABN(R.Text(2414), false)) ReportEditId("V1200", TerminationScreen, 99120000);
  if (IsTestABN(R.Text(2414))) ReportEditId("V1204", TerminationScreen, 255);
  for (auto [edit, help] :
       {std::pair{"V2118", 389}, {"V2119", 390}, {"V2120", 397}, {"V2121", 399}, {"V2126", 452}, {"V2128", 460}})
    ReportEdit(edit, TerminationScreen, help);

  // Rebuilds total income from its items. A field added to the return's total must be added here
  // as well, or V2146A will report a difference.
  TAmount income = 0, deductions = 0;
  for (int f : {65,  67,  2708, 58,   60,   2415, 56,   2411, 2417, 2418, 2421, 2422, 2424, 386, 73,
                75,  76,  77,   2578, 146,  147,  151,  152,  387,  163,  164,  2216, 2217, 167, 174,
                180, 183, 186,  2699, 2705, 189,  2608, 190,  2006, 195,  200,  2465, 203,  205})
    income += ToAmount(R.Val0(f));
  // These fields reduce income: items of 50200 with 1000 in field 148 must give 49200 in field
  // 2389.
  for (int f : {148, 149, 153, 154, 196, 197, 198}) income -= ToAmount(R.Val0(f));
  if (income != ToAmount(R.Val0(2389))) ReportEditId("V2146A", TotalsScreen, 1110);
  for (int f : {81, 83, 84, 86, 88, 1334, 89, 2686, 90, 93, 210, 211, 214, 1304, 2428, 216, 217})
    deductions += ToAmount(R.Val0(f));
  if (deductions != ToAmount(R.Val(2390))) ReportEditId("V2146B", TotalsScreen, 1111);

  TAmount taxWithheld = 0, taxable = 0;
  bool allTypes = false, deathBenefit = false, outsideYear = false;
  const int count = GetWorksheetCount(TerminationKind);
  for (int n = 1; n <= count; ++n) {
    const TStoredWorksheet w(TerminationKind, n);
    taxWithheld += ToAmount(w.Val0(711));
    taxable += ToAmount(w.Val0(712));
    if (!PassesDateTest(w.Text(717))) ReportEditId("V11", TerminationScreen, 99001100);
    if (NotDollars(w, 712)) ReportEditId("V23", TerminationScreen, 99002300);
    CheckPayerABN(w, 720, TerminationScreen);
    // Needs the three boxes ticked on one worksheet; ticks spread over several do not add up. The
    // next test wants 714 unticked, so a single worksheet cannot set both flags, but two different
    // ones can.
    if (w.Checked(713) && w.Checked(714) && w.Checked(715)) allTypes = true;
    if (w.Checked(715) && w.NotChecked(714)) deathBenefit = true;
    if (OutsideIncomeYear(w.Text(717))) outsideYear = true;
  }
  // Works as in CheckSuperLumpSumSchedule: only code M ties the return amounts to the worksheet
  // sums.
  if (R.Str(2416) == QStringLiteral("M")) {
    if (taxWithheld != ToAmount(R.Val0(2413))) ReportEditId("V2131", TerminationScreen, 475);
    if (ToAmount(R.Val0(2415)) != taxable) ReportEditId("V2133", TerminationScreen, 579);
  }
  if (allTypes) ReportEditId("V2139", TerminationScreen, 999999);
  if (deathBenefit) ReportEditId("V2140", TerminationScreen, 999999);
  if (outsideYear) ReportEditId("V2148", TerminationScreen, 1113);
}
