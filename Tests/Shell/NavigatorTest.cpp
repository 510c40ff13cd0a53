// The navigator data and the navigator frame following and driving the interview.

#include "Navigator.h"
#include "QtTestPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

namespace {
int CountItems(const TCustomNavigatorData& d) {
  int n = 0;
  for (const auto& t : d.Topics) n += int(t->Items.size());
  return n;
}

QTreeWidgetItem* NodeWithText(QTreeWidget* tree, const QString& text) {
  const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

struct NavigatorFixture : ::testing::Test {
  TNavigatorFrame frame;
  QList<TNavigatorItem*> chosen;
  void SetUp() override {
    frame.resize(220, 600);
    frame.Initialise(TQivoNavigatorData::Instance());
    frame.SetOnSelectItem([this](TNavigatorFrame*, TNavigatorItem* item) { chosen << item; });
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  }
  TNavigatorItem* Selected() {
    for (const auto& t : frame.Data()->Topics) {
      for (const auto& i : t->Items)
        if (i->fSelected) return i.get();
    }
    for (const auto& t : frame.Data()->Topics)
      if (t->fSelected) return t.get();
    return nullptr;
  }
};
}  // namespace

TEST(NavigatorData, HoldsTheConfiguredTrees) {
  const TQivoNavigatorData& qivo = *TQivoNavigatorData::Instance();
  EXPECT_EQ(qivo.Topics.size(), 17u);
  EXPECT_EQ(CountItems(qivo), 94);
  EXPECT_EQ(qivo.Topics.front()->fCaption, "Welcome");
  EXPECT_EQ(qivo.Topics.back()->fScreenId, 8201);
  const TCGTNavigatorData& cgt = *TCGTNavigatorData::Instance();
  EXPECT_EQ(cgt.Topics.size(), 18u);
  EXPECT_EQ(CountItems(cgt), 0);
  EXPECT_EQ(cgt.Topics.front()->fCaption, "Worksheet, asset or CGT event selections");
}

TEST(NavigatorData, ItemForScreen) {
  const TQivoNavigatorData& d = *TQivoNavigatorData::Instance();
  struct Case {
    int screen;
    const char* caption;                            // null: no entry
  } cases[] = {{51, "Frequently asked questions"},  // greatest on page 0 not above 51
               {5, "Welcome"},                      // the topic before its item of the same number
               {3, "Our commitment to you"},
               {200, nullptr},  // below the first entry of its page
               {201, "Personal details"},
               {310, "Pre-filling"},
               {4603, "Kelvandian film industry incentives"},
               {2130, nullptr},  // 18 (2001) is on another page
               {8250, "Lodgment"},
               {1, nullptr}};
  for (const Case& c : cases) {
    const TNavigatorItem* item = d.ItemForScreen(c.screen);
    if (!c.caption)
      EXPECT_EQ(item, nullptr) << c.screen;
    else
      EXPECT_TRUE(item && item->fCaption == c.caption) << c.screen;
  }
}

TEST(NavigatorData, DescriptionsForTracing) {
  TNavigatorTopic topic(QString(), 5, "Welcome");
  topic.AddItem("D1", "Car", 3601);
  EXPECT_EQ(topic.Description(),
            "(fQuestionNumber: ''; fCaption: 'Welcome'; fScreenId: 5; fEnabled: True; fSelected: False); fItems: "
            "(Count: 1)");
}

TEST_F(NavigatorFixture, NodesShowItemNumbers) {
  EXPECT_EQ(frame.Tree()->topLevelItemCount(), 17);
  EXPECT_TRUE(NodeWithText(frame.Tree(), QStringLiteral("D1 \u2013 Work-related car expenses")));
  EXPECT_TRUE(NodeWithText(frame.Tree(), "Managed funds"));
  EXPECT_EQ(frame.GetSelectedItem(), nullptr);
  EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(NavigatorFixture, FollowsTheInterview) {
  frame.SelectItemByScreenID(51);
  EXPECT_EQ(Selected()->fCaption, "Frequently asked questions");
  EXPECT_EQ(frame.GetSelectedItem()->fCaption, "Frequently asked questions");
  EXPECT_TRUE(frame.Tree()->currentItem()->parent()->isExpanded());

  // 310 and 326 select the topic in the data; the tree ends on the last node numbered 310.
  for (int screen : {310, 326}) {
    frame.SelectItemByScreenID(screen);
    EXPECT_EQ(Selected()->fCaption, "Pre-filling") << screen;
    EXPECT_EQ(frame.GetSelectedItem()->fCaption, "Download data") << screen;
  }
  frame.SelectItemByScreenID(8001);
  EXPECT_EQ(Selected()->fCaption, "HELP and SFSS");

  frame.SelectItemByScreenID(4601);
  EXPECT_EQ(Selected()->fCaption, "Kelvandian film industry incentives");
  frame.SelectItemByScreenID(4603);  // leads into D11: nothing changes
  EXPECT_EQ(Selected()->fCaption, "Kelvandian film industry incentives");

  frame.SelectItemByScreenID(200);  // no entry: the selection stays
  EXPECT_EQ(Selected()->fCaption, "Kelvandian film industry incentives");
  // Only one topic stays open.
  int open = 0;
  for (int t = 0; t < frame.Tree()->topLevelItemCount(); ++t) open += frame.Tree()->topLevelItem(t)->isExpanded();
  EXPECT_EQ(open, 1);
  // Following never drives the interview.
  EXPECT_TRUE(chosen.isEmpty());
}

// As the interview moves on past the part of the tree in sight, its entry is scrolled into view.
TEST_F(NavigatorFixture, TheFollowedEntryIsScrolledIntoSight) {
  frame.resize(220, 260);
  QApplication::processEvents();
  QTreeWidget* tree = frame.Tree();
  for (int screen : {201, 1301, 3601, 5501, 7001, 8201, 51}) {
    SCOPED_TRACE(screen);
    frame.SelectItemByScreenID(screen);
    QApplication::processEvents();
    ASSERT_NE(tree->currentItem(), nullptr);
    const QRect row = tree->visualItemRect(tree->currentItem());
    EXPECT_FALSE(row.isEmpty());
    EXPECT_TRUE(tree->viewport()->rect().contains(row)) << tree->currentItem()->text(0).toStdString();
  }
}

TEST_F(NavigatorFixture, CapitalGainsTree) {
  EXPECT_FALSE(frame.HoldsCGTData());
  frame.LoadNavigatorData(true);
  EXPECT_TRUE(frame.HoldsCGTData());
  EXPECT_EQ(frame.Tree()->topLevelItemCount(), 18);
  frame.SelectItemByScreenID(2130);
  EXPECT_EQ(frame.GetSelectedItem()->fCaption, "Application of choices or CGT summary");
  frame.Clear();
  EXPECT_EQ(frame.Tree()->topLevelItemCount(), 0);
}

TEST_F(NavigatorFixture, ChoosingAnEntryDrivesTheInterview) {
  QTreeWidget* tree = frame.Tree();
  QTreeWidgetItem* deductions = NodeWithText(tree, "Deductions");
  ASSERT_TRUE(deductions);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, frame.RowInSight(deductions).center());
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen.last()->fScreenId, 3501);
  EXPECT_TRUE(deductions->isExpanded());

