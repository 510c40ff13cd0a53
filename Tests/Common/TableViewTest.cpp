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

// A column's sum keeps the amounts it read: every way of changing the table must show in the
// next sum, each compared with the cells read one by one.
TEST_F(TableViewTest, ColumnSumsFollowEveryChangeOfTheTable) {
  using S = TSalaryTable;
  QStringList cells(36);
  for (int r = 0; r < 3; ++r) cells[r * 12 + S::Gross] = QString::number(1000 * (r + 1));
  SetFieldLst(S::Layout.field, cells);
  cells = QStringList();  // the store's list is its own
  auto summed = [] { return TTableView(S::Layout).ColumnSum(S::Gross); };
  auto readOneByOne = [] {
    const TTableView t(S::Layout);
    TMoneyUnits sum;
    for (int r = 0; r < t.Rows(); ++r) sum += TextUnits(t.Text(r, S::Gross));
    return sum;
  };
  ASSERT_EQ(summed(), ToUnits(6000));
  ASSERT_EQ(summed(), ToUnits(6000));  // read again from what was kept

  QStringList* list = GetFieldLst(S::Layout.field);
  const QString* place = list->constData();
  (*list)[S::Gross] = QStringLiteral("1500");  // a cell edited through the writable list
  ASSERT_EQ(list->constData(), place);         // in place: the list was not copied
  EXPECT_EQ(summed(), ToUnits(6500));

  QString& cell = (*list)[12 + S::Gross];  // a reference held across a sum, then written
  EXPECT_EQ(summed(), ToUnits(6500));
  cell = QStringLiteral("2500.25");
  EXPECT_EQ(summed(), ToUnits(7000.25));
  cell.append(QLatin1Char('5'));  // the text itself changed in place: 2500.255
  EXPECT_EQ(summed(), readOneByOne());
  EXPECT_EQ(summed(), ToUnits(7000.255));
  (*list)[2 * 12 + S::Gross][0] = QLatin1Char('9');  // one character of a text: 9000
  EXPECT_EQ(summed(), ToUnits(13000.255));

  list->append(QStringList(12));  // a row added, then filled
  EXPECT_EQ(summed(), ToUnits(13000.255));
  (*list)[3 * 12 + S::Gross] = QStringLiteral("-0.255");
  EXPECT_EQ(summed(), ToUnits(13000));
  list->remove(0, 12);  // the first row taken away
  EXPECT_EQ(summed(), readOneByOne());
  EXPECT_EQ(summed(), ToUnits(11500));

  // The table stored anew, with texts equal to the kept ones but one, and again after the list
  // was let go (a new list may come to lie where the old one was).
  QStringList again = *list;
  again.detach();
  again[S::Gross] = QStringLiteral("not a number");
  SetFieldLst(S::Layout.field, again);
  EXPECT_EQ(summed(), readOneByOne());
  EXPECT_EQ(summed(), ToUnits(9000 - 0.255));
  ClearField(S::Layout.field);
  EXPECT_EQ(summed(), 0);
  SetFieldLst(S::Layout.field, QStringList{"", "", "7"} + QStringList(9));
  EXPECT_EQ(summed(), ToUnits(7));

  // Other columns and other widths of the same cells are summed on their own.
  const QStringList pairs{"1", "2", "3", "4"};
  EXPECT_EQ(TTableView(pairs, 2, 1).ColumnSum(0), ToUnits(4));
  EXPECT_EQ(TTableView(pairs, 2, 1).ColumnSum(1), ToUnits(6));
  EXPECT_EQ(TTableView(pairs, 1, 1).ColumnSum(0), ToUnits(10));
  EXPECT_EQ(TTableView(pairs, 4, 1).ColumnSum(3), ToUnits(4));
}
