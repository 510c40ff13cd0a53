#pragma once
// Shared tools of the section checks from the offsets onwards: one reader of fields that reads
// either the return or one stored worksheet (so that worksheets are checked without being loaded
// into the worksheet window), the text and amount tests the check tables name, and the routines
// that add an entry with the help id of its message.

#include "CheckTable.h"  // CheckHelpId, TEntryPlace
#include "ELSEdit.h"     // TAmount, ToAmount, GlobalELSEditor
#include "FieldStore.h"
#include "FieldTests.h"

#include <QString>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

// Reads fields as the field store's accessors do. The checks only read: nothing here writes.
class TFieldReader {
 public:
  virtual ~TFieldReader() = default;
  // GetFieldVal: 0 for a field that holds no number; zeroTiny reads the entered-zero marker as 0.
  virtual double Val(int field, bool zeroTiny = false) const = 0;
  // GetFieldStr: the text of a text field; empty for every other type.
  virtual QString Str(int field) const = 0;
  // GetFieldAsText: the display text (amounts formatted, "X" for a ticked box).
  virtual QString Text(int field) const = 0;
  virtual bool Empty(int field) const = 0;
  virtual bool Checked(int field) const = 0;

  bool Filled(int field) const { return !Empty(field); }
  bool NotChecked(int field) const { return !Checked(field); }
  double Val0(int field) const { return Val(field, true); }
  int64_t Rounded(int field) const;
  bool Positive(int field) const { return Val(field) > 0.005; }
  bool Negative(int field) const { return Val(field) < 0; }
  // Blank: a zero counts too; otherwise only the entered-zero markers count.
  bool Zero(int field, bool blank) const;
  bool NotPositive(int field) const { return Negative(field) || Zero(field, false); }
  // The first character of the text, a blank when there is none.
  QChar FirstChar(int field) const;
  bool AnyFilled(std::initializer_list<int> fields) const;
  bool AllEmpty(std::initializer_list<int> fields) const { return !AnyFilled(fields); }
  double SumVal0(std::initializer_list<int> fields) const;
};

// The return's own fields.
class TReturnFields final : public TFieldReader {
 public:
  double Val(int field, bool zeroTiny = false) const override { return GetFieldVal(field, zeroTiny); }
  QString Str(int field) const override { return GetFieldStr(field); }
  QString Text(int field) const override { return GetFieldAsText(field); }
  bool Empty(int field) const override { return FieldEmpty(field); }
  bool Checked(int field) const override { return FieldChecked(field); }
};
const TReturnFields& ReturnFields();

// One stored worksheet of a kind, read as its window fields (710..749, 1100..1199) would read
// after the worksheet was loaded into the window. A window field the worksheet has no record of
// reads as an empty cell.
class TStoredWorksheet final : public TFieldReader {
 public:
  TStoredWorksheet(int kind, int number);
  double Val(int field, bool zeroTiny = false) const override;
  QString Str(int field) const override;
  QString Text(int field) const override;
  bool Empty(int field) const override;
  bool Checked(int field) const override;
  // Reads the field as an empty cell from now on.
  void Blank(int field);
  void BlankAll() { FCells.fill(nullptr); }
  // A worksheet still named "Worksheet No ..." (the name a worksheet is given when stored unnamed)
  // counts as having no name.
  void BlankDefaultName();

 private:
  const TFieldCell* Cell(int field) const;
  std::array<const TFieldCell*, 140> FCells{};
};

// Puts back the named fields and the modified flag when it goes out of scope. A few routines of
// the tax calculation that the checks ask (the senior and pensioner age tests) note their answer
// in a field as they go; the checks keep the return as it was.
class TFieldsKept {
 public:
  explicit TFieldsKept(std::initializer_list<int> fields);
  ~TFieldsKept();
  TFieldsKept(const TFieldsKept&) = delete;
  TFieldsKept& operator=(const TFieldsKept&) = delete;

 private:
  std::vector<std::pair<int, TFieldCell>> FKept;
  bool FModified;
};

// ---- tests of texts and amounts, as the check tables name them --------------------------------

// The display text holds more than maxLen characters.
bool LongerThan(const TFieldReader& r, int field, int maxLen);
// Above 99999999.
bool OverLimit(const TFieldReader& r, int field);
// Above 9999999999 or below -99999999.
bool OutsideSignedRange(const TFieldReader& r, int field);
// "Not dollars": the display text holds a character other than 0-9 (a minus sign, a decimal point).
bool NotDollars(const TFieldReader& r, int field);
// "Not whole dollars": the display text is not empty and is not a whole number.
bool NotWholeDollars(const TFieldReader& r, int field);
// "Not an integer": filled, and the display text with its blanks removed is empty or holds a
// character other than 0-9.
bool NotAnInteger(const TFieldReader& r, int field);
// The display text holds a character outside the lodgment character set.
bool BadTextChars(const TFieldReader& r, int field);
// The first character, as stored, is one of `chars`.
bool FirstCharIn(const TFieldReader& r, int field, const char* chars);

// A whole text holds no character of the lodgment character set (blank and the printable
// characters other than # + < > \ ^ _ ` { | } ~): such a memo counts as empty.
bool HasNoLodgmentChar(const QString& text);
// Suburb tests on a text: a digit once upper-cased and without blanks; a state code or name.
bool TextHasDigit(const QString& text);
bool TextHasStateName(const QString& text);

// Number texts of the items: FloatToStr (shortest, up to 15 significant digits) and two
// decimals ("%.2f").
QString FloatToStr(double value);
QString FormatTwoDecimals(double value);
// Exact comparison of two sums of amounts, in units of 1/10000 dollar.
bool AmountsDiffer(double a, double b);

// The capital-gains schedule must carry the return's capital gains: a net capital gain or total
// current year capital gains above 10000, or a forestry scheme event.
bool CGTScheduleThresholdMet();

// ---- adding entries --------------------------------------------------------------------------

// AddError with the help page of the message (CheckHelpId). `at` is the screen, or
// {screen, field} where the fault is in the box of that field on the screen.
void Report(int msgId, TEntryPlace at, const QString& item = QString(), int altMsgId = 0);
// Runs an edit of the rule table and, when it fires, adds it with AddEditError.
bool ReportEdit(const char* editId, int screen, int helpId);
// Adds an edit id that the checks report without running it: the entry reads
// id + " - " + the edit's message.
void ReportEditId(const QString& editId, int screen, int helpId);
// The message of an edit that the rule table does not hold; empty for any other id.
QString ScheduleEditMessage(const QString& editId);
