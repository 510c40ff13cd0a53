/*
 * Goes through the return's fields for entries that deserve a notice and adds each finding to the
 * shared ValidationErrors list. RunAdvisoryChecks starts it: the warnings run first, and the
 * reminders drawn from the stored profiling flags follow if the list still has room. The
 * predicates and income sums above the runs only answer questions; the runs decide what is
 * reported and on which screen. Where a test writes fields while working, those fields are kept
 * and put back, so that checking does not alter the return.
 */
#include "AdvisoryChecks.h"

#include "CoContributionIncomeTests.h"
#include "ConvertError.h"
#include "DecimalReader.h"
#include "ELSEdit.h"
#include "FieldTests.h"
#include "MedicareLevy.h"
#include "OffsetAmounts.h"
#include "QivoMath.h"
#include "SectionCheckTools.h"
#include "SectionChecks.h"
#include "SeniorsOffsets.h"
#include "StoredPrefillData.h"
#include "TaxQuestions.h"
#include "ValidationErrors.h"
#include "ValidationPredicates.h"
#include "Worksheets.h"
#include "YearConstants.h"

#include <cmath>

namespace {

const TFieldReader& R = ReturnFields();

// The calculation's senior and pensioner tests note their answers in these fields as they go.
constexpr std::initializer_list<int> AgeTestAnswers = {922, 923};

TAmount Amount(double value) { return ToAmount(value); }
TAmount Sum(std::initializer_list<int> fields) {
  TAmount s = 0;
  for (int f : fields) s += ToAmount(R.Val(f));
  return s;
}

// Repeated letters in a name: W501, at the name's box where the screen shows it.
void NameCheck(const TFieldReader& r, int field, TEntryPlace at) {
  // A name gives one notice, however many repeated letters it has.
  if (HasTripleLetter(r.Str(field))) AddError(7501, at, 98050100);
}

// The taxpayer's age at the end of the income year; a date of birth that is not a date gives no
// age, so the age advisories stay silent until the date is corrected.
double AgeAtYearEnd() {
  try {
    return GetTaxpayerAgeAt(IncomeYearEndDate());
  } catch (const EConvertError&) {
    return 0;
  }
}

// The Medicare levy surcharge may apply (TE5013).
bool SurchargeMayApply() {
  // With field 270 empty the limit depends on field 101: above 50000 when it is empty, above
  // 100000 when it holds an amount. With 270 filled the two incomes are added: 60000 and 45000
  // make 105000, which is over 100000.
  const double taxable = R.Val(96);
  if (R.Empty(270)) return (taxable > 50000 && R.Empty(101)) || (taxable > 100000 && R.Val(101) > 0.005);
  return R.Val(270) + taxable > 100000;
}

// The surcharge shade test (TE5027): no hospital cover for the whole year, liable every day, and
// an income for surcharge purposes above the threshold of the family.
bool SurchargeShadeApplies() {
  if (R.Checked(120) || R.Rounded(117) != 365) return false;
  const double taxable = R.Val0(96);
  // Income must be above this bound before the threshold is looked at. An amount in 684 raises it
  // to 29867; otherwise a senior or pensioner offset above zero raises it to 27697.
  double lowIncomeBound = 18488;
  if (R.Val0(684) > 0) {
    lowIncomeBound = 29867;
  } else {
    // Working out the offset writes these answer fields, so they are put back when this block
    // ends.
    const TFieldsKept kept(AgeTestAnswers);
    if (CalcSeniorPensionerOffset(taxable) > 0) lowIncomeBound = 27697;
  }
  if (!(taxable > lowIncomeBound)) return false;
  double income = CalcSurchargeIncome();
  if (R.Checked(266)) income += CalcSpouseSurchargeIncome();
  const int64_t children = R.Rounded(118);
  // The first case has a flat 73000, whatever the children. With 266 ticked the second and later
  // children add 1500 each: three give 149000. Otherwise no child gives 73000, one gives 146000
  // and two give 147500.
  double threshold;
  if ((SpouseDetailsComplete() && R.NotChecked(266)) || R.Checked(2771) || R.Checked(2669))
    threshold = 73000;
  else if (R.Checked(266))
    threshold = children > 1 ? 146000 + 1500.0 * static_cast<double>(children - 1) : 146000;
  else
    threshold = children > 0 ? 146000 + 1500.0 * static_cast<double>(children - 1) : 73000;
  // Even above the threshold the test fails when the days in 114 and 116 together make 365.
  return Amount(income) > Amount(threshold) && R.Val0(114) + R.Val0(116) != 365;
}

// Salary rows (12 cells a row) with an amount and no tax withheld (W9998): the first one counts.
bool SalaryRowWithoutTaxWithheld() {
  const QStringList* rows = GetFieldLst(404);
  if (!rows) return false;
  auto amount = [](const QString& text) {
    bool ok = false;
    const double v = ReadDecimal(text.trimmed(), &ok);
    // Blank or unreadable cells count as 0, so a row whose tax cell cannot be read is treated as
    // having none withheld.
    return ok ? v : 0.0;
  };
  // A last row with fewer than 12 cells is not read. A full row counts when cell 6 is zero and
  // cell 2, 3 or 5 is above zero: 500 in cell 2 with cell 6 blank is enough.
  for (qsizetype r = 0; r + 12 <= rows->size(); r += 12) {
    if (amount(rows->at(r + 6)) != 0) continue;
    if (amount(rows->at(r + 2)) > 0 || amount(rows->at(r + 3)) > 0 || amount(rows->at(r + 5)) > 0) return true;
  }
  return false;
}

// The second person's worksheets (kind 18): repeated letters and missing first names.
void CheckKind18Names() {
  constexpr int Screen = 7910;
  const int count = GetWorksheetCount(18);
  for (int n = 1; n <= count; ++n) {
    const TStoredWorksheet w(18, n);
    for (int f : {710, 712, 713}) NameCheck(w, f, Screen);
    // The two name pairs are tested separately, so one worksheet can add this notice twice.
    if (w.Filled(710) && w.Empty(712)) AddError(7505, Screen, 98050500);
    if (w.Filled(725) && w.Empty(726)) AddError(7505, Screen, 98050500);
  }
}

bool QuestionHasData(const char* name) {
  const int q = StrToTaxQuestion(QLatin1String(name));
  // A name that StrToTaxQuestion does not know gives a negative number and is answered as having
  // no data.
  return q >= 0 && TaxQuestionHasData(static_cast<TTaxQuestion>(q));
}

bool HasBenefitType(const char* code) {
  for (const QString& stored : StoredGovtPaymentBenefitTypeCodes(2405))
    if (TrimText(stored) == QLatin1String(code)) return true;
  return false;
}

}  // namespace

