// Every number of the screen table and of the capital-gains factory, shown in the program's own
// window at its default size: each opens a real screen of the class the table names, with its
// caption, something to read or answer on it, no text cut and no controls overlapping; each is
// written as a picture under the build folder (screenshots/table, beside the test program).

#include "../Model/ModelFixtures.h"
#include "CapitalGains/CGTScreens.h"
#include "CrawlReturns.h"
#include "PrefillConfiguration.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenFitSupport.h"
#include "ScreenNavigationConfig.h"
#include "SourcePaths.h"
#include "WalkTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// A number of the interview and the classes that may stand behind it.
struct TTableNumber {
  int number = 0;
  QStringList classes;
};

std::vector<TTableNumber> EveryScreenNumber() {
  std::vector<TTableNumber> all;
  for (const TScreenTableEntry& e : ScreenTableEntries()) all.push_back({e.number, e.classes});
  for (int n = 2000; n <= 2999; ++n)
    if (IsCGTFactoryScreen(n) && !CGTScreenClassName(n).isEmpty()) all.push_back({n, {CGTScreenClassName(n)}});
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  return all;
}

// ---- what a return holds where a screen is shown only then ------------------------------------

void ASpouse() { SetFieldStr(262, QStringLiteral("Citizen")); }
void ADownloadTried() { SetPrefillAttemptDateTime(QDateTime(QDate(2010, 7, 12), QTime(9, 30))); }
void ASharesEvent() { SetFieldLst(2611, QStringList{QStringLiteral("ceShares")}); }
void AssetsToDepreciate() {
  StoreAssetsToDepreciate();
  DepreciationWorksheetKind = 1725;
  FrameWnd->SetRentalWorksheetToReopen(1);
}
// Shares sold as well, for the choice table.
void CapitalGainsToClose() {
  SetFieldLst(1201,
              {"", "Shares", "SN", "400", "1000", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
  StoreCapitalLossToClose();
  ASharesEvent();
}
void ARightCreated() { SetFieldLst(2611, QStringList{QStringLiteral("ceCreationOfRights")}); }
void AnIncompatibleModule() { SetFieldVal(1070, 2); }
void EligibleForTheCoContribution() {
  SetFieldStr(27, QStringLiteral("15/03/1970"));
  SetFieldVal(96, 5900);
}

// The numbers the interview's rules show only for a return that holds something, and the
// choices of a number's class that only such a return makes.
struct TShownWhen {
  int number;
  void (*fill)();
  const char* className;  // the class expected (empty: the table's)
};
const TShownWhen kShownWhen[] = {
    {228, ASpouse, ""},
    {324, ADownloadTried, ""},
    {1752, AssetsToDepreciate, ""},
    {2404, AssetsToDepreciate, ""},
    {2405, AssetsToDepreciate, ""},
    {4004, AssetsToDepreciate, ""},
    {2075, ARightCreated, ""},
    {2099, AnIncompatibleModule, ""},
    {2103, CapitalGainsToClose, ""},
    {2104, CapitalGainsToClose, ""},
    {2105, CapitalGainsToClose, ""},
    {2106, CapitalGainsToClose, ""},
    {6101, ASpouse, "TQr6_01"},
    {7701, ASpouse, "TSpouseScr1"},
    {7801, EligibleForTheCoContribution, "TQSuperCoContribution_02"},
};
void (*FillFor(int number))() {
  for (const TShownWhen& w : kShownWhen)
    if (w.number == number && !*w.className) return w.fill;
  return nullptr;
}

// A caption as the title bar shows it: "&&" is one ampersand, a single "&" marks an accelerator.
QString ShownCaption(const QString& caption) {
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

// Something on the screen to read or to answer: a text, an edit, a list, a box or a table.
bool ShowsSomething(QWidget* box) {
  for (QWidget* w : box->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(box) || w->width() <= 1 || w->height() <= 1) continue;
    if (auto* label = qobject_cast<TTextLbl*>(w)) {
      if (!label->GetPlainText().trimmed().isEmpty()) return true;
    } else if (auto* plain = qobject_cast<QLabel*>(w)) {
      if (!plain->text().trimmed().isEmpty() || !plain->pixmap().isNull()) return true;
    } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
               qobject_cast<QAbstractItemView*>(w)) {
      return true;
    }
  }
  return false;
}

// The texts a user reads on the screen (labels, mark-up texts, buttons, lists, tables' headings
// and cells) hold no internal name: no help topic id ("OccProfessional"), code of a configuration
// ("ceShares"), class name ("TQ16_02"), property name ("occupationSummary") or stored mark
// ("RolledOver").
void ExpectNoInternalNames(QWidget* box) {
  static const QRegularExpression internal(QStringLiteral(
      "\\b(?:[a-z]{2,}[A-Z][A-Za-z]*|[A-Z][a-z]+[A-Z][a-z][A-Za-z]*|Occ[A-Z][A-Za-z]*|T[A-Z][A-Za-z0-9]*_[A-Za-z0-9_]+)"
      "\\b"));
  for (QWidget* w : box->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(box)) continue;
    QStringList texts;
    if (auto* label = qobject_cast<TTextLbl*>(w))
      texts << label->GetPlainText();
    else if (auto* plain = qobject_cast<QLabel*>(w))
      texts << plain->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
      texts << button->text();
    else if (auto* list = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    else if (auto* table = qobject_cast<TXGrid*>(w))
      for (int c = 0; c < table->ColCount(); ++c) {
        if (table->isColumnHidden(c) || table->columnWidth(c) <= 0) continue;
        for (int r = 0; r < table->RowCount(); ++r) texts << table->ShownText(c, r).replace(QChar('\r'), QChar(' '));
      }
    // A file path names the user's own folders (a temporary folder's random name among them).
    static const QRegularExpression path(QStringLiteral("\\S*/\\S*"));
    for (QString text : texts) {
      text.replace(path, QStringLiteral(" "));
      const QRegularExpressionMatch m = internal.match(text);
      EXPECT_FALSE(m.hasMatch()) << w->objectName().toStdString() << " shows \"" << m.captured().toStdString()
                                 << "\": " << text.toStdString();
    }
  }
}

// The buttons of the shown screen itself (Browse, Change, Calculate, ...), visible and enabled.
std::vector<QPushButton*> ScreenButtons() {
  std::vector<QPushButton*> buttons;
  TChildForm* screen = FrameWnd->CurrentScreen();
  if (!screen) return buttons;
  for (QPushButton* b : screen->findChildren<QPushButton*>())
    if (b->isVisibleTo(screen) && b->isEnabled() && !qobject_cast<QAbstractItemView*>(b->parentWidget()))
      buttons.push_back(b);
  return buttons;
}

class WholeScreenTable : public walk::TWalkTest {
 protected:
  void SetUp() override {
    walk::TWalkTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    workingFolder = QDir::currentPath();  // the welcome rule makes the documents folder current
    pictures.setPath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/table"));
    ASSERT_TRUE(pictures.mkpath(QStringLiteral(".")));
  }
  void TearDown() override {
    walk::TWalkTest::TearDown();
    DepreciationWorksheetKind = 0;
    QDir::setCurrent(workingFolder);
  }

  // Shows a number as a move of the interview does, on a return made afresh by `fill`, with
  // the screen shown before taken away first (so that nothing of it is stored into the return).
  void ShowAfresh(int number, void (*fill)() = nullptr) {
    FrameWnd->CloseScreen();
    FreshProgramState();
    DepreciationWorksheetKind = 0;
    FrameWnd->SetRentalWorksheetToReopen(0);
    if (fill) fill();
    DataModified = false;
    CurrentPage = number / 100;
    CurrentSubScreen = number % 100;
    form->ShowCurrentScreen();
    Settle();
  }

  // The screen shown is whole: a class the table names, its caption, something on it, a way on,
  // and it fits the window.
  void ExpectShownWhole(const QStringList& classes) {
    TChildForm* screen = FrameWnd->CurrentScreen();
    ASSERT_NE(screen, nullptr) << Said();
    EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
    EXPECT_TRUE(classes.contains(screen->GetScreenName())) << screen->GetScreenName().toStdString();
    EXPECT_FALSE(screen->windowTitle().trimmed().isEmpty()) << "no caption";
    EXPECT_EQ(FrameWnd->TitleLabel->text(), ShownCaption(screen->windowTitle()));
    auto* area = screen->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName));
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(ShowsSomething(area->widget())) << "a blank page";
    const bool wayOn = FrameWnd->BtnNext->isVisible() || FrameWnd->BtnYes->isVisible() ||
                       FrameWnd->BtnNo->isVisible() || FrameWnd->BtnPrev->isVisible() || !ScreenButtons().empty();
    EXPECT_TRUE(wayOn) << "no button to leave by";
    EXPECT_TRUE(form->grab().save(pictures.filePath(QStringLiteral("screen%1.png").arg(CurrentScreenNo))));
    ExpectLabelsFit(screen);
    ExpectScreenFits(area);
    ExpectNoInternalNames(area->widget());
  }

  QDir pictures;
  QString workingFolder;
};

