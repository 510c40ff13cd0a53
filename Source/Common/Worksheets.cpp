#include "Worksheets.h"

#include "LodgedReturn.h"
#include "WorksheetWindow.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

int CurrentWorksheetKind = 0;
int CurrentWorksheetNumber = 0;
std::unique_ptr<QStringList> WorksheetNameCache;

int DepreciationWorksheetKind = 0;
bool DepreciationAmountsExist = false;
QString RentalDepreciationLookupKey;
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

bool IsStorableWorksheetNumber(int number) { return number >= 0 && number <= MAX_WORKSHEET_NUMBER; }

const std::vector<int>& WorksheetWindowFields() {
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
  return c.type == dtNone && c.declaredType == dtNone && c.value == 0.0 && !std::signbit(c.value) && c.check == 0 &&
         !c.hasText && c.text.isNull() && !c.list && !c.records;
}

// Calls `visit(field, cell)` on each window cell that may be other than zero (the others are
// zero), from the last position to the first: descending field order within each run, the
// second run first.
template <typename Visit>
void ForEachTouchedWindowCell(Visit&& visit) {
  const TWindowCells touched = TouchedWindowCells();
  for (int word = static_cast<int>(touched.size()) - 1; word >= 0; --word) {
    for (uint64_t bits = touched[static_cast<size_t>(word)]; bits != 0;) {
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
  MarkWorksheetWindowZero();
}

TWorksheetRecordList* WorksheetRecords(int kind) {
  TFieldCell* c = FieldCell(WORKSHEET_LIST_BASE + kind);
  if (!c || c->type != dtWorksheet) return nullptr;
  return c->records.get();
}

namespace {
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

// ---- the index of a record list ------------------------------------------------------------

namespace {
// Where the records of one worksheet stand in its kind's list.
struct TRun {
  size_t first = 0;
  size_t count = 0;  // 0: the worksheet has no records
};

struct TListIndex {
  // The list as the index last saw it: a list that was changed behind the index's back (moved
  // storage or another length) is indexed afresh.
  const TWorksheetRecord* data = nullptr;
  size_t size = 0;
  bool spread = false;     // some worksheet's records are not one run: the list is walked
  std::vector<TRun> runs;  // by worksheet number
};

int g_indexScopes = 0;
bool g_indexEnabled = true;
std::unordered_map<const TWorksheetRecordList*, TListIndex> g_indexes;

void BuildIndex(TListIndex& index, const TWorksheetRecordList& records) {
  index.data = records.data();
  index.size = records.size();
  index.spread = false;
  index.runs.clear();
  for (size_t i = 0; i < records.size(); ++i) {
    const size_t n = records[i].number;
    if (n >= index.runs.size()) index.runs.resize(n + 1);
    TRun& run = index.runs[n];
    if (run.count == 0) {
      run = {i, 1};
    } else if (run.first + run.count == i) {
      ++run.count;
    } else {
      index.spread = true;
      index.runs.clear();
      return;
    }
  }
}

// The list looked up last and its index (the map's entries stay where they are until erased):
// a routine visiting every worksheet of a kind finds it without hashing.
const TWorksheetRecordList* g_lastList = nullptr;
TListIndex* g_lastIndex = nullptr;

// The index of a list; null outside a scope, for no list and for a spread-out list.
TListIndex* IndexOf(const TWorksheetRecordList* records) {
  if (!records || g_indexScopes == 0 || !g_indexEnabled) return nullptr;
  bool fresh = false;
  if (records != g_lastList) {
    auto [it, inserted] = g_indexes.try_emplace(records);
    fresh = inserted;
    g_lastList = records;
    g_lastIndex = &it->second;
  }
  TListIndex& index = *g_lastIndex;
  if (fresh || index.data != records->data() || index.size != records->size()) BuildIndex(index, *records);
  return index.spread ? nullptr : &index;
}

TRun RunOf(const TListIndex& index, int number) {
  return number >= 0 && static_cast<size_t>(number) < index.runs.size() ? index.runs[static_cast<size_t>(number)]
                                                                        : TRun{};
}

// Calls `visit` on each record of worksheet `number` in list order.
template <typename List, typename Visit>
void ForEachRecordOf(List* records, int number, Visit&& visit) {
  if (!records) return;
  if (const TListIndex* index = IndexOf(records)) {
    const TRun run = RunOf(*index, number);
    for (size_t i = run.first; i < run.first + run.count; ++i) visit((*records)[i]);
    return;
  }
  for (auto& r : *records)
    if (r.number == number) visit(r);
}
}  // namespace

TWorksheetIndexScope::TWorksheetIndexScope() { ++g_indexScopes; }

namespace {
void ForgetLastIndex() {
  g_lastList = nullptr;
  g_lastIndex = nullptr;
}
}  // namespace

TWorksheetIndexScope::~TWorksheetIndexScope() {
  if (--g_indexScopes == 0) {
    g_indexes.clear();
    ForgetLastIndex();
  }
}

void InvalidateWorksheetIndex(const TWorksheetRecordList* records) {
  if (g_indexes.empty()) return;
  ForgetLastIndex();
  if (records)
    g_indexes.erase(records);
  else
    g_indexes.clear();
}

void SetWorksheetIndexEnabled(bool enabled) {
  g_indexEnabled = enabled;
  g_indexes.clear();
  ForgetLastIndex();
}

// ---- selecting and storing -----------------------------------------------------------------

void SelectWorksheet(int kind, int number) {
  CurrentWorksheetKind = kind;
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
TWorksheetRecordList TakeWindowBlock(int number) {
  TWorksheetRecordList block;
  size_t touched = 0;
  for (uint64_t bits : TouchedWindowCells()) touched += static_cast<size_t>(std::popcount(bits));
  block.reserve(touched);
  ForEachTouchedWindowCell([&](int field, TFieldCell& c) {
    if (!CellTextEmpty(c)) block.push_back(TWorksheetRecord{static_cast<uint16_t>(number), field, std::move(c)});
    if (!IsZeroCell(c)) c.Zero();
  });
  MarkWorksheetWindowZero();
  return block;
}

// Puts the block where the worksheet's old records stood (after the others when it had none);
// the old records go.
void ReplaceWorksheetRecords(TWorksheetRecordList& records, int number, TWorksheetRecordList&& block) {
  TListIndex* index = IndexOf(&records);
  size_t first = records.size(), count = 0;
  bool oneRun = true;
  if (index) {
    if (const TRun run = RunOf(*index, number); run.count > 0) first = run.first, count = run.count;
  } else {
    size_t last = 0;
    for (size_t i = 0; i < records.size(); ++i)
      if (records[i].number == number) {
        first = std::min(first, i);
        last = i;
        ++count;
      }
    oneRun = count == 0 || last - first + 1 == count;
  }
  if (oneRun) {
    // The usual case, one run of records: replaced where it stands (a new worksheet's go last).
    const auto at = records.begin() + static_cast<std::ptrdiff_t>(first);
    if (count == block.size()) {
      std::move(block.begin(), block.end(), at);
    } else {
      records.erase(at, at + static_cast<std::ptrdiff_t>(count));
      records.insert(records.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(block.begin()),
                     std::make_move_iterator(block.end()));
    }
    if (index) {
      // The runs behind this one moved by the change in its length.
      if (block.size() != count)
        for (TRun& run : index->runs)
          if (run.count > 0 && run.first > first) run.first = run.first - count + block.size();
      if (static_cast<size_t>(number) >= index->runs.size()) index->runs.resize(static_cast<size_t>(number) + 1);
      index->runs[static_cast<size_t>(number)] = {first, block.size()};
      index->data = records.data();
      index->size = records.size();
    }
    return;
  }
  // Records spread out: the new ones go where the last of them stood.
  size_t insertAt = records.size();
  size_t kept = 0;
  bool removed = false;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].number == number) {
      insertAt = kept;
      removed = true;
    } else {
      if (kept != i) records[kept] = std::move(records[i]);
      ++kept;
    }
  }
  records.resize(kept);
  if (!removed) insertAt = records.size();
  records.insert(records.begin() + static_cast<std::ptrdiff_t>(insertAt), std::make_move_iterator(block.begin()),
                 std::make_move_iterator(block.end()));
}
}  // namespace

