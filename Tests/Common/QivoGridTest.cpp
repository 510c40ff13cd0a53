/*
 * Checks how grids are described in the XML configuration and how their cells travel to and from
 * the field store. The configuration gives a grid its column count and its Tag, the number of the
 * list field that holds its cells. That field is one flat list, row after row, so the column count
 * decides where a row starts. Totals come in two kinds: the utility functions load the field and
 * throw on unreadable text, while the methods of a loaded grid read such cells as zero.
 */
#include "FieldStore.h"
#include "Money.h"
#include "QivoGrid.h"
#include "TestSupport.h"
#include "XMLResources.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {
// Equals the version attribute of the GridDef element in the configuration, which the first test
// checks.
const QString kDef = QStringLiteral("GridDef2010");

// Puts cells straight into a grid without going through its field. Short rows are not padded, so
// callers pass the cells they need.
void AddRow(TQivoGrid& grid, const QStringList& cells) {
  TQivoGridRow& row = grid.Rows.Add();
  for (const QString& cell : cells) row.Cells.Add().Value = cell;
}

TEST(QivoXMLResourceTest, FindsResourcesWithoutRegardToCase) {
  for (const char* name : {"GRIDCONFIG", "gridconfig", "GridConfig.XML"})
    EXPECT_TRUE(TQivoXMLResource::LoadTextResource(name).contains("<GridResource>")) << name;

  // The flag tells a resource name (true) from XML text passed directly (false). An empty node
  // name gives the root element.
  const TQivoXMLResource r("gridconfig", true);
  EXPECT_EQ(r.FindNode("").tagName(), "GridResource");
  const QDomElement def = r.FindNode("GridDef");
  EXPECT_EQ(TQivoXMLResource::GetAttribute(def, "version"), "GridDef2010");
  EXPECT_EQ(TQivoXMLResource::GetAttribute(def, "taxyear"), "2010");
  // A missing attribute reads as an empty text and a missing node as a null element; neither
  // throws.
  EXPECT_EQ(TQivoXMLResource::GetAttribute(def, "nosuch"), "");
  EXPECT_TRUE(r.FindNode("NoSuchNode").isNull());
}

TEST(QivoXMLResourceTest, TextResourceLinesEndInCrLf) {
  const QString text = TQivoXMLResource::LoadTextResource("GRIDCONFIG");
  EXPECT_TRUE(text.startsWith("<?xml"));
  EXPECT_TRUE(text.endsWith("</GridResource>\r\n"));
  // Finds a line feed without a carriage return before it. One at the very start would escape the
  // pattern, but the first check rules that out.
  EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n")));
}

TEST(QivoXMLResourceTest, MissingOrMalformedDocumentsNameTheDocument) {
  try {
    // A constructor that returned normally would reach FAIL, so the catch block cannot be skipped
    // unnoticed.
    TQivoXMLResource r("NOSUCHDOC", true);
    FAIL() << "no exception";
  } catch (const EQivoXMLResourceError& e) {
    EXPECT_TRUE(QString(e.what()).contains("NOSUCHDOC")) << e.what();
  }
  EXPECT_THROW(TQivoXMLResource("<a><b></a>", false), EQivoXMLResourceError);
  // With two matching elements, the first in document order is found.
  const TQivoXMLResource r("<Root><Item name=\"x\"/><Item name=\"y\"/></Root>", false);
  EXPECT_EQ(TQivoXMLResource::GetAttribute(r.FindNode("Item"), "name"), "x");
}

