/*
 * Backs the check tables with field readers, tests and reporting routines. A test takes a
 * TFieldReader, so the same test runs on the return through ReturnFields() or on one
 * TStoredWorksheet, whose window fields come from stored records while other fields fall through
 * to the return. Findings go to the shared validation error list through Report, ReportEdit or
 * ReportEditId, which differ in where the message comes from. A worksheet reader holds pointers
 * into the stored records, so it must be used while those records stay in place.
 */
#include "SectionCheckTools.h"

#include "ELSEdit.h"
#include "ValidationErrors.h"
#include "ValidationPredicates.h"
#include "Worksheets.h"

#include <QHash>
#include <cmath>

namespace {

// Edits that the super lump-sum, termination-payment and payment-summary checks report without
// running them, and that the rule table does not hold: their message lines.
const QHash<QString, QString>& EditMessages() {
  // Built on the first call and kept for the run. Ids are matched exactly, letter case included,
  // and an id that is not here gives an empty text, which ReportEditId takes as the sign to ask
  // the rule table.
  static const QHash<QString, QString> table{
      {"V11", "Invalid Date8 format"},
      {"V23", "Invalid $ value"},
      {"V35", "Invalid code provided"},
      {"V44", "Invalid integer field"},
      {"V1200", "Invalid ABN"},
      {"V2131", "Check tax withheld amounts between the ETP schedule and the main return form."},
      {"V2132", "Check tax withheld amounts between the superannuation lump sum schedule and the main return form."},
      {"V2133", "Check taxable component amounts between the ETP schedule and the main return form."},
      {"V2134", "Check tax component amounts between the superannuation lump sum schedule and the main return form."},
      {"V2139", "Please review answers regarding payment type."},
      {"V2140", "Please review answers regarding death benefit payment type."},
      {"V2146A", "Total income or loss field is incorrect."},
      {"V2146B", "Total deductions field is incorrect."},
      {"V2147",
       "Superannuation lump sum payment date on the superannuation lump sum schedule is outside current year or "
       "approved substitute period"},
      {"V2148", "ETP payment date on the ETP schedule is outside current year or approved substitute period"},
      {"V2198",
       "Taxed elements paid on or after the taxpayers 60th birthday should not be declared on the superannuation lump "
       "sum schedule."},
      {"V1560E", "Gross payments subject to foreign resident withholding is incorrect"},
  };
  return table;
}

// Maps both window ranges onto one run of slots: 710..749 become 0..39 and 1100..1199 become
// 40..139, so 1105 is slot 45. The 140 slots are the size of FCells; widening a range means
// widening that array too. -1 marks a field outside the window.
int WindowIndex(int field) {
  if (field >= 710 && field <= 749) return field - 710;
  if (field >= 1100 && field <= 1199) return 40 + field - 1100;
  return -1;
}

// Relies on the numeric types standing next to each other in the enumeration, from dtNumeric to
// dtCurrencyCnt.
bool IsNumericType(uint8_t type) { return type >= dtNumeric && type <= dtCurrencyCnt; }

}  // namespace

// ---- readers ---------------------------------------------------------------------------------

int64_t TFieldReader::Rounded(int field) const { return RoundToInt(Val(field)); }

// Compares in money units, not doubles, so the two zero markers can be matched exactly. A plain 0
// may just mean that nothing was entered, so the caller decides through `blank` whether it counts;
// the markers count either way.
bool TFieldReader::Zero(int field, bool blank) const {
  const TMoneyUnits c = ToUnits(Val(field));
  if (c == 0) return blank;
  return c == ENTERED_ZERO_UNITS || c == COMPUTED_ZERO_UNITS;
}

// The blank for an empty text spares callers a length test, but FirstCharIn with a blank among its
// characters therefore also matches an empty field.
QChar TFieldReader::FirstChar(int field) const {
  const QString s = Str(field);
  return s.isEmpty() ? QChar(' ') : s.at(0);
}

bool TFieldReader::AnyFilled(std::initializer_list<int> fields) const {
  for (int f : fields)
    if (Filled(f)) return true;
  return false;
}

