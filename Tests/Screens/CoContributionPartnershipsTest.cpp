// Item A3's partnerships: the worksheets of item 13's partnerships kept in step with its table
// (7813), the source of each distribution, and the business deductions with the partnership's
// loss (7814), written back into the partnership worksheets.

#include "CoContributionTestSupport.h"

#include <QRadioButton>

using namespace cocontrib;

namespace {

const QString kExceeds = QStringLiteral(
    "The amount entered cannot exceed the amount in the ‘Amount shown on your tax return’ column. Re-enter the "
    "amount before continuing.");
const QString kTotals = QStringLiteral(
    "The total amount entered for all worksheets cannot exceed the amount in the ‘Amount shown on your tax return’ "
    "column. Check this amount on all worksheets before continuing.");
const QString kNoDeduction = QStringLiteral("If there is no deduction amount for this, enter ‘0’.");

class Partnerships : public CoContributionTest {};

TEST_F(Partnerships, Item13sPartnershipsGetWorksheetsThatFollowItsTable) {
  Fresh(7813, [] {
    SetPartnerships({{"Jones", "1500", "0"}, {"Brown", "200", "300"}});
    // Smith has left item 13; Brown's primary production amount has changed.
    AddWorksheet(2064, 1, {{710, "Smith"}, {711, 900.0}, {719, true}, {720, true}});
    AddWorksheet(2064, 2, {{710, "Brown"}, {711, 100.0}, {712, 300.0}, {719, true}, {720, true}});
    AddWorksheet(2064, 3, {{710, "Overseas"}, {713, 40.0}});
  });
  EXPECT_EQ(NavigatorEntries(), (QStringList{"Brown (AUTO-FILL)", "Overseas (MANUAL)", "Jones (AUTO-FILL)"}));
  EXPECT_EQ(GetWorksheetValue(2064, 0, 711), QVariant(200.0));
  // Not every automatic worksheet has been shown since it changed: the first is shown, no new one.
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Brown"));
  EXPECT_FALSE(Navigator()->NewBitBtn->isEnabled());
  EXPECT_FALSE(Navigator()->DeleteBitBtn->isEnabled());  // an item-13 partnership's worksheet stays
  EXPECT_FALSE(Screen()->EditFor(710)->isEnabled() && !Screen()->EditFor(710)->isReadOnly());
  // Its total is the table's amounts and the foreign income.
  TypeInto("edForeignIncome", QStringLiteral("-50"));
  Leave("edForeignIncome");
  EXPECT_EQ(Edit("edTotal")->text(), QStringLiteral("450"));
  Tick(Radio("rbInvestmentIncome"));
  ClickEntry(1);
  EXPECT_EQ(Edit("edTotal")->text(), QStringLiteral("40"));  // a partnership of items 19 or 20: its foreign income
}

TEST_F(Partnerships, ANegativeAmountMayHaveElevenCharacters) {
  Fresh(7813);
  TypeInto("edPartnershipName", QStringLiteral("Overseas"));
  TypeInto("edForeignIncome", QStringLiteral("-1234567890"));
  EXPECT_EQ(Edit("edForeignIncome")->text(), QStringLiteral("-1234567890"));
  TypeInto("edForeignIncome", QStringLiteral("123456789012"));
  EXPECT_EQ(Edit("edForeignIncome")->text(), QStringLiteral("1234567890"));
}

TEST_F(Partnerships, TheChecksOfAWorksheetAndWhereNextLeads) {
  Fresh(7813);
  TypeInto("edForeignIncome", QStringLiteral("100"));
  ExpectNextChecked("You must enter a name for the Partnership.", "edPartnershipName", 7813, 7815);
  TypeInto("edPartnershipName", QStringLiteral("Overseas"));
  ExpectNextChecked("You must choose one of the options for the source of the partnership’s income.",
                    "rbBusinessIncome", 7813, 7815);
  Tick(Radio("rbBoth"));
  EXPECT_TRUE(Edit("edShare")->isEnabled());
  ExpectNextChecked(
      "You must enter an amount for ‘Enter the portion of the ‘Total partnership distribution’ that "
      "only relates to business income or loss for this partnership’. If there is no income amount, "
      "enter ‘0’. Enter negative amounts for losses.",
      "edShare", 7813, 7815);
  TypeInto("edShare", QStringLiteral("60"));
  ExpectNextChecked(nullptr, "", 7813, 7814);  // business income: its deductions follow
  EXPECT_EQ(GetWorksheetValue(2064, 0, 721), QVariant(true));
  EXPECT_EQ(GetWorksheetValue(2064, 0, 718), QVariant(60.0));
}

TEST_F(Partnerships, ChoosingInvestmentIncomeAsksBeforeItDropsTheDeductions) {
  Fresh(7813, [] {
    AddWorksheet(2064, 1, {{710, "Overseas"}, {713, 100.0}, {715, true}, {721, true}, {722, 30.0}, {726, 30.0}});
  });
  ClickEntry(0);
  ASSERT_TRUE(Radio("rbBusinessIncome")->isChecked());
  Messages().answers = {mrNo};
  Tick(Radio("rbInvestmentIncome"));
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("Choosing ‘All investment income’ will result in the Partnership deductions "
                                       "worksheet being deleted. Are you sure you want change the source of this "
                                       "partnership?")});
  EXPECT_TRUE(Radio("rbBusinessIncome")->isChecked());
  Messages().Clear();
  Messages().answers = {mrYes};
  Tick(Radio("rbInvestmentIncome"));
  EXPECT_TRUE(Radio("rbInvestmentIncome")->isChecked());
  ExpectNextChecked(nullptr, "", 7813, 7815);
  EXPECT_EQ(GetWorksheetValue(2064, 0, 721), QVariant());
  EXPECT_EQ(GetWorksheetValue(2064, 0, 726), QVariant());
}

