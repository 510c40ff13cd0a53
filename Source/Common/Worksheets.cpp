/*
 * Unpacks one worksheet at a time from its kind's record list into the shared window cells, packs
 * the filled cells back, and reads single stored values straight from the lists. An edit runs in a
 * fixed order: select, change the window through the field setters, store. The store moves the
 * cells out and leaves the window empty, so the worksheet must be selected again before further
 * work. The window, the current kind and number and the name cache are shared by the whole
 * program, so only one worksheet can be open at a time. After a partial selection the window lacks
 * the other fields, and a store would drop their records.
 */
#include "Worksheets.h"

#include "LodgedReturn.h"
#include "WorksheetWindow.h"

#include <algorithm>
#include <bit>
#include <cmath>

int CurrentWorksheetKind = 0;
int CurrentWorksheetNumber = 0;
std::unique_ptr<QStringList> WorksheetNameCache;

int DepreciationWorksheetKind = 0;
bool DepreciationAmountsExist = false;
QString RentalDepreciationLookupKey;
// The comma expression makes the registration part of an initializer, so it runs during static
// initialization without anyone calling it; the lambda itself runs later, at a session reset.
[[maybe_unused]] const bool g_depreciationLinkReset = (RegisterSessionReset([] {
                                                         DepreciationWorksheetKind = 0;
                                                         DepreciationAmountsExist = false;
                                                         RentalDepreciationLookupKey.clear();
                                                       }),
                                                       true);

EWorksheetLimit::EWorksheetLimit() : std::runtime_error(WorksheetLimitMessage().toStdString()) {}

QString WorksheetLimitMessage() {
  return QStringLiteral("A return can hold at most %1 worksheets of one kind. No further worksheet can be added.")
      .arg(MAX_WORKSHEET_NUMBER);
}

bool IsStorableWorksheetNumber(int number) { return number >= 1 && number <= MAX_WORKSHEET_NUMBER; }

bool IsStorableWorksheet(int kind, int number) {
  return IsStorableWorksheetNumber(number) || (kind == ANNUITY_RULING_KIND && number == 0);
}

const std::vector<int>& WorksheetWindowFields() {
  // Built once, on the first call: 40 fields, then 100, so 140 in all. The same two ranges are
  // written out in IsWorksheetWindowField and must change together with these loops.
  static const std::vector<int> fields = [] {
    std::vector<int> f;
    for (int i = 710; i <= 749; ++i) f.push_back(i);
    for (int i = 1100; i <= 1199; ++i) f.push_back(i);
    return f;
  }();
  return fields;
}

bool IsWorksheetWindowField(int field) { return (field >= 710 && field <= 749) || (field >= 1100 && field <= 1199); }

namespace {
// The cell is as TFieldCell::Zero leaves it.
bool IsZeroCell(const TFieldCell& c) {
  // Since -0.0 == 0.0 is true, the sign is tested separately; a cell holding -0.0 is not as Zero
  // leaves it.
  return c.type == dtNone && c.declaredType == dtNone && c.value == 0.0 && !std::signbit(c.value) && c.check == 0 &&
         !c.hasText && c.text.isNull() && !c.list && !c.records;
}

// Calls `visit(field, cell)` on each window cell that may be other than zero (the others are
// zero), from the last position to the first: descending field order within each run, the
// second run first.
template <typename Visit>
void ForEachTouchedWindowCell(Visit&& visit) {
  // Taken as a copy, because fetching a cell through FieldCell counts as touching it and the walk
  // must not depend on marks made while it runs.
  const TWindowCells touched = TouchedWindowCells();
  for (int word = static_cast<int>(touched.size()) - 1; word >= 0; --word) {
    for (uint64_t bits = touched[static_cast<size_t>(word)]; bits != 0;) {
      // Picks the highest set bit: for bits 1010 there are 60 leading zeros, giving bit 3; once
      // that is cleared, the next round gives bit 1.
      const int bit = 63 - std::countl_zero(bits);
      bits &= ~(uint64_t{1} << bit);
      const int field = WindowField(word * 64 + bit);
      visit(field, *FieldCell(field));
    }
  }
}

// GetFieldAsText of the cell would be empty; found without making the text.
bool CellTextEmpty(const TFieldCell& c) {
  switch (c.type) {
    case dtNumeric:
    case dtCurrency:
    // An amount smaller than 0.001 either way counts as empty, so 0.0005 gets no record when the
    // worksheet is stored, while -0.01 does.
    case dtCurrencyCnt: return std::fabs(c.value) < 0.001;
    case dtString:
    case dtSmallStr: return c.text.isEmpty();
    case dtCheckbox: return c.check == 0;
    case dtList: return !c.list || c.list->isEmpty();
    default: return true;
  }
}
}  // namespace

