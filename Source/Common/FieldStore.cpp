/*
 * Keeps the values of the return in one fixed array of typed cells, numbered from 1, with typed
 * setters and readers over it. An untyped cell takes its type from the first setter that reaches
 * it; an access of the wrong type is reported to the handler and changes or yields nothing. The
 * number and text setters raise DataModified on a change and, outside CGTMode, refresh the overlay
 * showing the field. Cells reached for writing are also tracked, so that the worksheet window and
 * a fresh store need not be zeroed twice.
 */
#include "FieldStore.h"

#include "Money.h"
#include "ProgramHooks.h"
#include "WorksheetRecordList.h"
#include "WorksheetWindow.h"
#include "Worksheets.h"

#include <QLocale>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

std::array<IFieldOverlay*, RETURN_VIEW_EDIT_COUNT> ReturnViewEdits{};
bool DataModified = false;
bool CGTMode = false;

namespace {
// Zero-initialised before the program runs (no initialiser writes it at start).
constinit std::array<TFieldCell, FIELD_COUNT> g_cells;
// Whether any cell may have been written since the cells were last zeroed (none has, as the
// program starts): creating the store then leaves the cells' pages untouched.
bool g_cellsWritten = false;
bool g_created = false;
std::function<void(int, const char*)> g_typeErrorHandler;

constexpr int kMaxLongText = 255;
constexpr int kMaxInlineText = 9;

// The cells of the worksheet window that may be other than zero, one bit per window position:
// every access to a window field's cell sets its bit, so a cell is known to be zero from the
// moment the worksheet routines zeroed the window to the next access of that cell.
constexpr TWindowCells kAllWindowCells = {~uint64_t{0}, ~uint64_t{0}, (uint64_t{1} << (WINDOW_CELL_COUNT - 128)) - 1};
// All bits start set: a window cell counts as known to be zero only after MarkWorksheetWindowZero.
TWindowCells g_windowTouched = kAllWindowCells;

inline void MarkWindowCell(int field) {
  const int position = WindowPosition(field);
  // The position is split into word and bit: position 70 sets bit 6 of word 1. Fields without a
  // window position are ignored.
  if (position >= 0) g_windowTouched[static_cast<size_t>(position) / 64] |= uint64_t{1} << (position % 64);
}

// The way to a cell that may be changed. The caller must have tested the number with IsValidField,
// since field 0 would wrap to a huge index. The marks are set even if the caller then writes
// nothing.
inline TFieldCell& Cell(int field) {
  // A cheap range test spares other fields the position lookup.
  if (field >= 710 && field <= 1199) MarkWindowCell(field);
  g_cellsWritten = true;
  return g_cells[static_cast<size_t>(field - 1)];
}

// A cell read and not changed: a window cell stays as zero as it was, so it is not marked.
inline const TFieldCell& ReadCell(int field) { return g_cells[static_cast<size_t>(field - 1)]; }

// Relies on the numeric types standing together in the enumeration, from dtNumeric to
// dtCurrencyCnt.
bool IsNumericType(uint8_t t) { return t >= dtNumeric && t <= dtCurrencyCnt; }

// Overlay refresh: the first overlay showing the field, or every one (`all`).
template <typename F>
void ForOverlays(int field, bool all, F&& f) {
  for (IFieldOverlay* e : ReturnViewEdits) {
    if (e && e->Tag() == field) {
      f(e);
      if (!all) return;
    }
  }
}

// The length picks the type: 9 characters are stored as dtSmallStr, 10 as dtString with hasText
// set, and anything beyond 255 is cut off. A rewrite can therefore switch a cell between the two
// text types.
void StoreText(TFieldCell& c, const QString& text) {
  c.text.clear();
  c.hasText = false;
  if (text.size() < 10) {
    c.type = dtSmallStr;
    c.text = text.left(kMaxInlineText);
  } else {
    c.type = dtString;
    c.text = text.left(kMaxLongText);
    c.hasText = true;
  }
}
}  // namespace

