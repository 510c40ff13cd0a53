// The co-contribution partnerships and the income summary of the super co-contribution test.
#include "ModelFixtures.h"
#include "ModelTestSupport.h"
#include "Worksheets.h"

namespace {
class CoContributionTest : public ModelTest {};
using ModelFixtures::Worksheet;

// The fixture's store is loaded into a collection, the rows are checked, then the deductions are
// saved back and read from the worksheets again. The empty store comes first, because a return
// without partnerships must give no rows and a zero total.
TEST_F(CoContributionTest, Partnerships) {
  TPartnershipCollection none;
  none.LoadFromFieldStore();
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(none.TotalLandcareDeductions(), 0);

  SetFieldVal(820, 1000.4);
  SetFieldVal(2821, 20.5);
  Worksheet(2064, 1, [] {
    SetFieldStr(710, QStringLiteral("First"));
    SetFieldVal(718, ENTERED_ZERO);
    SetFieldVal(722, ENTERED_ZERO);
    SetFieldChecked(715);
  });
  Worksheet(2064, 2, [] {
    SetFieldStr(710, QStringLiteral("Second"));
    SetFieldVal(725, ENTERED_ZERO);
  });
  TPartnershipCollection p;
  p.LoadFromFieldStore();
  ASSERT_EQ(p.Count(), 2);
  EXPECT_EQ(p.VVV.Value, 1000.4);
  EXPECT_EQ(p.WWW.Value, 20.5);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(p.Items(i).ParentWorksheetIndex.Value, i + 1);
    // Each row carries the two return-wide amounts in whole dollars, 1000.4 as 1000 and 20.5 as
    // 21, while the collection above keeps the cents.
    EXPECT_EQ(p.Items(i).VVV.Value, 1000);
    EXPECT_EQ(p.Items(i).WWW.Value, 21);
  }
  // An entered zero loads as 0, a blank as null.
  EXPECT_FALSE(p.Items(0).Share.IsNull());
  EXPECT_EQ(p.Items(0).Share.Value, 0);
  EXPECT_TRUE(p.Items(1).Share.IsNull());
  EXPECT_FALSE(p.Items(0).LandcareDeductions.IsNull());
  EXPECT_TRUE(p.Items(0).BusinessIncome.Value);
  EXPECT_FALSE(p.Items(1).BusinessIncome.Value);
  EXPECT_EQ(p.Items(1).PartnershipLoss.Value, 0);

  // Saving: a null deduction is stored blank, a zero that is not null as the marker.
  p.Items(1).OtherDeductions.Load(55);
  p.SaveDeductions();
  // The worksheet index counts from 0 here, though the same worksheet was filled as number 1. This
  // reader turns the entered-zero marker into 0; only the raw value on the next line tells an
  // entered zero from a blank.
  EXPECT_EQ(GetWorksheetFieldVal(2064, 0, 722), 0);
  EXPECT_EQ(GetWorksheetValue(2064, 0, 722).toDouble(), ENTERED_ZERO);
  EXPECT_FALSE(GetWorksheetValue(2064, 0, 723).isValid());
  EXPECT_EQ(GetWorksheetValue(2064, 1, 723).toDouble(), 55);
  EXPECT_EQ(GetWorksheetValue(2064, 1, 725).toDouble(), ENTERED_ZERO);

  // The total runs over the rows in memory, the added one included, though no worksheet holds it.
  // The marker must count as 0 and not as its own value: 100 + 0 + 50 = 150.
  p.Items(0).OtherDeductions.Load(100);
  p.Items(1).OtherDeductions.Load(ENTERED_ZERO);
  p.Add().OtherDeductions.Load(50);
  EXPECT_EQ(p.TotalOtherDeductions(), 150);
}

// Joint income worksheets: J investment, B business and O overall income.
TEST_F(CoContributionTest, JointIncomeRows) {
  // In these cases the investment figure is O, or 0 when O is negative. The business figure is the
  // smaller of B and O, again not below 0: B 300 with O 200 gives 200. When B is a loss, the
  // deduction is the smaller of the two losses: B -100 with O -60 gives 60, with O -140 it gives
  // 100.
  const struct {
    double j, b, o;
    const char *inv, *emp, *ded;
  } cases[] = {
      {-100, 300, 200, "200.00", "200.00", "0.00"}, {0, -50, -50, "0.00", "0.00", "50.00"},
      {40, -100, -60, "0.00", "0.00", "60.00"},     {-40, -100, -140, "0.00", "0.00", "100.00"},
      {100, 50, 150, "150.00", "50.00", "0.00"},    {0, 75.255, 75.255, "75.26", "75.26", "0.00"},
  };
  for (const auto& c : cases) {
    // Every case starts from an empty store, so no amount of the case before can reach its row.
    ResetFieldStoreForTest();
    Worksheet(2023, 1, [&] {
      SetFieldStr(710, QString(80, QLatin1Char('n')));
      SetFieldVal(743, c.j);
      SetFieldVal(744, c.b);
      SetFieldVal(745, c.o);
    });
    TSuperCoContributionSummaryCollection summary;
    summary.LoadFromFieldStore(nullptr);
    ASSERT_EQ(summary.Count(), 1);
    const TSuperCoContributionSummary& row = summary.Items(0);
    const std::string what = "J " + std::to_string(c.j) + " B " + std::to_string(c.b);
    // The name entered has 80 characters and the row keeps 76.
    EXPECT_EQ(row.WorkSheetName.Value.size(), 76) << what;
    EXPECT_EQ(row.IncInvPartOtr.Value, QLatin1String(c.inv)) << what;
    EXPECT_EQ(row.IncEmpBus.Value, QLatin1String(c.emp)) << what;
    EXPECT_EQ(row.DedBusInc.Value, QLatin1String(c.ded)) << what;
  }
}