void ZeroWorksheetWindow() {
  ForEachTouchedWindowCell([](int, TFieldCell& c) {
    if (!IsZeroCell(c)) c.Zero();
  });
  // Must come after the walk, whose own cell accesses would otherwise leave the window marked as
  // touched.
  MarkWorksheetWindowZero();
}

TWorksheetRecordList* WorksheetRecords(int kind) {
  TFieldCell* c = FieldCell(WORKSHEET_LIST_BASE + kind);
  if (!c || c->type != dtWorksheet) return nullptr;
  return c->records.get();
}

namespace {
// Gives the kind an empty list the first time one of its worksheets is selected. StoreWorksheet
// relies on this: without a list it discards the window.
TWorksheetRecordList* EnsureWorksheetRecords(int kind) {
  TFieldCell* c = FieldCell(WORKSHEET_LIST_BASE + kind);
  if (!c) return nullptr;
  if (!c->records) {
    c->records = std::make_unique<TWorksheetRecordList>();
    c->type = dtWorksheet;
  }
  return c->records.get();
}

// Applies a stored cell to its field through the typed setters.
void ApplyRecordValue(const TWorksheetRecord& r) {
  const TFieldCell& c = r.cell;
  switch (c.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: SetFieldVal(r.field, c.value, false); break;
    case dtString: SetFieldStr(r.field, c.hasText ? c.text : QString(), false); break;
    case dtSmallStr: SetFieldStr(r.field, c.text, false); break;
    case dtCheckbox:
      if (c.check)
        SetFieldChecked(r.field);
      else
        SetFieldUnchecked(r.field);
      break;
    case dtList:
      if (c.list) SetFieldLst(r.field, *c.list);
      break;
    default: break;
  }
}
}  // namespace

namespace {
// Calls `visit` on each record of worksheet `number` in list order, found through the list's index.
template <typename Visit>
void ForEachRecordOf(const TWorksheetRecordList* records, int number, Visit&& visit) {
  if (!records) return;
  records->ForEachRecordOf(number, visit);
}
}  // namespace

// ---- selecting and storing -----------------------------------------------------------------

void SelectWorksheet(int kind, int number) {
  CurrentWorksheetKind = kind;
  // Zeroing first makes each window field without a record read as zero instead of keeping the
  // previous worksheet's value.
  ZeroWorksheetWindow();
  TWorksheetRecordList* records = EnsureWorksheetRecords(kind);
  ForEachRecordOf(records, number, [](const TWorksheetRecord& r) {
    if (TFieldCell* c = FieldCell(r.field)) *c = r.cell;
  });
}

namespace {
// The window's filled fields as the records of worksheet `number`, moved out of the window,
// which is left zeroed: each record goes in front of the ones before it, so the block is in
// descending field order.
std::vector<TWorksheetRecord> TakeWindowBlock(int number) {
  std::vector<TWorksheetRecord> block;
  size_t touched = 0;
  for (uint64_t bits : TouchedWindowCells()) touched += static_cast<size_t>(std::popcount(bits));
  // The count of touched cells is an upper bound on the records, so the block never has to grow
  // while cells are moved into it.
  block.reserve(touched);
  ForEachTouchedWindowCell([&](int field, TFieldCell& c) {
    // The cast keeps the number intact because StoreWorksheet has already refused anything above
    // MAX_WORKSHEET_NUMBER.
    if (!CellTextEmpty(c)) block.push_back(TWorksheetRecord{static_cast<uint16_t>(number), field, std::move(c)});
    // Tested after the move, which can leave the type or amount behind in the cell.
    if (!IsZeroCell(c)) c.Zero();
  });
  MarkWorksheetWindowZero();
  return block;
}

}  // namespace