TEST_F(WholeScreenTable, EveryNumberOpensItsScreenWholeAndFitting) {
  EXPECT_EQ(form->size(), QSize(1024, 768));
  // The welcome screen stands as itself when the documents folder holds a return file.
  ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
  QFile file(home.filePath(QStringLiteral("Documents/Mine.tax")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  for (const TTableNumber& n : EveryScreenNumber()) {
    SCOPED_TRACE(n.number);
    ShowAfresh(n.number, FillFor(n.number));
    if (n.number == 50) {
      // The update check needs an update site: without one it says so and goes on.
      ASSERT_EQ(Messages().Texts().size(), 1);
      EXPECT_TRUE(Messages().Texts().first().contains(QStringLiteral("No update site is configured."))) << Said();
      continue;
    }
    if (n.classes.size() > 1) {
      // A choice rule may show the number as another of the same item.
      EXPECT_TRUE(walk::Position() == n.number || TNavigatorFrame::OriginalTargetScreenID(CurrentScreenNo) == n.number)
          << CurrentScreenNo;
    } else {
      EXPECT_EQ(CurrentScreenNo, n.number);
    }
    ExpectShownWhole(n.classes);
  }
  for (const TShownWhen& w : kShownWhen) {
    if (!*w.className) continue;
    SCOPED_TRACE(w.number);
    ShowAfresh(w.number, w.fill);
    EXPECT_EQ(CurrentScreenNo, w.number);
    ExpectShownWhole({QString::fromLatin1(w.className)});
  }
}

// A return that holds much, with an occupation that has help of its own: no number shows an
// internal name of what the return holds (the occupation's help topics, the assets' codes).
TEST_F(WholeScreenTable, NoScreenOfARichReturnShowsAnInternalName) {
  void (*richFill)() = [] {
    ModelFixtures::RichReturn();
    SetFieldStr(587, QStringLiteral("Bus driver"));
    SetFieldInt(38, 731213);
  };
  for (const TTableNumber& n : EveryScreenNumber()) {
    if (n.number == 50) continue;  // the update check, which shows no screen without an update site
    SCOPED_TRACE(n.number);
    ShowAfresh(n.number, richFill);
    TChildForm* screen = FrameWnd->CurrentScreen();
    if (!screen) continue;
    auto* area = screen->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName));
    ASSERT_NE(area, nullptr);
    ExpectNoInternalNames(area->widget());
  }
}