TEST_F(CoContributionTest, SummaryRowsAndTotals) {
  // Nothing at all: no rows, zero totals, the flag from field 2677 alone.
  SetFieldStr(2677, QStringLiteral("0"));
  TSuperCoContributionSummaryCollection empty;
  empty.LoadFromFieldStore(nullptr);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.IncEmpBusTotal.Value, QStringLiteral("0.00"));
  EXPECT_EQ(empty.SCC_Completionflag4TRPages.Value, QStringLiteral("C"));
  EXPECT_TRUE(empty.IncEmpBusTotalLoss.IsNull());
  EXPECT_EQ(GetFieldStr(2761), QString());  // the load writes nothing
  // A static call, so the flag is worked out from the field store and not from the collection
  // loaded above.
  TSuperCoContributionSummaryCollection::StoreCompletionFlag();
  EXPECT_EQ(GetFieldStr(2761), QStringLiteral("C"));

  // Solely earned amounts entered as zeros only, a partnership of both kinds, adjustments.
  ResetFieldStoreForTest();
  // A zero the user entered is enough to give the solely earned row; the blank store above gave
  // none.
  SetFieldVal(2776, ENTERED_ZERO);
  Worksheet(2064, 1, [] {
    SetFieldStr(710, QStringLiteral("Both"));
    // With 717 ticked the partnership counts on both sides: 1000 goes to the investment total and
    // the 400 of field 718 to employment and business.
    SetFieldVal(714, 1000);
    SetFieldChecked(717);
    SetFieldVal(718, 400);
  });
  SetFieldStr(2817, QStringLiteral("2634.5"));
  SetFieldStr(2818, QStringLiteral("5"));
  SetFieldStr(2678, QStringLiteral("-1235"));
  TSuperCoContributionSummaryCollection s;
  s.LoadFromFieldStore(nullptr);
  ASSERT_EQ(s.Count(), 4);
  EXPECT_EQ(s.Items(0).WorkSheetName.Value, QStringLiteral("Solely earned employment/business income"));
  EXPECT_EQ(s.Items(0).IncEmpBus.Value, QStringLiteral("0.00"));
  EXPECT_EQ(s.Items(0).DedBusInc.Value, QString());  // all deduction fields blank
  EXPECT_FALSE(s.Items(0).DedBusInc.IsNull());
  EXPECT_EQ(s.Items(1).IncEmpBus.Value, QStringLiteral("400.00"));  // the share of "both"
  EXPECT_EQ(s.Items(2).WorkSheetName.Value, QStringLiteral("Adjustment - Ineligible income"));
  EXPECT_TRUE(s.Items(2).IncInvPartOtr.IsNull());
  EXPECT_EQ(s.Items(2).IncEmpBus.Value, QStringLiteral("-2634.50"));
  EXPECT_EQ(s.Items(3).WorkSheetName.Value, QStringLiteral("Adjustments"));
  EXPECT_EQ(s.Items(3).IncEmpBus.Value, QStringLiteral("0.00"));  // an empty adjustment counts 0
  // A loss of employment and business income: printed without its sign.
  EXPECT_EQ(s.IncEmpBusTotal.Value, QStringLiteral("-2234.50"));
  // 1000 from the partnership and 5 from field 2818; the null of the ineligible income row adds
  // nothing.
  EXPECT_EQ(s.IncInvPartOtrTotal.Value, QStringLiteral("1005.00"));
  EXPECT_EQ(s.IncEmpBusTotalLoss.Value, QStringLiteral("L"));
  // This figure follows field 2678, not the total of the rows, which would give 2234.
  EXPECT_EQ(s.IncEmpBusTotal4TRPages.Value, QStringLiteral("1235"));
  // The reset cleared field 2677, so there is no flag to show and the store call leaves 2761
  // blank.
  EXPECT_EQ(s.SCC_Completionflag4TRPages.Value, QString());
  TSuperCoContributionSummaryCollection::StoreCompletionFlag();
  EXPECT_EQ(GetFieldStr(2761), QString());
}
}  // namespace
