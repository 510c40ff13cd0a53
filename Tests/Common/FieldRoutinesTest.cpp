/*
 * Pins down helpers that work on numbered fields: sums and emptiness, ages and dates, spouse
 * status, partnership rows, stored worksheet records, decimal rounding and the current screen. The
 * fixture empties the field store before a case runs, so a case sets the fields it needs by number
 * and then asks the helper. Worksheet cases go through StoreSheet, which fills window fields and
 * stores them as records that the helpers then search, extend or label.
 */
#include "FieldRoutines.h"
#include "InterviewPosition.h"
#include "TestSupport.h"
#include "WorksheetRecordList.h"

#include <gtest/gtest.h>

namespace {
class FieldRoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
  // The position setters write these two globals, so they go back to zero for the next case.
  void TearDown() override { CurrentPage = CurrentSubScreen = 0; }

  // Stores one worksheet of kind with the given window-field values.
  static void StoreSheet(int kind, int number, std::initializer_list<std::pair<int, double>> amounts) {
    SelectWorksheet(kind, number);
    SetFieldStr(WORKSHEET_NAME_FIELD, QStringLiteral("Sheet %1").arg(number));
    for (auto [f, v] : amounts) SetFieldVal(f, v);
    // Storing takes what the window fields hold at this moment, so the name and the amounts must
    // be set before it.
    StoreWorksheet(kind, number);
  }
};
}  // namespace

TEST_F(FieldRoutinesTest, FieldListTests) {
  SetFieldVal(100, 5);
  SetFieldVal(101, ENTERED_ZERO);
  SetFieldVal(102, 2.5);
  // 5 + entered zero + 2.5 + the unset 103 gives 7.5: neither the zero marker nor a blank field
  // may shift a sum.
  EXPECT_DOUBLE_EQ(SumFieldValues({100, 101, 102, 103}), 7.5);
  EXPECT_TRUE(AnyFieldFilled({103, 100}));
  EXPECT_TRUE(AnyFieldFilled({101}));  // an entered zero is data
  EXPECT_FALSE(AnyFieldFilled({103, 104}));
  EXPECT_TRUE(AllFieldsEmpty({103, 104}));
  EXPECT_FALSE(AllFieldsEmpty({103, 102}));
  EXPECT_FALSE(IsField2278Filled());
  SetFieldStr(2278, "X");
  EXPECT_TRUE(IsField2278Filled());
}

TEST_F(FieldRoutinesTest, AgeAtYearEndAndDates) {
  EXPECT_EQ(GetAgeAtYearEnd(), 110);  // no date of birth
  SetFieldStr(27, "30/06/1955");
  // The reference day is 30 June 2010: a birth on 30/06/1955 makes 55 on that very day, a birth
  // one day later still 54.
  EXPECT_EQ(GetAgeAtYearEnd(), 55);
  SetFieldStr(27, "1/07/1955");
  EXPECT_EQ(GetAgeAtYearEnd(), 54);
  SetFieldStr(27, "31/02/1955");
  // A day that does not exist counts as a missing date and gives the same 110.
  EXPECT_EQ(GetAgeAtYearEnd(), 110);
  SetFieldStr(27, "  /  /    ");
  EXPECT_EQ(GetFieldDate(27, QDate(2000, 1, 1)), QDate(2000, 1, 1));
  SetFieldStr(27, "5/3/1960");
  EXPECT_EQ(GetFieldDate(27, QDate()), QDate(1960, 3, 5));
}

TEST_F(FieldRoutinesTest, SpouseAtYearEnd) {
  EXPECT_FALSE(HadSpouseAtYearEnd());
  SetFieldStr(262, "Smith");
  EXPECT_TRUE(HadSpouseAtYearEnd());
  // An end date on 30 June 2010 itself still leaves a spouse at year end; the day before does not.
  SetFieldStr(269, "30/06/2010");
  EXPECT_TRUE(HadSpouseAtYearEnd());
  SetFieldStr(269, "29/06/2010");
  EXPECT_FALSE(HadSpouseAtYearEnd());
}

TEST_F(FieldRoutinesTest, PartnershipWorkIncome) {
  QStringList rows;
  // The rows lie flat, 15 cells apiece: cell c of row r is at r * 15 + c, so row 0 ends at index
  // 14 with "100" and row 1 at index 29, left blank.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 15; ++c) rows << (c == 0 ? "P" : c == 14 && r == 0 ? "100" : "");
  EXPECT_TRUE(PartnershipWorkIncomeComplete(&rows, 15));  // not a resident over 54
  SetFieldChecked(2);
  // A birth in 1950 makes 60 at year end, so with box 2 checked the rows are now really examined.
  SetFieldStr(27, "1/01/1950");
  EXPECT_FALSE(PartnershipWorkIncomeComplete(&rows, 15));  // second row lacks its fifteenth cell
  rows[29] = "5";
  EXPECT_TRUE(PartnershipWorkIncomeComplete(&rows, 15));
  EXPECT_TRUE(PartnershipWorkIncomeComplete(nullptr, 15));
  rows.removeLast();  // a short last row must not be read past the end
  EXPECT_FALSE(PartnershipWorkIncomeComplete(&rows, 15));
}

