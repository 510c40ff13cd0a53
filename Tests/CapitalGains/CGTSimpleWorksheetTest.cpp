// A simple worksheet computes what the full worksheets compute for the same asset. Index of every
// quarter from July 1999 on: 123.4, so indexation is closed to these assets and only the discount
// (held a year or more) or the other method (held less) applies.

#include "../Calc/CalcFixture.h"
#include "CGTAssetRegister.h"
#include "CGTSimpleWorksheet.h"

namespace {

struct TShareCost {
  const char* caption;  // the simple worksheet's cost element
  const char* code;     // the full worksheets' code of the same element
  const char* incurred;
  const char* amount;
  const char* excluded;
};

class CGTSimpleWorksheetTest : public CalcFixture {
 protected:
  static void Sale(const char* acquired, const char* event, double proceeds) {
    SetFieldStr(710, QStringLiteral("BHP shares"));
    SetFieldStr(726, QString::fromLatin1(acquired));
    SetFieldStr(739, QString::fromLatin1(event));
    SetFieldVal(742, proceeds);
  }
  // The cost elements as the simple worksheet's table holds them (5 cells a row).
  static void SimpleCosts(std::initializer_list<TShareCost> rows) {
    QStringList cells;
    for (const TShareCost& r : rows)
      cells << QString::fromLatin1(r.caption) << QString::fromLatin1(r.incurred) << QString::fromLatin1(r.amount)
            << QString::fromLatin1(r.excluded) << QString();
    SetFieldLst(737, cells);
  }
  // The same elements as the full worksheets' table holds them (8 cells a row).
  static void FullCosts(std::initializer_list<TShareCost> rows) {
    QStringList cells;
    for (const TShareCost& r : rows)
      cells << QString::fromLatin1(r.code) + QStringLiteral(" - ") + QString::fromLatin1(r.caption)
            << QString::fromLatin1(r.incurred) << QString() << QStringLiteral("cost") << QString::fromLatin1(r.amount)
            << QString::fromLatin1(r.excluded) << QString() << QString();
    SetFieldLst(737, cells);
  }
  static std::vector<double> Results() {
    std::vector<double> out;
    for (int f : CGTSimpleResultFields) out.push_back(GetFieldVal(f));
    return out;
  }
};

TEST_F(CGTSimpleWorksheetTest, TheSameShareSaleGivesTheFullWorksheetsResults) {
  struct SaleCase {
    const char* what;
    const char* acquired;
    double proceeds;
    TCGTSimpleResultGroups open;
    double discountGain, otherGain, loss;
  };
  const SaleCase cases[] = {
      {"held five years: the discount method", "15/03/2005", 15000, {false, true, false, false}, 4850, 0, 0},
      {"held under a year: the other method", "01/09/2009", 15000, {false, false, true, false}, 0, 4850, 0},
      {"a loss closes the other method", "01/09/2009", 9000, {false, false, false, true}, 0, 0, 1150},
  };
  for (const SaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Bought with its costs on the day of acquisition; the costs of the sale on the day of sale.
    const std::initializer_list<TShareCost> costs = {
        {"Acquisition or purchase cost of the CGT asset", "1", c.acquired, "10000", ""},
        {"Incidental costs to acquire the CGT asset", "2A", c.acquired, "150", "50"},
        {"Incidental costs that relate to the CGT event", "2B", "20/05/2010", "50", ""}};
    ResetFieldStoreForTest();
    // The full worksheets: the one-asset calculation over their own table.
    Sale(c.acquired, "20/05/2010", c.proceeds);
    FullCosts(costs);
    TCGTAssetRegister full;
    full.AssetTypeCode = QStringLiteral("SN");
    BuildAssetRegisterRows(full);
    full.Calculate();
    // The simple worksheet for shares.
    ResetFieldStoreForTest();
    Sale(c.acquired, "20/05/2010", c.proceeds);
    SimpleCosts(costs);
    TCGTSimpleResultGroups open;
    ASSERT_TRUE(CalculateSimpleWorksheet(1906, QStringLiteral("SN"), open));
    EXPECT_EQ(open.indexation, c.open.indexation);
    EXPECT_EQ(open.discount, c.open.discount);
    EXPECT_EQ(open.other, c.open.other);
    EXPECT_EQ(open.loss, c.open.loss);
    const std::vector<double> r = Results();
    // What the choice table takes from the worksheet: the gain of each method and the loss.
    EXPECT_EQ(r[5], c.open.discount ? full.DiscountGain : 0);
    EXPECT_EQ(r[8], c.open.other ? full.OtherGain : 0);
    EXPECT_EQ(r[11], c.open.loss ? full.Loss : 0);
    EXPECT_NEAR(r[5], c.discountGain, 0.01);
    EXPECT_NEAR(r[8], c.otherGain, 0.01);
    EXPECT_NEAR(r[11], c.loss, 0.01);
    if (c.open.discount) {
      EXPECT_EQ(r[3], full.ProceedsDiscountGain);
      EXPECT_EQ(r[4], full.CostBaseDiscountGain);
    }
    EXPECT_TRUE(FieldChecked(1196));  // the proceeds are in the register rows
    EXPECT_EQ(GetFieldVal(1123), c.proceeds);
    ASSERT_TRUE(GetFieldLst(1105));
    EXPECT_TRUE(GetFieldLst(1105)->join(QString()).contains(QStringLiteral("Acquisition or purchase cost")));
  }
}

TEST_F(CGTSimpleWorksheetTest, AnIncompleteOrUnreadableWorksheetHasNoResults) {
  Sale("15/03/2005", "20/05/2010", 15000);
  SimpleCosts({{"Acquisition or purchase cost of the CGT asset", "1", "15/03/2005", "10000", ""}});
  TCGTSimpleResultGroups open;
  ASSERT_TRUE(CalculateSimpleWorksheet(1906, QStringLiteral("SN"), open));
  EXPECT_EQ(GetFieldVal(1135), 5000);
  // A date the calculation cannot read blanks every result.
  SimpleCosts({{"Acquisition or purchase cost of the CGT asset", "1", "31/02/2005", "10000", ""}});
  EXPECT_FALSE(CalculateSimpleWorksheet(1906, QStringLiteral("SN"), open));
  for (int f : CGTSimpleResultFields) EXPECT_TRUE(FieldEmpty(f)) << f;
  // So does a missing event date, once the table is right again.
  SimpleCosts({{"Acquisition or purchase cost of the CGT asset", "1", "15/03/2005", "10000", ""}});
  SetFieldStr(739, QString());
  EXPECT_FALSE(CalculateSimpleWorksheet(1906, QStringLiteral("SN"), open));
  EXPECT_TRUE(FieldEmpty(1135));
  EXPECT_FALSE(open.discount);
}

}  // namespace
