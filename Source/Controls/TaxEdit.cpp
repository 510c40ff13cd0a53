#include "TaxEdit.h"

#include "Accessibility.h"

#include "Clock.h"
#include "ControlMessages.h"
#include "DateText.h"
#include "EntryPaste.h"
#include "FieldStore.h"
#include "Identifiers.h"
#include "Money.h"
#include "ProgramIdentity.h"
#include "Windows1252.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The long sets of the text kinds, in the set syntax (letters and digits, then the marks).
const QString SetN1 = QStringLiteral("A..Z,a..z,0..9,`,!,@,#,$,%,&,(,),_,-,=,{,},[,],|,\\,;,:,',\", ,.,?,/,,");
const QString SetN2 = QStringLiteral("A..Z,a..z,0..9,`,!,@,#,$,%,&,(,),_,-,=,{,},[,],\\,;,:,',\",.,?,/, ");
const QString SetN3 = QStringLiteral("A..Z,a..z,0..9,!,@,$,%,&,*,(,),-,=,[,],;,:,',\",,,.,?,/, ");

const QString Dec = QString(DecimalSeparator);

bool IsAmountKind(TNumericType t) {
  switch (t) {
    case ntCurrency:
    case ntCurrencyCnt:
    case ntPercentage:
    case ntNumeric:
    case ntCPI:
    case ntDec2:
    case ntDecimals4: return true;
    default: return false;
  }
}

bool IsIdentifierKind(TNumericType t) { return t >= ntTFN && t <= ntEGN; }

std::optional<TIdentifierKind> IdentifierKindOf(TNumericType t) {
  switch (t) {
    case ntTFN: return TIdentifierKind::TFN;
    case ntABN: return TIdentifierKind::ABN;
    case ntACN: return TIdentifierKind::ACN;
    case ntSFN: return TIdentifierKind::SFN;
    case ntDIN: return TIdentifierKind::DIN;
    case ntEGN: return TIdentifierKind::EGN;
    case ntMedicare: return TIdentifierKind::Medicare;
    default: return std::nullopt;
  }
}

QString IdentifierMessage(TNumericType t) {
  switch (t) {
    case ntTFN: return QStringLiteral("Invalid tax file number");
    case ntABN: return QStringLiteral("Invalid Kelvandian Business Number (ABN)");
    case ntACN: return QStringLiteral("Invalid ACN/ARBN");
    case ntSFN: return QStringLiteral("Invalid SFN");
    case ntDIN: return QStringLiteral("Invalid Document Indentification Number (DIN)");
    case ntEGN: return QStringLiteral("Invalid Employer group number");
    default: return QStringLiteral("Invalid Medicare Card Number");
  }
}

QString GeneralNumber(double v) { return QString::number(v, 'g', 15); }

// The notes beside a box that say why what was typed or pasted is not all kept.
QString CentsNote() { return QStringLiteral("This box takes whole dollars: the cents are not kept."); }
QString DigitsOnlyNote() {
  return QStringLiteral("This box takes digits only: \"%1\" and the digits after it are not kept.")
      .arg(DecimalSeparator);
}

// The digits of a fraction after a pasted separator ("00", "55\n"), line breaks at the end allowed:
// how many there are, or -1 when something else follows the separator.
qsizetype PastedFractionDigits(QStringView rest) {
  while (!rest.isEmpty() && (rest.back() == u'\n' || rest.back() == u'\r' || rest.back() == u'\t')) rest.chop(1);
  for (const QChar c : rest)
    if (!c.isDigit()) return -1;
  return rest.size();
}

}  // namespace

TCustomNumEdit::TCustomNumEdit(QWidget* parent) : QLineEdit(parent) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSize(10);
  setFont(f);
  FLostFocusedColor = palette().color(QPalette::Base);
  // Text comes in typed or pasted, where each character is checked; never dropped.
  setAcceptDrops(false);
  ApplyNumericType(ntNone);
}

void TCustomNumEdit::SetNumericType(TNumericType value) {
  if (value == FNumericType) return;
  ApplyNumericType(value);
}

void TCustomNumEdit::ForceNumericType(TNumericType value) { ApplyNumericType(value); }

