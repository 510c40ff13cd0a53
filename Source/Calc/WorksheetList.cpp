/*
 * Moves worksheets between the window fields and the return, by one of two paths depending on the
 * kind. A record-list kind keeps numbered records that are copied, replaced or renumbered; a class
 * kind goes through a worksheet object that is read whole, changed and written back whole. The
 * window is the shared buffer, so an edit must be saved before the next load or, for a record-list
 * kind, CloseWorksheet discards it. Worksheet numbers start at 1, item indexes at 0.
 */
#include "WorksheetList.h"

#include "ProgramHooks.h"
#include "WorksheetRecordList.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"

#include <algorithm>

namespace {
TClassWorksheetScheme g_scheme;

// A cell of another type, or one without a list, is zeroed and given an empty list, so what it
// held is lost.
TWorksheetRecordList& EnsureList(int kind) {
  TFieldCell* c = FieldCell(WORKSHEET_LIST_BASE + kind);
  if (!c->records || c->type != dtWorksheet) {
    c->Zero();
    c->type = dtWorksheet;
    c->records = std::make_unique<TWorksheetRecordList>();
  }
  return *c->records;
}

// The window's filled fields as records of worksheet `number`, in storing order. A blank name
// becomes "Worksheet No." and the number.
std::vector<TWorksheetRecord> WindowRecords(int number) {
  // Filled in before the fields are collected, so that a default name such as "Worksheet No.3" can
  // be stored with them.
  if (GetFieldAsText(WORKSHEET_NAME_FIELD).isEmpty())
    SetFieldStr(WORKSHEET_NAME_FIELD, QStringLiteral("Worksheet No.") + QString::number(number), false);
  std::vector<TWorksheetRecord> out;
  for (int f : WorksheetWindowFields()) {
    if (GetFieldAsText(f).isEmpty()) continue;
    out.push_back(TWorksheetRecord{static_cast<uint16_t>(number), f, *FieldCell(f)});
  }
  return out;
}

// Kinds whose totals CloseWorksheet recomputes. Some, such as 5 or 450, have no branch in
// RecalcWorksheetTotals, which then just resets the window.
bool RecalculatedKind(int kind) {
  return (kind >= 1 && kind <= 22) || (kind >= 450 && kind <= 470) || kind == 799 || kind == 1486 ||
         (kind >= 1725 && kind <= 1824);
}
}  // namespace

void InstallClassWorksheetScheme(TClassWorksheetScheme scheme) { g_scheme = std::move(scheme); }
const TProgramHookRegistration kSchemeSeam("InstallClassWorksheetScheme",
                                           [] { return g_scheme.isClassKind && g_scheme.create; });

void CreateWorksheetList() {
  TFieldCell* c = FieldCell(WORKSHEET_LIST_BASE + CurrentWorksheetKind);
  if (!c) return;
  c->Zero();
  c->type = dtWorksheet;
  c->records = std::make_unique<TWorksheetRecordList>();
}

void ClearWorksheetFields() { ZeroWorksheetWindow(); }

void ResetWorksheetWindow() {
  // Zeroing leaves every window cell untyped; it is not reached again, so the next zeroing has
  // nothing to visit.
  ClearWorksheetFields();
}

bool WorksheetListExists(int kind) { return WorksheetRecords(kind) != nullptr; }

int CountWorksheets(int kind) { return GetWorksheetCount(kind); }

bool IsClassWorksheet(int kind) { return g_scheme.isClassKind && g_scheme.isClassKind(kind); }

std::unique_ptr<IWorksheet> CreateClassWorksheet(int kind) {
  if (!IsClassWorksheet(kind) || !g_scheme.create) return nullptr;
  return g_scheme.create(kind);
}

void GetWorksheetNames(int kind, QStringList& names, bool addNewEntry) {
  names.clear();
  if (IsClassWorksheet(kind)) {
    if (auto ws = CreateClassWorksheet(kind)) {
      ws->LoadFromReturn();
      names = ws->GetNames();
    }
  } else if (const TWorksheetRecordList* records = WorksheetRecords(kind)) {
    for (const TWorksheetRecord& r : *records)
      if (r.field == WORKSHEET_NAME_FIELD) names.append(GetCellText(r.cell));
  }
  if (addNewEntry) names.append(CREATE_NEW_WORKSHEET_ENTRY);
}

void LoadWorksheet(int kind, int number) {
  if (IsClassWorksheet(kind)) {
    if (auto ws = CreateClassWorksheet(kind)) {
      ws->LoadFromReturn();
      ws->SaveItem(number - 1);
    }
    return;
  }
  ClearWorksheetFields();
  CopyWorksheetCells(WorksheetRecords(kind), number);
}

void SaveWorksheet(IWorksheet* worksheet, int kind, int number, bool removing) {
  if (IsClassWorksheet(kind)) {
    // LoadItem reads the window into the item. Removal stores nothing here for a class kind;
    // DeleteWorksheet does that.
    if (worksheet && !removing && number > 0) {
      worksheet->LoadItem(number - 1);
      worksheet->SaveToReturn();
    }
    return;
  }
  // Returns before EnsureList, which would otherwise create a list just to remove from it.
  if (removing && !WorksheetListExists(kind)) return;
  if (!removing && !IsStorableWorksheet(kind, number)) throw EWorksheetLimit();
  TWorksheetRecordList& records = EnsureList(kind);
  if (removing) {
    std::vector<TWorksheetRecord>& items = records.Edit();
    // Erase first, then renumber: dropping 2 of 1, 2, 3 leaves 1 and 3, and 3 becomes 2.
    // Renumbering first would turn 3 into 2 and erase it too.
    std::erase_if(items, [number](const TWorksheetRecord& r) { return r.number == number; });
    for (TWorksheetRecord& r : items)
      if (r.number > number) --r.number;
  } else {
    // The block goes where the worksheet's records stood, in descending field order, as the
    // store keeps it.
    std::vector<TWorksheetRecord> block = WindowRecords(number);
    std::reverse(block.begin(), block.end());
    records.ReplaceWorksheet(number, std::move(block));
  }
  WorksheetNameCache.reset();
}

// Existing records of that number are not removed, so `index` should be the current count: with 4
// stored, index 4 adds worksheet 5.
void AppendWorksheet(int kind, int index) {
  if (!IsStorableWorksheetNumber(index + 1)) throw EWorksheetLimit();
  TWorksheetRecordList& records = EnsureList(kind);
  for (TWorksheetRecord& r : WindowRecords(index + 1)) records.push_back(std::move(r));
  WorksheetNameCache.reset();
}

void CloseWorksheet(int kind) {
  if (IsClassWorksheet(kind)) {
    if (auto ws = CreateClassWorksheet(kind)) {
      ws->LoadFromReturn();
      ws->SaveToReturn();
    }
    return;
  }
  ClearWorksheetFields();
  if (RecalculatedKind(kind)) RecalcWorksheetTotals(kind);
}

bool DeleteWorksheet(int kind, int number) {
  if (IsClassWorksheet(kind)) {
    if (auto ws = CreateClassWorksheet(kind)) {
      // Has to come before the deletion: SaveToReturn replaces every stored worksheet by the
      // items, which also closes the gap in the numbers.
      ws->LoadFromReturn();
      ws->Delete(number - 1);
      ws->SaveToReturn();
      ClearWorksheetFields();
    }
    return true;
  }
  return DeleteWorksheetRecord(kind, number);
}
