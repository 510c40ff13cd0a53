/*
 * Exercises the numbered field store: a cell takes its type family from its first write, and later
 * reads or writes of another family are refused and reported through a hook. Setters also raise
 * DataModified, keep radio pairs exclusive and refresh the overlays registered for a field. The
 * fixture resets the store before a case; the hook, CGTMode and the overlay table are globals that
 * the cases put back themselves. Number formatting is compared with a slower printf-based
 * reference over edge values and a fixed random series.
 */
#include "FieldStore.h"
#include "TestSupport.h"
#include "Worksheets.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <string>

namespace {
// Records the wrong-type hook's calls.
struct TypeErrors {
  std::vector<std::pair<int, std::string>> calls;
  TypeErrors() {
    // The handler captures this object's address, so it must not outlive the object; the
    // destructor therefore unregisters it.
    SetFieldTypeErrorHandler([this](int f, const char* r) { calls.emplace_back(f, r); });
  }
  ~TypeErrors() { SetFieldTypeErrorHandler(nullptr); }
};

class FieldStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
};

// A fake overlay of the tax-return view.
struct Overlay : IFieldOverlay {
  int tag;
  QString text;
  std::vector<double> nums;
  explicit Overlay(int t, QString initial = {}) : tag(t), text(std::move(initial)) {}
  int Tag() const override { return tag; }
  QString Text() const override { return text; }
  // Numeric refreshes are logged one by one, so a case can tell a skipped refresh from a repeated
  // one.
  void SetNumValue(double v) override {
    nums.push_back(v);
    text = QString::number(v);
  }
  void SetValueText(const QString& t) override { text = t; }
  void SetText(const QString& t) override { text = t; }
};

TEST_F(FieldStoreTest, FreshAndInvalidFieldsReadEmpty) {
  TypeErrors errors;
  // Valid numbers run from 1 to 2843. The list takes both ends, a field between them and the
  // neighbours just outside.
  for (int f : {0, -1, 1, 1234, 2843, 2844}) {
    EXPECT_EQ(GetFieldType(f), dtNone) << f;
    EXPECT_EQ(GetFieldVal(f), 0.0) << f;
    EXPECT_EQ(GetFieldStr(f), "") << f;
    EXPECT_EQ(GetFieldLst(f), nullptr) << f;
    EXPECT_EQ(GetFieldLstText(f), "") << f;
    EXPECT_EQ(GetFieldAsText(f), "") << f;
    EXPECT_TRUE(FieldEmpty(f)) << f;
    EXPECT_FALSE(FieldChecked(f)) << f;
  }
  // A fresh valid field is not checked; an invalid one is neither checked nor unchecked.
  EXPECT_TRUE(FieldNotChecked(1));
  EXPECT_FALSE(FieldNotChecked(0));
  // Reading an untyped or out-of-range field is no type error, so the hook stays silent.
  EXPECT_TRUE(errors.calls.empty());
}

TEST_F(FieldStoreTest, InvalidFieldsAreIgnoredBySetters) {
  for (int f : {0, -1, 2844}) {
    SetFieldVal(f, 5, true);
    SetFieldStr(f, "text", true);
    SetFieldLst(f, QStringList{"a"});
    SetFieldChecked(f);
    SetFieldUnchecked(f);
    ClearField(f);
    SetFieldType(f, dtCurrencyCnt);
    EXPECT_EQ(GetFieldType(f), dtNone);
    EXPECT_EQ(FieldCell(f), nullptr);
  }
  EXPECT_FALSE(DataModified);
}