// ---- the navigator and the menus --------------------------------------------------------------

// Every entry of the menu bar and its menus, depth first.
std::vector<QAction*> MenuEntries(QMenuBar* bar) {
  std::vector<QAction*> entries;
  std::function<void(const QList<QAction*>&)> walkMenu = [&](const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      entries.push_back(a);
      if (a->menu()) walkMenu(a->menu()->actions());
    }
  };
  walkMenu(bar->actions());
  return entries;
}

// The entries of both navigator trees: every topic and every item.
int NavigatorEntryCount() {
  int count = 0;
  const std::vector<TCustomNavigatorData*> trees{TQivoNavigatorData::Instance(), TCGTNavigatorData::Instance()};
  for (TCustomNavigatorData* data : trees)
    for (const auto& topic : data->Topics) count += 1 + static_cast<int>(topic->Items.size());
  return count;
}

// The entry's item is shown: its first screen, or the variant of it that the interview's rules
// choose for this return.
void ExpectItemShown(int first, const std::string& entry) {
  EXPECT_TRUE(Messages().Texts().isEmpty()) << entry << ": " << Messages().Texts().join('|').toStdString();
  ASSERT_NE(FrameWnd->CurrentScreen(), nullptr) << entry;
  EXPECT_TRUE(CurrentScreenNo == first || walk::Position() == first ||
              TNavigatorFrame::OriginalTargetScreenID(CurrentScreenNo) == first)
      << entry << " leads to " << CurrentScreenNo << ", not to " << first;
}

