// Item A3's joint income groups (7805 income, 7806 deductions): the groups in the worksheet
// navigator, the entries each row asks for, and the parts that may not exceed what the return
// shows, for one group or for all groups together.

#include "CoContributionTestSupport.h"
#include "PrefilledGrids.h"

#include <QPushButton>

using namespace cocontrib;

namespace {

// Drives the joint income group screens 7805 and 7806 the way a user would, then compares
// messages, position and stored values. The callback given to Fresh puts the amounts on the return
// and the groups into worksheets 2023, and the screen under test is opened on that data. Both
// screens work on the same worksheets, and the limits come from the fields of the return.
// Messages().Clear() comes before an action whose messages are compared in full, so that earlier
// ones don't count.
class JointGroups : public CoContributionTest {
 protected:
  // Reaches 7805 by a Yes to the joint income group question: a new group.
  void NewGroup(const std::function<void()>& setup = {}) {
    // Starting at 7804 and answering Yes opens an unnamed new entry after the stored groups; a
    // test that opens 7805 directly gets a stored group instead.
    Fresh(7804, setup);
    Press(frame->BtnYes);
    // A failed ASSERT ends only this helper, and the test that called it carries on.
    ASSERT_EQ(ShownName(), QStringLiteral("TQSuperCoContribution_06"));
  }
};

TEST_F(JointGroups, AnEmptyNewGroupIsQuestionedOnceThenDroppedByTheSecondNext) {
  NewGroup([] {
    SetFieldVal(200, 1000);
    AddWorksheet(2023, 1, {{710, "Family"}, {718, 400.0}});
  });
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(NavigatorEntries(), (QStringList{"Family", "** New worksheet **"}));
  EXPECT_EQ(Edit("TaxEdit25")->text(), QStringLiteral("1000"));  // the return's bonuses beside the entry
  EXPECT_EQ(PressNext(), QStringList{QStringLiteral(
                             "If you have a Joint income group that does not have income but does have deductions, you "
                             "still need to enter Joint income group name at this screen. If income amount is zero, "
                             "enter '0'.If you do not want to enter a new Joint income group, select 'Next'.")});
  EXPECT_EQ(Position(), 7805);
  // The second Next asks nothing and drops the empty entry: the count stays at 1 and 7806 is
  // passed over.
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(Position(), 7807);
  EXPECT_EQ(GetWorksheetCount(2023), 1);
  EXPECT_EQ(GetWorksheetFieldStr(2023, 0, 710), QStringLiteral("Family"));
}

TEST_F(JointGroups, ANamedGroupNeedsEveryAmountTheReturnHasInTheirOrder) {
  NewGroup([] {
    // These three amounts of the return open four entries, since 2465 has two, and the loop below
    // must name them all.
    SetInterest("1000.50");
    SetFieldVal(180, 700);   // foreign entities
    SetFieldVal(2465, 300);  // forestry scheme income: two entries
  });
  // Rows the return has no amount for cannot be entered.
  for (const char* name : {"TaxEdit5", "TaxEdit9", "TaxEdit17", "TaxEdit21", "TaxEdit27", "TaxEdit32", "TaxEdit33"})
    EXPECT_FALSE(Edit(name)->isEnabled() && !Edit(name)->isReadOnly()) << name;
  TypeInto("TaxEdit8", QStringLiteral("Family"));
  // The array follows the order in which the screen asks. Each pass expects the message at the
  // first entry still empty and then fills it with 0, so the next pass meets the following one.
  for (const char* missing : {"TaxEdit2", "TaxEdit14", "TaxEdit29", "TaxEdit30"}) {
    SCOPED_TRACE(missing);
    ExpectNextChecked(
        "You must enter income amounts. If there is no related income amount for this Joint income "
        "group, enter '0'.",
        missing, 7805, 7806);
    TypeInto(missing, QStringLiteral("0"));
  }
  ExpectNextChecked(nullptr, "", 7805, 7806);
  EXPECT_EQ(GetWorksheetCount(2023), 1);
  // A typed 0 is kept as ENTERED_ZERO, which tells an answered nil from an amount not yet entered.
  EXPECT_EQ(GetWorksheetValue(2023, 0, 711), QVariant(ENTERED_ZERO));
}

TEST_F(JointGroups, CapitalGainsFromTrustsAreClearedWithoutANetCapitalGain) {
  // The return has no net capital gain here, so the stored 50 has to go when the screen opens,
  // without any key pressed.
  Fresh(7805, [] { AddWorksheet(2023, 1, {{710, "Family"}, {716, 50.0}}); });
  EXPECT_FALSE(Edit("TaxEdit21")->isEnabled() && !Edit("TaxEdit21")->isReadOnly());
  EXPECT_TRUE(Edit("TaxEdit21")->text().isEmpty());
  EXPECT_TRUE(FieldEmpty(716));
}

TEST_F(JointGroups, LeavingAnEntryChecksItAgainstTheReturnAndTheGroupsTogetherOnce) {
  Fresh(7805, [] {
    SetFieldVal(200, 1000);
    AddWorksheet(2023, 1, {{710, "Family"}, {718, 800.0}, {723, 10.0}});
    // AddWorksheet numbers the groups from 1, while ClickEntry and the GetWorksheet functions
    // count from 0: Club is 2 here and 1 below.
    AddWorksheet(2023, 2, {{710, "Club"}, {718, 100.0}, {724, 5.0}});
  });
  ClickEntry(1);
  ASSERT_EQ(Edit("TaxEdit8")->text(), QStringLiteral("Club"));
  Messages().Clear();
  // 1,200 is more than the return's 1,000 by itself, so the message about the single amount comes,
  // not the one about the groups' total.
  TypeInto("TaxEdit27", QStringLiteral("1200"));
  Leave("TaxEdit27");
  EXPECT_EQ(Messages().Texts(), QStringList{GetAmountExceedsReturnMessage()});
  EXPECT_EQ(QApplication::focusWidget(), Edit("TaxEdit27"));
  for (const char* amount : {"300", "250"}) {  // 800 and either is above 1,000: said once
    Messages().Clear();
    TypeInto("TaxEdit27", QString::fromLatin1(amount));
    Leave("TaxEdit27");
    // Comparing with QLatin1String compares the text and not the pointers. 800 + 300 = 1,100
    // brings the message; 800 + 250 = 1,050 is still too much but stays silent on leaving.
    EXPECT_EQ(Messages().Texts(),
              amount == QLatin1String("300") ? QStringList{GetWorksheetTotalExceedsMessage()} : QStringList{});
  }
  // Next says it every time.
  ExpectNextChecked(GetWorksheetTotalExceedsMessage().toUtf8().constData(), "TaxEdit27", 7805, 7806);
  // 800 + 200 is exactly the return's 1,000, so the limit itself is allowed.
  TypeInto("TaxEdit27", QStringLiteral("200"));
  ExpectNextChecked(nullptr, "", 7805, 7806);
  EXPECT_EQ(GetWorksheetFieldVal(2023, 1, 718), 200);
}

TEST_F(JointGroups, ARefusedSwitchOfGroupsKeepsTheScreensCheck) {
  Fresh(7805, [] {
    SetFieldVal(200, 1000);
    AddWorksheet(2023, 1, {{710, "Family"}, {718, 800.0}});
    AddWorksheet(2023, 2, {{710, "Club"}, {718, 100.0}});
  });
  // The entry is emptied while it has the focus, so the click on the other group is what makes the
  // user leave it unfinished.
  Edit("TaxEdit27")->setFocus();
  Edit("TaxEdit27")->selectAll();
  QTest::keyClick(Edit("TaxEdit27"), Qt::Key_Delete);
  Messages().Clear();
  ClickEntry(1);
  EXPECT_EQ(Messages().Texts(), QStringList{GetJointIncomeAmountsMessage()});
  EXPECT_EQ(Edit("TaxEdit8")->text(), QStringLiteral("Family"));
  // A choice in the navigator afterwards still meets the check.
  Messages().Clear();
  // The refused click must not use up the check: leaving by the navigator has to be stopped with
  // the same message.
  frame->SelectItem(7201);
  Settle();
  EXPECT_EQ(Messages().Texts(), QStringList{GetJointIncomeAmountsMessage()});
  EXPECT_EQ(Position(), 7805);
  // The emptied entry was never accepted, so the stored 800 stands.
  EXPECT_EQ(GetWorksheetFieldVal(2023, 0, 718), 800);
}

TEST_F(JointGroups, DeletingTheLastGroupDisablesTheAmountsAndOffersNew) {
  Fresh(7805, [] {
    SetFieldVal(200, 1000);
    AddWorksheet(2023, 1, {{710, "Family"}, {718, 800.0}});
  });
  // The answer is set before the press because the question is asked while the button is being
  // handled.
  Messages().answers = {mrYes};
  Press(Navigator()->DeleteBitBtn);
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("Are you sure you want to delete the selected worksheet? If you delete this "
                                       "worksheet, any linked deductions for this joint income group you have entered "
                                       "on the next screen will also be deleted.")});
  EXPECT_EQ(GetWorksheetCount(2023), 0);
  // Without a group there is nothing to hold an amount, so the entry is closed until New creates
  // one.
  EXPECT_FALSE(Edit("TaxEdit27")->isEnabled());
  EXPECT_TRUE(Navigator()->NewBitBtn->isEnabled());
  Press(Navigator()->NewBitBtn);
  EXPECT_TRUE(Edit("TaxEdit27")->isEnabled());
  EXPECT_EQ(Edit("TaxEdit25")->text(), QStringLiteral("1000"));
}

