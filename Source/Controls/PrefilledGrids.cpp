/*
 * Gives the screens shared rules for tables that mix pre-filled rows, marked "Y" in a flag column,
 * with rows typed by hand. The functions suit a table's events: entering a cell, key down, key
 * press, key up and edited text. A handler that deals with a key sets it to 0 or a null character,
 * and later steps take that as nothing left to do. Row 0 holds the headings, so row loops start at
 * 1. The current page and sub-screen choose the wording of some messages.
 */
#include "PrefilledGrids.h"

#include "ControlMessages.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "ProgramIdentity.h"
#include "XGrid.h"

namespace {

// Codes and Labels are parallel, and GetImportTypeLabel also indexes Labels by the enum value, so
// the order here must match TImportType from itPrePop to itInformationOnly.
const QString Codes[4] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
const QString Labels[4] = {QStringLiteral("PRE-FILL"), QStringLiteral("ROLLOVER"), QStringLiteral("MANUAL"),
                           QStringLiteral("INFORMATION ONLY")};

// Page 8 with sub-screen 2 gives 802, the form used by the screen lists in the message functions.
int ScreenNumber() { return CurrentPage * 100 + CurrentSubScreen; }

bool OnScreen(std::initializer_list<int> screens) {
  const int n = ScreenNumber();
  for (int s : screens)
    if (s == n) return true;
  return false;
}

bool RowPrefilled(TXGrid* grid, int flagCol, int row) { return grid->Cells(flagCol, row) == QLatin1String("Y"); }

bool IsTab(int key, Qt::KeyboardModifiers) { return key == Qt::Key_Tab || key == Qt::Key_Backtab; }

// Tab and line ends leave a cell rather than edit it, so the refusals of typed keys let them
// through.
bool NotTabOrLineEnd(QChar key) { return key != QChar('\t') && key != QChar('\n') && key != QChar('\r'); }

// The table's "Select to delete" box: its rightmost tick column that is shown and takes a tick; -1
// when it has none.
int TickColumn(TXGrid* grid) {
  for (int c = grid->ColCount() - 1; c >= 0; --c)
    if (grid->Column(c).EditStyle == esCheckBox && !grid->Column(c).ReadOnly && !grid->Column(c).Disabled &&
        !grid->isColumnHidden(c) && grid->columnWidth(c) > 0)
      return c;
  return -1;
}

}  // namespace

// A type outside the known range leaves `label` as the caller set it.
void GetImportTypeLabel(TImportType importType, QString& label) {
  if (importType >= itPrePop && importType <= itInformationOnly) label = Labels[importType];
}

namespace {
// Each cell is read once: the texts of one kind are told apart from one another and from every
// text of the other; the views hear of the column once.
template <class From, class To>
void ReplaceImportTypeTexts(TXGrid* grid, int col, const From& from, const To& to) {
  grid->WriteQuietly([&] {
    for (int r = 1; r < grid->RowCount(); ++r) {
      const QString cell = grid->Cells(col, r);
      // A text that is none of the four stays as it is, so converting a column that already holds
      // labels changes nothing.
      for (int i = 0; i < 4; ++i)
        if (cell == from[i]) {
          grid->SetCells(col, r, to[i]);
          break;
        }
    }
  });
}
}  // namespace

void ImportTypeCodesToLabels(TXGrid* grid, int col) { ReplaceImportTypeTexts(grid, col, Codes, Labels); }

void ShowGridImportTypes(TXGrid* grid, int sortCol, int typeCol) {
  // Sorted while the column still holds the codes 0 to 3; once they are labels, alphabetical order
  // would put INFORMATION ONLY ahead of PRE-FILL.
  grid->SortRowsInTurn({QString::number(sortCol), QString::number(typeCol)});
  ImportTypeCodesToLabels(grid, typeCol);
}

