#include "ContextMenuPaste.h"
#include "ControlTestSupport.h"
#include "FieldStore.h"
#include "ProgramIdentity.h"
#include "TaxEdit.h"
#include "TextContrast.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolTip>
#include <cmath>
#include <functional>

#include <QVBoxLayout>

namespace {

struct EditWindow {
  QWidget window;
  TTaxEdit* edit;
  TTaxEdit* other;
  EditWindow() {
    auto* layout = new QVBoxLayout(&window);
    edit = new TTaxEdit(&window);
    other = new TTaxEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
  }
};

class TaxEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().Clear();
    ShowAndActivate(w.window);
    MoveFocus(w.edit);
  }
  // Types the keys into the focused box and leaves it for the other box.
  void TypeAndLeave(const QString& keys) {
    QTest::keyClicks(w.edit, keys);
    MoveFocus(w.other);
  }
  EditWindow w;
  TBeepCounter beeps;
};

struct FilterCase {
  TNumericType kind;
  const char* keys;
  const char* text;  // text while still focused
};

TEST_F(TaxEditTest, TypingFiltersByKind) {
  const FilterCase cases[] = {
      {ntCurrency, "1a2-b3", "-123"},      // letters refused, a "-" goes in front
      {ntCurrencyCnt, "12.3.4", "12.34"},  // one decimal separator only
      {ntNumeric, "-12x", "12"},          {ntPhone, "02 9999", "029999"},     {ntDate, "1a/0b2/2010", "1/02/2010"},
      {ntPercentage, "12.5%", "12.5%"},   {ntMedicare, "1234 56", "1234 56"}, {ntTFN, "123-456", "123456"},
  };
  for (const auto& c : cases) {
    w.edit->ForceNumericType(c.kind);
    w.edit->clear();
    QTest::keyClicks(w.edit, QString::fromLatin1(c.keys));
    EXPECT_EQ(w.edit->text(), QString::fromLatin1(c.text)) << c.keys;
  }
  EXPECT_GT(beeps.count, 0);
}

TEST_F(TaxEditTest, IntegerPartLimitedBeforeTheDecimalSeparator) {
  w.edit->ForceNumericType(ntCurrencyCnt);
  w.edit->setMaxLength(8);  // at most 5 whole digits
  QTest::keyClicks(w.edit, QStringLiteral("1234567.25"));
  EXPECT_EQ(w.edit->text(), QStringLiteral("12345.25"));
}

TEST_F(TaxEditTest, CapitalisesWordsOfNames) {
  w.edit->SetCapitaliseWords(true);
  QTest::keyClicks(w.edit, QStringLiteral("mary ann"));
  EXPECT_EQ(w.edit->text(), QStringLiteral("Mary Ann"));
}