TEST_F(WholeScreenTable, EveryNavigatorAndMenuEntryLeadsToItsItemsFirstScreen) {
  auto* navigator = FrameWnd->findChild<TNavigatorFrame*>();
  ASSERT_NE(navigator, nullptr);
  int entries = 0;
  for (const bool cgt : {false, true}) {
    // A screen without a check of its own, in the part of the interview whose tree is shown.
    const int from = cgt ? 2125 : 501;
    ShowAfresh(from);
    QTreeWidget* tree = navigator->Tree();
    ASSERT_TRUE(tree->isVisible()) << from;
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) texts << (*it)->text(0);
    for (int i = 0; i < texts.size(); ++i) {
      QTreeWidgetItemIterator it(tree);
      for (int k = 0; k < i && *it; ++k) ++it;
      ASSERT_TRUE(*it);
      TNavigatorItem* entry = TNavigatorFrame::EntryOf(*it);
      ASSERT_NE(entry, nullptr);
      // A return that holds what the item's first screen is shown for.
      ShowAfresh(from, FillFor(entry->fScreenId));
      MarkReviewed(QStringLiteral("TQPlad"));  // no earlier review holds the deductions back
      it = QTreeWidgetItemIterator(tree);
      for (int k = 0; k < i && *it; ++k) ++it;
      QTreeWidgetItem* node = *it;
      // The choice as the tree passes it on once a node was clicked (the clicks themselves are the
      // navigator's own tests).
      Messages().Clear();
      navigator->DoSelectItem(TNavigatorFrame::EntryOf(node));
      Settle();
      ExpectItemShown(entry->fScreenId, texts[i].toStdString());
      ++entries;
    }
  }
  EXPECT_EQ(entries, NavigatorEntryCount());
  int menuEntries = 0;
  for (QAction* action : MenuEntries(form->menuBar())) {
    if (action->menu() || action->data().toInt() <= 0) continue;
    // From a screen of the main return, or of capital gains for the entries of that module.
    ShowAfresh(501, FillFor(action->data().toInt()));
    // (with an event chosen there, which the event selection asks for before it is left)
    if (!action->isEnabled())
      ShowAfresh(2125, FillFor(action->data().toInt()) ? FillFor(action->data().toInt()) : ASharesEvent);
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    MarkReviewed(QStringLiteral("TQPlad"));
    Messages().Clear();
    action->trigger();
    Settle();
    ExpectItemShown(action->data().toInt(), action->text().toStdString());
    ++menuEntries;
  }
  EXPECT_GT(menuEntries, 80);
}

// ---- the routes a user can take ---------------------------------------------------------------

// The returns the routes are crawled over: what leads on from a screen depends on what the
// return holds.
struct TCrawlReturn {
  const char* name;
  void (*fill)();
};
void EmptyReturn() {}
const TCrawlReturn kCrawlReturns[] = {{"an empty return", EmptyReturn}, {"a rich return", ModelFixtures::RichReturn}};

// Where a number leads: the screens a press of Next, Back, Yes, No or Help Me Decide shows.
struct TRoutesFrom {
  std::set<int> shownAs;  // the numbers the rules show it as (a choice rule's, a redirect's)
  std::set<int> leadsTo;
};