void TCustomNumEdit::ApplyNumericType(TNumericType value) {
  FNumericType = value;
  const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;
  switch (value) {
    case ntNone:
      FDecimals = 0;
      SetShownAlignment(left);
      SetValidChars(SetN1);
      break;
    case ntCurrency:
      FDecimals = 0;
      SetShownAlignment(right);
      SetValidChars(QStringLiteral("-,0..9"));
      break;
    case ntCurrencyCnt:
      FDecimals = 2;
      SetShownAlignment(right);
      SetValidChars(QStringLiteral("-,0..9,") + Dec);
      break;
    case ntPercentage:
      SetShownAlignment(right);
      SetValidChars(QStringLiteral("-,0..9,") + Dec + QStringLiteral(",%"));
      break;
    case ntDate:
      SetShownAlignment(left);
      setMaxLength(10);
      SetValidChars(QStringLiteral("0..9,") + QString(DateSeparator));
      break;
    case ntSpecial: FDecimals = 0; break;
    case ntNumeric:
      FDecimals = 0;
      SetValidChars(QStringLiteral("0..9"));
      break;
    case ntPhone:
      SetShownAlignment(left);
      SetValidChars(QStringLiteral("0..9"));
      break;
    case ntCPI:
      SetShownAlignment(right);
      SetValidChars(QStringLiteral("0..9,") + Dec);
      break;
    case ntTFN:
    case ntABN:
    case ntACN:
    case ntSFN:
    case ntDIN:
    case ntEGN:
    case ntPCode:
      FDecimals = 0;
      SetShownAlignment(left);
      SetValidChars(QStringLiteral("0..9"));
      break;
    case ntDec2:
      FDecimals = 2;
      SetShownAlignment(right);
      setMaxLength(6);
      SetValidChars(QStringLiteral("0..9,") + Dec);
      break;
    case ntMedicare:
      FDecimals = 0;
      SetShownAlignment(left);
      setMaxLength(12);
      SetValidChars(QStringLiteral("0..9, "));
      break;
    case ntDecimals4:
      FDecimals = 4;
      SetValidChars(QStringLiteral("0..9,") + Dec);
      break;
  }
}

void TCustomNumEdit::SetZRVDataType(TZRVDataType value) {
  FZRVDataType = value;
  if (value == atNone) return;
  FDecimals = value == atDollarCents ? 2 : 0;
  const bool right = value == atDollar || value == atDollarCents || value == atDollarNegative;
  SetShownAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
  switch (value) {
    case atAddressText: SetValidChars(QStringLiteral("A..Z,a..z,0..9,&,',/,-,(, ,)")); break;
    case atDate:
      setMaxLength(8);
      SetValidChars(QStringLiteral("0..9"));
      break;
    case atDate8:
      setMaxLength(10);
      SetValidChars(QStringLiteral("0..9,") + QString(DateSeparator));
      break;
    case atDollar: SetValidChars(QStringLiteral("0..9")); break;
    case atDollarCents: SetValidChars(QStringLiteral(".,0..9")); break;
    case atDollarNegative: SetValidChars(QStringLiteral("-,0..9")); break;
    case atInteger: SetValidChars(QStringLiteral("0..9")); break;
    case atNameText: SetValidChars(SetN2); break;
    case atQuestion:
      setMaxLength(1);
      SetValidChars(QStringLiteral("Y, ,N"));
      break;
    case atRestrictedNameText: SetValidChars(QStringLiteral("A..Z,a..z,0..9,-, ,'")); break;
    case atText: SetValidChars(SetN3); break;
    case atNone: break;
  }
}

void TCustomNumEdit::SetValidChars(const QString& text) {
  const QString limited = text.left(100);
  // Every box reads the same few sets as it is made and given its kind: each set is read once
  // (a text that breaks the syntax is not kept, so its message is shown each time).
  static QHash<QString, TCharSet> readSets;
  if (const auto kept = readSets.constFind(limited); kept != readSets.cend()) {
    SetValidCharSet(limited, *kept);
    return;
  }
  if (auto set = ParseCharSet(limited)) {
    if (readSets.size() > 256) readSets.clear();
    readSets.insert(limited, *set);
    SetValidCharSet(limited, *set);
    return;
  }
  SetValidCharSet(limited, TCharSet());
  ShowAppError(QStringLiteral("Bad ValidChars property ") + limited + QStringLiteral(" !"));
}

