#include "FieldStore.h"
#include "QivoGrid.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
};

TEST_F(TableViewTest, ListFieldByItsDeclaredLayout) {
  using S = TSalaryTable;
  EXPECT_FALSE(TTableView(S::Layout).Exists());
  EXPECT_EQ(TTableView(S::Layout).Rows(), 0);

  QStringList cells(25);  // two whole rows of 12 and one stray cell
  cells[S::PayerABN] = "11000000560";
  cells[S::Gross] = "52000.50";
  cells[12 + S::Gross] = "n/a";
  cells[12 + S::TaxWithheld] = " 300 ";
  cells[24] = "999";
  SetFieldLst(S::Layout.field, cells);

  const TTableView t(S::Layout);
  EXPECT_TRUE(t.Exists());
  ASSERT_EQ(t.Rows(), 2);
  EXPECT_EQ(t.Text(0, S::PayerABN), "11000000560");
  EXPECT_EQ(t.Units(0, S::Gross), 520005000);
  EXPECT_EQ(t.Units(1, S::Gross), 0);  // not a number: the neutral value
  EXPECT_EQ(t.ColumnSum(S::Gross), 520005000);
  EXPECT_EQ(t.ColumnSum(S::TaxWithheld), 3000000);
  EXPECT_EQ(t.Text(2, 0), QString());   // the stray cell is no row
  EXPECT_EQ(t.Text(0, 12), QString());  // nor a column past the width

  QStringList seen;
  for (const TTableRow& row : t) seen << QString::number(row.Number()) + ":" + row.Text(S::Gross);
  EXPECT_EQ(seen, (QStringList{"0:52000.50", "1:n/a"}));
  EXPECT_TRUE(t.Row(1).Blank(S::PayerABN));
  EXPECT_FALSE(t.Row(1).IsBlank());
  EXPECT_DOUBLE_EQ(t.Row(0).Amount(S::Gross), 52000.5);
}

TEST_F(TableViewTest, GridConfiguredTableAndScreenRows) {
  SetFieldLst(409, QStringList{"Bank", "10.10", "1"} + QStringList(8) + QStringList{"Bank", "0.20"} + QStringList(9));
  const TTableView interest(GrossInterestGrid);
  EXPECT_EQ(interest.Layout().field, 409);
  EXPECT_EQ(interest.Width(), 11);
  EXPECT_EQ(interest.Rows(), 2);
  EXPECT_EQ(interest.Column("TFNAmountWithheld"), 2);
  EXPECT_EQ(interest.Column("no such column"), 0);
  EXPECT_EQ(FromUnits(interest.ColumnSum(interest.Column("GrossInterestAmt"))), 10.3);
  EXPECT_FALSE(interest.ColumnIsEmpty(2));
  EXPECT_TRUE(interest.ColumnIsEmpty(4));

  // A screen's rows keep the screen's numbers.
  const TTableView shown(QStringList{"a", "1", "b", "2"}, 2, 1);
  EXPECT_EQ(shown.Row(0).Number(), 1);
  EXPECT_EQ(shown.RowByNumber(2).Text(0), "b");
  EXPECT_TRUE(shown.RowByNumber(3).IsBlank());
}

TEST_F(TableViewTest, ScreenTotalsKeepTheEnteredZero) {
  const auto total = [](QStringList column) { return TTableView(column, 1, 1).ColumnTotal(0); };
  EXPECT_EQ(total({"0", ""}), ENTERED_ZERO);
  EXPECT_EQ(total({"0.00"}), ENTERED_ZERO);
  EXPECT_EQ(total({"5", "-5"}), 0.0);  // no zero was typed
  EXPECT_EQ(total({"$1,234.50", "x"}), 1234.5);
  EXPECT_EQ(total({"0.10", "0.20"}), 0.3);  // exact in units
  EXPECT_EQ(total({}), 0.0);
}
}  // namespace