// Adds through Val0, so entered-zero markers do not build up into a small false amount.
double TFieldReader::SumVal0(std::initializer_list<int> fields) const {
  double sum = 0;
  for (int f : fields) sum += Val0(f);
  return sum;
}

const TReturnFields& ReturnFields() {
  static const TReturnFields fields;
  return fields;
}

// Only the addresses of the cells are kept, nothing is copied. If a field has more than one
// record, the one visited last is read; records outside the window are skipped.
TStoredWorksheet::TStoredWorksheet(int kind, int number) {
  VisitStoredRecords(kind, number, [this](const TWorksheetRecord& r) {
    if (const int i = WindowIndex(r.field); i >= 0) FCells[static_cast<size_t>(i)] = &r.cell;
  });
}

// Clears only this reader's slot, so the stored worksheet keeps its value. A field outside the
// window is left alone, since it belongs to the return.
void TStoredWorksheet::Blank(int field) {
  const int i = WindowIndex(field);
  if (i >= 0) FCells[static_cast<size_t>(i)] = nullptr;
}

// The comparison heeds letter case: "Worksheet No 3" is blanked, "worksheet no 3" stays a name.
void TStoredWorksheet::BlankDefaultName() {
  if (Text(WORKSHEET_NAME_FIELD).startsWith(QStringLiteral("Worksheet No"))) Blank(WORKSHEET_NAME_FIELD);
}

const TFieldCell* TStoredWorksheet::Cell(int field) const {
  const int i = WindowIndex(field);
  return i >= 0 ? FCells[static_cast<size_t>(i)] : nullptr;
}

// Outside the window a worksheet reads the return's own fields, as the window would leave them.
double TStoredWorksheet::Val(int field, bool zeroTiny) const {
  if (WindowIndex(field) < 0) return GetFieldVal(field, zeroTiny);
  const TFieldCell* c = Cell(field);
  // Types above dtCurrencyCnt hold no number, so they read as 0 whatever is in their value.
  if (!c || c->type > dtCurrencyCnt) return 0.0;
  // With zeroTiny, 0.004 becomes 0 while 0.005 stays. Negative amounts are never flattened,
  // however small.
  if (zeroTiny && c->value > 0.0 && c->value < 0.005) return 0.0;
  return c->value;
}

QString TStoredWorksheet::Str(int field) const {
  if (WindowIndex(field) < 0) return GetFieldStr(field);
  const TFieldCell* c = Cell(field);
  if (!c) return {};
  if (c->type == dtSmallStr) return c->text;
  if (c->type == dtString && c->hasText) return c->text;
  return {};
}

QString TStoredWorksheet::Text(int field) const {
  if (WindowIndex(field) < 0) return GetFieldAsText(field);
  const TFieldCell* c = Cell(field);
  if (!c) return {};
  // An amount within a tenth of a cent of zero shows no text, so the digit and length tests pass
  // over it like an unfilled field.
  if (IsNumericType(c->type) && std::fabs(c->value) < 0.001) return {};
  switch (c->type) {
    case dtNumeric: return QString::number(RoundToInt(c->value));
    case dtCurrency: return FormatFixed(c->value, 0);
    case dtCurrencyCnt: return FormatFixed(c->value, 2);
    case dtString:
    case dtSmallStr: return c->text;
    case dtCheckbox: return c->check ? QStringLiteral("X") : QString();
    default: return {};
  }
}

bool TStoredWorksheet::Empty(int field) const {
  if (WindowIndex(field) < 0) return FieldEmpty(field);
  return StoredCellEmpty(Cell(field));
}

bool TStoredWorksheet::Checked(int field) const {
  if (WindowIndex(field) < 0) return FieldChecked(field);
  return StoredCellChecked(Cell(field));
}

// The flag is copied along with the cells, before the guarded routine can change either. A field
// without a cell at this point is not recorded and so is not put back.
TFieldsKept::TFieldsKept(std::initializer_list<int> fields) : FModified(DataModified) {
  for (int f : fields)
    if (const TFieldCell* c = FieldCell(f)) FKept.emplace_back(f, *c);
}