TEST(GridConfigTest, HoldsEveryGridOfTheYear) {
  const TQivoXMLResource r("GRIDCONFIG", true);
  int grids = 0;
  for (QDomElement g = r.FindNode("GridDef").firstChildElement("Grid"); !g.isNull(); g = g.nextSiblingElement("Grid")) {
    ++grids;
    int columns = 0;
    for (QDomElement c = g.firstChildElement("Column"); !c.isNull(); c = c.nextSiblingElement("Column")) {
      // Column ids must run 0, 1, 2 and so on in document order, because a column's id is also the
      // position of its cell in a row. The counter serves as both the expected id and the total
      // compared with colcount.
      EXPECT_EQ(c.attribute("id").toInt(), columns) << g.attribute("id").toStdString();
      ++columns;
    }
    EXPECT_EQ(columns, g.attribute("colcount").toInt()) << g.attribute("id").toStdString();
  }
  // As many grids as ids; the loop at the end then shows that no id is without columns.
  EXPECT_EQ(grids, GRID_ID_COUNT);

  // Every grid id is configured, with the list field and row length of its table.
  const struct {
    TGridId id;
    int tag, cols;
  } grids2010[] = {{Y5Grid, 401, 8},
                   {T5Grid, 813, 13},
                   {CGTAssetRegisterGrid, 1102, 11},
                   {CGTCostElementGrid, 737, 8},
                   {CGTSimpleWSCostElementGrid, 737, 5},
                   {PartnershipsGrid, 894, 16},
                   {SuperCoSummaryGrid, 2814, 4}};
  // Tag and width are checked together because grids can share a field: two of these use 737, one
  // with 8 columns and the other with 5.
  for (const auto& g : grids2010) {
    const TQivoGrid grid(g.id, kDef);
    EXPECT_EQ(grid.Tag, g.tag) << GridIdName(g.id).toStdString();
    EXPECT_EQ(grid.ColCount, g.cols) << GridIdName(g.id).toStdString();
  }
  for (int i = 0; i < GRID_ID_COUNT; ++i) EXPECT_GT(TQivoGrid(TGridId(i), kDef).ColCount, 0) << i;
}

// An unknown or differently cased descriptor gives 0 and no error. The first column has index 0
// too, so the result alone does not tell the two apart.
TEST(GridConfigTest, ColumnIndexByDescriptor) {
  const struct {
    TGridId grid;
    const char* descriptor;
    int index;
  } cases[] = {
      {GrossInterestGrid, "GrossInterestAmt", 1}, {GrossInterestGrid, "Delete", 10},
      {DividendsGrid, "FrankingCrdt", 3},         {TrustsGrid, "National rental affordability scheme tax offset", 13},
      {CGTWorksheetsGrid, "ReducedAmount", 11},   {GrossInterestGrid, "NoSuchColumn", 0},
      {GrossInterestGrid, "grossinterestamt", 0},  // descriptors are exact
  };
  for (const auto& c : cases) EXPECT_EQ(TQivoGridUtils::ColumnIndex(c.descriptor, c.grid), c.index) << c.descriptor;
}

class QivoGridTest : public ::testing::Test {
 protected:
  // Lists stored by one test would otherwise be loaded by the next one that uses the same grid.
  void SetUp() override { ResetFieldStoreForTest(); }
  // Fills the list field of a grid with rows of cells.
  static void Fill(TGridId id, const std::vector<QStringList>& rows) {
    // Built only to learn the field number and row length. Short rows are then padded to that
    // length, since a missing cell would shift all later rows in the flat list.
    const TQivoGrid g(id, kDef);
    auto list = std::make_unique<QStringList>();
    for (const QStringList& r : rows) {
      QStringList row = r;
      while (row.size() < g.ColCount) row << QString();
      *list += row;
    }
    // The field store takes ownership of the list.
    SetFieldLst(g.Tag, std::move(list));
  }
};

TEST_F(QivoGridTest, LoadsWholeRowsAndIgnoresALeftoverLine) {
  QStringList lines;
  for (int i = 0; i < 23; ++i) lines << QString::number(i);
  SetFieldLst(409, lines);
  const auto grid = TQivoGridUtils::LoadGrid(GrossInterestGrid, kDef);
  EXPECT_TRUE(grid->HasData);
  ASSERT_EQ(grid->Rows.Count(), 2);
  EXPECT_EQ(grid->Rows.GetItem(1).Cells.GetItem(0).Value, "11");
  EXPECT_EQ(grid->Rows.GetItem(1).Cells.GetItem(10).Value, "21");

  const auto empty = TQivoGridUtils::LoadGrid(DividendsGrid, kDef);
  EXPECT_FALSE(empty->HasData);
  EXPECT_EQ(empty->Rows.Count(), 0);
}

