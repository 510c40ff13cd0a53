/*
 * Builds the lodgment grids and the capital allowances schedule from hand-filled fields, tables
 * and worksheets, then reads back what was written. The grid tests compare numbered slots and flat
 * lists of cells; the capital allowances test puts assets in worksheets of kinds 11 and 12 and
 * finds the schedule in kind 13. All of it passes through one shared field store, so what one
 * build leaves is still there for the next unless the store is reset.
 */
#include "CalcFixture.h"
#include "LodgmentSchedules.h"

namespace {
class LodgmentSchedulesTest : public CalcFixture {
 protected:
  // Writes nine cells for each policy to 972: the type in the third, the fund ID in the fourth and
  // m0, m1 and so on in the fifth. Only the first policy takes firstId.
  void Policies(int count, const char* firstId = "ABC") {
    QStringList lines;
    for (int i = 0; i < count; ++i)
      lines << ""
            << ""
            << "H" << (i == 0 ? firstId : "XYZ") << QString("m%1").arg(i) << "other details"
            << ""
            << ""
            << "";
    SetFieldLst(972, lines);
  }
};

TEST_F(LodgmentSchedulesTest, HealthInsurancePolicySlots) {
  struct Case {
    int policies;
    const char *slot4, *overflow;
  } cases[] = {{3, "", ""}, {4, "XYZ", "See Attachments"}, {6, "XYZ", "See Attachments"}};
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    Policies(c.policies);
    BuildHealthInsuranceGrid();
    SCOPED_TRACE(c.policies);
    EXPECT_EQ(Str(910), "ABC");
    EXPECT_EQ(Str(917), "M2");
    EXPECT_EQ(Str(918), "H");
    EXPECT_EQ(Str(523), c.slot4);
    EXPECT_EQ(Str(527), c.overflow);
    EXPECT_EQ(Str(526), "");
    // The list grows by five cells a policy even when the slots overflow: 6 policies give 30
    // cells.
    EXPECT_EQ(GetFieldLst(973)->size(), c.policies * 5);
  }
}

TEST_F(LodgmentSchedulesTest, OtherFundsAndTheOffsetTable) {
  Policies(1, " oth ");
  SetTable(813, 13, {{"F", "DEF", "12345", "", "", "", "", "", "", "offset details"}});
  BuildHealthInsuranceGrid();
  EXPECT_EQ(GetFieldLst(973)->size(), 5);  // 106 = 0: the offset table is ignored
  EXPECT_EQ(Str(910), "OTH");
  EXPECT_EQ(*GetFieldLst(974), (QStringList{"OTH", "other details"}));
  // A non-zero 106 puts the offset table's row first, so OTH moves from 910 to 913.
  SetFieldVal(106, 50);
  BuildHealthInsuranceGrid();
  EXPECT_EQ(Str(910), "DEF");
  EXPECT_EQ(Str(912), "F");
  EXPECT_EQ(Str(913), "OTH");
}

TEST_F(LodgmentSchedulesTest, PaymentSummaryGrid) {
  SetTable(102, 8, {{"11 222 333 444", "Agency", "900", "90"}});
  SetTable(466, 5, {{"", "PSI payer", "Voluntary", "500", "50"}, {}});
  SetTable(592, 7, {{"99", "Business", "Labour hire", "", "", "1234567890", "1"}, {}});
  BuildPSIPaymentSummaryGrid();
  // 1234567890 is cut to its first eight digits and Labour hire to L.
  EXPECT_EQ(*GetFieldLst(600), (QStringList{"B", "99", "1", "12345678", "L", "Business"}));  // 386 = 0, 387 = 0
  SetFieldVal(386, 900);
  SetFieldVal(387, -5);
  BuildPSIPaymentSummaryGrid();
  const QStringList expected{"P",   "11222333444", "90",        "900", "A",  "Agency", "P",        "",  "50",
                             "500", "V",           "PSI payer", "B",   "99", "1",      "12345678", "L", "Business"};
  EXPECT_EQ(*GetFieldLst(600), expected);
}

TEST_F(LodgmentSchedulesTest, ScheduleRequiredAndDepreciationTotals) {
  SetFieldVal(338, 15001);
  EXPECT_TRUE(CapitalAllowancesScheduleRequired());
  SetFieldVal(1342, 1);
  EXPECT_FALSE(CapitalAllowancesScheduleRequired());

  SetFieldVal(370, 5);
  SetDepreciationTotals(10, 0, 20, 30);
  EXPECT_EQ(Val(370), 5);  // positive: kept
  EXPECT_EQ(Val(1345), 30);
  EXPECT_EQ(Val(371), 10);
  AddWorksheet(12, 1, {{719, 1.0}});
  SetDepreciationTotals(10, 0, 20, 30);
  EXPECT_EQ(Val(370), 20);  // reset first when the second asset list has worksheets
}

TEST_F(LodgmentSchedulesTest, CapitalAllowancesScheduleCountsAssetsBoughtThisYear) {
  struct Case {
    const char* start;
    double low;
  } cases[] = {{"1/07/2009", 999}, {"30/06/2010", 999}, {"1/07/2010", ENTERED_ZERO}, {"not a date", ENTERED_ZERO}};
  // The 999 in 746 counts when 711 lies from 1 July 2009 to 30 June 2010, both days included; a
  // later or unreadable date leaves the zero marker.
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    ResetTotalsState();
    AddWorksheet(12, 1, {{711, c.start}, {1116, "Other than motor vehicles"}, {746, 999.0}, {719, 100.0}});
    AddWorksheet(11, 1, {{711, "15/08/2009"}, {1116, "Motor vehicles"}, {746, 20000.0}});
    RecalcWorksheetTotals(12);
    SetFieldVal(338, 20000);
    BuildCapitalAllowancesSchedule();
    SCOPED_TRACE(c.start);
    ASSERT_TRUE(HasWorksheets(13));
    EXPECT_DOUBLE_EQ(GetWorksheetValue(13, 0, 711).toDouble(), c.low);
    EXPECT_EQ(GetWorksheetFieldVal(13, 0, 713), 20000);
    EXPECT_EQ(GetWorksheetFieldVal(13, 0, 718), 100);
    EXPECT_EQ(GetWorksheetFieldStr(13, 0, 710), "Capital allowances schedule 2010");
  }
  SetFieldVal(1342, 10);  // a small business pool deduction: no schedule
  // The last case's schedule is still stored, so the build has to remove it, not merely skip
  // making one.
  BuildCapitalAllowancesSchedule();
  EXPECT_FALSE(HasWorksheets(13));
}
}  // namespace