bool GridHasPrefilledRows(TXGrid* grid, int flagCol) {
  for (int r = 1; r < grid->RowCount(); ++r)
    if (RowPrefilled(grid, flagCol, r)) return true;
  return false;
}

// True when the row has both a blank and a filled cell; the scan stops as soon as it has met one
// of each. Cells "", "", "5" give blank 0 and filled 2. A wholly blank row returns false with
// firstFilledCol at -1, and a full row returns false with firstBlankCol at -1.
bool RowIsPartlyFilled(TXGrid* grid, int row, int& firstBlankCol, int& firstFilledCol) {
  firstBlankCol = -1;
  firstFilledCol = -1;
  for (int c = 0; c < grid->ColCount(); ++c) {
    if (grid->Cells(c, row).isEmpty()) {
      if (firstBlankCol < 0) firstBlankCol = c;
    } else if (firstFilledCol < 0) {
      firstFilledCol = c;
    }
    if (firstBlankCol >= 0 && firstFilledCol >= 0) return true;
  }
  return false;
}

// Looks for a blank at or after fromCol and a filled cell beyond lastCol, each independently of
// the other. The two results come in the opposite order to those of RowIsPartlyFilled, which
// matters when passing arguments.
bool RowIsPartlyFilledFrom(TXGrid* grid, int row, int fromCol, int& firstFilledCol, int& firstBlankCol, int lastCol) {
  firstFilledCol = -1;
  firstBlankCol = -1;
  for (int c = 0; c < grid->ColCount(); ++c) {
    const bool empty = grid->Cells(c, row).isEmpty();
    if (empty && c >= fromCol && firstBlankCol < 0) firstBlankCol = c;
    if (!empty && c > lastCol && firstFilledCol < 0) firstFilledCol = c;
    if (firstBlankCol >= 0 && firstFilledCol >= 0) return true;
  }
  return false;
}

void DeleteRowsMissingLeadingCells(TXGrid* grid, int firstCol, int lastCol) {
  // Runs from the bottom up, because deleting a row shifts those below it, and these have been
  // tested already.
  for (int r = grid->RowCount() - 1; r >= 1; --r) {
    // A row whose first column to test is filled keeps its place: only its cell is read.
    if (!grid->Cells(firstCol, r).isEmpty()) continue;
    int blank = -1, filled = -1;
    // With firstCol 0 and lastCol 1, the row "", "", "5" goes (blank 0, filled 2), while "", "B",
    // "5" stays because its first filled cell is 1. A wholly blank row stays as well.
    if (RowIsPartlyFilled(grid, r, blank, filled) && blank == firstCol && filled > lastCol) grid->DeleteRow(r);
  }
}

void DeleteRowsBlankFromColumn(TXGrid* grid, int fromCol, int lastCol) {
  for (int r = grid->RowCount() - 1; r >= 1; --r) {
    int filled = -1, blank = -1;
    // With fromCol 1 and lastCol 2, the row "A", "", "", "7" has blank 1 and filled 3 and is
    // deleted; "A", "", "5", "" has nothing beyond column 2 and stays.
    if (RowIsPartlyFilledFrom(grid, r, fromCol, filled, blank, lastCol) && blank == fromCol) grid->DeleteRow(r);
  }
}

void MoveToGridCell(TXGrid* grid, int col, int row, int& key) {
  // A target one past the last row appends that row first: with 5 rows, numbered 0 to 4, a move to
  // row 5 inserts it.
  if (row == grid->RowCount()) grid->InsertRow(grid->RowCount());
  grid->MoveTo(col, row);
  key = 0;
}

