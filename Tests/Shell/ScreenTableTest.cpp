/*
 * Checks how the screen table is read and looked up, and how the interview position moves with its
 * help. The reader turns text into entries, page bounds and a list of problems; the page bounds
 * then decide where Next overflows to the following page. The table, the class registry, the field
 * store and the position are global, so tests that change the first two put them back. The last
 * test runs the whole path: it installs a longer table, registers a class for the new number and
 * reaches it through the frame.
 */
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "Navigation.h"
#include "ResourceFiles.h"
#include "ScreenTable.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

// The program's table reads whole: no line refused (a number or a page given twice among them),
// every number a class, in order, and inside its page's bound.
TEST(ScreenTable, ReadsWholeWithEachNumberOnceInsideItsPage) {
  EXPECT_TRUE(ScreenTable().problems.isEmpty()) << ScreenTable().problems.join(u'\n').toStdString();
  const auto& entries = ScreenTableEntries();
  ASSERT_FALSE(entries.empty());
  // Below the lowest number, so that screen 0 passes the first comparison.
  int previous = -1;
  for (const auto& e : entries) {
    // Strictly greater proves two things at once: the numbers are in order and none occurs twice.
    EXPECT_GT(e.number, previous);
    previous = e.number;
    EXPECT_FALSE(e.classes.isEmpty()) << e.number;
    for (const QString& c : e.classes) EXPECT_TRUE(c.startsWith(u'T')) << e.number << " " << c.toStdString();
    // A number is its page times 100 plus the sub-screen, so 8225 is sub-screen 25 of page 82.
    EXPECT_LE(e.number / 100, LAST_TABLE_PAGE) << e.number;
    EXPECT_LE(e.number % 100, LastSubScreenOf(e.number / 100)) << e.number;
  }
}

// A page's bound is its line's or its highest screen's, whichever is higher; a screen takes its
// page's look where it gives none; what cannot be used is refused and named, the rest read.
TEST(ScreenTable, ReadsPagesAndLooksAndRefusesWhatItCannotUse) {
  const TScreenTable table =
      ReadScreenTable(QStringLiteral("# a comment\n"
                                     "page 5 panel=hidden title=olive\n"
                                     "501 TOne panel=navigator\n"
                                     "507 TTwo|TThree title=teal\n"
                                     "page 6 panel=keep last=9\n"
                                     "601 TFour\n"
                                     "page 7 last=2\n"
                                     "703 TFive\n"
                                     "502 TSix panel=sideways\n"  // a panel it does not know
                                     "503 TSeven last=4\n"        // a bound on a screen's line
                                     "504\n"                      // no class
                                     "50x TEight\n"               // no number
                                     "601 TNine\n"                // the number again
                                     "page 5 panel=navigator\n"   // the page again
                                     "901 TTen panel=hidden panel=navigator\n"));
  std::vector<int> numbers;
  for (const auto& e : table.entries) numbers.push_back(e.number);
  // 703 is kept although page 7 gives 2 as its last screen: the screen counts for more than the
  // bound.
  EXPECT_EQ(numbers, (std::vector<int>{501, 507, 601, 703}));
  // Seven lines after 703 are refused: 502, 503, 504, 50x, the second 601, the second page 5 and
  // 901. The bound of page 7 is the eighth problem, reported even though its screen is kept.
  EXPECT_EQ(table.problems.size(), 8) << table.problems.join(u'\n').toStdString();
  EXPECT_TRUE(table.problems.filter(QStringLiteral("page 7 last=2")).size() == 1);
  EXPECT_TRUE(table.problems.filter(QStringLiteral("601 TNine")).size() == 1);
  const auto& one = table.entries[0];
  // 501 names its own panel, which goes before the page's hidden one, and takes the olive title
  // from the page.
  EXPECT_EQ(one.look.panel, TScreenPanel::Navigator);
  EXPECT_EQ(one.look.title, TTitleColour::Olive);
  const auto& two = table.entries[1];
  EXPECT_EQ(two.classes, QStringList({"TTwo", "TThree"}));
  EXPECT_EQ(two.look.panel, TScreenPanel::Hidden);
  EXPECT_EQ(two.look.title, TTitleColour::Teal);
  EXPECT_EQ(table.entries[2].look.panel, TScreenPanel::Keep);
  // Neither page 6 nor 601 names a title colour, so the default, blue, remains.
  EXPECT_EQ(table.entries[2].look.title, TTitleColour::Blue);
  EXPECT_EQ(table.pages.at(5).last, 7);  // its highest screen
  EXPECT_EQ(table.pages.at(6).last, 9);  // its line's, past its screens
  EXPECT_EQ(table.pages.at(7).last, 3);  // a bound below a screen gives way to the screen
}

