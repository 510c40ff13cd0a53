#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "Navigation.h"
#include "ScreenTable.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

TEST(ScreenTable, HoldsEveryNumberOnce) {
  const auto& entries = ScreenTableEntries();
  EXPECT_EQ(entries.size(), 610u);
  int choices = 0;
  std::set<QString> classes;
  for (const auto& e : entries) {
    EXPECT_FALSE(e.classes.isEmpty());
    if (e.classes.size() > 1) ++choices;
    for (const QString& c : e.classes) classes.insert(c);
  }
  EXPECT_EQ(choices, 9);  // the nine numbers with a choice rule
  EXPECT_EQ(classes.size(), 552u);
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
  for (int gap : {7, 9, 10, 18, 40, 99, 1305, 1501, 2000, 2002, 2003, 2120, 2122, 5701, 8218, 8226})
    EXPECT_EQ(FindScreenTableEntry(gap), nullptr) << gap;
  EXPECT_EQ(FindScreenTableEntry(3613)->classes.first(), QStringLiteral("TQ03_03a"));
  EXPECT_EQ(FindScreenTableEntry(5501)->classes.size(), 3);
}

TEST(ScreenTable, CapitalGainsRanges) {
  for (int n : {2004, 2098, 2100, 2119, 2123, 2125, 2199}) EXPECT_TRUE(IsCGTFactoryScreen(n)) << n;
  for (int n : {2001, 2003, 2099, 2120, 2121, 2122, 2124, 2200}) EXPECT_FALSE(IsCGTFactoryScreen(n)) << n;
  EXPECT_TRUE(IsCGTModeScreen(2121));
  EXPECT_TRUE(IsCGTModeScreen(2124));
  EXPECT_FALSE(IsCGTModeScreen(2122));
  EXPECT_FALSE(IsCGTModeScreen(2099));
}

TEST(ScreenRegistry, RefusesASecondRegistrationOfAName) {
  EXPECT_TRUE(RegisterScreenClass(QStringLiteral("TRegistryProbe"), [](QWidget*) { return nullptr; }));
  EXPECT_FALSE(RegisterScreenClass(QStringLiteral("TRegistryProbe"), [](QWidget*) { return nullptr; }));
  EXPECT_TRUE(IsScreenClassRegistered(QStringLiteral("TRegistryProbe")));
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
  EXPECT_FALSE(DataModified);
}

TEST(JumpSetters, ReturnSettersUseTheStoredScreenOnce) {
  ResetFieldStoreForTest();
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
  EXPECT_EQ(GetFieldRounded(2116), 72);
  EXPECT_EQ(CurrentScreenNumber(), 6557);
}

TEST(JumpSetters, ScreenPermissions) {
  for (int n : {317, 319, 322, 8211, 8213, 2130, 2131, 2140, 4102}) EXPECT_FALSE(ScreenAllowsNavigation(n)) << n;
  for (int n : {4101, 0, 8212, 2132}) EXPECT_TRUE(ScreenAllowsNavigation(n)) << n;
  for (int n : {2130, 2131, 2140}) EXPECT_TRUE(ScreenBlocksExit(n)) << n;
  EXPECT_FALSE(ScreenBlocksExit(4102));
}

TEST(JumpSetters, ReturnFilesInTheDocumentsFolder) {
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
  const QString docs = home.filePath(QStringLiteral("Documents"));
  QDir().mkpath(docs);
  const QString before = QDir::currentPath();
  EXPECT_TRUE(NoTaxFilesInDocuments());
  EXPECT_EQ(QDir::currentPath(), QDir(docs).canonicalPath());
  QFile f(docs + QStringLiteral("/mine.tax"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_FALSE(NoTaxFilesInDocuments());
  QDir::setCurrent(before);
  qputenv("HOME", oldHome);
}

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
  EXPECT_EQ(page * 100 + sub, 2101);
}

TEST(Navigation, LastSubScreensAndBackTargets) {
  EXPECT_EQ(LastSubScreenOf(0), 53);
  EXPECT_EQ(LastSubScreenOf(5), 4);
  EXPECT_EQ(LastSubScreenOf(79), 100);
  EXPECT_EQ(LastSubScreenOf(82), 25);
  EXPECT_EQ(LodgmentBackTarget(8213), 8204);
  EXPECT_EQ(LodgmentBackTarget(8217), 8103);
  EXPECT_EQ(LodgmentBackTarget(8214), 8214);
  ResetFieldStoreForTest();
  EXPECT_EQ(GetBackDisabledScreen(), -1);
  SetFieldInt(1281, 7);
  EXPECT_EQ(GetBackDisabledScreen(), 7);
}