// ---- the two sides of W513 -------------------------------------------------------------------

double CalcSuperTestIncome() {
  // Field 60 counts twentyfold: 100 there adds 2000. CalcEligibleEmploymentIncome does the same,
  // so the two sides stay comparable.
  TAmount income = 20 * Amount(R.Val0(60));
  for (int f :
       {65, 67,  2708, 58,  2415, 2411, 2417, 2418, 2424, 2421, 2422, 56,  386, 73,  174, 180, 183,  186, 75, 76,
        77, 200, 2465, 203, 205,  2578, 285,  286,  2038, 2039, 288,  289, 593, 594, 291, 293, 2006, 970, 363})
    income += Amount(R.Val0(f));
  // These fields enter only when above zero, so a loss in one does not lower the income.
  for (int f : {146, 147, 151, 152, 167, 296, 297})
    if (R.Val(f) > 0.0005) income += Amount(R.Val(f));
  // Rent is taken net, and only a surplus counts: 10000 less 7000, 2000 and 500 adds 500, while a
  // shortfall adds nothing.
  const double netRent = R.Val(195) - (R.Val(196) + R.Val(197) + R.Val(198));
  if (netRent >= 0.0005) income += Amount(netRent);
  income += Sum({131, 157, 261, 264});
  const double stockChange = R.Val(310) - R.Val(304);
  if (stockChange >= 0.0005) income += Amount(stockChange);
  // The one amount that is taken off, and only when it is positive.
  if (R.Val(211) >= 0.0005) income -= Amount(R.Val(211));
  // The sum is built in amount units and turned back into an ordinary figure only here.
  return static_cast<double>(income) / AMOUNT_UNIT;
}