void FocusPreviousRowEnd(int& key, Qt::KeyboardModifiers shift, TXGrid* grid, int flagCol) {
  // Shift+Tab can arrive as Backtab or as Tab with the Shift modifier, so both forms are accepted.
  const bool shiftTab = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (shift & Qt::ShiftModifier));
  // Only the first column has a row end to go back to, and row 1 has nothing but the headings
  // above it.
  if (!shiftTab || grid->Col() != 0 || grid->Row() <= 1) return;
  const int row = grid->Row() - 1;
  int col = -1;
  if (!RowPrefilled(grid, flagCol, row)) {
    // Back to where Tab left the row: its box, where it has one, or its last cell.
    const int tick = TickColumn(grid);
    col = tick > flagCol - 1 ? tick : flagCol - 1;
  } else {
    // In a pre-filled row the target is the last column that is not read-only, since the leading
    // cells are not where entry ends.
    for (int c = grid->ColCount() - 1; c >= 0; --c)
      if (!grid->GetColumnReadOnly(c)) {
        col = c;
        break;
      }
  }
  if (col < 0) {
    grid->MoveTo(grid->Col(), row);  // the move up stays; the key goes on
    return;
  }
  grid->MoveTo(col, row);
  key = 0;
}

void SaveEnteredCellText(TXGrid* grid, int col, int row, QString& saved, bool& firstEdit) {
  firstEdit = true;
  // A negative column or row stands for the current cell.
  saved = col < 0 || row < 0 ? grid->Cells(grid->Col(), grid->Row()) : grid->Cells(col, row);
}

namespace {
// Applies the defaults to every used row whose flag is still empty, not just the row being
// entered, and then decides whether the cell may be entered. The order matters: a flag written by
// `defaults` already counts in the test that follows. A row whose flag stays empty gets its
// defaults again at the next entry.
bool EnterCell(TXGrid* grid, int flagCol, const std::function<bool(int row)>& used, const TPrefillDefaults& defaults,
               QObject* screen, int row, int col) {
  for (int r = 1; r < grid->RowCount(); ++r)
    if (used(r) && grid->Cells(flagCol, r).isEmpty() && defaults) defaults(screen, r);
  // In a row flagged "N" the columns from the flag on are closed to entry, apart from tick boxes;
  // false tells the caller to refuse the cell.
  if (col >= flagCol && grid->Column(col).EditStyle != esCheckBox && grid->Cells(flagCol, row) == QLatin1String("N")) {
    ShowAppMessage(GetDownloadedColumnMessage());
    return false;
  }
  return true;
}
}  // namespace

// A row counts as used once its key column is filled; PrefillGridEnterCellAnyColumn accepts text
// in any cell instead.
bool PrefillGridEnterCell(TXGrid* grid, int flagCol, int keyCol, const TPrefillDefaults& defaults, QObject* screen,
                          int row, int col) {
  return EnterCell(
      grid, flagCol, [&](int r) { return !grid->Cells(keyCol, r).isEmpty(); }, defaults, screen, row, col);
}

bool PrefillGridEnterCellAnyColumn(TXGrid* grid, int flagCol, const TPrefillDefaults& defaults, QObject* screen,
                                   int row, int col) {
  auto used = [&](int r) {
    for (int c = 0; c < grid->ColCount(); ++c)
      if (!grid->Cells(c, r).isEmpty()) return true;
    return false;
  };
  return EnterCell(grid, flagCol, used, defaults, screen, row, col);
}

// True lets the entry go ahead. On a pre-filled row the cursor goes to the same column one row
// down and the result is false, except in VisionImpairedMode, where such rows can still be
// entered.
bool SkipPrefilledRowOnEnter(TXGrid* grid, int flagCol, int row) {
  if (!RowPrefilled(grid, flagCol, row) || VisionImpairedMode) return true;
  grid->MoveTo(grid->Col(), row + 1);
  return false;
}