void TCustomNumEdit::SetValidCharSet(const QString& text, const TCharSet& set) {
  FValidCharsText = text;
  FValidChars = set;
}

void TCustomNumEdit::SetDecimals(int value) {
  if (value == FDecimals) return;
  FDecimals = value;
  FormatDisplay();
}

void TCustomNumEdit::SetValidate(bool value) {
  FValidate = value;
  if (value && (FNumValue < FMinVal || FNumValue > FMaxVal)) FormatDisplay();
}

void TCustomNumEdit::SetLostFocusedColor(const QColor& c) {
  FLostFocusedColor = c;
  if (!hasFocus()) ApplyColors(false);
}

void TCustomNumEdit::SetShownAlignment(Qt::Alignment a) {
  FAlignment = a;
  if (!hasFocus()) setAlignment(a | Qt::AlignVCenter);
}

double TCustomNumEdit::NumValue() {
  if (!IsAmountKind(FNumericType)) return FNumValue;
  QString t = text();
  if (t.indexOf(QChar('-')) > 0) {
    QString rest;
    for (QChar c : t)
      if (c.isDigit() || c == DecimalSeparator) rest += c;
    t = QStringLiteral("-") + rest;
  }
  t = NumberChars(t);
  if (FNumericType != ntDecimals4 && (t == QLatin1String("0") || t == QLatin1String("0.00") ||
                                      t == QLatin1String("000.00") || t == QLatin1String("0.000"))) {
    FNumValue = ENTERED_ZERO;
  } else if (t.isEmpty() || t == QLatin1String("-")) {
    FNumValue = 0;
  } else {
    double v = ReadNumber(t).value_or(0);
    // Cents typed into a whole-dollar box are cut; what remains of a typed amount is at least
    // an entered zero.
    if (HoldsWholeDollars() && t.contains(DecimalSeparator)) {
      v = WholeDollarsOf(v);
      if (v == 0) v = ENTERED_ZERO;
    }
    FNumValue = v;
  }
  return FNumValue;
}

void TCustomNumEdit::SetNumValue(double value) {
  FNumValue = value;
  FormatDisplay();
}

void TCustomNumEdit::SetValueText(const QString& t) {
  ShowWhole(t);
  switch (FNumericType) {
    case ntCurrency:
    case ntCurrencyCnt:
    case ntPercentage:
    case ntNumeric:
    case ntCPI:
    case ntDecimals4:
      NumValue();
      FormatDisplay();
      break;
    default: break;
  }
}

void TCustomNumEdit::FormatDisplay() {
  double v = FNumValue;
  switch (FNumericType) {
    case ntCurrency:
    case ntCurrencyCnt:
    case ntPercentage:
    case ntCPI:
    case ntDec2:
    case ntDecimals4:
      if (FDecimals > 0 && v > 0.005) {
        const double whole = std::trunc(v);
        const double fraction = FUseRounding ? RoundDecimalPlaces(v - whole, FDecimals) : 0.0;
        v = whole + fraction;
      }
      break;
    default: break;
  }
  const double a = std::fabs(v);
  switch (FNumericType) {
    case ntCurrency: ShowWhole(a <= 0.001 ? QString() : FormatFixed(v, 0)); break;
    case ntCurrencyCnt: ShowWhole(a <= 0.001 ? QString() : FormatFixed(v, 2)); break;
    case ntPercentage:
      if (v == ENTERED_ZERO)
        ShowWhole(FormatFixed(0, FDecimals) + QStringLiteral("%"));
      else
        ShowWhole(a <= 0.001 ? QString() : FormatFixed(v, 2) + QStringLiteral("%"));
      break;
    case ntDate: ShowWhole(FEnteredDate.isValid() ? FormatShortDate(FEnteredDate) : QString()); break;
    case ntNumeric:
    case ntCPI:
      // An entered zero shows as a zero at the box's decimals (its marker would show as 0.001
      // in a box of three decimals).
      if (v == ENTERED_ZERO)
        ShowWhole(FormatFixed(0, FDecimals));
      else
        ShowWhole(a <= 0.001 ? QString() : FormatFixed(v, FDecimals));
      break;
    case ntTFN:
    case ntABN:
    case ntACN:
    case ntSFN:
    case ntDIN:
    case ntEGN:
    case ntMedicare: {
      if (!text().isEmpty()) ShowWhole(FormatIdentifier(*IdentifierKindOf(FNumericType), text()));
      break;
    }
    case ntDec2: {
      QString t = a <= 0.001 ? QString() : FormatFixed(v, FDecimals);
      if (!t.isEmpty())
        while (t.size() < maxLength()) t.prepend(QChar('0'));
      ShowWhole(t);
      break;
    }
    case ntDecimals4: ShowWhole(a < 0.0001 ? QString() : FormatFixed(v, FDecimals)); break;
    default: break;
  }
}