TEST_F(FieldRoutinesTest, StoredWorksheetEntries) {
  EXPECT_FALSE(HasPositiveSuperStreamAmount());
  StoreSheet(1675, 1, {{714, 0.0}, {715, 3}});
  StoreSheet(1675, 2, {{714, ENTERED_ZERO}});
  // The 3 in field 715 does not count, and an entered zero in 714 is not a positive amount.
  EXPECT_FALSE(HasPositiveSuperStreamAmount());
  StoreSheet(1675, 3, {{714, 250}});
  EXPECT_TRUE(HasPositiveSuperStreamAmount());

  TWorksheetRecordList* list = WorksheetRecords(1675);
  ASSERT_NE(list, nullptr);
  const size_t before = list->size();
  EXPECT_EQ(InsertWorksheetRecord(list, 7, 720), nullptr);  // no such worksheet
  EXPECT_EQ(FindWorksheetRecord(list, 2, 720, false), nullptr);
  TWorksheetRecord* r = FindWorksheetRecord(list, 2, 720, true);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->number, 2);
  EXPECT_EQ(r->field, 720);
  EXPECT_EQ(r->cell.type, dtNone);
  EXPECT_EQ(list->size(), before + 1);
  // Once the record exists, asking with true returns that same record instead of inserting a
  // second one.
  EXPECT_EQ(FindWorksheetRecord(list, 2, 720, true), FindWorksheetRecord(list, 2, 720, false));
  // The new record stands in front of the worksheet's first record.
  auto first = std::find_if(list->begin(), list->end(), [](const TWorksheetRecord& x) { return x.number == 2; });
  EXPECT_EQ(first->field, 720);
  EXPECT_EQ(FindWorksheetRecord(nullptr, 1, 1, true), nullptr);

  SetStoredWorksheetImportType(1675, 3, itRollover);
  // The reader counts worksheets from zero, so index 2 is the worksheet stored as number 3. The
  // type is kept as the text of its name.
  EXPECT_EQ(GetWorksheetFieldStr(1675, 2, WORKSHEET_IMPORT_TYPE_FIELD), "itRollover");
  SetStoredWorksheetImportType(1675, 3, itInformationOnly);
  EXPECT_EQ(GetWorksheetFieldStr(1675, 2, WORKSHEET_IMPORT_TYPE_FIELD), "itInformationOnly");
  SetStoredWorksheetImportType(1675, 9, itManual);  // no such worksheet: nothing
  SetStoredWorksheetImportType(5, 1, itManual);     // no list: nothing
  EXPECT_EQ(WorksheetRecords(5), nullptr);
  SetWorksheetImportType(itPrePop);
  EXPECT_EQ(GetFieldStr(WORKSHEET_IMPORT_TYPE_FIELD), "itPrePop");
}

TEST_F(FieldRoutinesTest, RecreateField) {
  SetFieldLst(1313, QStringList{"a"});
  RecreateField(1313, dtString);
  EXPECT_EQ(GetFieldType(1313), dtString);
  EXPECT_EQ(GetFieldLst(1313), nullptr);
  EXPECT_EQ(FieldCell(1313)->declaredType, dtNone);
  RecreateField(1313, dtList);
  ASSERT_NE(GetFieldLst(1313), nullptr);
  EXPECT_TRUE(GetFieldLst(1313)->isEmpty());
  StoreSheet(9, 1, {{714, 1}});
  RecreateField(760, dtWorksheet);
  ASSERT_NE(WorksheetRecords(9), nullptr);
  // Recreating field 760 leaves kind 9 with an empty record list, not a null one.
  EXPECT_TRUE(WorksheetRecords(9)->empty());
  RecreateField(0, dtList);  // not a field: nothing
}

TEST(SharedRoutines, RoundDecimalText) {
  EXPECT_DOUBLE_EQ(RoundDecimalText("0.125", 2), 0.13);
  EXPECT_DOUBLE_EQ(RoundDecimalText("0.124", 2), 0.12);
  EXPECT_DOUBLE_EQ(RoundDecimalText("0.1", 2), 0.1);
  EXPECT_DOUBLE_EQ(RoundDecimalText("3", 2), 3);
  EXPECT_DOUBLE_EQ(RoundDecimalText("2.995", 2), 3.0);
  EXPECT_DOUBLE_EQ(RoundDecimalText("-1.125", 2), -1.13);
  EXPECT_DOUBLE_EQ(RoundDecimalText("1.5", 0), 2);
  // Blanks around, no whole part, more digits than a double holds, and an exponent (not plain digits).
  EXPECT_DOUBLE_EQ(RoundDecimalText("  0.125 ", 2), 0.13);
  EXPECT_DOUBLE_EQ(RoundDecimalText("-.125", 2), -0.13);
  EXPECT_DOUBLE_EQ(RoundDecimalText("12.345678901234567890123", 4), 12.3457);
  // The fourth decimal, a 4, decides. Rounding to fifteen digits first would make this 0.9995 and
  // then 1.000.
  EXPECT_DOUBLE_EQ(RoundDecimalText("0.99949999999999999", 3), 0.999);
  // Text with an exponent comes back unrounded; two decimals would have made it 0.
  EXPECT_DOUBLE_EQ(RoundDecimalText("1e-05", 2), 1e-05);
}

TEST_F(FieldRoutinesTest, PositionSetters) {
  auto at = [] { return std::make_pair(CurrentPage, CurrentSubScreen); };
  SetScreen310Or350();
  EXPECT_EQ(at(), std::make_pair(3, 50));
  SetFieldChecked(2349);
  SetScreen310Or350();
  EXPECT_EQ(at(), std::make_pair(3, 10));
  SetScreen2201();
  EXPECT_EQ(at(), std::make_pair(22, 1));
  SetScreen7303();
  EXPECT_EQ(at(), std::make_pair(73, 3));
}