// ---- 7806 ----------------------------------------------------------------------------------------------

class JointDeductions : public CoContributionTest {
 protected:
  void Group(const std::function<void()>& returnHolds) {
    Fresh(7806, [&] {
      // The test's own data is stored before Family is added as number 1, so a group that a test
      // adds here has to take number 2.
      returnHolds();
      AddWorksheet(2023, 1, {{710, "Family"}, {711, 100.0}});
      SetFieldVal(2843, 1);
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQSuperCoContribution_07"));
    ASSERT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Family"));
  }
};

TEST_F(JointDeductions, TwoPartsOfARowTogetherMayNotExceedTheReturn) {
  Group([] { SetFieldVal(2428, 100); });                                           // forestry scheme deductions
  EXPECT_FALSE(Edit("TaxEdit2")->isEnabled() && !Edit("TaxEdit2")->isReadOnly());  // no interest deductions
  TypeInto("TaxEdit14", QStringLiteral("60"));
  Messages().Clear();
  Leave("TaxEdit14");
  EXPECT_TRUE(Messages().Texts().isEmpty());
  // 60 alone fits in the 100 of the return, but 60 + 50 = 110 does not, and the entry left last
  // gets the focus back. 60 + 40 = 100 passes.
  TypeInto("TaxEdit21", QStringLiteral("50"));
  Leave("TaxEdit21");
  EXPECT_EQ(Messages().Texts(), QStringList{GetAmountExceedsReturnMessage()});
  EXPECT_EQ(QApplication::focusWidget(), Edit("TaxEdit21"));
  TypeInto("TaxEdit21", QStringLiteral("40"));
  ExpectNextChecked(nullptr, "", 7806, 7807);
  EXPECT_EQ(GetWorksheetFieldVal(2023, 0, 734), 40);
}

TEST_F(JointDeductions, ForeignSourceDeductionsCountTheBusinessPartNoScreenFills) {
  Group([] {
    SetFieldVal(2825, 100);  // foreign source income deductions
    // Club's 80 in 733 counts towards the 100 although Family is the group shown: 80 + 30 = 110 is
    // refused, 80 + 20 = 100 goes on.
    AddWorksheet(2023, 2, {{710, "Club"}, {711, 5.0}, {733, 80.0}});
  });
  ExpectNextChecked(GetDeductionAmountsMessage().toUtf8().constData(), "TaxEdit15", 7806, 7807);
  TypeInto("TaxEdit15", QStringLiteral("30"));
  ExpectNextChecked(GetWorksheetTotalExceedsMessage().toUtf8().constData(), "TaxEdit15", 7806, 7807);
  TypeInto("TaxEdit15", QStringLiteral("20"));
  ExpectNextChecked(nullptr, "", 7806, 7807);
}

}  // namespace
