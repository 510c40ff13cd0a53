// Offsets (T1 to T14 and the health fund policies) and the Medicare, adjustment and spouse checks:
// each case fires on its boundary and stays silent one step inside, with the exact entries.
#include "SectionCheckTestSupport.h"

namespace {

// Runs CheckOffsets and CheckMedicareAndAdjustments over tables of cases and compares the entries
// they report with the expected ones. A row holds a name, a lambda that fills numbered fields and
// the entries it must produce; an empty list demands silence. Each table also has a shared setup
// lambda, which has to take effect before the row's own, because rows add to what it set (Offset
// raises field 112) or undo it (Unchk, ClearField). The setup supplies answers that would
// otherwise add entries of their own, so a row shows just the rule it is about.
class OffsetChecksTest : public ValidationTest {};
// Adds nothing to ValidationTest; it gives the levy, adjustment and spouse cases a suite name that
// can be run by itself.
class MedicareChecksTest : public ValidationTest {};

// An offset amount with the total of tax offsets that matches it.
void Offset(int field, double amount) {
  Val(field, amount);
  // Adds to whatever 112 already holds, so consecutive calls accumulate: 100 in field 99 and then
  // 50 in field 220 raise the total by 150. Calling it twice for the same field would overwrite
  // the amount but count both in the total. Cases that want a total out of step with the items use
  // Val, or set 112 afterwards.
  Val(112, GetFieldVal(112, true) + amount);
}

// Each row must give five strings: fund ID, member number, cover code, a column left empty
// throughout these cases, and the item label. The label decides where the policy is reported: M2
// on 7501, T5 on 5801.
void HealthFunds(std::initializer_list<QStringList> rows) { Rows(973, 5, rows); }

// Shared by the rows for 2244 and 10000, since both amounts lie above 2243.
const TEntry T1OutOfRange{"V35    - If Item T1 offset exists it must be between 1 and 2243 inclusive (T1 - Amount)",
                          5501, 99003500};
// Expected for a birth date on either side of the accepted range and also for a date that is empty
// or impossible.
const TEntry SpouseAgeRange{
    "V2361 - The spouse is not within the correct age range to have received a superannuation lump sum payment where "
    "the taxed element has a zero tax rate.",
    7701, 928};

TEST_F(OffsetChecksTest, T1AmountsCodesAndTheSpouse) {
  // Code H with the given amount. An sni of 0 leaves field 97 untouched, which keeps the limit
  // derived from separate net income out of the case.
  auto housekeeper = [](double amount, double sni) {
    // The capture must be by value: the returned lambda runs after this call has ended, when
    // references to amount and sni would dangle.
    return [=] {
      Str(100, "H");
      Offset(99, amount);
      if (sni) Val(97, sni);
    };
  };
  // The entered zero in 112 keeps the mandatory-total entry away from rows without an offset. With
  // 482 in field 97 the limit falls to 2141, so 2142 gives V96A alone although it is still within
  // 2243. At 10000 the length and range rules both report. Code S is silent once 2676 and 270
  // agree at 100; code W with 100 in 2676 and nothing in 270 gives the mismatch entry V2357.
  RunCheckCases(CheckOffsets, [] { Val(112, ENTERED_ZERO); },
                {
                    {"T1 of 2243", housekeeper(2243, 0), {}},
                    {"T1 of 2244: the alternative text with its limit", housekeeper(2244, 0), {T1OutOfRange}},
                    {"T1 above 9999",
                     housekeeper(10000, 0),
                     {{"V7     - Length of tag value exceeds maximum length (T1 tax offset amount)", 5501, 99000700},
                      T1OutOfRange}},
                    // Separate net income 482: the limit is ceil(2190 - 50) + 1 = 2141.
                    {"housekeeper at the limit", housekeeper(2141, 482), {}},
                    {"housekeeper above the limit",
                     housekeeper(2142, 482),
                     {{"V96A   - Check spouse tax offset and dependents claim type code", 5501, 99009601}}},
                    {"spouse code without the spouse's ATI",
                     [] { Str(100, "S"); },
                     {{"V2130  - Spouse's 2009-2010 adjusted taxable income required", 5501, 474}}},
                    {"spouse code with the spouse's ATI", [] { Str(100, "S"), Val(2676, 100), Val(270, 100); }, {}},
                    {"T1 without a code and no spouse ATI",
                     [] { Offset(99, 100); },
                     {{"V108A  - Spouse's 2009-2010 adjusted taxable income amount required", 5501, 99010801}}},
                    {"spouse ATI that differs from the spouse's amounts",
                     [] { Str(100, "W"), Offset(99, 100), Val(2676, 100); },
                     {{"V2357 - Spouse's ATI amount for Income test purposes is incorrect", 7701, 744}}},
                });
}

// The silent dates run from 02/07/1949 to 30/06/1955. Measured against the income year 01/07/2009
// to 30/06/2010, the youngest accepted spouse turns 55 on its last day and the oldest is still 59
// on its first. A spouse born 01/07/1949 is already 60 that day.
TEST_F(OffsetChecksTest, SpouseDateOfBirthForTheZeroRateLumpSum) {
  // Only the pointer is captured, so the argument must outlive the case; string literals do.
  auto born = [](const char* date) { return [=] { Val(2692, 10), Str(265, date); }; };
  // Field 2692 switches the age rule on: without it, 01/07/1955 passes. Ticking 2124 in the
  // impossible-date row adds the T13 entry, which proves that the check went on past the bad date.
  RunCheckCases(
      CheckOffsets, [] { Val(112, ENTERED_ZERO); },
      {
          {"born 30/06/1955", born("30/06/1955"), {}},
          {"born 01/07/1955", born("01/07/1955"), {SpouseAgeRange}},
          {"born 02/07/1949", born("02/07/1949"), {}},
          {"born 01/07/1949", born("01/07/1949"), {SpouseAgeRange}},
          // A date of birth that is not a date cannot place the spouse in the range; it is
          // listed, and the rest of the check still runs.
          {"no date of birth", born(""), {SpouseAgeRange}},
          {"not a date",
           [] { Val(2692, 10), Str(265, "31/02/1950"), Chk(2124); },
           {SpouseAgeRange,
            {"V9999  - Check T13 Entrepreneurs Tax Offset. Since completing item T13 you may have changed data "
             "that item T13 uses. You will need to revisit item T13 to review your claim for Entrepreneurs Tax "
             "Offset.",
             6551, 622}}},
          {"no lump sum", [] { Str(265, "01/07/1955"); }, {}},
      });
}

TEST_F(OffsetChecksTest, SeniorAndPensionerOffsets) {
  // The pension threshold is tested from both sides: 0.01 counts as no pension and 0.02 as one.
  // Without a code 0.02 is reported, while with code A it is 0.01 that is reported, on 5301
  // instead of 5601. The code F row fills 270 and 2676 so that only the code is at fault. Box 250
  // is cleared just for code B, where the missing spouse gender is expected.
  RunCheckCases(
      CheckOffsets, [] { Val(112, ENTERED_ZERO), Chk(250); },
      {
          {"pension of 0.01 without codes", [] { Val(67, 0.01); }, {}},
          {"pension of 0.02 without codes: reported at T2",
           [] { Val(67, 0.02); },
           {{"V1902  - Senior Kelvandians or Pensioner tax offset code required", 5601, 4999903}}},
          {"pensioner code with a pension of 0.02", [] { Str(68, "A"), Val(67, 0.02); }, {}},
          {"pensioner code with a pension of 0.01",
           [] { Str(68, "A"), Val(67, 0.01); },
           {{"V1903  - Total amount of Kelvandian government pensions and allowances (Item 6 Label B) must be present",
             5301, 4999904}}},
          {"senior code B without the spouse's income and sex",
           [] { Str(103, "B"), Unchk(250); },
           {{"V30    - Taxable income of spouse must be present for claim of senior Kelvandians tax offset", 5601,
             99003000},
            {"V2362 - For the SKTO claim, please provide the spouse gender", 5601, 930}}},
          {"senior code F",
           [] { Str(103, "F"), Val(270, 1), Val(2676, 1); },
           {{"V35    - Low income aged person action code must be one of [A, B, C, D, E] (T2 - Action Code)", 5601,
             99003500}}},
          {"veteran code without a senior code",
           [] { Str(1311, "V"); },
           {{"V1901  - Senior Kelvandians tax offset indicator must be present", 5601, 4999905}}},
      });
}

TEST_F(OffsetChecksTest, HealthFundPolicies) {
  RunCheckCases(
      CheckOffsets, [] { Val(112, ENTERED_ZERO); },
      {
          {"complete policy with hospital cover",
           [] {
             // Box 120 claims hospital cover for the whole year, and cover code H agrees with it.
             Chk(120), HealthFunds({{"HCF", "123", "H", "", "M2"}});
           },
           {}},
          {"other fund without its details: T5 row",
           [] {
             // The member number and cover code are filled in, so the one entry left comes from
             // the fund OTH, which needs further details.
             HealthFunds({{"OTH", "12345", "H", "", "T5"}});
           },
           {{"V117J  - Details of health fund required (T5)", 5801, 99011710}}},
          {"empty cover type",
           [] {
             // An empty cover code breaks two rules: it is not one of A, H or C, and it leaves the
             // policy incomplete.
             HealthFunds({{"HCF", "123", "", "", "M2"}});
           },
           {{"V35    - Hospital cover code must be one of [A, H, C] (M2 - Health Insurance Type)", 7501, 99003500},
            {"V117I  - Health fund membership details are incomplete (M2)", 7501, 99011709}}},
          {"hospital cover all year but only ancillary cover",
           [] {
             // Code A is valid by itself, so no V35 is expected; the entry comes from its conflict
             // with box 120.
             Chk(120), HealthFunds({{"HCF", "123", "A", "", "M2"}});
           },
           {{"V350   - Private patient hospital cover code incorrect", 7501, 99035000}}},
          {"unknown fund, long member number, no member number with cover",
           [] {
             // Two faulty policies show that each is reported under its own label. The first gives
             // two length entries and an unknown insurer on 7501; the second lacks its member
             // number and gives two entries on 5801. Cover code C does not conflict with box 120.
             Chk(120), HealthFunds({{"ABCD", "1234567890123456", "C", "", "M2"}, {"HCF", "", "H", "", "T5"}});
           },
           {{"V7     - Length of tag value exceeds maximum length (M2 - Health fund ID - ABCD)", 7501, 99000700},
            {"V7     - Length of tag value exceeds maximum length (M2 - Health fund member number - "
             "1234567890123456)",
             7501, 99000700},
            {"V334   - Check health insurer ID code (M2)", 7501, 99033400},
            {"V117F  - Enter health fund ID, membership number and cover code. (T5)", 5801, 99011706},
            {"V117I  - Health fund membership details are incomplete (T5)", 5801, 99011709}}},
      });
}

// An entered zero is not the same as an empty field. In 219 it is present enough to fail the range
// 1 to 540, yet it counts as no offset against the contributions in 218, so both entries are
// expected.
TEST_F(OffsetChecksTest, OtherOffsetsAndTheTotal) {
  // In the one-cent row Cents must come last, because each Offset call rewrites 112. The items
  // make 150.00 against a total of 150.01, which reports both the difference and the cents. A
  // total of 0.50 is silent, but a cleared total is reported as missing.
  RunCheckCases(
      CheckOffsets, [] { Val(112, ENTERED_ZERO); },
      {
          {"spouse super contributions of 540", [] { Offset(219, 540), Val(218, 3000); }, {}},
          {"entered zero offset against contributions",
           [] { Val(219, ENTERED_ZERO), Val(218, 100); },
           {{"V35    - If superannuation contributions on behalf of spouse exists it must be between 1 and 540 "
             "inclusive (T7 - Amount)",
             6101, 99003500},
            {"V183A  - Superannuation contributions on behalf of your spouse tax offset absent", 6101, 99018301}}},
          {"landcare brought forward 13100", [] { Offset(955, 13100); }, {}},
          {"landcare brought forward 13101",
           [] { Offset(955, 13101); },
           {{"V35    - If Landcare and water facility tax offset exists it must be between 1 and 500 for current year "
             "inclusive or 1 and 13100 for prior years inclusive (T11 - Label T - Amount)",
             6501, 99003500}}},
          {"other offsets code X with an entered zero",
           [] { Str(224, "X"), Val(223, ENTERED_ZERO); },
           {{"V35    - Other tax offsets action code must be one of [I] or blank (T14 - Action Code)", 6601, 99003500},
            {"V151   - Amount of other tax offsets must be greater than zero", 6601, 99015100}}},
          {"married for the entrepreneurs' offset, spouse to 30/06/2010",
           [] { Str(2697, "M"), Chk(267), Str(269, "30/06/2010"), Val(270, 1), Val(2676, 1); },
           {}},
          {"married, spouse to 29/06/2010 and no spouse income",
           [] { Str(2697, "M"), Chk(267), Str(269, "29/06/2010"); },
           {{"V2370 - Taxpayer must have indicated they had a spouse on the last day of the income year.", 6551, 1068},
            {"V2371 - Spouse's taxable income is missing for ETO calculation.", 6551, 1079}}},
          {"total equals the items", [] { Str(100, "H"), Offset(99, 100), Offset(220, 50); }, {}},
          {"total one cent off",
           [] { Str(100, "H"), Offset(99, 100), Offset(220, 50), Cents(112, 150.01); },
           {{"V99    - Total tax offsets incorrect (Total = 150.01   Items = 150.00)", 6701, 99009900},
            {"V23    - Invalid $ value (Total tax offsets)", 6701, 99002300}}},
          {"a total below one dollar counts as none", [] { Val(112, 0.5); }, {}},
          {"no total",
           [] { ClearField(112); },
           {{"V17    - Mandatory tag and value not present (Total tax offsets)", 6701, 99001700}}},
      });
}

TEST_F(MedicareChecksTest, LevyExemptionAndSurcharge) {
  // Half days count as whole days towards the limit: 200 + 165 = 365 passes, while 200 + 200 = 400
  // is refused, though it would be 300 if they were halved. With box 120 ticked, a value in 117
  // has to be exactly 365: 364 breaks that rule alone, and 366 breaks the range as well. Leaving
  // cover unanswered asks for the days too, just as part-year cover in box 119 does.
  RunCheckCases(
      CheckMedicareAndAdjustments, [] { Chk(120); },
      {
          {"200 full and 165 half days", [] { Val(114, 200), Val(116, 165); }, {}},
          {"200 full and 200 half days",
           [] { Val(114, 200), Val(116, 200); },
           {{"V100   - Levy exemption days exceeds limit", 7401, 99010000}}},
          {"dependants typed as text",
           [] { Str(113, "2a"); },
           {{"V44    - Invalid integer field (M1 - no. of dependents children)", 7401, 99004400}}},
          {"neither cover answer",
           [] { Unchk(120); },
           {{"V17    - Mandatory tag and value not present (M2 - private health cover)", 7501, 99001700},
            {"V117E  - Enter number of days NOT liable for Medicare levy surcharge.", 7501, 99011705}}},
          {"whole-year cover, 365 days not liable", [] { Val(117, 365); }, {}},
          {"whole-year cover, 364 days not liable",
           [] { Val(117, 364); },
           {{"V117G  - Incorrect value for number of days not liable for Medicare levy surcharge.", 7501, 99011707}}},
          {"366 days not liable",
           [] { Val(117, 366); },
           {{"V35    - If medicare levy surcharge days exists it must be between 1 and 365 inclusive (M2 - Days)", 7501,
             99003500},
            {"V117G  - Incorrect value for number of days not liable for Medicare levy surcharge.", 7501, 99011707}}},
          {"part-year cover without days",
           [] { Unchk(120), Chk(119); },
           {{"V117E  - Enter number of days NOT liable for Medicare levy surcharge.", 7501, 99011705}}},
      });
}

TEST_F(MedicareChecksTest, AdjustmentsSpouseAndEarlyPaymentCredit) {
  // A taxpayer born 30/06/1992 turns 18 on the last day of the income year; one born a day later
  // is still 17 and needs excepted net income. Fields 121 and 122 require each other, as do the
  // zero in 2677 and the code C in 2761. A spouse period covering the whole year is refused as a
  // part-year period, but starting one day later passes.
  RunCheckCases(
      CheckMedicareAndAdjustments, [] { Chk(120); },
      {
          {"born 30/06/1992", [] { Str(27, "30/06/1992"); }, {}},
          {"born 01/07/1992 without excepted net income",
           [] { Str(27, "01/07/1992"); },
           {{"V180   - Excepted net income of taxpayer under 18 years missing", 7001, 99018000}}},
          {"excepted net income without its code",
           [] { Val(121, 100); },
           {{"V148A  - Check under 18 action code", 7001, 99014801}}},
          {"code X without the income",
           [] { Str(122, "X"); },
           {{"V35    - Excepted net income action code must be one of [A, M, N] (A1 - Action Code)", 7001, 99003500},
            {"V148B  - Check under 18 excepted net income", 7001, 99014802}}},
          {"co-contribution confirmed with no zero amount",
           [] { Str(2761, "C"); },
           {{"V2394 - Confirmation of Superannuation Co-contributions indicator and amount needed.", 7801, 424}}},
          {"zero co-contribution amount unconfirmed",
           [] { Str(2677, "0"); },
           {{"V2395 - Superannuation Co-Contributions indicator is missing", 7801, 1467}}},
          {"zero co-contribution amount confirmed", [] { Str(2677, "0"), Str(2761, "C"); }, {}},
          {"spouse period of the whole year",
           [] { Chk(267), Str(268, "01/07/2009"), Str(269, "30/06/2010"); },
           {{"V193   - Check dates taxpayer had a spouse for part of the year", 7701, 99019300}}},
          {"spouse period from 02/07/2009", [] { Chk(267), Str(268, "02/07/2009"), Str(269, "30/06/2010"); }, {}},
          {"spouse period with only its start",
           [] { Chk(267), Str(268, "02/07/2009"); },
           {{"V270   - Dates incomplete for a taxpayer who had a spouse for less than a full year", 7701, 99027000}}},
          {"spouse details without the spouse question",
           [] { Str(265, "01/01/1960"); },
           {{"V153W  - Answer to spouse question required", 7701, 99015323}}},
          {"spouse born after the year",
           [] { Chk(266), Str(265, "01/07/2010"); },
           {{"V312   - Date of birth must be less than or equal to today's date.", 7701, 99031200}}},
          {"spouse born on its last day", [] { Chk(266), Str(265, "30/06/2010"); }, {}},
          {"early payment interest credit of 0.50", [] { Cents(226, 0.50); }, {}},
          {"early payment interest credit of 0.49",
           [] { Cents(226, 0.49); },
           {{"V70    - Check claim for early payment interest credit - claim must not be less than 50 cents", 6901,
             99007000}}},
      });
}

}  // namespace
