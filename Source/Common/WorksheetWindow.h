#pragma once
// Which cells of the worksheet window may be other than zero: the store and the worksheet
// routines share this, so that zeroing or packing the window visits only those cells.

#include <array>
#include <cstdint>

// A window field's position among the window's cells in storing order (710..749 are 0..39,
// 1100..1199 are 40..139); -1 for any other field.
constexpr int WINDOW_CELL_COUNT = 140;
constexpr int WindowPosition(int field) {
  if (field >= 710 && field <= 749) return field - 710;
  if (field >= 1100 && field <= 1199) return field - 1100 + 40;
  return -1;
}
constexpr int WindowField(int position) { return position < 40 ? 710 + position : 1100 + position - 40; }

// One bit per position, set by any access to that window field's cell through the store since
// the window was last zeroed (MarkWorksheetWindowZero); a cell whose bit is clear is zero.
using TWindowCells = std::array<uint64_t, 3>;
const TWindowCells& TouchedWindowCells();
