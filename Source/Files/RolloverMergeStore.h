#pragma once
// The merge store of the roll-over: what the user had entered in this year's return before
// rolling over is copied aside, a second store of the field store's shape, and merged back
// field by field on top of last year's rolled-over return. Its accessors never touch the
// screens.

#include "FieldStore.h"

#include <QString>
#include <vector>

class TMergeStore {
 public:
  // A zero-filled store.
  TMergeStore();

  // Snapshot of the field store: every field whose text is not empty, and every worksheet
  // cell. False when a copy failed (the remaining fields are not copied).
  bool CopyStoreToMergeStore();

  // The field as text: amounts below 0.001 give '', a number the rounded whole number, an
  // amount "0" or "0.00" formatted, texts as they are, a checked box "X", a list its lines,
  // worksheets ''.
  QString MergeStoreFieldAsText(int Field) const;
  TFieldDataType MergeStoreGetType(int Field) const;
  bool MergeStoreChecked(int Field) const;
  bool MergeStoreNotChecked(int Field) const { return !MergeStoreChecked(Field); }
  // The highest worksheet number of the kind, 0 when none.
  int MergeStoreWorksheetCount(int Kind) const;
  // A cell of the store; null outside 1..2843.
  const TFieldCell* Cell(int Field) const;
  TFieldCell* Cell(int Field);

  // Merges one field back into the field store: this year's amounts, texts and checks win,
  // this year's rows follow last year's rolled-over rows, and this year's worksheets follow
  // last year's with new numbers (EWorksheetLimit, with nothing of the kind merged, when together
  // they would pass the limit of worksheets of a kind). Field 1 (the tax file number) is never
  // merged. A cell of
  // another kind than last year's replaces last year's cell whole: one kind of value is never
  // written into a cell of another.
  void MergeField(int Field) const;

 private:
  std::vector<TFieldCell> FCells;
};
