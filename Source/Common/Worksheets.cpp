#include "Worksheets.h"

#include "LodgedReturn.h"

#include <algorithm>
#include <cmath>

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
  for (int f : WorksheetWindowFields())
    if (TFieldCell* c = FieldCell(f); !IsZeroCell(*c)) c->Zero();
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

void SelectWorksheet(int kind, int number) {
  CurrentWorksheetKind = kind;
  ZeroWorksheetWindow();
  TWorksheetRecordList* records = EnsureWorksheetRecords(kind);
  if (!records) return;
  for (const TWorksheetRecord& r : *records)
    if (r.number == number)
      if (TFieldCell* c = FieldCell(r.field)) *c = r.cell;
}

namespace {
// The window's filled fields as the records of worksheet `number`, moved out of the window: each
// record goes in front of the ones before it, so the block is in descending field order.
TWorksheetRecordList TakeWindowBlock(int number) {
  TWorksheetRecordList block;
  const std::vector<int>& fields = WorksheetWindowFields();
  for (auto f = fields.rbegin(); f != fields.rend(); ++f) {
    TFieldCell& c = *FieldCell(*f);
    if (!CellTextEmpty(c)) block.push_back(TWorksheetRecord{static_cast<uint16_t>(number), *f, std::move(c)});
  }
  return block;
}

// Puts the block where the worksheet's old records stood (after the others when it had none);
// the old records go.
void ReplaceWorksheetRecords(TWorksheetRecordList& records, int number, TWorksheetRecordList&& block) {
  size_t first = records.size(), last = 0, count = 0;
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].number == number) {
      first = std::min(first, i);
      last = i;
      ++count;
    }
  if (count > 0 && last - first + 1 == count) {
    // The usual case, one run of records: replaced where it stands.
    const auto at = records.begin() + static_cast<std::ptrdiff_t>(first);
    if (count == block.size()) {
      std::move(block.begin(), block.end(), at);
    } else {
      records.erase(at, at + static_cast<std::ptrdiff_t>(count));
      records.insert(records.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(block.begin()),
                     std::make_move_iterator(block.end()));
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
  if (TWorksheetRecordList* records = WorksheetRecords(kind)) {
    if (CellTextEmpty(*FieldCell(WORKSHEET_NAME_FIELD)))
      SetFieldStr(WORKSHEET_NAME_FIELD, QStringLiteral("Worksheet No ") + QString::number(number), false);
    ReplaceWorksheetRecords(*records, number, TakeWindowBlock(number));
  }
  WorksheetNameCache.reset();
  CurrentWorksheetKind = 0;
  CurrentWorksheetNumber = 0;
  ZeroWorksheetWindow();
}

void LoadWorksheetFields(const TWorksheetRecordList* records, int number) {
  if (!records) return;
  ZeroWorksheetWindow();
  for (const TWorksheetRecord& r : *records)
    if (r.number == number) ApplyRecordValue(r);
}

void CopyWorksheetCells(const TWorksheetRecordList* records, int number) {
  if (!records) return;
  ZeroWorksheetWindow();
  for (const TWorksheetRecord& r : *records)
    if (r.number == number && IsValidField(r.field)) *FieldCell(r.field) = r.cell;
}

bool DeleteWorksheetRecord(int kind, int number) {
  if (!HasWorksheets(kind)) return true;
  TWorksheetRecordList* records = WorksheetRecords(kind);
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
  int highest = 0;
  for (const TWorksheetRecord& r : *records) highest = std::max<int>(highest, r.number);
  return highest;
}

std::vector<int> WorksheetNumbers(int kind) {
  std::vector<int> numbers;
  if (const TWorksheetRecordList* records = WorksheetRecords(kind))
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
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  if (!records) return {};
  QVariant value;
  for (const TWorksheetRecord& r : *records) {
    if (r.number != index + 1 || r.field != field) continue;
    switch (r.cell.type) {
      case dtCurrency:
      case dtCurrencyCnt: value = r.cell.value; break;
      case dtString: value = r.cell.hasText ? r.cell.text : QString(); break;
      case dtSmallStr: value = r.cell.text; break;
      case dtCheckbox: value = r.cell.check != 0; break;
      default: break;
    }
  }
  return value;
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

void FormatWorksheetAmounts(bool withCents) {
  auto put = [](int from, int to, int decimals) {
    SetFieldStr(to, QStringLiteral(" ") + QString::asprintf("%.*f", decimals, GetFieldVal(from, false)), true);
  };
  static constexpr std::pair<int, int> kMain[] = {{711, 2157}, {712, 2158}, {717, 2163}, {718, 2164},
                                                  {719, 2165}, {720, 2166}, {722, 2168}};
  static constexpr std::pair<int, int> kCentsOnly[] = {{726, 2280}, {727, 2182}, {728, 2183}, {729, 2184},
                                                       {730, 2185}, {731, 2186}, {732, 2187}, {733, 2188},
                                                       {734, 2189}, {735, 2190}, {736, 2191}, {737, 2192}};
  static constexpr std::pair<int, int> kAlwaysCents[] = {
      {713, 2159}, {714, 2160}, {715, 2161}, {716, 2162}, {721, 2167}};
  for (auto [from, to] : kMain) put(from, to, withCents ? 2 : 0);
  if (withCents)
    for (auto [from, to] : kCentsOnly) put(from, to, 2);
  for (auto [from, to] : kAlwaysCents) put(from, to, 2);
}

QString GetCellText(const TFieldCell& cell) {
  if (cell.type == dtSmallStr) return cell.text;
  if (cell.type == dtString && cell.hasText) return cell.text;
  return {};
}
