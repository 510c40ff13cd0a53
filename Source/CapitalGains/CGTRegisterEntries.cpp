#include "CGTRegisterEntries.h"

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "WorksheetRecordList.h"
#include "Worksheets.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {
constexpr int RegisterKind = 456;
constexpr int EntryField = 1198;

TWorksheetRecordList* RegisterRecords() { return WorksheetRecords(RegisterKind); }

// The entry number a stored worksheet keeps in field 1198: 0 when it has none (the field is
// empty or zero), -1 when the field holds something that is no entry number.
int StoredEntryNumber(int kind, int number) {
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  if (!records) return 0;
  const TFieldCell* cell = nullptr;
  records->ForEachRecordOf(number, [&](const TWorksheetRecord& r) {
    if (r.field == EntryField) cell = &r.cell;
  });
  if (!cell) return 0;
  double value = 0;
  switch (cell->type) {
    case dtNone:
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: value = cell->value; break;
    case dtString:
    case dtSmallStr: {
      if (cell->text.trimmed().isEmpty()) return 0;
      bool ok = false;
      value = cell->text.trimmed().toDouble(&ok);
      if (!ok) return -1;
      break;
    }
    case dtCheckbox: return cell->check ? -1 : 0;
    default: return -1;
  }
  if (!std::isfinite(value)) return -1;
  const double rounded = std::nearbyint(value);
  if (rounded == 0) return 0;
  if (rounded < 1 || rounded > 65535) return -1;
  return static_cast<int>(rounded);
}
}  // namespace

