// Typed values and the loaders that copy one field of the field store into one value.
#include "ModelTestSupport.h"

#include <functional>

namespace {
// Checks the way from a stored field to a typed value: a SetField call writes the shared store, a
// loader copies the field into a value object, and the test reads back the content, the null flag
// and the tag. The store keeps what was written, so the tables reset it before each row. The last
// tests need no store and call the number format and the asset type lookup directly.
class QivoFieldsTest : public ModelTest {};

struct LoadCase {
  const char* what;
  std::function<void()> store;  // writes field 50
  std::function<void(TQivoField&)> load;
  // The kind of value made here must be the one that load casts to; the compiler does not check
  // the pair.
  std::function<TQivoField*()> make;
  QString text;  // GetAsString after the load
  // Kept apart from the text because the text cannot tell: a blank amount and an entered zero both
  // read "0", but the blank one is null.
  bool isNull;
};

template <class F>
std::function<TQivoField*()> Make() {
  // Gives a factory, not an object, so a value is created when its row runs; the caller owns it.
  return [] { return new F; };
}

TEST_F(QivoFieldsTest, LoadersTable) {
  TElsTagMap map;
  map.SetTag(50, QStringLiteral("TAG"));
  // Builds a loader for either setting of zeroTiny. The flag is captured by value because the
  // parameter is gone when the loader runs; the map outlives the cases and is held by reference.
  const auto amount = [&](bool zeroTiny) {
    return [&map, zeroTiny](TQivoField& f) { LoadAmountField(&map, static_cast<TQivoDoubleField&>(f), 50, zeroTiny); };
  };
  const auto dbl = [&](TQivoField& f) { LoadDoubleField(&map, static_cast<TQivoDoubleField&>(f), 50); };
  const auto whole = [&](TQivoField& f) { LoadWholeAmountField(&map, static_cast<TQivoDoubleField&>(f), 50, false); };
  const auto str = [&](TQivoField& f) { LoadStringField(&map, static_cast<TQivoStringField&>(f), 50); };
  const auto boolean = [&](TQivoField& f) { LoadBooleanField(&map, static_cast<TQivoBooleanField&>(f), 50); };
  const auto integer = [&](TQivoField& f) { LoadIntegerField(&map, static_cast<TQivoIntegerField&>(f), 50); };
  const auto date = [&](TQivoField& f) { LoadDateField(&map, static_cast<TQivoDateTimeField&>(f), 50); };
  const auto val = [](double v) { return [v] { SetFieldVal(50, v); }; };
  const auto text = [](const char* t) { return [t] { SetFieldStr(50, QString::fromUtf8(t)); }; };
  // Zero has several forms: ENTERED_ZERO is an amount of 0 that is not null, COMPUTED_ZERO stays
  // 0.0049 unless zeroTiny is set, and 0.0005 counts as blank. Halves round to the even neighbour,
  // so 1234.5 gives 1234 and 1235.5 gives 1236. An empty date mask and a blank date both print
  // 30/12/1899, and the null flag tells them apart.
  const std::vector<LoadCase> cases{
      {"blank amount", [] {}, amount(true), Make<TQivoDoubleField>(), "0", true},
      {"entered zero as an amount", val(ENTERED_ZERO), amount(true), Make<TQivoDoubleField>(), "0", false},
      {"entered zero as an amount, marker kept", val(ENTERED_ZERO), amount(false), Make<TQivoDoubleField>(), "0",
       false},
      {"entered zero as a double", val(ENTERED_ZERO), dbl, Make<TQivoDoubleField>(), "0.0011", false},
      {"second marker without ZeroTiny", val(COMPUTED_ZERO), amount(false), Make<TQivoDoubleField>(), "0.0049", false},
      {"second marker with ZeroTiny", val(COMPUTED_ZERO), amount(true), Make<TQivoDoubleField>(), "0", false},
      {"0.0005 is empty", val(0.0005), amount(false), Make<TQivoDoubleField>(), "0", true},
      {"negative amount", val(-250.75), amount(true), Make<TQivoDoubleField>(), "-250.75", false},
      {"whole amount 1234.5", val(1234.5), whole, Make<TQivoDoubleField>(), "1234", false},
      {"whole amount 1235.5", val(1235.5), whole, Make<TQivoDoubleField>(), "1236", false},
      {"integer 7.5 to even", val(7.5), integer, Make<TQivoIntegerField>(), "8", false},
      {"integer 6.5 to even", val(6.5), integer, Make<TQivoIntegerField>(), "6", false},
      {"negative integer", val(-3), integer, Make<TQivoIntegerField>(), "-3", false},
      {"unchecked box", [] { SetFieldUnchecked(50); }, boolean, Make<TQivoBooleanField>(), "False", true},
      {"checked box", [] { SetFieldChecked(50); }, boolean, Make<TQivoBooleanField>(), "True", false},
      {"text of blanks", text("   "), str, Make<TQivoStringField>(), "", true},
      {"text keeps its case", text("MRS"), str, Make<TQivoStringField>(), "MRS", false},
      {"text read as an amount", text("12"), amount(true), Make<TQivoDoubleField>(), "0", false},
      // A number read as a text gives its text, as a listing shows it.
      {"amount read as a text", val(12), str, Make<TQivoStringField>(), "12", false},
      {"amount with cents read as a text",
       [] {
         // The field type decides the text: 12.5 of this type reads "12.50", while the plain
         // amount 12 in the row above reads "12".
         SetFieldType(50, dtCurrencyCnt);
         SetFieldVal(50, 12.5);
       },
       str, Make<TQivoStringField>(), "12.50", false},
      {"count read as a text",
       [] {
         SetFieldType(50, dtNumeric);
         SetFieldInt(50, 7);
       },
       str, Make<TQivoStringField>(), "7", false},
      {"zero count read as a text", [] { SetFieldType(50, dtNumeric); }, str, Make<TQivoStringField>(), "", true},
      {"date", text("01/07/2009"), date, Make<TQivoDateTimeField>(), "01/07/2009", false},
      {"empty date mask", text("  /  /    "), date, Make<TQivoDateTimeField>(), "30/12/1899", false},
      {"blank date", text("   "), date, Make<TQivoDateTimeField>(), "30/12/1899", true},
  };
  for (const LoadCase& c : cases) {
    // Without the reset the "zero count" row, which sets just the type, could still find the 7 of
    // the row before it.
    ResetFieldStoreForTest();
    c.store();
    std::unique_ptr<TQivoField> f(c.make());
    c.load(*f);
    EXPECT_EQ(f->GetAsString(), c.text) << c.what;
    EXPECT_EQ(f->IsNull(), c.isNull) << c.what;
    // The tag is expected on null values too, so a blank field still carries its tag.
    EXPECT_EQ(f->ELSTag, QStringLiteral("TAG")) << c.what;
  }
}

TEST_F(QivoFieldsTest, TagsWithoutMapOrLine) {
  SetFieldVal(50, 1);
  TQivoDoubleField f;
  // A null map is allowed: the value loads and its tag is empty.
  LoadAmountField(nullptr, f, 50, true);
  EXPECT_EQ(f.ELSTag, QString());
  TElsTagMap empty;
  // A map that lacks the field is a different case from no map: the tag becomes "XXX".
  LoadAmountField(&empty, f, 50, true);
  EXPECT_EQ(f.ELSTag, QStringLiteral("XXX"));
}

TEST_F(QivoFieldsTest, TheTitleIsWrittenInProperCase) {
  // Letters after the first of a word become small. A blank starts a new word, an apostrophe or
  // hyphen does not. Outer blanks go, but the double blank inside stays.
  EXPECT_EQ(ProperCase(QStringLiteral("MRS")), QStringLiteral("Mrs"));
  EXPECT_EQ(ProperCase(QStringLiteral(" dr  jones ")), QStringLiteral("Dr  Jones"));
  EXPECT_EQ(ProperCase(QStringLiteral("o'neil-smith")), QStringLiteral("O'neil-smith"));
  // The same text goes into two fields, and just field 6 comes out changed: the proper case hangs
  // on the field number, not on the content.
  SetFieldStr(6, QStringLiteral("mr"));
  SetFieldStr(7, QStringLiteral("mr"));
  TQivoStringField title, family;
  LoadStringField(nullptr, title, 6);
  LoadStringField(nullptr, family, 7);
  EXPECT_EQ(title.Value, QStringLiteral("Mr"));
  EXPECT_EQ(family.Value, QStringLiteral("mr"));
}

// The occupation code screen keeps the code as a number, a file may keep it as text: either way the
// model carries it as the lodgment does, with at least four digits.
TEST_F(QivoFieldsTest, TheOccupationCodeIsCarriedAsTheLodgmentCarriesIt) {
  struct Case {
    const char* what;
    std::function<void()> store;
    const char* code;  // null: no code
  };
  const std::vector<Case> cases{
      {"number",
       [] {
         SetFieldType(38, dtNumeric);
         SetFieldInt(38, 221111);
       },
       "221111"},
      {"number of three digits",
       [] {
         // A number below 1000 is filled up with zeros in front, so 123 becomes "0123"; 1234 has
         // its four digits already.
         SetFieldType(38, dtNumeric);
         SetFieldInt(38, 123);
       },
       "0123"},
      {"number of four digits",
       [] {
         SetFieldType(38, dtNumeric);
         SetFieldInt(38, 1234);
       },
       "1234"},
      {"amount", [] { SetFieldVal(38, 221111); }, "221111"},
      {"text", [] { SetFieldStr(38, QStringLiteral("221111")); }, "221111"},
      {"text of three digits, blanks around", [] { SetFieldStr(38, QStringLiteral(" 123 ")); }, "0123"},
      {"text that is not a number", [] { SetFieldStr(38, QStringLiteral("12a")); }, "12a"},
      {"no code", [] { SetFieldType(38, dtNumeric); }, nullptr},
  };
  TElsTagMap map;
  // The loader is the plain string loader; the padding comes from its handling of field 38, as
  // field 50 gives a count of 7 as "7".
  map.SetTag(38, QStringLiteral("JDN"));
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    c.store();
    TQivoStringField code;
    LoadStringField(&map, code, 38);
    EXPECT_EQ(code.IsNull(), c.code == nullptr) << c.what;
    // A null code gives an empty QString here, so the "no code" row also checks that the value is
    // empty.
    EXPECT_EQ(code.Value, QString::fromLatin1(c.code)) << c.what;
    EXPECT_EQ(code.ELSTag, QStringLiteral("JDN")) << c.what;
  }
}

