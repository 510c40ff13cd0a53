// The deductions section as a user walks it in the program's real window: one entry typed into
// each item D1 to D16 and L1, Next from one item to the next (the navigator past the low-value
// pool and project pool items, whose screens are not there yet), File > Save As, and the return
// opened again in a fresh window with the same fields and the same estimate. Then the table
// screens left by every route (Next, Back, the navigator, File > Save) store the same fields.

#include "DeductionRoute.h"
#include "FileDialogService.h"
#include "LodgedReturn.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "Navigator.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "ProgressiveSummary.h"
#include "ReviewManager.h"
#include "SaveOpen.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "ScreenTestSupport.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "WalkTestSupport.h"
#include "WorksheetNavigator.h"
#include "XGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

using namespace walk;

namespace {

class DeductionsWalk : public TWalkTest {
 protected:
  void SetUp() override {
    TWalkTest::SetUp();
    // The low-value pool and project pool items are not built: a question that leads on stands in.
    StandInItem("TQLPD_01", 4201);
    StandInItem("TQPPD_01", 5901);
  }
  void StandInItem(const char* className, int next) {
    if (IsScreenClassRegistered(QLatin1String(className))) return;
    DeclareKitScreen(className, TKitKind::YesNo, TScreenSpec{.caption = "Stand-in", .onNo = GoToScreen(next)},
                     [](const TKitDeclaration& d, QWidget* owner) { return new TKitScreen(d, owner); });
    standIns << QLatin1String(className);
  }
  // A taxpayer with 60000 of interest and a foreign pension (8000 received less deductions).
  void EnterTaxpayer() {
    SetFieldStr(1, kTFN);
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(27, QStringLiteral("15/03/1970"));
    SetFieldChecked(2);
    SetFieldChecked(860);
    SetFieldStr(587, QStringLiteral("Accountant"));
    SetFieldInt(38, 1);
    SetFieldVal(73, 60000);
    SetFieldLst(442, {QStringLiteral("Pension"), QStringLiteral("P"), QStringLiteral("10000"), QStringLiteral("2000"),
                      QStringLiteral("0.00"), QString()});
    SetFieldVal(189, 8000);
  }
  static void TickBox(const char* name) { Click(Screen()->findChild<QAbstractButton*>(QLatin1String(name))); }
};

// The item amounts the walk enters, and what the estimate reads.
const std::vector<std::pair<int, double>> kItems = {
    {81, 630},     // D1: 1000 km at 63 cents
    {83, 400},     // D2
    {84, 150},     // D3
    {86, 300},     // D4: category B only, no reduction
    {88, 200},     // D5
    {89, 50},      // D7
    {2686, 40},    // D8
    {90, 100},     // D9
    {93, 250},     // D10
    {210, 500},    // D11
    {211, 1000},   // D12
    {214, 1000},   // D13
    {2428, 1500},  // D15
    {217, 600},    // D16
    {209, 2000},   // L1: NPP losses applied
};
const int kEstimate[] = {95, 695, 661, 662, 664, 671, 91};

TEST_F(DeductionsWalk, ItemsD1ToL1AreSavedAndReopenedWithTheSameEstimate) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  EnterTaxpayer();
  // What the walk does at each item, from its first screen on. A screen of the item the walk does
  // not work (a question added to the item, or an item the walk does not know) is answered No,
  // or passed with Next, until the item is left; a screen met twice is a fault.
  const std::map<QString, std::function<void()>> work = {
      {"D1",
       [] {  // method 1, one car
         Yes();
         ASSERT_EQ(Shown(), QStringLiteral("TQ21_02")) << Said();
         TickBox("CheckBox1");
         Next();
         ASSERT_EQ(Shown(), QStringLiteral("TQ21_03")) << Said();
         TypeRow(1, {QStringLiteral("Sedan"), QStringLiteral("1000"), QStringLiteral("O"), QStringLiteral("1")});
         Next();
       }},
      {"D2",
       [] {
         Yes();
         TypeRow(1, {QStringLiteral("Conference"), QStringLiteral("400")});
         Next();
       }},
      {"D3",
       [] {
         Yes();
         ASSERT_EQ(Shown(), QStringLiteral("TQ23_02a")) << Said();
         Next();
         TypeRow(1, {QStringLiteral("Uniform"), QStringLiteral("150")});
         Click(Screen()->Named<QRadioButton>("CompulsoryWorkUniformRadioButton"));
         Next();
       }},
      {"D4",
       [] {  // category B
         Yes();
         TickBox("cbxCategoryB_2");
         Next();
         ASSERT_EQ(Shown(), QStringLiteral("TQ24_06")) << Said();
         TypeRow(1, {QStringLiteral("Laptop"), QStringLiteral("300")});
         Next();
         ASSERT_EQ(Shown(), QStringLiteral("TQ24_03")) << Said();
         TickBox("RadioButton1");
         Next();
       }},
      {"D5",
       [] {
         Yes();
         TypeRow(1, {QStringLiteral("Union fees"), QStringLiteral("200")});
         Next();
       }},
      {"D7",
       [] {  // interest income is there, so the table comes at once
         Yes();
         ASSERT_EQ(Shown(), QStringLiteral("TQ29_02")) << Said();
         TypeRow(1, {QStringLiteral("Bank fees"), QStringLiteral("50")});
         Next();
       }},
      {"D8",
       [] {  // no dividends, so a zero goes in at item 11 first
         Yes();
         ASSERT_EQ(Shown(), QStringLiteral("TQDividendsDeduction_02")) << Said();
         Yes();
         TypeRow(1, {QStringLiteral("Advice"), QStringLiteral("40")});
         Next();
       }},
      {"D9",
       [] {
         Yes();
         TypeRow(1, {QStringLiteral("Red Cross"), QStringLiteral("100")});
         Next();
       }},
      {"D10",
       [] {
         Yes();
         TypeRow(1, {QStringLiteral("Tax agent"), QStringLiteral("250")});
         Next();
       }},
      {"D11",
       [] {
         Yes();
         TypeRow(1, {QStringLiteral("Film"), QStringLiteral("500")});
         Next();
       }},
      {"D12",
       [] {  // the pension's undeducted purchase price
         Yes();
         ASSERT_EQ(Shown(), QStringLiteral("TQ31_04")) << Said();
         auto* grid = Screen()->Table();
         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 5)).center());
         Settle();
         QTest::keyClicks(grid->Editor(), QStringLiteral("1000"));
         QTest::keyClick(grid->Editor(), Qt::Key_Tab);
         Settle();
         Next();
       }},
      {"D13",
       [] {
         Yes();
         Yes();
         Yes();
         ASSERT_EQ(Shown(), QStringLiteral("TQ28_05")) << Said();
         TypeRow(1, {QStringLiteral("01/08/2009"), QStringLiteral("Super Fund"), QStringLiteral("ACC1"), QString(),
                     QStringLiteral("123456782"), QStringLiteral("1000")});
         Next();
       }},
      {"D15",
       [] {
         Yes();
         TypeRow(1, {QStringLiteral("Bluegum"), QStringLiteral("1500")});
         Next();
       }},
      {"D16",
       [] {
         Yes();
         TypeRow(1, {QStringLiteral("Subscriptions"), QString(), QStringLiteral("600")});
         Next();
       }},
      {"L1",
       [] {
         Yes();
         ASSERT_EQ(Shown(), QStringLiteral("TQL1_01")) << Said();
         TypeRow(1, {QStringLiteral("Shop"), QStringLiteral("0"), QStringLiteral("2000")});
         Next();
       }},
  };
  const std::vector<std::pair<QString, int>> route = DeductionRoute();
  ASSERT_GE(route.size(), work.size() + 1);  // every item the walk works, and the summary
  Show(route.front().second);
  for (const auto& [item, screen] : route) {
    // Each item begins at its first screen, as the navigator gives it.
    ASSERT_EQ(Position(), screen) << item.toStdString() << " " << Said();
    ASSERT_EQ(Shown(), FindScreenTableEntry(screen)->classes.first()) << item.toStdString();
    if (item.isEmpty()) break;  // the deductions summary
    const auto passOver = [] { FrameWnd->BtnNo->isVisible() ? No() : Next(); };
    if (const auto w = work.find(item); w != work.end())
      ASSERT_NO_FATAL_FAILURE(w->second()) << item.toStdString();
    else
      passOver();
    for (std::set<int> met{screen}; Position() / 100 == screen / 100; passOver())
      ASSERT_TRUE(met.insert(Position()).second) << item.toStdString() << " comes back to " << Position();
  }
  ASSERT_EQ(Shown(), QStringLiteral("TQDedSum")) << Said();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << UnexpectedMessages().join(QStringLiteral(" | ")).toStdString();

  ExpectAmounts(kItems);
  EXPECT_EQ(GetFieldStr(82), QStringLiteral("S"));
  EXPECT_EQ(GetFieldStr(85), QStringLiteral("C"));
  EXPECT_EQ(GetFieldStr(87), QStringLiteral("K"));
  // Worked by hand: the deductions 630 + 400 + 150 + 300 + 200 + 50 + 40 + 100 + 250 + 500 + 1000 +
  // 1000 + 1500 + 600 = 6720; the income 60000 of interest and 8000 of the foreign pension; the
  // loss of 2000 comes off after the deductions.
  ExpectAmounts({{95, 6720}, {80, 68000}, {695, 68000 - 6720 - 2000}});
  std::vector<double> estimate;
  for (int f : kEstimate) estimate.push_back(GetFieldVal(f, true));
  const QString label = GetFieldStr(699);

  const QString fileName = home.filePath(QStringLiteral("deductions.tax"));
  Messages().Clear();
  SaveAs(fileName);
  ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
  form->close();
  Settle();
  CloseWindow();
  FreshProgramState();

  ASSERT_NO_FATAL_FAILURE(StartProgram());
  dialogs.answer = fileName;
  form->FindMenuAction(QStringLiteral("open"))->trigger();
  Settle();
  ASSERT_EQ(CurrentFileName, fileName);
  ExpectAmounts(kItems);
  for (size_t i = 0; i < std::size(kEstimate); ++i)
    EXPECT_EQ(std::llround(GetFieldVal(kEstimate[i], true) * 100), std::llround(estimate[i] * 100))
        << "field " << kEstimate[i];
  EXPECT_EQ(GetFieldStr(699), label);
}