namespace {
// The cell's display text is not empty (GetFieldAsText), found without making the text.
bool ShowsSomething(const TFieldCell& c) {
  switch (c.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: return std::fabs(c.value) >= 0.001;
    case dtString:
    case dtSmallStr: return !c.text.isEmpty();
    case dtCheckbox: return c.check != 0;
    case dtList: return c.list && !c.list->isEmpty();
    default: return false;
  }
}

// The register entry of worksheet `number` of `kind`: its entry number (a new one is `next`,
// kept in the worksheet's field 1198) and a copy of every window field with something to show.
struct TEntryCopy {
  int entry = 0;
  bool numbered = false;  // the worksheet got its entry number now
  std::vector<TWorksheetRecord> records;
};
// The entry-number records that storing their worksheets would write, put in afterwards.
using TEntryNumberRecords = std::vector<TWorksheetRecord>;

TEntryCopy CopyWorksheet(int kind, int number, int& next, TEntryNumberRecords& numbers) {
  TEntryCopy copy;
  SelectWorksheet(kind, number);
  copy.entry = static_cast<int>(GetFieldRounded(EntryField));
  if (FieldEmpty(EntryField) || copy.entry < 1 || copy.entry > 65535) {
    copy.entry = next++;
    copy.numbered = true;
    SetFieldVal(EntryField, copy.entry);
  }
  for (int field : WorksheetWindowFields())
    if (const TFieldCell* cell = FieldCell(field); cell && ShowsSomething(*cell))
      copy.records.push_back(CopyWorksheetRecord({0, field, *cell}, copy.entry));
  // A worksheet stored as it was loaded changes by its entry number alone: that record is put in
  // with the others' afterwards, so that no worksheet's records move once for every other one.
  if (WorksheetStoredAsLoaded(kind, number)) {
    if (copy.numbered)
      numbers.push_back(TWorksheetRecord{static_cast<uint16_t>(number), EntryField, *FieldCell(EntryField)});
    ReleaseWorksheetWindow();
  } else {
    StoreWorksheet(kind, number);
  }
  return copy;
}

// Puts each entry-number record into its worksheet's run of records where storing the worksheet
// would put it: in descending field order, in place of an entry number the worksheet held.
void PutEntryNumbers(int kind, TEntryNumberRecords& numbers) {
  if (numbers.empty()) return;
  TWorksheetRecordList* records = WorksheetRecords(kind);
  if (!records) return;
  std::unordered_map<int, TWorksheetRecord*> pending;  // worksheet number -> its record
  for (TWorksheetRecord& r : numbers) pending[r.number] = &r;
  TWorksheetRecordList out;
  out.reserve(records->size() + numbers.size());
  const auto flush = [&](int number) {
    if (const auto found = pending.find(number); found != pending.end()) {
      out.push_back(std::move(*found->second));
      pending.erase(found);
    }
  };
  int run = -1;  // the worksheet whose run is being copied
  for (TWorksheetRecord& r : records->Edit()) {
    if (r.number != run) {
      flush(run);
      run = r.number;
    }
    if (const auto found = pending.find(r.number); found != pending.end()) {
      if (r.field <= EntryField) flush(r.number);
      if (r.field == EntryField) continue;  // replaced by the new number
    }
    out.push_back(std::move(r));
  }
  flush(run);
  *records = std::move(out);
}

int NextEntryNumber() {
  int highest = 0;
  if (const TWorksheetRecordList* records = RegisterRecords())
    for (const TWorksheetRecord& r : *records) highest = std::max(highest, static_cast<int>(r.number));
  return highest + 1;
}

// The fields of a register entry that the choice table (1129 the losses applied, 1145 the method),
// the small business concessions (719) and scrip for scrip (1146, 1147) write into the entry.
bool IsEntryOwnField(int field) {
  return field == 719 || field == 1129 || field == 1145 || field == 1146 || field == 1147;
}

// Puts the copies into the register: an entry that is there keeps its place with its records
// replaced; a new one goes at the end. True when the register changed.
bool WriteEntries(std::vector<TEntryCopy>& copies) {
  TWorksheetRecordList* records = RegisterRecords();
  if (!records) {
    RecreateField(WORKSHEET_LIST_BASE + RegisterKind, dtWorksheet);
    records = RegisterRecords();
  }
  std::unordered_map<int, int> slot;  // entry number -> index into copies
  for (size_t i = 0; i < copies.size(); ++i) slot[copies[i].entry] = static_cast<int>(i);
  // What the later screens write into the entry itself (the method chosen and the losses applied
  // on the choice table, the small business concessions, the scrip for scrip amounts) is not in
  // the source worksheet: the entry keeps it when the worksheet is registered again.
  for (const TWorksheetRecord& r : *records)
    if (const auto found = slot.find(r.number); found != slot.end() && IsEntryOwnField(r.field)) {
      auto& copy = copies[static_cast<size_t>(found->second)].records;
      if (std::none_of(copy.begin(), copy.end(), [&r](const TWorksheetRecord& c) { return c.field == r.field; }))
        copy.insert(std::upper_bound(copy.begin(), copy.end(), r.field,
                                     [](int field, const TWorksheetRecord& c) { return field < c.field; }),
                    r);
    }
  // Whether anything changes: each entry's records as they stand against its copies.
  bool changed = false;
  std::vector<size_t> compared(copies.size(), 0);
  for (const TWorksheetRecord& r : *records)
    if (const auto found = slot.find(r.number); found != slot.end()) {
      const auto& copy = copies[static_cast<size_t>(found->second)].records;
      size_t& k = compared[static_cast<size_t>(found->second)];
      if (k >= copy.size() || !(copy[k] == r)) changed = true;
      ++k;
    }
  for (size_t i = 0; i < copies.size(); ++i)
    if (compared[i] != copies[i].records.size()) changed = true;
  std::vector<bool> written(copies.size(), false);
  TWorksheetRecordList out;
  out.reserve(records->size());
  for (TWorksheetRecord& r : records->Edit()) {
    const auto found = slot.find(r.number);
    const int i = found == slot.end() ? -1 : found->second;
    if (i < 0) {
      out.push_back(std::move(r));
    } else if (!written[static_cast<size_t>(i)]) {
      written[static_cast<size_t>(i)] = true;
      for (TWorksheetRecord& c : copies[static_cast<size_t>(i)].records) out.push_back(std::move(c));
    }
  }
  for (size_t i = 0; i < copies.size(); ++i)
    if (!written[i])
      for (TWorksheetRecord& c : copies[i].records) out.push_back(std::move(c));
  *records = std::move(out);
  return changed;
}

// Registers the copies; the return counts as changed only when the register or an entry number
// changed (selecting and storing the worksheets changes nothing by itself).
void Register(int kind, const std::vector<int>& numbers) {
  const bool modified = DataModified;
  int next = NextEntryNumber();
  std::vector<TEntryCopy> copies;
  copies.reserve(numbers.size());
  bool numbered = false;
  TEntryNumberRecords entryNumbers;
  for (int n : numbers) {
    copies.push_back(CopyWorksheet(kind, n, next, entryNumbers));
    numbered = numbered || copies.back().numbered;
  }
  PutEntryNumbers(kind, entryNumbers);
  const bool changed = WriteEntries(copies);
  DataModified = modified || changed || numbered;
}
}  // namespace

void RegisterWorksheetInAssetRegister(int Kind, int Number) { Register(Kind, {Number}); }

void RegisterWorksheetsInAssetRegister(int Kind) {
  std::vector<int> numbers = WorksheetNumbers(Kind);
  if (numbers.empty()) return;
  std::reverse(numbers.begin(), numbers.end());  // from the highest down
  Register(Kind, numbers);
}

void DeleteAssetRegisterEntry(int Number) {
  TWorksheetRecordList* records = RegisterRecords();
  if (!records || Number < 1) return;
  if (std::erase_if(records->Edit(), [Number](const TWorksheetRecord& r) { return r.number == Number; }) > 0)
    DataModified = true;
}

QStringList DeleteAssetRegisterEntries(int Kind) {
  QStringList problems;
  for (int n : WorksheetNumbers(Kind)) {
    const int entry = StoredEntryNumber(Kind, n);
    if (entry < 0) {
      QString name = GetWorksheetFieldStr(Kind, n - 1, WORKSHEET_NAME_FIELD).trimmed();
      if (name.isEmpty()) name = QStringLiteral("Worksheet No. %1").arg(n);
      problems << name;
      continue;
    }
    DeleteAssetRegisterEntry(entry);
  }
  return problems;
}
