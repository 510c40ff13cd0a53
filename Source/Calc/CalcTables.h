#pragma once
// Tables held in list fields, seen by the calculation as rows of cells: one line per cell, a
// fixed number of cells a row, cell texts read as currency amounts (a text that is not a
// number counts as 0). Lines beyond the last whole row are ignored.

#include <QString>
#include <QStringList>
#include <cstdint>

struct TListTable {
  QStringList cells;
  int columns = 1;

  int RowCount() const { return columns > 0 ? static_cast<int>(cells.size() / columns) : 0; }
  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString& text);
  // The cell as an amount in units of 1/10000 dollar.
  int64_t CellUnits(int row, int column) const;
  void SetCellAmount(int row, int column, double dollars);
  // Appends rows of empty cells until there are at least `rows`.
  void EnsureRows(int rows);
  int64_t ColumnTotalUnits(int column) const;
};

TListTable LoadListTable(int field, int columns);
// Stores the whole rows of the table into the list field.
void SaveListTable(int field, const TListTable& table);
// The standard text of an amount in a table cell ("2500", "12.5").
QString AmountCellText(double dollars);
