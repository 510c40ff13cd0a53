/*
 * Fills the global field store, builds a TALPTaxReturnSummary and reads back its tree of headings
 * and rows, the buttons beside it and the interview position. The screen fills its tree and reads
 * the fields, marks and hooks while it is constructed, so a test sets these first and builds a new
 * screen to see a change. The fixture resets the shared state and puts counters in place of the
 * program's hooks, which tells a test how often the screen asked for a recalculation, an estimate
 * or a change of screen. Tests that click also show the window, because a click needs rows that
 * have been laid out.
 */
#include "ProgressiveSummary.h"

#include "ChildForm.h"
#include "FakeInterviewFrame.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "PrefillConfiguration.h"
#include "ProgramWiring.h"
#include "ReviewManager.h"
#include "ScreenNavigationConfig.h"
#include "TaxQuestions.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// Lets a test give only the leading cells of a list row, the rest up to the width being filled
// with empty ones. Cells beyond the width are kept, not cut. Two results joined with + make a list
// of two rows, so the width must be the list's true column count.
QStringList Row(std::initializer_list<const char*> cells, int width) {
  QStringList out;
  for (const char* c : cells) out << QString::fromLatin1(c);
  while (out.size() < width) out << QString();
  return out;
}

// A small return: salary, allowances, interest, dividends, a business loss, a clothing
// deduction, a senior offset code, a Medicare exemption and a HELP debt.
void FillFixtureReturn() {
  SetFieldLst(404, Row({"Acme Pty Ltd", "", "52000", "", "", "", "12000"}, 12));
  // The totals are written by hand beside the list rows, because the fixture's recalculation hook
  // only counts its calls. Cell 2 of the row above is repeated here as 52000 and cell 6 in field
  // 1347 as 12000, so a changed row needs its totals changed too.
  SetFieldVal(394, 52000);
  SetFieldVal(1347, 12000);
  SetFieldStr(39, QStringLiteral("Software engineer"));
  // The 1500 is set in no total field here, so the allowances amount the summary shows comes from
  // this list.
  SetFieldLst(405, Row({"Board fees", "1500", "300"}, 7));
  SetFieldVal(73, 420);
  SetFieldLst(508, Row({"Bank of Kelvandia", "0", "1000", "300", "25"}, 13));
  // The dividends row adds this 300 and the 25 of field 78 and shows 325.00 in its tax column.
  SetFieldVal(77, 300);
  SetFieldVal(78, 25);
  SetFieldVal(445, 1000);
  SetFieldVal(364, -2500);
  // The tax of the rows above: 12000 + 300 + 300 + 25 = 12625. The income heading shows it less
  // the 125 of field 226, which gives 12,500.00.
  SetFieldVal(1352, 12625);
  SetFieldVal(226, 125);
  SetFieldVal(80, 50920);
  SetFieldVal(450, 200);
  SetFieldVal(84, 200);
  SetFieldVal(95, 200);
  SetFieldStr(103, QStringLiteral("A"));
  SetFieldVal(112, 450);
  SetFieldVal(113, 2);
  // The HELP row shows this less field 546: 3000 - 500 = 2,500.00.
  SetFieldVal(544, 3000);
  SetFieldVal(546, 500);
}