TEST_F(FieldStoreTest, FirstWriteFixesTheTypeFamily) {
  TypeErrors errors;
  SetFieldVal(100, 5);
  EXPECT_EQ(GetFieldType(100), dtCurrency);
  // The cell already holds an amount, so this text is refused: type and value stay, and the hook
  // is told.
  SetFieldStr(100, "x");
  EXPECT_EQ(GetFieldType(100), dtCurrency);
  EXPECT_EQ(GetFieldVal(100), 5.0);
  EXPECT_EQ(GetFieldStr(100), "");
  SetFieldStr(101, "abc");
  EXPECT_EQ(GetFieldType(101), dtSmallStr);
  EXPECT_EQ(GetFieldVal(101), 0.0);
  SetFieldChecked(102);
  EXPECT_EQ(GetFieldType(102), dtCheckbox);
  SetFieldVal(102, 1);
  SetFieldUnchecked(103);
  EXPECT_EQ(GetFieldType(103), dtCheckbox);
  SetFieldLst(104, QStringList{"a"});
  EXPECT_EQ(GetFieldType(104), dtList);
  SetFieldChecked(104);
  // On a cell of another type both FieldChecked and FieldNotChecked answer false, so one is not
  // the negation of the other.
  EXPECT_FALSE(FieldNotChecked(100));
  EXPECT_FALSE(FieldChecked(104));
  SetFieldLst(101, QStringList{"b"});
  EXPECT_EQ(GetFieldLst(100), nullptr);
  EXPECT_EQ(GetFieldLstText(100), "");
  SetFieldUnchecked(101);

  // The calls stand in the order made above. Field 100 has GetFieldLst twice because
  // GetFieldLstText reports under that name too.
  const std::vector<std::pair<int, std::string>> expected = {
      {100, "SetFieldStr"},     {100, "GetFieldStr"},     {101, "GetFieldVal"},      {102, "SetFieldVal"},
      {104, "SetFieldChecked"}, {100, "FieldNotChecked"}, {104, "FieldChecked"},     {101, "SetFieldLst"},
      {100, "GetFieldLst"},     {100, "GetFieldLst"},     {101, "SetFieldUnchecked"}};
  EXPECT_EQ(errors.calls, expected);
  EXPECT_EQ(GetFieldStr(101), "abc");
  EXPECT_EQ(GetFieldLstText(104), "a");
}

TEST_F(FieldStoreTest, TextLengthChoosesInlineOrLongText) {
  const struct {
    int length;
    TFieldDataType type;
    int stored;
  } cases[] = {{0, dtSmallStr, 0}, {9, dtSmallStr, 9}, {10, dtString, 10}, {255, dtString, 255}, {300, dtString, 255}};
  for (const auto& c : cases) {
    // The letter depends on the length (9 gives j, 10 gives k, 255 gives v), so text left over
    // from the previous case would show up in the comparison.
    const QString text(c.length, QChar('a' + c.length % 26));
    SetFieldStr(200, text);
    EXPECT_EQ(GetFieldType(200), c.type) << c.length;
    EXPECT_EQ(GetFieldStr(200), text.left(c.stored)) << c.length;
  }
  SetFieldStr(200, "abc");
  EXPECT_EQ(GetFieldType(200), dtSmallStr);
  EXPECT_EQ(GetFieldStr(200), "abc");
  // Going back to a short text must also let go of the long one, or the cell would still claim to
  // hold it.
  EXPECT_FALSE(FieldCell(200)->hasText);
}

TEST_F(FieldStoreTest, DataModifiedOnlyWhenAValueChanges) {
  // The steps share one store and build on each other: unchecking 30 needs the earlier check of
  // 30. Storing a list or checking a plain box does not raise the flag, while unchecking that box
  // or moving within a radio pair does.
  const struct {
    const char* what;
    std::function<void()> set;
    bool modifies;
  } steps[] = {
      {"first amount", [] { SetFieldVal(300, 12.5); }, true},
      {"same amount", [] { SetFieldVal(300, 12.5); }, false},
      {"zero into a fresh field", [] { SetFieldVal(301, 0); }, false},
      {"first text", [] { SetFieldStr(302, "Abc"); }, true},
      {"same text", [] { SetFieldStr(302, "Abc"); }, false},
      {"text differing in case", [] { SetFieldStr(302, "abc"); }, true},
      {"empty text into a fresh field", [] { SetFieldStr(303, ""); }, false},
      {"list", [] { SetFieldLst(304, QStringList{"x"}); }, false},
      {"plain check", [] { SetFieldChecked(30); }, false},
      {"uncheck a fresh box", [] { SetFieldUnchecked(305); }, false},
      {"uncheck a checked box", [] { SetFieldUnchecked(30); }, true},
      {"radio member", [] { SetFieldChecked(9); }, true},
      {"same radio member", [] { SetFieldChecked(9); }, false},
      {"radio partner", [] { SetFieldChecked(10); }, true},
  };
  for (const auto& s : steps) {
    // The flag is cleared before a step, since setters raise it but a write that changes nothing
    // does not lower it.
    DataModified = false;
    s.set();
    EXPECT_EQ(DataModified, s.modifies) << s.what;
  }
}