TEST(ScreenTable, LooksUpNumbersAndGaps) {
  struct Case {
    int number;
    QString first;
  } cases[] = {{0, "TWelcome00"},  {53, "TfrmCommunicationError"}, {504, "TQ03_07"},
               {2001, "TQCGT_01"}, {2099, "TQFTBCGTWrongVersion"}, {2121, "TQCGT_UnappliedNCLs"},
               {5501, "TQ36_NON"}, {7961, "TLodgeScrK"},           {8225, "TLodgeOptions"}};
  for (const Case& c : cases) {
    const TScreenTableEntry* e = FindScreenTableEntry(c.number);
    ASSERT_NE(e, nullptr) << c.number;
    EXPECT_EQ(e->classes.first(), c.first) << c.number;
  }
  // Some of these are numbers a user can still ask for: 1501 and 5701 have no entry, and the rules
  // lead on from them to 1502 and 5708.
  for (int gap : {7, 9, 10, 18, 40, 99, 1305, 1501, 2000, 2002, 2003, 2120, 2122, 5701, 8218, 8226})
    EXPECT_EQ(FindScreenTableEntry(gap), nullptr) << gap;
  EXPECT_EQ(FindScreenTableEntry(3613)->classes.first(), QStringLiteral("TQ03_03a"));
  // One number may carry several classes, separated by a bar in the table; the first is the one
  // the lookups above compare.
  EXPECT_EQ(FindScreenTableEntry(5501)->classes.size(), 3);
}

TEST(ScreenTable, CapitalGainsRanges) {
  // The factory's numbers lie between 2004 and 2199 but not without gaps. 2121 and 2124 are mode
  // screens, while 2099 and 2122 belong to neither group.
  for (int n : {2004, 2098, 2100, 2119, 2123, 2125, 2199}) EXPECT_TRUE(IsCGTFactoryScreen(n)) << n;
  for (int n : {2001, 2003, 2099, 2120, 2121, 2122, 2124, 2200}) EXPECT_FALSE(IsCGTFactoryScreen(n)) << n;
  EXPECT_TRUE(IsCGTModeScreen(2121));
  EXPECT_TRUE(IsCGTModeScreen(2124));
  EXPECT_FALSE(IsCGTModeScreen(2122));
  EXPECT_FALSE(IsCGTModeScreen(2099));
}

TEST(ScreenRegistry, RefusesASecondRegistrationOfAName) {
  EXPECT_TRUE(RegisterScreenClass(QStringLiteral("TRegistryProbe"), [](QWidget*) { return nullptr; }));
  // The first registration stays in force, and the second is refused without replacing it.
  EXPECT_FALSE(RegisterScreenClass(QStringLiteral("TRegistryProbe"), [](QWidget*) { return nullptr; }));
  EXPECT_TRUE(IsScreenClassRegistered(QStringLiteral("TRegistryProbe")));
  // The registry lasts as long as the process, so the probe is removed before other tests look at
  // it.
  UnregisterScreenClass(QStringLiteral("TRegistryProbe"));
  EXPECT_FALSE(IsScreenClassRegistered(QStringLiteral("TRegistryProbe")));
}