TEST_F(TaxEditTest, EnteredZeroIsStoredAsMarkerAndShownAsZero) {
  // Shown at the box's decimals, never as the marker's own digits (0.001 at three decimals).
  struct Case {
    TNumericType kind;
    int decimals;
    const char* shown;
  };
  for (const Case c : {Case{ntCPI, 3, "0.000"}, Case{ntCPI, 2, "0.00"}, Case{ntNumeric, 0, "0"}}) {
    w.edit->ForceNumericType(c.kind);
    w.edit->SetDecimals(c.decimals);
    MoveFocus(w.edit);
    w.edit->clear();
    TypeAndLeave(QStringLiteral("0"));
    EXPECT_EQ(w.edit->text(), QString::fromLatin1(c.shown)) << c.kind;
    EXPECT_DOUBLE_EQ(w.edit->NumValue(), ENTERED_ZERO) << c.kind;
    w.edit->SetNumValue(ENTERED_ZERO);  // as a stored entered zero is shown
    EXPECT_EQ(w.edit->text(), QString::fromLatin1(c.shown)) << c.kind;
  }
  MoveFocus(w.edit);
  w.edit->ForceNumericType(ntCurrency);
  w.edit->clear();
  TypeAndLeave(QStringLiteral("0"));
  EXPECT_EQ(w.edit->text(), QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(w.edit->NumValue(), ENTERED_ZERO);
  w.edit->SetValueText(QString());
  EXPECT_DOUBLE_EQ(w.edit->NumValue(), 0.0);
  EXPECT_EQ(w.edit->text(), QString());
}

TEST_F(TaxEditTest, FormatsAmountsByKind) {
  struct Case {
    TNumericType kind;
    bool rounding;
    double value;
    const char* shown;
  } cases[] = {
      {ntCurrencyCnt, true, 12.345, "12.35"}, {ntCurrencyCnt, true, 12.3, "12.30"},
      {ntCurrencyCnt, false, 12.35, "12.00"}, {ntDec2, true, 1.5, "001.50"},
      {ntCurrency, true, 1234.6, "1235"},     {ntPercentage, true, ENTERED_ZERO, "0%"},
      {ntPercentage, true, 12.5, "12.50%"},   {ntCurrency, true, 0.0005, ""},
  };
  for (const auto& c : cases) {
    w.other->ForceNumericType(c.kind);
    w.other->SetUseRounding(c.rounding);
    w.other->SetNumValue(c.value);
    EXPECT_EQ(w.other->text(), QString::fromLatin1(c.shown)) << c.value;
  }
}

TEST_F(TaxEditTest, AmountIsStrippedWhileEditedAndRightAlignedAfter) {
  w.other->ForceNumericType(ntPercentage);
  w.other->SetDecimals(2);
  w.other->SetNumValue(12.5);
  EXPECT_TRUE(w.other->alignment() & Qt::AlignRight);
  MoveFocus(w.other);
  EXPECT_EQ(w.other->text(), QStringLiteral("12.50"));
  EXPECT_TRUE(w.other->alignment() & Qt::AlignLeft);
  EXPECT_EQ(w.other->palette().color(QPalette::Base), FocusedEditColor);
  MoveFocus(w.edit);
  EXPECT_EQ(w.other->text(), QStringLiteral("12.50%"));
  EXPECT_TRUE(w.other->alignment() & Qt::AlignRight);
}

TEST_F(TaxEditTest, RangeRefusalKeepsFocusAndTypedText) {
  w.edit->ForceNumericType(ntCurrency);
  w.edit->SetMinVal(1);
  w.edit->SetMaxVal(100);
  w.edit->SetValidate(true);
  int exits = 0;
  QObject::connect(w.edit, &TCustomNumEdit::exited, [&] { ++exits; });
  TypeAndLeave(QStringLiteral("150"));
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(Messages().shown[0].text, QStringLiteral("Value must be between 1 and 100"));
  EXPECT_EQ(Messages().shown[0].type, mtError);
  EXPECT_TRUE(w.edit->hasFocus());
  EXPECT_EQ(w.edit->text(), QStringLiteral("150"));
  EXPECT_EQ(w.edit->selectedText(), QStringLiteral("150"));
  EXPECT_EQ(exits, 0);
  // An entered zero is outside the range but accepted.
  w.edit->setText(QStringLiteral("0"));
  MoveFocus(w.other);
  EXPECT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(w.other->hasFocus());
}

TEST_F(TaxEditTest, MandatoryAmountRefusesBlank) {
  w.edit->ForceNumericType(ntCurrency);
  w.edit->SetMandatory(true);
  TypeAndLeave(QString());
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("This field is mandatory and MUST be completed")});
  EXPECT_TRUE(w.edit->hasFocus());
}

TEST_F(TaxEditTest, DatesFromDigitsAndRefusedDates) {
  w.edit->ForceNumericType(ntDate);
  TypeAndLeave(QStringLiteral("150810"));
  EXPECT_EQ(w.edit->text(), QStringLiteral("15/08/2010"));
  EXPECT_EQ(w.edit->EnteredDate(), QDate(2010, 8, 15));
  MoveFocus(w.edit);
  w.edit->clear();
  TypeAndLeave(QStringLiteral("010111"));  // a two-digit year after this year: last century
  EXPECT_EQ(w.edit->EnteredDate(), QDate(1911, 1, 1));
  MoveFocus(w.edit);
  w.edit->clear();
  // The date's form, but no such day: the invalid-date message, not the format one.
  TypeAndLeave(QStringLiteral("31/02/1980"));
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Check date. Date entered is invalid.")});
  EXPECT_TRUE(w.edit->hasFocus());
  EXPECT_EQ(w.edit->text(), QStringLiteral("31/02/1980"));
  Messages().Clear();
  w.edit->clear();
  TypeAndLeave(QStringLiteral("310280"));  // the same day typed as digits
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Check date. Date entered is invalid.")});
  Messages().Clear();
  w.edit->clear();
  TypeAndLeave(QStringLiteral("12345"));
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("The date must be in dd/mm/yyyy format.")});
  // A screen may word it for its own date.
  Messages().Clear();
  w.edit->SetInvalidDateMessage(QStringLiteral("Check Date of birth. Date of birth entered is invalid."));
  w.edit->clear();
  TypeAndLeave(QStringLiteral("0/13/1980"));
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Check Date of birth. Date of birth entered is invalid.")});
}

