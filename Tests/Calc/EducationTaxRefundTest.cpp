#include "CalcFields.h"
#include "CalcFixture.h"
#include "EducationTaxRefund.h"
#include "XMLInterfaceToGridConfig.h"

namespace {
class EducationTaxRefundTest : public CalcFixture {
 protected:
  // Tables: students (name, type, days), shared-care and agreed periods (name, from, to, %).
  static double Refund(std::initializer_list<QStringList> students, std::initializer_list<QStringList> shared,
                       std::initializer_list<QStringList> agreed, bool periods) {
    ResetFieldStoreForTest();
    SetTable(2594, 3, students);
    SetTable(2600, 6, shared);
    SetTable(2598, 6, agreed);
    if (periods) SetFieldChecked(2599);
    return CalcEducationTaxRefund();
  }
};

TEST_F(EducationTaxRefundTest, EligibleDaysOnly) {
  struct TCase {
    const char* type;
    const char* days;
    double refund;
    double stored;
  };
  const TCase cases[] = {
      {"P", "365", 390, 390}, {"P", "180", 191.10, 192},  // 180/365 rounded half up to 0.49
      {"S", "365", 779, 779}, {"P", "730", 780, 780},     // more than a year: not rounded, above 1
      {"P", "x", 0, 0},
  };
  for (const TCase& c : cases) {
    EXPECT_DOUBLE_EQ(Refund({{"Ann", c.type, c.days}}, {}, {}, false), c.refund) << c.days;
    EXPECT_EQ(Val(2596), c.stored);
  }
  // Two students add their refunds.
  EXPECT_DOUBLE_EQ(Refund({{"Ann", "P", "365"}, {"Bob", "S", "365"}}, {}, {}, false), 1169);
}

TEST_F(EducationTaxRefundTest, SharedCarePeriods) {
  // 100 days at 50% and 300 eligible days: 50 + 200 = 250 days.
  const double refund = Refund({{"Ann", "P", "300"}}, {{"Ann (P)", "01/07/2009", "08/10/2009", "50"}}, {}, true);
  EXPECT_DOUBLE_EQ(refund, 0.68 * 390);  // 250 / 365 = 0.6849 -> 0.68
  // A period whose student is not found, or whose dates are not dates, is skipped.
  EXPECT_DOUBLE_EQ(Refund({{"Ann", "P", "365"}},
                          {{"Zed", "01/07/2009", "08/10/2009", "50"}, {"Ann", "xx", "08/10/2009", "50"}}, {}, true),
                   390);
}

TEST_F(EducationTaxRefundTest, MatrixOfOverlappingPeriods) {
  // Shared 50% on days 1-100, agreed 50% on days 51-150, 200 eligible days:
  // 50 x 0.5 + 50 x 0.25 + 50 x 0.5 + 50 uncovered = 112.5 days.
  Refund({{"Ann", "P", "200"}}, {{"Ann", "01/07/2009", "08/10/2009", "50"}},
         {{"Ann", "20/08/2009", "27/11/2009", "50"}}, true);
  TETRStudentCalcs calcs;
  calcs.Mode = 2;
  calcs.LoadStudents(TTableView(T6StudentDetailsGrid));
  calcs.AddPeriods(TTableView(T6SharedCarePercentageGrid), true);
  calcs.AddPeriods(TTableView(T6AgreedPercentageGrid), false);
  calcs.CalcTotalRefund();
  EXPECT_DOUBLE_EQ(calcs.Students()[0]->Days, 112.5);
  // Identical periods: one piece at 25%.
  Refund({{"Ann", "P", "100"}}, {{"Ann", "01/07/2009", "08/10/2009", "50"}},
         {{"Ann", "01/07/2009", "08/10/2009", "50"}}, true);
  TETRStudentCalcs same;
  same.Mode = 2;
  same.LoadStudents(TTableView(T6StudentDetailsGrid));
  same.AddPeriods(TTableView(T6SharedCarePercentageGrid), true);
  same.AddPeriods(TTableView(T6AgreedPercentageGrid), false);
  same.CalcTotalRefund();
  EXPECT_DOUBLE_EQ(same.Students()[0]->Days, 25);
}

TEST_F(EducationTaxRefundTest, SharesAndAmountsRoundedPerStudent) {
  // Ann: 50 days at 50%, 50 at 25%, 50 at 50%, 215 uncovered = 277.5 days; 0.7602 -> 0.76 x 390.
  // Bob: 100 days at 50% and 200 uncovered = 250 days; 0.6849 -> 0.68 x 779 = 529.72.
  // Cy: 183 / 365 = 0.5013 -> 0.50 x 390. Di: 0.01 + 181 = 181.01 days; 0.4959 -> 0.50 x 779.
  const double refund =
      Refund({{"Ann", "P", "365"}, {"Bob", "S", "300"}, {"Cy", "P", "183"}, {"Di", "S", "182"}},
             {{"Ann", "01/07/2009", "08/10/2009", "50"}, {"Bob", "01/07/2009", "08/10/2009", "50"}},
             {{"Ann", "20/08/2009", "27/11/2009", "50"}, {"Di", "01/07/2009", "01/07/2009", "1"}}, true);
  EXPECT_DOUBLE_EQ(refund, 296.40 + 529.72 + 195.00 + 389.50);
  EXPECT_EQ(Val(2596), 1411);
  // One eligible day at 1%: 0.01 / 365 = 0.0000274 of the year, none to two decimals.
  EXPECT_DOUBLE_EQ(Refund({{"Ann", "P", "1"}}, {{"Ann", "01/07/2009", "01/07/2009", "1"}}, {}, true), 0);
  EXPECT_EQ(Val(2596), 0);
}

TEST_F(EducationTaxRefundTest, NormaliseDropsCoveredPieces) {
  TMatrixPeriods m;
  AddMatrixPeriod(m, 50, 100, 100, 1);
  AddMatrixPeriod(m, 50, 50, 100, 51);
  AddMatrixPeriod(m, 50, 100, 50, 1);
  AddMatrixPeriod(m, 50, 100, 0, 1);  // end before start: not added
  ASSERT_EQ(m.size(), 3u);
  NormaliseMatrix(m);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].StartDate, 51);
  EXPECT_EQ(m[1].EndDate, 50);
}
}  // namespace
