// Items 14 to 17 as a user walks them in the program's real window: no personal services income,
// one business with income, expenses and a reconciliation, one deferred loss activity and one farm
// management deposit; saved, opened again in a fresh window with the same fields and estimate.
// The business income screen left by every route stores the same, and the business screens fit
// the window at its default size.

#include "FileDialogService.h"
#include "MainForm.h"
#include "MarkupText.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "WalkTestSupport.h"
#include "XGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

using namespace walk;

namespace {

class BusinessWalk : public TWalkTest {
 protected:
  // A resident taxpayer who has answered the earlier items.
  static void Taxpayer() {
    SetFieldStr(1, kTFN);
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(27, QStringLiteral("15/03/1970"));
    SetFieldChecked(2);
    SetFieldChecked(860);
  }
  // The amount box of a field on the shown screen (the kit's, or a row of PP and NPP amounts).
  static TTaxEdit* AmountBox(int field) {
    auto* box = FrameWnd->CurrentScreen()->findChild<TTaxEdit*>(QStringLiteral("Field%1").arg(field));
    EXPECT_NE(box, nullptr) << field;
    return box;
  }
  static void TypeAmount(int field, const QString& text) {
    TTaxEdit* e = AmountBox(field);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  // The shown screen's texts fit their labels, everything lies inside the screen's width and no two
  // controls overlap.
  void ExpectScreenFits(int screen);
  // Chooses the first entry of a list by the keyboard.
  static void ChooseFirst(QComboBox* list) {
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), 0);
    list->setFocus();
    QTest::keyClicks(list, list->itemText(0).left(6));
    ASSERT_EQ(list->currentIndex(), 0);
  }
};

// The fields the walk checks after the reopen: the business, the loss, the deposit, the estimate.
const int kFields[] = {163, 164, 167, 299, 300, 349, 350, 497, 498, 1339, 2054, 2276, 695, 661, 665, 91};