// The numbers listed in a section of Tests/Data/Screens/CrawlGaps.txt ("[Section]", then one
// number a line, with its reason after it).
std::set<int> ListedNumbers(const char* section) {
  std::set<int> numbers;
  QFile file(QString::fromUtf8(TestDataFolder()) + QStringLiteral("/Screens/CrawlGaps.txt"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  bool inSection = false;
  for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('['))) inSection = line == QStringLiteral("[%1]").arg(QLatin1String(section));
    bool ok = false;
    const int n = line.section(QLatin1Char(' '), 0, 0).toInt(&ok);
    if (inSection && ok) numbers.insert(n);
  }
  return numbers;
}
std::string Numbers(const std::set<int>& numbers) {
  QStringList texts;
  for (int n : numbers) texts << QString::number(n);
  return texts.join(QLatin1Char(' ')).toStdString();
}

// The numbers the check tables' entries name, as the checks list them for the rich return.
std::set<int> CheckEntryNumbers() {
  std::set<int> numbers;
  QFile file(QString::fromUtf8(TestDataFolder()) + QStringLiteral("/Validation/CheckRunEntries.txt"));
  if (!file.open(QIODevice::ReadOnly)) return numbers;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    bool ok = false;
    const int n = line.section(QLatin1Char('\t'), 0, 0).toInt(&ok);
    if (ok) numbers.insert(n);
  }
  return numbers;
}

// The numbers of the screens a press shows on its way, each as it comes on view (the update
// check's screen, say, is on view only while its check runs).
class TShownInPassing : public QObject {
 public:
  std::set<int> seen;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == FrameWnd->CurrentScreen()) seen.insert(CurrentScreenNo);
    return false;
  }
};

// Ticks every box of the shown screen that is not ticked, as a user who answers Yes to all.
void TickEveryBox() {
  TChildForm* screen = FrameWnd->CurrentScreen();
  for (QCheckBox* box : screen->findChildren<QCheckBox*>())
    if (box->isVisibleTo(screen) && box->isEnabled() && !box->isChecked()) QTest::mouseClick(box, Qt::LeftButton);
  Settle();
}