void StoreWorksheet(int kind, int number) {
  CurrentWorksheetKind = kind;
  CurrentWorksheetNumber = number;
  if (!IsStorableWorksheetNumber(number)) {
    // Refused whole: the window is emptied as a store empties it, and nothing is stored.
    ZeroWorksheetWindow();
    WorksheetNameCache.reset();
    CurrentWorksheetKind = 0;
    CurrentWorksheetNumber = 0;
    throw EWorksheetLimit();
  }
  if (TWorksheetRecordList* records = WorksheetRecords(kind)) {
    if (CellTextEmpty(*FieldCell(WORKSHEET_NAME_FIELD)))
      SetFieldStr(WORKSHEET_NAME_FIELD, QStringLiteral("Worksheet No ") + QString::number(number), false);
    ReplaceWorksheetRecords(*records, number, TakeWindowBlock(number));
  } else {
    ZeroWorksheetWindow();
  }
  WorksheetNameCache.reset();
  CurrentWorksheetKind = 0;
  CurrentWorksheetNumber = 0;
}

void LoadWorksheetFields(const TWorksheetRecordList* records, int number) {
  if (!records) return;
  ZeroWorksheetWindow();
  ForEachRecordOf(records, number, ApplyRecordValue);
}

void CopyWorksheetCells(const TWorksheetRecordList* records, int number) {
  if (!records) return;
  ZeroWorksheetWindow();
  ForEachRecordOf(records, number, [](const TWorksheetRecord& r) {
    if (IsValidField(r.field)) *FieldCell(r.field) = r.cell;
  });
}