// A value that was blank in one load and filled in the next is not null any more, so a model
// loaded twice shows the return as it stands.
TEST_F(QivoFieldsTest, AValueLoadedAgainIsNotNull) {
  TQivoDoubleField f;
  LoadAmountField(nullptr, f, 50, true);
  EXPECT_TRUE(f.IsNull());
  SetFieldVal(50, 12);
  LoadAmountField(nullptr, f, 50, true);
  EXPECT_FALSE(f.IsNull());
  EXPECT_EQ(f.Value, 12);
  // Writing Value itself leaves the flag alone.
  f.Clear();
  // Clear has set the flag, so the value is still null although it holds 3. Code that fills Value
  // by hand cannot rely on IsNull.
  f.Value = 3;
  EXPECT_TRUE(f.IsNull());
}

TEST_F(QivoFieldsTest, GeneralNumberForm) {
  // Up to 15 significant digits are kept, so 1234567.891234567 ends in .89123457. Plain digits are
  // used down to 0.0001 and up to 15 places before the point; 0.00001 and 1e15 switch to an
  // exponent without plus sign or leading zeros.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1234.5, "1234.5"},
      {0.0011, "0.0011"},
      {-250.75, "-250.75"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {1.5e-7, "1.5E-7"},
      {1e15, "1E15"},
      {123456789012345.0, "123456789012345"},
      {1234567.891234567, "1234567.89123457"},
      {40359, "40359"},
      {40359.5, "40359.5"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatGeneral(value), QLatin1String(text)) << text;
  EXPECT_EQ(FormatGeneral(1234.5, QLatin1Char(',')), QStringLiteral("1234,5"));
}

TEST_F(QivoFieldsTest, AssetTypes) {
  // A one-letter code is filled to two places so that the dashes line up: "G" is followed by two
  // blanks, "FN" by one.
  EXPECT_EQ(AssetTypeDescription(QStringLiteral("G")), QStringLiteral("G  - Goodwill"));
  EXPECT_EQ(AssetTypeDescription(QStringLiteral("FN")),
            QStringLiteral("FN - Non-active asset - Forestry managed investment scheme interest"));
  EXPECT_EQ(AssetTypeDescription(QStringLiteral("sa")), QStringLiteral("Other"));
  EXPECT_EQ(AssetTypeDescription(QStringLiteral("XX")), QStringLiteral("Other"));
}
}  // namespace
