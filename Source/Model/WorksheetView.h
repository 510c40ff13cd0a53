#pragma once
// Reading a stored worksheet for the typed model without changing the return: while a view is
// open the worksheet window fields hold the worksheet's cells, so the ordinary field readers
// see it; closing the view puts back exactly what the window held before. No setter runs, so
// the modified flag, the selected worksheet, the stored records and their names stay as they
// were.

#include "FieldStore.h"
#include "ModelObject.h"
#include "Worksheets.h"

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

// One item per stored worksheet of `kind`, worksheets 1 to the highest number in order: while
// the worksheet is open in a view, the item's rows load with the tag map and then
// `fill(item, number)` adds what the rows do not say. The collection is emptied first.
template <class TCollection, class Fill>
void LoadWorksheetItems(TCollection& collection, int kind, const TElsTagMap* tagMap, Fill fill) {
  collection.Clear();
  const int count = GetWorksheetCount(kind);
  for (int n = 1; n <= count; ++n) {
    const TWorksheetView view(kind, n);
    auto& item = collection.Add();
    LoadRows(item, tagMap);
    fill(item, n);
  }
}

template <class TCollection>
void LoadWorksheetItems(TCollection& collection, int kind, const TElsTagMap* tagMap) {
  LoadWorksheetItems(collection, kind, tagMap, [](auto&, int) {});
}