TEST_F(WholeScreenTable, EveryNumberIsReachedByARouteAndLeadsOn) {
  const std::vector<TTableNumber> all = EveryScreenNumber();
  // A window that a button opens modally by itself (a preview, say) is closed as it opens.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  closer.start(50);
  std::map<int, TRoutesFrom> routes;
  // One press from a screen shown afresh: a frame button (0 Next, 1 Yes, 2 No, 3 Help Me Decide,
  // 4 Back) or, from 5 on, a button of the screen itself; `tick` ticks its boxes first.
  // The screen's own buttons and whether it has boxes to tick, as it was shown.
  size_t ownButtons = 0;
  bool hasBoxes = false;
  void (*onShown)() = nullptr;  // the area's user's doing on the shown screen
  auto press = [&](void (*fill)(), int number, size_t which, bool tick) {
    ShowAfresh(number, fill);
    if (onShown && FrameWnd->CurrentScreen()) onShown();
    if (!FrameWnd->CurrentScreen()) return;
    ScreenHistory = {101, CurrentScreenNo};  // Back has a screen to go back to
    const int shown = CurrentScreenNo;
    routes[number].shownAs.insert(shown);
    routes[number].shownAs.insert(walk::Position());
    const std::vector<QPushButton*> own = ScreenButtons();
    ownButtons = own.size();
    hasBoxes = !FrameWnd->CurrentScreen()->findChildren<QCheckBox*>().isEmpty();
    if (tick) TickEveryBox();
    const std::vector<QPushButton*> frameButtons{FrameWnd->BtnNext, FrameWnd->BtnYes, FrameWnd->BtnNo,
                                                 FrameWnd->BtnDecide, FrameWnd->BtnPrev};
    QPushButton* button = which < frameButtons.size()                ? frameButtons[which]
                          : which - frameButtons.size() < own.size() ? own[which - frameButtons.size()]
                                                                     : nullptr;
    if (!button || !button->isVisible() || !button->isEnabled() || !FrameWnd->CurrentScreen()) return;
    Messages().Clear();
    TShownInPassing passing;
    qApp->installEventFilter(&passing);
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
    qApp->removeEventFilter(&passing);
    for (int to : passing.seen)
      if (to != shown) routes[shown].leadsTo.insert(to);
    if (!FrameWnd->CurrentScreen()) return;
    for (int to : {CurrentScreenNo, walk::Position()})
      if (to != shown) routes[shown].leadsTo.insert(to);
  };
  for (const TCrawlReturn& r : kCrawlReturns) {
    const bool empty = r.fill == EmptyReturn;
    for (const TTableNumber& n : all) {
      void (*fill)() = r.fill;
      ownButtons = 0;
      hasBoxes = false;
      press(fill, n.number, 0, false);
      if (!routes.count(n.number)) continue;  // no screen stands behind it for this return
      const size_t own = ownButtons;
      const bool boxes = hasBoxes;
      for (size_t b = 0; b < 5 + (empty ? own : 0); ++b) {
        if (b == 4 && !empty) continue;  // Back goes where it goes whatever the return holds
        if (b > 0) press(fill, n.number, b, false);
        if (empty && boxes && b < 2) press(fill, n.number, b, true);
      }
    }
  }
  for (const TShownWhen& w : kShownWhen)
    for (size_t b = 0; b < 3; ++b) press(w.fill, w.number, b, false);
  // Each item's numbers over a return that holds what a user types on its screens.
  std::vector<TAreaCrawl> areas;
  for (auto* list : {OffsetAreaCrawls, AnswerAreaCrawls, AssetAreaCrawls, ServiceAreaCrawls})
    for (const TAreaCrawl& area : list()) areas.push_back(area);
  for (const TAreaCrawl& area : areas) {
    if (area.begin) area.begin();
    onShown = area.onShown;
    for (const TTableNumber& n : all) {
      if (n.number < area.from || n.number > area.to) continue;
      ownButtons = 0;
      hasBoxes = false;
      press(area.fill, n.number, 0, false);
      if (!FrameWnd->CurrentScreen()) continue;
      const size_t own = ownButtons;
      const bool boxes = hasBoxes;
      for (size_t b = 0; b < 5 + own; ++b) {
        if (b > 0) press(area.fill, n.number, b, false);
        if (boxes && b < 3) press(area.fill, n.number, b, true);
      }
    }
    onShown = nullptr;
    if (area.end) area.end();
  }

  // Where a user starts: the program's first screen (41 in the mode for vision-impaired users),
  // the navigators' and the menus' entries, the progressive summary's and the section summaries'
  // items, the frame's own buttons and the entries the checks list.
  std::set<int> starts{0, 41, 51, 310, 350, 390};
  const std::vector<TCustomNavigatorData*> trees{TQivoNavigatorData::Instance(), TCGTNavigatorData::Instance()};
  for (TCustomNavigatorData* data : trees)
    for (const auto& topic : data->Topics) {
      starts.insert(topic->fScreenId);
      for (const auto& item : topic->Items) starts.insert(item->fScreenId);
    }
  for (QAction* a : MenuEntries(form->menuBar()))
    if (!a->menu() && a->data().toInt() > 0) starts.insert(a->data().toInt());
  for (const TNavItem& item : LoadScreenNavigation()) {
    starts.insert(item.screen);
    for (int s : item.screens) starts.insert(s);
    for (const TNavSection& section : item.sections) starts.insert(section.firstScreen);
  }
  for (int n : CheckEntryNumbers()) starts.insert(n);

  std::set<int> reached;
  std::vector<int> todo;
  std::function<void(int)> reach = [&](int n) {
    if (!reached.insert(n).second) return;
    todo.push_back(n);
    if (auto it = routes.find(n); it != routes.end())
      for (int as : it->second.shownAs) reach(as);
  };
  for (int s : starts) reach(s);
  while (!todo.empty()) {
    const int n = todo.back();
    todo.pop_back();
    if (auto it = routes.find(n); it != routes.end())
      for (int to : it->second.leadsTo) reach(to);
  }
  std::set<int> unreached, deadEnds;
  for (const TTableNumber& n : all) {
    if (!reached.count(n.number)) unreached.insert(n.number);
    bool leads = false;
    for (int as : routes[n.number].shownAs) leads = leads || !routes[as].leadsTo.empty();
    if (!leads) deadEnds.insert(n.number);
  }
  // What the crawl cannot show yet is listed with its reason; a number the crawl comes to reach
  // is taken off the list, and no other number may join it.
  EXPECT_EQ(Numbers(unreached), Numbers(ListedNumbers("Unreached"))) << "numbers no route reaches";
  EXPECT_EQ(Numbers(deadEnds), Numbers(ListedNumbers("DeadEnds"))) << "numbers no press leads on from";
}

}  // namespace