void TCustomNumEdit::StripForEditing() {
  if (FNumericType == ntNone) return;
  ShowWhole(NumberChars(text()));
}

bool TCustomNumEdit::ValidateValue() {
  auto refuse = [](const QString& message) {
    ShowAppError(message);
    return false;
  };
  const bool blank = text().trimmed().isEmpty();
  if (FMandatory && blank) return refuse(QStringLiteral("This field is mandatory and MUST be completed"));
  if (FValidate && !blank && (FNumValue < FMinVal || FNumValue > FMaxVal) && FNumValue != ENTERED_ZERO)
    return refuse(
        QStringLiteral("Value must be between %1 and %2").arg(GeneralNumber(FMinVal), GeneralNumber(FMaxVal)));
  if (!blank && !FValidChars.IsEmpty()) {
    TCharSet allowed = FValidChars;
    if (FNumericType == ntPercentage) allowed.Add(QChar('%'));
    if (HoldsWholeDollars()) allowed.Add(DecimalSeparator);
    if (!allowed.AllIn(text())) return refuse(QStringLiteral("Result contains invalid characters"));
  }
  return true;
}

void TCustomNumEdit::keyPressEvent(QKeyEvent* event) {
  // A key that moves the caret or edits ends a refused fraction (a modifier alone does not).
  if (const int key = event->key();
      (key < Qt::Key_Shift || key > Qt::Key_ScrollLock) && !(key >= Qt::Key_0 && key <= Qt::Key_9))
    FFractionAt = -1;
  if (event->matches(QKeySequence::Paste)) {
    if (!isReadOnly()) PasteText(QApplication::clipboard()->text());
    return;
  }
  const QString typed = event->text();
  const bool control = typed.isEmpty() || typed[0].unicode() <= 26 || typed[0].unicode() == 127 ||
                       (event->modifiers() & Qt::ControlModifier);
  // A character a return file cannot keep is never typed into a box (one outside the basic plane
  // comes as two halves).
  if (const QString unkept = control ? QString() : CharsOutsideWindows1252(typed); !unkept.isEmpty()) {
    RefuseUnkeptCharacters(this, unkept);
    return;
  }
  if (typed.size() != 1 || control) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // A read-only box shows what the program put there: it takes no typing (the keys that move the
  // caret and copy still work).
  if (isReadOnly()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QChar c = typed[0];
  // The digits typed on where a separator was refused belong to the fraction it began.
  if (c.isDigit() && DroppingFraction()) {
    RefuseKey(FFractionNote);
    return;
  }
  FFractionAt = -1;
  if (FNumericType == ntNone && FValidChars.IsEmpty()) {
    // Any character, up to the box's width.
    if (!HasUnlimitedLength() && text().size() >= maxLength() && !hasSelectedText()) {
      RefuseKey(FullNote());
      return;
    }
    QLineEdit::keyPressEvent(event);
    Modified = true;
    return;
  }
  if (!Accepts(c)) {
    if (c == DecimalSeparator && DropsDigitsAfterPoint())
      DropFractionFromHere(DigitsOnlyNote());
    else
      RefuseKey(RefusalNote(c));
    return;
  }
  const QString t = text();
  // Nothing typed into a full box is dropped without a word.
  const bool full = !HasUnlimitedLength() && t.size() >= maxLength() && !hasSelectedText();
  switch (FNumericType) {
    case ntCurrency:
    case ntCurrencyCnt:
    case ntNumeric:
    case ntCPI:
    case ntDecimals4:
      if ((c == QChar('-') || c == DecimalSeparator) && t.contains(c)) {
        RefuseKey(QStringLiteral("This box already holds %1: an amount holds one.").arg(TypedCharacterName(c)));
        return;
      }
      if (c == QChar('-') && !t.isEmpty()) {
        // The sign goes in front; in a full box it would push the last digit out.
        if (full) {
          RefuseKey(FullNote());
          return;
        }
        setText(QStringLiteral("-") + t);
        Modified = true;
        return;
      }
      if (HoldsWholeDollars() && c == DecimalSeparator) {
        // The cents of a whole-dollar amount: taken as typed and cut when the box is read.
        if (full) {
          DropFractionFromHere(CentsNote());
          return;
        }
        insert(QString(c));
        Modified = true;
        ShowEntryNote(this, CentsNote());
        return;
      }
      if (FDecimals > 0 && !t.contains(DecimalSeparator) && c != QChar('-') && c != DecimalSeparator &&
          !HasUnlimitedLength() && t.size() > maxLength() - FDecimals - 2) {
        RefuseKey(QStringLiteral("This box takes at most %1 digits before the decimal point.")
                      .arg(std::max(maxLength() - FDecimals - 1, 0)));
        return;
      }
      // A whole-dollar box takes at most two cents after its separator, and none beyond its width;
      // a box of decimals no more decimals than it keeps (a third cent is never rounded away unseen).
      if (c.isDigit() && !hasSelectedText() && (HoldsWholeDollars() || FDecimals > 0)) {
        const qsizetype dot = t.indexOf(DecimalSeparator);
        const qsizetype kept = HoldsWholeDollars() ? 2 : FDecimals;
        if (dot >= 0 && cursorPosition() > dot && (t.size() - dot - 1 >= kept || (full && HoldsWholeDollars()))) {
          RefuseKey(HoldsWholeDollars() ? CentsNote() : DecimalsNote());
          return;
        }
      }
      break;
    case ntNone:
    case ntSpecial:
      if (FCapitaliseWords && c.isLower() && (t.isEmpty() || t.back() == QChar(' '))) c = c.toUpper();
      break;
    default: break;
  }
  if (full) {
    RefuseKey(FullNote());
    return;
  }
  insert(QString(c));
  Modified = true;
}

void TCustomNumEdit::RefuseKey(const QString& note) {
  ControlBeep();
  ShowEntryNote(this, note);
}

QString TCustomNumEdit::FullNote() const {
  const bool digits = IsAmountKind(FNumericType) || TakesDigitsOnly();
  // A sign takes a place of the box, but is no digit.
  const int sign = IsAmountKind(FNumericType) && text().contains(QLatin1Char('-')) ? 1 : 0;
  return (digits ? QStringLiteral("This box takes at most %1 digits.")
                 : QStringLiteral("This box takes at most %1 characters."))
      .arg(maxLength() - sign);
}

QString TCustomNumEdit::DecimalsNote() const {
  return QStringLiteral("This box takes at most %1 digits after the decimal point.").arg(FDecimals);
}

bool TCustomNumEdit::DropsSeparator(QChar c) const {
  if (Accepts(c)) return false;
  if (IsAmountKind(FNumericType)) return IsAmountSeparator(c);
  return TakesDigitsOnly() && IsIdentifierSeparator(c);
}

QString TCustomNumEdit::SeparatorsNote(const QString& chars) const {
  return (IsAmountKind(FNumericType) ? QStringLiteral("This box takes an amount: %1 not kept.")
                                     : QStringLiteral("This box takes digits only: %1 not kept."))
      .arg(TypedCharacterNamesWithVerb(chars));
}

QString TCustomNumEdit::RefusalNote(QChar c) const {
  if (DropsSeparator(c)) return SeparatorsNote(QString(c));
  const QString name = TypedCharacterName(c);
  if (IsAmountKind(FNumericType)) {
    if (c == QLatin1Char('-'))
      return HoldsMoney() ? QStringLiteral("This amount cannot be negative")
                          : QStringLiteral("This number cannot be negative");
    return QStringLiteral("This box takes an amount: %1 cannot be typed here.").arg(name);
  }
  if (FNumericType == ntDate || FZRVDataType == atDate || FZRVDataType == atDate8)
    return QStringLiteral("This box takes a date as dd/mm/yyyy: %1 cannot be typed here.").arg(name);
  if (TakesDigitsOnly()) return QStringLiteral("This box takes digits only: %1 cannot be typed here.").arg(name);
  return QStringLiteral("This box does not take %1.").arg(name);
}

void TCustomNumEdit::ShowWhole(const QString& t) {
  if (FWidenedFrom > 0 && maxLength() == FWidenedTo && t.size() <= FWidenedFrom) {
    setText(t);
    setMaxLength(std::exchange(FWidenedFrom, 0));
    return;
  }
  if (!HasUnlimitedLength() && t.size() > maxLength()) {
    if (FWidenedFrom == 0 || maxLength() != FWidenedTo) FWidenedFrom = maxLength();
    FWidenedTo = static_cast<int>(t.size());
    setMaxLength(FWidenedTo);
  }
  setText(t);
}

void TCustomNumEdit::DropFractionFromHere(const QString& note) {
  FFractionAt = cursorPosition();
  FFractionText = text();
  FFractionNote = note;
  RefuseKey(note);
}

bool TCustomNumEdit::DroppingFraction() const {
  return FFractionAt >= 0 && FFractionAt == cursorPosition() && !hasSelectedText() && text() == FFractionText;
}

bool TCustomNumEdit::HoldsMoney() const {
  if (FNumericType == ntCurrency || FNumericType == ntCurrencyCnt) return true;
  return FNumericType == ntNumeric &&
         (FZRVDataType == atDollar || FZRVDataType == atDollarNegative || FZRVDataType == atDollarCents);
}

bool TCustomNumEdit::HoldsWholeDollars() const {
  return FNumericType == ntCurrency || (FNumericType == ntNumeric && FDecimals == 0 &&
                                        (FZRVDataType == atDollar || FZRVDataType == atDollarNegative));
}

bool TCustomNumEdit::TakesDigitsOnly() const {
  if (FNumericType == ntDate || FZRVDataType == atDate || FZRVDataType == atDate8 || HoldsWholeDollars()) return false;
  return Accepts(QLatin1Char('0')) && !Accepts(DecimalSeparator) && !Accepts(QLatin1Char('A')) &&
         !Accepts(QLatin1Char('a'));
}

bool TCustomNumEdit::DropsDigitsAfterPoint() const { return IsAmountKind(FNumericType) && TakesDigitsOnly(); }

namespace {
const QColor kSilver(192, 192, 192);

// A disabled box greys its text, unless it is silver: a silver box shows a figure the program
// worked out, in the normal text colour, so that it stays readable on the silver.
void SetDisabledTextColour(QPalette& p, const QWidget* edit) {
  const bool silver = p.color(QPalette::Disabled, QPalette::Base) == kSilver;
  p.setColor(QPalette::Disabled, QPalette::Text,
             silver ? p.color(QPalette::Active, QPalette::Text)
                    : QApplication::palette(edit).color(QPalette::Disabled, QPalette::Text));
}
}  // namespace

void TCustomNumEdit::ApplyColors(bool focused) {
  QPalette p = palette();
  p.setColor(QPalette::Base, focused ? FocusedEditColor : FLostFocusedColor);
  p.setColor(QPalette::Active, QPalette::Text, Qt::black);
  p.setColor(QPalette::Inactive, QPalette::Text, Qt::black);
  SetDisabledTextColour(p, this);
  setPalette(p);
}

void TCustomNumEdit::focusInEvent(QFocusEvent* event) {
  FFractionAt = -1;
  QLineEdit::focusInEvent(event);
  if (FRegainingFocus) {
    // Back after a refused exit: the typed text stays as it was, selected.
    FRegainingFocus = false;
    selectAll();
    RenewAccessibleObject(this);
    return;
  }
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  if (FChangeFocusColor) ApplyColors(true);
  Modified = false;
  if (FNumericType == ntCurrency || FNumericType == ntCurrencyCnt || FNumericType == ntPercentage ||
      IsIdentifierKind(FNumericType))
    StripForEditing();
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  deselect();
  setCursorPosition(0);
  // A click that brings the focus places the caret after this; a box showing a zero then has
  // its zero selected, so that what is typed replaces it wherever the click landed.
  FSelectZeroOnPress = event->reason() == Qt::MouseFocusReason && ShowsZero();
  // The caret and text moved before the toolkit tells a screen reader of the focus, which the
  // reader then takes for a move within a box it already has: told as a new object, the box is
  // announced.
  RenewAccessibleObject(this);
}

bool TCustomNumEdit::ShowsZero() const {
  if (!IsAmountKind(FNumericType) || isReadOnly()) return false;
  const QString t = text().trimmed();
  bool zero = false;
  for (const QChar c : t) {
    if (c == QLatin1Char('0'))
      zero = true;
    else if (c != DecimalSeparator && c != QLatin1Char('%') && c != QLatin1Char('-'))
      return false;
  }
  return zero;
}

void TCustomNumEdit::mousePressEvent(QMouseEvent* event) {
  FFractionAt = -1;
  QLineEdit::mousePressEvent(event);
  if (std::exchange(FSelectZeroOnPress, false) && event->button() == Qt::LeftButton && ShowsZero()) selectAll();
}

void TCustomNumEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Losing the active window (a message box, another program) is not leaving the box.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  if (FocusReturnPending()) return;
  if (FChangeFocusColor) ApplyColors(false);
  setAlignment(FAlignment | Qt::AlignVCenter);
  if (CheckOnExit()) emit exited();
}

