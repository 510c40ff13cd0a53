/*
 * Checks the navigation document the interview is described with, how its sections tell whether a
 * question has data, and the number formatting. The document is loaded anew in each test that
 * inspects it and compared with tables written out here, so a change to the document needs the
 * same change in these tables. The tests on data work through the global field store, which the
 * fixture empties first. The formatting test needs no fields and stands outside the fixture.
 */
#include "ScreenNavigationConfig.h"

#include "ConvertError.h"
#include "FieldStore.h"
#include "TaxQuestions.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

class ScreenNavigationConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
};

// The document holds what the interview's navigation is described with: fifteen items in
// interview order, seven of them headings of the progressive summary, with these sections.
TEST_F(ScreenNavigationConfigTest, DocumentHoldsEveryItemAndSection) {
  const QList<TNavItem> items = LoadScreenNavigation();
  // The last column counts the sections of an item. An item with 0 sections either lists its
  // screens directly or has nothing to show below its heading.
  const struct {
    const char* id;
    const char* name;
    int screen;
    bool shown;
    int sections;
  } expected[] = {
      {"welcome", "Welcome", 3, false, 3},
      {"getstarted", "Getting started", 101, false, 1},
      {"personal", "Personal details", 201, false, 9},
      {"prefill", "Pre-filling", 310, false, 2},
      {"income", "Income", 401, true, 26},
      {"deductions", "Deductions", 3501, true, 20},
      {"offsets", "Tax offsets", 5401, true, 15},
      {"otheritems", "Other items", 6801, true, 7},
      {"incometests", "Income tests", 3101, true, 7},
      {"medicare", "Medicare items", 7304, true, 3},
      {"spousedetails", "Spouse Details", 7701, false, 0},
      {"help/sfss", "HELP/SFSS", 7901, true, 0},
      {"estmate", "Tax Estimate", 8101, false, 0},
      {"print", "Printing", 8103, false, 0},
      {"lodge", "Lodgment", 8201, false, 0},
  };
  // The loop below indexes up to 14, so a shorter list has to end the test here.
  ASSERT_EQ(items.size(), 15);
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(items[i].id, QLatin1String(expected[i].id));
    EXPECT_EQ(items[i].name, QLatin1String(expected[i].name));
    EXPECT_EQ(items[i].screen, expected[i].screen);
    EXPECT_EQ(items[i].displayInSummaryGrid, expected[i].shown);
    EXPECT_EQ(items[i].sections.size(), expected[i].sections);
    for (const TNavSection& s : items[i].sections) EXPECT_NE(s.firstScreen, 0) << s.id.toStdString();
    // The last five list their screens directly, starting with the item's own.
    if (i >= 10) {
      // Taking the first of an empty list is not allowed, hence the assertion before it.
      ASSERT_FALSE(items[i].screens.isEmpty());
      EXPECT_EQ(items[i].screens.first(), expected[i].screen);
    }
  }
  // Every row section of a heading names a question, except the carried-forward losses line.
  for (const TNavItem& item : items) {
    if (!item.displayInSummaryGrid) continue;
    for (const TNavSection& s : item.sections) {
      // Summary sections such as "isummary" give totals and stand for no question, so they are
      // left out. For the others a result below 0 would mean that the id names no question.
      if (!IsNavSummarySection(s) && s.id != QLatin1String("losses2")) {
        EXPECT_GE(StrToTaxQuestion(s.id), 0) << s.id.toStdString();
      }
    }
  }
}