class ProgressiveSummaryTest : public ::testing::Test {
 protected:
  // Everything reset here is global and would otherwise carry over from the test before. The
  // review items are registered again after the clearing, so that tests can mark them by name.
  void SetUp() override {
    ResetFieldStoreForTest();
    Messages().Clear();
    TReviewManager::Clear();
    RegisterReviewItems();
    SetInterviewFrame(&frame);
    // The hooks capture this fixture, so they may not outlive it; TearDown replaces them with
    // empty ones.
    SetSummaryScreenHooks({.recalcDerivedFields = [this] { ++recalcs; },
                           .calcTaxEstimate = [this] { ++estimates; },
                           .postShowCurrentScreen = [this] { ++posts; }});
    // Position 350 differs from every target the tests jump to (401, 1401, 3502 and 8002), so a
    // jump that did nothing would be noticed.
    CurrentPage = 3;
    CurrentSubScreen = 50;
  }
  void TearDown() override {
    // The frame is a member of the fixture and the hooks write to its counters, so both are
    // detached before the fixture is destroyed.
    SetInterviewFrame(nullptr);
    SetSummaryScreenHooks({});
    TReviewManager::Clear();
  }
  // Reads the direct children only, in tree order. Passing the invisible root gives the captions
  // of the headings themselves.
  static QStringList Captions(QTreeWidgetItem* parent) {
    QStringList out;
    for (int i = 0; i < parent->childCount(); ++i) out << parent->child(i)->text(0);
    return out;
  }
  // The list reads tax, other, income, and the expected values in the tests follow that order. The
  // cast relies on the item being a TSummaryNode. An item without a parent is a heading, and its
  // texts are worked out as such.
  static QStringList Columns(QTreeWidgetItem* item) {
    const auto* node = static_cast<TSummaryNode*>(item);
    const TSummaryColumnTexts t = SummaryColumnTexts(node->Data, !item->parent());
    return {t.tax, t.other, t.income};
  }
  // The x decides what is hit: 5 lands on a heading's expand button, 100 on the caption. The
  // rectangle is in viewport coordinates, so the click goes to the viewport, and the row has to be
  // laid out with its parents expanded.
  static void Click(TALPTaxReturnSummary& screen, QTreeWidgetItem* item, int x) {
    QTreeWidget* tree = screen.vstALP;
    const QRect r = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(x, r.center().y()));
  }
  TFakeFrame frame;
  int recalcs = 0, estimates = 0, posts = 0;
};

TEST_F(ProgressiveSummaryTest, FixtureReturnShowsItsRowsAndAmounts) {
  FillFixtureReturn();
  TALPTaxReturnSummary screen;
  screen.show();
  QApplication::processEvents();
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("Progressive summary"));
  // Constructing and showing the screen ask for two recalculations and one estimate in all.
  EXPECT_EQ(recalcs, 2);
  EXPECT_EQ(estimates, 1);
  // The fixture sets neither 2382 nor 2349, so it is the screen that checks them.
  EXPECT_TRUE(FieldChecked(2382));
  EXPECT_TRUE(FieldChecked(2349));

  QTreeWidget* tree = screen.vstALP;
  // The tests below index into the headings, so a wrong count ends the test here instead of
  // leading to null items. The eighth heading is blank.
  ASSERT_EQ(tree->topLevelItemCount(), 8);
  EXPECT_EQ(Captions(tree->invisibleRootItem()), (QStringList{"Income", "Deductions", "Tax offsets", "Other items",
                                                              "Income tests", "Medicare items", "HELP/SFSS", ""}));

  QTreeWidgetItem* income = tree->topLevelItem(0);
  EXPECT_TRUE(income->isExpanded());
  EXPECT_EQ(Columns(income), (QStringList{"12,500.00", "", "50,920"}));  // 1352 less 226
  EXPECT_EQ(Captions(income),
            (QStringList{"1. Salary and wages - Software engineer", "2. Allowances, earnings etc", "10. Gross interest",
                         "11. Dividends", "15. Net income or loss from business"}));
  EXPECT_EQ(Columns(income->child(0)), (QStringList{"12,000.00", "", "52,000"}));
  EXPECT_EQ(Columns(income->child(1)), (QStringList{"300.00", "", "1,500"}));
  // No tax was set for interest, so the cell stays empty and does not read 0.00.
  EXPECT_EQ(Columns(income->child(2)), (QStringList{"", "", "420"}));
  EXPECT_EQ(Columns(income->child(3)), (QStringList{"325.00", "", "1,000"}));  // franking credit + TFN withheld
  EXPECT_EQ(Columns(income->child(4)), (QStringList{"", "", "-2,500"}));
  EXPECT_EQ(static_cast<TSummaryNode*>(income->child(3))->Data.ScreenNumber, 1401);

  QTreeWidgetItem* deductions = tree->topLevelItem(1);
  // Income is open when the screen appears, while Deductions starts closed.
  EXPECT_FALSE(deductions->isExpanded());
  EXPECT_EQ(Columns(deductions), (QStringList{"", "200", ""}));
  EXPECT_EQ(Captions(deductions), QStringList{"D3. Work related clothing, laundry and dry cleaning expenses"});
  EXPECT_EQ(Columns(deductions->child(0)), (QStringList{"", "200", ""}));

  QTreeWidgetItem* offsets = tree->topLevelItem(2);
  // The heading shows the amount of field 112, whereas its row shows the code from field 103.
  EXPECT_EQ(Columns(offsets), (QStringList{"", "450", ""}));
  EXPECT_EQ(Captions(offsets), QStringList{"T2. Senior Kelvandians"});
  EXPECT_EQ(Columns(offsets->child(0)), (QStringList{"", "A", ""}));  // the offset code

  // The early-payments credit taken off the income total is an item of its own.
  QTreeWidgetItem* other = tree->topLevelItem(3);
  EXPECT_EQ(Captions(other), QStringList{"C1. Credit for interest on early payments"});
  EXPECT_EQ(Columns(other->child(0)), (QStringList{"", "125", ""}));
  EXPECT_EQ(Captions(tree->topLevelItem(4)), QStringList{"No data present"});

  QTreeWidgetItem* medicare = tree->topLevelItem(5);
  ASSERT_EQ(Captions(medicare), QStringList{"M1 - Medicare levy reduction or exemption"});
  QTreeWidgetItem* m1 = medicare->child(0);
  EXPECT_TRUE(m1->isExpanded());
  EXPECT_EQ(Captions(m1), (QStringList{"Number of dependent children and students",
                                       QString::fromUtf8("Full 1.5% levy exemption – number of days"),
                                       QString::fromUtf8("Half 1.5% levy exemption – number of days")}));
  EXPECT_EQ(Columns(m1->child(0)), (QStringList{"", "2", ""}));

  QTreeWidgetItem* help = tree->topLevelItem(6);
  ASSERT_EQ(Captions(help), QStringList{"HELP"});
  EXPECT_EQ(Columns(help->child(0)), (QStringList{"", "2,500.00", ""}));
  EXPECT_FALSE(static_cast<TSummaryNode*>(help)->Data.ReviewMark);
}

