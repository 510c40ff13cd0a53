/*
 * Holds a second set of field cells aside while the field store is refilled, then lays them back
 * over it one field at a time. CopyStoreToMergeStore must run first, while the store still has
 * this year's entries; MergeField later writes into whatever the store holds by then. A field
 * skipped by the snapshot keeps type dtNone here, and MergeField takes that as "nothing entered"
 * and leaves the store's value standing. Worksheets go back through the shared window fields, one
 * worksheet at a time.
 */
#include "RolloverMergeStore.h"

#include "WorksheetRecordList.h"
#include "Worksheets.h"

#include <cmath>

namespace {
// Relies on the amount types lying together in the enum: a type inserted between dtNumeric and
// dtCurrencyCnt would count as an amount.
bool IsAmountType(int type) { return type >= dtNumeric && type <= dtCurrencyCnt; }
bool IsTextType(int type) { return type == dtString || type == dtSmallStr; }
// Cells of one family take each other's values: amounts, texts, or the same type.
bool SameFamily(int a, int b) {
  return a == b || (IsAmountType(a) && IsAmountType(b)) || (IsTextType(a) && IsTextType(b));
}

// This year's worksheets of a kind follow last year's, numbered on from them; when together
// they would pass the limit of a kind, none is merged (EWorksheetLimit).
void MergeWorksheets(int kind, const TWorksheetRecordList& records, int count) {
  // Indexed by worksheet number, so slot 0 stays unused. A worksheet has a record for each of its
  // fields, and the flag makes it count once.
  std::vector<bool> present(static_cast<size_t>(count) + 1, false);
  int merged = 0;
  for (const TWorksheetRecord& r : records)
    if (r.number >= 1 && r.number <= count && !present[r.number]) {
      present[r.number] = true;
      ++merged;
    }
  // Checked before the first worksheet is stored, so a throw leaves the kind as it was.
  if (GetWorksheetCount(kind) + merged > MAX_WORKSHEET_NUMBER) throw EWorksheetLimit();
  for (int i = 1; i <= count; ++i) {
    if (!present[static_cast<size_t>(i)]) continue;
    // Gaps close up: with two worksheets in the store and numbers 1 and 3 here, the new numbers
    // are 3 and 4.
    const int number = GetWorksheetCount(kind) + 1;
    SelectWorksheet(kind, number);
    records.ForEachRecordOf(i, [](const TWorksheetRecord& r) {
      if (IsWorksheetWindowField(r.field)) *FieldCell(r.field) = r.cell;
    });
    // A worksheet named only by its number is named by its new number.
    if (GetFieldAsText(WORKSHEET_NAME_FIELD) == QStringLiteral("Worksheet No ") + QString::number(i))
      ClearField(WORKSHEET_NAME_FIELD);
    StoreWorksheet(kind, number);
  }
}
}  // namespace

TMergeStore::TMergeStore() : FCells(FIELD_COUNT) {}

const TFieldCell* TMergeStore::Cell(int Field) const {
  // Fields count from 1 and the vector from 0, so field 1 is at index 0.
  return Field >= 1 && Field <= FIELD_COUNT ? &FCells[static_cast<size_t>(Field - 1)] : nullptr;
}
TFieldCell* TMergeStore::Cell(int Field) {
  return Field >= 1 && Field <= FIELD_COUNT ? &FCells[static_cast<size_t>(Field - 1)] : nullptr;
}