TEST_F(ScreenNavigationConfigTest, SectionsCarryTheirNumbersFieldsAndFirstScreens) {
  const QList<TNavItem> items = LoadScreenNavigation();
  // Returns a copy, as the loop reads from the loaded items. An unknown section id records a
  // failure and gives an empty section, so the remaining cases still run. The item id has to
  // exist, because the result of the lookup is used directly.
  auto section = [&](const char* item, const char* id) {
    for (const TNavSection& s : FindNavItem(items, QLatin1String(item))->sections)
      if (s.id == QLatin1String(id)) return s;
    ADD_FAILURE() << id;
    return TNavSection{};
  };
  // Field numbers are kept as text and compared as such, with an empty text where a section has no
  // field for that column. Some sections, such as "funds", have none at all and are described by
  // number, name and first screen alone.
  const struct {
    const char *item, *id, *number, *name, *tax, *income, *other;
    int first;
  } cases[] = {
      {"income", "salary", "1", "Salary and wages", "1347", "394", "", 501},
      {"income", "dividends", "11", "Dividends", "78", "445", "", 1401},
      {"income", "funds", "MF", "Managed funds", "", "", "", 301},
      {"income", "partnershipsAndTrusts", "13", "Partnerships and trusts", "1349", "446", "2586", 1502},
      {"income", "foreignsource", "20", "Foreign source income and foreign assets or property", "", "418", "192", 2301},
      {"income", "isummary", "", "Income Summary", "1352", "80", "", 2701},
      {"deductions", "deductibleupp", "D9", "Deductible amount of UPP of Kelvandian pension or annuity", "", "", "92",
       4401},
      {"deductions", "losses2", "L1", "Losses of earlier years carried forward", "", "", "2042", 5101},
      {"offsets", "matureage", "T12", "Mature age worker - net income from working", "", "", "2055", 6510},
      {"otheritems", "supercocontribution", "A3", "Super co-contribution", "2828", "", "", 7801},
      {"otheritems", "tofa", "F1", "Taxation of financial arrangements (TOFA)", "", "", "", 7251},
      {"incometests", "childsupport", "IT7", "Child support you paid", "", "", "2685", 3171},
      {"medicare", "m2", "M2", "Medicare levy surcharge", "", "", "", 7501},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const TNavSection s = section(c.item, c.id);
    EXPECT_EQ(s.itemNumber, QLatin1String(c.number));
    EXPECT_EQ(s.name, QLatin1String(c.name));
    EXPECT_EQ(s.taxField, QLatin1String(c.tax));
    EXPECT_EQ(s.incomeField, QLatin1String(c.income));
    EXPECT_EQ(s.otherField, QLatin1String(c.other));
    EXPECT_EQ(s.firstScreen, c.first);
  }
}

TEST_F(ScreenNavigationConfigTest, DeductionDataIsFoundThroughTheDocument) {
  // The store is empty at this point, so a true result would come from something other than
  // entered data.
  EXPECT_FALSE(AnyDeductionQuestionHasData());
  SetFieldVal(560, 12);  // a car expense
  EXPECT_TRUE(AnyDeductionQuestionHasData());
}

TEST_F(ScreenNavigationConfigTest, SectionHasDataByStatusOrByAmount) {
  TNavSection interest{QStringLiteral("interest"),
                       QString(),
                       QStringLiteral("10"),
                       QStringLiteral("74"),
                       QStringLiteral("73"),
                       QString(),
                       1301};
  // Starts at -1, a value the test can tell from the 0 expected after the last call.
  int status = -1;
  EXPECT_FALSE(NavSectionHasData(interest, status));
  // ENTERED_ZERO records that the user typed a zero. The field is then no longer empty, yet the
  // section must still count as having no data.
  SetFieldVal(74, ENTERED_ZERO);  // an entered zero is no amount
  EXPECT_FALSE(NavSectionHasData(interest, status));
  SetFieldVal(74, 12.5);
  EXPECT_TRUE(NavSectionHasData(interest, status));
  EXPECT_EQ(status, 0);
  TNavSection unknown{
      QStringLiteral("nosuchquestion"), QString(), QString(), QString(), QString(), QStringLiteral("x1"), 0};
  // "x1" is no field number. The call has to raise an error and not quietly answer that there is
  // no data.
  EXPECT_THROW(NavSectionHasData(unknown, status), EConvertError);
}

// A 0 in the pattern forces a digit and a # leaves it out when it is not needed, so 0.25 gives
// ".25" under # and 0 gives "0.00" under 0.00. Halves round away from zero: -2500.5 becomes
// "-2,501". A value that rounds to nothing under # alone gives an empty text, and -0.001 leaves no
// minus sign behind.
TEST(FormatFloatTest, DisplayPatterns) {
  const struct {
    const char* pattern;
    double value;
    const char* text;
  } cases[] = {
      {"###,###,##0.00", 0, "0.00"},
      {"###,###,##0.00", 1234567.891, "1,234,567.89"},
      {"###,###,##0.00", -12.005, "-12.01"},
      {"###,###,###", 0, ""},
      {"###,###,###", 0.4, ""},
      {"###,###,###", 52000, "52,000"},
      {"###,###,###", -2500.5, "-2,501"},
      {"###,###,###.##", 12.5, "12.5"},
      {"###,###,###.##", 1200, "1,200"},
      {"###,###,###.##", 0.25, ".25"},
      {"###,###,###.00", 0.5, ".50"},
      {"###,###,###.00", 1000, "1,000.00"},
      {"###,###,##0.##", 0, "0"},
      {"###,###,##0.##", 99.1, "99.1"},
      {"###,###,###.##", -0.001, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(QLatin1String(c.pattern), c.value), QLatin1String(c.text)) << c.pattern << " " << c.value;
}

}  // namespace