  QTreeWidgetItem* d2 = deductions->child(1);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, frame.RowInSight(d2).center());
  ASSERT_EQ(chosen.size(), 2);
  EXPECT_EQ(chosen.last()->fScreenId, 3701);
  EXPECT_TRUE(d2->parent()->isExpanded());
  EXPECT_EQ(Selected()->fCaption, "Work-related travel expenses");

  // The keyboard chooses the node it moves to.
  tree->setFocus();
  QTest::keyClick(tree, Qt::Key_Down);
  ASSERT_EQ(chosen.size(), 3);
  EXPECT_EQ(chosen.last()->fScreenId, 3801);

  // While the interview re-lays out its panels nothing is passed on.
  frame.SetActive(false);
  QTest::keyClick(tree, Qt::Key_Down);
  EXPECT_EQ(chosen.size(), 3);
}

// The rows keep their measured sizes between layouts: loaded again, narrowed and with another
// font, every row is as high as in a navigator built afresh at that width with that font, and a
// narrower navigator wraps a long caption into more lines.
TEST_F(NavigatorFixture, RowsAreAsHighAsTheirWrappedCaptionsAfterReloadsAndResizes) {
  const auto rowHeights = [](TNavigatorFrame& f) {
    QTreeWidget* tree = f.Tree();
    tree->expandAll();
    tree->doItemsLayout();
    QList<int> heights;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) heights << tree->visualItemRect(*it).height();
    return heights;
  };
  const auto freshHeights = [&](int width, const QFont& font) {
    TNavigatorFrame fresh;
    fresh.setFont(font);
    fresh.resize(width, 600);
    fresh.Initialise(TQivoNavigatorData::Instance());
    fresh.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    return rowHeights(fresh);
  };
  const QList<int> wide = rowHeights(frame);
  frame.LoadNavigatorData(true);
  frame.LoadNavigatorData(false);
  EXPECT_EQ(rowHeights(frame), wide);
  EXPECT_EQ(wide, freshHeights(220, frame.font()));

  frame.resize(120, 600);
  QApplication::processEvents();
  const QList<int> narrow = rowHeights(frame);
  EXPECT_EQ(narrow, freshHeights(120, frame.font()));
  ASSERT_EQ(narrow.size(), wide.size());
  int taller = 0;
  for (int i = 0; i < narrow.size(); ++i) taller += narrow[i] > wide[i];
  EXPECT_GT(taller, 0);

  QFont larger = frame.font();
  larger.setPixelSize(20);
  frame.setFont(larger);
  QApplication::processEvents();
  EXPECT_EQ(rowHeights(frame), freshHeights(120, larger));
  EXPECT_NE(rowHeights(frame), narrow);
}

