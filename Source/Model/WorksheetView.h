#pragma once
// Reading a stored worksheet for the typed model without changing the return: while a view is
// open the worksheet window fields hold the worksheet's cells, so the ordinary field readers
// see it; closing the view puts back exactly what the window held before. No setter runs, so
// the modified flag, the selected worksheet, the stored records and their names stay as they
// were.

#include "FieldStore.h"

#include <vector>

class TWorksheetView {
 public:
  // Opens worksheet `number` (1-based) of `kind`; a worksheet without records shows a blank
  // window.
  TWorksheetView(int kind, int number);
  ~TWorksheetView();
  TWorksheetView(const TWorksheetView&) = delete;
  TWorksheetView& operator=(const TWorksheetView&) = delete;

 private:
  std::vector<TFieldCell> FSaved;
};

// The text of cell `col` of row `row` of a list field with `cols` cells a row; '' beyond the list.
QString ListCell(const QStringList* list, int row, int col, int cols);
