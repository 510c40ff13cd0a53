// The print-only lists and texts written before the schedules and worksheets are printed.

#include "../Model/ModelFixtures.h"
#include "PrintDataPreparation.h"
#include "PrintTestSupport.h"
#include "Worksheets.h"

namespace {
// Puts values into numbered fields, directly or through the model fixtures, runs one preparation
// function and compares what it leaves in its output fields. Tables are kept in the store as flat
// string lists, so the expected results are mostly read back through Rows, which cuts such a list
// into rows. The store is shared by the tests and is therefore reset both before and after each
// one. Several tests run the same preparation twice, to show that a changed or cleared source also
// changes the earlier result.
class PrintDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
  void TearDown() override { ResetFieldStoreForTest(); }
  // A field without a list reads as an empty list, so this helper cannot tell a missing list from
  // an empty one. A test that needs the difference has to check GetFieldType too.
  static QStringList List(int field) { return GetFieldLst(field) ? *GetFieldLst(field) : QStringList(); }
  // The rows of a list of `cells` cells a row.
  static QList<QStringList> Rows(int field, int cells) {
    QList<QStringList> rows;
    const QStringList l = List(field);
    // An incomplete last row is dropped: seven strings read at three cells a row give two rows,
    // and the seventh string is not reported.
    for (qsizetype i = 0; i + cells <= l.size(); i += cells) rows << l.mid(i, cells);
    return rows;
  }
};

// Gives a flat list of twelve cells a row, the unused ones empty: six rows make 72 strings. The
// row number ends the first cell, so a lost or swapped row shows up in a comparison.
QStringList SalaryRows(int rows) {
  QStringList lines;
  for (int r = 0; r < rows; ++r) {
    QStringList row{QStringLiteral("1111111111%1").arg(r), QStringLiteral("Payer"), QStringLiteral("1000")};
    while (row.size() < 12) row << QString();
    lines << row;
  }
  return lines;
}
}  // namespace

TEST_F(PrintDataTest, SalaryScheduleOnlyBeyondFiveRows) {
  SetFieldLst(404, SalaryRows(5));
  // Cleared before the first preparation, so the check at the end covers both runs.
  DataModified = false;
  PrepareSalaryScheduleList();
  // With five rows the output field still becomes a list, only an empty one. The sixth row makes
  // the preparation copy all six rows, not just those beyond the fifth.
  EXPECT_EQ(GetFieldType(2475), dtList);
  EXPECT_TRUE(List(2475).isEmpty());
  SetFieldLst(404, SalaryRows(6));
  PrepareSalaryScheduleList();
  EXPECT_EQ(List(2475), SalaryRows(6));
  EXPECT_FALSE(DataModified);  // print-only data is not a change of the return
}

TEST_F(PrintDataTest, HousekeeperTextInPiecesOf140) {
  // The 300 letters give pieces of 140, 140 and 20. A line of exactly 140 gives one piece with no
  // empty rest, and an empty line keeps one empty piece, so five pieces in all.
  SetFieldLst(553, {QString(300, QLatin1Char('a')), QString(140, QLatin1Char('b')), QString()});
  PrepareHousekeeperText();
  const QStringList pieces = List(2459);
  ASSERT_EQ(pieces.size(), 5);
  EXPECT_EQ(pieces[0].size(), 140);
  EXPECT_EQ(pieces[1].size(), 140);
  EXPECT_EQ(pieces[2], QString(20, QLatin1Char('a')));
  EXPECT_EQ(pieces[3], QString(140, QLatin1Char('b')));
  EXPECT_EQ(pieces[4], QString());
  // Without source text the pieces of the earlier run must go, or they would be printed again.
  ClearField(553);
  PrepareHousekeeperText();
  EXPECT_TRUE(List(2459).isEmpty());
}

TEST_F(PrintDataTest, NetIncomeFromWorking) {
  SetFieldVal(2051, 50000);
  SetFieldVal(394, 52000);
  SetFieldVal(81, ENTERED_ZERO);  // a deduction of 0 adds no row
  SetFieldVal(83, 450);
  SetFieldVal(387, -1234);
  PrepareNetIncomeFromWorkingLists();
  // The cells are the label, the income and the deduction. The supplementary row appears with 0
  // although nothing was entered for it.
  EXPECT_EQ(Rows(2056, 3), (QList<QStringList>{{"Salary or wages", "52000", ""},
                                               {"Work-related travel expenses", "", "450"},
                                               {"Net income from working (supplementary section)", "0", ""}}));
  // A negative amount is written without its sign and with /L after it, so -1234 becomes 1234/L.
  EXPECT_EQ(Rows(2057, 3), (QList<QStringList>{{"Net PSI", "1234/L", ""}}));
  EXPECT_EQ(GetFieldStr(2067), QStringLiteral("50000"));
  EXPECT_EQ(GetFieldStr(2065), QStringLiteral("0"));
  // An entered zero in 2037 (2069 unchecked) leaves the supplementary row out.
  SetFieldVal(2037, ENTERED_ZERO);
  PrepareNetIncomeFromWorkingLists();
  EXPECT_EQ(Rows(2056, 3).size(), 2);
  // Neither 2051 nor 2069: the lists keep what they hold.
  ClearField(2051);
  // The marker shows whether the list was rewritten: a run that cleared or rebuilt it would lose
  // the text.
  SetFieldLst(2056, {QStringLiteral("kept")});
  PrepareNetIncomeFromWorkingLists();
  EXPECT_EQ(List(2056), QStringList{"kept"});
  // The loss mark follows the amount before rounding: -0.4 rounds to 0 but still carries /L.
  EXPECT_EQ(FormatSignedAmount(-0.4), QStringLiteral("0/L"));
  EXPECT_EQ(FormatSignedAmount(1234.6), QStringLiteral("1235"));
}

