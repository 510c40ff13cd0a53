// The rules that pick the screen before it is created, driven by field values. Numbers whose
// classes are not registered in this executable show the "Page Index" message, which tells
// which number the rules arrived at.

#include "Navigation.h"
#include "ScreenTable.h"
#include "ShellTestSupport.h"

#include <QDir>
#include <QFile>

namespace {
// The text must match the frame's message exactly, since the tests use it to read the number the
// rules chose.
QString PageIndex(int n) { return QStringLiteral("Page Index %1 out of range").arg(n); }
}  // namespace

// Each case empties the fields, sets its own and jumps. The shown number and the position are
// checked apart because a rule may change one without the other: 5301 shows 5601 while the
// position stays 53/1, whereas 7901 moves on to 79/7 and shows 7907.
TEST_F(FrameTest, SpouseAndIncomeRulesChooseTheVariant) {
  struct Case {
    const char* what;
    std::function<void()> fields;
    int requested;
    int shownNumber;
    int page, sub;
  } cases[] = {
      {"228 without spouse", [] {}, 228, 231, 2, 31},
      {"228 with spouse", [] { SetFieldStr(262, QStringLiteral("Smith")); }, 228, 228, 2, 28},
      {"5501 field 3", [] { SetFieldChecked(3); }, 5501, 5532, 55, 32},
      {"5501 plain", [] {}, 5501, 5501, 55, 1},
      {"5301 pensioner", [] { SetFieldStr(103, QStringLiteral("X")); }, 5301, 5309, 53, 1},
      {"5301 plain", [] {}, 5301, 5601, 53, 1},
      {"6301 field 3", [] { SetFieldChecked(3); }, 6301, 6303, 63, 1},
      {"6101 no spouse", [] {}, 6101, 6107, 61, 7},
      {"7701 no spouse", [] {}, 7701, 7703, 77, 3},
      {"7801 not eligible", [] {}, 7801, 7821, 78, 1},
      {"5701 no worksheets", [] {}, 5701, 5708, 57, 8},
      {"5708 amount", [] { SetFieldVal(2426, 5); }, 5701, 5706, 57, 6},
      {"7001 adult", [] { SetFieldStr(27, QStringLiteral("01/07/1991")); }, 7001, 7003, 70, 3},
      {"7001 minor", [] { SetFieldStr(27, QStringLiteral("02/07/1992")); }, 7001, 7001, 70, 1},
      {"7901 HELP checked", [] { SetFieldChecked(2341); }, 7901, 7907, 79, 7},
      {"pages 33 and 34 skipped", [] {}, 3301, 3501, 35, 1},
      {"1501", [] {}, 1501, 1502, 15, 2},
      {"324 before pre-fill", [] {}, 324, 310, 3, 10},
  };
  for (const Case& c : cases) {
    // Fields left by the case before could trigger its rule again, so each case starts from an
    // empty store.
    ResetFieldStoreForTest();
    Messages().Clear();
    c.fields();
    Jump(c.requested);
    EXPECT_EQ(CurrentScreenNo, c.shownNumber) << c.what;
    EXPECT_EQ(CurrentPage, c.page) << c.what;
    EXPECT_EQ(CurrentSubScreen, c.sub) << c.what;
    // Reading with value(0) gives an empty text when no message came, so the check fails instead
    // of reading past the list.
    EXPECT_EQ(Messages().Texts().value(0), PageIndex(c.shownNumber)) << c.what;
  }
}

TEST_F(FrameTest, ServicesDecideThePreFillAlertsAndCoContributionVariants) {
  // With these answers, 324 and 7801 keep their own numbers. In the table above, where they are
  // not set, the same requests end at 310 and 7821.
  FrameServices().hasPrefillBeenAttempted = [] { return true; };
  FrameServices().prefillHasClientDetails = [] { return true; };
  FrameServices().isEligibleForSCC = [] { return true; };
  Jump(324);
  EXPECT_EQ(CurrentScreenNo, 324);
  Jump(390);
  EXPECT_EQ(CurrentScreenNo, 391);
  EXPECT_FALSE(frame->AlertsBtn->isEnabled());
  Jump(7801);
  EXPECT_EQ(CurrentScreenNo, 7801);
  Jump(501);
  // The alerts button was disabled on 391 and must come back once another screen is shown.
  EXPECT_TRUE(frame->AlertsBtn->isEnabled());
}

