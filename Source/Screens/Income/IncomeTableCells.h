#pragma once
// Reading the cells of the income tables: blank tests and amounts in 1/10000 dollar.

#include "XGrid.h"

#include <QString>
#include <cmath>
#include <cstdint>

namespace income_tables {

inline bool Blank(const TXGrid* grid, int col, int row) { return grid->Cells(col, row).trimmed().isEmpty(); }
inline bool Filled(const TXGrid* grid, int col, int row) { return !Blank(grid, col, row); }

// The amount of a number cell; a text that is no number counts as 0.
inline double CellAmount(const TXGrid* grid, int col, int row) {
  QString kept;
  for (QChar c : grid->Cells(col, row))
    if (c.isDigit() || c == QLatin1Char('-') || c == DecimalSeparator) kept += c;
  return ReadNumber(kept).value_or(0);
}

inline int64_t ToUnits(double amount) { return std::llround(amount * 10000.0); }

}  // namespace income_tables