TEST_F(FieldStoreTest, RadioPairsCheckOneMember) {
  SetFieldChecked(9);
  SetFieldChecked(10);
  EXPECT_TRUE(FieldChecked(10));
  EXPECT_FALSE(FieldChecked(9));
  SetFieldChecked(141);
  // Partners are found from either side: 141 leads back to 140, just as 132 leads on to 133. A
  // field outside a pair gives 0.
  EXPECT_EQ(RadioPartner(141), 140);
  SetFieldChecked(140);
  EXPECT_FALSE(FieldChecked(141));
  for (int plain : {131, 144, 11, 35}) EXPECT_EQ(RadioPartner(plain), 0) << plain;
  SetFieldChecked(131);
  SetFieldChecked(132);
  EXPECT_TRUE(FieldChecked(131));  // not 132's partner
  EXPECT_EQ(RadioPartner(132), 133);
}

TEST_F(FieldStoreTest, ZeroMarkersAndTheirTexts) {
  // Here zeroTiny is the value read with the second argument true. The zero markers then read 0
  // yet are not empty and print a zero, while 0.0004 reads 0, prints nothing and counts as empty.
  // Amount texts round halves away from zero (12.5 gives 13), dtNumeric texts round them to even
  // (2.5 gives 2).
  const struct {
    TFieldDataType type;
    double value;
    double zeroTiny;
    const char* text;
    bool empty;
  } cases[] = {
      {dtCurrency, ENTERED_ZERO, 0.0, "0", false},
      {dtCurrency, COMPUTED_ZERO, 0.0, "0", false},
      {dtCurrency, 0.005, 0.005, "0", false},
      {dtCurrency, -0.003, -0.003, "0", false},
      {dtCurrency, 0.0004, 0.0, "", true},
      {dtCurrency, 0.0, 0.0, "", true},
      {dtCurrency, 12.5, 12.5, "13", false},
      {dtCurrency, -12.5, -12.5, "-13", false},
      {dtCurrencyCnt, 12.346, 12.346, "12.35", false},
      {dtCurrencyCnt, 12.345, 12.345, "12.35", false},
      {dtCurrencyCnt, ENTERED_ZERO, 0.0, "0.00", false},
      {dtNumeric, 2.5, 2.5, "2", false},
      {dtNumeric, 3.5, 3.5, "4", false},
      {dtNumeric, -7.6, -7.6, "-8", false},
  };
  for (const auto& c : cases) {
    // The type is declared first because a plain SetFieldVal on a fresh cell would make it
    // dtCurrency.
    ResetField(400, c.type);
    SetFieldVal(400, c.value);
    EXPECT_EQ(GetFieldType(400), c.type);
    EXPECT_EQ(GetFieldVal(400, true), c.zeroTiny) << c.value;
    EXPECT_EQ(GetFieldVal(400, false), c.value) << c.value;
    EXPECT_EQ(GetFieldAsText(400), c.text) << c.value << " type " << int(c.type);
    EXPECT_EQ(FieldEmpty(400), c.empty) << c.value;
  }
}