TEST_F(ProgressiveSummaryTest, ForeignIncomeCellsThatAreNoNumberCountAsNoAmount) {
  // Tax paid on previous income (column 5 of list 2631): "n/a" counts 0, as in the calculation.
  SetFieldLst(2631, Row({"Rent abroad", "", "", "", "", "n/a"}, 6));
  // Builds a new screen for each call and returns copies of the captions, so nothing points into
  // the tree once the screen is gone.
  const auto incomeCaptions = [] {
    TALPTaxReturnSummary screen;
    return Captions(screen.vstALP->topLevelItem(0));
  };
  QStringList without;
  // A conversion that threw on "n/a" would escape from the constructor, hence the check for no
  // exception.
  EXPECT_NO_THROW(without = incomeCaptions());
  EXPECT_EQ(without, QStringList{"No data present"});
  // The first row still holds "n/a". Counted as 0 it leaves a sum of 12 from the second row, which
  // is enough for item 20 to appear.
  SetFieldLst(2631, Row({"Rent abroad", "", "", "", "", "n/a"}, 6) + Row({"Shares", "", "", "", "", "12"}, 6));
  QStringList with;
  EXPECT_NO_THROW(with = incomeCaptions());
  ASSERT_EQ(with.size(), 1);
  EXPECT_TRUE(with[0].startsWith(QStringLiteral("20."))) << with[0].toStdString();
  EXPECT_TRUE(Messages().shown.empty());
}

