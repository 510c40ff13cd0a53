/*
 * Checks how one line of text separated by bars becomes a grid column: title, type, length,
 * limits, allowed characters, edit style and flags. Which parts a line has depends on its column
 * type, and limits left blank are worked out from the length and decimals.
 */
#include "GridColumns.h"

#include <gtest/gtest.h>

namespace {

TEST(GridColumnsTest, NumberColumnLimitsAndCharacters) {
  const auto c = ParseXGridColumn(QStringLiteral("Tax\rwithheld|2|1|10|1502|F|F||F|0|99999999||-1|0|F|F|F|"));
  EXPECT_EQ(c.Title, QStringLiteral("Tax\rwithheld"));
  EXPECT_EQ(c.TitleAlignment, 2);
  EXPECT_EQ(c.ColumnType, ctNumber);
  EXPECT_EQ(c.MaxLength, 10);
  EXPECT_EQ(c.HintId, 1502);
  EXPECT_DOUBLE_EQ(c.Minimum(), 0);
  EXPECT_DOUBLE_EQ(c.Maximum(), 99999999);
  // A minimum of 0 rules out the minus sign, and no decimals rule out the point.
  EXPECT_FALSE(c.AllowedChars.Contains('-'));
  EXPECT_FALSE(c.AllowedChars.Contains('.'));
  EXPECT_EQ(c.EditStyle, esPlain);
  EXPECT_FALSE(c.Sortable);
}

TEST(GridColumnsTest, DerivedLimitsFromLengthAndDecimals) {
  const auto a = ParseXGridColumn(QStringLiteral("Amount|1|1|8|0|F|F|0|F|||||0|0|F|F|"));
  // Eight characters without decimals allow eight nines.
  EXPECT_DOUBLE_EQ(a.Maximum(), 99999999);
  const auto b = ParseXGridColumn(QStringLiteral("Amount|1|1|11|0|F|F|2|T|||||0|0|F|F|"));
  // Of 11 characters two are decimals and one is the point, leaving eight whole digits; the
  // minimum mirrors the maximum.
  EXPECT_NEAR(b.Maximum(), 99999999.99, 1e-6);
  EXPECT_NEAR(b.Minimum(), -99999999.99, 1e-6);
  EXPECT_TRUE(b.AllowedChars.Contains('.'));
}

TEST(GridColumnsTest, ShortLinesDefaultsPickListsAndBadSets) {
  const auto d = ParseXGridColumn(QStringLiteral("Date paid|2|2|10|0|T|F||-1|0|F|F|"));
  EXPECT_EQ(d.ColumnType, ctDate);
  EXPECT_TRUE(d.ReadOnly);
  EXPECT_FALSE(d.TabStop);
  EXPECT_EQ(d.EditStyle, esPlain);
  EXPECT_FALSE(d.HideTotal || d.Disabled || d.Sortable);
  const auto t = ParseXGridColumn(DefaultColumnLine);
  EXPECT_EQ(t.Title, QStringLiteral("Title"));
  EXPECT_EQ(t.MaxLength, 30);
  EXPECT_TRUE(t.AllowedChars.IsEmpty());
  // The 2 before CASH says how many pick-list entries follow, so the three flags are read after
  // HOLD.
  const auto p = ParseXGridColumn(QStringLiteral("Code|0|0|1|0|F|T|1|C,H|||5|1|2|CASH|HOLD|T|F|T"));
  EXPECT_EQ(p.EditStyle, esPickList);
  EXPECT_EQ(p.PickList, (QStringList{QStringLiteral("CASH"), QStringLiteral("HOLD")}));
  EXPECT_TRUE(p.HideTotal);
  EXPECT_FALSE(p.Disabled);
  EXPECT_TRUE(p.Sortable);
  EXPECT_TRUE(p.AllowedChars.Contains('H') && !p.AllowedChars.Contains('X'));
  // The range a..zz has a two-character end and is rejected. Parts read before it stay, while
  // later ones keep their defaults, so Sortable is false despite the final T.
  const auto bad = ParseXGridColumn(QStringLiteral("Bad|1|0|5|0|T|F|1|a..zz||||1|0|T|T|T"));
  EXPECT_TRUE(bad.ReadOnly);
  EXPECT_EQ(bad.CharCase, 1);
  EXPECT_EQ(bad.EditStyle, esPlain);  // not read after the bad set
  EXPECT_FALSE(bad.Sortable);
}

}  // namespace
