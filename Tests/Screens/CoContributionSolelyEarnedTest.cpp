// Item A3's solely earned amounts (7809 income, 7810 deductions): what remains of each amount of
// the return after the joint income groups and the business part, and the checks of the screens.

#include "CoContributionTestSupport.h"
#include "PrefilledGrids.h"

#include <QPushButton>

using namespace cocontrib;

namespace {

// Checks how 7809 and 7810 split an amount of the return: the joint groups' worksheets and the
// typed part are taken off, and the screen shows what remains. Fresh stores the return and the
// groups first, the remainder is worked out on opening or on leaving an entry, and going on stores
// it. Amounts that don't fit are refused either at once on leaving or by Next, which then keeps
// the position. For other deductions both parts are typed, and only their sum with the groups is
// checked.
class SolelyEarned : public CoContributionTest {};

TEST_F(SolelyEarned, TheInterestNotFromEmploymentIsWhatTheGroupsAndTheBusinessPartLeave) {
  Fresh(7809, [] {
    SetInterest("1000");
    AddWorksheet(2023, 1, {{710, "Family"}, {711, 300.0}});
  });
  EXPECT_EQ(Edit("TaxEdit1")->text(), QStringLiteral("1000.00"));
  EXPECT_TRUE(FieldChecked(2830));
  // 1,000 of interest less the group's 300 and the 200 typed here leaves 500.
  TypeInto("TaxEdit2", QStringLiteral("200"));
  Leave("TaxEdit2");
  EXPECT_EQ(Edit("TaxEdit3")->text(), QStringLiteral("500.00"));
  ExpectNextChecked(nullptr, "", 7809, 7810);
  // Going on stores the typed part and the derived remainder in separate fields.
  EXPECT_EQ(GetFieldVal(2776), 200);
  EXPECT_EQ(GetFieldVal(2783), 500);
}

TEST_F(SolelyEarned, GroupsThatTakeMoreThanTheReturnHoldsAreRefused) {
  Fresh(7809, [] {
    SetInterest("1000");
    AddWorksheet(2023, 1, {{710, "Family"}, {711, 1100.0}});
  });
  TypeInto("TaxEdit2", QStringLiteral("0"));
  Leave("TaxEdit2");
  // 1,000 - 1,100 - 0 = -100. The remainder is shown below zero and not cut to nil, and Next
  // refuses it.
  EXPECT_EQ(Edit("TaxEdit3")->text(), QStringLiteral("-100.00"));
  EXPECT_EQ(PressNext(), QStringList{GetJointWorksheetTotalExceedsMessage()});
  EXPECT_EQ(Position(), 7809);
}

TEST_F(SolelyEarned, ANegativeTotalOfIncomeNotFromEmploymentIsRefused) {
  Fresh(7809, [] {
    SetFieldVal(147, 100);  // trust distributions
    AddWorksheet(2023, 1, {{710, "Family"}, {713, 5000.0}});
  });
  // 100 - 5,000 = -4,900 is there on opening, so Next has to refuse even when nothing was typed.
  EXPECT_EQ(Edit("TaxEdit9")->text(), QStringLiteral("-4900"));
  EXPECT_EQ(PressNext(), QStringList{GetTrustDistributionsSumMessage()});
  EXPECT_EQ(Position(), 7809);
}

TEST_F(SolelyEarned, CapitalGainsFromTrustsAndTheGroupsButtonFollowTheReturn) {
  Fresh(7809, [] { SetFieldVal(2789, 40); });
  EXPECT_FALSE(Edit("TaxEdit21")->isEnabled() && !Edit("TaxEdit21")->isReadOnly());
  // Without a net capital gain on the return the stored 40 is removed on opening, as the entry for
  // it is closed.
  EXPECT_TRUE(FieldEmpty(2789));
  EXPECT_FALSE(Screen()->findChild<QPushButton*>(QStringLiteral("Button1"))->isVisible());
  // One group is enough to bring up the button that leads to the groups.
  Fresh(7809, [] { AddWorksheet(2023, 1, {{710, "Family"}, {712, 5.0}}); });
  EXPECT_TRUE(Screen()->findChild<QPushButton*>(QStringLiteral("Button1"))->isVisible());
}

// The button refused for a missing amount leaves the screen's check in place for every other way
// out (a save asks the check the same way).
TEST_F(SolelyEarned, ARefusedButtonKeepsTheScreensCheck) {
  Fresh(7809, [] {
    SetFieldVal(180, 700);
    AddWorksheet(2023, 1, {{710, "Family"}, {714, 100.0}});
  });
  Messages().Clear();
  Click(Screen()->findChild<QPushButton*>(QStringLiteral("Button1")));
  EXPECT_EQ(Messages().Texts(), QStringList{GetIncomeAmountsMessage()});
  EXPECT_EQ(Position(), 7809);
  Messages().Clear();
  // Asking the check directly must fail again with the same message; a refused button that
  // switched the check off would let a save through with the amount missing.
  EXPECT_FALSE(frame->ValidateScreen());
  EXPECT_EQ(Messages().Texts(), QStringList{GetIncomeAmountsMessage()});
  // With the amount the button leads to the groups, which may be added to.
  TypeInto("TaxEdit14", QStringLiteral("250"));
  Click(Screen()->findChild<QPushButton*>(QStringLiteral("Button1")));
  EXPECT_EQ(ShownName(), QStringLiteral("TQSuperCoContribution_06"));
  EXPECT_TRUE(Navigator()->NewBitBtn->isEnabled());
  // Leaving by the button stores the typed amount just as Next does.
  EXPECT_EQ(GetFieldVal(2779), 250);
}

TEST_F(SolelyEarned, TheDeductionsNotFromBusinessAreWhatTheGroupsAndTheBusinessPartLeave) {
  Fresh(7810, [] {
    SetFieldVal(93, 500);  // cost of managing tax affairs
    // Both group fields are taken off: 500 - 100 - 50 leaves 350, and the 100 typed below brings
    // it to 250.
    AddWorksheet(2023, 1, {{710, "Family"}, {731, 100.0}, {737, 50.0}});
  });
  EXPECT_EQ(Edit("edReturnManagingCost")->text(), QStringLiteral("500"));
  TypeInto("edBusinessManagingcost", QStringLiteral("100"));
  Leave("edBusinessManagingcost");
  EXPECT_EQ(Edit("edInvestmentManagingCost")->text(), QStringLiteral("250"));
  // More than the return: said at once.
  Messages().Clear();
  // 600 is above the full 500 of the return, which is refused on leaving without waiting for Next.
  TypeInto("edBusinessManagingcost", QStringLiteral("600"));
  Leave("edBusinessManagingcost");
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("The amount entered cannot exceed the amount in the ‘Amount "
                                                           "shown on your tax return’ column. Re-enter the amount "
                                                           "before continuing.")});
  TypeInto("edBusinessManagingcost", QStringLiteral("0"));  // an entered zero takes nothing
  Leave("edBusinessManagingcost");
  EXPECT_EQ(Edit("edInvestmentManagingCost")->text(), QStringLiteral("350"));
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(Position(), 7811);
  EXPECT_EQ(GetFieldVal(2811), 350);
}