TEST_F(ProgressiveSummaryTest, EmptyReturnShowsNoDataUnderEveryHeading) {
  TALPTaxReturnSummary screen;
  QTreeWidget* tree = screen.vstALP;
  for (int k : {0, 1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(k);
    ASSERT_EQ(Captions(tree->topLevelItem(k)), QStringList{"No data present"});
    // The "No data present" row carries screen number 0, since it has no screen to jump to.
    EXPECT_EQ(static_cast<TSummaryNode*>(tree->topLevelItem(k)->child(0))->Data.ScreenNumber, 0);
  }
  // The blank eighth heading gets no "No data present" row either, which is why the loop stops at
  // 6.
  EXPECT_EQ(tree->topLevelItem(7)->text(0), QString());
  EXPECT_EQ(tree->topLevelItem(7)->childCount(), 0);
  // No pre-fill configuration: "To lodgment" is not offered.
  EXPECT_FALSE(screen.LodgeButton->isVisibleTo(&screen));
}

// Rows that belong to no numbered item stand before the D items, whatever data those hold.
TEST_F(ProgressiveSummaryTest, SpecialDeductionRowsComeFirst) {
  SetFieldChecked(2589);
  SetFieldChecked(2344);
  SetFieldStr(38, QStringLiteral("261313"));
  SetFieldStr(587, QStringLiteral("Software engineer"));
  SetFieldVal(90, 75);
  SetFieldVal(459, 75);
  TALPTaxReturnSummary screen;
  // The captions hold an en dash (U+2013); a plain hyphen here would not match.
  const QString dash = QString(QChar(0x2013));
  EXPECT_EQ(Captions(screen.vstALP->topLevelItem(1)),
            (QStringList{QStringLiteral("Pre-Lodgment Advisory %1 Work related expenses").arg(dash),
                         QStringLiteral("Prior year deductions related information"),
                         QStringLiteral("Occupation %1 Software engineer").arg(dash), "D9. Gifts or donations"}));
}

TEST_F(ProgressiveSummaryTest, ReviewMarkBlocksLodgmentUntilReviewed) {
  FillFixtureReturn();
  MarkForReview(QStringLiteral("TQ09_01"));  // interest waits for review
  // Replaces the hooks from SetUp as a whole. Those not named here are left empty, so only posts
  // goes on counting and the screen has to work without the other two.
  SetSummaryScreenHooks({.postShowCurrentScreen = [this] { ++posts; },
                         .prefillConfigXml =
                             [] {
                               // Pre-fill data without rollover data is the combination that
                               // offers "To lodgment".
                               return QStringLiteral(
                                   "<Config><Prefill hasPrefillData=\"true\" hasRolloverData=\"false\"/></Config>");
                             }});
  {
    TALPTaxReturnSummary screen;
    EXPECT_TRUE(screen.LodgeButton->isVisibleTo(&screen));
    EXPECT_TRUE(screen.AttentionTxtC->isVisibleTo(&screen));
    QTreeWidgetItem* income = screen.vstALP->topLevelItem(0);
    EXPECT_TRUE(static_cast<TSummaryNode*>(income)->Data.ReviewMark);
    // Row 2 is interest, behind salary and allowances. Its mark also shows on the heading above it
    // but not on the salary row.
    EXPECT_TRUE(static_cast<TSummaryNode*>(income->child(2))->Data.ReviewMark);
    EXPECT_FALSE(static_cast<TSummaryNode*>(income->child(0))->Data.ReviewMark);
    // While a mark is pending, the click only gives the message: field 2384 stays unchecked and no
    // change of screen is asked for.
    screen.LodgeButton->click();
    ASSERT_EQ(Messages().shown.size(), 1u);
    EXPECT_EQ(Messages().shown[0].text,
              QStringLiteral("You must review any items with a review symbol (!) before you can lodge the return."));
    EXPECT_EQ(Messages().shown[0].type, mtCustom);
    EXPECT_FALSE(FieldChecked(2384));
    EXPECT_EQ(posts, 0);
  }
  MarkReviewed(QStringLiteral("TQ09_01"));
  // With the mark settled, a new screen lets the same click through. It checks 2384, moves to page
  // 80, sub-screen 2, and posts once.
  TALPTaxReturnSummary screen;
  screen.LodgeButton->click();
  EXPECT_TRUE(FieldChecked(2384));
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 8002);
  EXPECT_EQ(posts, 1);
}

