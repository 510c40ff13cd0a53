/*
 * Takes a snapshot of each grid under a screen when constructed and, when destroyed, rewrites only
 * the grids that differ from it. Keep records a grid, Changed compares it, and PutBack restores it
 * in a fixed order: rows first, because the current cell needs its row to exist, then the editor,
 * the scroll position and the modified flag. A grid deleted in between is skipped.
 */
#include "ShownTablesKeeper.h"

#include "XGrid.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>

namespace {
std::vector<QStringList> RowsOf(const TXGrid* grid) {
  std::vector<QStringList> rows;
  // Row 0 is not kept: a grid of 4 rows gives 3 entries, and entry 0 is grid row 1. The max stops
  // an empty grid from reserving a negative count.
  rows.reserve(static_cast<size_t>(std::max(grid->RowCount() - 1, 0)));
  for (int r = 1; r < grid->RowCount(); ++r) {
    QStringList cells;
    cells.reserve(grid->ColCount());
    for (int c = 0; c < grid->ColCount(); ++c) cells << grid->Cells(c, r);
    rows.push_back(std::move(cells));
  }
  return rows;
}
}  // namespace

TShownTablesKeeper::TShownTablesKeeper(QWidget* screen) {
  if (!screen) return;
  for (TXGrid* grid : screen->findChildren<TXGrid*>()) FTables.push_back(Keep(grid));
}

TShownTablesKeeper::~TShownTablesKeeper() {
  for (const TKeptTable& kept : FTables)
    if (kept.grid && Changed(kept)) PutBack(kept);
}

TShownTablesKeeper::TKeptTable TShownTablesKeeper::Keep(TXGrid* grid) {
  TKeptTable kept;
  kept.grid = grid;
  kept.rows = RowsOf(grid);
  kept.col = grid->Col();
  kept.row = grid->Row();
  kept.modified = grid->Modified;
  if (const TXGridInplaceEdit* editor = grid->Editor()) {
    kept.editorShown = editor->isVisible();
    kept.editorText = editor->text();
    kept.cursor = editor->cursorPosition();
    kept.selectionStart = editor->selectionStart();
    kept.selectionLength = static_cast<int>(editor->selectedText().size());
  }
  kept.scrollX = grid->horizontalScrollBar()->value();
  kept.scrollY = grid->verticalScrollBar()->value();
  return kept;
}

bool TShownTablesKeeper::Changed(const TKeptTable& kept) {
  const TXGrid* grid = kept.grid;
  if (grid->Col() != kept.col || grid->Row() != kept.row || grid->Modified != kept.modified) return true;
  if (grid->horizontalScrollBar()->value() != kept.scrollX || grid->verticalScrollBar()->value() != kept.scrollY)
    return true;
  if (const TXGridInplaceEdit* editor = grid->Editor()) {
    if (editor->isVisible() != kept.editorShown || editor->text() != kept.editorText ||
        editor->cursorPosition() != kept.cursor || editor->selectionStart() != kept.selectionStart)
      return true;
  }
  // Reading every cell is the costliest test, so it comes last.
  return RowsOf(grid) != kept.rows;
}

void TShownTablesKeeper::PutBack(const TKeptTable& kept) {
  TXGrid* grid = kept.grid;
  if (RowsOf(grid) != kept.rows) {
    // One more than the kept rows, for row 0: 3 kept rows need a count of 4.
    grid->SetRowCount(static_cast<int>(kept.rows.size()) + 1);
    grid->LoadRows(kept.rows);
  }
  if (grid->Col() != kept.col || grid->Row() != kept.row) grid->MoveTo(kept.col, kept.row);
  if (TXGridInplaceEdit* editor = grid->Editor()) {
    // Keeps the editor's own signals quiet, so restoring the text does not pass for typing.
    const QSignalBlocker quiet(editor);
    if (editor->text() != kept.editorText) editor->setText(kept.editorText);
    // With start 2, length 3 and cursor 2, setSelection(5, -3) selects the same text and leaves
    // the cursor at 2.
    if (kept.selectionStart >= 0 && kept.selectionLength > 0) {
      // A selection made from its end keeps the cursor at its start.
      if (kept.cursor == kept.selectionStart)
        editor->setSelection(kept.selectionStart + kept.selectionLength, -kept.selectionLength);
      else
        editor->setSelection(kept.selectionStart, kept.selectionLength);
    } else {
      editor->setCursorPosition(kept.cursor);
    }
    if (editor->isVisible() != kept.editorShown) editor->setVisible(kept.editorShown);
  }
  // Set after the move, which may itself scroll the grid.
  grid->horizontalScrollBar()->setValue(kept.scrollX);
  grid->verticalScrollBar()->setValue(kept.scrollY);
  // Last, so that nothing done above can leave its mark on the flag.
  grid->Modified = kept.modified;
}