// Handles a key in three stages: refusals on pre-filled cells, the Tab route through a row, then
// the step back to the row above. `editEndCol` is both the flag column and the end of the cells
// typed by hand. With editEndCol 4, a box in column 6 and nextRowCol 0, Tab goes from column 3 of
// row 2 to column 6 and then to column 0 of row 3; Shift+Tab retraces those cells.
void PrefillGridKeyDown(TXGrid* grid, int editEndCol, int nextRowCol, Qt::KeyboardModifiers shift, int& key,
                        int protectedCol) {
  const int row = grid->Row(), col = grid->Col();
  const bool prefilled = RowPrefilled(grid, editEndCol, row);
  const bool ctrl = shift & Qt::ControlModifier;
  if (col == protectedCol && prefilled) {
    if (!IsTab(key, shift)) {
      ShowAppMessage(GetInfoOnlyFieldMessage());
      key = 0;
    }
  } else if (key == Qt::Key_Delete && !ctrl && prefilled && col >= editEndCol) {
    // Plain Delete would clear a single cell; Ctrl+Delete passes, as the message offers it for
    // removing the whole row.
    ShowAppMessage(GetInfoOnlyColumnsMessage());
    key = 0;
  }
  if (key == 0) return;
  // The keypad flag is masked out so that it cannot hide a Shift held by itself.
  const bool shiftAlone = (shift & ~Qt::KeypadModifier) == Qt::ShiftModifier;
  // A table with a "Select to delete" box: Tab from a manual row's last cell goes on to the box,
  // and from the box to the next row, so that the box is reached by keyboard too; Shift+Tab goes
  // back the same way.
  const int tick = TickColumn(grid);
  // This holds in pre-filled rows too, and from the last row MoveToGridCell adds a new one.
  if (key == Qt::Key_Tab && !shiftAlone && grid->Column(col).EditStyle == esCheckBox) {
    MoveToGridCell(grid, nextRowCol, row + 1, key);
    return;
  }
  const bool shiftTab = key == Qt::Key_Backtab || (key == Qt::Key_Tab && shiftAlone);
  if (shiftTab && col == tick && !prefilled && editEndCol - 1 < tick) {
    grid->MoveTo(editEndCol - 1, row);
    key = 0;
    return;
  }
  if (key == Qt::Key_Tab && !shiftAlone && !prefilled && col == editEndCol - 1) {
    // The cell is left as any Tab leaves a cell: checked, and written as it is kept (an amount's
    // cents cut in a column of whole dollars); a refusal keeps the cursor there.
    int toCol = tick > col ? tick : nextRowCol, toRow = tick > col ? row : row + 1;
    if (grid->ValidateCell(toCol, toRow))
      MoveToGridCell(grid, toCol, toRow, key);
    else
      key = 0;
    return;
  }
  // The key stays set after this move, so the insert itself is still handled elsewhere.
  if (key == Qt::Key_Insert && ctrl) grid->MoveTo(nextRowCol, row);
  // Comes last: the Tab moves within a row have returned by now, leaving Shift+Tab in the first
  // column for this call.
  FocusPreviousRowEnd(key, shift, grid, editEndCol);
}

