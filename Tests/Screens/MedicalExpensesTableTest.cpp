// Item T9's table of medical expenses (screen 6302): the net expenses and the 20% offset over
// 1,500 as the user types, the manual rows' marks, downloaded rows and where Next leads.

#include "OffsetAmounts.h"
#include "OffsetScreenTestSupport.h"
#include "ReviewManager.h"

#include <QLocale>

namespace {

class MedicalExpensesTableTest : public OffsetScreenTest {
 public:
  void SetUp() override {
    OffsetScreenTest::SetUp();
    StandIn({6401, 6407});
  }
  TXGrid* Grid() const { return Screen()->Table(); }
};

TEST_F(MedicalExpensesTableTest, TheOffsetIsAFifthOfTheNetExpensesOver1500) {
  struct Case {
    const char* name;
    std::vector<QStringList> rows;
    double offset;
    QStringList nets;
  } cases[] = {
      {"exactly the threshold", {{"Surgery", "1500", ""}}, 0, {"1500"}},
      {"2,000 in two rows", {{"Surgery", "1200", "200"}, {"Dentist", "1000", ""}}, 100, {"1000", "1000"}},
      {"a refund above the gross lowers the total",
       {{"Surgery", "3000", ""}, {"Chemist", "100", "600"}},
       200,
       {"3000", "-500"}},
      {"1,507 rounds 1.40 down", {{"Surgery", "1507", ""}}, 1, {"1507"}},
      {"1,508 rounds 1.60 up", {{"Surgery", "1508", ""}}, 2, {"1508"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(6302);
    ASSERT_EQ(ShownName(), QStringLiteral("TQ40_01"));
    int row = 1;
    for (const QStringList& cells : c.rows) TypeRow(row++, cells);
    EXPECT_EQ(GetFieldVal(221), c.offset);
    for (int r = 0; r < c.nets.size(); ++r) EXPECT_EQ(Grid()->Cells(3, r + 1), c.nets[r]) << r;
    // The result line shows the offset as it stands.
    EXPECT_TRUE(ShownText().contains(QStringLiteral("has worked out your tax offset to be: $%1")
                                         .arg(QLocale(QLocale::English).toString(c.offset, 'f', 0))))
        << ShownText().toStdString();
    ExpectNextChecked(nullptr, "", 6302, 6401);
    EXPECT_EQ(GetFieldVal(221), c.offset);
    EXPECT_TRUE(FieldChecked(2576));
  }
  // The tax calculation's own reading of the cases the table cannot hold (cents).
  for (auto [net, offset] : {std::pair{1502.50, 0.0}, {1507.50, 2.0}, {2000.0, 100.0}, {1499.0, 0.0}})
    EXPECT_EQ(MedicalExpensesOffsetFor(ToUnits(net)), offset) << net;
}

TEST_F(MedicalExpensesTableTest, ManualRowsAreMarkedAndAmountsNeedADescription) {
  Fresh(6302);
  // An amount typed into a row without a description is emptied again.
  TypeRow(1, {"", "700"});
  EXPECT_TRUE(Grid()->Cells(1, 1).isEmpty());
  EXPECT_TRUE(Grid()->Cells(3, 1).isEmpty());
  EXPECT_EQ(GetFieldVal(221), 0);
  // A begun row gets the manual marks once another cell is entered.
  TypeRow(1, {"Hospital", "2500", "300"});
  EXPECT_EQ(Grid()->Cells(4, 1), QStringLiteral("N"));
  EXPECT_EQ(Grid()->Cells(5, 1), QStringLiteral("MANUAL"));
  EXPECT_EQ(Grid()->Cells(3, 1), QStringLiteral("2200"));
  EXPECT_EQ(GetFieldVal(221), 140);
  // Stored, the row keeps its source code.
  ExpectNextChecked(nullptr, "", 6302, 6401);
  ASSERT_NE(GetFieldLst(500), nullptr);
  EXPECT_EQ(*GetFieldLst(500), (QStringList{"Hospital", "2500", "300", "2200", "N", "2", ""}));
}

TEST_F(MedicalExpensesTableTest, DownloadedRowsAreShownWithTheirNoticeAndCount) {
  Fresh(6302, [] {
    SetFieldLst(500, QStringList{"Medicare statement", "4000", "1000", "", "Y", "0", ""});
    SetFieldChecked(2455);
  });
  EXPECT_EQ(Grid()->Cells(5, 1), QStringLiteral("PRE-FILL"));
  EXPECT_EQ(Grid()->Cells(3, 1), QStringLiteral("3000"));
  EXPECT_EQ(GetFieldVal(221), 300);
  EXPECT_TRUE(Screen()->NoteLabel(2)->isVisible());
  EXPECT_TRUE(ShownText().contains(QStringLiteral("Medicare net medical expenses")));
  // The threshold in the screen's text, with its thousands grouped.
  EXPECT_TRUE(ShownText().contains(QStringLiteral("1,500. There is no upper limit"))) << ShownText().toStdString();

  Fresh(6302);
  EXPECT_FALSE(Screen()->NoteLabel(2)->isVisible());
}

TEST_F(MedicalExpensesTableTest, AWholeDollarAmountInTheTablesFieldBecomesAnEmptyTable) {
  Fresh(6302, [] { SetFieldVal(500, 250); });
  EXPECT_EQ(GetFieldType(500), dtList);
  EXPECT_TRUE(Grid()->Cells(0, 1).isEmpty());
  EXPECT_EQ(GetFieldVal(221), 0);
}

TEST_F(MedicalExpensesTableTest, NextGoesToTheNotEntitledScreenOnlyAboveTheIncomeLimit) {
  struct Case {
    const char* name;
    bool spouse;
    double taxpayer;
    int next;
  } cases[] = {{"family just above 150,000", true, 100000.01, 6407},
               {"family at exactly 150,000", true, 100000, 6401},
               {"alone above", false, 150001, 6407},
               {"alone at the limit", false, 150000, 6401}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(6302, [&] {
      for (int f = 2728; f <= 2734; ++f) SetFieldChecked(f);
      SetFieldVal(2682, c.taxpayer);
      if (c.spouse) {
        SetFieldStr(262, QStringLiteral("Citizen"));
        SetFieldChecked(266);
        SetFieldChecked(2746);
        SetFieldVal(270, 50000);
      }
    });
    ExpectNextChecked(nullptr, "", 6302, c.next);
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQ40_01")));
  }
}

}  // namespace