// A lodged return's partnership worksheets are read, not added, deleted or changed: the
// navigator's buttons are out of use, and a tick on the worksheet changes nothing.
TEST_F(Partnerships, ALodgedReturnsWorksheetsAreNeitherAddedNorDeleted) {
  Fresh(7813, [] {
    AddWorksheet(2064, 1, {{710, "Overseas"}, {713, 100.0}, {716, true}});
    SetFieldStr(1479, QStringLiteral("123456"));
    SetFieldStr(1478, QStringLiteral("02/08/2010"));
    SetFieldStr(1490, QStringLiteral("10:15"));
    SetFieldStr(1453, QStringLiteral("999999999"));
  });
  ASSERT_TRUE(frame->ScreenLocked());
  ClickEntry(0);
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Overseas"));
  const QStringList entries = NavigatorEntries();
  for (QPushButton* button : {Navigator()->NewBitBtn, Navigator()->DeleteBitBtn}) {
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_FALSE(button->isEnabled());
    Messages().answers = {mrYes};
    Click(button);
    EXPECT_EQ(GetWorksheetCount(2064), 1);
    EXPECT_EQ(NavigatorEntries(), entries);
  }
  Tick(Radio("rbBusinessIncome"));
  EXPECT_TRUE(Radio("rbInvestmentIncome")->isChecked());
  EXPECT_EQ(Messages().Texts(), QStringList());
}

// ---- 7814 ------------------------------------------------------------------------------------------------