// ---- cell --------------------------------------------------------------------------------

TFieldCell::~TFieldCell() = default;
// A move hands over the list and the records; the source keeps its type but no longer owns them.
TFieldCell::TFieldCell(TFieldCell&& other) noexcept = default;
TFieldCell& TFieldCell::operator=(TFieldCell&& other) noexcept = default;

// The list and the records are owned by one cell alone, so a copy duplicates them instead of
// sharing the pointers.
TFieldCell::TFieldCell(const TFieldCell& o)
    : type(o.type), declaredType(o.declaredType), value(o.value), check(o.check), hasText(o.hasText), text(o.text) {
  if (o.list) list = std::make_unique<QStringList>(*o.list);
  if (o.records) records = std::make_unique<TWorksheetRecordList>(*o.records);
}

TFieldCell& TFieldCell::operator=(const TFieldCell& o) {
  if (this != &o) {
    // The owned payloads are copied first, so a failed copy leaves the cell as it was.
    std::unique_ptr<QStringList> listCopy = o.list ? std::make_unique<QStringList>(*o.list) : nullptr;
    std::unique_ptr<TWorksheetRecordList> recordsCopy =
        o.records ? std::make_unique<TWorksheetRecordList>(*o.records) : nullptr;
    type = o.type;
    declaredType = o.declaredType;
    value = o.value;
    check = o.check;
    hasText = o.hasText;
    text = o.text;
    list = std::move(listCopy);
    records = std::move(recordsCopy);
  }
  return *this;
}

void TFieldCell::Zero() {
  type = dtNone;
  declaredType = dtNone;
  value = 0.0;
  check = 0;
  hasText = false;
  text = QString();
  list.reset();
  records.reset();
}

bool TFieldCell::operator==(const TFieldCell& o) const {
  if (type != o.type || declaredType != o.declaredType || value != o.value || check != o.check ||
      hasText != o.hasText || text != o.text)
    return false;
  // A missing list differs from an empty one; two present lists are compared by content. The
  // records follow the same rule.
  if (bool(list) != bool(o.list) || (list && *list != *o.list)) return false;
  if (bool(records) != bool(o.records) || (records && *records != *o.records)) return false;
  return true;
}

// ---- life cycle --------------------------------------------------------------------------

void CreateFieldStore() {
  if (g_cellsWritten)
    for (TFieldCell& c : g_cells) c.Zero();
  // The loop above works on the array directly and not through Cell, so the flag can be lowered
  // for a store that is zero throughout.
  g_cellsWritten = false;
  g_windowTouched = kAllWindowCells;
  g_created = true;
}

void FreeFieldStore() {
  ClearAllFields();
  // Clearing leaves number, checkbox and short text cells their types, and declared types too;
  // zeroing removes these as well.
  for (TFieldCell& c : g_cells) c.Zero();
  g_cellsWritten = false;
  g_windowTouched = kAllWindowCells;
  g_created = false;
}

bool FieldStoreExists() { return g_created; }

void SetReturnDefaults() {
  if (!g_created) return;
  // Fields 9, 19, 33 and 142 belong to radio pairs, so checking them also clears 10, 20, 34 and
  // 143.
  for (int f : {9, 19, 30, 33, 142, 178, 181, 184, 193}) SetFieldChecked(f);
  for (int f : {2156, 2450, 2451, 2452, 2453}) SetFieldInt(f, 0);
  SetFieldStr(997, QStringLiteral("11110047"));
  SetFieldInt(514, -1);
  SetFieldUnchecked(2215);
  SetFieldUnchecked(2577);
  if (CGTMode) {
    SetFieldStr(997, QStringLiteral("11110047"));
    SetFieldInt(514, -1);
    SetFieldInt(587, -1);
  }
  SetFieldChecked(2363);
  // Writing 0 is not idle: it gives a cell that is still untyped the type dtCurrency.
  for (int f : {2608, 2614, 2676, 2680, 2681, 2682, 2684, 2685, 89,   2686, 2687, 2688,
                2689, 2690, 2691, 2692, 2699, 2700, 2701, 2704, 2705, 2706, 2708})
    SetFieldVal(f, 0);
}