TEST_F(QivoGridTest, SavesCellsRowByRowIntoItsField) {
  TQivoGrid grid(DividendDeductionsGrid, kDef);
  grid.InsertRow(0);
  grid.InsertRow(0);
  grid.Rows.GetItem(0).Cells.GetItem(0).SetAsString("first");
  // 123450 units are 12.3450, saved as "12.345" without the trailing zero. The cell that was never
  // set is saved as an empty text, so the list still has two entries per row.
  grid.Rows.GetItem(1).Cells.GetItem(1).SetAsCurrency(123450);
  grid.Rows.GetItem(0).Cells.GetItem(1).SetAsString("-7");
  grid.SaveToField();
  ASSERT_NE(GetFieldLst(830), nullptr);
  EXPECT_EQ(*GetFieldLst(830), (QStringList{"first", "-7", "", "12.345"}));
}

TEST_F(QivoGridTest, CellConversions) {
  TQivoGridCell c;
  EXPECT_EQ(CurrencyTextToUnits(c.Value), 0);
  const struct {
    const char* text;
    // A unit is a ten-thousandth: "1.23456" is 12345.6 units and becomes 12346, while "0.00005" is
    // exactly half a unit and goes to the even 0.
    int64_t units;
  } money[] = {{"10.10", 101000}, {"-0.2", -2000}, {" 5 ", 50000}, {"1.23456", 12346}, {"0.00005", 0}};
  for (const auto& m : money) EXPECT_EQ(CurrencyTextToUnits(QString::fromLatin1(m.text)), m.units) << m.text;
  // "1e30" is a well-formed number but too large for an amount, so it throws like the unreadable
  // texts.
  for (const char* bad : {"abc", "1,000", "$5", "inf", "1e30"})
    EXPECT_THROW(CurrencyTextToUnits(QString::fromLatin1(bad)), EConvertError) << bad;
  for (int64_t units : {int64_t(0), int64_t(-12345), int64_t(50000), int64_t(101000)}) {
    c.SetAsCurrency(units);
    EXPECT_EQ(CurrencyTextToUnits(c.Value), units) << c.Value.toStdString();
  }
  c.SetAsCurrency(-12345);
  EXPECT_EQ(c.Value, "-1.2345");
}

// Plain amount texts are read without the locale; the result is the locale's reading rounded to
// units, for texts on both sides of the plain form.
TEST_F(QivoGridTest, PlainAmountsReadAsTheLocaleReadsThem) {
  TQivoGridCell c;
  for (const char* text : {"0", "-0.00", "0.1", "12.3456", "-12.3456", " 1234567.89 ", "999999999999999", "99999999999",
                           "99999999999", "99999999999.9999", "123456789012.3456", "0.00001", "7.", ".5", "00042.5"}) {
    bool ok = false;
    // Rounds ties to even under the default rounding mode, as the conversion under test does.
    const double units = std::nearbyint(QLocale::c().toDouble(QString(text).trimmed(), &ok) * 10000);
    c.Value = text;
    // The bound lies just under the largest int64_t, so the cast below stays defined.
    // "999999999999999" is nearly 1e19 units and must throw.
    if (!ok || std::fabs(units) >= 9.2e18) {
      EXPECT_THROW(CurrencyTextToUnits(c.Value), EConvertError) << text;
      continue;
    }
    EXPECT_EQ(CurrencyTextToUnits(c.Value), static_cast<int64_t>(units)) << text;
  }
}