class PartnershipDeductions : public Partnerships {
 protected:
  // The partnership worksheets (`worksheets` stores them), the return's landcare deductions and
  // the partnership last shown on 7813.
  void Show(const std::function<void()>& worksheets, int shown = 1, double landcare = 600) {
    Fresh(7814, [&] {
      SetFieldVal(820, landcare);
      worksheets();
      SetFieldVal(2840, shown);
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQSuperCoContribution_15"));
  }
};

TEST_F(PartnershipDeductions, TheLossIsDerivedFromTheIncomeWorksheet) {
  struct TCase {
    const char* name;
    bool business;
    double total, share;
    const char* loss;
  } cases[] = {{"business income", true, -500, 0, "500"},
               {"both, a business loss", false, -500, -200, "200"},
               {"both, a business share", false, -500, 100, "0"},
               {"business income, no loss", true, 800, 0, "0"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Show([&] {
      AddWorksheet(2064, 1,
                   {{710, "Smith"}, {714, c.total}, {c.business ? 715 : 717, true}, {718, c.share}, {721, true}});
    });
    EXPECT_EQ(Edit("edPortionLoss")->text(), QString::fromLatin1(c.loss));
  }
  // Nil portions are entered as 0.
  TypeInto("edPortionLandcare", QStringLiteral("0"));
  TypeInto("edPortionOther", QStringLiteral("0"));
  TypeInto("edPortionD16", QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 7814, 7815);
}

TEST_F(PartnershipDeductions, LandcarePortionsOfAllPartnershipsMayNotExceedTheReturn) {
  Show(
      [] {
        AddWorksheet(2064, 1, {{710, "Smith"}, {713, 10.0}, {715, true}, {721, true}, {722, 300.0}});
        AddWorksheet(2064, 2, {{710, "Jones"}, {713, 10.0}, {715, true}, {721, true}});
      },
      2);
  EXPECT_EQ(NavigatorEntries(), (QStringList{"Smith (MANUAL)", "Jones (MANUAL)"}));
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Jones"));
  EXPECT_EQ(Edit("edReturnLandcare")->text(), QStringLiteral("600"));
  EXPECT_EQ(Edit("edReturnOther")->text(), QStringLiteral("0"));  // shown as a nil amount
  TypeInto("edPortionLandcare", QStringLiteral("400"));
  TypeInto("edPortionOther", QStringLiteral("0"));
  TypeInto("edPortionD16", QStringLiteral("25"));
  EXPECT_EQ(Edit("edPortionTotal")->text(), QStringLiteral("425"));
  ExpectNextChecked(kTotals.toUtf8().constData(), "edPortionLandcare", 7814, 7815);
  TypeInto("edPortionLandcare", QStringLiteral("300"));
  ExpectNextChecked(nullptr, "", 7814, 7815);
  // Written back into the partnership's worksheet.
  EXPECT_EQ(GetWorksheetValue(2064, 1, 722), QVariant(300.0));
  EXPECT_EQ(GetWorksheetValue(2064, 1, 723), QVariant(ENTERED_ZERO));
  EXPECT_EQ(GetWorksheetValue(2064, 1, 726), QVariant(325.0));
}

// An excess found on leaving a portion is said then; once corrected, the next Next goes on.
TEST_F(PartnershipDeductions, ACorrectedExcessDoesNotHoldTheUserBack) {
  Show([] { AddWorksheet(2064, 1, {{710, "Smith"}, {713, 10.0}, {715, true}, {721, true}}); });
  Messages().Clear();
  TypeInto("edPortionLandcare", QStringLiteral("700"));
  Leave("edPortionLandcare");
  EXPECT_EQ(Messages().Texts(), QStringList{kExceeds});
  TypeInto("edPortionLandcare", QStringLiteral("500"));
  TypeInto("edPortionOther", QStringLiteral("0"));
  ExpectNextChecked(kNoDeduction.toUtf8().constData(), "edPortionD16", 7814, 7815);
  TypeInto("edPortionD16", QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 7814, 7815);
}

// The deductions shown are those of the partnership last shown on 7813, though partnerships
// without business income have no deductions worksheet.
TEST_F(PartnershipDeductions, ThePartnershipShownIsTheOneLeftOnTheIncomeWorksheet) {
  Show(
      [] {
        AddWorksheet(2064, 1, {{710, "Alpha"}, {713, 10.0}, {716, true}});
        AddWorksheet(2064, 2, {{710, "Bravo"}, {713, 10.0}, {715, true}, {721, true}});
        AddWorksheet(2064, 3, {{710, "Charlie"}, {713, 10.0}, {715, true}, {721, true}});
      },
      2);
  EXPECT_EQ(NavigatorEntries(), (QStringList{"Bravo (MANUAL)", "Charlie (MANUAL)"}));
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Bravo"));
}

}  // namespace