namespace {
// FormatFixed as it was first written, on printf's "%.14e" text: the fast ways it now takes
// (whole numbers, digits without printf) must give the same text for every value.
QString FormatFixedByPrintf(double value, int decimals) {
  // Infinities and NaN have no digit string to cut, so they take Qt's own text.
  if (!std::isfinite(value)) return QString::number(value);
  char buf[40];
  // This gives fifteen significant digits: 12.345 becomes 1.23450000000000e+01. The sign is left
  // out here and put back at the end.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  std::string digits;
  digits += buf[0];
  // Index 1 is the decimal point and index 16 the e, so the fourteen digits between them are taken
  // and the exponent starts at 17.
  digits += std::string(buf + 2, buf + 16);
  const int exponent = std::atoi(buf + 17);
  // The number of digits to keep, counted from the first. For 12.345 with 2 decimals it is 1 + 2 +
  // 1 = 4, which keeps 1234; the next digit, 5, raises it to 1235, or 12.35.
  const int keep = exponent + decimals + 1;
  std::string kept;
  if (keep > 0) {
    kept = digits.substr(0, std::min<size_t>(keep, digits.size()));
    while (static_cast<int>(kept.size()) < keep) kept += '0';
    // Rounding looks at the fifteen-digit text, not the binary value: 1.005 is stored slightly
    // below its spelling but prints as 1.00500000000000, so it becomes 1.01.
    if (keep < static_cast<int>(digits.size()) && digits[static_cast<size_t>(keep)] >= '5') {
      // The carry runs left through nines. 99.995 with 2 decimals keeps 9999, which turns to 0000
      // and gets a 1 in front, giving 100.00.
      int i = static_cast<int>(kept.size()) - 1;
      while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
      if (i >= 0)
        ++kept[static_cast<size_t>(i)];
      else
        kept.insert(kept.begin(), '1');
    }
  } else if (keep == 0 && digits[0] >= '5') {
    // With nothing kept, the first digit alone decides: 0.5 with 0 decimals becomes 1, while 0.4
    // stays 0.
    kept = "1";
  }
  while (static_cast<int>(kept.size()) <= decimals) kept.insert(kept.begin(), '0');
  // The zeros padded in front leave at least one digit before the point, so this part is not
  // empty.
  const std::string intPart = kept.substr(0, kept.size() - static_cast<size_t>(decimals));
  const std::string fracPart = kept.substr(kept.size() - static_cast<size_t>(decimals));
  // A value that rounds to zero loses its minus: -0.004 with 2 decimals gives 0.00.
  const bool zero = kept.find_first_not_of('0') == std::string::npos;
  std::string out = (value < 0 && !zero ? "-" : "") + intPart;
  if (decimals > 0) out += "." + fracPart;
  return QString::fromStdString(out);
}
}  // namespace

TEST(FormatFixed, GivesThePrintfDigitsRoundedHalfAwayFromZero) {
  const std::pair<double, int> spelled[] = {{12.345, 2}, {1.005, 2}, {-0.0, 2}, {-0.004, 2}, {0.5, 0}, {-2.5, 0}};
  const char* expected[] = {"12.35", "1.01", "0.00", "0.00", "1", "-3"};
  for (size_t i = 0; i < std::size(spelled); ++i)
    EXPECT_EQ(FormatFixed(spelled[i].first, spelled[i].second), expected[i]) << spelled[i].first;

  // The values sit at the limits of the digit handling: 999999999999999 is the largest whole
  // number of fifteen digits, 1e15 needs a sixteenth, 99.995 carries through its nines, and 5e-324
  // is the smallest positive double.
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                0.0011,
                                0.0049,
                                99.995,
                                999999999999999.0,
                                1e15,
                                -1e15,
                                1e16,
                                123456789012345.67,
                                9.999999999999999e14,
                                1e-20,
                                5e-324,
                                1e300,
                                -1e300,
                                0.125,
                                2.675,
                                1234.5,
                                -1234.5};
  // Amounts as the return holds them: cents and fractions of every size, and their negatives.
  std::mt19937_64 random(2010);
  for (int i = 0; i < 20000; ++i) {
    // The remainder becomes a double before 4 is subtracted, so powers from -4 to 12 come out; in
    // unsigned arithmetic a small remainder would wrap around.
    const double magnitude = std::pow(10.0, static_cast<double>(random() % 17) - 4);
    const double v = static_cast<double>(random() % 1000000) / 1000000.0 * magnitude;
    values.push_back(i % 2 ? -v : v);
    // The same amount rounded to cents goes in as well, the usual shape of a money value.
    values.push_back(std::round(v * 100) / 100);
  }
  for (double v : values)
    for (int decimals : {0, 2, 3, 4}) ASSERT_EQ(FormatFixed(v, decimals), FormatFixedByPrintf(v, decimals)) << v;
}

