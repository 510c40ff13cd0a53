/*
 * Checks the functions for Australian identifying numbers, for showing them in groups, and for the
 * text and grid-row tests that go with them. The validity checks run from one table, in which each
 * row pairs a function with an input and the answer expected of it. The display and text functions
 * are compared with literal results, many of them at the edge where grouping, padding or cutting
 * begins. The row tests read a small in-memory grid through the IGridCells interface, so no screen
 * is needed.
 */
#include "Identifiers.h"

#include <gtest/gtest.h>
#include <utility>

#include <functional>

namespace {
// One row of the table. The function takes only the number, so a check with a further argument
// needs a wrapper that fixes it, as the two for ABN do.
struct IdCase {
  const char* kind;
  std::function<bool(const QString&)> test;
  const char* number;
  bool valid;
};

bool Tfn(const QString& s) { return IsValidTFN(s); }
bool AbnLoose(const QString& s) { return IsValidABN(s, false); }
bool AbnStrict(const QString& s) { return IsValidABN(s, true); }
}  // namespace

TEST(Identifiers, CheckDigitsOfEveryKind) {
  // Nothing entered counts as valid wherever it is tried, while a lone 0 or a number of zeros
  // fails. An ABN worked through: 10 000 000 032 has 1 taken from its first digit, which leaves 3
  // x 17 + 2 x 19 = 89, a multiple of 89 as required. A Medicare number: 2950 1234 gives 2 + 27 +
  // 35 + 0 + 1 + 6 + 21 + 36 = 128, so the ninth digit must be 8.
  const IdCase cases[] = {
      {"TFN", Tfn, "200 000 029", true},
      {"TFN", Tfn, "200000029", true},
      {"TFN", Tfn, "200 000 028", false},
      {"TFN", Tfn, "000 000 000", false},
      {"TFN", Tfn, "0", false},
      {"TFN", Tfn, "", true},
      {"TFN", Tfn, "   ", true},
      {"TFN", Tfn, "200000", false},      // 6 digits
      {"TFN", Tfn, "2000000290", false},  // 10 digits
      {"TFN", Tfn, "1000001", true},      // 7 digits: 10 + 1 = 11
      {"TFN", Tfn, "1000002", false},
      {"TFN", Tfn, "10000001", true},  // 8 digits
      {"TFN", Tfn, "10000010", false},
      {"ABN", AbnLoose, "10 000 000 032", true},
      {"ABN", AbnStrict, "10 000 000 032", true},
      {"ABN", AbnLoose, "51 824 753 556", true},
      {"ABN", AbnStrict, "51 824 753 557", false},
      {"ABN", AbnLoose, "1000000003", true},  // 10 digits: not checked unless strict
      {"ABN", AbnStrict, "1000000003", false},
      {"ABN", AbnLoose, "01000000003", true},    // leading zero: not checked unless strict
      {"ABN", AbnStrict, "010000000032", true},  // strict drops leading zeros first
      {"ABN", AbnStrict, "", true},
      {"ACN", IsValidACN, "000 000 019", true},
      {"ACN", IsValidACN, "004 085 616", true},
      {"ACN", IsValidACN, "004 085 617", false},
      {"ACN", IsValidACN, "000 000 000", false},  // a zero sum has no check digit
      {"ACN", IsValidACN, "0", false},
      {"ACN", IsValidACN, "00408561", false},
      {"ACN", IsValidACN, "", true},
      {"SFN", IsValidSFN, "123456780", true},
      {"SFN", IsValidSFN, "123456798", true},
      {"SFN", IsValidSFN, "123456797", false},
      {"SFN", IsValidSFN, "000000060", true},  // remainder 10 wants check digit 0
      {"SFN", IsValidSFN, "000000061", false},
      {"SFN", IsValidSFN, "0", false},
      {"SFN", IsValidSFN, "12345678", false},
      {"DIN", IsValidDIN, "12345678918", true},
      {"DIN", IsValidDIN, "345678931", true},  // filled up to 11 digits
      {"DIN", IsValidDIN, "12345678917", false},
      {"DIN", IsValidDIN, "12345678", false},  // fewer than 9 digits
      {"DIN", IsValidDIN, "123456789180", false},
      {"DIN", IsValidDIN, "345678901", false},  // rotated number starts with 0
      {"DIN", IsValidDIN, "", true},
      {"EGN", IsValidEGN, "12345677", true},
      {"EGN", IsValidEGN, "2000 0002", true},
      {"EGN", IsValidEGN, "12345678", false},
      {"EGN", IsValidEGN, "00000000", false},
      {"EGN", IsValidEGN, "0", false},
      {"EGN", IsValidEGN, "1234567", false},
      {"Medicare", IsValidMedicareNumber, "2950 12348 1", true},
      {"Medicare", IsValidMedicareNumber, "4123456721", true},
      {"Medicare", IsValidMedicareNumber, "4123456711", false},
      {"Medicare", IsValidMedicareNumber, "1950123481", false},  // first digit 1
      {"Medicare", IsValidMedicareNumber, "7950123481", false},  // first digit 7
      {"Medicare", IsValidMedicareNumber, "295012348A", false},  // letter as issue number
      {"Medicare", IsValidMedicareNumber, "29501A3481", false},
      {"Medicare", IsValidMedicareNumber, "295012348", false},
      {"Medicare", IsValidMedicareNumber, " ", true},
  };
  // Every row shares this one expectation, so the kind and number are printed to tell which row
  // failed; the loop then goes on with the rest.
  for (const auto& c : cases) EXPECT_EQ(c.test(QString::fromUtf8(c.number)), c.valid) << c.kind << " " << c.number;
}

