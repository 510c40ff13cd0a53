#pragma once
// The table of the question screens: an editable grid whose columns are described by one
// definition line each. Row 0 is the title row (shown as the header) and data rows are
// 1 .. RowCount() - 1, as the screens number them. The grid checks a cell when the user
// leaves it and refuses the move after a message (the cell keeps the typed text and the
// focus), filters typed characters by column, adds and deletes rows, sorts by a title click,
// keeps column totals for a footer and saves its rows to the flat list of a list field.

#include "GridColumns.h"
#include "TableView.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <vector>

class TXGrid;
class TXGridTotals;
class QMenu;
class QPainter;

// A cell's right and bottom borders in the grid's lines (shared by the grid's painting and its tests).
void DrawCellBorders(QPainter& p, const QRect& cell, const QColor& color);

// The in-place editor of the current cell.
class TXGridInplaceEdit : public QLineEdit {
  Q_OBJECT
 public:
  TXGridInplaceEdit(TXGrid* grid, QWidget* parent);
  bool ListVisible() const;
  void DropDown();
  void CloseUp(bool accept);
  QListWidget* List() const { return FList; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool event(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ListSearch(QChar c);
  // The width of the drop-down button at the right of the edited cell; 0 when it has none.
  int ButtonWidth() const;
  TXGrid* FGrid;
  QListWidget* FList = nullptr;
  QString FSearch;
  qint64 FLastSearchMs = 0;
};

class TXGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit TXGrid(QWidget* parent = nullptr);
  ~TXGrid() override;

  // Size in the screens' numbering: RowCount includes the title row.
  int ColCount() const { return columnCount(); }
  void SetColCount(int n);
  int RowCount() const { return rowCount() + 1; }
  void SetRowCount(int n);
  QString Cells(int col, int row) const;
  // A cell's text as the grid shows it: a column may show a stored mark in words (SetShownText);
  // the title row's headings as they are.
  QString ShownText(int col, int row) const;
  // Cells of `col` holding `stored` show `shown` (the cell keeps `stored`, which is what is saved).
  void SetShownText(int col, const QString& stored, const QString& shown);
  void SetCells(int col, int row, const QString& text);
  int Col() const { return FCol; }
  int Row() const { return FRow; }
  // Makes a cell current without any check (the screens' direct setting of Col and Row).
  void MoveTo(int col, int row);
  // The cell-selection check for a target cell: the current cell is validated, the target
  // entered. False when the move was refused (the current cell stays).
  bool SelectCell(int col, int row);

  // Column definitions; parsed by Loaded().
  QStringList Display() const;
  void SetDisplay(const QStringList& lines) { FDisplay = lines; }
  // Finishes the set-up as a loaded form does: parses the definitions.
  void Loaded();
  const TXGridColumn& Column(int col) const;
  int ColumnCountDefined() const { return static_cast<int>(FColumns.size()); }
  // The width of the drop-down button a pick-list column shows at the right of its cells; 0 for
  // a column without one.
  int DropDownButtonWidth(int col) const;
  void SetColumnReadOnly(int col);
  void SetColumnEditable(int col);
  // A read-only column whose cells can still be entered (a screen answers keys typed there).
  void SetColumnEnterable(int col);
  void SetColumnDisabled(int col, bool value);
  void SetColumnMaxValue(int col, int value);
  void SetColumnMaxLength(int col, uint8_t value);
  bool GetColumnReadOnly(int col) const;
  int LastTabStopColumn() const { return FLastTabStop; }

  bool RowAutoInc = true;
  bool DoNotDelete = false;
  bool SuppressEnter = false;
  // The column made current (in row 1) when the focus comes into the grid from another control:
  // the first column at or right of it that takes the cursor; -1: the first such column.
  int EnterColumn = -1;
  // The focus coming into the grid from another control goes back to the cell that was current
  // (when there is one) rather than to row 1.
  bool KeepCellOnEnter = false;
  bool Modified = false;
  bool AllowResizing = true;
  bool ShowColHints = true;
  int TitleLines() const { return FTitleLines; }
  void SetTitleLines(int n);
  int SortColumn() const { return FSortCol; }
  QString SortDirection() const { return FSortDir; }
  double LastNumber() const { return FLastNumber; }

  // Events. Handlers that may cancel take the key by reference (0 or a null character cancels)
  // or return false.
  std::function<bool(TXGrid*, int col, int row)> OnEnterCell;  // false: the entry is cancelled
  std::function<bool(TXGrid*, int col, int row, int& acol, int& arow)> OnExitCell;
  std::function<void(QObject* sender, int col, int row, QStringList& pickList)> OnPicklistDropdown;
  std::function<void(TXGrid*, int col, int row)> OnElippsisclicked;
  std::function<void()> OnRowDeleted;
  // The focus left the grid for another control of its window, the current cell accepted.
  std::function<void(TXGrid*)> OnExit;
  std::function<void(TXGrid*, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
  std::function<void(TXGrid*, int& key, Qt::KeyboardModifiers shift)> OnKeyUp;
  // A typed key the handler takes out (a null character) is refused: with the handler's own note or
  // message, or else a note that the cell does not take it here.
  std::function<void(TXGrid*, QChar& key)> OnKeyPress;
  std::function<void(TXGrid*, int col, int row, const QString& value)> OnSetEditText;
  // The context menu of the grid or of its cell editor is about to open.
  std::function<void(TXGrid*)> OnContextPopup;
  // Called with each row's cells as the rows are saved to a list (a screen may turn shown
  // texts back into the ones it stores).
  std::function<void(QStringList& cells)> OnSaveRow;
  // The sorts (each as SortRows takes it) the rows are saved in, applied in turn to the rows as
  // they are saved (after OnSaveRow); the table as shown keeps its order. None: the shown order.
  QStringList SaveSorts;

  bool ValidateCell(int& acol, int& arow);

  void SaveToStrings(QStringList& list) const;
  // The text leaving cell (col, row) would give it, as ValidateCell writes it (a number, date or
  // identifier formatted), worked out without a message or a change; the cell's own text where
  // leaving would refuse it.
  QString LeftCellText(int col, int row) const;
  void LoadFromStrings(const QStringList* list);
  void ClearRows();
  void ClearColumn(int col);
  void InsertRow(int row);
  void DeleteRow(int row);
  bool DeleteSelectedRows(int col);
  bool ConfirmPendingDeletes(int col);
  // Sorting by comma-separated column numbers; false when a cell could not be read (nothing
  // is changed then).
  bool SortRows(const QString& columns);
  // The sorts of `sorts` (each as SortRows takes it) one after the other, as SortRows called for
  // each in turn leaves the table, with each row that moved written once; false when a sort
  // gave up (that sort alone changes nothing).
  bool SortRowsInTurn(const QStringList& sorts);
  // The order in which SortRowsInTurn(sorts) would leave rows holding `rows`' cells (from[k]: the
  // index in `rows` of the row that ends in place k), compared by this table's column types. The
  // table is neither read nor changed: a store sorts what it stores, not what is shown.
  std::vector<size_t> OrderRowsInTurn(const std::vector<QStringList>& rows, const QStringList& sorts) const;
  void SortRowsDescending(int col, int rowCount);
  // Fills the table with `rows` in the order that loading them and SortRowsDescending(col) would
  // leave them, each row written once in its sorted place; the rows below them are cleared. The
  // views are told of the change once (no itemChanged for each cell).
  void LoadRowsDescending(const std::vector<QStringList>& rows, int col);
  // Fills the data rows from row 1 with `rows` (a row's missing cells blank), adding the rows
  // they need, and blanks the rows below them. A blank cell that holds no item gets none. The
  // views are told of the change once (no itemChanged for each cell).
  void LoadRows(const std::vector<QStringList>& rows);
  // Runs `write`, whose cell writes (SetCells) the views hear of once, as a change of the whole
  // table, at its end; where the grid's itemChanged or cellChanged is listened to, each cell is
  // told as it is written, as ever. `write` adds and removes no rows.
  void WriteQuietly(const std::function<void()>& write);
  // The rows as a table view (rows numbered as the grid numbers them, from 1), through which
  // screens read their cells: blank tests, texts and amounts.
  TTableView View() const;
  // The total of a number column (TTableView::ColumnTotal); 0 for other columns.
  double ColumnTotal(int col) const;
  // The total ColumnTotal gives once `rows` are loaded (LoadRows), read from the rows themselves.
  double LoadedColumnTotal(const std::vector<QStringList>& rows, int col) const;
  QString GetTotalText(int col) const;

  // With rows fitting their text, each data row is as high as the tallest of its cells' texts
  // needs, word-wrapped as the cell draws it (at least the default row height), and grows or
  // shrinks as its cells or the column widths change: a long description shows all its lines.
  void SetRowsFitText(bool fit);
  bool RowsFitText() const { return FRowsFitText; }

  void SetTotals(TXGridTotals* totals);
  TXGridTotals* Totals() const { return FTotals; }
  TXGridInplaceEdit* Editor() const { return FEditor; }

  // Used by the in-place editor.
  bool FilterTypedChar(QChar& c);
  void EditorKeyDown(QKeyEvent* event, bool& handled);
  void EditorKeyUp(QKeyEvent* event);
  void EditorTextEdited(const QString& text);
  // Pastes a text into the current cell's editor as a whole, when the column takes every
  // character of it (EntryPaste.h); otherwise the user is told and the cell keeps its text.
  void PasteIntoCell(const QString& text);
  // A press in the editor: false when it is not to place the caret (the cell refused the entry
  // that came with it, and the cursor went elsewhere).
  bool EditorPressed();
  // The focus is on the grid or its editor.
  bool HasFocusWithin() const;
  // "Row 2: <its shown cells>", as the question before a row is deleted names it.
  QString RowDescription(int row) const;
  // Tells the user why a typed key was refused: a beep and a note beside the current cell,
  // which goes after a few seconds.
  void ShowCellNote(const QString& text);
  // Adds "Delete row" to a context menu of the table: the current row is deleted as Ctrl+Delete
  // deletes it (the question, the screen's own steps for those keys).
  void AddDeleteRowAction(QMenu* menu);
  QStringList PickListFor(QObject* sender);
  void AcceptPick(const QString& item);
  void ToggleCheck(int col, int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void FocusChanged(QWidget* old, QWidget* now);
  bool Owns(QWidget* w) const;
  void EnterCell(int col, int row);
  // The entry of a focus that came from another control: the cell kept, or the entry column of row 1.
  void EnterFromOutside();
  void OpenEditor();
  void ReduceToAllowed(int col, int row);
  void RefreshPickList(int col, int row);
  int FirstTabStop() const;
  int NextTabStop(int col) const;
  void MoveNext(bool backwards);
  void DeleteCurrentRowByKey();
  // BackSpace or Delete in a drop-down cell that holds an entry of its list clears the cell whole
  // (a part of an entry is refused on leaving); false when the cell holds none.
  bool ClearListEntry();
  void TitleClicked(int col);
  void RefreshTotals();
  void RecomputeLastTabStop();
  void ApplyTitles();
  QStringList RowCells(int row) const;
  // The total of a number column whose data rows, `count` of them, read `cell(k)` (k from 0).
  double TotalOfColumnCells(int col, int count, const std::function<QString(int)>& cell) const;
  // Someone listens to the grid's itemChanged or cellChanged (each cell written is told to them).
  bool CellsHeardOneByOne() const;
  void SetRowCells(int row, const QStringList& cells);
  // Puts row from[k] + 1 in the place of row k + 1 for each k, writing only the rows that move.
  void MoveRows(const std::vector<size_t>& from);
  // SetRowCells, but a cell that has no item and is to stay empty gets none.
  void WriteRowCells(int row, const QStringList& cells);
  // Writes `rows` from row 1 (in `order` where given, else as they stand) and blanks the rows
  // below them, each cell once and the views told once.
  void WriteRowsOnce(const std::vector<QStringList>& rows, const std::vector<size_t>* order);
  // Fits the data rows from model row `first` to `last` (all rows when -1) to their text.
  void FitRowsToText(int first = 0, int last = -1);
  // The height that the text of a cell needs as it is drawn; 0 for a blank cell.
  int TextHeightNeeded(int col, int modelRow) const;

  std::vector<TXGridColumn> FColumns;
  struct TShownText {
    int col;
    QString stored, shown;
  };
  std::vector<TShownText> FShownTexts;
  QStringList FDisplay;
  int FCol = 0, FRow = 1;
  // How many notes the grid has shown: a step tells by it whether a screen's handler said something.
  quint64 FNotesShown = 0;
  int FLastTabStop = -1;
  int FTitleLines = 1;
  int FSortCol = -1;
  QString FSortDir = QStringLiteral("ASC");
  double FLastNumber = 0;
  double FLastDate = 0;
  bool FSkipValidationOnce = false;
  bool FEntryRefused = false;  // the last SelectCell was refused by the cell entered
  bool FPendingEnter = false;
  bool FSettingCell = false;
  bool FHidingEditor = false;  // the grid takes the focus from its editor, which is about to hide
  QPointer<TXGridInplaceEdit> FEditor;
  QPointer<TXGridTotals> FTotals;
  QMetaObject::Connection FFocusConnection;
  bool FRowsFitText = false;
  std::vector<QMetaObject::Connection> FRowFitConnections;
};

// The footer under a grid that shows the totals of its number columns.
class TXGridTotals : public QWidget {
  Q_OBJECT
 public:
  explicit TXGridTotals(QWidget* parent = nullptr);
  ~TXGridTotals() override;
  TXGrid* XGrid() const { return FGrid; }
  void SetXGrid(TXGrid* grid);
  // Places the footer directly below its grid.
  void Reposition();
  // The texts shown, by column (empty for columns without a total).
  QStringList ShownTotals() const;
  // Where a column's total is drawn: within the column as the grid shows it now, 2 pixels from
  // either edge.
  QRect TotalRect(int col) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<TXGrid> FGrid;
};
