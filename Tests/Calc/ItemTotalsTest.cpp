/*
 * Checks the routines that turn payer tables and stored worksheets into the totals and labels of
 * each item. A test fills a table or some worksheets, runs the routine and compares the target
 * fields, often with old values planted first to show whether they are cleared or kept. Some
 * totals lose their cents and others keep them, so the inputs have fractions that tell the two
 * apart. Where several sources share one label, the label becomes a fixed text or code instead of
 * one source's details.
 */
#include "CalcFixture.h"
#include "ItemTotals.h"
#include "TableLayouts.h"

namespace {
class ItemTotalsTest : public CalcFixture {};

// Columns not assigned here stay empty, and the row has the full table width, so the positions
// hold whichever arguments are given.
QStringList Payer(const char* abn, const char* gross, const char* withheld, const char* type = "",
                  const char* lumpA = "", const char* lumpB = "") {
  using S = TSalaryTable;
  QStringList row(S::ColumnCount);
  row[S::PayerABN] = abn;
  row[S::PayerName] = "Payer";
  row[S::Gross] = gross;
  row[S::LumpSumA] = lumpA;
  row[S::LumpSumAType] = type;
  row[S::LumpSumB] = lumpB;
  row[S::TaxWithheld] = withheld;
  return row;
}

TEST_F(ItemTotalsTest, SalaryPayersFillFiveSlotsAndTheFifthCarriesTheRest) {
  SetTable(TSalaryTable::Layout.field, TSalaryTable::Layout.width,
           {Payer("11", "1000", "100", "T"),
            Payer("22", "2000", "200"),
            {"", "Name only"},
            Payer("33", "3000", "300", "R"),
            Payer("44", "4000", "400"),
            Payer("55", "5000", "500", "", "", "1999"),
            Payer("66", "6000", "600", "T", "250")});
  CalcSalaryWagesTotals();
  EXPECT_EQ(Str(40), "11");
  EXPECT_EQ(Val(42), 1000);
  EXPECT_EQ(Str(49), "44");  // slot 3: the row with only a name was skipped
  EXPECT_EQ(Val(50), 400);
  // With more than five payers the last slot stands for the remainder: withheld 500 + 600 = 1100,
  // gross 5000 + 6000 = 11000. The overall gross is still complete: 1000 + 2000 + 3000 + 4000 +
  // 11000 = 21000.
  EXPECT_EQ(Str(52), "See Attachments");
  EXPECT_EQ(Val(53), 1100);  // payers 5 and 6
  EXPECT_EQ(Val(54), 11000);
  EXPECT_EQ(Val(2708), 21000);
  EXPECT_EQ(Val(58), 250);
  EXPECT_EQ(Val(60), 99);  // 5% of 1999, integer part
  EXPECT_EQ(Str(1435), "R");
}

TEST_F(ItemTotalsTest, SalaryTotalsClearSlotsOfRemovedPayersAndKeepTheLastType) {
  // An amount left from an earlier payer; with one payer in the table it must be written back to
  // 0, not skipped.
  SetFieldVal(45, 999);
  SetTable(TSalaryTable::Layout.field, TSalaryTable::Layout.width, {Payer("11", "1000", "100", "T")});
  CalcSalaryWagesTotals();
  EXPECT_EQ(Val(45), 0);
  EXPECT_EQ(Str(1435), "T");
}

TEST_F(ItemTotalsTest, TableTotalsSumTheirColumnsAndCountTextAsZero) {
  // "x" and "n/a" count as 0, so the sums are 301.30 and 5 + 1.5 = 6.5. The interest amount loses
  // its cents, while the allowances below keep theirs.
  SetTable(409, 11, {{"Bank", "100.60", "5"}, {"Bank", "200.70", "x"}, {"Bank", "n/a", "1.5"}});
  SetTable(405, 7, {{"Tips", "300", "30"}, {"Fees", "200.5", "20"}});
  CalcInterestTotals();
  CalcAllowancesTotals();
  EXPECT_EQ(Val(73), 301);  // integer part of 301.30
  EXPECT_DOUBLE_EQ(Val(74), 6.5);
  EXPECT_DOUBLE_EQ(Val(56), 500.5);
  EXPECT_EQ(Val(55), 50);
}

TEST_F(ItemTotalsTest, MissingTablesWriteNothingOrZeroAsEachRoutineSays) {
  // Both fields start at 10 so that an untouched field can be told from one set to 0.
  SetFieldVal(386, 10);
  SetFieldVal(56, 10);
  CalcAttributedPSITotals();
  CalcAllowancesTotals();
  EXPECT_EQ(Val(386), 10);  // no list: nothing written
  EXPECT_EQ(Val(56), 0);    // no list: a table without rows
}

TEST_F(ItemTotalsTest, DividendsSumEveryColumnAndTheItemTotalsTruncate) {
  SetTable(508, 13, {{"Co", "10.75", "20.50", "8.80", "1.25"}, {"Co", "0.50", "0.75", "0.30", "2"}});
  CalcDividendTotals();
  EXPECT_DOUBLE_EQ(Val(75), 11.25);
  EXPECT_DOUBLE_EQ(Val(76), 21.25);
  EXPECT_DOUBLE_EQ(Val(77), 9.1);
  EXPECT_DOUBLE_EQ(Val(78), 3.25);
  // Run after CalcDividendTotals, it takes the cents off 75, 76 and 77 but leaves 78 alone. 445 is
  // then 11 + 21 + 9 = 41.
  CalcDividendItemTotals();
  EXPECT_EQ(Val(75), 11);
  EXPECT_EQ(Val(76), 21);
  EXPECT_EQ(Val(77), 9);
  EXPECT_DOUBLE_EQ(Val(78), 3.25);
  EXPECT_EQ(Val(445), 41);
}

TEST_F(ItemTotalsTest, SuperIncomeStreamsMarkAZeroWithholdingAndRebuildTheOffsetTable) {
  CalcSuperIncomeStreamTotals();
  EXPECT_EQ(Val(2436), 0);  // no streams at all

  SetTable(408, 5, {{"old", "", "", "D"}});
  AddWorksheet(1675, 1, {{710, "Fund A"}, {713, 1000.9}, {717, ENTERED_ZERO}, {716, 0.0011}});
  AddWorksheet(1675, 2, {{710, "Fund B"}, {714, 0.5}, {716, 250.0}});
  CalcSuperIncomeStreamTotals();
  // Streams now exist, so a withholding of zero is the marker instead of the plain 0 seen above.
  EXPECT_DOUBLE_EQ(Val(2436), ENTERED_ZERO);
  EXPECT_EQ(Val(2411), 1000);
  EXPECT_DOUBLE_EQ(Val(2417), ENTERED_ZERO);  // 0.50 truncates to 0
  EXPECT_EQ(Val(2418), 0);
  // The sum is taken before the cents are dropped: 1000.9 + 0.5 = 1001.4 gives 1001, whereas
  // adding the truncated parts would give 1000.
  EXPECT_EQ(Val(71), 1001);
  // One row of five cells per stream replaces the old rows. The first row has "D" in its fourth
  // cell, as the old first row did; the second had no old row and is blank there.
  const QStringList expected{"Fund A", "1000.9", "", "D", "0", "Fund B", "", "0.5", "", "250"};
  EXPECT_EQ(*GetFieldLst(408), expected);
}

TEST_F(ItemTotalsTest, OneTerminationPaymentGetsItsCode) {
  // The code depends on the combination of ticks: 714 with 716 gives N, adding 713 makes it T, and
  // adding 722 instead makes it B.
  struct Case {
    std::initializer_list<int> checked;
    const char* code;
  } cases[] = {
      {{713, 714, 716}, "T"}, {{714, 716, 722}, "B"}, {{714, 716}, "N"}, {{714, 715}, "D"}, {{722}, "S"}, {{}, ""},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    // Planted so that the case without ticks proves the code is blanked and not just left alone.
    SetFieldStr(2416, "X");
    SelectWorksheet(1684, 1);
    SetFieldStr(720, "12345678901");
    SetFieldStr(717, "01/03/2010");
    SetFieldVal(712, 5000);
    for (int f : c.checked) SetFieldChecked(f);
    StoreWorksheet(1684, 1);
    CalcETPTotals();
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Str(2416), c.code);
    EXPECT_EQ(Str(2414), "12345678901");
    EXPECT_EQ(Str(2412), "01/03/2010");
    // 711 was not entered for this payment, yet the field gets the marker and not 0.
    EXPECT_DOUBLE_EQ(Val(2413), ENTERED_ZERO);
    EXPECT_EQ(Val(2415), 5000);
    EXPECT_EQ(Val(599), 5000);
  }
}