TEST_F(QivoGridTest, UtilityColumnTotalsAreExactInUnits) {
  Fill(GrossInterestGrid, {{"a", "10.10"}, {"b", ""}, {"c", "0.20", "1"}});
  // 101000 + 2000 units are exactly 10.3; adding 10.1 and 0.2 as doubles would miss it.
  EXPECT_EQ(TQivoGridUtils::ColumnTotal(GrossInterestGrid, kDef, "GrossInterestAmt"), 10.3);
  // The old content must be replaced, not added to. The result has one total per descriptor, with
  // 0.0 for an empty descriptor.
  TQivoGridDoubleArray totals{99.0};
  TQivoGridUtils::ColumnTotals(GrossInterestGrid, kDef, totals, {"GrossInterestAmt", "", "TFNAmountWithheld"});
  EXPECT_EQ(totals, (TQivoGridDoubleArray{10.3, 0.0, 1.0}));
  EXPECT_FALSE(TQivoGridUtils::ColumnIsEmpty(GrossInterestGrid, kDef, "TFNAmountWithheld"));
  EXPECT_TRUE(TQivoGridUtils::ColumnIsEmpty(GrossInterestGrid, kDef, "NumAccountHolders"));
  EXPECT_TRUE(TQivoGridUtils::ColumnIsEmpty(DividendsGrid, kDef, "FrankedAmt"));  // no rows

  Fill(GrossInterestGrid, {{"a", "ten"}});
  EXPECT_THROW(TQivoGridUtils::ColumnTotal(GrossInterestGrid, kDef, "GrossInterestAmt"), EConvertError);
}

TEST_F(QivoGridTest, ScreenColumnTotalAndSign) {
  const auto total = [](std::vector<QStringList> rows) {
    TQivoGrid g(DividendDeductionsGrid, kDef);
    for (const QStringList& r : rows) AddRow(g, r);
    return g.ColumnTotal(1);
  };
  // ENTERED_ZERO reports a zero the user typed. Amounts that cancel out, such as 5 and -5, and a
  // grid without rows give a plain 0.0.
  EXPECT_EQ(total({{"a", "0"}, {"b", ""}}), ENTERED_ZERO);
  EXPECT_EQ(total({{"a", "0.00"}}), ENTERED_ZERO);
  EXPECT_EQ(total({{"a", "5"}, {"b", "-5"}}), 0.0);
  // Currency signs and thousands separators are accepted; "x" and "1-2" count as zero.
  EXPECT_EQ(total({{"a", "$1,234.50"}, {"b", "x"}, {"c", "1-2"}}), 1234.5);
  EXPECT_EQ(total({{"a", "0"}, {"b", "2.5"}}), 2.5);
  EXPECT_EQ(total({}), 0.0);

  const auto sign = [](std::vector<QStringList> rows) {
    TQivoGrid g(DividendDeductionsGrid, kDef);
    for (const QStringList& r : rows) AddRow(g, r);
    return g.ColumnSign(1);
  };
  // With both signs in the column the result is the sign of the later row: -3 then 2 gives 1, 3
  // then -2 gives -1. Without a negative amount it is 0.
  EXPECT_EQ(sign({{"a", "-3"}, {"b", "2"}}), 1);
  EXPECT_EQ(sign({{"a", "3"}, {"b", "-2"}}), -1);
  EXPECT_EQ(sign({{"a", "3"}, {"b", "0.00"}}), 0);
  EXPECT_EQ(sign({{"a", "3"}, {"b", "1.5"}}), 0);
  EXPECT_EQ(sign({}), 0);
}

TEST_F(QivoGridTest, GridWithoutConfigurationHasNoRows) {
  SetFieldLst(409, QStringList{"a", "b"});
  // One past the last grid id, so no configuration matches and both the width and the field number
  // stay 0.
  TQivoGrid g(static_cast<TGridId>(GRID_ID_COUNT), kDef);
  EXPECT_EQ(g.ColCount, 0);
  EXPECT_EQ(g.Tag, 0);
  g.LoadFromField();
  EXPECT_EQ(g.Rows.Count(), 0);
  TQivoGridRowCollection rows;
  rows.LoadFromList(GetFieldLst(409), 0);  // no division by a zero row length
  EXPECT_EQ(rows.Count(), 0);
}
}  // namespace