// ---- every route out of a table screen stores the same fields -----------------------------------------

// A row added to a topic of the return's navigator, at a place among its items, for as long as it
// lives: the tree is filled again with it and without it.
class TAddedNavigatorRow {
 public:
  TAddedNavigatorRow(TNavigatorFrame* navigator, const QString& topic, size_t at, const QString& caption)
      : FNavigator(navigator) {
    for (const auto& t : navigator->Data()->Topics)
      if (t->fCaption == topic) FTopic = t.get();
    if (!FTopic) return;
    FAt = std::min(at, FTopic->Items.size());
    FTopic->Items.insert(FTopic->Items.begin() + static_cast<std::ptrdiff_t>(FAt),
                         std::make_unique<TNavigatorItem>(QStringLiteral("D0"), 9999, caption));
    FNavigator->Initialise(FNavigator->Data());
  }
  ~TAddedNavigatorRow() {
    if (!FTopic) return;
    FTopic->Items.erase(FTopic->Items.begin() + static_cast<std::ptrdiff_t>(FAt));
    FNavigator->Initialise(FNavigator->Data());
  }
  bool Added() const { return FTopic != nullptr; }

 private:
  TNavigatorFrame* FNavigator;
  TNavigatorTopic* FTopic = nullptr;
  size_t FAt = 0;
};