// Empties a cell according to its type. Numbers, checkboxes and short texts keep their type, while
// a long text, a list or worksheets fall back to dtNone, so that the next setter chooses the type
// anew.
void ClearFieldCell(TFieldCell& c) {
  switch (c.type) {
    case dtString:
      // A dtString cell that holds no text is left alone and keeps its type.
      if (c.hasText) {
        c.text.clear();
        c.hasText = false;
        c.type = dtNone;
      }
      break;
    case dtSmallStr: c.text.clear(); break;
    case dtCheckbox: c.check = 0; break;
    case dtList:
      if (c.list) {
        c.list.reset();
        c.type = dtNone;
      }
      break;
    case dtWorksheet:
      c.records.reset();
      c.type = dtNone;
      break;
    default:
      c.value = 0.0;
      c.check = 0;
      break;
  }
}

void ClearField(int field) {
  if (!IsValidField(field)) return;
  // A blank untyped cell stays as it is: it is not reached, so a window cell that was zero is
  // still known to be.
  const TFieldCell& c = ReadCell(field);
  // The bits of the number are compared, not its value: negative zero equals 0.0 but is not a
  // zeroed cell, so it goes on to be cleared.
  if (c.type == dtNone && c.check == 0 && std::bit_cast<uint64_t>(c.value) == 0) return;
  ClearFieldCell(Cell(field));
}

void ClearAllFields() {
  ZeroWorksheetWindow();
  for (TFieldCell& c : g_cells) ClearFieldCell(c);
  // The loop bypasses the marks, so all are set again and no window cell is taken for zero.
  g_windowTouched = kAllWindowCells;
}

// ---- cell access -------------------------------------------------------------------------

bool IsValidField(int field) { return field >= 1 && field <= FIELD_COUNT; }

TFieldDataType GetFieldType(int field) {
  return IsValidField(field) ? static_cast<TFieldDataType>(Cell(field).type) : dtNone;
}

// The window mark is set when the pointer is handed out, not when it is used. A pointer kept
// beyond MarkWorksheetWindowZero must not be written through, as that change would go unmarked.
TFieldCell* FieldCell(int field) { return IsValidField(field) ? &Cell(field) : nullptr; }

const TWindowCells& TouchedWindowCells() { return g_windowTouched; }
// To be called only when every window cell really has been zeroed; a cell left with data would be
// taken for blank.
void MarkWorksheetWindowZero() { g_windowTouched = {}; }

// Frees the long text or the list that the old type held. The number is kept, so a change from
// dtCurrency to dtCurrencyCnt, for instance, does not lose the amount.
void SetFieldType(int field, TFieldDataType type) {
  if (!IsValidField(field)) return;
  TFieldCell& c = Cell(field);
  if (c.type == dtString) {
    c.text.clear();
    c.hasText = false;
  }
  if (c.type == dtList) c.list.reset();
  c.type = type;
}

void ResetField(int field, TFieldDataType type) {
  if (!IsValidField(field)) return;
  TFieldCell& c = Cell(field);
  c.Zero();
  c.type = type;
  // Zeroing cleared both types, so the declared one has to be set again along with the current
  // one.
  c.declaredType = type;
}

// ---- setters -----------------------------------------------------------------------------

void SetFieldVal(int field, double value, bool updateScreen) {
  if (!IsValidField(field)) return;
  TFieldCell& c = Cell(field);
  // An existing numeric type is kept; only an untyped cell becomes dtCurrency.
  if (c.type == dtNone) c.type = dtCurrency;
  if (!IsNumericType(c.type)) return FieldTypeError(field, "SetFieldVal");
  if (c.value != value) DataModified = true;
  c.value = value;
  // The overlay is refreshed even when the value did not change, but only the first one with this
  // field.
  if (!CGTMode && updateScreen) ForOverlays(field, false, [&](IFieldOverlay* e) { e->SetNumValue(value); });
}