TEST_F(SolelyEarned, OtherDeductionsAreEnteredInBothPartsAndMayNotExceedTheReturn) {
  Fresh(7810, [] {
    SetFieldVal(217, 300);
    // The group uses 150 + 50 = 200 of the 300, so the two typed parts may come to 100 at most.
    AddWorksheet(2023, 1, {{710, "Family"}, {729, 150.0}, {735, 50.0}});
  });
  ASSERT_EQ(Edit("edReturnOther")->text(), QStringLiteral("300"));
  // 50 + 100 = 150 is too much and the message points to the second part. With 150 in the business
  // part, that one alone is above 100 and is named instead. 40 + 60 = 100 passes.
  TypeInto("edBusinessOther", QStringLiteral("50"));
  TypeInto("edInvestmentOther", QStringLiteral("100"));
  ExpectNextChecked(GetJointWorksheetTotalExceedsMessage().toUtf8().constData(), "edInvestmentOther", 7810, 7811);
  TypeInto("edBusinessOther", QStringLiteral("150"));
  ExpectNextChecked(GetJointWorksheetTotalExceedsMessage().toUtf8().constData(), "edBusinessOther", 7810, 7811);
  TypeInto("edBusinessOther", QStringLiteral("40"));
  TypeInto("edInvestmentOther", QStringLiteral("60"));
  ExpectNextChecked(nullptr, "", 7810, 7811);
}

TEST_F(SolelyEarned, ANegativeTotalOfSolelyEarnedNonBusinessIncomeIsRefusedHereToo) {
  // Opening 7810 directly keeps the -500, which 7809 would have cleared for want of a net capital
  // gain.
  Fresh(7810, [] { SetFieldVal(2789, -500); });
  EXPECT_EQ(PressNext(), QStringList{GetSolelyEarnedNegativeMessage()});
  EXPECT_EQ(Position(), 7810);
}

}  // namespace
