// The advisory warnings (on a return that draws none), the Medicare levy reduction tiers and the
// compliance reminders from stored pre-fill data.
#include "SectionCheckTestSupport.h"

#include "AdvisoryChecks.h"
#include "StoredPrefillData.h"

namespace {

// Compares the entries listed by the advisory warnings and the compliance reminders with exact
// expectations, each a text, a screen number and a help id. The warning tables start from
// QuietReturn, which raises nothing, so whatever a row lists comes from that row's own change; the
// reminder table starts from an empty return instead. Stored pre-fill data reaches both runs
// through global readers, which StorePrefill replaces with stubs and the fixture clears after each
// test.
class AdvisoryChecksTest : public ValidationTest {
 protected:
  // The readers are global and would outlive the test that installed them, leaving its payments
  // and flags visible to later tests. This runs after a whole test, not after each row of a table,
  // so a row that depends on stored data installs its own readers and the rows that want none
  // stand first.
  void TearDown() override { SetStoredPrefillReaders({}); }
};

// Income, interest, a daytime telephone number, a taxable income that draws no surcharge warning
// and the co-contribution item reviewed: no advisory applies.
void QuietReturn() {
  Chk(2831);
  Val(80, 50000);
  // The age and Medicare rows overwrite this field with the taxable income they test, so 40000
  // counts only where a row leaves it alone.
  Val(96, 40000);
  // Without interest the run would list TE5004, as it does for the empty return below, and the
  // silent rows would fail.
  Val(73, 10);
  Val(394, 40000);
  // These two fields hold the daytime telephone number; without it W521 would join the entries of
  // the rows.
  Str(28, "02");
  Str(29, "12345678");
}

void Warnings() { RunAdvisoryWarnings(); }

// Expected in three rows: deductions of 100, 100 and 100.01, and both clothing rows, because 2000
// in field 84 alone is already past the $300 limit.
const TEntry WorkDeductions{
    "TE5002 - Work deductions exceed $300. Ensure that you have the receipts to substantiate your expenses.", 5201,
    97500200};
const TEntry SeniorOffset{
    "TE5017 - Check eligibility for T2 - Senior Kelvandian Tax offset. Based on your date of birth you may be "
    "eligible.",
    5601, 97501700};
// In two pairs of rows one more dollar of income makes this entry disappear: 43442 to 43443 with
// two children, and 71397 to 71398 with six under the senior test.
const TEntry LevyReduction{
    "TE5021 - You may be entitled to a reduction in the Medicare Levy. Click on Next to go to Item M1", 7401, 333369};
const TEntry SurchargeItem{
    "TE5013 - Please check Item M2 to determine if any liability exists to pay the Medicare Levy Surcharge", 7501,
    97501300};

// Listed looks for one entry at a time, so this test does not fix the whole list: another warning
// on an empty return would not break it.
TEST_F(AdvisoryChecksTest, AnEmptyReturnAsksWhetherItIsANilReturn) {
  const std::vector<TEntry> entries = EntriesOf(Warnings);
  EXPECT_TRUE(Listed(entries, "W510   - No income and deductions are present on the return.  Is this a nil return?"));
  EXPECT_TRUE(Listed(entries,
                     "W521   - Daytime contact phone number is not present on the return, please check and continue."));
  EXPECT_TRUE(Listed(entries,
                     "TE5004 - No interest income is shown. Check bank accounts to ensure any interest is "
                     "disclosed"));
}

// Rows come in pairs around a limit where there is one. Fields 81, 83 and 84 add up to 300 and
// stay silent, while one cent more lists TE5002; a net business income of 1 lists the
// entrepreneurs' offset and 0.99 does not. Blank and zero differ too: with pensioner code P a
// blank field 270 is silent, but ENTERED_ZERO lists W522, so a plain numeric comparison with zero
// could not tell the two rows apart.
TEST_F(AdvisoryChecksTest, Warnings) {
  RunCheckCases(
      Warnings, QuietReturn,
      {
          {"a quiet return", [] {}, {}},
          {"a repeated letter in the family name",
           [] { Str(7, "Smmmith"), Str(8, "John"); },
           {{"W501   - Name field contains repeated alphas.", 201, 98050100}}},
          {"a date of death",
           [] { Str(31, "01/01/2010"); },
           {{"W512   - Check that the date of death is not today's date nor the taxpayer's date of birth", 201,
             98051200}}},
          {"a date of death that is not a date", [] { Str(31, "31/02/2010"); }, {}},
          {"work deductions of 300", [] { Val(81, 100), Val(83, 100), Val(84, 100); }, {}},
          {"work deductions of 300.01", [] { Val(81, 100), Val(83, 100), Val(84, 100.01); }, {WorkDeductions}},
          {"clothing of 2000", [] { Val(84, 2000); }, {WorkDeductions}},
          {"clothing of 2000.01",
           [] { Val(84, 2000.01); },
           {{"W653   - Claim for clothing and/or laundry in excess of $2000 at item D3 (^AMB).  Please check that "
             "claim "
             "is wholly deductible.",
             3801, 98065300},
            WorkDeductions}},
          {"dividend withholding equal to the dividends", [] { Val(75, 100), Val(78, 100); }, {}},
          {"dividend withholding one cent more",
           [] { Val(75, 100), Val(78, 100.01); },
           {{"TE5003 - Tax withheld from dividends is greater than dividend income", 1401, 97500300}}},
          {"pensioner code P, spouse's taxable income blank", [] { Str(68, "P"); }, {}},
          {"pensioner code P, spouse's taxable income entered as zero",
           [] { Str(68, "P"), Val(270, ENTERED_ZERO); },
           {{"W522   - Zero inserted/keyed at Spouse Details Label O, Label Q or Label B - you must verify that the "
             "zero value is not present where the spouse's taxable or exempt income is unknown - only the actual "
             "amount can be shown",
             7602, 98052200}}},
          {"a salary row with gross and no tax withheld",
           [] {
             // The third column is the gross and the seventh the tax withheld. The first row has
             // both, 1000 and 100, and is in order; the second has 500 and no tax, and gives the
             // single entry.
             Rows(404, 12, {{"", "Payer", "1000", "", "", "", "100"}, {"", "Payer", "500", "", "", "", ""}});
           },
           {{"W9998  - Check salary and wages tax withheld amounts. Gross amount entered with no tax withheld.", 501,
             98999800}}},
          {"a salary row with only a negative gross",
           [] {
             // Tax is missing here as well, but a gross of -5 does not count as a gross amount, so
             // a test for "not blank" or "not zero" would wrongly list W9998.
             Rows(404, 12, {{"", "Payer", "-5", "", "", "", ""}});
           },
           {}},
          {"a super deduction with salary",
           [] { Val(214, 1000), Val(2708, 50000); },
           {{"W513   - Verify the claim for superannuation deductions as the taxpayer has income attributable to "
             "eligible employment",
             4801, 98051300}}},
          {"a super deduction without employment income", [] { Val(214, 1000); }, {}},
          {"a small business that may claim the entrepreneurs' offset",
           [] { Val(297, 50000), Val(164, 1), Chk(2124); },
           {{"TE5025 - Entrepreneurs Tax Offset, no claim has been detected. qivo has noted that you have total "
             "business income of less than $75,000. You may be entitled to the offset.",
             6551, 1044}}},
          {"a net business income below a dollar", [] { Val(297, 50000), Val(164, 0.99), Chk(2124); }, {}},
          {"fringe benefits of 100000",
           [] { Val(126, 100000); },
           {{"W1012  - Total Reportable Fringe Benefits amount is greater than $99,999.00.  Please check the value in "
             "the Payment Summary",
             1201, 98101200}}},
          {"a second person's worksheet with a repeated letter and no first name",
           [] { Ws(18, 1, [] { Str(710, "Smithhh"); }); },
           {{"W501   - Name field contains repeated alphas.", 7910, 98050100},
            {"W505   - First name field is blank", 7910, 98050500}}},
      });
}

// The age rows fit an age taken at 30 June 2010: a man born on 30/06/1950 is exactly 60 that day,
// one born a day later is still 59 and gets nothing, while a woman qualifies at 59. The levy
// reduction has a lower side as well as an upper one, since 21750 is silent with the same two
// children that list it at 43442. A spouse's income counts towards the family: 30000 + 6701 =
// 36701.
TEST_F(AdvisoryChecksTest, AgeMedicareAndSurcharge) {
  RunCheckCases(
      Warnings, QuietReturn,
      {
          {"a man of 60", [] { Chk(4), Str(27, "30/06/1950"); }, {SeniorOffset}},
          {"a man a day short of 60", [] { Chk(4), Str(27, "01/07/1950"); }, {}},
          {"a woman of 59", [] { Chk(5), Str(27, "30/06/1951"); }, {SeniorOffset}},
          // A date of birth that is not a date gives no age; nothing is raised.
          {"a date of birth that is not a date", [] { Chk(4), Str(27, "31/02/1940"); }, {}},
          {"taxable income of 21750", [] { Val(96, 21750), Val(118, 2); }, {}},
          {"two children and a family income of 43442", [] { Val(96, 43442), Val(118, 2); }, {LevyReduction}},
          {"two children and a family income of 43443", [] { Val(96, 43443), Val(118, 2); }, {}},
          {"one and a half children", [] { Val(96, 30000), Val(118, 1.5); }, {}},
          {"no children and no spouse", [] { Val(96, 30000); }, {}},
          {"no children, a spouse for the year and a family income of 36701",
           [] { Val(96, 30000), Chk(266), Val(270, 6701); },
           {LevyReduction}},
          {"six children under the senior test and 71397",
           [] { Chk(4), Str(27, "01/01/1940"), Str(103, "A"), Val(96, 71397), Val(118, 6); },
           {SurchargeItem, LevyReduction}},
          {"six children under the senior test and 71398",
           [] { Chk(4), Str(27, "01/01/1940"), Str(103, "A"), Val(96, 71398), Val(118, 6); },
           {SurchargeItem}},
          {"no hospital cover all year and a high income",
           [] { Val(96, 200000), Val(117, 365); },
           {{"TE5027 - check item M2 to determine if any liability exists to pay the Medicare levy surcharge.", 7501,
             1042}}},
          {"a surcharge day count of 364 skips the test", [] { Val(96, 200000), Val(117, 364); }, {}},
      });
}

TEST_F(AdvisoryChecksTest, TheAdvisoryRunCountsEntriesLeftByTheErrorRun) {
  QuietReturn();
  // The first call must start from an empty list, because its result depends on what the list
  // already holds.
  ClearValidationErrors();
  EXPECT_TRUE(RunAdvisoryChecks());
  // Stands in for an error that an earlier run left behind; the return itself is still the quiet
  // one.
  AddErrorEntry("V17    - Mandatory tag and value not present", 201, 99001700);
  // The result tells whether the list is empty, not whether this run added something. The quiet
  // return adds nothing, yet the answer is false, and the size of 1 checked next shows that the
  // run neither cleared the old entry nor added its own.
  EXPECT_FALSE(RunAdvisoryChecks());
  EXPECT_EQ(ValidationErrors.size(), 1);
}

// Stored pre-fill data as the pre-fill readers hand it over: the compliance-profiling flags of
// field 2432 and the benefit types of the government payments of field 2405.
void StorePrefill(std::optional<QHash<QString, QString>> flags, QStringList benefitTypes = {}) {
  TStoredPrefillReaders readers;
  // The lambda holds its own copy of the flags because the checks call it after StorePrefill has
  // returned; a captured reference would dangle by then.
  readers.complianceProfiling = [flags](int field) {
    // Another field number gets the same answer as a download without profiling, so a check that
    // asks for the wrong field fails the rows that expect reminders.
    return field == 2432 ? flags : std::optional<QHash<QString, QString>>();
  };
  readers.govtPaymentBenefitTypeCodes = [benefitTypes](int field) {
    return field == 2405 ? benefitTypes : QStringList();
  };
  // Replaces both readers at once, so flags or benefit types set by an earlier row do not carry
  // over into this one.
  SetStoredPrefillReaders(readers);
}

void Reminders() { RunComplianceReminders(); }

// These entries come from the stored payments and not from a field of the return, yet they belong
// to the warnings run and not to the reminders.
TEST_F(AdvisoryChecksTest, EmergencyPaymentsFromStoredGovernmentPayments) {
  RunCheckCases(
      Warnings, QuietReturn,
      {
          {"no stored payments", [] {}, {}},
          {"an emergency payment",
           [] {
             // "NSA" raises nothing, and " EMG " is recognised despite its blanks, so codes must
             // be trimmed before they are compared.
             StorePrefill(std::nullopt, {"NSA", " EMG "});
           },
           {{"TE5026 - Emergency and general assistance payments are present on your Benefits Office payment summary. "
             "Please review this information in the 'Printing' section. Taxable payments must be entered at items 5 "
             "and/or 24 of your tax return. Refer to your Benefits Office letter for more details.",
             8103, 792}}},
          {"an emergency recovery payment",
           [] { StorePrefill(std::nullopt, {"ERP"}); },
           {{"TE5032 - Emergency recovery payments are present on your Benefits Office PAYG payment summary. Review "
             "this information in the ‘Printing’ section in the Navigator. Taxable payments must be entered at the "
             "relevant item in your tax return.",
             801, 1084}}},
      });
}

TEST_F(AdvisoryChecksTest, ComplianceReminders) {
  // Seven flags give only four reminders on an empty return. " Y " counts after trimming, but the
  // lower-case "y" for business income and "Yes" for foreign income do not. The work-expense flag
  // is a proper "Y" and still stays silent, because its reminder also needs expenses above $300.
  const QHash<QString, QString> flags{
      {"PartnershipAndTrustsIncomeFlag", "Y"},  {"NetPersonalServicesIncomeFlag", " Y "},
      {"NetIncomeOrLossFromBusinessFlag", "y"}, {"ForeignIncomeFlag", "Yes"},
      {"ForeignSourceIncomeFlag", "Y"},         {"SweAdvisoryReminderFlag", "Y"},
      {"CGTSharesIncomeReminderFlag", "Y"}};
  auto noIncome = [](const char* item, int screen, int help) {
    return TEntry{
        QString("TE9999 - No income shown for %1. This item was completed in your 2009 tax return.").arg(item), screen,
        help};
  };
  // Written out in full because this reminder adds a sentence about capital gains that noIncome
  // does not produce.
  const TEntry dividends{
      "TE9999 - No income shown for 11 - Dividends. This item was completed in your 2009 tax return. If you have "
      "disposed of assets you may have a Capital Gains obligation.",
      1401, 1056};
  RunCheckCases(
      Reminders, [] {},
      {
          {"no stored pre-fill data", [] {}, {}},
          {"a download without compliance profiling", [] { StorePrefill(std::nullopt); }, {}},
          // Only "Y" sets a flag, blanks trimmed.
          {"flags set on an empty return",
           [=] { StorePrefill(flags); },
           {noIncome("13 - Partnerships and Trusts", 1502, 1046), noIncome("14 - Personal services income", 1601, 1050),
            noIncome("20 - Foreign source income", 2301, 1055), dividends}},
          {"the items answered",
           [=] { StorePrefill(flags), Lst(410, {"Partnership"}), Val(387, 10), Val(190, 20), Val(76, 5); },
           {}},
          {"work-related expenses above 300",
           [] {
             // Only this flag is set, so none of the "no income shown" reminders can join in, and
             // 300.01 is one cent past the limit.
             StorePrefill(QHash<QString, QString>{{"SweAdvisoryReminderFlag", "Y"}}), Val(88, 300.01);
           },
           {{"TE5031 - Our records indicate that you were sent a letter in June 2010 requesting you to complete a "
             "schedule of work-related expenses if you claim more than $300 of work-related expenses in your 2009-10 "
             "tax return. Remember to complete the schedule of work-related expenses and post it to the address "
             "provided when you lodge your 2009-10 tax return. If you no longer have this letter or the schedule of "
             "work related expenses, phone 13 72 26.",
             5201, 999}}},
      });
}

}  // namespace