TEST_F(FieldStoreTest, RoundedReadsHalvesToEven) {
  // Ties go to the even neighbour: 2.5 reads 2 and 3.5 reads 4, unlike FormatFixed, which takes
  // halves away from zero.
  const std::pair<double, int64_t> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {1e12 + 0.5, 1000000000000}};
  for (auto [v, r] : cases) {
    SetFieldVal(500, v);
    EXPECT_EQ(GetFieldRounded(500), r) << v;
  }
  // A number that is no amount never reaches a float-to-integer conversion: not a number reads
  // 0, an infinite one the end of the 64-bit range.
  const std::pair<double, int64_t> crafted[] = {{std::numeric_limits<double>::quiet_NaN(), 0},
                                                {std::numeric_limits<double>::infinity(), INT64_MAX},
                                                {-1e300, INT64_MIN}};
  for (auto [v, r] : crafted) {
    SetFieldVal(500, v);
    EXPECT_EQ(GetFieldRounded(500), r) << v;
  }
  ResetField(501, dtNumeric);
  SetFieldVal(501, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(GetFieldAsText(501), "0");
}

TEST_F(FieldStoreTest, TextsOfOtherTypes) {
  SetFieldStr(600, "  ");
  // Text of blanks counts as empty, yet its blanks are still returned.
  EXPECT_TRUE(FieldEmpty(600));
  EXPECT_EQ(GetFieldAsText(600), "  ");
  SetFieldChecked(601);
  EXPECT_EQ(GetFieldAsText(601), "X");
  SetFieldUnchecked(601);
  EXPECT_EQ(GetFieldAsText(601), "");
  SetFieldLst(602, QStringList{"a", "b", ""});
  // As field text a list ends its items with a line break, the last one too; GetFieldLstText puts
  // breaks between items, so its final break only separates b from the empty third item.
  EXPECT_EQ(GetFieldAsText(602), "a\r\nb\r\n\r\n");
  EXPECT_EQ(GetFieldLstText(602), "a\r\nb\r\n");
  SetFieldLst(603, QStringList{});
  EXPECT_EQ(GetFieldAsText(603), "");
  EXPECT_TRUE(FieldEmpty(603));
}

TEST_F(FieldStoreTest, ClearFieldKeepsOrDropsTheTypeByKind) {
  const struct {
    std::function<void(int)> fill;
    TFieldDataType after;
  } cases[] = {
      {[](int f) { ResetField(f, dtCurrencyCnt), SetFieldVal(f, 12.34); }, dtCurrencyCnt},
      {[](int f) { SetFieldVal(f, 5); }, dtCurrency},
      {[](int f) { SetFieldStr(f, "short"); }, dtSmallStr},
      {[](int f) { SetFieldStr(f, "a long text of some length"); }, dtNone},
      {[](int f) { SetFieldChecked(f); }, dtCheckbox},
      {[](int f) { SetFieldLst(f, QStringList{"a"}); }, dtList},
  };
  for (const auto& c : cases) {
    // A fresh store per case keeps the type left by the previous one from refusing the next write.
    ResetFieldStoreForTest();
    c.fill(700);
    ClearField(700);
    // A held list goes with its type; an empty cell of any kind reads empty.
    const TFieldDataType expected = c.after == dtList ? dtNone : c.after;
    // Amounts, checkboxes and short texts keep their type when cleared; a held long text or list
    // leaves the cell untyped.
    EXPECT_EQ(GetFieldType(700), expected);
    EXPECT_TRUE(FieldEmpty(700));
    EXPECT_EQ(GetFieldAsText(700), "");
  }
  // A long-text cell without text keeps its type.
  ResetField(701, dtString);
  ClearField(701);
  EXPECT_EQ(GetFieldType(701), dtString);
}

