#include "CGTRegisterEntries.h"

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "Worksheets.h"

#include <cmath>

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
  for (const TWorksheetRecord& r : *records)
    if (r.number == number && r.field == EntryField) cell = &r.cell;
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

void RegisterWorksheetInAssetRegister(int Kind, int Number) {
  // 1-2. The worksheet in the window, with its entry number (a new entry takes the highest
  // number in use plus one, kept with the worksheet).
  SelectWorksheet(Kind, Number);
  int entry = static_cast<int>(GetFieldRounded(EntryField));
  if (FieldEmpty(EntryField) || entry < 1 || entry > 65535) {
    entry = GetWorksheetCount(RegisterKind) + 1;
    SetFieldVal(EntryField, entry);
  }
  // 3. Every window field with something to show.
  std::vector<TWorksheetRecord> copies;
  for (int field : WorksheetWindowFields()) {
    if (GetFieldAsText(field).isEmpty()) continue;
    if (const TFieldCell* cell = FieldCell(field)) copies.push_back(CopyWorksheetRecord({0, field, *cell}, entry));
  }
  // 4. The worksheet goes back.
  StoreWorksheet(Kind, Number);
  // 5-6. The entry's old records make way for the new ones, in the same place.
  TWorksheetRecordList* records = RegisterRecords();
  if (!records) {
    RecreateField(WORKSHEET_LIST_BASE + RegisterKind, dtWorksheet);
    records = RegisterRecords();
  }
  InvalidateWorksheetIndex(records);
  size_t at = 0;
  for (size_t i = 0; i < records->size();) {
    if ((*records)[i].number == entry) {
      at = i;
      records->erase(records->begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  records->insert(records->begin() + static_cast<std::ptrdiff_t>(at), copies.begin(), copies.end());
  DataModified = true;
}

void DeleteAssetRegisterEntry(int Number) {
  TWorksheetRecordList* records = RegisterRecords();
  if (!records || Number < 1) return;
  InvalidateWorksheetIndex(records);
  if (std::erase_if(*records, [Number](const TWorksheetRecord& r) { return r.number == Number; }) > 0)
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