TEST_F(FrameTest, TheDeductionsGateKeepsTheRequestedScreen) {
  MarkForReview(QStringLiteral("TQPlad"));
  ASSERT_TRUE(NeedsReview(QStringLiteral("TQPlad")));
  Jump(4001);
  // The waiting mark sends the jump to 3502 instead. The requested 4001 is kept as page 40 in
  // field 2336 and sub-screen 1 in field 2337.
  EXPECT_EQ(CurrentScreenNo, 3502);
  EXPECT_EQ(GetFieldRounded(2336), 40);
  EXPECT_EQ(GetFieldRounded(2337), 1);
}

TEST_F(FrameTest, WelcomeScreenDependsOnReturnFiles) {
  const QString docs = home.filePath(QStringLiteral("Documents"));
  QDir().mkpath(docs);
  Jump(0);
  EXPECT_EQ(CurrentScreenNo, 1);
  // The extension is in capitals here, and the file still counts as a return. Being empty does not
  // matter either.
  QFile f(docs + QStringLiteral("/2010.TAX"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  Jump(0);
  EXPECT_EQ(CurrentScreenNo, 0);
}

// Every number of the table either creates its class or gives the message, and so does every
// number around it that has no entry.
TEST_F(FrameTest, EveryScreenNumberCreatesItsClassOrGivesTheMessage) {
  FrameServices().hasPrefillBeenAttempted = [] { return true; };
  int created = 0;
  for (int n = 0; n <= 8299; ++n) {
    // The rules pass over these pages, as 3301 ending at 3501 shows, so their numbers would only
    // repeat the screens of others.
    if (n / 100 == 33 || n / 100 == 34 || n / 100 == 60) continue;  // skipped pages
    if (n % 100 > LastSubScreenOf(n / 100)) continue;               // clamped elsewhere
    frame->CloseScreen();  // each number from no screen shown: the position shows where the rules went
    Messages().Clear();
    ResetFieldStoreForTest();
    SetPositionToScreen(n);
    // The position was set by hand, with no screen left behind that could be validated.
    frame->SkipValidationOnce();
    frame->ShowCurrentScreen();
    const int shown = CurrentScreenNo;
    // Looks up the number the rules arrived at, not n, because a redirect may have changed it. An
    // entry with several classes counts as unregistered here, and its number is expected to give
    // the message.
    const TScreenTableEntry* e = FindScreenTableEntry(shown);
    const bool registered = e && e->classes.size() == 1 && IsScreenClassRegistered(e->classes.first());
    if (registered) {
      ASSERT_NE(frame->CurrentScreen(), nullptr) << n;
      EXPECT_EQ(frame->CurrentScreen()->GetScreenName(), e->classes.first()) << n;
      EXPECT_TRUE(Messages().shown.empty()) << n;
      ++created;
    } else {
      EXPECT_EQ(frame->CurrentScreen(), nullptr) << n;
      ASSERT_EQ(Messages().Texts().size(), 1) << n;
      EXPECT_EQ(Messages().Texts().first(), PageIndex(shown)) << n;
    }
  }
  // Counts the same screens from the table's side. A redirect leading from another number to a
  // registered screen would count that screen twice in created and upset the comparison.
  int expected = 0;
  for (const auto& entry : ScreenTableEntries())
    if (entry.classes.size() == 1 && IsScreenClassRegistered(entry.classes.first()) &&
        entry.number % 100 <= LastSubScreenOf(entry.number / 100))
      ++expected;
  // Seven numbers for TQ03_03a and one for each of the other seven screens make 14.
  EXPECT_EQ(expected, 14);  // the kit's eight test screens; TQ03_03a stands under seven numbers
  EXPECT_EQ(created, expected);
}