// The navigator is shown on each item's question and leads to the other items' questions, as it
// is and with a row added among the deduction items (a short one at their top, one of three lines
// in their middle, one at their foot): each click shows the item clicked.
TEST_F(DeductionsWalk, TheNavigatorLeadsToEachDeductionItem) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  EnterTaxpayer();
  Show(3601);
  auto* navigator = FrameWnd->findChild<TNavigatorFrame*>();
  ASSERT_NE(navigator, nullptr);
  const std::pair<int, const char*> items[] = {{3701, "TQ22_01"}, {3801, "TQ23_01"}, {3901, "TQ24_01"},
                                               {4001, "TQ25_03"}, {4201, "TQ29_01"}, {4401, "TQDividendsDeduction_01"},
                                               {4301, "TQ30_01"}, {4501, "TQ32_01"}, {4701, "TQ31_03"},
                                               {4801, "TQ28_01"}, {5101, "TQ26_01"}, {3601, "TQ21_01"}};
  const struct {
    int at;  // -1: no row added
    const char* caption;
  } added[] = {{-1, ""},
               {0, "New item"},
               {8, "A new deduction item whose caption takes three lines of the navigator's width"},
               {100, "Another new deduction item"}};
  for (const auto& row : added) {
    SCOPED_TRACE(row.caption);
    std::optional<TAddedNavigatorRow> extra;
    if (row.at >= 0) {
      extra.emplace(navigator, QStringLiteral("Deductions"), static_cast<size_t>(row.at), QLatin1String(row.caption));
      ASSERT_TRUE(extra->Added());
      Show(3601);
    }
    for (const auto& [screen, name] : items) {
      ASSERT_NO_FATAL_FAILURE(ChooseInNavigator(screen));
      EXPECT_EQ(Shown(), QString::fromLatin1(name)) << screen << " " << Said();
    }
  }
}