TEST_F(ProgressiveSummaryTest, PrefillWithRolloverHidesToLodgment) {
  SetSummaryScreenHooks({.prefillConfigXml = [] {
    return QStringLiteral("<Config><Prefill hasPrefillData=\"true\" hasRolloverData=\"true\"/></Config>");
  }});
  TALPTaxReturnSummary screen;
  EXPECT_FALSE(screen.LodgeButton->isVisibleTo(&screen));
  EXPECT_FALSE(screen.AttentionTxtC->isVisibleTo(&screen));
}

// As the program wires it, "To lodgment" follows the return's own copy of the pre-fill
// configuration, and the program's default copy when the return has none; a copy the program
// cannot read (here of 1,001 elements) offers none, and the summary shows.
TEST_F(ProgressiveSummaryTest, ToLodgmentFollowsTheReturnsPrefillConfiguration) {
  // The columns read: a copy is stored in the return, its two flags, whether the button is
  // offered, and whether the copy is made unreadable. The last case has the flags of the second,
  // so only the unreadable copy can account for the button being hidden.
  const struct {
    bool stored, prefill, rollover, offered, unreadable;
  } cases[] = {{false, false, false, false, false},
               {true, true, false, true, false},
               {true, true, true, false, false},
               {true, true, false, false, true}};
  for (const auto& c : cases) {
    // A copy stored by one case would decide the next, so the fields are emptied each time. The
    // program's own hooks then replace the fixture's counters.
    ResetFieldStoreForTest();
    InstallSummaryScreenHooks();
    if (c.stored) {
      SetPrefillFlag(QStringLiteral("hasPrefillData"), c.prefill);
      SetPrefillFlag(QStringLiteral("hasRolloverData"), c.rollover);
    }
    if (c.unreadable) {
      // The configuration is kept as a list of lines in field 2330. It is changed in a copy and
      // stored again, and it is there only because the flags above were set.
      QStringList copy = *GetFieldLst(2330);
      // The copy already counts 31 elements, so 970 more (1000 - 31 + 1) bring it to 1,001. They
      // go in before the closing tag, which keeps them inside the root element.
      copy.insert(copy.indexOf(QStringLiteral("</PrefillConfig>")), QStringLiteral("<e/>").repeated(1000 - 31 + 1));
      SetFieldLst(2330, copy);
    }
    TALPTaxReturnSummary screen;
    EXPECT_EQ(screen.LodgeButton->isVisibleTo(&screen), c.offered) << c.stored << c.prefill << c.rollover;
    EXPECT_EQ(screen.AttentionTxtC->isVisibleTo(&screen), c.offered) << c.stored << c.prefill << c.rollover;
  }
}

TEST_F(ProgressiveSummaryTest, ClicksJumpToRowsAndOpenHeadings) {
  FillFixtureReturn();
  // Brings in the advisory row, which becomes the first child of Deductions and is clicked further
  // down.
  SetFieldChecked(2589);
  TALPTaxReturnSummary screen;
  screen.resize(900, 600);
  screen.show();
  // Lets the pending layout finish, so that the row rectangles used for the clicks are right.
  QApplication::processEvents();
  QTreeWidget* tree = screen.vstALP;
  QTreeWidgetItem* income = tree->topLevelItem(0);
  QTreeWidgetItem* deductions = tree->topLevelItem(1);

  // Next leads on to the income part.
  ASSERT_TRUE(frame.next);
  frame.next(nullptr);
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 401);

  // A row's caption jumps to the item's first screen.
  Click(screen, income->child(3), 100);
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 1401);
  // One post in all: the Next above moved the position without using this hook.
  EXPECT_EQ(posts, 1);

  // A heading's caption opens it and closes the other two of the first three.
  Click(screen, deductions, 100);
  EXPECT_TRUE(deductions->isExpanded());
  EXPECT_FALSE(income->isExpanded());
  // Its expand button opens a heading alone.
  Click(screen, income, 5);
  EXPECT_TRUE(income->isExpanded());
  EXPECT_TRUE(deductions->isExpanded());

  // The advisory row records that it was opened.
  Click(screen, deductions->child(0), 100);
  // The test never sets 2629 itself; the click does, and it jumps as well.
  EXPECT_TRUE(FieldChecked(2629));
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 3502);

  // Later headings stay open.
  QTreeWidgetItem* medicare = tree->topLevelItem(5);
  Click(screen, medicare, 100);
  EXPECT_TRUE(medicare->isExpanded());

  // A double click toggles once, not twice, and does not jump again.
  const int before = posts;
  // The count was taken after the earlier jumps, so only a jump caused by this double click could
  // change it.
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, QPoint(100, tree->visualItemRect(deductions).center().y()));
  EXPECT_EQ(posts, before);
}