void RefusePrefilledCellDelete(TXGrid* grid, int flagCol, int col, Qt::KeyboardModifiers shift, int& key) {
  // Ctrl must be the only one of the three modifiers, so Ctrl+Shift+Delete is refused like a plain
  // Delete.
  const bool exactlyCtrl = (shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
  if (grid->Col() == col && key == Qt::Key_Delete && !exactlyCtrl && RowPrefilled(grid, flagCol, grid->Row())) {
    ShowAppMessage(GetPrefilledColumnMessage());
    key = 0;
  }
}

void PrefillGridKeyUp(TXGrid* grid, int flagCol, int moveCol, Qt::KeyboardModifiers shift, int key) {
  // The flag is read on release, from the row the cursor stands on by then. If that is not a
  // pre-filled row and the cursor is at or beyond the flag column, it moves to moveCol.
  if (key == Qt::Key_Delete && (shift & Qt::ControlModifier) && !RowPrefilled(grid, flagCol, grid->Row()) &&
      grid->Col() >= flagCol)
    grid->MoveTo(moveCol, grid->Row());
}

void PrefillGridKeyPress(TXGrid* grid, int flagCol, int keyCol, QChar& key) {
  if (grid->Col() >= flagCol && RowPrefilled(grid, flagCol, grid->Row()) && NotTabOrLineEnd(key)) {
    // The column headed "Source" swallows the key without a message.
    if (grid->Cells(grid->Col(), 0).trimmed() != QLatin1String("Source")) ShowAppMessage(GetInfoOnlyColumnsMessage());
    key = QChar();
    return;
  }
  BlockKeyUntilCellFilled(grid, keyCol, key);
}

void RefusePrefilledCellKeyPress(TXGrid* grid, int flagCol, int col, QChar& key) {
  if (grid->Col() == col && NotTabOrLineEnd(key) && RowPrefilled(grid, flagCol, grid->Row())) {
    ShowAppMessage(GetPrefilledColumnMessage());
    key = QChar();
  }
}

void RefuseDerivedRowKeyPress(TXGrid* grid, int flagCol, int keyCol, QChar& key) {
  // Tab and line ends are not exempt here: on a flagged row every character is replaced by a null
  // one.
  if (RowPrefilled(grid, flagCol, grid->Row())) {
    QString text;
    GetVisitItemMessage(1, text);
    ShowAppMessage(text);
    key = QChar();
    return;
  }
  BlockKeyUntilCellFilled(grid, keyCol, key);
}

void BlockKeyUntilCellFilled(TXGrid* grid, int keyCol, QChar& key) {
  // A null key was already consumed by an earlier handler, so no second note appears.
  if (key.isNull()) return;
  // Typing in the key column itself is allowed, as that is how the row gets started, and so is
  // Backspace.
  if (grid->Cells(keyCol, grid->Row()).isEmpty() && grid->Col() != keyCol && key != QChar('\b')) {
    key = QChar();
    TellKeyCellFirst(grid, keyCol);
  }
}

// A missing or hidden table shows no note. Line breaks in the heading become single spaces, so a
// heading on two lines reads as one name.
void TellKeyCellFirst(TXGrid* grid, int keyCol) {
  if (grid && grid->isVisible())
    grid->ShowCellNote(QStringLiteral("Enter \"%1\" for this row first.")
                           .arg(QString(grid->Cells(keyCol, 0)).replace(QChar('\r'), QChar(' ')).simplified()));
}

void PrefillGridSetEditText(TXGrid* grid, int firstCol, const QString& value, int row, int col) {
  if (col == grid->Col() && row == grid->Row() && col == firstCol && !value.isEmpty() &&
      grid->Cells(col, row).isEmpty())
    grid->SetCells(col, row, QString());
}

void RestorePrefilledCellEdit(TXGrid* grid, int flagCol, int downloadedCol, bool showMessage, const QString& value,
                              const QString& saved, int row, int col, int prefilledCol) {
  if (row != grid->Row() || col != grid->Col() || !RowPrefilled(grid, flagCol, row)) return;
  auto restore = [&](int protectedCol, const QString& message) {
    // With `saved` "120" and `value` "150" the cell goes back to "120". An empty `saved` restores
    // nothing, so a cell that was blank keeps the new text.
    if (col == protectedCol && !saved.isEmpty() && saved != value) {
      grid->SetCells(col, row, saved);
      if (showMessage) ShowAppMessage(message);
      return true;
    }
    return false;
  };
  // Stopping after the first restore avoids a second message when both protected columns are the
  // same.
  if (restore(downloadedCol, GetDownloadedColumnMessage())) return;
  restore(prefilledCol, GetPrefilledColumnMessage());
}

QString GetPrefilledColumnMessage() {
  return QStringLiteral(
      "This column cannot be edited as it is a pre-filled record.\r\n"
      "You can delete the entire row by holding down Ctrl and pressing the Delete key.");
}

QString GetInfoOnlyFieldMessage() {
  return QStringLiteral(
      "You cannot edit this field as it is for information purposes only.\r\n"
      "You can delete the entire row by holding down Ctrl and pressing the Delete key.");
}

QString GetInfoOnlyColumnsMessage() {
  QString text = QStringLiteral("You cannot edit this field as it is for information purposes only.\r\n");
  // Five screens leave out the sentence about adjustments. Of the others, 504, 602, 1002 and 1202
  // say "remaining" and the rest say "Your Share".
  if (!OnScreen({802, 902, 1102, 2606, 2609})) {
    const bool remaining = OnScreen({504, 602, 802, 902, 1002, 1102, 1202, 2606, 2609});
    text += QStringLiteral("Make any necessary adjustments to the ") +
            (remaining ? QStringLiteral("remaining") : QStringLiteral("Your Share")) + QStringLiteral(" columns.\r\n");
  }
  return text + QStringLiteral("You can delete the entire row by holding down Ctrl and pressing the Delete key.");
}

QString GetDownloadedColumnMessage() {
  if (OnScreen({504, 602, 802, 902, 1002, 1102, 1202, 2307, 2606, 2609, 4002, 5803, 6302, 7502, 7506, 7507}))
    return GetInfoOnlyFieldMessage();
  return QStringLiteral(
      "You cannot edit this field as it only displays data which has been downloaded.\r\n"
      "It is not required for manual entries. You only need to complete the Description\r\n"
      "and Your share columns when manually entering data.");
}

// Any form other than 1 or 2 leaves `text` unchanged, so the caller's own value stands.
void GetVisitItemMessage(int form, QString& text) {
  if (form == 1)
    text = QStringLiteral(
        "To enter or change this amount you will need to visit the item shown on this row.\r\n"
        "Use the Navigator or Menu bar (where available) to access the item.");
  else if (form == 2)
    text = QStringLiteral(
        "To enter or change this amount you will need to visit the item shown.\r\n"
        "Use the Navigator or Menu bar (when available) to access the item.");
}

QString GetAmountExceedsReturnMessage() {
  return QStringLiteral(
      "The amount entered cannot exceed the amount in the 'Amount shown on your tax return' column. \r\n"
      "Re-enter the amount before continuing.");
}

QString GetWorksheetTotalExceedsMessage() {
  return QStringLiteral(
      "The total amount entered for all worksheets cannot exceed the amount in the 'Amount shown on your tax "
      "return' column. \r\nCheck this amount on all worksheets before continuing.");
}

QString GetJointWorksheetTotalExceedsMessage() {
  return QStringLiteral(
      "The total amount entered for all worksheets (including any joint income group worksheets you may have "
      "completed) cannot exceed the amount in the 'Amount shown on your tax return' column. Check this amount on "
      "all worksheets before continuing. Select 'Joint income group worksheets' from this screen to review the "
      "Joint income group worksheets.");
}

QString GetJointIncomeAmountsMessage() {
  return QStringLiteral(
      "You must enter income amounts. If there is no related income amount for this Joint income group, enter "
      "'0'.");
}

QString GetIncomeAmountsMessage() {
  return QStringLiteral("You must enter income amounts. If there is no income amount for the item, enter '0'.");
}

QString GetDeductionAmountsMessage() {
  return QStringLiteral("You must enter deduction amounts. If there is no deduction amount for the item, enter '0'.");
}

QString GetTrustDistributionsSumMessage() {
  return QStringLiteral(
      "The sum of 'Distributions from trusts' and 'Capital gains (from trusts only)' must be zero or greater than "
      "zero.");
}

QString GetSolelyEarnedNegativeMessage() {
  return QStringLiteral(
      "The total of your Solely earned investment income is negative. Re-enter the amount at 'Capital gains (from "
      "trusts only)' as the total of Solely earned investment income cannot be negative. ");
}
