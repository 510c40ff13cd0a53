/*
 * Copies the window's cells in the order of WorksheetWindowFields and moves them back by the same
 * positions on destruction, so that field list must stay the same in between.
 */
#include "WorksheetWindowKeeper.h"

#include "Worksheets.h"

TWorksheetWindowKeeper::TWorksheetWindowKeeper()
    : FKind(CurrentWorksheetKind), FNumber(CurrentWorksheetNumber), FModified(DataModified) {
  FCells.reserve(WorksheetWindowFields().size());
  for (int f : WorksheetWindowFields()) FCells.push_back(*FieldCell(f));
}

TWorksheetWindowKeeper::~TWorksheetWindowKeeper() {
  const std::vector<int>& window = WorksheetWindowFields();
  for (size_t i = 0; i < window.size(); ++i) *FieldCell(window[i]) = std::move(FCells[i]);
  CurrentWorksheetKind = FKind;
  CurrentWorksheetNumber = FNumber;
  DataModified = FModified;
}