TEST_F(TaxEditTest, IdentifiersCheckedAndFormatted) {
  w.edit->ForceNumericType(ntABN);
  TypeAndLeave(QStringLiteral("53004085617"));
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Invalid Kelvandian Business Number (ABN)")});
  EXPECT_TRUE(w.edit->hasFocus());
  w.edit->setText(QStringLiteral("53004085616"));
  MoveFocus(w.other);
  EXPECT_EQ(w.edit->text(), QStringLiteral("53 004 085 616"));
  MoveFocus(w.edit);  // edited without its blanks
  EXPECT_EQ(w.edit->text(), QStringLiteral("53004085616"));
  // A business number too short for its check is refused, never filled with zeros to its width.
  Messages().Clear();
  w.edit->setText(QStringLiteral("4085616"));
  MoveFocus(w.other);
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Invalid Kelvandian Business Number (ABN)")});
  EXPECT_TRUE(w.edit->hasFocus());
  EXPECT_EQ(w.edit->text(), QStringLiteral("4085616"));
}

TEST_F(TaxEditTest, BadValidCharsAllowsAnything) {
  w.edit->SetValidChars(QStringLiteral("a..zz"));
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Bad ValidChars property a..zz !")});
  EXPECT_TRUE(w.edit->ValidCharSet().IsEmpty());
  const auto set = ParseCharSet(QStringLiteral(",,a..c,,..."));
  ASSERT_TRUE(set);
  EXPECT_TRUE(set->Contains(',') && set->Contains('b') && set->Contains('-') && set->Contains('.'));
  EXPECT_FALSE(set->Contains('d'));
}

// ---- whole dollars, refused characters and pasting ------------------------------------------

