#pragma once
// The single-line entry box of the question screens: amounts, percentages, counts, dates,
// identifiers, post codes, phone numbers, names and addresses. Its kind decides what may be
// typed, how many decimals are kept, how the text is aligned, how it is tested when the user
// leaves the box and how the value is shown. No kind takes a character that a return file cannot
// keep (EntryPaste.h), and every character it refuses is named in a note beside it that says why.
// An amount typed as zero reads as the entered-zero marker 0.0011. The box never touches the
// field store itself.

#include "EntryText.h"

#include <QColor>
#include <QDate>
#include <QLineEdit>

enum TNumericType {
  ntNone,
  ntCurrency,
  ntCurrencyCnt,
  ntPercentage,
  ntDate,
  ntSpecial,
  ntNumeric,
  ntPhone,
  ntCPI,
  ntTFN,
  ntABN,
  ntACN,
  ntSFN,
  ntDIN,
  ntEGN,
  ntPCode,
  ntDec2,
  ntMedicare,
  ntDecimals4,
};

enum TZRVDataType {
  atAddressText,
  atDate,
  atDate8,
  atDollar,
  atDollarCents,
  atDollarNegative,
  atInteger,
  atNameText,
  atNone,
  atQuestion,
  atRestrictedNameText,
  atText,
};

// Background of a focused box: RGB(251,230,153).
inline const QColor FocusedEditColor(251, 230, 153);
// The internal date of a date box that holds no date.
constexpr double NoEntryDate = -9999;

class TCustomNumEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TCustomNumEdit(QWidget* parent = nullptr);

  TNumericType NumericType() const { return FNumericType; }
  void SetNumericType(TNumericType value);
  // Applies the settings of a kind even when the box already is of that kind.
  void ForceNumericType(TNumericType value);
  TZRVDataType ZRVDataType() const { return FZRVDataType; }
  void SetZRVDataType(TZRVDataType value);

  QString ValidChars() const { return FValidCharsText; }
  // Shows "Bad ValidChars property <text> !" and allows any character when the text is
  // not a valid character set.
  void SetValidChars(const QString& text);
  const TCharSet& ValidCharSet() const { return FValidChars; }

  int Decimals() const { return FDecimals; }
  void SetDecimals(int value);

  // Reading parses the text of the amount kinds (storing the result); writing stores and
  // re-formats.
  double NumValue();
  void SetNumValue(double value);
  // Sets the text; the amount kinds then read their value and re-format.
  virtual void SetValueText(const QString& text);

  double MinVal() const { return FMinVal; }
  void SetMinVal(double v) { FMinVal = v; }
  double MaxVal() const { return FMaxVal; }
  void SetMaxVal(double v) { FMaxVal = v; }
  bool Validate() const { return FValidate; }
  void SetValidate(bool value);
  bool Mandatory() const { return FMandatory; }
  void SetMandatory(bool v) { FMandatory = v; }
  bool UseRounding() const { return FUseRounding; }
  void SetUseRounding(bool v) { FUseRounding = v; }
  bool CapitaliseWords() const { return FCapitaliseWords; }
  void SetCapitaliseWords(bool v) { FCapitaliseWords = v; }
  bool ChangeFocusColor() const { return FChangeFocusColor; }
  void SetChangeFocusColor(bool v) { FChangeFocusColor = v; }
  QColor LostFocusedColor() const { return FLostFocusedColor; }
  void SetLostFocusedColor(const QColor& c);
  // The alignment of the shown text (a focused box is left-aligned while it is edited).
  Qt::Alignment ShownAlignment() const { return FAlignment; }
  void SetShownAlignment(Qt::Alignment a);

  // The date of a date box, or no date.
  QDate EnteredDate() const { return FEnteredDate; }

  // The message of a date box whose text has the date's form but names no day that exists
  // ("31/02/1980"); a screen may give its own wording.
  QString InvalidDateMessage() const { return FInvalidDateMessage; }
  void SetInvalidDateMessage(const QString& text) { FInvalidDateMessage = text; }
  // The message with which a date box refuses its text when it is left; empty when it takes the
  // text (a blank box, or a day that exists). Leaving the box and a screen's own check of it ask
  // this alone, so that a text the box refuses is refused alike whichever way the screen is left.
  QString DateRefusal() const;

  // An amount of money: the currency kinds, and a box of a number (ntNumeric) whose datum is
  // lodged in dollars (ZRVDataType atDollar, atDollarNegative or atDollarCents; the frame gives a
  // box bound to a field that the lodgment lodges in dollars that type as it loads it).
  bool HoldsMoney() const;
  // Whole-dollar amounts (ntCurrency, and the money boxes of a number without decimals): the
  // decimal separator and up to two cents may be typed or pasted; the cents are cut when the value
  // is read, so 20000.50 is stored and shown as 20000. A note beside the box says so as the
  // separator goes in.
  bool HoldsWholeDollars() const;
  // A box that takes digits only (a count, a code, an identifier). (Not a date box.)
  bool TakesDigitsOnly() const;
  // A count (a number box of digits only): a decimal separator typed or pasted is refused with a
  // note, and the digits that follow it are not kept, so that 21400.00 never becomes 2140000. In
  // an identifier (a tax file number, a BSB, a postcode, a phone number) a refused character is
  // refused alone and the digits typed after it go in.
  bool DropsDigitsAfterPoint() const;

  // The background colour shown now (SetEditEnabled sets it; focus changes it when
  // ChangeFocusColor is on). Disabled, the box greys its text, except on silver, where the text
  // keeps the normal text colour.
  QColor Color() const { return palette().color(QPalette::Base); }
  void SetColor(const QColor& c);

  // Set when a typed or pasted character is accepted; cleared when the box gets the focus.
  bool Modified = false;

  // Pastes the text of the clipboard (or the mouse selection) as its characters would be typed
  // (EntryPaste.h): the separators of an amount or an identifier are not kept, with a note; a text
  // holding a character that typing refuses is refused whole.
  void PasteText(const QString& text);

  virtual void FormatDisplay();
  virtual void StripForEditing();
  // The exit checks of amounts; each refusal shows its message and returns false.
  virtual bool ValidateValue();

 signals:
  // The user left the box and its value was accepted.
  void exited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void ApplyNumericType(TNumericType value);
  void SetValidCharSet(const QString& text, const TCharSet& set);
  bool HasUnlimitedLength() const { return maxLength() >= 32767; }
  bool CheckOnExit();
  // An amount box whose text is a zero ("0", "0.00", "0%").
  bool ShowsZero() const;
  void Refuse(const QString& message);
  void ApplyColors(bool focused);
  // A character the box accepts when typed or pasted.
  bool Accepts(QChar c) const;
  // A separator the box does not keep (it does not accept it): "$", "," or a blank in an amount, a
  // blank or "-" in an identifier. Typed or pasted, it is left out with a note.
  bool DropsSeparator(QChar c) const;
  // The note that names the separators left out.
  QString SeparatorsNote(const QString& chars) const;
  // The note that says why a character the box does not accept is refused.
  QString RefusalNote(QChar c) const;
  // The note of a third decimal in a box of two (or more than its decimals).
  QString DecimalsNote() const;
  // A beep, and the note beside the box that says why a key was refused.
  void RefuseKey(const QString& note);
  // The note of a full box.
  QString FullNote() const;
  // Shows a text the program puts into the box (a stored amount, a sum): the box's width holds
  // what is typed, never what the return already holds, so a longer text widens the box while it
  // is shown.
  void ShowWhole(const QString& text);
  // A decimal separator refused at the caret: the digits typed on at that place are the fraction
  // it began, and are not kept either.
  void DropFractionFromHere(const QString& note);
  bool DroppingFraction() const;

  TNumericType FNumericType = ntNone;
  TZRVDataType FZRVDataType = atNone;
  QString FValidCharsText;
  TCharSet FValidChars;
  int FDecimals = 0;
  double FNumValue = 0;
  double FMinVal = 0, FMaxVal = 0;
  bool FValidate = false, FMandatory = false, FUseRounding = true, FCapitaliseWords = false;
  bool FChangeFocusColor = true;
  QColor FLostFocusedColor;
  Qt::Alignment FAlignment = Qt::AlignLeft;
  QDate FEnteredDate;
  QString FInvalidDateMessage = QStringLiteral("Check date. Date entered is invalid.");
  bool FRegainingFocus = false;
  bool FSelectZeroOnPress = false;  // the focus came with a click, whose press is still to come
  // Where a refused separator left the caret (-1: none), the text then, and the note it gave.
  int FFractionAt = -1;
  QString FFractionText, FFractionNote;
  // The width the box had before it was widened to show a longer text (0: not widened), and the
  // width it was widened to.
  int FWidenedFrom = 0, FWidenedTo = 0;
};

class TTaxEdit : public TCustomNumEdit {
  Q_OBJECT
 public:
  explicit TTaxEdit(QWidget* parent = nullptr) : TCustomNumEdit(parent) {}
  double GetNumValue() { return NumValue(); }
};

// Enables an amount edit (not read-only, enabled; with setColours it colours on focus again and
// its colour becomes the window colour) or disables it (read-only; still enabled in the mode for
// vision-impaired users so that it can be read out, else disabled; with setColours silver and no
// focus colouring).
void SetEditEnabled(TCustomNumEdit* edit, bool enable, bool setColours);
