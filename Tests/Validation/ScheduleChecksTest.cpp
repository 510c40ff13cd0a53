// Free texts, missing payment summaries, the payment-summary schedule, the capital-gains schedule
// and the lump-sum and termination-payment schedules: boundary cases with the exact entries.
#include "SectionCheckFixtures.h"

namespace {

// The tests here share one shape: RunCheckCases gets the section to run, a common setup that is
// empty in all five tests, and a table whose rows hold a case name, a setup and the expected
// entries. Many setups call a helper that builds a schedule agreeing with the return and then
// change one thing, so an entry in the result can be traced to that change. Rows with no expected
// entries matter as much as the others: they pin the near side of a limit.
class ScheduleChecksTest : public ValidationTest {};

// The free-text lists share one message and number and differ only in the screen they send the
// user to. That is why this is a function of the screen and not a constant.
const TEntry AdditionalInformation(int screen) {
  return {"V9     - Invalid text characters in Additional Information", screen, 99000900};
}

// The screen in the entry tells which list was at fault: 1502 for list 410, 201 for list 926 and
// 5801 for the fund rows of 973.
TEST_F(ScheduleChecksTest, FreeTextLists) {
  RunCheckCases(
      CheckListFieldTexts, [] {},
      {
          {"a bad line of the partnership notes",
           [] {
             // The bad line comes second, so a check that looked only at the first line of the
             // list would miss it.
             Lst(410, {"Fine", "bad#"});
           },
           {AdditionalInformation(1502)}},
          {"three empty lines of additional information",
           [] {
             // Blank lines are no fault, even when the list holds nothing else.
             Lst(926, {"", "", ""});
           },
           {}},
          // Such a memo would be cleared before lodgment: it counts as empty.
          {"additional information of control characters only",
           [] {
             Lst(926, {"\t", "\x01"});
           },
           {}},
          {"a bad line of additional information",
           [] {
             Lst(926, {"Some text", "a~b"});
           },
           {AdditionalInformation(201)}},
          {"the first other fund with bad details",
           [] {
             // Three rows carry a bad detail but one entry is expected. The HCF row is passed over
             // despite its "x~", because only OTH rows have their details tested here, and the
             // search ends at the first bad OTH row, so "worse~" adds nothing.
             Rows(973, 5,
                  {{"HCF", "1", "H", "x~", "M2"}, {"OTH", "2", "H", "bad~", "T5"}, {"OTH", "3", "H", "worse~", "M2"}});
           },
           {AdditionalInformation(5801)}},
      });
}

// One change can break two rules: the suburb "123" is reported both as all numeric and as
// containing numerics, in that order. The test ABN is a fault only while 870 is unticked, so the
// last case repeats the same number with the tick and expects nothing.
TEST_F(ScheduleChecksTest, MissingPaymentSummaries) {
  // Turns a change to a complete statement into a case setup. The change is captured by copy
  // because the setup runs after this call has returned; a captured reference to the parameter
  // would dangle by then.
  auto statement = [](std::function<void()> change) { return [=] { MissingStatement(change); }; };
  RunCheckCases(
      CheckMissingPaymentSummarySchedule, [] {},
      {
          {"a complete statement", statement([] {}), {}},
          {"no name employed under",
           statement([] { ClearField(711); }),
           {{"V17    - Mandatory tag and value not present (Missing PAYG Schedule - Name taxpayer employed under)", 501,
             99001700}}},
          {"no end of the period",
           statement([] { ClearField(730); }),
           {{"V34B   - End of period of employment must be present", 501, 99003402}}},
          {"a start that is not a date",
           statement([] { Str(729, "32/01/2010"); }),
           {{"V11    - Invalid Date8 format (Missing PAYG Schedule - Date from/To)", 501, 99001100}}},
          {"weekly earnings without the total",
           statement([] { Val(731, 500), ClearField(732); }),
           {{"V189A  - Total gross earnings must be present when gross weekly earnings is present", 501, 99018901}}},
          {"a suburb of digits",
           statement([] { Str(715, "123"); }),
           {{"V138B  - Field cannot contain all numeric characters including any spaces (Missing PAYG Schedule - "
             "Business Suburb)",
             501, 99013802},
            {"V210A  - Suburb/town contains numerics", 501, 99021001}}},
          {"a test ABN",
           statement([] { Str(712, "84111122223"); }),
           {{"V1204  - Production returns cannot have a test ABN. (Missing PAYG Schedule - Payer ABN)", 501, 255}}},
          {"a test ABN on a test return", [] { Chk(870), MissingStatement([] { Str(712, "84111122223"); }); }, {}},
      });
}

// One business payment summary row: ABN, payer, payment type, gross, tax withheld.
void BusinessSummary(const QString& type, const QString& gross, const QString& withheld) {
  // This fills only the schedule side. The caller sets the matching field of the return: 285 and
  // 165 for type N, 288 and 166 for type V, 2038 for type F. A type V row with 100 withheld
  // therefore needs about 100 in 166, or the totals disagree.
  Rows(592, 7, {{"84111122224", "Payer", type, "", "", gross, withheld}});
}

// The cases put an amount on the schedule, on the return or on both. Withholding totals may differ
// by a fraction of a cent: against 100, the return may say 100.004 but not 100.006, and the
// message shows the unrounded figure. With no rows the schedule total counts as 0, so 50 on the
// return gives two entries, one for the absent schedule and one for the mismatch.
TEST_F(ScheduleChecksTest, PaymentSummarySchedule) {
  RunCheckCases(
      CheckPaymentSummarySchedule, [] {},
      {
          {"no ABN quoted, matching the return",
           [] { BusinessSummary("N", "1000", "465"), Val(285, 1000), Cents(165, 465); },
           {}},
          {"tax withheld 1 on a gross payment of 0", [] { BusinessSummary("N", "0", "1"), Cents(165, 1); }, {}},
          {"tax withheld 1.01 on a gross payment of 0",
           [] { BusinessSummary("N", "0", "1.01"), Cents(165, 1.01); },
           {{"V1410 - Amount withheld is incorrect", 1701, 99000100}}},
          {"voluntary agreement withholding of 100.004 against 100",
           [] { BusinessSummary("V", "1000", "100"), Val(288, 1000), Cents(166, 100.004); },
           {}},
          {"voluntary agreement withholding of 100.006 against 100",
           [] { BusinessSummary("V", "1000", "100"), Val(288, 1000), Cents(166, 100.006); },
           {{"V1563B - Tax withheld - voluntary agreement amount is incorrect (Schedule: 100   Form:100.006)", 1701,
             99156302}}},
          {"foreign resident withholding payments above the schedule",
           [] { BusinessSummary("F", "500", "0"), Val(2038, 600); },
           {{"V1560E - Gross payments subject to foreign resident withholding is incorrect", 1701, 333370}}},
          {"payment type X and a payer name with a plus sign",
           [] {
             // Written out in full because BusinessSummary always supplies a valid ABN and a plain
             // payer name. Both faults of the row are expected, so the check goes on after the
             // first; the blank ABN and blank withheld amount add no entry.
             Rows(592, 7, {{"", "A+B", "X", "", "", "10", ""}});
           },
           {{"V35    - PSI payment type must be one of [V, S, N, A, F] (PSI - Payment Type)", 1701, 99003500},
            {"V42    - Invalid name text character/s (PSI - Payer Name)", 1701, 99004200}}},
          {"attributed personal services income without a schedule",
           [] { Val(386, 100); },
           {{"V1581  - Payment Summary schedule required for Attributed PSI", 1701, 99158100},
            {"V1612B - Attributed personal services income is incorrect", 1701, 99161202}}},
          {"business tax withheld without a schedule",
           [] { Cents(168, 50); },
           {{"V1561  - Payment Summary schedule required for Business income tax withheld", 1701, 99156100},
            {"V1563C - Tax withheld - labour hire or other payments amount is incorrect (Schedule: 0   Form:50)", 1701,
             99156303}}},
      });
}

// The same schedule with an indexation-method active-asset gain of 1000 and a small-business
// active asset reduction.
void IndexationConcession(double reduction) {
  // The gain, the reduction and what remains are repeated in several fields that have to move
  // together, or other rules of the schedule would report as well. With a reduction of 300, 1116
  // and 1125 hold 300 and 1128 holds 700.
  CleanCGTSchedule([=] {
    Val(723, 1000);
    Val(732, 1000);
    Val(1108, 1000);
    Val(1111, 1000);
    Val(1116, reduction);
    Val(1125, reduction);
    Val(1128, 1000 - reduction);
  });
  // The return has to follow the schedule: 20000 of gains plus the 1000 added above. Both fields
  // are set after CleanCGTSchedule so that these are the values the check sees.
  Val(169, 21000);
  // The net gain grows only by what the reduction leaves: 300 gives 7500 + 1000 - 300 = 8200, and
  // 501 gives 7999.
  Val(174, 7500 + 1000 - reduction);
}

// Limits are tested on both sides. For a gain of 1000 the reduction may reach 500 + 1 = 501, and
// 501.01 is reported. A net gain of exactly 10000 needs no schedule entry, while one cent more
// yields two entries with the same wording but different codes. ENTERED_ZERO sets a zero amount in
// part J, which does not justify a type code, so the S is reported.
TEST_F(ScheduleChecksTest, CapitalGainsSchedule) {
  RunCheckCases(
      CheckCGTSchedule, [] {},
      {
          {"a clean schedule", [] { CleanCGTSchedule(); }, {}},
          {"a schedule with an indexation concession", [] { IndexationConcession(300); }, {}},
          // The comparison is exact: one cent is a difference.
          {"part A one cent below its total",
           [] { CleanCGTSchedule([] { Val(724, 19999.99); }); },
           {{"V2337 - Check CYCG discount method amount", 2001, 99000100}}},
          {"reduction of half the gain plus one dollar", [] { IndexationConcession(501); }, {}},
          {"one cent more",
           [] { IndexationConcession(501.01); },
           {{"V1320A - Small business active asset reduction incorrect for indexation method", 2001, 99132001}}},
          {"part J code S with a zero amount",
           [] { CleanCGTSchedule([] { Val(1134, ENTERED_ZERO), Str(1135, "S"); }); },
           {{"V1339B - CGT asset or CGT event code not required", 2001, 99133902}}},
          {"part J code X",
           [] { CleanCGTSchedule([] { Val(1134, 5), Str(1135, "X"); }); },
           {{"V35    - Type of capital gain code must be one of [S, U, R, G, O] (CGT - Part J - Label K)", 2001,
             99003500}}},
          {"net capital gain of 10000 that the schedule does not carry",
           [] { CleanCGTSchedule(), Val(174, 10000), Val(169, 10000); },
           {}},
          {"net capital gain of 10000.01 that the schedule does not carry",
           [] { CleanCGTSchedule(), Val(174, 10000.01), Val(169, 10000); },
           {{"V1369  - Capital gains from managed funds needs to be entered into the CGT schedule as total capital "
             "gains "
             "exceeds $10,000 or you have selected an FMIS asset type",
             2001, 99136900},
            {"V1466  - Capital gains from managed funds needs to be entered into the CGT schedule as total capital "
             "gains "
             "exceeds $10,000 or you have selected an FMIS asset type",
             2001, 99146600}}},
          {"scrip for scrip answered without details",
           [] { CleanCGTSchedule([] { Chk(1140); }); },
           {{"V1437  - Scrip for scrip rollover in part L is not required", 2001, 99143700},
            {"V1444  - Scrip for scrip roll-over relief details required", 2001, 99144400}}},
          {"another party's tax file number that is not one",
           [] { CleanCGTSchedule([] { Str(1143, "123456789"); }); },
           {{"V20    - Invalid TFN (GBP - Tax File Number)", 2001, 99002000},
            {"V1437  - Scrip for scrip rollover in part L is not required", 2001, 99143700},
            {"V1439  - Scrip for scrip part L details not required", 2001, 99143900}}},
          {"capital losses applied above this year's losses",
           [] { CleanCGTSchedule([] { Val(738, 4999); }); },
           {{"V2339 - Check CYCL amount", 2001, 99000100},
            {"V1465  - Current year capital losses applied incorrect", 2001, 99146500}}},
      });
}

// The birthday itself counts as after: a payment on 15/03/2010 gives this entry and one on
// 14/03/2010 does not. A tick in 714, the death benefit, lifts the rule for the same date.
const TEntry After60{
    "V2198 - Taxed elements paid on or after the taxpayers 60th birthday should not be declared on the superannuation "
    "lump sum schedule.",
    2901, 1114};

// Changes to a lump sum go through the argument of LumpSums, while 2420 belongs to the return and
// is set once LumpSums is done. The tax comparison allows no slack: 300.01 is already reported.
// The date 30/06/2009 is the last day before the income year that starts on 1 July.
TEST_F(ScheduleChecksTest, SuperLumpSumSchedule) {
  RunCheckCases(
      CheckSuperLumpSumSchedule, [] {},
      {
          {"two lump sums matching the return", [] { LumpSums([] {}); }, {}},
          // An empty date fails the date test and is left out of the test of the year.
          {"a lump sum without its date",
           [] { LumpSums([] { ClearField(716); }); },
           {{"V11 - Invalid Date8 format", 2901, 99001100}}},
          {"paid before the year",
           [] { LumpSums([] { Str(716, "30/06/2009"); }); },
           {{"V2147 - Superannuation lump sum payment date on the superannuation lump sum schedule is outside current "
             "year or approved substitute period",
             2901, 1112}}},
          {"paid the day before the 60th birthday", [] { LumpSums([] { Str(716, "14/03/2010"); }); }, {}},
          {"paid on the 60th birthday", [] { LumpSums([] { Str(716, "15/03/2010"); }); }, {After60}},
          {"a death benefit paid on the 60th birthday", [] { LumpSums([] { Str(716, "15/03/2010"), Chk(714); }); }, {}},
          {"tax withheld on the return one cent off",
           [] { LumpSums([] {}), Cents(2420, 300.01); },
           {{"V2132 - Check tax withheld amounts between the superannuation lump sum schedule and the main return "
             "form.",
             2901, 476}}},
          {"an invalid payer ABN",
           [] { LumpSums([] { Str(715, "12345678901"); }); },
           {{"V1200 - Invalid ABN", 2901, 99120000}}},
      });
}

// Expected once however many payments are at fault: the case below ticks every type on both
// payments and still gets a single entry.
const TEntry PaymentTypes{"V2139 - Please review answers regarding payment type.", 701, 999999};

// This section also compares totals of the return, reported on screen 2701, so the last cases need
// no payments at all. Income in 65 and 2389 must agree to the cent, as must deductions in 81 and
// 2390 within the dollar tried here.
TEST_F(ScheduleChecksTest, TerminationPaymentsAndTotals) {
  RunCheckCases(
      CheckTerminationPaymentSchedule, [] {},
      {
          {"two payments matching the return", [] { TerminationPayments([] {}); }, {}},
          {"tax withheld on the return one cent off",
           [] { TerminationPayments([] {}), Cents(2413, 300.01); },
           {{"V2131 - Check tax withheld amounts between the ETP schedule and the main return form.", 701, 475}}},
          {"every payment type answered on both payments",
           [] {
             // The change passed here reaches only one of the two payments.
             TerminationPayments([] { Chk(713), Chk(714), Chk(715); });
             // The other payment is written again in full with the same three ticks. Its amounts
             // must still fit the totals on the return, or a mismatch entry would appear beside
             // the expected one.
             Ws(1684, 1, [] { Cents(711, 100), Val(712, 1000), Str(717, "01/08/2009"), Chk(713), Chk(714), Chk(715); });
           },
           {PaymentTypes}},
          {"payment type code X", [] { Str(2416, "X"); }, {{"V35 - Invalid code provided", 701, 99003500}}},
          {"total income as its items", [] { Val(65, 100), Val(2389, 100); }, {}},
          {"total income one cent off",
           [] { Val(65, 100), Val(2389, 100.01); },
           {{"V2146A - Total income or loss field is incorrect.", 2701, 1110}}},
          {"total deductions below their items",
           [] { Val(81, 50), Val(2390, 49); },
           {{"V2146B - Total deductions field is incorrect.", 2701, 1111}}},
      });
}

}  // namespace