// Pastes the text as the user does with Ctrl+V.
void PasteInto(QWidget* edit, const QString& text) {
  QApplication::clipboard()->setText(text);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

TEST_F(TaxEditTest, CentsTypedIntoAWholeDollarBoxAreCut) {
  const struct {
    const char* typed;
    const char* whileFocused;
    const char* shown;
    double value;
  } cases[] = {
      {"20000.50", "20000.50", "20000", 20000},
      {"20000.505", "20000.50", "20000", 20000},  // two cents at most: the third digit beeps
      {"1.2.3", "1.23", "1", 1},                  // one separator
      {"0.50", "0.50", "0", ENTERED_ZERO},        // cents alone are an entered zero
      {"7.99-", "-7.99", "-7", -7},
  };
  w.edit->ForceNumericType(ntCurrency);
  for (const auto& c : cases) {
    MoveFocus(w.edit);
    w.edit->clear();
    QTest::keyClicks(w.edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(w.edit->text(), QString::fromLatin1(c.whileFocused)) << c.typed;
    EXPECT_DOUBLE_EQ(w.edit->NumValue(), c.value) << c.typed;  // read as the frame saves a focused box
    MoveFocus(w.other);
    EXPECT_EQ(w.edit->text(), QString::fromLatin1(c.shown)) << c.typed;
    EXPECT_DOUBLE_EQ(w.edit->NumValue(), c.value) << c.typed;
  }
  EXPECT_TRUE(Messages().shown.empty()) << Messages().Texts().join('\n').toStdString();
  EXPECT_EQ(beeps.count, 2);

  // Pasted, the same.
  MoveFocus(w.edit);
  w.edit->clear();
  PasteInto(w.edit, QStringLiteral("15250.75\n"));  // as copied from a spreadsheet cell
  EXPECT_TRUE(w.edit->Modified);
  MoveFocus(w.other);
  EXPECT_EQ(w.edit->text(), QStringLiteral("15250"));
  EXPECT_DOUBLE_EQ(w.edit->NumValue(), 15250);
}

// The boxes of the screens, by what they hold.
struct BoxKind {
  TNumericType kind;
  TZRVDataType zrv;
  int maxLength;  // 0: none
};
const BoxKind kWholeDollars{ntCurrency, atNone, 8};
const BoxKind kSpouseIncome{ntNumeric, atDollar, 8};  // a number lodged in whole dollars, no sign
const BoxKind kLoss{ntNumeric, atDollarNegative, 0};
const BoxKind kCents{ntCurrencyCnt, atNone, 11};
const BoxKind kCount{ntNumeric, atNone, 3};
const BoxKind kPostcode{ntPCode, atNone, 4};
const BoxKind kText{ntNone, atNone, 30};

const QString kCentsNote = QStringLiteral("This box takes whole dollars: the cents are not kept.");
const QString kDigitsNote = QStringLiteral("This box takes digits only: \".\" and the digits after it are not kept.");

void MakeBox(TTaxEdit* edit, const BoxKind& k) {
  edit->ForceNumericType(k.kind);
  edit->SetZRVDataType(k.zrv);
  edit->setMaxLength(k.maxLength > 0 ? k.maxLength : 32767);
  edit->clear();
}

TEST_F(TaxEditTest, EachBoxTakesATypedAmountAtItsSizeAndSaysWhatItDoesNotKeep) {
  const struct {
    const char* name;
    BoxKind box;
    const char* typed;
    const char* whileFocused;
    double value;  // read when it is left (NaN: a text)
    QString note;  // beside the box; empty: none
    int beeps;
  } cases[] = {
      {"spouse income with cents", kSpouseIncome, "21400.00", "21400.00", 21400, kCentsNote, 0},
      {"spouse income, cents lost", kSpouseIncome, "58430.55", "58430.55", 58430, kCentsNote, 0},
      {"no room for the cents", kSpouseIncome, "12345678.55", "12345678", 12345678, kCentsNote, 3},
      {"a third cent", kSpouseIncome, "7.999", "7.99", 7, kCentsNote, 1},
      {"no sign", kSpouseIncome, "-50", "50", 50, QStringLiteral("This amount cannot be negative"), 1},
      {"a loss", kLoss, "1200.75-", "-1200.75", -1200, kCentsNote, 0},
      {"whole dollars", kWholeDollars, "58430.55", "58430.55", 58430, kCentsNote, 0},
      {"a full amount", kWholeDollars, "123456789", "12345678", 12345678,
       QStringLiteral("This box takes at most 8 digits."), 1},
      {"the sign of a full amount", kWholeDollars, "12345678-", "12345678", 12345678,
       QStringLiteral("This box takes at most 8 digits."), 1},
      {"dollars and cents", kCents, "58430.55", "58430.55", 58430.55, QString(), 0},
      {"a third decimal", kCents, "12.345", "12.34", 12.34,
       QStringLiteral("This box takes at most 2 digits after the decimal point."), 1},
      {"a count", kCount, "21.75", "21", 21, kDigitsNote, 3},
      {"a count, typed on after another key", kCount, "1.5\b2", "12", 12, kDigitsNote, 2},
      {"a code: the stray point alone is refused", kPostcode, "31.71", "3171", NAN,
       QStringLiteral("This box takes digits only: \".\" cannot be typed here."), 1},
      {"a text past its width", kText, "Office supplies, phone, insurance", "Office supplies, phone, insura", NAN,
       QStringLiteral("This box takes at most 30 characters."), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeBox(w.edit, c.box);
    MoveFocus(w.edit);  // (a move of the focus takes the last note away)
    beeps.count = 0;
    const QStringList parts = QString::fromLatin1(c.typed).split(QLatin1Char('\b'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
      if (i > 0) QTest::keyClick(w.edit, Qt::Key_End);  // a key that ends a refused fraction
      QTest::keyClicks(w.edit, parts[i]);
    }
    EXPECT_EQ(w.edit->text(), QString::fromLatin1(c.whileFocused));
    EXPECT_EQ(beeps.count, c.beeps);
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.note);
    MoveFocus(w.other);
    if (!std::isnan(c.value)) {
      EXPECT_DOUBLE_EQ(w.edit->NumValue(), c.value);
    }
  }
  EXPECT_TRUE(Messages().shown.empty()) << Messages().Texts().join('\n').toStdString();
}

TEST_F(TaxEditTest, APasteGoesInAsTypingDoes) {
  const struct {
    const char* name;
    BoxKind box;
    const char* pasted;
    const char* text;  // after the paste
    QString note;
  } cases[] = {
      {"spouse income", kSpouseIncome, "21400.00\n", "21400", kCentsNote},
      {"whole dollars", kWholeDollars, "12345678.55", "12345678", kCentsNote},
      {"a count", kCount, "12.50", "12", kDigitsNote},
      {"a text past its width", kText, "Office supplies, phone, insurance", "",
       QStringLiteral("This box takes at most 30 characters. The text you pasted is longer: nothing was pasted.")},
      {"dollars and cents", kCents, "58430.55", "58430.55", QString()},
      {"copied from a statement", kCents, "$21,400.00", "21400.00",
       QStringLiteral("This box takes an amount: \"$\" and \",\" are not kept.")},
      {"copied, into whole dollars", kSpouseIncome, "$21,400.50", "21400",
       QStringLiteral("This box takes an amount: \"$\" and \",\" are not kept. ") + kCentsNote},
      {"a third decimal", kCents, "12.345", "",
       QStringLiteral("This box takes at most 2 digits after the decimal point. The amount you pasted has more: "
                      "nothing was pasted.")},
      {"a code copied with blanks", kPostcode, "2 600", "2600",
       QStringLiteral("This box takes digits only: a space is not kept.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeBox(w.edit, c.box);
    MoveFocus(w.edit);
    PasteInto(w.edit, QString::fromLatin1(c.pasted));
    EXPECT_EQ(w.edit->text(), QString::fromLatin1(c.text));
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.note);
    MoveFocus(w.other);
  }
  EXPECT_TRUE(Messages().shown.empty()) << Messages().Texts().join('\n').toStdString();
  // A character that typing refuses refuses the whole text, as before.
  MakeBox(w.edit, kSpouseIncome);
  PasteInto(w.edit, QStringLiteral("-1,200"));
  EXPECT_EQ(w.edit->text(), QString());
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("This entry does not accept the character \"-\" in the text you "
                                       "pasted. Nothing was pasted.")});
}

// The width holds what is typed; an amount the return already holds (from a file, a download, a
// sum) is shown whole however long, read back whole, and the width holds again once it is shorter.
TEST_F(TaxEditTest, AStoredAmountLongerThanTheWidthIsShownAndReadWhole) {
  MakeBox(w.edit, kWholeDollars);
  MoveFocus(w.other);
  w.edit->SetNumValue(-123456789);
  EXPECT_EQ(w.edit->text(), QStringLiteral("-123456789"));
  MoveFocus(w.edit);
  MoveFocus(w.other);
  EXPECT_EQ(w.edit->NumValue(), -123456789);
  w.edit->SetNumValue(500);
  EXPECT_EQ(w.edit->maxLength(), 8);
  MoveFocus(w.edit);
  QTest::keyClicks(w.edit, QStringLiteral("123456"));
  EXPECT_EQ(w.edit->text(), QStringLiteral("12345500"));  // typed at the caret, before the 500
  EXPECT_EQ(QToolTip::text(), QStringLiteral("This box takes at most 8 digits."));
}

TEST_F(TaxEditTest, RefusedCharactersBeepWhenTypedAndRefuseAPaste) {
  w.edit->SetZRVDataType(atRestrictedNameText);
  TypeText(w.edit, QString::fromUtf8("Zoë"));
  EXPECT_EQ(w.edit->text(), QStringLiteral("Zo"));
  EXPECT_EQ(beeps.count, 1);

  w.edit->setText(QStringLiteral("Smith"));
  w.edit->selectAll();
  w.edit->Modified = false;
  PasteInto(w.edit, QString::fromUtf8("Ångström-O'Brien & Sons"));
  EXPECT_EQ(w.edit->text(), QStringLiteral("Smith"));  // kept what it had
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(Messages().shown[0].type, mtError);
  EXPECT_EQ(Messages().shown[0].text,
            QString::fromUtf8("This entry does not accept the characters \"Å\", \"ö\" and \"&\" in the text you "
                              "pasted. Nothing was pasted."));
  EXPECT_FALSE(w.edit->Modified);

  // Text it accepts is pasted in place of the selection.
  PasteInto(w.edit, QStringLiteral("O'Brien-Smith"));
  EXPECT_EQ(w.edit->text(), QStringLiteral("O'Brien-Smith"));
  EXPECT_TRUE(w.edit->Modified);
  EXPECT_EQ(Messages().shown.size(), 1u);

  // A text longer than the box takes is refused, not cut, with the note of a full box.
  w.edit->setMaxLength(10);
  w.edit->clear();
  PasteInto(w.edit, QStringLiteral("Abcdefghijk"));
  EXPECT_EQ(w.edit->text(), QString());
  EXPECT_EQ(QToolTip::text(),
            QStringLiteral("This box takes at most 10 characters. The text you pasted is longer: nothing was pasted."));
  EXPECT_EQ(Messages().shown.size(), 1u);
}

TEST_F(TaxEditTest, ContextMenuPasteIsCheckedToo) {
  w.edit->ForceNumericType(ntCurrency);
  QApplication::clipboard()->setText(QStringLiteral("$1,200"));
  ASSERT_TRUE(PasteByContextMenu(w.edit, QContextMenuEvent::Keyboard));
  EXPECT_EQ(w.edit->text(), QStringLiteral("1200"));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("This box takes an amount: \"$\" and \",\" are not kept."));
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(TaxEditTest, SetEditEnabledSwitchesReadOnlyAndColours) {
  const QColor window = QApplication::palette().color(QPalette::Base);
  SetEditEnabled(w.other, false, true);
  EXPECT_TRUE(w.other->isReadOnly());
  EXPECT_FALSE(w.other->isEnabled());
  EXPECT_EQ(w.other->Color(), QColor(192, 192, 192));
  EXPECT_FALSE(w.other->ChangeFocusColor());

  SetEditEnabled(w.other, true, true);
  EXPECT_FALSE(w.other->isReadOnly());
  EXPECT_TRUE(w.other->isEnabled());
  EXPECT_EQ(w.other->Color(), window);
  EXPECT_TRUE(w.other->ChangeFocusColor());
  MoveFocus(w.other);
  EXPECT_EQ(w.other->Color(), FocusedEditColor);

  // In the mode for vision-impaired users a disabled edit can still take the focus; without
  // colours only the state changes.
  MoveFocus(w.edit);
  VisionImpairedMode = true;
  SetEditEnabled(w.other, false, false);
  VisionImpairedMode = false;
  EXPECT_TRUE(w.other->isReadOnly());
  EXPECT_TRUE(w.other->isEnabled());
  EXPECT_EQ(w.other->Color(), window);
  EXPECT_TRUE(w.other->ChangeFocusColor());
}

// A disabled box on silver shows a figure worked out for the user: its text is painted in the
// normal text colour, readable (at least 4.5 : 1), however it became silver; a disabled box of
// another colour greys its text.
TEST_F(TaxEditTest, ADisabledSilverBoxPaintsItsTextReadably) {
  const QColor silver(192, 192, 192);
  struct Case {
    const char* name;
    std::function<void(TTaxEdit*)> disable;
    bool silver;
  };
  const Case cases[] = {
      {"SetEditEnabled", [](TTaxEdit* e) { SetEditEnabled(e, false, true); }, true},
      {"silver when left, disabled",
       [silver](TTaxEdit* e) {
         e->SetLostFocusedColor(silver);
         e->setEnabled(false);
       },
       true},
      {"coloured silver, then disabled",
       [silver](TTaxEdit* e) {
         e->SetColor(silver);
         e->setEnabled(false);
       },
       true},
      {"window colour, disabled", [](TTaxEdit* e) { e->setEnabled(false); }, false},
      {"silver, enabled again",
       [](TTaxEdit* e) {
         SetEditEnabled(e, false, true);
         SetEditEnabled(e, true, true);
         e->setEnabled(false);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTaxEdit edit(&w.window);
    edit.setGeometry(10, 10, 100, 22);
    edit.SetNumericType(ntCurrency);
    edit.SetNumValue(12345);
    edit.show();
    c.disable(&edit);
    ASSERT_FALSE(edit.isEnabled());
    const TPaintedText painted = MeasurePaintedText(&edit);
    if (c.silver) {
      EXPECT_EQ(painted.background, silver);
      EXPECT_GE(painted.contrast, 4.5) << painted.text.name().toStdString() << " on "
                                       << painted.background.name().toStdString();
    } else {
      const QColor grey = QApplication::palette(&edit).color(QPalette::Disabled, QPalette::Text);
      EXPECT_LT(ContrastRatio(painted.text, grey), 1.1) << painted.text.name().toStdString();
    }
  }
}

}  // namespace

namespace {

// A hand's click: pressed, held a moment (the program's timers run), released.
void HandClick(QWidget* w, QPoint at) {
  QTest::mousePress(w, Qt::LeftButton, {}, at);
  QTest::qWait(100);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
  Settle();
}

}  // namespace

// Wherever a click lands in an amount box showing a zero, what is typed next replaces the zero;
// in a box showing an amount the click places the caret as usual.
TEST_F(TaxEditTest, AClickIntoAZeroAmountSelectsTheZero) {
  struct Case {
    TNumericType kind;
    const char* value;
    int decimals = -1;  // as the kind sets them
  };
  // A share in percent with three decimals (the depreciation pools' private use) included.
  for (const Case c : {Case{ntCurrency, "0"}, Case{ntCurrencyCnt, "0.00"}, Case{ntCurrency, "0.00"},
                       Case{ntCPI, "0", 3}, Case{ntNumeric, "0"}}) {
    w.other->ForceNumericType(c.kind);
    if (c.decimals >= 0) w.other->SetDecimals(c.decimals);
    w.other->resize(160, w.other->height());
    for (const int x : {3, 80, 155}) {
      SCOPED_TRACE(testing::Message() << c.kind << " at " << x);
      MoveFocus(w.edit);
      w.other->SetValueText(QString::fromLatin1(c.value));
      HandClick(w.other, QPoint(x, w.other->height() / 2));
      ASSERT_TRUE(w.other->hasFocus());
      QTest::keyClicks(w.other, QStringLiteral("26000"));
      EXPECT_EQ(w.other->text(), QStringLiteral("26000"));
    }
  }
  // An amount that is not zero keeps its digits: the click places the caret.
  MoveFocus(w.edit);
  w.other->ForceNumericType(ntCurrency);
  w.other->SetValueText(QStringLiteral("1500"));
  HandClick(w.other, QPoint(3, w.other->height() / 2));
  QTest::keyClicks(w.other, QStringLiteral("2"));
  EXPECT_EQ(w.other->text().size(), 5);
  // Entered by Tab, a box keeps the caret at the start with nothing selected.
  MoveFocus(w.edit);
  w.other->SetValueText(QStringLiteral("0"));
  MoveFocus(w.other);
  EXPECT_FALSE(w.other->hasSelectedText());
}

TEST_F(TaxEditTest, AReadOnlyBoxTakesNoTyping) {
  for (const TNumericType kind : {ntNone, ntCurrency, ntCurrencyCnt, ntDate}) {
    SCOPED_TRACE(kind);
    w.other->ForceNumericType(kind);
    w.other->setText(QStringLiteral("12"));
    w.other->setReadOnly(true);
    w.other->setFocus(Qt::MouseFocusReason);
    Settle();
    QTest::keyClicks(w.other, QStringLiteral("34-"));
    QTest::keyClick(w.other, Qt::Key_Backspace);
    EXPECT_EQ(w.other->text(), QStringLiteral("12"));
    EXPECT_FALSE(w.other->Modified);
    w.other->setReadOnly(false);
    MoveFocus(w.edit);
  }
}