double CalcEligibleEmploymentIncome() {
  TAmount income = 20 * Amount(R.Val0(60));
  for (int f : {2708, 58, 2415, 56, 593, 2680, 594, 131, 157, 261}) income += Amount(R.Val0(f));
  // All or nothing: 3737 adds nothing, 3738 adds the whole 3738.
  if (R.Val(126) >= 3738) income += Amount(R.Val(126));
  return static_cast<double>(income) / AMOUNT_UNIT;
}

// ---- Medicare levy reduction -----------------------------------------------------------------

double GetReductionTestIncome(bool includeSpouse) { return includeSpouse ? R.Val0(96) + R.Val0(270) : R.Val(96); }

bool IncludeSpouseInReductionTest() {
  if (R.Filled(270)) return true;
  // With field 270 empty, a tick in 266 is enough, or a date in 269 that is exactly the last day
  // of the income year.
  return R.Checked(266) || (R.Filled(269) && FieldDateOrZero(269) == IncomeYearEndDate());
}

bool FamilyIncomeWithinReductionThreshold() {
  bool senior;
  {
    // The age tests write their answers into fields, which are restored when the block ends; only
    // the result is kept.
    const TFieldsKept kept(AgeTestAnswers);
    senior = SeniorAgeTest(1311) || SeniorAgeTest(2319);
  }
  // The family income thresholds with no, one, two, three and four dependent children; each
  // further child adds 3370.
  static constexpr double Seniors[] = {51176, 54547, 57917, 61287, 64657};
  static constexpr double Others[] = {36701, 40071, 43442, 46812, 50183};
  const double* t = senior ? Seniors : Others;
  constexpr double Step = 3370;
  const double children = R.Val(118);
  const bool withSpouse = IncludeSpouseInReductionTest();
  // Without children only a couple can pass, and it must pass here: no case below matches 0, so
  // everyone else without children ends at false.
  if (children == 0 || R.Empty(118))
    if (withSpouse && Amount(GetReductionTestIncome(true)) <= Amount(t[0])) return true;
  const TAmount income = Amount(GetReductionTestIncome(withSpouse));
  // Only whole numbers match, so 2.5 children would find no threshold and end at false.
  for (int n = 1; n <= 4; ++n)
    if (children == n) return income <= Amount(t[n]);
  // Beyond four, a fraction is dropped and each further child adds a step: six children on the
  // second table give 50183 + 2 × 3370 = 56923.
  const double whole = std::trunc(children);
  if (whole > 4) return income <= Amount(t[4] + Step * (whole - 4));
  return false;
}

// Income of exactly 21750 does not qualify, and the family test is then not run.
bool MayGetMedicareLevyReduction() { return R.Val(96) > 21750 && FamilyIncomeWithinReductionThreshold(); }

// ---- predicates ------------------------------------------------------------------------------

bool SCCReviewSuggested() { return IsEligibleForSCC() && R.NotChecked(2831); }

bool SCCWorksheetSuggested() {
  return R.Checked(2832) && R.NotChecked(2833) && IsEligibleForSCC() && SCCHasIncomeToSeparate();
}

bool HasEmergencyRecoveryPayment() { return HasBenefitType("ERP"); }
bool HasEmergencyPayment() { return HasBenefitType("EMG"); }

