/*
 * Swaps a stored worksheet's cells into the shared window fields for the lifetime of a view and
 * moves the saved cells back when it is destroyed. FSaved matches WorksheetWindowFields by
 * position, so that list must stay the same while a view is open. Separately, ListCell reads one
 * cell from a list stored row by row.
 */
#include "WorksheetView.h"

#include "Worksheets.h"

TWorksheetView::TWorksheetView(int kind, int number) {
  if (!FieldStoreExists()) return;
  const std::vector<int>& window = WorksheetWindowFields();
  FSaved.reserve(window.size());
  for (int f : window) {
    TFieldCell* c = FieldCell(f);
    FSaved.push_back(std::move(*c));
    // Clearing after the move gives the cell a defined blank state, which remains wherever the
    // worksheet has no record.
    c->Zero();
  }
  if (const TWorksheetRecordList* records = WorksheetRecords(kind))
    records->ForEachRecordOf(number, [](const TWorksheetRecord& r) {
      if (IsWorksheetWindowField(r.field)) *FieldCell(r.field) = r.cell;
    });
}

TWorksheetView::~TWorksheetView() {
  if (FSaved.empty()) return;
  const std::vector<int>& window = WorksheetWindowFields();
  for (size_t i = 0; i < window.size(); ++i) *FieldCell(window[i]) = std::move(FSaved[i]);
}

QString ListCell(const QStringList* list, int row, int col, int cols) {
  if (!list) return {};
  // With 3 cells a row, row 2 and column 1 give index 7.
  const qsizetype at = static_cast<qsizetype>(row) * cols + col;
  return at >= 0 && at < list->size() ? list->at(at) : QString();
}