void SetFieldInt(int field, int64_t value, bool updateScreen) {
  // A double holds whole numbers exactly up to 2^53; larger ones may be rounded.
  SetFieldVal(field, static_cast<double>(value), updateScreen);
}

void SetFieldStr(int field, const QString& text, bool updateScreen) {
  if (!IsValidField(field)) return;
  TFieldCell& c = Cell(field);
  if (c.type == dtNone) c.type = dtSmallStr;
  if (c.type != dtString && c.type != dtSmallStr) return FieldTypeError(field, "SetFieldStr");
  // The comparison needs the old text, so it must come before StoreText.
  if (text != GetFieldStr(field)) DataModified = true;
  StoreText(c, text);
  if (!CGTMode && updateScreen) ForOverlays(field, false, [&](IFieldOverlay* e) { e->SetValueText(text); });
}

// The cell takes ownership and frees its former list, which ends pointers obtained from
// GetFieldLst. A null list changes nothing.
void SetFieldLst(int field, std::unique_ptr<QStringList> list) {
  if (!IsValidField(field) || !list) return;
  TFieldCell& c = Cell(field);
  if (c.type == dtNone) c.type = dtList;
  if (c.type != dtList) return FieldTypeError(field, "SetFieldLst");
  c.list = std::move(list);
}

void SetFieldLst(int field, const QStringList& lines) {
  if (!IsValidField(field)) return;
  TFieldCell& c = Cell(field);
  if (c.list && c.list.get() == &lines) return;  // changed in place: nothing to store
  SetFieldLst(field, std::make_unique<QStringList>(lines));
}

// The other button of a two-way choice, or 0, which is no field number, when there is none. In
// each pair the second number is the first plus 1, and SetFieldChecked relies on that; a new pair
// must keep to it.
int RadioPartner(int field) {
  static constexpr std::pair<int, int> kPairs[] = {{9, 10},    {17, 18},   {19, 20},   {33, 34},   {132, 133},
                                                   {134, 135}, {136, 137}, {138, 139}, {140, 141}, {142, 143}};
  for (auto [a, b] : kPairs) {
    if (field == a) return b;
    if (field == b) return a;
  }
  return 0;
}

void SetFieldChecked(int field) {
  if (!IsValidField(field)) return;
  TFieldCell& c = Cell(field);
  if (c.type == dtNone) c.type = dtCheckbox;
  if (c.type != dtCheckbox) return FieldTypeError(field, "SetFieldChecked");
  const int partner = RadioPartner(field);
  if (!partner) {
    c.check = 1;
    return;
  }
  // The pair is walked from its lower number whichever side was asked for: checking 10 gives low =
  // 9, clears 9 and then sets 10.
  const int low = std::min(field, partner);
  for (int f : {low, low + 1}) {
    TFieldCell& m = Cell(f);
    if (f == field) {
      if (m.check == 0) DataModified = true;
      m.check = 1;
      if (!CGTMode) ForOverlays(f, true, [](IFieldOverlay* e) { e->SetText(QStringLiteral("X")); });
    } else {
      // The partner's type is neither tested nor changed.
      if (m.check == 1) DataModified = true;
      m.check = 0;
      if (!CGTMode) ForOverlays(f, true, [](IFieldOverlay* e) { e->SetText(QString()); });
    }
  }
}

// Leaves a radio partner alone, so both sides of a pair can end up unchecked.
void SetFieldUnchecked(int field) {
  if (!IsValidField(field)) return;
  TFieldCell& c = Cell(field);
  if (c.type == dtNone) c.type = dtCheckbox;
  if (c.type != dtCheckbox) return FieldTypeError(field, "SetFieldUnchecked");
  if (c.check == 1) DataModified = true;
  c.check = 0;
  if (!CGTMode) {
    for (IFieldOverlay* e : ReturnViewEdits) {
      // Overlays that are already blank are passed over, and the first one with text is cleared.
      if (e && e->Tag() == field && !e->Text().isEmpty()) {
        e->SetText(QString());
        break;
      }
    }
  }
}