TEST_F(FieldStoreTest, SetFieldTypeAndResetField) {
  SetFieldStr(800, "a long text of some length");
  // The long text is not carried over into the inline form; the field reads empty afterwards.
  SetFieldType(800, dtSmallStr);
  EXPECT_EQ(GetFieldStr(800), "");
  SetFieldLst(801, QStringList{"a"});
  // Even setting the type the cell already has drops the list.
  SetFieldType(801, dtList);
  EXPECT_EQ(GetFieldLst(801), nullptr);
  SetFieldVal(802, 12.345);
  SetFieldType(802, dtCurrencyCnt);
  // Between the two currency types the number survives and just prints differently, now with
  // cents.
  EXPECT_EQ(GetFieldAsText(802), "12.35");
  ResetField(802, dtNumeric);
  EXPECT_EQ(GetFieldType(802), dtNumeric);
  EXPECT_EQ(FieldCell(802)->declaredType, dtNumeric);
  EXPECT_EQ(GetFieldVal(802), 0.0);
}

TEST_F(FieldStoreTest, ListsAreOwnedAndChangedInPlace) {
  SetFieldLst(900, std::make_unique<QStringList>(QStringList{"a"}));
  QStringList* held = GetFieldLst(900);
  ASSERT_NE(held, nullptr);
  // The pointer leads to the store's own list, so appending through it changes the field without
  // another set.
  held->append("b");
  SetFieldLst(900, *held);  // handing back the held list changes nothing
  EXPECT_EQ(GetFieldLst(900), held);
  EXPECT_EQ(GetFieldLstText(900), "a\r\nb");
  SetFieldLst(900, std::unique_ptr<QStringList>());  // a null list stores nothing
  EXPECT_EQ(GetFieldLst(900), held);
}

TEST_F(FieldStoreTest, OverlaysFollowTheirFields) {
  // An overlay's tag is the field it shows. 17 and 18 are radio partners, and both overlays of 18
  // start checked.
  Overlay first(1000), second(1000), other(1001), pairA(17), pairB(18, "X"), pairB2(18, "X");
  ReturnViewEdits[0] = &other;
  ReturnViewEdits[5] = &first;
  ReturnViewEdits[9] = &second;
  ReturnViewEdits[10] = &pairA;
  ReturnViewEdits[11] = &pairB;
  ReturnViewEdits[12] = &pairB2;
  SetFieldVal(1000, 12, true);
  EXPECT_EQ(first.nums, std::vector<double>{12});
  EXPECT_TRUE(second.nums.empty());  // only the first overlay of a field
  // Without the third argument set to true the value is stored but the overlay is not told.
  SetFieldVal(1000, 13, false);
  EXPECT_EQ(first.nums.size(), 1u);
  CGTMode = true;
  // In CGTMode the overlay is left alone even when a refresh is asked for.
  SetFieldVal(1000, 14, true);
  CGTMode = false;
  EXPECT_EQ(first.nums.size(), 1u);
  SetFieldChecked(17);
  EXPECT_EQ(pairA.text, "X");
  EXPECT_EQ(pairB.text, "");  // every overlay of the partner is cleared
  EXPECT_EQ(pairB2.text, "");
  SetFieldStr(1001, "text", true);
  EXPECT_EQ(other.text, "text");
  // The table holds pointers to this function's locals, so it must be emptied before they go out
  // of scope.
  ReturnViewEdits.fill(nullptr);
}

