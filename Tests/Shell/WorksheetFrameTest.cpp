// Worksheets created, chosen and deleted through the frame's pick list and the worksheet
// navigator frame, on the kit's worksheet screen 2901 (kind 1684).

#include "ScreenKit.h"
#include "ShellTestSupport.h"
#include "WorksheetList.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

namespace {
constexpr int Kind = 1684;

QStringList Items(QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}
}  // namespace

class WorksheetFrameTest : public FrameTest {
 protected:
  TKitScreen* Screen() { return static_cast<TKitScreen*>(frame->CurrentScreen()); }
  void Type(const QString& name, double amount) {
    Screen()->EditFor(710)->setText(name);
    Screen()->EditFor(711)->SetNumValue(amount);
  }
  void Pick(int row) {
    frame->lstPickList->setCurrentRow(row);
    frame->lstPickListClick();
    Settle();
  }
};

TEST_F(WorksheetFrameTest, WorksheetsAreCreatedChosenAndDeleted) {
  Jump(2901);
  EXPECT_TRUE(frame->ActionPanel->isVisible());
  EXPECT_EQ(WorksheetKind, Kind);
  EXPECT_EQ(Items(frame->lstPickList), QStringList{CREATE_NEW_WORKSHEET_ENTRY});
  EXPECT_TRUE(frame->ScreenIncomplete());  // saving waits while a worksheet is open
  Type(QStringLiteral("Fund A"), 100);
  Pick(0);  // the new-worksheet entry again: Fund A is stored, a new one opens
  EXPECT_EQ(Items(frame->lstPickList), (QStringList{"Fund A", CREATE_NEW_WORKSHEET_ENTRY}));
  EXPECT_EQ(WorksheetNumber, 2);
  EXPECT_TRUE(Screen()->EditFor(710)->text().isEmpty());
  Type(QStringLiteral("Fund B"), 200);
  Pick(0);  // choose Fund A
  EXPECT_EQ(WorksheetNumber, 1);
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Fund A"));
  EXPECT_EQ(Screen()->EditFor(711)->NumValue(), 100);
  EXPECT_EQ(GetWorksheetCount(Kind), 2);

  Pick(2);  // a new, empty worksheet is dropped again when it is left blank
  Jump(501);
  EXPECT_EQ(GetWorksheetCount(Kind), 2);
  EXPECT_EQ(WorksheetKind, 0);
  EXPECT_FALSE(frame->ActionPanel->isVisible());

  // Back on the screen: three entries, the new one selected; delete Fund B (the last).
  Jump(2901);
  EXPECT_EQ(Items(frame->lstPickList), (QStringList{"Fund A", "Fund B", CREATE_NEW_WORKSHEET_ENTRY}));
  EXPECT_EQ(frame->lstPickList->currentRow(), 2);
  Pick(1);
  Messages().answers = {mrNo};
  frame->btnRemoveClick();
  EXPECT_EQ(GetWorksheetCount(Kind), 2);
  Messages().answers = {mrYes};
  frame->btnRemoveClick();
  EXPECT_EQ(Messages().Texts().last(), QStringLiteral("Are you sure you want to delete the selected worksheet?"));
  EXPECT_EQ(GetWorksheetCount(Kind), 1);
  EXPECT_EQ(Items(frame->lstPickList), (QStringList{"Fund A", CREATE_NEW_WORKSHEET_ENTRY}));
  EXPECT_EQ(GetWorksheetFieldStr(Kind, 0, 710), QStringLiteral("Fund A"));
}

TEST_F(WorksheetFrameTest, ANewWindowStoresNoWorksheetAnEarlierWindowHadOpen) {
  Jump(2901);
  Type(QStringLiteral("Fund A"), 100);
  // The window goes with the worksheet open; a new window on a new return takes its place.
  frame.reset();
  ResetFieldStoreForTest();
  frame = std::make_unique<TFrameWnd>();
  frame->show();
  EXPECT_EQ(WorksheetKind, 0);
  Jump(501);
  Jump(2901);
  EXPECT_EQ(GetWorksheetCount(Kind), 0);
  EXPECT_EQ(Items(frame->lstPickList), QStringList{CREATE_NEW_WORKSHEET_ENTRY});
}

TEST_F(WorksheetFrameTest, BlanksDoNotCountAsAnAnswer) {
  Jump(2901);
  EXPECT_TRUE(frame->IsWorksheetBlank(false));
  Screen()->EditFor(712)->setText(QStringLiteral("  "));
  EXPECT_TRUE(frame->IsWorksheetBlank(false));
  Screen()->EditFor(712)->SetNumValue(3);
  EXPECT_FALSE(frame->IsWorksheetBlank(false));
}

// A worksheet answered only by ticking a box, or only by choosing an entry in a list, is a
// worksheet: it is stored, not dropped as blank.
TEST_F(WorksheetFrameTest, AWorksheetAnsweredOnlyWithATickBoxOrAListIsKept) {
  Jump(2901);
  auto* box = qobject_cast<QCheckBox*>(Screen()->ControlFor(713));
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box, Qt::LeftButton);
  ASSERT_TRUE(box->isChecked());
  Pick(0);  // the new-worksheet entry: the ticked worksheet is stored, a new one opens
  EXPECT_EQ(GetWorksheetCount(Kind), 1);
  EXPECT_EQ(GetWorksheetValue(Kind, 0, 713), QVariant(true));

  auto* list = qobject_cast<QComboBox*>(Screen()->ControlFor(714));
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(qobject_cast<QCheckBox*>(Screen()->ControlFor(713))->isChecked());
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  ASSERT_EQ(list->currentIndex(), 0);
  Jump(501);  // leaving the screen stores the worksheet shown
  EXPECT_EQ(GetWorksheetCount(Kind), 2);
  EXPECT_EQ(GetWorksheetFieldStr(Kind, 1, 714), QStringLiteral("L"));
}

TEST_F(WorksheetFrameTest, TheNavigatorFrameAddsAndDeletes) {
  Jump(2901);
  TWorksheetNavigatorFrame* nav = frame->WorksheetNavigatorFrame1;
  bool allowNew = false;
  nav->Setup(true, true, false, [&](int, bool& allow) { allow = allowNew; }, {}, {}, {}, {});
  EXPECT_EQ(Items(nav->WorksheetsListBox), QStringList{"** New worksheet **"});
  Type(QStringLiteral("Payer 1"), 10);
  nav->NewBitBtnClick();  // refused by the screen's hook: the list stays (the typed worksheet is saved)
  EXPECT_EQ(Items(nav->WorksheetsListBox), QStringList{"** New worksheet **"});
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Payer 1"));
  allowNew = true;
  nav->NewBitBtnClick();
  EXPECT_EQ(GetWorksheetCount(Kind), 1);
  EXPECT_EQ(Items(nav->WorksheetsListBox), (QStringList{"Payer 1", "** New worksheet **"}));
  Type(QStringLiteral("Payer 2"), 20);
  nav->SelectWorksheet(1);
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Payer 1"));
  EXPECT_EQ(GetWorksheetCount(Kind), 2);
  nav->WorksheetsListBox->setCurrentRow(0);
  Messages().answers = {mrYes};
  nav->DeleteBitBtnClick();
  EXPECT_EQ(GetWorksheetCount(Kind), 1);
  EXPECT_EQ(GetWorksheetFieldStr(Kind, 0, 710), QStringLiteral("Payer 2"));
  // The frame resets the navigator at every screen change.
  Jump(501);
  EXPECT_FALSE(nav->isVisible());
}