void SelectWorksheetFields(int kind, int number, const TWindowFieldSet& fields) {
  CurrentWorksheetKind = kind;
  ZeroWorksheetWindow();
  TWorksheetRecordList* records = EnsureWorksheetRecords(kind);
  ForEachRecordOf(records, number, [&](const TWorksheetRecord& r) {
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
  if (!records || !IsStorableWorksheetNumber(number)) return false;
  // A store writes the window's filled fields in descending order where the records stood.
  const TWorksheetRecord* previous = nullptr;
  bool asStored = true, named = false;
  ForEachRecordOf(records, number, [&](const TWorksheetRecord& r) {
    if (previous && (&r != previous + 1 || r.field >= previous->field)) asStored = false;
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
    if (CellTextEmpty(cell) ? stored != nullptr : !(stored && *stored == cell)) return false;
  }
  return true;
}

void ReleaseWorksheetWindow() {
  ZeroWorksheetWindow();
  WorksheetNameCache.reset();
  CurrentWorksheetKind = 0;
  CurrentWorksheetNumber = 0;
}

bool DeleteWorksheetRecord(int kind, int number) {
  if (!HasWorksheets(kind)) return true;
  TWorksheetRecordList* records = WorksheetRecords(kind);
  InvalidateWorksheetIndex(records);
  std::erase_if(*records, [number](const TWorksheetRecord& r) { return r.number == number; });
  for (TWorksheetRecord& r : *records)
    if (r.number > number) --r.number;
  return true;
}

void CopyWorksheets(int sourceKind, int destKind) {
  if (!HasWorksheets(sourceKind)) return;
  // Work on a copy: the destination may be the source's own field.
  const TWorksheetRecordList source = *WorksheetRecords(sourceKind);
  for (int n : WorksheetNumbers(sourceKind)) {
    SelectWorksheet(destKind, n);
    for (const TWorksheetRecord& r : source)
      if (r.number == n) ApplyRecordValue(r);
    StoreWorksheet(destKind, n);
  }
}

TWorksheetRecord CopyWorksheetRecord(const TWorksheetRecord& record, int newNumber) {
  TWorksheetRecord copy{static_cast<uint16_t>(newNumber), record.field, record.cell};
  copy.cell.declaredType = record.cell.type;
  return copy;
}

int GetWorksheetCount(int kind) {
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  if (!records) return 0;
  if (const TListIndex* index = IndexOf(records)) {
    for (size_t n = index->runs.size(); n-- > 0;)
      if (index->runs[n].count > 0) return static_cast<int>(n);
    return 0;
  }
  int highest = 0;
  for (const TWorksheetRecord& r : *records) highest = std::max<int>(highest, r.number);
  return highest;
}

std::vector<int> WorksheetNumbers(int kind) {
  std::vector<int> numbers;
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  if (const TListIndex* index = IndexOf(records)) {
    for (size_t n = 1; n < index->runs.size(); ++n)
      if (index->runs[n].count > 0) numbers.push_back(static_cast<int>(n));
    return numbers;
  }
  if (records)
    for (const TWorksheetRecord& r : *records)
      if (r.number > 0) numbers.push_back(r.number);
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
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
    case dtString: return cell->hasText ? cell->text : QString();
    case dtSmallStr: return cell->text;
    default: return cell->check != 0;
  }
}

const TFieldCell* GetWorksheetValueCell(int kind, int index, int field) {
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  if (!records) return nullptr;
  // The last matching record that holds a value of a type read here.
  const TFieldCell* cell = nullptr;
  ForEachRecordOf(records, index + 1, [&](const TWorksheetRecord& r) {
    if (r.field != field) return;
    switch (r.cell.type) {
      case dtCurrency:
      case dtCurrencyCnt:
      case dtString:
      case dtSmallStr:
      case dtCheckbox: cell = &r.cell; break;
      default: break;
    }
  });
  return cell;
}

double GetWorksheetFieldVal(int kind, int index, int field) {
  const QVariant v = GetWorksheetValue(kind, index, field);
  if (!v.isValid()) return 0.0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) return 0.0;
  return d == ENTERED_ZERO ? 0.0 : d;
}

QString GetWorksheetFieldStr(int kind, int index, int field) {
  const QVariant v = GetWorksheetValue(kind, index, field);
  return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

double SumWorksheetField(int kind, int field) {
  const int count = GetWorksheetCount(kind);
  double sum = 0.0;
  for (int i = 0; i < count; ++i) sum += GetWorksheetFieldVal(kind, i, field);
  return sum;
}

bool WorksheetFieldsEmpty(int kind, const std::vector<int>& fields) {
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