// ---- the captions of the items' screens ---------------------------------------------------------

// A screen's caption as its parts: the item numbers, the part of the return and the item
// captions ("1 && 3 – Income – Salary or wages && Employer lump sum payments": two items).
struct TItemCaption {
  QStringList numbers;
  QString part;
  QStringList captions;
};
TItemCaption SplitItemCaption(const QString& caption) {
  const QStringList pieces = caption.split(QStringLiteral(" – "));
  if (pieces.size() != 3) return {};
  return {pieces[0].split(QStringLiteral(" && ")), pieces[1], pieces[2].split(QStringLiteral(" && "))};
}

// The screens that serve several items and are captioned by the kind of worksheet they edit
// ("Decline in value", "Depreciation – Rental property"), not by an item.
const QStringList kWorksheetKindScreens{QStringLiteral("TQdpr_02"), QStringLiteral("TQdpr_02d"),
                                        QStringLiteral("TQdpr_03")};

TEST_F(WholeScreenTable, EveryScreenOfAnItemCarriesTheItemsNumberAndCaptionFromTheTable) {
  // The screens of an item are those the navigator follows with one of the item's entries; the
  // entries take their numbers and captions from the table of items. An item may have two entries
  // (13: "Partnerships" and "Trusts"), and a screen may serve two items ("1 && 3").
  const TCustomNavigatorData* navigator = TQivoNavigatorData::Instance();
  std::map<QString, QStringList> captionsOfItem;
  for (const auto& topic : navigator->Topics)
    for (const auto& item : topic->Items)
      if (!item->fQuestionNumber.isEmpty()) captionsOfItem[item->fQuestionNumber] << item->fCaption;
  ASSERT_EQ(captionsOfItem.size(), 70u);
  std::set<QString> itemsCarried;
  int screens = 0;
  for (const TTableNumber& n : EveryScreenNumber()) {
    const TNavigatorItem* entry = navigator->ItemForScreen(n.number);
    if (!entry || entry->fQuestionNumber.isEmpty()) continue;
    SCOPED_TRACE(n.number);
    ShowAfresh(n.number, FillFor(n.number));
    TChildForm* screen = FrameWnd->CurrentScreen();
    ASSERT_NE(screen, nullptr);
    if (kWorksheetKindScreens.contains(screen->GetScreenName())) continue;
    // A choice rule may show another number, of another item.
    if (const TNavigatorItem* shown = navigator->ItemForScreen(CurrentScreenNo); shown) entry = shown;
    const QString caption = screen->windowTitle();
    const TItemCaption parts = SplitItemCaption(caption);
    const qsizetype at = parts.numbers.indexOf(entry->fQuestionNumber);
    ASSERT_GE(at, 0) << caption.toStdString() << " does not carry item " << entry->fQuestionNumber.toStdString();
    ASSERT_EQ(parts.captions.size(), parts.numbers.size()) << caption.toStdString();
    EXPECT_FALSE(parts.part.isEmpty());
    EXPECT_EQ(parts.part, ReturnPartOfItem(entry->fQuestionNumber)) << caption.toStdString();
    for (qsizetype i = 0; i < parts.numbers.size(); ++i) {
      // Each item named with one of its captions, or with the kind within the item that the screen
      // is about (T1's spouse).
      const QString& number = parts.numbers[i];
      ASSERT_TRUE(captionsOfItem.count(number)) << caption.toStdString();
      EXPECT_TRUE(captionsOfItem[number].contains(parts.captions[i]) ||
                  ItemKindNames(number).contains(parts.captions[i]))
          << caption.toStdString() << ": item " << number.toStdString() << " is not named as the table names it";
      itemsCarried.insert(number);
    }
    ++screens;
  }
  EXPECT_GT(screens, 300);
  // Every item of the table was carried by the captions of its screens.
  for (const auto& [number, captions] : captionsOfItem) EXPECT_TRUE(itemsCarried.count(number)) << number.toStdString();
}