TEST_F(ProgressiveSummaryTest, HelpAndSfssRows) {
  SetFieldVal(2339, 1200);  // a downloaded HELP debt that waits for review
  MarkForReview(QStringLiteral("TQDownloadedHELPSFSSData"));
  SetFieldVal(824, 900);  // an SFSS debt entered by the user
  TALPTaxReturnSummary screen;
  QTreeWidgetItem* help = screen.vstALP->topLevelItem(6);
  EXPECT_EQ(Captions(help), (QStringList{"HELP", "SFSS"}));
  EXPECT_EQ(static_cast<TSummaryNode*>(help->child(0))->Data.OtherText, QString());  // not shown until reviewed
  EXPECT_EQ(static_cast<TSummaryNode*>(help->child(1))->Data.OtherText, QStringLiteral("900.00"));
  EXPECT_TRUE(static_cast<TSummaryNode*>(help)->Data.ReviewMark);
  // One review name covers both debts. The SFSS row is therefore marked as well, though its amount
  // was typed in and is shown.
  EXPECT_TRUE(static_cast<TSummaryNode*>(help->child(1))->Data.ReviewMark);
}

TEST_F(ProgressiveSummaryTest, DeductionDataSettlesPrefilledDeductionReviews) {
  for (const char* name : {"TQPreFillDeductionsScreen", "TQ23_03", "TQ25_04", "TQ30_02"})
    MarkForReview(QString::fromLatin1(name));
  SetFieldVal(450, 50);  // clothing has data, so its pre-filled screen keeps its mark
  // Building the screen is what settles the marks. Three of the four names lose theirs, and only
  // the clothing one (TQ23_03) stays because field 450 holds an amount.
  TALPTaxReturnSummary screen;
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQPreFillDeductionsScreen")));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ23_03")));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ25_04")));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ30_02")));
}

}  // namespace

// A full-year resident's threshold (6,000 in field 883) is no row of item A2; a claimed part-year
// threshold is, with the amount its months give (4 × 500).
TEST_F(ProgressiveSummaryTest, PartYearThresholdRowOnlyWhenClaimed) {
  SetFieldVal(883, 6000);
  // Finds the heading by its caption, so the test does not depend on its position. The cast on the
  // null gives both returns the same type, which the lambda needs.
  const auto otherItems = [](TALPTaxReturnSummary& screen) {
    QTreeWidget* tree = screen.vstALP;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      if (tree->topLevelItem(i)->text(0) == QLatin1String("Other items")) return tree->topLevelItem(i);
    return static_cast<QTreeWidgetItem*>(nullptr);
  };
  {
    TALPTaxReturnSummary screen;
    QTreeWidgetItem* other = otherItems(screen);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Captions(other), QStringList{QStringLiteral("No data present")});
  }
  SetFieldVal(123, 4);
  TALPTaxReturnSummary screen;
  QTreeWidgetItem* other = otherItems(screen);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(Captions(other), QStringList{QStringLiteral("A2. Part-year tax-free threshold")});
  // The row shows 2,000 for four months, not the 6,000 still held in field 883.
  EXPECT_EQ(Columns(other->child(0)), (QStringList{"", "2,000", ""}));
}