// ---- readers -----------------------------------------------------------------------------

double GetFieldVal(int field, bool zeroTiny) {
  if (!IsValidField(field)) return 0.0;
  const TFieldCell& c = ReadCell(field);
  // An untyped cell passes this test and yields its number without a report.
  if (c.type > dtCurrencyCnt) {
    FieldTypeError(field, "GetFieldVal");
    return 0.0;
  }
  // An entered zero is stored as a tiny positive amount. With zeroTiny a value of 0.004 reads as
  // 0, while 0.005 and negative amounts come back unchanged.
  if (zeroTiny && c.value > 0.0 && c.value < 0.005) return 0.0;
  return c.value;
}

int64_t GetFieldRounded(int field) { return RoundToInt(GetFieldVal(field, false)); }

QString GetFieldStr(int field) {
  if (!IsValidField(field)) return {};
  const TFieldCell& c = ReadCell(field);
  switch (c.type) {
    case dtNone: return {};
    case dtSmallStr: return c.text;
    case dtString: return c.hasText ? c.text : QString();
    default: FieldTypeError(field, "GetFieldStr"); return {};
  }
}

// The cell still owns the returned list, and edits made through the pointer do not raise
// DataModified. The result is null when no list has been stored.
QStringList* GetFieldLst(int field) {
  if (!IsValidField(field)) return nullptr;
  TFieldCell& c = Cell(field);
  if (c.type != dtNone && c.type != dtList) {
    FieldTypeError(field, "GetFieldLst");
    return nullptr;
  }
  return c.list.get();
}

QString GetFieldLstText(int field) {
  if (!IsValidField(field)) return {};
  const TFieldCell& c = ReadCell(field);
  if (c.type != dtNone && c.type != dtList) {
    FieldTypeError(field, "GetFieldLst");
    return {};
  }
  if (!c.list) return {};
  // Line breaks stand only between the lines; GetFieldAsText also puts one after the last.
  return c.list->join(QStringLiteral("\r\n"));
}

bool FieldChecked(int field) {
  if (!IsValidField(field)) return false;
  const TFieldCell& c = ReadCell(field);
  if (c.type != dtNone && c.type != dtCheckbox) {
    FieldTypeError(field, "FieldChecked");
    return false;
  }
  return c.check == 1;
}

// Not the plain opposite of FieldChecked: for an invalid number or a cell of another type both
// return false.
bool FieldNotChecked(int field) {
  if (!IsValidField(field)) return false;
  const TFieldCell& c = ReadCell(field);
  if (c.type != dtNone && c.type != dtCheckbox) {
    FieldTypeError(field, "FieldNotChecked");
    return false;
  }
  return c.check == 0;
}