// The table screens are left by Next, Back or File > Save (the navigator is not shown on them).
enum class TRoute { Next, Back, Save };

struct TRouteCase {
  int screen;
  int before;  // the screen shown first, for Back
  std::vector<QStringList> rows;
  std::vector<std::pair<int, double>> fields;
};

TEST_F(DeductionsWalk, EveryRouteOutOfATableScreenStoresTheSameFields) {
  const TRouteCase cases[] = {
      {3603, 3602, {{"Sedan", "1000", "O", "1"}}, {{555, 630}, {81, 630}}},
      {3702, 3701, {{"Conference", "400"}, {"Taxi", "25"}}, {{83, 425}}},
      {3904, 3901, {{"Laptop", "300"}}, {{567, 300}, {86, 300}}},
      {4002, 4001, {{"Union fees", "1234.02"}}, {{591, 1234.02}, {88, 1235}}},
      {4302, 4301, {{"Red Cross", "100"}}, {{90, 100}}},
      {5002, 5001, {{"Subscriptions", "", "600"}}, {{217, 600}}},
      {5902, 5901, {{"Bluegum", "1500"}}, {{2428, 1500}}},
      {5102, 5101, {{"Shop", "0", "2000"}}, {{209, 2000}, {2041, 2000}}},
  };
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  for (const TRouteCase& c : cases)
    for (TRoute route : {TRoute::Next, TRoute::Back, TRoute::Save}) {
      const QString fileName = home.filePath(QStringLiteral("routes%1.tax").arg(c.screen));
      FreshProgramState();
      EnterTaxpayer();
      SetFieldChecked(831);
      SetFieldChecked(832);  // D1 goes on to method 2 after method 1
      SetFieldInt(2336, 0);
      Show(c.before);
      Show(c.screen);
      ASSERT_EQ(Position(), c.screen) << Said();
      for (size_t r = 0; r < c.rows.size(); ++r) TypeRow(static_cast<int>(r) + 1, c.rows[r]);
      Messages().Clear();
      switch (route) {
        case TRoute::Next: Next(); break;
        case TRoute::Back: Click(FrameWnd->BtnPrev); break;
        case TRoute::Save: SaveAs(fileName); break;
      }
      EXPECT_TRUE(UnexpectedMessages().isEmpty()) << c.screen << " " << static_cast<int>(route) << " " << Said();
      if (route == TRoute::Save) {
        EXPECT_EQ(Position(), c.screen);  // a save stays on the screen
        ASSERT_TRUE(QFileInfo::exists(fileName));
      } else {
        EXPECT_NE(Position(), c.screen) << static_cast<int>(route);
      }
      for (const auto& [field, amount] : c.fields)
        EXPECT_EQ(std::llround(GetFieldVal(field, true) * 100), std::llround(amount * 100))
            << "screen " << c.screen << " route " << static_cast<int>(route) << " field " << field;
    }
}

// A save lets the screen stay: what is typed after it is still stored when the screen is left.
TEST_F(DeductionsWalk, WhatIsTypedAfterASaveIsStoredByBack) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  EnterTaxpayer();
  Show(3701);
  Show(3702);
  TypeRow(1, {QStringLiteral("Conference"), QStringLiteral("400")});
  SaveAs(home.filePath(QStringLiteral("after.tax")));
  ExpectAmounts({{83, 400}});
  TypeRow(2, {QStringLiteral("Taxi"), QStringLiteral("25")});
  Click(FrameWnd->BtnPrev);
  ASSERT_EQ(Position(), 3701);
  ExpectAmounts({{83, 425}});
}