void TCustomNumEdit::Refuse(const QString& message) {
  ControlBeep();
  if (!message.isEmpty()) ShowAppError(message);
  selectAll();
  FRegainingFocus = true;
  ReturnFocusTo(this);
}

bool TCustomNumEdit::CheckOnExit() {
  // A read-only box shows what the program put there: the user cannot correct it, so leaving it is
  // never refused (a refusal would hold the focus in it for good).
  if (isReadOnly()) return true;
  const QString t = text();
  switch (FNumericType) {
    case ntDate: {
      if (!t.isEmpty() && t != QLatin1String("/  /")) {
        const QString refusal = DateRefusal();
        if (!refusal.isEmpty()) {
          Refuse(refusal);
          return false;
        }
        FEnteredDate = *ReadEntryDate(InsertDateSeparators(t), Today());
      } else {
        if (FMandatory) {
          ShowAppError(QStringLiteral("This field is mandatory and MUST be completed"));
          selectAll();
        }
        FEnteredDate = QDate();
      }
      FormatDisplay();
      return true;
    }
    case ntNone:
    case ntSpecial:
    case ntPCode:
      if (FNumericType != ntSpecial && !t.isEmpty() && !FValidChars.IsEmpty() && !FValidChars.AllIn(t)) {
        Refuse(QStringLiteral("Result contains invalid characters"));
        return false;
      }
      FormatDisplay();
      return true;
    case ntTFN:
    case ntABN:
    case ntACN:
    case ntSFN:
    case ntDIN:
    case ntEGN:
    case ntMedicare: {
      if (!t.isEmpty() && !IsValidIdentifier(*IdentifierKindOf(FNumericType), t)) {
        Refuse(IdentifierMessage(FNumericType));
        return false;
      }
      FormatDisplay();
      return true;
    }
    default:
      NumValue();
      if (!ValidateValue()) {
        setAlignment(FAlignment | Qt::AlignVCenter);
        Refuse(QString());
        return false;
      }
      FormatDisplay();
      return true;
  }
}

