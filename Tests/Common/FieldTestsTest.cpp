/*
 * Checks yes-or-no tests and conversions built on the field store: amount tests that tell blank
 * from entered zero, ages at 30 June 2010, date and number parsing, deletion with a prompt,
 * partnership totals and spouse status. The fixture clears both the store and the recorded
 * messages. Prompts are answered from a scripted list, so a case sets the answers first and then
 * inspects what was shown.
 */
#include "ConvertError.h"
#include "DateText.h"
#include "FieldTests.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
class FieldTestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    Messages().Clear();
  }
};

struct AmountCase {
  const char* name;
  std::optional<double> value;  // nullopt: never set
  // The expected answers of the five amount tests, in the order the loop asks them; zeroBlank and
  // zeroMarker are FieldZero with true and with false.
  bool positive, zeroBlank, zeroMarker, hasAmount, notPositive;
};

TEST_F(FieldTestsTest, AmountTestsTellBlankFromEnteredZero) {
  // The tests do not split the amounts neatly: 0.005 answers false to all five, a blank is not
  // "not positive" although an entered zero is, and a negative does not count as having an amount.
  const AmountCase cases[] = {
      {"blank", std::nullopt, false, true, false, false, false},
      {"set to 0", 0.0, false, true, false, false, false},
      {"entered zero", ENTERED_ZERO, false, false, true, true, true},
      {"computed zero", COMPUTED_ZERO, false, false, true, true, true},
      {"0.005", 0.005, false, false, false, false, false},
      {"five cents", 0.05, true, false, false, true, false},
      {"negative", -3.0, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    ResetFieldStoreForTest();
    // A field set to 0 must answer exactly like one never set, which is why the blank case skips
    // the write.
    if (c.value) SetFieldVal(100, *c.value);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FieldPositive(100), c.positive);
    EXPECT_EQ(FieldZero(100, true), c.zeroBlank);
    EXPECT_EQ(FieldZero(100, false), c.zeroMarker);
    EXPECT_EQ(FieldHasAmount(100), c.hasAmount);
    EXPECT_EQ(FieldNotPositive(100), c.notPositive);
  }
}

TEST_F(FieldTestsTest, YearsBetweenDates) {
  const QDate end(2010, 6, 30);
  // The 2010 birthday falls after 30 June, so the 65th year is not complete; a birthday on the end
  // date itself counts.
  EXPECT_EQ(WholeYearsBetween(QDate(1945, 7, 15), end), 64);
  EXPECT_EQ(WholeYearsBetween(QDate(1945, 6, 30), end), 65);
  // From 31 May to 30 June counts as a full month although June has no 31st.
  EXPECT_DOUBLE_EQ(YearsAndMonthsBetween(QDate(1945, 5, 31), end), 65 + 1 / 12.0);
  EXPECT_DOUBLE_EQ(YearsAndMonthsBetween(QDate(1945, 7, 31), end), 64 + 11 / 12.0);
  EXPECT_DOUBLE_EQ(YearsAndMonthsBetween(QDate(1945, 6, 30), end), 65);
}

TEST_F(FieldTestsTest, PensionAndVeteranAges) {
  // With field 4 checked, 65 at year end gives pension age; with field 5, 64 does. A birth one day
  // later gives veteran age instead, and a 58-year-old gets neither. Without a sex field or with
  // an impossible date both answers are false.
  struct Case {
    const char* birth;
    int sexField;  // 0: neither
    bool pension, veteran;
  } cases[] = {
      {"30/06/1945", 4, true, false},  {"01/07/1945", 4, false, true},  {"30/06/1946", 5, true, false},
      {"01/07/1946", 5, false, true},  {"01/07/1951", 5, false, false}, {"30/06/1940", 0, false, false},
      {"31/02/1940", 4, false, false},
  };
  for (const auto& c : cases) {
    ResetFieldStoreForTest();
    SetFieldStr(27, QString::fromLatin1(c.birth));
    if (c.sexField) SetFieldChecked(c.sexField);
    SCOPED_TRACE(c.birth);
    EXPECT_EQ(TaxpayerPensionAge(), c.pension);
    EXPECT_EQ(TaxpayerVeteranAge(), c.veteran);
  }
}