TEST_F(ItemTotalsTest, SeveralTerminationPaymentsAreCodedMAndSummed) {
  // With two payments neither 720 is copied, so this old value has to be blanked.
  SetFieldStr(2414, "old");
  AddWorksheet(1684, 1, {{711, 100.0}, {712, 1000.0}, {720, "1"}});
  AddWorksheet(1684, 2, {{711, 50.0}, {712, 500.0}, {720, "2"}});
  CalcETPTotals();
  EXPECT_EQ(Str(2416), "M");
  EXPECT_EQ(Str(2414), "");
  EXPECT_EQ(Val(2413), 150);
  EXPECT_EQ(Val(2415), 1500);
  EXPECT_EQ(Val(63), 150);
}

TEST_F(ItemTotalsTest, SuperLumpSumsQualifyUnder60OrUnderTheSpecialCode) {
  SetFieldStr(27, "15/08/1952");  // 60 on 15/08/2012
  // Paid before the 60th birthday, so it counts. A single payment has its amounts truncated,
  // 1000.4 to 1000.
  AddWorksheet(1682, 1, {{711, 10.0}, {712, 1000.4}, {713, 200.5}, {716, "14/08/2010"}});
  CalcSuperLumpSumTotals();
  EXPECT_EQ(Val(2421), 1000);
  EXPECT_EQ(Val(2422), 200);
  EXPECT_EQ(Str(2423), "");
  EXPECT_EQ(Val(2443), 1200);  // truncated 1000.4 + 200.5

  AddWorksheet(1682, 2, {{712, 300.0}, {716, "15/08/2012"}});  // 60 on the payment date: not under 60
  // Its date cannot be read, so it counts through its ticked fields, not by age.
  AddWorksheet(1682, 3, {{712, 50.0}, {714, true}, {719, true}, {716, "bad date"}});
  CalcSuperLumpSumTotals();
  EXPECT_EQ(Str(2423), "M");
  // 1000.4 + 50 = 1050.4: the 300 paid at 60 is left out, and with several payments the cents
  // stay.
  EXPECT_DOUBLE_EQ(Val(2421), 1050.4);
  EXPECT_EQ(GetWorksheetFieldVal(1682, 1, 723), 0);
  // 722 was not among the entries: the calculation writes its finding back into the stored
  // worksheet.
  EXPECT_EQ(GetWorksheetFieldStr(1682, 2, 722), "Y");
  EXPECT_EQ(Val(2442), 10);
}