// Each kept field must still have a cell here, as the pointer is used without a test. The flag is
// put back as well, so the guarded work does not mark the return as changed.
TFieldsKept::~TFieldsKept() {
  for (auto& [field, cell] : FKept) *FieldCell(field) = std::move(cell);
  DataModified = FModified;
}

// ---- tests -----------------------------------------------------------------------------------

bool LongerThan(const TFieldReader& r, int field, int maxLen) { return r.Text(field).size() > maxLen; }
bool OverLimit(const TFieldReader& r, int field) { return r.Val(field) > 99999999.0; }
// The limits are uneven and themselves allowed: 9999999999 and -99999999 both pass.
bool OutsideSignedRange(const TFieldReader& r, int field) {
  const double v = r.Val(field);
  return v > 9999999999.0 || v < -99999999.0;
}
bool NotDollars(const TFieldReader& r, int field) { return HasNonDigit(r.Text(field)); }
// Unlike NotDollars this accepts a sign: "-5" is a whole number here but not dollars there.
// "12.50" fails both.
bool NotWholeDollars(const TFieldReader& r, int field) { return IsNotInteger(r.Text(field)); }
bool NotAnInteger(const TFieldReader& r, int field) {
  if (r.Empty(field)) return false;
  const QString t = TrimText(RemoveAllBlanks(r.Text(field)));
  // The text can be empty although the field is filled, for example for a stored list cell, which
  // has no display text. "1 234" passes because its blank is removed first.
  return t.isEmpty() || HasNonDigit(t);
}
bool BadTextChars(const TFieldReader& r, int field) { return HasInvalidChars(r.Text(field)); }
bool FirstCharIn(const TFieldReader& r, int field, const char* chars) {
  const QChar c = r.FirstChar(field);
  for (const char* p = chars; *p; ++p)
    if (c == QLatin1Char(*p)) return true;
  return false;
}

// An empty text gives true as well. The refused characters repeat those of LodgmentChar in
// ValidationPredicates.cpp, and the two must be kept in step.
bool HasNoLodgmentChar(const QString& text) {
  static const QString refused = QStringLiteral("#+<>\\^_`{}|~");
  for (QChar c : text)
    if (c.unicode() >= 0x20 && c.unicode() <= 0x7E && !refused.contains(c)) return false;
  return true;
}

bool TextHasStateName(const QString& text) { return !TrimText(text).isEmpty() && ContainsStateName(text); }

bool TextHasDigit(const QString& text) {
  // Neither upper case nor blanks change the digits a text holds.
  for (QChar c : text)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// Fifteen digits hide binary rounding: 0.1 + 0.2 reads "0.3".
QString FloatToStr(double value) { return QString::number(value, 'g', 15); }

QString FormatTwoDecimals(double value) { return QString::number(value, 'f', 2); }

bool AmountsDiffer(double a, double b) { return ToAmount(a) != ToAmount(b); }

// ---- entries ---------------------------------------------------------------------------------

void Report(int msgId, TEntryPlace at, const QString& item, int altMsgId) {
  if (ValidationErrors.size() >= MAX_VALIDATION_ERRORS) return;  // a full list takes no more
  AddError(msgId, at, CheckHelpId(msgId), item, altMsgId);
}

// The result tells whether the edit fired, not whether an entry was added: with a full list the
// entry is dropped and the answer is still true.
bool ReportEdit(const char* editId, int screen, int helpId) {
  const QString id = QString::fromLatin1(editId);
  if (!GlobalELSEditor().RunEdit(id)) return false;
  AddEditError(id, screen, helpId);
  return true;
}

// "V11" is found in the table above and gives "V11 - Invalid Date8 format"; an id not held there
// gets its message from the rule table by way of AddEditError.
void ReportEditId(const QString& editId, int screen, int helpId) {
  const QString message = ScheduleEditMessage(editId);
  if (message.isEmpty())
    AddEditError(editId, screen, helpId);
  else
    AddErrorEntry(editId + QStringLiteral(" - ") + message, screen, helpId);
}

QString ScheduleEditMessage(const QString& editId) { return EditMessages().value(editId); }