// ---- the runs ---------------------------------------------------------------------------------

bool RunAdvisoryChecks() {
  // After a run that filled the list there is no room for an advisory: none is looked for.
  if (ValidationErrors.size() >= MAX_VALIDATION_ERRORS) return false;
  RunAdvisoryWarnings();
  if (ValidationErrors.size() < MAX_VALIDATION_ERRORS) RunComplianceReminders();
  // True only when the whole list is empty, so errors left by earlier checks also make it false.
  return ValidationErrors.isEmpty();
}

void RunAdvisoryWarnings() {
  for (int f : {7, 576, 577}) NameCheck(R, f, {201, f});  // A1
  for (int f : {384, 994}) NameCheck(R, f, 201);
  if (R.Filled(7) && R.Empty(8)) Report(7505, {201, 576});  // A2
  if (!InvalidDate(R.Str(31))) Report(7512, 201);           // A3
  for (int f : {262, 580, 581}) NameCheck(R, f, {230, f});  // A4
  NameCheck(R, 278, 1701);
  if (R.Val(226) > 100) Report(7507, 6901);                                                              // A5
  if (R.Empty(80) && R.Empty(95)) Report(7510, 2701);                                                    // A6
  // Reported when eligible income is more than a tenth of the test income: 5000 eligible against
  // 40000 is reported, since 40000 is below 50000.
  if (R.Filled(214) && CalcSuperTestIncome() < 10 * CalcEligibleEmploymentIncome()) Report(7513, 4801);  // A7
  if (R.Empty(28) || R.Empty(29)) Report(7521, {203, 29});                                               // A8
  const QString pensionerCode = R.Str(68);                                                               // A9
  if ((pensionerCode == "P" || pensionerCode == "I" || pensionerCode == "Q" || pensionerCode == "J") &&
      (R.Zero(270, false) || R.Zero(272, false) || R.Zero(2688, false)))
    Report(7522, 7602);
  if (R.AnyFilled({81, 83, 84, 86, 88}) && R.Empty(394) && R.Empty(56)) Report(7628, 2701);  // A10
  if (R.Val(84) > 2000) Report(7653, 3801);                                                  // A11
  const TAmount workExpenses = Sum({81, 83, 84, 86, 88});
  if (workExpenses > Amount(300)) Report(5002, 5201);            // A12
  // Field 78 may equal the three amounts together but not exceed them.
  if (Sum({78}) > Sum({75, 76, 77})) Report(5003, 1401);         // A13
  if (R.Negative(73) || R.Zero(73, true)) Report(5004, 1301);    // A14
  if (LumpSumAfterAge60()) Report(5036, 2901);                   // A15
  if (IncomeStreamAfterAge60()) Report(5037, 1001);              // A16
  if (DeathBenefitStreamWithTaxedElement()) Report(5038, 1001);  // A17
  if (DeductionsEqualTaxWithheld()) Report(5043, 5201);          // A18
  if (SpouseSuperContributionsMissing()) Report(5044, 7701);     // A19
  if (SCCReviewSuggested()) Report(5045, 7801);                  // A20
  if (SCCWorksheetSuggested()) Report(5046, 7801);               // A21
  // Reported when field 95 is more than a quarter of field 96: 20000 against 70000 is reported,
  // since 70000 is below 80000.
  if (Sum({96}) < 4 * Sum({95})) Report(5005, 5201);             // A22
  if (SurchargeMayApply() && R.Empty(117)) Report(5013, 7501);   // A23
  // Is 0 when the date of birth cannot be read, which keeps both age tests below from reporting.
  const double age = AgeAtYearEnd();
  if (R.Checked(4) && age >= 60 && R.Empty(103)) Report(5017, 5601);                            // A24
  if (R.Checked(5) && age >= 59 && R.Empty(103)) Report(5017, 5601);                            // A25
  if (R.Empty(113) && R.NotChecked(2002) && MayGetMedicareLevyReduction()) Report(5021, 7401);  // A26
  if (HasEmergencyPayment()) Report(5030, 8103);                                                // A27
  if (HasEmergencyRecoveryPayment()) Report(5040, 801);                                         // A28
  TAmount businessIncome = 0;                                                                   // A29
  for (int f : {285, 2038, 288, 593, 291, 296, 286, 2039, 289, 594, 293, 297}) businessIncome += Amount(R.Val0(f));
  // A net loss is raised to zero, so it fails the test below, which asks for at least 1.
  const double netBusiness = std::max(0.0, R.Val0(163) + R.Val0(164));
  // Both limits and one of the two ticks are needed: income of 60000 with a net 5000 is reported,
  // income of 75000 is not.
  if (businessIncome < Amount(75000) && netBusiness >= 1 && (R.Checked(2468) || R.Checked(2124))) Report(5034, 6551);
  if (SurchargeShadeApplies()) Report(5031, 7501);                                // A30
  if (SalaryRowWithoutTaxWithheld()) Report(15134, 501);                          // A31
  if (R.Positive(174) && R.Positive(169) && R.Positive(175)) Report(8002, 2001);  // A32
  if (R.Val(126) > 99999) Report(8012, 1201);                                     // A33
  if (IsUntaxedElementSuspect()) Report(8013, 1001);                              // A34
  CheckKind18Names();                                                             // A35
}