// The progressive summary's deduction rows lead to the items' first screens.
TEST_F(DeductionsWalk, TheProgressiveSummaryLeadsToTheDeductionItems) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  EnterTaxpayer();
  // An amount at each item, so that the summary lists it.
  for (int f : {555, 83, 84, 567, 591, 89, 2686, 90, 93, 210, 211, 214, 2428}) SetFieldVal(f, 10);
  SetFieldLst(462, {QStringLiteral("Subscriptions"), QString(), QStringLiteral("10")});
  const QList<int> firstScreens{3601, 3701, 3801, 3901, 4001, 4201, 4301, 4401,
                                4501, 4601, 4701, 4801, 5001, 5101, 5901};
  Show(350);
  auto* summary = qobject_cast<TALPTaxReturnSummary*>(FrameWnd->CurrentScreen());
  ASSERT_NE(summary, nullptr);
  QTreeWidgetItem* deductions = summary->vstALP->topLevelItem(1);
  QList<int> listed;
  for (int i = 0; i < deductions->childCount(); ++i) {
    const int n = static_cast<TSummaryNode*>(deductions->child(i))->Data.ScreenNumber;
    if (firstScreens.contains(n) && !listed.contains(n)) listed << n;
  }
  EXPECT_GE(listed.size(), 10) << listed.size();
  for (int screen : listed) {
    Show(350);
    summary = qobject_cast<TALPTaxReturnSummary*>(FrameWnd->CurrentScreen());
    ASSERT_NE(summary, nullptr);
    deductions = summary->vstALP->topLevelItem(1);
    deductions->setExpanded(true);
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < deductions->childCount() && !row; ++i)
      if (static_cast<TSummaryNode*>(deductions->child(i))->Data.ScreenNumber == screen) row = deductions->child(i);
    ASSERT_NE(row, nullptr) << screen;
    summary->vstALP->scrollToItem(row);
    const QRect r = summary->vstALP->visualItemRect(row);
    QTest::mouseClick(summary->vstALP->viewport(), Qt::LeftButton, {}, QPoint(100, r.center().y()));
    Settle();
    EXPECT_EQ(Shown(), FindScreenTableEntry(screen)->classes.first()) << screen << " " << Said();
  }
}

// Every deduction screen fits its texts in the program's window at its default size: tick box and
// radio texts, mark-up labels and table columns within the screen, and no two controls overlap.
TEST_F(DeductionsWalk, EveryDeductionScreenFitsItsTexts) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  EnterTaxpayer();
  for (int screen :
       {3502, 3601, 3602, 3603, 3604, 3605, 3606, 3607, 3608, 3609, 3610, 3611, 3612, 3701, 3702, 3801, 3803, 3804,
        3901, 3902, 3903, 3904, 3905, 3906, 3907, 3908, 4001, 4002, 4201, 4202, 4203, 4301, 4302, 4401, 4402, 4403,
        4501, 4502, 4601, 4602, 4701, 4702, 4703, 4801, 4802, 4803, 4804, 4805, 5001, 5002, 5101, 5102, 5901, 5902}) {
    CurrentPage = screen / 100;
    CurrentSubScreen = screen % 100;
    FrameWnd->SkipValidationOnce();
    form->ShowCurrentScreen();
    Settle();
    TChildForm* shown = FrameWnd->CurrentScreen();
    ASSERT_NE(shown, nullptr) << screen;
    ASSERT_EQ(CurrentScreenNo, screen) << Said();
    QList<QWidget*> controls;
    for (QWidget* w : shown->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!w->isVisible() || w->objectName() == QLatin1String(TChildForm::ReviewPanelName)) continue;
      EXPECT_LE(w->x() + w->width(), shown->width() + 1) << screen << " " << w->objectName().toStdString();
      if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
        EXPECT_LE(b->sizeHint().width(), b->width() + 1) << screen << " " << b->text().toStdString();
      }
      if (auto* l = qobject_cast<TTextLbl*>(w)) {
        l->Refresh();
        const QFontMetrics fm(MarkupQFont(l->MarkupFont()));
        for (const QString& line : l->PrintText()) {
          TTextLbl plain;
          plain.resize(4000, 20);
          plain.SetText(line);
          plain.Refresh();
          EXPECT_LE(fm.horizontalAdvance(plain.GetPlainText()), l->width() - 3) << screen << ": " << line.toStdString();
        }
      }
      if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<TXGrid*>(w) ||
          qobject_cast<QLabel*>(w))
        controls << w;
    }
    for (int i = 0; i < controls.size(); ++i)
      for (int j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
            << screen << ": " << controls[i]->objectName().toStdString() << " and "
            << controls[j]->objectName().toStdString();
  }
}

}  // namespace