TEST_F(ItemTotalsTest, OtherDeductionsAndCarExpenses) {
  SetTable(462, 3, {{" Union fees ", "D", "120"}});
  // The two equal amounts make the tie; the total is 500 + 500 + 100 = 1100.
  SetFieldVal(555, 500);
  SetFieldVal(557, 500);
  SetFieldVal(561, 100);
  CalcOtherDeductionsTotals();
  CalcCarExpenses();
  EXPECT_EQ(Str(215), "Union fees");
  EXPECT_EQ(Val(2064), 120);
  EXPECT_EQ(Val(2053), 120);
  EXPECT_EQ(Val(217), 120);
  EXPECT_EQ(Val(81), 1100);
  EXPECT_EQ(Str(82), "S");  // a tie goes to the earlier method

  SetTable(462, 3, {{"A", "I", "10"}, {"B", "Q", "5"}});
  CalcOtherDeductionsTotals();
  EXPECT_EQ(Str(215), "See Attachments");
  EXPECT_EQ(Val(2064), 0);
  EXPECT_EQ(Val(2053), 10);
  EXPECT_EQ(Val(217), 15);
}

TEST_F(ItemTotalsTest, SelfEducationReducesItsCategoryEByTheShortfallBelow250) {
  struct Case {
    double e, a, b, c, expected;
  } cases[] = {
      {400, 100, 0, 0, 350},   // 400 - (250 - 100) + 100
      {100, 0, 0, 0, 0},       // reduced below zero: nothing
      {400, 200, 50, 0, 650},  // c = 250: in full
  };
  // The shortfall is 250 less the other categories and stops at 0. The third case sits on the
  // limit: 200 + 50 = 250, so 400 + 200 + 50 = 650.
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    SetFieldVal(565, c.e);
    SetFieldVal(569, c.a);
    SetFieldVal(571, c.b);
    SetFieldVal(567, c.c);
    CalcSelfEducationDeduction();
    EXPECT_EQ(Val(86), c.expected) << c.e << " " << c.a;
  }
}

TEST_F(ItemTotalsTest, OtherIncomeLabelsFollowTheAmountsThatArePresent) {
  SetTable(448, 3, {{"x", "300"}});
  // The type is matched after trimming, so "A " puts its 40 in 2060. The negative 10 - 20 does not
  // reduce 963, which is 300 + 100.
  SetTable(847, 5, {{"a", "A ", "40"}, {"b", "S", "60"}});
  SetFieldVal(412, 10);
  SetFieldVal(413, 20);
  CalcOtherIncomeTotals();
  EXPECT_EQ(Val(203), 300);
  EXPECT_EQ(Str(202), "Other Category 1 income");
  EXPECT_EQ(Val(542), 100);
  EXPECT_EQ(Val(2060), 40);
  EXPECT_EQ(Val(2058), 60);
  EXPECT_EQ(Val(2052), 100);
  EXPECT_EQ(Str(204), "Other Category 2 Income");
  EXPECT_DOUBLE_EQ(Val(207), ENTERED_ZERO);  // 10 - 20 is negative
  EXPECT_EQ(Val(963), 400);

  // With these two filled, both labels switch to the attachment text, and 205 becomes 100 + 5.
  SetFieldVal(563, 50);
  SetFieldVal(551, 5);
  CalcOtherIncomeTotals();
  EXPECT_EQ(Str(202), "See Attachments");
  EXPECT_EQ(Str(204), "See Attachments");
  EXPECT_EQ(Val(205), 105);
}
}  // namespace