void RunComplianceReminders() {
  const std::optional<QHash<QString, QString>> flags = StoredComplianceProfiling(2432);
  // Without stored profiling there is nothing to compare the answers with, so no reminder is
  // given.
  if (!flags) return;
  // A flag that is not stored yields an empty text and counts as not set; only a Y, trimmed, sets
  // it.
  auto set = [&](const char* name) { return TrimText(flags->value(QLatin1String(name))) == QStringLiteral("Y"); };
  auto noIncome = [](const char* item, int screen, int help) { AddError(5032, screen, help, QLatin1String(item)); };
  // This flag covers two questions, so data in either one is enough to leave the reminder out.
  if (set("PartnershipAndTrustsIncomeFlag") && !QuestionHasData("partnerships") && !QuestionHasData("trusts"))
    noIncome("13 - Partnerships and Trusts", 1502, 1046);
  if (set("NetPersonalServicesIncomeFlag") && !QuestionHasData("psi"))
    noIncome("14 - Personal services income", 1601, 1050);
  if (set("NetIncomeOrLossFromBusinessFlag") && !QuestionHasData("business"))
    noIncome("15 - Net income or loss from business", 1701, 1051);
  if (set("ForeignIncomeFlag") && !QuestionHasData("foreignent")) noIncome("19 - Foreign entities", 2201, 1053);
  if (set("ForeignSourceIncomeFlag") && !QuestionHasData("foreignsource"))
    noIncome("20 - Foreign source income", 2301, 1055);
  // Adds up the same five fields as warning A12 with the same limit, so exactly 300 gives no
  // reminder.
  if (set("SweAdvisoryReminderFlag") && Sum({81, 83, 84, 86, 88}) > Amount(300)) AddError(5039, 5201, 999);
  // The tags are looked up only when the flag is stored at all, whatever its value.
  if (flags->contains(QStringLiteral("CGTSharesIncomeReminderFlag"))) {
    const TELSEdit& edit = GlobalELSEditor();
    bool allEmpty = true;
    // One filled field among the four tags is enough to leave the reminder out.
    for (const char* tag : {"AGF", "AGG", "AGH", "AWG"})
      if (FieldNotEmpty(edit.TagToFieldNumber(QLatin1String(tag)))) allEmpty = false;
    if (set("CGTSharesIncomeReminderFlag") && allEmpty) AddError(5033, 1401, 1056, QStringLiteral("11 - Dividends"));
  }
}
