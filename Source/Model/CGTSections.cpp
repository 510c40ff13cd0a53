/*
 * Fills the capital gains worksheets and schedule parts from the field store. A collection loader
 * clears its items, loads its own values if it has any, then cuts one flat list field into rows of
 * a fixed width and adds an item for each. It opens no worksheet view, so it relies on the window
 * current at the call. A schedule part must first pass CGTSchedulePartApplies and is then read
 * under its own view.
 */
#include "CGTSections.h"

#include "FieldStore.h"
#include "WorksheetView.h"
#include "Worksheets.h"

#include <cmath>

QIVO_PROPS(TCGTAssReg, QIVO_ROWS_TCGTAssReg)
QIVO_PROPS(TCGTAssRegCollection, QIVO_ROWS_TCGTAssRegCollection)
QIVO_PROPS(TCGTWorksheet, QIVO_ROWS_TCGTWorksheet)
QIVO_PROPS(TCGTWorksheetCollection, QIVO_ROWS_TCGTWorksheetCollection)
QIVO_PROPS(TCGTShortForm, QIVO_ROWS_TCGTShortForm)
QIVO_PROPS(TCGTShortFormCollection, QIVO_ROWS_TCGTShortFormCollection)
QIVO_PROPS(TCGTNonAssWorksheet, QIVO_ROWS_TCGTNonAssWorksheet)
QIVO_PROPS(TCGTNonAssWorksheetCollection, QIVO_ROWS_TCGTNonAssWorksheetCollection)
QIVO_PROPS(TCGTChoiceTable, QIVO_ROWS_TCGTChoiceTable)
QIVO_PROPS(TCGTChoiceTableCollection, QIVO_ROWS_TCGTChoiceTableCollection)
QIVO_PROPS(TCGTSimpleWorksheet, QIVO_ROWS_TCGTSimpleWorksheet)
QIVO_PROPS(TCGTSimpleWorksheetCollection, QIVO_ROWS_TCGTSimpleWorksheetCollection)
QIVO_PROPS(TCGTPartA, QIVO_ROWS_TCGTPartA)
QIVO_PROPS(TCGTPartBtoD, QIVO_ROWS_TCGTPartBtoD)
QIVO_PROPS(TCGTPartEtoG, QIVO_ROWS_TCGTPartEtoG)
QIVO_PROPS(TCGTPartHtoJ, QIVO_ROWS_TCGTPartHtoJ)
QIVO_PROPS(TCGTPartKtoN, QIVO_ROWS_TCGTPartKtoN)

namespace {
// Rows of a table list whose first line is not a row: (lines - 1) / cols, rounded to the
// nearest whole number, halves to even.
int RoundedRows(const QStringList* list, int cols) {
  if (!list || list->isEmpty()) return 0;
  // With 11 columns, 34 lines give 33 / 11 = 3 rows; 17 lines give 1.45 and so one row, 18 give
  // 1.55 and so two. Integer division would drop the fraction before it could be rounded.
  return static_cast<int>(std::nearbyint(static_cast<double>(list->size() - 1) / cols));
}

template <class TCollection>
void AddRows(TCollection& collection, const QStringList* list, int rows, int cols) {
  // With 11 columns the rows start at 0, 11 and 22. When RoundedRows gives 0 for a null list, the
  // loop never touches the list.
  for (int r = 0; r < rows; ++r) LoadCells(collection.Add(), list, static_cast<qsizetype>(r) * cols);
}
}  // namespace

void TCGTAssRegCollection::LoadFromFieldStore(const TElsTagMap*) {
  Clear();
  // Outside CGTMode an empty register stops here with its name and base date not loaded; in
  // CGTMode they are loaded even without rows.
  if (!CGTMode && FieldEmpty(1102)) return;
  LoadRows(*this, nullptr);
  if (FieldNotEmpty(1102)) AddRows(*this, GetFieldLst(1102), RoundedRows(GetFieldLst(1102), 11), 11);
}