TEST_F(FieldTestsTest, DatesAndNumbers) {
  EXPECT_TRUE(InvalidDate(QStringLiteral("31/02/2010")));
  EXPECT_TRUE(InvalidDate(BLANK_DATE_MASK));
  EXPECT_TRUE(InvalidDate(QStringLiteral("   ")));
  EXPECT_FALSE(InvalidDate(QStringLiteral("01/07/2009")));
  // The month name is matched whatever its case, and the day is padded to two digits.
  EXPECT_EQ(ConvertMonthNameDate(QStringLiteral("5/march/2009")), QStringLiteral("05/03/2009"));
  EXPECT_EQ(ConvertMonthNameDate(QStringLiteral("5/marzo/2009")), QString());
  EXPECT_EQ(RoundUp(2.0), 2);
  EXPECT_EQ(RoundUp(2.1), 3);
  // A negative fraction gives 0 here, where a plain ceiling would give -1.
  EXPECT_EQ(RoundUp(-1.5), 0);
  // The currency sign and the thousands comma are skipped. Text without a number gives 0, but a
  // fraction throws.
  EXPECT_EQ(NumericStrToInt(QStringLiteral("$1,234")), 1234);
  EXPECT_EQ(NumericStrToInt(QStringLiteral("abc")), 0);
  EXPECT_THROW(NumericStrToInt(QStringLiteral("12.5")), EConvertError);
  EXPECT_DOUBLE_EQ(PercentStrToFloatDef(QStringLiteral("12.5%"), -1), 12.5);
  EXPECT_DOUBLE_EQ(SafeStrToFloat(QStringLiteral("x"), 7), 7);
  EXPECT_DOUBLE_EQ(MonetaryItemToFloat(std::nullopt), 0);
}

TEST_F(FieldTestsTest, DeleteItemDataAsksOnlyWhenThereIsData) {
  // With nothing to lose the deletion goes ahead and no message appears.
  EXPECT_TRUE(DeleteItemData({100, 101}, true));
  EXPECT_TRUE(Messages().shown.empty());

  SetFieldVal(100, 5);
  Messages().answers = {mrNo};
  EXPECT_FALSE(DeleteItemData({100, 101}, true));
  // Answering No must leave the data as it was.
  EXPECT_DOUBLE_EQ(GetFieldVal(100), 5);
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(Messages().shown[0].caption, QStringLiteral("Warning"));
  EXPECT_EQ(Messages().shown[0].defaultButton, mbNo);
  EXPECT_TRUE(Messages().shown[0].text.startsWith(QStringLiteral("Data exists for this item.\r\r")));

  Messages().answers = {mrYes};
  bool asked = false;
  EXPECT_TRUE(DeleteItemDataAsked({100, 101}, true, asked));
  // The out parameter tells the caller that the user has already been asked.
  EXPECT_TRUE(asked);
  EXPECT_TRUE(FieldEmpty(100));
}

TEST_F(FieldTestsTest, PartnershipTotalsSumAmountColumnsByName) {
  QStringList rows;
  auto addRow = [&](const QString& name, const QString& a, const QString& b) {
    // A row is 16 cells with the name first; unset cells stay empty and add nothing.
    QStringList row(16);
    row[0] = name;
    row[1] = a;
    row[2] = b;
    rows << row;
  };
  addRow(QStringLiteral("Smith & Co"), QStringLiteral("10.10"), QStringLiteral("0.20"));
  addRow(QStringLiteral("Jones"), QStringLiteral("-5"), QStringLiteral("x"));
  SetFieldLst(894, rows);
  TNamedAmounts names;
  PartnershipGridTotals(names);
  ASSERT_EQ(names.size(), 2);
  // The columns add up per name: 10.10 + 0.20 = 10.30. In the other row "x" is no number and
  // counts as 0, leaving -5.
  EXPECT_DOUBLE_EQ(names.value(QStringLiteral("Smith & Co")), 10.3);
  EXPECT_DOUBLE_EQ(names.value(QStringLiteral("Jones")), -5);
  EXPECT_TRUE(AnyDistributionPositive());
}

TEST_F(FieldTestsTest, SpouseAtYearEnd) {
  EXPECT_FALSE(SpouseAtYearEnd());
  SetFieldStr(268, QStringLiteral("01/01/2010"));
  SetFieldStr(269, QStringLiteral("30/06/2010"));
  EXPECT_TRUE(SpouseAtYearEnd());
  SetFieldStr(269, QStringLiteral("29/06/2010"));
  EXPECT_FALSE(SpouseAtYearEnd());
  // With box 266 checked there is a spouse at year end even though the end date lies before it.
  SetFieldChecked(266);
  EXPECT_TRUE(SpouseAtYearEnd());
}
}  // namespace