TEST_F(FieldStoreTest, ReturnDefaults) {
  SetReturnDefaults();
  for (int f : {9, 19, 30, 33, 142, 178, 181, 184, 193, 2363}) EXPECT_TRUE(FieldChecked(f)) << f;
  for (int f : {10, 20, 34, 143, 2215, 2577}) {
    EXPECT_TRUE(FieldNotChecked(f)) << f;
    // Of these unchecked fields just 2215 and 2577 are given the checkbox type; the others stay
    // untyped and still read as not checked.
    EXPECT_EQ(GetFieldType(f), f == 2215 || f == 2577 ? dtCheckbox : dtNone) << f;
  }
  EXPECT_EQ(GetFieldStr(997), "11110047");
  EXPECT_EQ(GetFieldVal(514), -1.0);
  EXPECT_EQ(GetFieldType(587), dtNone);
  for (int f : {2156, 2608, 89, 2708}) {
    // These fields get the currency type but no amount, so they still count as empty.
    EXPECT_EQ(GetFieldType(f), dtCurrency) << f;
    EXPECT_TRUE(FieldEmpty(f)) << f;
  }
  ResetFieldStoreForTest();
  CGTMode = true;
  SetReturnDefaults();
  CGTMode = false;
  // Field 587 gets its -1 when the defaults are set in CGTMode; in the ordinary return above it
  // stays untyped.
  EXPECT_EQ(GetFieldVal(587), -1.0);
}

TEST_F(FieldStoreTest, ClearAllFieldsEmptiesTheReturnButNotTheFlag) {
  SetReturnDefaults();
  SetFieldStr(1500, "a long text of some length");
  SetFieldLst(1501, QStringList{"a"});
  SetFieldVal(720, 5);
  DataModified = true;
  ClearAllFields();
  // Clearing leaves the modified flag as it was, so a caller that wants it lowered must do so
  // itself.
  EXPECT_TRUE(DataModified);
  for (int f = 1; f <= FIELD_COUNT; ++f) ASSERT_TRUE(FieldEmpty(f)) << f;
  EXPECT_EQ(GetFieldType(720), dtNone);  // window cells are zeroed
  // Outside the window an emptied amount keeps its type, so 514 is still dtCurrency.
  EXPECT_EQ(GetFieldType(514), dtCurrency);
}

// Creating the store leaves every cell zero, declared types included, whether the cells were written
// since the store was created, since it was freed, or not at all.
TEST_F(FieldStoreTest, CreatingTheStoreLeavesEveryCellZero) {
  // The fill leaves a long text, a list, a window amount and a declared type behind, so the check
  // meets different kinds of leftovers.
  const auto fill = [] {
    SetFieldStr(1500, "a long text of some length");
    SetFieldLst(1501, QStringList{"a"});
    SetFieldVal(720, 5);
    ResetField(802, dtNumeric);
  };
  const auto expectZero = [](const char* after) {
    for (int f = 1; f <= FIELD_COUNT; ++f) {
      // The cell's members are read directly because the getters would not show a leftover
      // declared type or check mark.
      const TFieldCell* c = FieldCell(f);
      ASSERT_TRUE(c->type == dtNone && c->declaredType == dtNone && c->value == 0.0 && c->check == 0 && !c->hasText &&
                  c->text.isEmpty() && !c->list && !c->records)
          << after << ": field " << f;
    }
  };
  fill();
  CreateFieldStore();
  expectZero("written, then created again");
  CreateFieldStore();
  expectZero("created twice");
  fill();
  FreeFieldStore();
  EXPECT_FALSE(FieldStoreExists());
  CreateFieldStore();
  expectZero("written, freed and created");
  FreeFieldStore();
  // Setters still write while the store is freed, so creation has to clear those cells as well.
  fill();
  CreateFieldStore();
  expectZero("written while freed, then created");
  EXPECT_TRUE(FieldStoreExists());
}
}  // namespace