TEST_F(BusinessWalk, Items14To17AreSavedAndReopenedWithTheSameFieldsAndEstimate) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Taxpayer();
  StandIn(2001);  // the capital gains item follows
  Show(1601);
  ASSERT_EQ(Shown(), QStringLiteral("TQPSI_01")) << Said();

  // ---- Item 14: none.
  No();
  ASSERT_EQ(Position(), 1701) << Said();

  // ---- Item 15: one business.
  Yes();
  ASSERT_EQ(Position(), 1702) << Said();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ11_02")) << Said();
  ChooseFirst(qobject_cast<QComboBox*>(Screen()->ControlFor(274)));
  TypeField(278, QStringLiteral("Citizen Consulting"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ11_03")) << Said();
  Click(Screen()->Named<QRadioButton>("NoneRadio"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ11_03a")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQ11_09")) << Said();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ11_04")) << Said();
  TypeRow(1, {QStringLiteral("Sales"), QStringLiteral("30000"), QStringLiteral("20000")});
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ11_05")) << Said();
  ExpectAmounts({{497, 30000}, {498, 20000}, {299, 30000}, {300, 20000}});
  TypeAmount(343, QStringLiteral("2000"));
  TypeAmount(328, QStringLiteral("5000"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ11_06")) << Said();
  TypeAmount(1371, QStringLiteral("100"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ11_07")) << Said();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ11_07a")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQ11_08")) << Said();
  TypeField(377, QStringLiteral("5"));
  Next();
  ASSERT_EQ(Position(), 1801) << Said();
  // PP 30,000 - 2,000 + 100 of income reconciliation; NPP 20,000 - 5,000. The running estimate
  // has followed: a taxable income of 43,100.
  ExpectAmounts({{163, 28100}, {164, 15000}, {349, 2000}, {350, 5000}, {695, 43100}});

  // ---- Item 16: one sole trader activity with a deferred loss of 500.
  Yes();
  ASSERT_EQ(Position(), 1803) << Said();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQDNCBL_06")) << Said();
  ChooseFirst(qobject_cast<QComboBox*>(Screen()->ControlFor(710)));
  Screen()->Named<QComboBox>("TypeComboBox")->setFocus();
  QTest::keyClicks(Screen()->Named<QComboBox>("TypeComboBox"), QStringLiteral("S"));
  TypeField(729, QStringLiteral("500"));
  Next();
  ASSERT_EQ(Position(), 1808) << Said();
  No();
  No();
  No();
  ASSERT_EQ(Position(), 1814) << Said();
  Next();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQDNCBL_15")) << Said();
  Next();
  ASSERT_EQ(Position(), 1901) << Said();
  ExpectAmounts({{1339, 500}, {391, 500}});
  EXPECT_EQ(GetFieldStr(229), QStringLiteral("8"));

  // ---- Item 17: a deposit of 1,000.
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ12_02")) << Said();
  TypeRow(1, {QStringLiteral("Deposit"), QStringLiteral("1000")});
  Next();
  ASSERT_EQ(Position(), 2001) << Said();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << UnexpectedMessages().join(QStringLiteral(" | ")).toStdString();
  // Taxable income 43,100, the deferred loss of 500 added back, less the deposit of 1,000: 42,600;
  // tax 6,450 on 42,000 and 30% of 600.
  ExpectAmounts({{167, -1000}, {2276, 1000}, {695, 42600}, {661, 6630}});

  std::vector<double> stored;
  for (int f : kFields) stored.push_back(GetFieldVal(f, true));

  // ---- Save As, close, open again in a fresh window.
  const QString fileName = home.filePath(QStringLiteral("business.tax"));
  Messages().Clear();
  ASSERT_NO_FATAL_FAILURE(SaveAs(fileName));
  ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
  CloseWindow();
  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(Open(fileName));
  for (size_t i = 0; i < std::size(kFields); ++i)
    EXPECT_EQ(std::llround(GetFieldVal(kFields[i], true) * 100), std::llround(stored[i] * 100))
        << "field " << kFields[i];
  EXPECT_EQ(GetFieldStr(278), QStringLiteral("Citizen Consulting"));
  EXPECT_EQ(GetWorksheetCount(6), 1);
}

// ---- every route off the business income screen stores the same -----------------------------------

// The navigator is not shown on the screens inside an item (the left panel shows it on an item's
// first screen only), so a user leaves them by Next, Back, File > Save or the close box.
enum class TRoute { Next, Back, Save, Close };

TEST_F(BusinessWalk, TheBusinessIncomeScreenStoresTheSameWhateverTheRoute) {
  int files = 0;
  for (TRoute route : {TRoute::Next, TRoute::Back, TRoute::Save, TRoute::Close}) {
    SCOPED_TRACE(static_cast<int>(route));
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Taxpayer();
    const QString fileName = home.filePath(QStringLiteral("route%1.tax").arg(++files));
    Show(1706);
    Show(1707);
    ASSERT_EQ(Shown(), QStringLiteral("TQ11_04")) << Said();
    TypeAmount(2177, QStringLiteral("700"));
    TypeRow(1, {QStringLiteral("Sales"), QStringLiteral("300"), QStringLiteral("-50")});
    Messages().Clear();
    switch (route) {
      case TRoute::Next: Next(); break;
      case TRoute::Back: Click(FrameWnd->BtnPrev); break;
      case TRoute::Save: SaveAs(fileName); break;
      case TRoute::Close:
        dialogs.answer = fileName;
        Messages().answers = {mrYes};  // save the changes
        form->close();
        Settle();
        CloseWindow();
        FreshProgramState();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NO_FATAL_FAILURE(Open(fileName));
        break;
    }
    EXPECT_TRUE(UnexpectedMessages().isEmpty() || route == TRoute::Close) << Said();
    ExpectAmounts({{291, 700}, {497, 300}, {498, -50}});
    const QStringList* rows = GetFieldLst(425);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->value(0), QStringLiteral("Sales"));
  }
}

// A project's deduction reaches the business's deduction for project pools however the pool's
// screens are left: saved part-way through (on the deduction screen) and opened again, the return
// holds the project's 1,000 at 1233. Worked by hand: a pool of 10,000 over a life of 10 years,
// started after 9 May 2006, declines by 10,000 / 10 x 200 % = 2,000; half of it is 1,000.
TEST_F(BusinessWalk, AProjectsDeductionIsTheBusinessPoolsAfterASavePartWay) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Taxpayer();
  SetFieldStr(274, QStringLiteral("Accounting Services"));
  ReturnScreenNumber = 1727;
  Show(1734);
  Yes();
  ASSERT_EQ(Position(), 1735) << Said();
  TypeField(710, QStringLiteral("Dam"));
  TypeField(716, QStringLiteral("01/07/2009"));
  TypeField(717, QStringLiteral("01/07/2019"));
  TypeRow(1, {QStringLiteral("Site preparation costs"), QStringLiteral("01/08/2009"), QStringLiteral("10000")});
  Next();
  ASSERT_EQ(Position(), 1736) << Said();
  TypeField(714, QStringLiteral("50"));
  Click(Named<QAbstractButton>("DisposedNoCheckBox"));
  const QString fileName = home.filePath(QStringLiteral("pool.tax"));
  SaveAs(fileName);
  ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
  EXPECT_EQ(Position(), 1736);
  CloseWindow();
  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Open(fileName);
  ASSERT_EQ(GetWorksheetCount(602), 1);
  EXPECT_EQ(GetWorksheetFieldVal(602, 0, 715), 1000);
  ExpectAmounts({{1233, 1000}, {1235, 1000}});
}

// ---- the screens fit the window --------------------------------------------------------------------

const int kBusinessScreens[] = {1601, 1603, 1607, 1610, 1611, 1612, 1613, 1614, 1615, 1701, 1702, 1703,
                                1704, 1705, 1706, 1707, 1708, 1720, 1727, 1728, 1729, 1730, 1734, 1735,
                                1736, 1737, 1738, 1744, 1745, 1746, 1747, 1748, 1751, 1801, 1805, 1808,
                                1809, 1811, 1813, 1816, 1817, 1901, 1902, 1903, 4901};

// In both modes: the mode for vision-impaired users gives buttons their longer captions.
TEST_F(BusinessWalk, TheBusinessScreensFitTheirTextsAndNoControlsOverlap) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const TRestoreMode restore(VisionImpairedMode);
  for (const bool vision : {false, true})
    for (int screen : kBusinessScreens) {
      SCOPED_TRACE(vision ? "vision-impaired" : "standard");
      SCOPED_TRACE(screen);
      VisionImpairedMode = vision;
      ASSERT_NO_FATAL_FAILURE(ExpectScreenFits(screen));
    }
}

void BusinessWalk::ExpectScreenFits(int screen) {
  {
    FrameWnd->SkipValidationOnce();
    Show(screen);
    ASSERT_EQ(Position(), screen) << Said();
    TChildForm* shown = FrameWnd->CurrentScreen();
    auto* area = qobject_cast<QScrollArea*>(shown->parentWidget() ? shown->parentWidget()->parentWidget() : nullptr);
    const int width = area ? area->viewport()->width() : shown->width();
    QList<QWidget*> controls;
    for (QWidget* w : shown->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!w->isVisibleTo(shown) || w->width() <= 1 || w->height() <= 1 || w == shown->ReviewPanel()) continue;
      if (qobject_cast<TXGridTotals*>(w)) continue;  // the totals bar belongs to its table
      const std::string name = w->objectName().toStdString() + " (" + w->metaObject()->className() + ")";
      EXPECT_LE(w->geometry().right(), width) << name << " reaches beyond the screen";
      if (auto* button = qobject_cast<QPushButton*>(w)) {
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 6, button->width()) << name;
      }
      if (auto* label = qobject_cast<TTextLbl*>(w)) {
        label->Refresh();
        if (label->GetPlainText().trimmed().isEmpty()) continue;
        const QFontMetrics fm(MarkupQFont(label->MarkupFont()));
        const QStringList lines = label->PrintText();
        for (const QString& line : lines) {
          TTextLbl plain;
          plain.resize(4000, 20);
          plain.SetText(line);
          plain.Refresh();
          EXPECT_LE(fm.horizontalAdvance(plain.GetPlainText()), label->width() - 3)
              << name << ": " << line.toStdString();
        }
        EXPECT_GE(label->height(), static_cast<int>(lines.size()) * fm.height()) << name;
      }
      if (auto* grid = qobject_cast<TXGrid*>(w)) {
        int columns = 0;
        for (int c = 0; c < grid->ColCount(); ++c)
          if (!grid->isColumnHidden(c)) columns += grid->horizontalHeader()->sectionSize(c);
        EXPECT_LE(columns, grid->viewport()->width()) << name << ": a column is cut";
      }
      controls << w;
    }
    for (int i = 0; i < controls.size(); ++i)
      for (int j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
            << controls[i]->objectName().toStdString() << " overlaps " << controls[j]->objectName().toStdString();
  }
}

}  // namespace