QString TCustomNumEdit::DateRefusal() const {
  const QString t = text();
  if (FNumericType != ntDate || t.isEmpty() || t == QLatin1String("/  /")) return {};
  const QString withSeparators = InsertDateSeparators(t);
  if (ReadEntryDate(withSeparators, Today())) return {};
  // A text of the date's form names a day that does not exist ("31/02/1980").
  return HasEntryDateForm(withSeparators) ? FInvalidDateMessage
                                          : QStringLiteral("The date must be in dd/mm/yyyy format.");
}

bool TCustomNumEdit::Accepts(QChar c) const {
  if (c.unicode() < 32 || c.unicode() == 127 || !IsWindows1252Char(c)) return false;
  if (FValidChars.IsEmpty()) return true;
  return FValidChars.Contains(c) || (HoldsWholeDollars() && c == DecimalSeparator);
}

void TCustomNumEdit::inputMethodEvent(QInputMethodEvent* event) {
  const std::unique_ptr<QInputMethodEvent> kept = WithoutUnkeptCharacters(this, *event);
  QInputMethodEvent* handed = kept ? kept.get() : event;
  QLineEdit::inputMethodEvent(handed);
  if (!handed->commitString().isEmpty()) Modified = true;
}

void TCustomNumEdit::PasteText(const QString& pasted) {
  TPasteRules rules;
  rules.accepts = [this](QChar c) { return Accepts(c); };
  rules.maxLength = HasUnlimitedLength() ? 0 : maxLength();
  rules.tooLong = [this] {
    RefuseKey(FullNote() + QStringLiteral(" The text you pasted is longer: nothing was pasted."));
  };
  // A pasted text goes in as typed: the separators of an amount or an identifier ("$21,400.00",
  // "123 456 782"), the cents of a whole-dollar amount and the fraction in a count are not kept, and
  // a note says so; more decimals than the box keeps refuse the paste, as typing refuses them.
  FFractionAt = -1;
  QString dropped;
  const QString text = WithoutCharacters(
      pasted, [this](QChar c) { return DropsSeparator(c); }, dropped);
  QStringList notes;
  if (!dropped.isEmpty()) notes << SeparatorsNote(dropped);
  const auto noted = [this, &notes] {
    if (!notes.isEmpty()) ShowEntryNote(this, notes.join(QLatin1Char(' ')));
  };
  if (!dropped.isEmpty() && PastedFractionDigits(text) == 0) {
    noted();  // nothing but separators
    return;
  }
  const qsizetype dot = text.indexOf(DecimalSeparator);
  const qsizetype fraction = dot >= 0 ? PastedFractionDigits(QStringView(text).mid(dot + 1)) : -1;
  if ((HoldsWholeDollars() || DropsDigitsAfterPoint()) && fraction >= 0) {
    const QString whole = text.left(dot);
    const bool taken = PasteIntoEntry(this, whole, rules);
    if (taken) Modified = true;
    if (taken || whole.trimmed().isEmpty()) {
      notes << (HoldsWholeDollars() ? CentsNote() : DigitsOnlyNote());
      noted();
    }
    return;
  }
  if (IsAmountKind(FNumericType) && FDecimals > 0 && fraction > FDecimals) {
    RefuseKey(DecimalsNote() + QStringLiteral(" The amount you pasted has more: nothing was pasted."));
    return;
  }
  if (PasteIntoEntry(this, text, rules)) {
    Modified = true;
    noted();
  }
}

void TCustomNumEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  RoutePasteAction(menu, [this] {
    if (!isReadOnly()) PasteText(QApplication::clipboard()->text());
  });
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void TCustomNumEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the mouse selection where the desktop has one.
  QClipboard* clipboard = QApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
    if (!isReadOnly()) PasteText(clipboard->text(QClipboard::Selection));
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TCustomNumEdit::SetColor(const QColor& c) {
  QPalette p = palette();
  p.setColor(QPalette::Base, c);
  SetDisabledTextColour(p, this);
  setPalette(p);
}

void SetEditEnabled(TCustomNumEdit* edit, bool enable, bool setColours) {
  if (!edit) return;
  if (enable) {
    edit->setReadOnly(false);
    edit->setEnabled(true);
    if (setColours) {
      edit->SetChangeFocusColor(true);
      edit->SetColor(QApplication::palette().color(QPalette::Base));
    }
  } else {
    edit->setReadOnly(true);
    edit->setEnabled(VisionImpairedMode);
    if (setColours) {
      edit->SetColor(kSilver);
      edit->SetChangeFocusColor(false);
    }
  }
}
