#include "CalcTables.h"

#include "FieldStore.h"
#include "FieldTests.h"

#include <memory>

QString TListTable::Cell(int row, int column) const {
  const qsizetype i = static_cast<qsizetype>(row) * columns + column;
  return row >= 0 && column >= 0 && column < columns && i < cells.size() ? cells.at(i) : QString();
}

void TListTable::SetCell(int row, int column, const QString& text) {
  if (row < 0 || column < 0 || column >= columns) return;
  EnsureRows(row + 1);
  cells[static_cast<qsizetype>(row) * columns + column] = text;
}

int64_t TListTable::CellUnits(int row, int column) const {
  try {
    return CurrencyTextToUnits(Cell(row, column));
  } catch (...) {
    return 0;
  }
}

void TListTable::SetCellAmount(int row, int column, double dollars) { SetCell(row, column, AmountCellText(dollars)); }

void TListTable::EnsureRows(int rows) {
  // Drop a partial last row first, so that rows stay aligned.
  while (cells.size() % columns != 0) cells.removeLast();
  while (RowCount() < rows)
    for (int c = 0; c < columns; ++c) cells.append(QString());
}

int64_t TListTable::ColumnTotalUnits(int column) const {
  int64_t total = 0;
  for (int r = 0; r < RowCount(); ++r) total += CellUnits(r, column);
  return total;
}

TListTable LoadListTable(int field, int columns) {
  TListTable t;
  // At least one column is needed, because row counts and alignment divide by this number.
  t.columns = columns > 0 ? columns : 1;
  if (const QStringList* lines = GetFieldLst(field)) t.cells = *lines;
  // With 3 columns, 8 lines make 2 rows, so the last 2 lines are cut here.
  t.cells = t.cells.mid(0, static_cast<qsizetype>(t.RowCount()) * t.columns);
  return t;
}

void SaveListTable(int field, const TListTable& table) {
  SetFieldLst(field, std::make_unique<QStringList>(
                         table.cells.mid(0, static_cast<qsizetype>(table.RowCount()) * table.columns)));
}

QString AmountCellText(double dollars) { return QString::number(dollars, 'g', 15); }
