#pragma once
// Puts the cursor of a screen's table on a cell after a failed check, without the table moving it
// to its first cell as it takes the focus.

#include "XGrid.h"

inline void FocusCGTTableCell(TXGrid* grid, int col, int row) {
  const bool suppress = grid->SuppressEnter;
  grid->SuppressEnter = true;
  grid->setFocus();
  grid->SuppressEnter = suppress;
  grid->MoveTo(col, row);
}