// Going to the capital gains tree and back builds neither tree again: the main return's nodes,
// the entry it shows selected and its open topic are as the user left them, and each tree shows
// its own document.
TEST_F(NavigatorFixture, EachDocumentKeepsItsTreeAcrossTheCapitalGainsModule) {
  frame.SelectItemByScreenID(3701);
  QTreeWidget* mainTree = frame.Tree();
  QTreeWidgetItem* travel = mainTree->currentItem();
  ASSERT_NE(travel, nullptr);
  ASSERT_EQ(TNavigatorFrame::EntryOf(travel)->fScreenId, 3701);

  frame.LoadNavigatorData(true);
  EXPECT_TRUE(frame.HoldsCGTData());
  ASSERT_NE(frame.Tree(), mainTree);
  EXPECT_TRUE(frame.Tree()->isVisible());
  EXPECT_FALSE(mainTree->isVisible());
  EXPECT_EQ(frame.Tree()->topLevelItemCount(), 18);
  frame.SelectItemByScreenID(2130);
  EXPECT_EQ(frame.GetSelectedItem()->fCaption, "Application of choices or CGT summary");
  QTreeWidget* cgtTree = frame.Tree();

  frame.LoadNavigatorData(false);
  EXPECT_FALSE(frame.HoldsCGTData());
  ASSERT_EQ(frame.Tree(), mainTree);
  EXPECT_TRUE(mainTree->isVisible());
  EXPECT_FALSE(cgtTree->isVisible());
  EXPECT_EQ(mainTree->topLevelItemCount(), 17);
  EXPECT_EQ(mainTree->currentItem(), travel);
  EXPECT_TRUE(travel->parent()->isExpanded());
  EXPECT_EQ(Selected()->fScreenId, 3701);
  frame.SelectItemByScreenID(3801);
  EXPECT_EQ(frame.GetSelectedItem()->fScreenId, 3801);

  // Back in the module, its tree shows the entry it showed.
  frame.LoadNavigatorData(true);
  EXPECT_EQ(frame.Tree(), cgtTree);
  EXPECT_EQ(frame.GetSelectedItem()->fCaption, "Application of choices or CGT summary");
  EXPECT_TRUE(chosen.isEmpty());
}

// A move of the selection within a topic repaints the rows it changes, not the tree.
TEST_F(NavigatorFixture, AMoveWithinATopicRepaintsTheRowsItChanges) {
  // Within the open topic, the selection's move repaints its old and new rows (the whole tree in
  // sight: nothing scrolls).
  frame.resize(220, 1400);
  frame.SelectItemByScreenID(3701);
  QTest::qWait(20);
  struct TPaintRegions : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
      return false;
    }
  } regions;
  QWidget* viewport = frame.Tree()->viewport();
  viewport->installEventFilter(&regions);
  frame.SelectItemByScreenID(3801);
  QTest::qWait(20);
  viewport->removeEventFilter(&regions);
  QTreeWidgetItem* travel = nullptr;
  for (QTreeWidgetItemIterator it(frame.Tree()); *it; ++it)
    if (TNavigatorFrame::EntryOf(*it)->fScreenId == 3701) travel = *it;
  ASSERT_NE(travel, nullptr);
  ASSERT_EQ(frame.Tree()->currentItem()->parent(), travel->parent());
  ASSERT_TRUE(viewport->rect().contains(frame.Tree()->visualItemRect(travel)));  // nothing scrolled
  EXPECT_TRUE(regions.painted.contains(frame.Tree()->visualItemRect(travel).center()));
  EXPECT_TRUE(regions.painted.contains(frame.Tree()->visualItemRect(frame.Tree()->currentItem()).center()));
  // The first topic's row is not among them.
  EXPECT_FALSE(regions.painted.contains(frame.Tree()->visualItemRect(frame.Tree()->topLevelItem(0)).center()));
}

// A navigator makes its tree when it is first given a document (the start shows the welcome
// screens without it); until then it selects and clears nothing, and is shown with the return's.
TEST(NavigatorFrame, MakesItsTreeWhenFirstGivenADocument) {
  TNavigatorFrame frame;
  EXPECT_EQ(frame.Tree(), nullptr);
  EXPECT_EQ(frame.findChild<QTreeWidget*>(), nullptr);
  EXPECT_EQ(frame.GetSelectedItem(), nullptr);
  frame.SelectItemByScreenID(501);
  frame.SelectNodeByName(QStringLiteral("Income"), true, true);
  frame.Clear();
  EXPECT_EQ(frame.Tree(), nullptr);

  frame.resize(220, 600);
  frame.show();  // shown with no document: the return's
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  ASSERT_NE(frame.Tree(), nullptr);
  EXPECT_TRUE(frame.Tree()->isVisible());
  EXPECT_EQ(frame.Data(), TQivoNavigatorData::Instance());
  EXPECT_EQ(frame.Tree()->topLevelItemCount(), 17);
  frame.SelectItemByScreenID(501);
  ASSERT_NE(frame.GetSelectedItem(), nullptr);
  EXPECT_EQ(frame.GetSelectedItem()->fScreenId, 501);
}
