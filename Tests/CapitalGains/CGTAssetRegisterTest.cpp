// The calculation of one asset, worked by hand. The event's quarter index of every date from July
// 1999 on is 123.4; July-September 1998 is 121.3, January-March 1999 121.8, January-March 1986
// 74.4. A factor is the event's index over the cost's, at least 1, to three decimals.

#include "../Calc/CalcFixture.h"
#include "CGTAssetRegister.h"
#include "ConvertError.h"
#include "Money.h"
#include "YearConstants.h"

#include <memory>

namespace {

struct TElement {
  const char* element;
  const char* incurred;
  const char* amount;
  const char* excluded = "";
  const char* description = "";
};

class CGTAssetRegisterTest : public CalcFixture {
 protected:
  // The asset: acquired on `acquired`, disposed of on `event` for `proceeds`.
  static void Asset(const char* acquired, const char* event, double proceeds) {
    SetFieldStr(726, QString::fromLatin1(acquired));
    SetFieldStr(739, QString::fromLatin1(event));
    if (proceeds != 0) SetFieldVal(742, proceeds);
  }
  static void Elements(std::initializer_list<TElement> rows) {
    QStringList cells;
    for (const TElement& e : rows)
      cells << QString::fromUtf8(e.element) << QString::fromLatin1(e.incurred) << QString()
            << QString::fromUtf8(e.description) << QString::fromLatin1(e.amount) << QString::fromLatin1(e.excluded)
            << QString() << QString();
    SetFieldLst(737, cells);
  }
  static std::unique_ptr<TCGTAssetRegister> Run(const char* type = "SN") {
    auto reg = std::make_unique<TCGTAssetRegister>();
    reg->AssetTypeCode = QString::fromLatin1(type);
    BuildAssetRegisterRows(*reg);
    reg->Calculate();
    return reg;
  }
  // The cells of a row of a grid, trimmed.
  static QStringList RowOf(const TQivoGrid& grid, int row) {
    QStringList out;
    const TQivoGridRow& r = grid.Rows.GetItem(row);
    for (int c = 0; c < r.Cells.Count(); ++c) out << r.Cells.GetItem(c).Value.trimmed();
    return out;
  }
};

TEST_F(CGTAssetRegisterTest, WhichMethodsAreOpen) {
  struct Case {
    const char* what;
    const char* acquired;
    const char* rolledOver;  // field 730
    bool after1145;          // 727: acquired on 21/09/1999 after 11.45am
    bool rolloverAfter1145;  // 732
    const char* event;
    bool eventBefore1145;  // 741
    double indexedBase, nonIndexedBase;
    bool indexation, discount;
  } cases[] = {
      {"bought 1998", "20/07/1998", "", false, false, "30/06/2010", false, 0, 0, true, true},
      {"bought after 21/09/1999", "22/09/1999", "", false, false, "30/06/2010", false, 0, 0, false, true},
      {"bought on 21/09/1999", "21/09/1999", "", false, false, "30/06/2010", false, 0, 0, true, true},
      {"bought on 21/09/1999 after 11.45am", "21/09/1999", "", true, false, "30/06/2010", false, 0, 0, false, true},
      {"rolled over from 1995", "01/10/2005", "10/10/1995", false, false, "30/06/2010", false, 0, 0, true, true},
      {"rolled over from 2000", "01/10/2005", "01/10/2000", false, false, "30/06/2010", false, 0, 0, false, true},
      {"rolled over on the day, after 11.45am", "01/10/2005", "21/09/1999", false, true, "30/06/2010", false, 0, 0,
       false, true},
      {"event before 21/09/1999", "01/01/1990", "", false, false, "15/09/1999", false, 0, 0, true, false},
      {"event on 21/09/1999 before 11.45am", "01/01/1990", "", false, false, "21/09/1999", true, 0, 0, true, false},
      {"section 2 without the indexed cost base", "20/07/1998", "", false, false, "30/06/2010", false, 0, 5000, false,
       true},
      {"section 2 without the non-indexed cost base", "20/07/1998", "", false, false, "30/06/2010", false, 6000, 0,
       true, false},
      {"section 2 with both", "20/07/1998", "", false, false, "30/06/2010", false, 6000, 5000, true, true},
      {"held for less than a year", "01/07/2009", "", false, false, "30/06/2010", false, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    Asset(c.acquired, c.event, 10000);
    if (*c.rolledOver) SetFieldStr(730, QString::fromLatin1(c.rolledOver));
    if (c.after1145) SetFieldChecked(727);
    if (c.rolloverAfter1145) SetFieldChecked(732);
    if (c.eventBefore1145) SetFieldChecked(741);
    if (c.indexedBase != 0 || c.nonIndexedBase != 0) {
      SetFieldStr(729, QString::fromLatin1(c.acquired));
      if (c.indexedBase != 0) SetFieldVal(734, c.indexedBase);
      if (c.nonIndexedBase != 0) SetFieldVal(735, c.nonIndexedBase);
      SetFieldVal(736, 4000);
    }
    const auto reg = Run();
    EXPECT_EQ(!reg->IndexationUnavailable, c.indexation) << c.what;
    EXPECT_EQ(!reg->DiscountUnavailable, c.discount) << c.what;
  }
}

TEST_F(CGTAssetRegisterTest, YearsHeldCountFromTheAnniversary) {
  struct Case {
    const char* event;
    double years;
  } cases[] = {{"14/03/2009", 0}, {"15/03/2009", 0}, {"16/03/2009", 1}, {"15/03/2010", 1},
               {"16/03/2010", 2}, {"14/04/2009", 1}, {"14/02/2010", 1}};
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    Asset("15/03/2008", c.event, 5000);
    const auto reg = Run();
    EXPECT_EQ(reg->YearsHeld, c.years) << c.event;
    // Held for no whole year, only the "other" method is open.
    EXPECT_EQ(reg->IndexationUnavailable && reg->DiscountUnavailable, c.years == 0) << c.event;
  }
}

TEST_F(CGTAssetRegisterTest, EveryCostElementByItsCode) {
  Asset("20/07/1998", "30/06/2010", 20000);
  Elements({
      {"1 – Purchase/Acquisition cost", "20/07/1998", "10000", "", "Parcel"},
      {"1D – Instalment payment", "15/02/1999", "2000"},
      {"2A – Incidentals re holding and acquisition", "20/07/1998", "300.50"},
      {"2B – Incidentals re specific CGT event", "30/06/2010", "101.50"},
      {"3A – Costs of owning the asset", "01/01/2005", "500"},
      {"3B – Balancing charges", "01/01/2005", "400"},
      {"4 – Capital costs to increase/preserve value", "01/10/1999", "1000", "100"},
      {"5 – Capital costs to establish/maintain ownership", "15/01/1999", "200"},
      {"6C – Adjustments to the cost base", "01/01/2006", "-300"},
      {"6R – Adjustments to the reduced cost base", "01/01/2006", "-150"},
      {"2A – Incidentals re holding and acquisition", "19/07/1998", "999"},  // before the base date: left out
  });
  const auto reg = Run();
  const TQivoGrid& w = *reg->WorksheetGrid;
  // date, description, amount, excluded, net not indexed, (indexed), CPI, (event CPI), factor, cost
  // base, deducted for the reduced cost base, reduced amount. 3B, 6C and 6R make no row.
  const QStringList expected[] = {
      {"20/07/1998", "Parcel", "10000.00", "0.00", "10000.00", "", "121.30", "", "1.017", "10170.00", "0.00",
       "10000.00"},
      {"15/02/1999", "", "2000.00", "0.00", "2000.00", "", "121.80", "", "1.013", "2026.00", "0.00", "2000.00"},
      {"20/07/1998", "", "300.50", "0.00", "300.00", "", "121.30", "", "1.017", "305.00", "0.00", "300.50"},
      {"30/06/2010", "", "101.50", "0.00", "102.00", "", "123.40", "", "1.000", "102.00", "0.00", "101.50"},
      {"01/01/2005", "", "500.00", "0.00", "500.00", "", "", "", "", "500.00", "", ""},
      {"01/10/1999", "", "1000.00", "100.00", "900.00", "", "123.40", "", "1.000", "900.00", "100.00", "900.00"},
      {"15/01/1999", "", "200.00", "0.00", "200.00", "", "121.80", "", "1.013", "203.00", "0.00", "200.00"},
  };
  ASSERT_EQ(w.Rows.Count(), 8);  // and a blank row
  for (int r = 0; r < 7; ++r) EXPECT_EQ(RowOf(w, r), expected[r]) << r;
  EXPECT_EQ(RowOf(w, 7).join(QString()), QString());
  // Column totals 14002 (not indexed), 14206 (indexed), 13502 (reduced); 6C -300 on the first two,
  // 3B 400 with 6R -150 on the reduced cost base; 3A counts in the first two only.
  EXPECT_EQ(GetFieldVal(1106), 14002);
  EXPECT_EQ(GetFieldVal(1107), 14206);
  EXPECT_EQ(GetFieldVal(1108), 13502);
  EXPECT_EQ(GetFieldType(1106), dtCurrencyCnt);
  EXPECT_EQ(reg->BalancingAdjustment1, -300);
  EXPECT_EQ(reg->BalancingAdjustment2, -300);
  EXPECT_EQ(reg->BalancingAdjustment3, 250);
  EXPECT_EQ(reg->CostBase1, 13702);
  EXPECT_EQ(reg->CostBase2, 13906);
  EXPECT_EQ(reg->CostBase3, 13752);
  EXPECT_EQ(reg->AdjustedCostBase2, 13906);
  EXPECT_EQ(reg->EventCostNonIndexed, 102);
  EXPECT_EQ(reg->EventCostIndexed, 102);
  EXPECT_EQ(reg->EventCostReduced, 101.5);
  EXPECT_EQ(reg->IndexedGain, 6094);
  EXPECT_EQ(reg->DiscountGain, 6298);
  EXPECT_EQ(reg->OtherGain, 6298);
  EXPECT_EQ(reg->Loss, -6248);  // no loss
  EXPECT_EQ(reg->YearsHeld, 11);
  EXPECT_FALSE(reg->IndexationUnavailable || reg->DiscountUnavailable);
  EXPECT_EQ(reg->EventCPI, 123.4);
  // The register rows: the elements as entered, then the proceeds.
  const TQivoGrid& a = *reg->AssetRegisterGrid;
  ASSERT_EQ(a.Rows.Count(), 12);
  EXPECT_EQ(RowOf(a, 0), (QStringList{"", "20/07/1998", "", "Parcel", "1", "", "10000", "", "", "", ""}));
  EXPECT_EQ(RowOf(a, 6)[7], "100");  // code 4: excluded from both cost bases
  EXPECT_EQ(RowOf(a, 6)[8], "100");
  EXPECT_EQ(RowOf(a, 10),
            (QStringList{"30/06/2010", "30/06/2010", "", "Capital proceeds", "O", "O", "20000.00", "", "", "", ""}));
  EXPECT_TRUE(FieldChecked(1196));
}

TEST_F(CGTAssetRegisterTest, ExcludedAmountsOfTheAdjustmentsGoToOneCostBaseOnly) {
  Asset("01/07/2005", "30/06/2010", 1000);
  Elements({{"3A – Costs of owning the asset", "01/01/2006", "500", "20"},
            {"3B – Balancing charges", "01/01/2006", "50", "5"},
            {"6C – Adjustments to the cost base", "01/01/2006", "-30", "7"},
            {"6R – Adjustments to the reduced cost base", "01/01/2006", "-40", "9"}});
  const auto reg = Run();
  const TQivoGrid& a = *reg->AssetRegisterGrid;
  // Cost base adjustment (7) and reduced cost base adjustment (8) by code.
  EXPECT_EQ(RowOf(a, 0).mid(7, 2), (QStringList{"20", ""}));
  EXPECT_EQ(RowOf(a, 1).mid(7, 2), (QStringList{"", "5"}));
  EXPECT_EQ(RowOf(a, 2).mid(7, 2), (QStringList{"7", ""}));
  EXPECT_EQ(RowOf(a, 3).mid(7, 2), (QStringList{"", "9"}));
}

TEST_F(CGTAssetRegisterTest, BalancingAdjustmentsTakeTheFirstElementThatCounts) {
  struct Case {
    const char* what;
    double suppliedReduced;
    std::initializer_list<TElement> elements;
    double adjustment1, adjustment3;
  } cases[] = {
      {"two 6C elements: the first counts",
       0,
       {{"6C – Adjustments to the cost base", "01/01/2006", "300"},
        {"6C – Adjustments to the cost base", "01/01/2006", "200"}},
       300,
       0},
      {"two 3B then two 6R: the first 6R adds to the charge, the second is left out",
       0,
       {{"3B – Balancing charges", "01/01/2006", "400"},
        {"3B – Balancing charges", "01/01/2006", "900"},
        {"6R – Adjustments to the reduced cost base", "01/01/2006", "-100"},
        {"6R – Adjustments to the reduced cost base", "01/01/2006", "-50"}},
       0,
       300},
      {"a 6R alone", 0, {{"6R – Adjustments to the reduced cost base", "01/01/2006", "-70"}}, 0, -70},
      {"a supplied adjustment makes 3B and 6R count for nothing",
       100,
       {{"3B – Balancing charges", "01/01/2006", "400"},
        {"6R – Adjustments to the reduced cost base", "01/01/2006", "-100"}},
       0,
       100},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    Asset("01/07/2005", "30/06/2010", 1000);
    Elements(c.elements);
    TCGTAssetRegister reg;
    reg.BalancingAdjustment3 = c.suppliedReduced;
    BuildAssetRegisterRows(reg);
    reg.Calculate();
    EXPECT_EQ(reg.BalancingAdjustment1, c.adjustment1) << c.what;
    EXPECT_EQ(reg.BalancingAdjustment2, c.adjustment1) << c.what;
    EXPECT_EQ(reg.BalancingAdjustment3, c.adjustment3) << c.what;
    EXPECT_EQ(reg.CostBase3, c.adjustment3) << c.what;
  }
}

TEST_F(CGTAssetRegisterTest, APartDisposedOfKeepsTheEventsOwnCostsWhole) {
  // 10000 of cost, 1000 of it incidental to the event (2B): 40% disposed of takes 1000 + 40% of
  // 9000 = 4600 as the cost base of every method.
  Asset("01/07/2000", "30/06/2010", 8000);
  SetFieldVal(743, 40);
  Elements({{"1 – Purchase/Acquisition cost", "01/07/2000", "9000"},
            {"2B – Incidentals re specific CGT event", "30/06/2010", "1000"}});
  const auto reg = Run();
  EXPECT_EQ(reg->CostBase1, 10000);
  EXPECT_EQ(reg->CostBaseDiscountGain, 4600);
  EXPECT_EQ(reg->CostBaseIndexedGain, 4600);
  EXPECT_EQ(reg->CostBaseLoss, 4600);
  EXPECT_EQ(reg->CostBaseOtherGain, 4600);
  EXPECT_EQ(reg->DiscountGain, 3400);
  EXPECT_EQ(reg->Loss, -3400);
  // All of it, or no percentage: the whole cost base.
  for (double p : {0.0, 100.0}) {
    SetFieldVal(743, p);
    EXPECT_EQ(Run()->CostBaseDiscountGain, 10000) << p;
  }
}

TEST_F(CGTAssetRegisterTest, DaysNotExemptTakeTheirShareOfEveryResult) {
  // 200 of 400 days: half of a gain of 5001 is 2500.5, which rounds to the even 2500.
  Asset("01/07/2000", "30/06/2010", 15001);
  Elements({{"1 – Purchase/Acquisition cost", "01/07/2000", "10000"}});
  SetFieldVal(744, 200);
  SetFieldVal(745, 400);
  const auto reg = Run();
  EXPECT_EQ(reg->DiscountGain, 2500);
  EXPECT_EQ(reg->IndexedGain, 2500);
  EXPECT_EQ(reg->OtherGain, 2500);
  EXPECT_EQ(reg->Loss, -2500);
  SetFieldVal(742, 15003);  // 2501.5 rounds to 2502
  EXPECT_EQ(Run()->DiscountGain, 2502);
  SetFieldVal(742, 5000);  // a loss of 5000: 2500
  EXPECT_EQ(Run()->Loss, 2500);
}

// A file may hold any amount in the money range in the fields that share out the result. A share
// that cannot be (a percentage disposed of outside 0..100, more days not exempt than days) shares
// out nothing, and no result leaves the money range, however far apart proceeds and costs are.
TEST_F(CGTAssetRegisterTest, SharesThatCannotBeLeaveTheResultWholeAndInTheMoneyRange) {
  struct Case {
    const char* what;
    double percentage, notExempt, days;
    double discountGain, loss;
  } cases[] = {
      {"1e14 days not exempt of 1", 0, 1e14, 1, 5001, -5001},
      {"401 days not exempt of 400", 0, 401, 400, 5001, -5001},
      {"400 days not exempt of 400", 0, 400, 400, 5001, -5001},
      {"1e14 per cent disposed of", 1e14, 0, 0, 5001, -5001},
      {"-1e14 per cent disposed of", -1e14, 0, 0, 5001, -5001},
      {"150 per cent disposed of", 150, 0, 0, 5001, -5001},
      {"50 per cent disposed of", 50, 0, 0, 10001, -10001},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    Asset("01/07/2000", "30/06/2010", 15001);
    Elements({{"1 – Purchase/Acquisition cost", "01/07/2000", "10000"}});
    SetFieldVal(743, c.percentage);
    SetFieldVal(744, c.notExempt);
    SetFieldVal(745, c.days);
    const auto reg = Run();
    EXPECT_EQ(reg->DiscountGain, c.discountGain) << c.what;
    EXPECT_EQ(reg->IndexedGain, c.discountGain) << c.what;
    EXPECT_EQ(reg->Loss, c.loss) << c.what;
  }
  // Proceeds and a cost base at opposite ends of the range: the gain and the loss stop at its ends.
  ResetFieldStoreForTest();
  Asset("01/07/2000", "30/06/2010", 1e14);
  Elements({{"1 – Purchase/Acquisition cost", "01/07/2000", "-100000000000000"}});
  SetFieldVal(744, 1);
  SetFieldVal(745, 1);
  auto reg = Run();
  EXPECT_EQ(reg->DiscountGain, 1e14);
  EXPECT_EQ(reg->OtherGain, 1e14);
  EXPECT_EQ(reg->Loss, -1e14);
  ResetFieldStoreForTest();
  Asset("01/07/2000", "30/06/2010", 1);
  Elements({{"1 – Purchase/Acquisition cost", "01/07/2000", "100000000000000"},
            {"2A – Incidentals to acquire", "01/07/2000", "100000000000000"}});
  reg = Run();
  EXPECT_EQ(reg->CostBase1, 1e14);
  EXPECT_EQ(reg->Loss, 1e14 - 1);
}

TEST_F(CGTAssetRegisterTest, NilResultsAreEnteredZerosAndPersonalUseAssetsMakeNoLoss) {
  struct Case {
    const char* type;
    double proceeds;
    double gain, loss;
  } cases[] = {
      {"SN", 5000, ENTERED_ZERO, ENTERED_ZERO},  // proceeds equal to the cost base
      {"SN", 4200, ENTERED_ZERO, 800},
      {"P", 4200, ENTERED_ZERO, ENTERED_ZERO},  // a personal-use asset
      {"P ", 4200, ENTERED_ZERO, ENTERED_ZERO},
      {"A", 4200, ENTERED_ZERO, 800},  // a collectable keeps its loss
      {"P", 5600, 600, -600},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    Asset("01/07/2005", "30/06/2010", c.proceeds);
    Elements({{"1 – Purchase/Acquisition cost", "01/07/2005", "5000"}});
    const auto reg = Run(c.type);
    EXPECT_EQ(reg->DiscountGain, c.gain) << c.type << " " << c.proceeds;
    EXPECT_EQ(reg->Loss, c.loss) << c.type << " " << c.proceeds;
  }
}

TEST_F(CGTAssetRegisterTest, AmountsRoundHalfToEven) {
  Asset("01/07/2005", "30/06/2010", 1000);
  Elements({{"1 – Purchase/Acquisition cost", "01/07/2005", "100.50"},
            {"1 – Purchase/Acquisition cost", "01/07/2005", "101.50"},
            {"1 – Purchase/Acquisition cost", "01/07/2005", "102.51", "0.02"}});
  const auto reg = Run();
  const TQivoGrid& w = *reg->WorksheetGrid;
  EXPECT_EQ(RowOf(w, 0)[4], "100.00");
  EXPECT_EQ(RowOf(w, 1)[4], "102.00");
  EXPECT_EQ(RowOf(w, 2)[4], "102.00");  // 102.49
  EXPECT_EQ(RoundRatioEven(-5, 2), -2);
  EXPECT_EQ(RoundRatioEven(-7, 2), -4);
  EXPECT_EQ(RoundRatioEven(7, 0), 0);
}

TEST_F(CGTAssetRegisterTest, IndexOfTheQuarterAndTheFactor) {
  EXPECT_EQ(GetCPIIndex(QDate(1986, 2, 15)), 74.4);
  EXPECT_EQ(GetCPIIndex(QDate(1985, 3, 1)), 0);
  for (const QDate& d : {QDate(2009, 7, 1), QDate(2009, 12, 31), QDate(2010, 6, 30)}) EXPECT_EQ(GetCPIIndex(d), 123.4);
  // An element of a quarter without an index takes the event's: factor 1. One of February 1986:
  // 123.4 / 74.4 = 1.6586 gives 1.659. Elements are indexed however long the asset was held.
  Asset("01/01/1985", "30/06/2010", 9000);
  Elements({{"1 – Purchase/Acquisition cost", "01/03/1985", "1000"},
            {"4 – Capital costs to increase/preserve value", "15/02/1986", "1000"}});
  const auto reg = Run();
  EXPECT_EQ(RowOf(*reg->WorksheetGrid, 0).mid(6, 4), (QStringList{"123.40", "", "1.000", "1000.00"}));
  EXPECT_EQ(RowOf(*reg->WorksheetGrid, 1).mid(6, 4), (QStringList{"74.40", "", "1.659", "1659.00"}));
  // Without a valid event date the event's index is 123.4.
  ResetFieldStoreForTest();
  Asset("20/07/1998", "", 0);
  EXPECT_EQ(Run()->EventCPI, 123.4);
}

TEST_F(CGTAssetRegisterTest, ACostBaseBroughtForwardIsIndexedFromItsDate) {
  // Section 2: a cost base calculated on 20/07/1998 (index 121.3, factor 1.017).
  Asset("01/01/1990", "30/06/2010", 20000);
  SetFieldStr(729, QStringLiteral("20/07/1998"));
  SetFieldVal(734, 10000);
  SetFieldVal(735, 9000);
  SetFieldVal(736, 8000);
  SetFieldChecked(722);  // a rollover from a marriage breakdown
  const auto reg = Run();
  const TQivoGrid& w = *reg->WorksheetGrid;
  EXPECT_EQ(RowOf(w, 0), (QStringList{"20/07/1998", "Cost base - indexed", "10000.00", "", "", "10000.00", "121.30",
                                      "123.40", "1.017", "10170.00", "", ""}));
  EXPECT_EQ(RowOf(w, 1), (QStringList{"20/07/1998", "Cost base - discount/non-indexed", "9000.00", "", "9000.00", "",
                                      "", "", "", "", "", ""}));
  EXPECT_EQ(RowOf(w, 2),
            (QStringList{"20/07/1998", "Reduced cost base", "8000.00", "", "", "", "", "", "", "", "", "8000.00"}));
  EXPECT_EQ(reg->CostBase1, 9000);
  EXPECT_EQ(reg->CostBase2, 10170);
  EXPECT_EQ(reg->CostBase3, 8000);
  const TQivoGrid& a = *reg->AssetRegisterGrid;
  EXPECT_EQ(RowOf(a, 0),
            (QStringList{"", "20/07/1998", "", "Cost base - indexed", "1A", "", "10000.00", "", "", "", ""}));
  EXPECT_EQ(RowOf(a, 3)[9], "Y");
  // Adjusted by non-assessable payments (1151-1154) they come first; an asset held for no whole
  // year is not indexed (the event's index is that of January-March 1991).
  SetFieldStr(1151, QStringLiteral("01/02/2010"));
  SetFieldVal(1152, 7000);
  SetFieldVal(1153, 7500);
  SetFieldVal(1154, 6000);
  SetFieldStr(739, QStringLiteral("01/01/1991"));
  const auto adjusted = Run();
  EXPECT_EQ(RowOf(*adjusted->AssetRegisterGrid, 1)[3], "Adjusted Cost base - discount/non-indexed");
  EXPECT_EQ(RowOf(*adjusted->WorksheetGrid, 0).mid(6, 4), (QStringList{"100.00", "105.80", "1.000", "7500.00"}));
}

TEST_F(CGTAssetRegisterTest, DatesThatMustBeDatesStopTheCalculation) {
  Asset("01/07/2005", "30/06/2010", 1000);
  Elements({{"1 – Purchase/Acquisition cost", "31/02/2006", "500"}});
  // The error names the text that is no date, so that a screen can tell the user which one.
  const auto badDate = [](TCGTAssetRegister& reg) {
    try {
      BuildAssetRegisterRows(reg);
    } catch (const EDateConvertError& e) {
      return e.Text;
    }
    return QStringLiteral("no error");
  };
  TCGTAssetRegister reg;
  EXPECT_EQ(badDate(reg), QStringLiteral("31/02/2006"));
  ResetFieldStoreForTest();
  Asset("01/07/2005", "30/06/2010", 1000);
  SetFieldVal(735, 900);  // a cost base without the date of its calculation
  TCGTAssetRegister reg2;
  EXPECT_EQ(badDate(reg2), QString());
}

TEST_F(CGTAssetRegisterTest, SimpleWorksheetsNameTheirElementsByCaption) {
  Asset("01/07/2005", "30/06/2010", 1000);
  SetFieldLst(737, QStringList{"Acquisition or purchase cost of the CGT asset", "01/07/2005", "600", "", "",
                               "Incidental costs that relate to the CGT event", "30/06/2010", "50", "", ""});
  TCGTAssetRegister reg;
  reg.SimpleWorksheet = true;
  reg.CostElementGridId = CGTSimpleWSCostElementGrid;
  reg.OpenWorksheetKind = 1907;
  BuildAssetRegisterRows(reg);
  reg.Calculate();
  EXPECT_EQ(RowOf(*reg.AssetRegisterGrid, 1).mid(3, 2),
            (QStringList{"Incidental costs that relate to the CGT event", "2B"}));
  EXPECT_EQ(RowOf(*reg.WorksheetGrid, 1)[1], "Incidental costs that relate to the CGT event");
  EXPECT_EQ(reg.EventCostNonIndexed, 50);
  QString text = QStringLiteral("unchanged");
  GetCostElementCaption(QStringLiteral("Something else"), text);
  EXPECT_EQ(text, "unchanged");
  GetCostElementCaption(QStringLiteral("Instalment payment"), text);
  EXPECT_EQ(text, "1D - Instalment payment");
}

}  // namespace