TEST_F(PrintDataTest, OtherIncomeScheduleOnlyWithAttachments) {
  ModelFixtures::Table(447, 7, {{"Arrears", "100", "10"}, {"", "5", "1"}});
  ModelFixtures::Table(448, 3, {{"Prize", "40"}});
  SetFieldVal(563, 75);
  PrepareAdditionalInformation();
  EXPECT_TRUE(List(977).isEmpty());
  // This text in field 204 switches the schedule on; the same amounts gave an empty list a moment
  // ago. The row of 447 without a description stays out, and the amount in 563 becomes a row of
  // its own with a tax of 0.00.
  SetFieldStr(204, QStringLiteral("See Attachments"));
  PrepareAdditionalInformation();
  EXPECT_EQ(Rows(977, 3), (QList<QStringList>{{"Arrears", "100", "10"},
                                              {"Prize", "40", ""},
                                              {"Balancing Adj on sale of Motor Vehicle", "75", "0.00"}}));
  // The answer does not depend on list 977, which has three rows by now; it turns true once table
  // 847 has an entry.
  EXPECT_FALSE(HasOtherIncomeAttachments());
  ModelFixtures::Table(847, 5, {{"Royalties", "D", "35"}});
  EXPECT_TRUE(HasOtherIncomeAttachments());
}

TEST_F(PrintDataTest, PensionsAndAnnuitiesFromWorksheets) {
  // The amount printed for this sheet is the sum of 713 and 718, 1000 + 50.5 = 1050.50, and the
  // tax comes from 712. The name is taken from 720, not from the 710 text that names the annuity
  // below.
  ModelFixtures::Worksheet(1675, 1, [] {
    SetFieldStr(710, QStringLiteral("Stream"));
    SetFieldStr(720, QStringLiteral("Super fund"));
    SetFieldVal(712, 300);
    SetFieldVal(713, 1000);
    SetFieldVal(718, 50.5);
  });
  ModelFixtures::Worksheet(1680, 1, [] {
    SetFieldStr(710, QStringLiteral("Annuity"));
    SetFieldVal(714, 800);
    SetFieldVal(715, 40);
  });
  // Emptied first, so that the check on field 710 at the end can show whether building the list
  // left a sheet's values in the window.
  ZeroWorksheetWindow();
  BuildPensionAnnuityList();
  EXPECT_EQ(Rows(2470, 3), (QList<QStringList>{{"Super fund", "1050.50", "300"}, {"Annuity", "800", "40"}}));
  EXPECT_TRUE(GetFieldStr(710).isEmpty());  // the window is as it was
}

TEST_F(PrintDataTest, ForeignTaxCreditAndLossesApplied) {
  PrepareForeignTaxCreditList();
  EXPECT_TRUE(List(2640).isEmpty());
  SetFieldVal(192, 120.5);
  PrepareForeignTaxCreditList();
  // Only the maximum was set, so the missing available amount is written as 0.00.
  EXPECT_EQ(List(2640), (QStringList{"Maximum allowed", "120.50", "Amounts available", "0.00"}));
  // The seventh cell decides. With 300 in it the eight cells are copied unchanged; with that cell
  // empty the earlier copy is removed.
  const QStringList calc{"", "Max", "", "", "Applied", "", "300", ""};
  SetFieldLst(1313, calc);
  PrepareLossesAppliedList();
  EXPECT_EQ(List(2662), calc);
  SetFieldLst(1313, {"", "Max", "", "", "Applied", "", "", ""});
  PrepareLossesAppliedList();
  EXPECT_TRUE(List(2662).isEmpty());
}

TEST_F(PrintDataTest, AssetRegisterRows) {
  SetFieldStr(726, QStringLiteral("01/02/2005"));
  SetFieldStr(729, QStringLiteral("15/03/2010"));
  SetFieldVal(735, 5000);
  ModelFixtures::Table(737, 8,
                       {{"3A - Capital costs", "20/03/2010", "21/03/2010", "Roof", "100", "10", "", "c1"},
                        {"3B - Capital costs", "20/03/2010", "21/03/2010", "Deck", "200", "20", "", "c2"},
                        {"2A - Legal fees", "01/01/2000", "", "Early", "50", "5", "", ""}});
  SetFieldVal(742, 9000);
  SetFieldStr(739, QStringLiteral("30/06/2010"));
  SetFieldChecked(722);
  // The register is built from the fields set above, without a kept worksheet. It gives four rows:
  // the cost base, the two later elements and the proceeds.
  BuildCGTAssetRegisterList(451);
  const QList<QStringList> rows = Rows(1102, 11);
  ASSERT_EQ(rows.size(), 4);
  // Amounts from number fields are padded on the left to ten characters, while the amounts of the
  // element table are carried over as their text, such as 100.
  EXPECT_EQ(rows[0], (QStringList{"", "15/03/2010", "", "Cost base - discount/non-indexed", "1B", "", "   5000.00", "",
                                  "", "", ""}));
  // Code 3A puts its amount in the eighth cell only, 3B in the ninth only; an element dated
  // before the asset is left out.
  EXPECT_EQ(rows[1], (QStringList{"", "20/03/2010", "21/03/2010", "Roof", "3A", "", "100", "10", "", "", "c1"}));
  EXPECT_EQ(rows[2], (QStringList{"", "20/03/2010", "21/03/2010", "Deck", "3B", "", "200", "", "20", "", "c2"}));
  EXPECT_EQ(rows[3],
            (QStringList{"30/06/2010", "30/06/2010", "", "Capital proceeds", "O", "O", "   9000.00", "", "", "Y", ""}));
  EXPECT_TRUE(FieldChecked(1196));
}