TEST(Identifiers, DisplayFormats) {
  EXPECT_EQ(FormatABN("10000000032"), "10 000 000 032");
  // Short numbers are filled with zeros on the left to 11 digits before they are grouped.
  EXPECT_EQ(FormatABN("1234"), "00 000 001 234");
  // Of 13 digits the first 11 are kept and the last two dropped.
  EXPECT_EQ(FormatABN("1234567890123"), "12 345 678 901");
  EXPECT_EQ(FormatABN(""), "");
  EXPECT_EQ(FormatDIN("345678931"), "00 345 678 931");
  EXPECT_EQ(FormatTFN("1234567"), "1 234 567");
  // Blanks already typed are removed before grouping, so a half-grouped number comes out regular.
  EXPECT_EQ(FormatTFN("12 345678"), "12 345 678");
  EXPECT_EQ(FormatTFN("200000029"), "200 000 029");
  // Six digits are too few to group, but the blank is still removed.
  EXPECT_EQ(FormatTFN("123 456"), "123456");
  EXPECT_EQ(FormatACN("4085616"), "004 085 616");
  EXPECT_EQ(FormatSFN("123456780"), "1234 567 80");
  EXPECT_EQ(FormatEGN("12345677"), "123 456 77");
  EXPECT_EQ(FormatMedicareNumber("2123"), "2123");
  EXPECT_EQ(FormatMedicareNumber("2950123481"), "2950 12348 1");
  // Without the issue number the result ends after the second group, with no blank left behind it.
  EXPECT_EQ(FormatMedicareNumber("295012348"), "2950 12348");
}

TEST(Identifiers, TextUtilities) {
  QString s = " a b c ";
  EXPECT_EQ(RemoveBlanks(s), "abc");
  // The argument itself is changed as well as returned, so a caller must pass a string it can
  // afford to lose.
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(KeepChars("(02) 9-876", DIGITS), "029876");
  // The first entry gives the list its type, and the bare braces after it are converted to that.
  // Only the plain hyphen survives as a minus sign: the Unicode minus U+2212 and the no-break
  // space are dropped, which turns 7, minus, 1 into 71.
  for (const auto& [text, number] : {std::pair{"$1,234.50 ", "1234.50"},
                                     {"-12.5", "-12.5"},
                                     {"", ""},
                                     {"a b", ""},
                                     {"\u00a0"
                                      "7\u2212"
                                      "1",
                                      "71"}})
    EXPECT_EQ(NumberChars(QString::fromUtf8(text)), QString::fromUtf8(number)) << text;
  EXPECT_EQ(GroupDigits("123", ","), "123");
  EXPECT_EQ(GroupDigits("1234", ","), "1,234");
  EXPECT_EQ(GroupDigits("1 234 567", ","), "1,234,567");
  EXPECT_EQ(GroupDigits("123456789", " "), "123 456 789");
  // Nine digits are still grouped, but ten come back as they were.
  EXPECT_EQ(GroupDigits("1234567890", ","), "1234567890");
  EXPECT_EQ(FloatToFixedStr(8, 2, 3.14159), "    3.14");
  // The width is a minimum: 0.125 needs five characters and is not cut to two.
  EXPECT_EQ(FloatToFixedStr(2, 3, 0.125), "0.125");
  EXPECT_EQ(FloatToFixedStr(0, 2, -2.5), "-2.50");
}

namespace {
// The first row gives the column count, so every row must be as long. CellText takes the column
// first, while the list is indexed by row first.
struct TestGrid : IGridCells {
  int fixed = 1;
  QList<QStringList> rows;
  int ColCount() const override { return rows.isEmpty() ? 0 : rows[0].size(); }
  int FixedCols() const override { return fixed; }
  QString CellText(int col, int row) const override { return rows[row][col]; }
};
}  // namespace

TEST(Identifiers, RowTests) {
  TestGrid g;
  g.rows = {{"1", "a", " ", "c"}, {"2", " ", "", ""}, {"3", "a", "b", "c"}, {"4", " ", "b", ""}};
  // Set by RowIsPartlyFilled to the first blank and the first filled column after the fixed ones.
  // In row 0 column 0 is skipped, "a" makes filled 1 and the single blank makes blank 2. They are
  // compared only after a call that returned true.
  int blank, filled;
  EXPECT_TRUE(RowIsPartlyFilled(g, 0, blank, filled));
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(blank, 2);
  EXPECT_TRUE(RowIsPartlyFilled(g, 3, blank, filled));
  EXPECT_EQ(blank, 1);
  EXPECT_EQ(filled, 2);
  // The "2" stands in the fixed column and does not count, so the row is wholly blank and not
  // partly filled.
  EXPECT_FALSE(RowIsPartlyFilled(g, 1, blank, filled));
  EXPECT_FALSE(RowIsPartlyFilled(g, 2, blank, filled));
  EXPECT_TRUE(CellIsEmpty(g, 1, 1));
}
