/*
 * Tests the shared list of validation errors and the helpers that fill it. Entries arrive as ready
 * text, as a message number with item and arguments, or as an edit label worded from the rule
 * table. Each is read back from ValidationErrors and the two arrays that hold screen and help id
 * under the same index. The fixture empties the list before each test because entries would
 * otherwise carry over and shift those indexes.
 */
#include "ValidationErrors.h"
#include "ValidationTestSupport.h"

namespace {

class ValidationErrorsTest : public ValidationTest {
 protected:
  void SetUp() override {
    ValidationTest::SetUp();
    ClearValidationErrors();
    RegisterCheckMessages({{95017, "V17    - Mandatory tag and value not present"},
                           {95018, "V18    - Check <<Item>> and <<Item>>"},
                           {95304, "V1234  - Amount must be between 1 and %s"},
                           {95001, "TE5001 - 100% of tax withheld"}});
  }
};

TEST_F(ValidationErrorsTest, KeepsAHundredEntriesWithTheirScreensAndHelpIds) {
  // The 101st entry, E100 with screen 200, is dropped and pushes out no older one, so the last one
  // kept is E99 with screen 100 + 99 = 199.
  for (int i = 0; i < 101; ++i) AddErrorEntry(QString("E%1").arg(i), 100 + i, 99000000 + i);
  ASSERT_EQ(ValidationErrors.size(), 100);
  EXPECT_EQ(ValidationErrors.last(), "E99");
  EXPECT_EQ(ValidationErrorScreens[99], 199);
  EXPECT_EQ(ValidationErrorHelpIds[0], 99000000);
  ClearValidationErrors();
  EXPECT_TRUE(ValidationErrors.isEmpty());
  // Emptying the text list is not enough: both arrays must be zero up to their full capacity, or
  // old screens and help ids would linger.
  for (int i = 0; i < MAX_VALIDATION_ERRORS; ++i) {
    EXPECT_EQ(ValidationErrorScreens[static_cast<size_t>(i)], 0);
    EXPECT_EQ(ValidationErrorHelpIds[static_cast<size_t>(i)], 0);
  }
}

TEST_F(ValidationErrorsTest, BuildsEntryTexts) {
  // A nonzero alt supplies the wording in place of msg. The item replaces the first <<Item>> only,
  // or follows in brackets where the text has no such mark. A number without a registered text
  // falls back to naming itself and the screen.
  struct Case {
    int msg, alt;
    const char* item;
    QStringList args;
    const char* text;
  } cases[] = {
      {95017, 0, "", {}, "V17    - Mandatory tag and value not present"},
      {95017, 0, "Title", {}, "V17    - Mandatory tag and value not present (Title)"},
      {95018, 0, "A", {}, "V18    - Check A and <<Item>>"},
      {95017, 95304, "", {"2243"}, "V1234  - Amount must be between 1 and 2243"},
      {95001, 0, "", {}, "TE5001 - 100% of tax withheld"},  // no arguments: the percent sign stays
      {4999, 0, "", {}, "Res ID: 4999  ScreenID: 2701"},
      {4999, 4998, "X", {}, "Res ID: 4998  ScreenID: 2701 (X)"},
  };
  for (const Case& c : cases) {
    ClearValidationErrors();
    AddValidationError(c.msg, 2701, 99001700, c.alt, c.item, c.args);
    ASSERT_EQ(ValidationErrors.size(), 1);
    EXPECT_EQ(ValidationErrors[0], c.text);
    EXPECT_EQ(ValidationErrorScreens[0], 2701);
    EXPECT_EQ(ValidationErrorHelpIds[0], 99001700);  // the help id of the check, also with an alternative text
  }
}

TEST_F(ValidationErrorsTest, EditErrorsAreWordedFromTheRuleTable) {
  AddEditError("V1691", 1801, 99169100);
  ASSERT_EQ(ValidationErrors.size(), 1);
  EXPECT_EQ(ValidationErrors[0], "V1691 - Net PSI or Gross payments subject to FRW- P8 required ");
  // An unknown label still takes a place in the list, with nothing after the dash, and also shows
  // one message.
  AddEditError("V9998", 1801, 0);
  EXPECT_EQ(ValidationErrors[1], "V9998 - ");
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(Messages().shown[0].text, "The following edit does not exist in the ELS specification: V9998");
}

TEST_F(ValidationErrorsTest, ListedMatchesTheWholeLabel) {
  AddErrorEntry("W513   - Check your super contributions", 1, 98051300);
  AddEditError("V1691", 1801, 0);
  // Case is ignored, but the label must match to its end: W51 is merely the start of W513.
  EXPECT_TRUE(ValidationErrorListed("w513"));
  EXPECT_FALSE(ValidationErrorListed("W51"));
  EXPECT_TRUE(ValidationErrorListed("V1691"));
  EXPECT_FALSE(ValidationErrorListed("V169"));
}

TEST_F(ValidationErrorsTest, UntaxedElementSuspect) {
  auto suspect = [] {
    Str(27, "30/06/1949");
    Val(2417, 100);
    Ws(1675, 1, [] { Val(714, 100); });
  };
  suspect();
  EXPECT_TRUE(IsUntaxedElementSuspect());
  // One day decides: a birth date of 30/06/1949 is suspect, the next day is not.
  Str(27, "01/07/1949");
  EXPECT_FALSE(IsUntaxedElementSuspect());
  ResetFieldStoreForTest();
  suspect();
  Val(2436, ENTERED_ZERO);  // an entered zero is still no tax withheld
  EXPECT_TRUE(IsUntaxedElementSuspect());
  Val(109, 5);
  EXPECT_FALSE(IsUntaxedElementSuspect());
  ResetFieldStoreForTest();
  Str(27, "30/06/1949");
  Val(2417, 100);
  EXPECT_FALSE(IsUntaxedElementSuspect());  // no stream worksheet with an amount
}

}  // namespace