void StoreWorksheet(int kind, int number) {
  CurrentWorksheetKind = kind;
  CurrentWorksheetNumber = number;
  if (!IsStorableWorksheet(kind, number)) {
    // Refused whole: the window is emptied as a store empties it, and nothing is stored.
    ZeroWorksheetWindow();
    WorksheetNameCache.reset();
    // The selection is cleared before the throw, so whoever catches it finds no worksheet open.
    CurrentWorksheetKind = 0;
    CurrentWorksheetNumber = 0;
    throw EWorksheetLimit();
  }
  if (TWorksheetRecordList* records = WorksheetRecords(kind)) {
    // An unnamed worksheet 3 becomes "Worksheet No 3". This has to happen before the block is
    // taken, and it means that even a blank window stores one record, so the worksheet continues
    // to exist.
    if (CellTextEmpty(*FieldCell(WORKSHEET_NAME_FIELD)))
      SetFieldStr(WORKSHEET_NAME_FIELD, QStringLiteral("Worksheet No ") + QString::number(number), false);
    // The block replaces the worksheet's records as a whole, so a field emptied in the window
    // loses its record.
    records->ReplaceWorksheet(number, TakeWindowBlock(number));
  } else {
    ZeroWorksheetWindow();
  }
  WorksheetNameCache.reset();
  CurrentWorksheetKind = 0;
  CurrentWorksheetNumber = 0;
}

void LoadWorksheetFields(const TWorksheetRecordList* records, int number) {
  // A null list leaves the window as it stands; it is not emptied.
  if (!records) return;
  ZeroWorksheetWindow();
  ForEachRecordOf(records, number, ApplyRecordValue);
}

void CopyWorksheetCells(const TWorksheetRecordList* records, int number) {
  if (!records) return;
  ZeroWorksheetWindow();
  ForEachRecordOf(records, number, [](const TWorksheetRecord& r) {
    // Copies the cell as stored, declared type included, where LoadWorksheetFields goes through
    // the typed setters. The field number is checked first because the cell pointer is
    // dereferenced directly.
    if (IsValidField(r.field)) *FieldCell(r.field) = r.cell;
  });
}

void SelectWorksheetFields(int kind, int number, const TWindowFieldSet& fields) {
  CurrentWorksheetKind = kind;
  ZeroWorksheetWindow();
  TWorksheetRecordList* records = EnsureWorksheetRecords(kind);
  ForEachRecordOf(records, number, [&](const TWorksheetRecord& r) {
    // The set limits window fields only; a record for a field outside the window is copied
    // regardless, just as SelectWorksheet copies it.
    if (!IsWorksheetWindowField(r.field) || fields.Contains(r.field))
      if (TFieldCell* c = FieldCell(r.field)) *c = r.cell;
  });
}

void LoadWorksheetFields(const TWorksheetRecordList* records, int number, const TWindowFieldSet& fields) {
  if (!records) return;
  ZeroWorksheetWindow();
  ForEachRecordOf(records, number, [&](const TWorksheetRecord& r) {
    if (!IsWorksheetWindowField(r.field) || fields.Contains(r.field)) ApplyRecordValue(r);
  });
}

bool WorksheetStoredAsLoaded(int kind, int number) {
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  if (!records || !IsStorableWorksheet(kind, number)) return false;
  // A store writes the window's filled fields in descending order where the records stood.
  const TWorksheetRecord* previous = nullptr;
  bool asStored = true, named = false;
  ForEachRecordOf(records, number, [&](const TWorksheetRecord& r) {
    // Fails when another worksheet's record lies between two of this one, or when the fields do
    // not strictly descend: 1199, 720, 710 passes, while 710, 720 or a repeated 720 does not.
    if (previous && (&r != previous + 1 || r.field >= previous->field)) asStored = false;
    // A store would drop such a record, since it writes nothing but filled window fields.
    if (!IsWorksheetWindowField(r.field) || CellTextEmpty(r.cell)) asStored = false;
    if (r.field == WORKSHEET_NAME_FIELD) named = true;
    previous = &r;
  });
  return asStored && named;
}

