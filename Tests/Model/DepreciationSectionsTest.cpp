// Depreciation, the low-value pool, the small business pools, project pools and forestry
// schemes.
#include "ConvertError.h"
#include "ModelFixtures.h"
#include "ModelTestSupport.h"
#include "WorksheetTotals.h"

namespace {
class DepreciationSectionsTest : public ModelTest {
 protected:
  TQivoData data;
  const TElsTagMap* map = &data.FieldNumbersToElsTagsMap;
};
using ModelFixtures::Chk;
using ModelFixtures::Str;
using ModelFixtures::Table;
using ModelFixtures::Val;
using ModelFixtures::Worksheet;

// The heading of a rental property's schedule: the taxpayer's share of the schedule's totals,
// the assessable share rounded down, the others half up (a negative product towards zero).
TEST_F(DepreciationSectionsTest, RentalScheduleShares) {
  struct Case {
    const char* share;
    std::vector<std::array<double, 3>> assets;  // 719, 720 and 725 of each asset
    double percentage, assessableShare, deductibleShare, totalShare;
    double assessable, deductible, total;
  };
  const Case cases[] = {
      {"50%", {{1000, 300, 1000}, {1, 33, 334}}, 50, 500, 167, 667, 1001, 333, 1334},
      {"", {{1001, 333, 1334}}, 0, 0, 0, 0, 1001, 333, 1334},
      {"25.5%", {{99.99, 0, 10}}, 25.5, 25, 0, 3, 99.99, 0, 10},
      {"50%", {{0, -333, -1335}}, 50, 0, -166, -667, 0, -333, -1335},
      {"100%", {{ENTERED_ZERO, 0, 0}}, 100, 0, 0, 0, ENTERED_ZERO, 0, 0},
  };
  int property = 0;
  for (const Case& c : cases) {
    const int kind = 1725 + property;
    Worksheet(4, ++property, [&] {
      Str(710, "1 Rent Rd");
      Str(712, "Hillside");
      Val(744, kind);
      Str(745, c.share);
    });
    int asset = 0;
    for (const auto& [assessable, deductible, total] : c.assets)
      Worksheet(kind, ++asset, [assessable = assessable, deductible = deductible, total = total] {
        Str(710, "Asset");
        Val(719, assessable);
        Val(720, deductible);
        Val(725, total);
      });
  }
  // A property whose kind holds no worksheets has no heading.
  Worksheet(4, ++property, [] { Val(744, 1800); });
  data.DepreciationRentalHeader.LoadFromFieldStore(map);
  ASSERT_EQ(data.DepreciationRentalHeader.Count(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const TDepreciationRentalHeader& h = data.DepreciationRentalHeader.Items(static_cast<int>(i));
    EXPECT_EQ(h.RentalHeader.Value, QStringLiteral("Depreciation - Rental Property - 1 Rent Rd Hillside")) << i;
    EXPECT_EQ(h.WorksheetID.Value, 1725 + static_cast<int>(i)) << i;
    EXPECT_EQ(h.WorksheetID.ELSTag, QStringLiteral("XXX")) << i;
    EXPECT_EQ(h.PercentageShare.Value, c.percentage) << i;
    EXPECT_EQ(h.AssessableShare.Value, c.assessableShare) << i;
    EXPECT_EQ(h.DeductibleShare.Value, c.deductibleShare) << i;
    EXPECT_EQ(h.TotalShare.Value, c.totalShare) << i;
    EXPECT_EQ(h.Assessable.Value, c.assessable) << i;
    EXPECT_EQ(h.Deductible.Value, c.deductible) << i;
    EXPECT_EQ(h.Total.Value, c.total) << i;
    // The totals are those the worksheet totals of the schedule give.
    RecalcWorksheetTotals(1725 + static_cast<int>(i));
    EXPECT_EQ(GetFieldVal(927), c.assessable) << i;
    EXPECT_EQ(GetFieldVal(928), c.deductible) << i;
    EXPECT_EQ(GetFieldVal(929), c.total) << i;
  }
  // The second published name reads the same value.
  TXMLSerializer s;
  s.SaveObject(&data);
  const QDomElement record =
      ElementAt(s.GetXMLDocument().ToDomDocument(), QStringLiteral("DepreciationRentalHeader/Record"));
  EXPECT_EQ(record.firstChildElement(QStringLiteral("DepnWorksheetID")).text(), QStringLiteral("1725"));

  // A share that is not a number does not convert.
  Worksheet(4, 1, [] { Str(745, "half%"); });
  EXPECT_THROW(data.DepreciationRentalHeader.LoadFromFieldStore(map), EConvertError);
}

// The lines of every rental schedule, kinds in order: the method boxes choose which method's
// decline in value shows (722 prime cost, 723 diminishing value), never the opening adjustable
// value it is worked out from; amounts below half a cent read as 0.
TEST_F(DepreciationSectionsTest, DepreciatingAssetLines) {
  const std::pair<std::vector<int>, std::pair<bool, bool>> methods[] = {
      {{}, {false, false}}, {{745}, {true, false}}, {{1115}, {false, true}}, {{745, 1115}, {true, true}}};
  int n = 0;
  for (const auto& [boxes, shown] : methods)
    Worksheet(1730, ++n, [&boxes = boxes] {
      Str(710, "Asset");
      Val(716, 800);
      Val(722, 80);
      Val(723, 160);
      Val(727, 0.004);
      for (int box : boxes) Chk(box);
    });
  Worksheet(1726, 1, [] { Str(710, "First kind"); });
  data.DepreciationRental.LoadFromFieldStore(map);
  ASSERT_EQ(data.DepreciationRental.Count(), 5);
  EXPECT_EQ(data.DepreciationRental.Items(0).WorkSheetNumber.Value, 1726);
  for (int i = 0; i < 4; ++i) {
    const TDepreciationRental& a = data.DepreciationRental.Items(i + 1);
    EXPECT_EQ(a.WorkSheetNumber.Value, 1730);
    EXPECT_EQ(a.PrimeCost.IsNull(), !methods[i].second.first) << i;
    EXPECT_EQ(a.DiminishingValue.IsNull(), !methods[i].second.second) << i;
    EXPECT_EQ(a.PrimeCost.Value, methods[i].second.first ? 80 : 0) << i;
    EXPECT_EQ(a.DiminishingValue.Value, methods[i].second.second ? 160 : 0) << i;
    EXPECT_EQ(a.OpeningAdjustableValue.Value, 800) << i;
    EXPECT_EQ(a.PrimeCost.ELSTag, methods[i].second.first ? QStringLiteral("XXX") : QString()) << i;
    EXPECT_EQ(a.ClosingAdjustableValue.Value, 0) << i;
    EXPECT_FALSE(a.ClosingAdjustableValue.IsNull()) << i;
  }

  // Business and other work-related assets: no worksheets, no title.
  data.DepreciationBusiness.LoadFromFieldStore(map);
  EXPECT_EQ(data.DepreciationBusiness.Count(), 0);
  EXPECT_FALSE(data.DepreciationBusiness.Title.IsNull());
  EXPECT_EQ(data.DepreciationBusiness.Title.Value, QString());
  Worksheet(12, 1, [] { Str(710, "Mower"); });
  Worksheet(10, 1, [] { Str(710, "Laptop"); });
  Worksheet(10, 2, [] { Str(710, "Phone"); });
  TQivoConvert::LoadAllSections(data);
  EXPECT_EQ(data.DepreciationBusiness.Title.Value, QStringLiteral("Depreciation - Business"));
  EXPECT_EQ(data.DepreciationBusiness.Count(), 1);
  EXPECT_EQ(data.DepreciationDeduction.Title.Value, QStringLiteral("Depreciation - Other Work Related Deductions"));
  EXPECT_EQ(data.DepreciationDeduction.Count(), 2);
}

TEST_F(DepreciationSectionsTest, LowValuePool) {
  data.LowValuePool.LoadFromFieldStore(map);
  EXPECT_EQ(data.LowValuePool.Count(), 0);
  // A table of 20 cells gives two assets; the last two cells are ignored. A cell sets its value
  // only when it holds something.
  Worksheet(5, 1, [] {
    Val(712, 1234.5);
    Val(724, 1235.5);
    QStringList cells{"Drill", "150", "", "", "100", "", "", "", "", "", "", "300.5"};
    while (cells.size() < 20) cells << QStringLiteral("9");
    SetFieldLst(711, cells);
  });
  data.LowValuePool.LoadFromFieldStore(map);
  ASSERT_EQ(data.LowValuePool.Count(), 2);
  EXPECT_EQ(data.LowValuePool.OpeningBalance.Value, 1234);
  EXPECT_EQ(data.LowValuePool.ClosingBalance.Value, 1236);
  EXPECT_EQ(data.LowValuePool.ClosingBalance.ELSTag, QStringLiteral("XXX"));
  EXPECT_TRUE(data.LowValuePool.TotalReduced.IsNull());
  const TLowValuePool& second = data.LowValuePool.Items(1);
  EXPECT_FALSE(second.Description.IsNull());
  EXPECT_EQ(second.Description.Value, QString());
  EXPECT_EQ(second.OpeningValue.Value, 0);
  EXPECT_EQ(second.CostOfAsset.Value, 300.5);
  EXPECT_EQ(second.TerminationReduced.Value, 9);

  // A negative opening balance leaves the pool empty, its values as they were.
  TLowValuePoolCollection negative;
  Worksheet(5, 1, [] { Val(712, -1); });
  negative.LoadFromFieldStore(map);
  EXPECT_EQ(negative.Count(), 0);
  EXPECT_FALSE(negative.ClosingBalance.IsNull());
  // A cell that is not a number does not convert.
  Worksheet(5, 1, [] {
    Val(712, 1);
    SetFieldLst(711, QStringList{"Saw", "twelve", "", "", "", "", "", "", ""});
  });
  EXPECT_THROW(negative.LoadFromFieldStore(map), EConvertError);
}

// The rows of a pool table are taken while a row starts before the table's last line: 16
// lines give two general-pool rows, 12 lines two write-off rows; a row cut short at the end
// reads its missing cells as empty.
TEST_F(DepreciationSectionsTest, SmallBusinessPools) {
  data.BusinessGeneralSTSPool.ProportionProportionPP.Load(QStringLiteral("earlier"));
  data.BusinessGeneralSTSPool.LoadFromFieldStore(map);
  EXPECT_EQ(data.BusinessGeneralSTSPool.ProportionProportionPP.Value, QStringLiteral("earlier"));

  const auto lines = [](int count) {
    QStringList l;
    for (int i = 0; i < count; ++i) l << QString::number(i);
    return l;
  };
  Worksheet(17, 1, [&] {
    Str(731, "60");
    Val(712, ENTERED_ZERO);
    Val(735, 12.5);
    SetFieldLst(745, lines(16));
    SetFieldLst(744, lines(12));
    SetFieldLst(746, lines(18));
  });
  TQivoConvert::LoadAllSections(data);
  const TBusinessGeneralSTSPoolCollection& general = data.BusinessGeneralSTSPool;
  ASSERT_EQ(general.Count(), 2);
  EXPECT_EQ(general.Items(1).Description.Value, QStringLiteral("8"));
  EXPECT_EQ(general.Items(1).ReducedTerminationAmt.Value, QStringLiteral("15"));
  EXPECT_EQ(general.ProportionProportionPP.Value, QStringLiteral("60"));
  EXPECT_EQ(general.ProportionDeductableAmtPP.Value, 0);
  EXPECT_FALSE(general.ProportionDeductableAmtPP.IsNull());
  EXPECT_EQ(data.BusinessSTSImmediateWriteOff.Count(), 2);
  EXPECT_EQ(data.BusinessSTSImmediateWriteOff.Items(1).AssessableAmount.Value, QStringLiteral("11"));
  EXPECT_EQ(data.BusinessSTSImmediateWriteOff.Total.Value, 12.5);
  ASSERT_EQ(data.BusinessLongLifeSTSPool.Count(), 3);
  EXPECT_EQ(data.BusinessLongLifeSTSPool.Items(2).CtgrBusinessUseNo.Value, QStringLiteral("17"));
  EXPECT_EQ(data.BusinessLongLifeSTSPool.Items(2).Amount.Value, QString());
  // A table of one line gives no row.
  Worksheet(17, 1, [] { SetFieldLst(745, QStringList{"Van"}); });
  data.BusinessGeneralSTSPool.LoadFromFieldStore(map);
  EXPECT_EQ(data.BusinessGeneralSTSPool.Count(), 0);
}

// Project pools are numbered from 1 in each kind; each cost element carries its project's number.
TEST_F(DepreciationSectionsTest, ProjectPoolsAndCostElements) {
  Worksheet(16, 1, [] {
    Str(710, "Survey");
    Str(716, "01/09/2009");
    Val(713, 4.5);
    Table(711, 4, {{"A", "01/09/2009", "3000"}, {"B", "02/10/2009", "500"}, {"C", "03/11/2009", "250"}});
  });
  Worksheet(16, 2, [] {
    Str(710, "Study");
    SetFieldLst(711, QStringList{"D", "15/03/2010", "800", "", "E", "16/03/2010", "200", "", "F"});
  });
  Worksheet(602, 1, [] { Str(710, "Orchard"); });
  Worksheet(605, 1, [] { Str(710, "Shop"); });
  TQivoConvert::LoadAllSections(data);
  ASSERT_EQ(data.DeductionforPPQ.Count(), 2);
  EXPECT_EQ(data.DeductionforPPQ.Items(0).ControlBandId.Value, 1);
  EXPECT_EQ(data.DeductionforPPQ.Items(1).ControlBandId.Value, 2);
  EXPECT_EQ(data.DeductionforPPQ.Items(0).Estimatedlifeofproject_years.Value, 4);
  EXPECT_EQ(data.DeductionforPPQ.Items(0).Dateprojectcommenced.GetAsString(), QStringLiteral("01/09/2009"));
  ASSERT_EQ(data.DeductionforPPQCostElement.Count(), 5);
  const int bands[] = {1, 1, 1, 2, 2};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(data.DeductionforPPQCostElement.Items(i).ControlDataBandId.Value, bands[i]);
  EXPECT_EQ(data.DeductionforPPQCostElement.Items(4).Costelement.Value, QStringLiteral("E"));
  EXPECT_EQ(data.DeductionforPPQCostElement.Items(4).Amount.Value, 200);
  EXPECT_EQ(data.DeductionforPPQCostElement.Items(1).Dateexpenseincurred.GetAsString(), QStringLiteral("02/10/2009"));
  EXPECT_EQ(data.BusinessDeductionPP.Items(0).ControlBandId.Value, 1);
  EXPECT_EQ(data.BusinessDeductionNPP.Items(0).ControlBandId.Value, 1);
  EXPECT_EQ(data.BusinessDeductionNPP.Items(0).ProjectName.Value, QStringLiteral("Shop"));

  // A cost element's date that is not a date (an empty one included) counts as none and the load
  // goes on; its amount must convert.
  for (const QStringList& row : {QStringList{"G", "", "5", ""}, QStringList{"G", "31/02/2010", "5", ""}}) {
    Worksheet(605, 1, [&] { SetFieldLst(711, row); });
    EXPECT_NO_THROW(data.BusinessDeductionNPPCostElement.LoadFromFieldStore()) << row.join('|').toStdString();
    ASSERT_EQ(data.BusinessDeductionNPPCostElement.Count(), 1);
    EXPECT_TRUE(data.BusinessDeductionNPPCostElement.Items(0).Dateexpenseincurred.IsNull());
    EXPECT_EQ(data.BusinessDeductionNPPCostElement.Items(0).Amount.Value, 5);
  }
  Worksheet(605, 1, [&] { SetFieldLst(711, QStringList{"G", "01/02/2010", "5.5", ""}); });
  EXPECT_THROW(data.BusinessDeductionNPPCostElement.LoadFromFieldStore(), EConvertError);
}

TEST_F(DepreciationSectionsTest, ForestrySchemes) {
  // No scheme worksheet: the total income loads, the CGT answer stays null.
  Val(2465, 300.5);
  data.FMISIncome.LoadFromFieldStore(map);
  EXPECT_EQ(data.FMISIncome.FMISIncome.Value, 300);
  EXPECT_EQ(data.FMISIncome.FMISIncome.ELSTag, QStringLiteral("IRR"));
  EXPECT_TRUE(data.FMISIncome.CGTEventOccured.IsNull());

  // The CGT answer covers every scheme, initial participants included.
  Worksheet(1710, 1, [] {
    Str(710, "Pines");
    Str(711, "Initial participant");
    Str(712, "Yes");
    Val(725, 50);
  });
  Worksheet(1710, 2, [] {
    Str(710, "Gums");
    Str(711, "Subsequent participant");
    Val(714, ENTERED_ZERO);
    Val(715, 120);
  });
  Worksheet(1710, 3, [] {
    Str(710, "Other");
    Str(711, "subsequent participant");
  });
  TQivoConvert::LoadAllSections(data);
  EXPECT_EQ(data.FMISIncome.CGTEventOccured.Value, QStringLiteral("Yes"));
  ASSERT_EQ(data.FMISIncome.Count(), 1);
  EXPECT_EQ(data.FMISIncome.Items(0).ThinningProceeds.Value, 120);
  EXPECT_EQ(data.FMISIncome.Items(0).TotalIncome.Value, 0);
  EXPECT_EQ(data.FMISIncome.Items(0).TotalIncome.ELSTag, QStringLiteral("XXX"));
  ASSERT_EQ(data.FMISIncomeInitial.Count(), 1);
  EXPECT_EQ(data.FMISIncomeInitial.Items(0).ThinningProceeds.Value, 50);
  EXPECT_FALSE(data.FMISIncomeInitial.Items(0).TotalIncome.IsNull());
  EXPECT_EQ(data.FMISIncomeInitial.Items(0).TotalIncome.ELSTag, QString());
  Worksheet(1710, 1, [] { Str(712, "No"); });
  data.FMISIncome.LoadFromFieldStore(map);
  EXPECT_EQ(data.FMISIncome.CGTEventOccured.Value, QStringLiteral("No"));
}

// The scheme deduction: the first row of the table that names a ruling.
TEST_F(DepreciationSectionsTest, ForestryDeduction) {
  TFMISDeduction deduction;
  deduction.RulingType.Load(QStringLiteral("earlier"));
  deduction.LoadFromFieldStore();
  EXPECT_EQ(deduction.RulingType.Value, QStringLiteral("earlier"));  // no table

  Val(2428, 1750.6);
  struct Case {
    QStringList rows;
    const char* type;
    const char* year;
    const char* number;  // nullptr: null
  };
  const Case cases[] = {
      {{"A", "", "", "", "", "B", "", "PR", "2008", "0042"}, "PR", "2008", "42"},
      {{"A", "", "AN", "2008", "7"}, "AN", "", "7"},
      {{"A", "", "", "2008", "7"}, "", "", nullptr},
      {{"A", "PR"}, "", "", nullptr},  // two lines round to no row
  };
  for (const Case& c : cases) {
    SetFieldLst(2430, c.rows);
    TFMISDeduction d;
    d.LoadFromFieldStore();
    EXPECT_EQ(d.RulingType.Value, QLatin1String(c.type)) << c.rows.join('|').toStdString();
    EXPECT_EQ(d.YearOfProductRuling.Value, QLatin1String(c.year));
    EXPECT_EQ(d.Number.IsNull(), c.number == nullptr);
    if (c.number) {
      EXPECT_EQ(d.Number.Value, QLatin1String(c.number));
      EXPECT_EQ(d.FMISDeductionTotal.Value, QStringLiteral("1751"));
    } else {
      EXPECT_TRUE(d.FMISDeductionTotal.IsNull());
    }
  }
  SetFieldLst(2430, QStringList{"A", "", "PR", "2008", "4x"});
  EXPECT_THROW(deduction.LoadFromFieldStore(), EConvertError);
}
}  // namespace