void TCGTWorksheetCollection::LoadFromFieldStore(const TElsTagMap*) {
  Clear();
  LoadRows(*this, nullptr);
  if (FieldNotEmpty(1105)) AddRows(*this, GetFieldLst(1105), RoundedRows(GetFieldLst(1105), 12), 12);
}

void TCGTSimpleWorksheetCollection::LoadFromFieldStore(const TElsTagMap*) {
  Clear();
  LoadRows(*this, nullptr);
  if (FieldNotEmpty(1105)) AddRows(*this, GetFieldLst(1105), RoundedRows(GetFieldLst(1105), 12), 12);
}

void TCGTShortFormCollection::LoadFromFieldStore(const TElsTagMap*) {
  Clear();
  // A field that holds no lines (an amount or a text, as a damaged file may give it) adds no rows.
  const QStringList* list = FieldEmpty(1201) ? nullptr : GetFieldLst(1201);
  if (!list) return;
  // No first line is set apart here, and a remainder is dropped: 62 lines give 2 rows, 63 give 3.
  AddRows(*this, list, static_cast<int>(list->size() / 21), 21);
}

void TCGTNonAssWorksheetCollection::LoadFromFieldStore(const TElsTagMap*) {
  Clear();
  if (!CGTMode && FieldEmpty(1199)) return;
  LoadRows(*this, nullptr);
  if (FieldNotEmpty(1199)) AddRows(*this, GetFieldLst(1199), RoundedRows(GetFieldLst(1199), 23), 23);
}

void TCGTChoiceTableCollection::LoadFromFieldStore(const TElsTagMap*) {
  Clear();
  if (FieldNotEmpty(803)) AddRows(*this, GetFieldLst(803), RoundedRows(GetFieldLst(803), 22), 22);
}

bool CGTSchedulePartApplies(TCGTSchedulePart part) {
  if (!HasWorksheets(469)) return false;
  const bool forestry = FieldChecked(2427);
  // One field alone must reach 10001; the two are not added, so 6000 and 6000 do not count as
  // gains.
  const bool gains = GetFieldVal(169, true) >= 10001 || GetFieldVal(983, true) >= 10001;
  switch (part) {
    case TCGTSchedulePart::A: return CGTMode || forestry || gains || FieldChecked(2769);
    case TCGTSchedulePart::BtoD: return forestry || gains || FieldChecked(2769);
    case TCGTSchedulePart::EtoN: return forestry || gains;
  }
  return false;
}

namespace {
// Loads a schedule part from worksheet 1 of kind 469 when it applies.
void LoadSchedulePart(TModelObject& part, TCGTSchedulePart which, const TElsTagMap* tagMap) {
  // A part that does not apply is left as it was, not cleared.
  if (!CGTSchedulePartApplies(which)) return;
  // The view must stay in scope until LoadRows is done, because numbers are reused: 1105 is a list
  // for the worksheets but an amount in part E to G.
  TWorksheetView view(469, 1);
  LoadRows(part, tagMap);
}
}  // namespace

void TCGTPartA::LoadFromFieldStore(const TElsTagMap* m) { LoadSchedulePart(*this, TCGTSchedulePart::A, m); }
void TCGTPartBtoD::LoadFromFieldStore(const TElsTagMap* m) { LoadSchedulePart(*this, TCGTSchedulePart::BtoD, m); }
void TCGTPartEtoG::LoadFromFieldStore(const TElsTagMap* m) { LoadSchedulePart(*this, TCGTSchedulePart::EtoN, m); }
void TCGTPartHtoJ::LoadFromFieldStore(const TElsTagMap* m) { LoadSchedulePart(*this, TCGTSchedulePart::EtoN, m); }
void TCGTPartKtoN::LoadFromFieldStore(const TElsTagMap* m) { LoadSchedulePart(*this, TCGTSchedulePart::EtoN, m); }