TEST(JumpSetters, SetThePositionOnly) {
  ResetFieldStoreForTest();
  SetScreen2309();
  EXPECT_EQ(CurrentPage, 23);
  EXPECT_EQ(CurrentSubScreen, 9);
  SetScreen8001();
  EXPECT_EQ(CurrentScreenNumber(), 8001);
  // Moving the position is no change to the return, so the flag for modified data has to stay off.
  EXPECT_FALSE(DataModified);
}

TEST(JumpSetters, ReturnSettersUseTheStoredScreenOnce) {
  ResetFieldStoreForTest();
  // A stored number takes the place of the setter's own target. It is used once: the first call
  // goes to 2310 and empties the field, so the second goes to 3151.
  SetFieldInt(2735, 2310);
  SetScreenOrReturn3151();
  EXPECT_EQ(CurrentScreenNumber(), 2310);
  EXPECT_TRUE(FieldEmpty(2735));
  SetScreenOrReturn3151();
  EXPECT_EQ(CurrentScreenNumber(), 3151);
  SetScreenOrReturn3199();
  EXPECT_EQ(CurrentScreenNumber(), 3199);
}

TEST(JumpSetters, ReasonOfTheEntrepreneursNotice) {
  ResetFieldStoreForTest();
  SetScreen6557Reason(200);
  // The stored value is not the argument itself: 200 is kept as 72.
  EXPECT_EQ(GetFieldRounded(2116), 72);
  EXPECT_EQ(CurrentScreenNumber(), 6557);
}

TEST(JumpSetters, ScreenPermissions) {
  // Refusing navigation and blocking the exit are separate rules. 2130, 2131 and 2140 do both,
  // whereas 4102 refuses navigation but still lets the program close.
  for (int n : {317, 319, 322, 8211, 8213, 2130, 2131, 2140, 4102}) EXPECT_FALSE(ScreenAllowsNavigation(n)) << n;
  for (int n : {4101, 0, 8212, 2132}) EXPECT_TRUE(ScreenAllowsNavigation(n)) << n;
  for (int n : {2130, 2131, 2140}) EXPECT_TRUE(ScreenBlocksExit(n)) << n;
  EXPECT_FALSE(ScreenBlocksExit(4102));
}