bool TMergeStore::CopyStoreToMergeStore() {
  try {
    // When an exception ends the loop, the cells copied so far stay, so after false the store is
    // only partly filled.
    for (int f = 1; f <= FIELD_COUNT; ++f) {
      const TFieldCell& source = *FieldCell(f);
      if (source.type != dtWorksheet && GetFieldAsText(f).isEmpty()) continue;
      TFieldCell& cell = *Cell(f);
      cell = source;
      if (cell.type == dtWorksheet && cell.records) {
        // Only the filled window fields of each worksheet are kept, as a stored worksheet holds them.
        std::erase_if(cell.records->Edit(), [](const TWorksheetRecord& r) {
          const TFieldCell& c = r.cell;
          if (IsAmountType(c.type)) return std::fabs(c.value) < 0.001;
          if (c.type == dtCheckbox) return c.check == 0;
          if (c.type == dtList) return !c.list || c.list->isEmpty();
          return GetCellText(c).isEmpty();
        });
      }
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

QString TMergeStore::MergeStoreFieldAsText(int Field) const {
  const TFieldCell* c = Cell(Field);
  if (!c) return {};
  // Written as a negated >= so that a NaN also gives an empty text.
  if (IsAmountType(c->type) && !(std::fabs(c->value) >= 0.001)) return {};
  switch (c->type) {
    case dtNumeric: return QString::number(std::llround(c->value));
    case dtCurrency: return FormatFixed(c->value, 0);
    case dtCurrencyCnt: return FormatFixed(c->value, 2);
    case dtString:
    case dtSmallStr: return c->text;
    case dtCheckbox: return c->check ? QStringLiteral("X") : QString();
    case dtList: return c->list && !c->list->isEmpty() ? c->list->join(QStringLiteral("\r\n")) : QString();
    default: return {};
  }
}

TFieldDataType TMergeStore::MergeStoreGetType(int Field) const {
  const TFieldCell* c = Cell(Field);
  return c ? static_cast<TFieldDataType>(c->type) : dtNone;
}

bool TMergeStore::MergeStoreChecked(int Field) const {
  const TFieldCell* c = Cell(Field);
  return c && (c->type == dtNone || c->type == dtCheckbox) && c->check != 0;
}

int TMergeStore::MergeStoreWorksheetCount(int Kind) const {
  const TFieldCell* c = Cell(WORKSHEET_LIST_BASE + Kind);
  int highest = 0;
  if (c && c->type == dtWorksheet && c->records)
    for (const TWorksheetRecord& r : *c->records) highest = std::max<int>(highest, r.number);
  // The highest number, not how many there are: worksheets 1 and 3 give 3, which MergeWorksheets
  // needs as its upper bound.
  return highest;
}

void TMergeStore::MergeField(int Field) const {
  const TFieldCell* from = Cell(Field);
  TFieldCell* to = FieldCell(Field);
  if (Field == 1 || !from || !to || from->type == dtNone) return;
  // An untyped target takes the incoming type, so it passes the family test and is merged by the
  // switch.
  if (to->type == dtNone) to->type = from->type;
  if (!SameFamily(to->type, from->type)) {
    *to = *from;
    DataModified = true;
    return;
  }
  switch (from->type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
      // The value is written straight into the cell, which keeps its own amount type; the modified
      // flag is raised only for a real difference.
      if (to->value != from->value) DataModified = true;
      to->value = from->value;
      break;
    case dtString:
      if (to->type == dtSmallStr) ResetField(Field, dtString);
      SetFieldStr(Field, from->text);
      break;
    case dtSmallStr:
      if (to->type == dtString) ResetField(Field, dtSmallStr);
      // Short texts are cut to 9 characters, so "ABCDEFGHIJKL" becomes "ABCDEFGHI".
      SetFieldStr(Field, from->text.left(9));
      break;
    case dtCheckbox:
      if (from->check)
        SetFieldChecked(Field);
      else
        SetFieldUnchecked(Field);
      break;
    case dtList: {
      // Works on a copy of the rows already there and appends to it; equal rows are not removed.
      QStringList lines = to->list ? *to->list : QStringList();
      if (from->list) lines += *from->list;
      SetFieldLst(Field, lines);
      DataModified = true;
      break;
    }
    case dtWorksheet:
      if (from->records)
        MergeWorksheets(Field - WORKSHEET_LIST_BASE, *from->records,
                        MergeStoreWorksheetCount(Field - WORKSHEET_LIST_BASE));
      break;
    default: break;
  }
}