bool WorksheetUnchangedBy(int kind, int number, std::initializer_list<int> written) {
  if (!WorksheetStoredAsLoaded(kind, number)) return false;
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  for (int field : written) {
    if (!IsWorksheetWindowField(field)) return false;
    const TFieldCell* stored = nullptr;
    ForEachRecordOf(records, number, [&](const TWorksheetRecord& r) {
      if (r.field == field) stored = &r.cell;
    });
    const TFieldCell& cell = *FieldCell(field);
    // An empty cell agrees only with a missing record, and a filled one only with an equal record.
    // An amount of 0.0005 without a record therefore counts as unchanged.
    if (CellTextEmpty(cell) ? stored != nullptr : !(stored && *stored == cell)) return false;
  }
  return true;
}

void SettleWorksheetWindow(int kind, int number) {
  // Without a list, or with a number that cannot be stored, the real store and selection run
  // instead; for such a number the store throws EWorksheetLimit and the selection is not reached.
  if (!IsStorableWorksheet(kind, number) || !WorksheetRecords(kind)) {
    StoreWorksheet(kind, number);
    SelectWorksheet(kind, number);
    return;
  }
  if (CellTextEmpty(*FieldCell(WORKSHEET_NAME_FIELD)))
    SetFieldStr(WORKSHEET_NAME_FIELD, QStringLiteral("Worksheet No ") + QString::number(number), false);
  ForEachTouchedWindowCell([](int, TFieldCell& c) {
    // Clears what a store would leave out, such as an amount of 0.0004 or a text cell without
    // text, so that its type does not linger.
    if (CellTextEmpty(c) && !IsZeroCell(c)) c.Zero();
  });
  WorksheetNameCache.reset();
  CurrentWorksheetKind = kind;
  // A selection sets the kind but not the number, so after a store and a new selection the number
  // would be 0 as well.
  CurrentWorksheetNumber = 0;
}

void ReleaseWorksheetWindow() {
  // Changes made in the window are discarded here, so check WorksheetUnchangedBy first when fields
  // were set.
  ZeroWorksheetWindow();
  WorksheetNameCache.reset();
  CurrentWorksheetKind = 0;
  CurrentWorksheetNumber = 0;
}

bool DeleteWorksheetRecord(int kind, int number) {
  if (!HasWorksheets(kind)) return true;
  std::vector<TWorksheetRecord>& records = WorksheetRecords(kind)->Edit();
  // Erasing comes before renumbering: deleting 2 out of 1, 2, 3 turns 3 into 2, and in the other
  // order those records would be erased too.
  std::erase_if(records, [number](const TWorksheetRecord& r) { return r.number == number; });
  for (TWorksheetRecord& r : records)
    if (r.number > number) --r.number;
  return true;
}

void CopyWorksheets(int sourceKind, int destKind) {
  if (!HasWorksheets(sourceKind)) return;
  // Work on a copy: the destination may be the source's own field.
  const TWorksheetRecordList source = *WorksheetRecords(sourceKind);
  // Walks numbers from 1 up, so a worksheet kept under number 0 is not copied.
  for (int n : source.Numbers()) {
    // Loads what the destination already holds under this number. The source's values are then
    // laid over it, so fields that only the destination has filled survive the copy.
    SelectWorksheet(destKind, n);
    ForEachRecordOf(&source, n, ApplyRecordValue);
    StoreWorksheet(destKind, n);
  }
}

TWorksheetRecord CopyWorksheetRecord(const TWorksheetRecord& record, int newNumber) {
  TWorksheetRecord copy{static_cast<uint16_t>(newNumber), record.field, record.cell};
  // The copy declares the type it actually holds, whatever the original cell declared.
  copy.cell.declaredType = record.cell.type;
  return copy;
}

int GetWorksheetCount(int kind) {
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  // This is the highest number, not a tally: worksheets 1 and 3 alone give 3.
  return records ? records->HighestNumber() : 0;
}