TEST(JumpSetters, ReturnFilesInTheDocumentsFolder) {
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  // The documents folder is found through HOME, so pointing it at a temporary folder keeps the
  // user's own files out of the test.
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
  const QString docs = home.filePath(QStringLiteral("Documents"));
  QDir().mkpath(docs);
  const QString before = QDir::currentPath();
  EXPECT_TRUE(NoTaxFilesInDocuments());
  // The call also changes the working directory to the documents folder. The canonical path is
  // compared because the temporary folder may be reached through a symbolic link.
  EXPECT_EQ(QDir::currentPath(), QDir(docs).canonicalPath());
  QFile f(docs + QStringLiteral("/mine.tax"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_FALSE(NoTaxFilesInDocuments());
  // Leaves the temporary folder before it is deleted at the end of the test.
  QDir::setCurrent(before);
  qputenv("HOME", oldHome);
}

// A sub-screen past the page's bound goes to the next page: page 5 ends at 4, so 5/5 becomes 6/1,
// while 79/100 is still within its bound. Page 20 carries the excess over 99 along, so 140 gives
// 41 and 100 gives 1. Page 82 is the last, so 26 falls back to 25.
TEST(Navigation, PageOverflowAfterNext) {
  struct Case {
    int page, sub, wantPage, wantSub;
  } cases[] = {{5, 5, 6, 1},     {13, 5, 13, 5},  {13, 26, 14, 1},  {20, 140, 21, 41},
               {20, 100, 21, 1}, {21, 99, 22, 1}, {82, 26, 82, 25}, {79, 100, 79, 100}};
  for (const Case& c : cases) {
    int page = c.page, sub = c.sub;
    ApplyPageOverflow(page, sub);
    EXPECT_EQ(page, c.wantPage) << c.page << "/" << c.sub;
    EXPECT_EQ(sub, c.wantSub) << c.page << "/" << c.sub;
  }
  int page = 20, sub = 140;
  ClampToLastSubScreen(page, sub);
  // Clamping drops the excess that the overflow carries along: 20/140 ends at 2101 here and at
  // 2141 above.
  EXPECT_EQ(page * 100 + sub, 2101);
}

TEST(Navigation, LastSubScreensAndBackTargets) {
  EXPECT_EQ(LastSubScreenOf(0), 53);
  EXPECT_EQ(LastSubScreenOf(5), 4);
  EXPECT_EQ(LastSubScreenOf(79), 100);
  EXPECT_EQ(LastSubScreenOf(82), 25);
  EXPECT_EQ(LodgmentBackTarget(8213), 8204);
  EXPECT_EQ(LodgmentBackTarget(8217), 8103);
  // A screen with no special target gives back its own number.
  EXPECT_EQ(LodgmentBackTarget(8214), 8214);
  ResetFieldStoreForTest();
  // An empty field 1281 reads as -1, a number no screen has, so Back is disabled nowhere.
  EXPECT_EQ(GetBackDisabledScreen(), -1);
  SetFieldInt(1281, 7);
  EXPECT_EQ(GetBackDisabledScreen(), 7);
}

// A screen added to the table past the highest number its page had is reached by Next from the
// screen before it, with the look its line gives; Next past it goes on to the next page.
TEST_F(FrameTest, AScreenAddedPastItsPagesHighestNumberIsReached) {
  // A destructor does the restoring because a failed ASSERT returns from the test at once. The
  // table and the class are global and would otherwise stay changed for the tests that follow.
  struct TRestore {
    ~TRestore() {
      RestoreScreenTable();
      UnregisterScreenClass(QStringLiteral("TAddedScreen"));
    }
  } restore;
  const QString text = QString::fromUtf8(LoadResourceBytes(QStringLiteral("SCREENTABLE.txt")));
  ASSERT_EQ(LastSubScreenOf(5), 4);
  // The new line is added to the program's own table text, so the other pages keep their screens.
  // It names 505, one past the bound of 4 checked above, and the bound rises to 5 with it.
  InstallScreenTable(ReadScreenTable(text + QStringLiteral("505 TAddedScreen panel=navigator title=teal\n")));
  ASSERT_TRUE(ScreenTable().problems.isEmpty());
  EXPECT_EQ(LastSubScreenOf(5), 5);
  ASSERT_TRUE(RegisterScreenClass(QStringLiteral("TAddedScreen"), [](QWidget* owner) {
    auto* screen = new TChildForm(owner);
    screen->setObjectName(QStringLiteral("AddedScreen"));
    // Next is clicked on this screen further down, so it has to ask for the button.
    screen->ShowNextButton = true;
    return screen;
  }));
  StandIn({504, 601});
  Jump(504);
  ASSERT_EQ(CurrentScreenNo, 504);
  // The panel before the new screen is shown. The 3 expected after Next then has to come from the
  // panel the added line names.
  EXPECT_EQ(frame->GetLeftPanelMode(), 0);
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 505);
  ASSERT_NE(frame->CurrentScreen(), nullptr);
  EXPECT_EQ(frame->CurrentScreen()->objectName(), QStringLiteral("AddedScreen"));
  EXPECT_EQ(frame->GetLeftPanelMode(), 3);
  EXPECT_EQ(frame->TitleLabel->palette().color(QPalette::Window), QColor(0xAC, 0x9A, 0x31));
  Click(frame->BtnNext);
  // 505 is now the bound of page 5, so Next overflows to 6/1.
  EXPECT_EQ(CurrentScreenNo, 601);
}