// Whole numbers take a short path; others are rounded as decimal text. For 12.345 at 2 places the
// digits are 12345 and the exponent 1, so keep = 4, "1234" is followed by a 5 and becomes "1235",
// and the point goes in before the last two.
QString FormatFixed(double value, int decimals) {
  // Round on the decimal digits of the value's 15-significant-digit text, halves away from
  // zero, so that 12.345 shows 12.35 as it reads.
  if (!std::isfinite(value)) return QString::number(value);
  // A whole number below 10^15 is its own 15-digit text: nothing to round.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    // Sign, 15 digits, point and 20 zeros make at most 37 characters; more places than 20 are
    // therefore appended to the QString below.
    char whole[48];
    char* end = std::to_chars(whole, whole + 24, static_cast<int64_t>(value)).ptr;
    if (decimals > 0 && decimals <= 20) {
      *end++ = '.';
      end = std::fill_n(end, decimals, '0');
    }
    QString out = QString::fromLatin1(whole, end - whole);
    if (decimals > 20) out += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return out;
  }
  // The 15 significant digits, exactly as printf's "%.14e" gives them.
  char buf[40];
  const auto [bufEnd, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  *bufEnd = '\0';
  // buf: d.dddddddddddddde[+-]XX
  char digits[15];
  digits[0] = buf[0];
  std::memcpy(digits + 1, buf + 2, 14);
  // The digit, the point, 14 more digits and the "e" fill places 0 to 16, so the signed exponent
  // starts at 17.
  const int exponent = std::atoi(buf + 17);
  // digits[i] has the weight 10^(exponent - i); keep those with weight >= 10^-decimals.
  const int keep = exponent + decimals + 1;
  std::string kept;
  if (keep > 0) {
    kept.assign(digits, static_cast<size_t>(std::min(keep, 15)));
    while (static_cast<int>(kept.size()) < keep) kept += '0';
    if (keep < 15 && digits[keep] >= '5') {
      // A round-up carries through the nines: 9.996 at 2 places keeps "999", turns it into "000"
      // and puts a 1 in front, giving "10.00".
      int i = static_cast<int>(kept.size()) - 1;
      while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
      if (i >= 0)
        ++kept[static_cast<size_t>(i)];
      else
        kept.insert(kept.begin(), '1');
    }
  } else if (keep == 0 && digits[0] >= '5') {
    // The first digit lies just behind the last place kept: 0.007 at 2 places has keep = 0 and
    // rounds up to 0.01. With a negative keep the result is zero.
    kept = "1";
  }
  // kept now holds the integer value of |value| * 10^decimals.
  while (static_cast<int>(kept.size()) <= decimals) kept.insert(kept.begin(), '0');
  // A negative value that rounds to nothing loses its sign: -0.001 at 2 places shows "0.00".
  const bool zero = kept.find_first_not_of('0') == std::string::npos;
  std::string out;
  out.reserve(kept.size() + 2);
  if (value < 0 && !zero) out += '-';
  out.append(kept, 0, kept.size() - static_cast<size_t>(decimals));
  if (decimals > 0) {
    out += '.';
    out.append(kept, kept.size() - static_cast<size_t>(decimals));
  }
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString GetFieldAsText(int field) {
  if (!IsValidField(field)) return {};
  const TFieldCell& c = ReadCell(field);
  // Amounts under 0.001 in size show as blank, the same limit FieldEmpty uses.
  if (IsNumericType(c.type) && std::fabs(c.value) < 0.001) return {};
  switch (c.type) {
    case dtNumeric: return QString::number(GetFieldRounded(field));
    case dtCurrency: return FormatFixed(c.value, 0);
    case dtCurrencyCnt: return FormatFixed(c.value, 2);
    case dtString:
    case dtSmallStr: return c.text;
    case dtCheckbox: return c.check ? QStringLiteral("X") : QString();
    case dtList: {
      if (!c.list || c.list->isEmpty()) return {};
      QString out;
      for (const QString& line : *c.list) out += line + QStringLiteral("\r\n");
      return out;
    }
    default: return {};
  }
}

bool FieldEmpty(int field) {
  if (!IsValidField(field)) return true;
  const TFieldCell& c = ReadCell(field);
  switch (c.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: return std::fabs(c.value) < 0.001;
    case dtString:
    case dtSmallStr: return c.text.trimmed().isEmpty();
    case dtCheckbox: return c.check == 0;
    case dtList: return !c.list || c.list->isEmpty();
    // The cell's own records are not consulted; the worksheet routine decides, given the field
    // number less 751.
    case dtWorksheet: return NoWorksheets(field - 751);
    default: return true;
  }
}

bool FieldNotEmpty(int field) { return !FieldEmpty(field); }

// Without a handler nothing happens here, and the caller carries on with its empty result or
// leaves the field unchanged.
void FieldTypeError(int field, const char* routine) {
  if (g_typeErrorHandler) g_typeErrorHandler(field, routine);
}

void SetFieldTypeErrorHandler(std::function<void(int, const char*)> handler) {
  g_typeErrorHandler = std::move(handler);
}
const TProgramHookRegistration kTypeErrorSeam("SetFieldTypeErrorHandler",
                                              "a diagnostic: the program lets a wrong-type access pass silently");