std::vector<int> WorksheetNumbers(int kind) {
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  return records ? records->Numbers() : std::vector<int>{};
}

bool HasWorksheets(int kind) {
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  return records && !records->empty();
}

bool NoWorksheets(int kind) { return !HasWorksheets(kind); }

bool HasManagedFundWorksheets() { return HasWorksheets(799); }

QVariant GetWorksheetValue(int kind, int index, int field) {
  const TFieldCell* cell = GetWorksheetValueCell(kind, index, field);
  if (!cell) return {};
  switch (cell->type) {
    case dtCurrency:
    case dtCurrencyCnt: return cell->value;
    // A text cell without text still gives a valid QVariant holding a null string, which differs
    // from the invalid one returned for no record.
    case dtString: return cell->hasText ? cell->text : QString();
    case dtSmallStr: return cell->text;
    // Only check boxes get here, because GetWorksheetValueCell passes on no other remaining type.
    default: return cell->check != 0;
  }
}

// The pointer leads into the kind's record list, so use it before that list is changed.
const TFieldCell* GetWorksheetValueCell(int kind, int index, int field) {
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  if (!records) return nullptr;
  // The last matching record that holds a value of a type read here.
  const TFieldCell* cell = nullptr;
  // The index counts from 0 and worksheet numbers from 1: index 0 reads worksheet 1.
  ForEachRecordOf(records, index + 1, [&](const TWorksheetRecord& r) {
    if (r.field == field && HoldsWorksheetValue(r.cell)) cell = &r.cell;
  });
  return cell;
}

bool HoldsWorksheetValue(const TFieldCell& cell) {
  switch (cell.type) {
    case dtCurrency:
    case dtCurrencyCnt:
    case dtString:
    case dtSmallStr:
    case dtCheckbox: return true;
    default: return false;
  }
}

double GetWorksheetFieldVal(int kind, int index, int field) {
  return WorksheetCellFieldVal(GetWorksheetValueCell(kind, index, field));
}

double WorksheetCellFieldVal(const TFieldCell* cell) {
  if (!cell) return 0.0;
  double d = 0.0;
  if (cell->type == dtString || cell->type == dtSmallStr) {
    bool ok = false;
    // The conversion follows the C locale without group separators, so "1250.50" is read as a
    // number but "1,250.50" fails and counts as 0.
    d = QVariant(GetCellText(*cell)).toDouble(&ok);
    if (!ok) return 0.0;
  } else {
    d = cell->type == dtCheckbox ? (cell->check != 0 ? 1.0 : 0.0) : cell->value;
  }
  // ENTERED_ZERO is a marker in place of an amount; reading it as 0 keeps it out of sums.
  return d == ENTERED_ZERO ? 0.0 : d;
}

QString GetWorksheetFieldStr(int kind, int index, int field) {
  const QVariant v = GetWorksheetValue(kind, index, field);
  // Amounts and check boxes give an empty string; they are not converted to text.
  return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

double SumWorksheetField(int kind, int field) {
  const int count = GetWorksheetCount(kind);
  double sum = 0.0;
  // A number missing from the sequence simply adds 0.
  for (int i = 0; i < count; ++i) sum += GetWorksheetFieldVal(kind, i, field);
  return sum;
}

bool WorksheetFieldsEmpty(int kind, const std::vector<int>& fields) {
  // Only the presence of a readable record is tested, so a stored zero amount or an unchecked box
  // already makes the fields count as not empty.
  const int count = GetWorksheetCount(kind);
  for (int i = 0; i < count; ++i)
    for (int f : fields)
      if (GetWorksheetValue(kind, i, f).isValid()) return false;
  return true;
}

bool WorksheetFieldsEmpty(int kind, std::initializer_list<int> fields) {
  return WorksheetFieldsEmpty(kind, std::vector<int>(fields));
}

QString GetCellText(const TFieldCell& cell) {
  if (cell.type == dtSmallStr) return cell.text;
  if (cell.type == dtString && cell.hasText) return cell.text;
  return {};
}
