#include "LodgedReturnLock.h"

#include "FrameKeyboard.h"
#include "LodgedReturn.h"
#include "XGrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <algorithm>

namespace {

bool ServiceScreen(int screen) {
  return screen < 100 || (screen >= 310 && screen <= 330) || screen == 360 || (screen >= 390 && screen <= 399) ||
         (screen >= 8000 && screen <= 8299);
}

// The keys that move through a locked control, leave it or copy from it; `table`: the arrows,
// Home, End and the page keys, which in a table move its cursor or the caret in a cell's text.
bool MovesOrCopies(const QKeyEvent* key, bool table) {
  const Qt::KeyboardModifiers mods = key->modifiers();
  switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta: return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: return !(mods & Qt::ControlModifier);  // Ctrl+Return opens a cell's details
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return table && !(mods & (Qt::AltModifier | Qt::ControlModifier));
    case Qt::Key_F4: return false;  // opens a list
    default: break;
  }
  if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35) return true;
  return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll);
}

// The table a locked object belongs to: the table itself, its cell area or its cell editor.
TXGrid* TableOf(QObject* o) {
  if (auto* grid = qobject_cast<TXGrid*>(o)) return grid;
  if (auto* editor = qobject_cast<TXGridInplaceEdit*>(o))
    return editor->parent() ? qobject_cast<TXGrid*>(editor->parent()->parent()) : nullptr;
  if (auto* grid = qobject_cast<TXGrid*>(o->parent()); grid && grid->viewport() == o) return grid;
  return nullptr;
}

// The cursor of a locked table moves from cell to cell without the table's checks and a screen's
// answers to a cell entered, which belong to a table being filled: a row added as Tab goes past the
// last one, a word about a column that only shows downloaded data. Every shown cell is reached;
// Tab goes through the rows that hold something and then on to the next control, Shift+Tab back
// to the one before. Entering a cell shows its text without the marks of a number (as a cell
// being edited does); leaving it shows them again.
class TTableCursor {
 public:
  // True when the key was a move of the cursor, made.
  static bool Move(TXGrid* table, const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool inEditor = table->Editor() && table->Editor()->hasFocus();
    const int last = table->RowCount() - 1;
    int col = table->Col(), row = table->Row();
    switch (key->key()) {
      case Qt::Key_Tab:
        if (mods & Qt::ShiftModifier) return Step(table, false);
        return Step(table, true);
      case Qt::Key_Backtab: return Step(table, false);
      case Qt::Key_Up: row = std::max(1, row - 1); break;
      case Qt::Key_Down: row = std::min(last, row + 1); break;
      case Qt::Key_PageUp: row = 1; break;
      case Qt::Key_PageDown: row = last; break;
      case Qt::Key_Home:
        if (ctrl) row = 1;
        col = Shown(table).value(0, col);
        break;
      case Qt::Key_End:
        if (ctrl) row = last;
        col = Shown(table).value(Shown(table).size() - 1, col);
        break;
      case Qt::Key_Left:
      case Qt::Key_Right: {
        if (inEditor) return false;  // the caret moves in the cell's text
        const QList<int> cols = Shown(table);
        const qsizetype i = cols.indexOf(col) + (key->key() == Qt::Key_Left ? -1 : 1);
        if (i >= 0 && i < cols.size()) col = cols[i];
        break;
      }
      default: return false;
    }
    Go(table, col, row);
    return true;
  }

 private:
  // The columns a person sees, left to right.
  static QList<int> Shown(const TXGrid* table) {
    QList<int> cols;
    for (int c = 0; c < table->ColCount(); ++c)
      if (!table->isColumnHidden(c) && table->columnWidth(c) > 0) cols << c;
    return cols;
  }
  static bool RowHoldsText(const TXGrid* table, int row) {
    for (int c = 0; c < table->ColCount(); ++c)
      if (!table->Cells(c, row).trimmed().isEmpty()) return true;
    return false;
  }
  // Tab (forward) or Shift+Tab: the next cell in reading order, else the next control.
  static bool Step(TXGrid* table, bool forward) {
    const QList<int> cols = Shown(table);
    int lastRow = 0;
    for (int r = table->RowCount() - 1; r >= 1 && lastRow == 0; --r)
      if (RowHoldsText(table, r)) lastRow = r;
    qsizetype i = cols.indexOf(table->Col());
    int row = table->Row();
    i += forward ? 1 : -1;
    if (i >= cols.size()) {
      i = 0;
      ++row;
    } else if (i < 0) {
      i = cols.size() - 1;
      --row;
    }
    if (cols.isEmpty() || row < 1 || row > lastRow) {
      FocusPastTable(table, forward);
      return true;
    }
    Go(table, cols[i], row);
    return true;
  }
  static void Go(TXGrid* table, int col, int row) {
    if (col == table->Col() && row == table->Row()) return;
    TEntered& entered = Entered()[table];
    if (entered.row >= 1 && entered.row < table->RowCount() && table->Cells(entered.col, entered.row) != entered.text)
      table->SetCells(entered.col, entered.row, entered.text);
    entered = {col, row, table->Cells(col, row)};
    table->MoveTo(col, row);
    table->scrollTo(table->model()->index(row - 1, col));
  }
  // The cell the cursor entered last, with the text it showed before.
  struct TEntered {
    int col = 0, row = 0;
    QString text;
  };
  static QHash<const TXGrid*, TEntered>& Entered() {
    static QHash<const TXGrid*, TEntered> cells;
    return cells;
  }

 public:
  static void Forget(const TXGrid* table) { Entered().remove(table); }
};

// Makes a text box, a memo or a spin box read-only; true when `o` is one.
bool MakeReadOnly(QObject* o) {
  if (auto* edit = qobject_cast<QLineEdit*>(o)) {
    if (!edit->isReadOnly()) edit->setReadOnly(true);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(o)) {
    if (!memo->isReadOnly()) memo->setReadOnly(true);
  } else if (auto* text = qobject_cast<QTextEdit*>(o)) {
    if (!text->isReadOnly()) text->setReadOnly(true);
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(o)) {
    if (!spin->isReadOnly()) spin->setReadOnly(true);
  } else {
    return false;
  }
  return true;
}

// One filter serves every locked control of the program's life.
class TEntryLock : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ReadOnlyChange: MakeReadOnly(watched); return false;  // code made it writable again
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (TXGrid* table = TableOf(watched)) {
          if (event->type() == QEvent::KeyPress && TTableCursor::Move(table, key)) return true;
          return !MovesOrCopies(key, true);
        }
        const bool choice = qobject_cast<QAbstractButton*>(watched) || qobject_cast<QComboBox*>(watched);
        return choice && !MovesOrCopies(key, false);
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease: return RefusesMouse(watched, static_cast<QMouseEvent*>(event));
      case QEvent::Wheel: return qobject_cast<QComboBox*>(watched) != nullptr;
      case QEvent::Shortcut: return qobject_cast<QAbstractButton*>(watched) != nullptr;
      case QEvent::InputMethod:
      case QEvent::ContextMenu: return TableOf(watched) || qobject_cast<QComboBox*>(watched);
      default: return false;
    }
  }

 private:
  static bool RefusesMouse(QObject* watched, const QMouseEvent* mouse) {
    if (qobject_cast<QAbstractButton*>(watched) || qobject_cast<QComboBox*>(watched)) return true;
    TXGrid* table = TableOf(watched);
    if (!table) return false;
    // A left press picks a cell (or the text in it); a release would tick a cell, another button
    // paste or offer to delete a row.
    if (mouse->button() != Qt::LeftButton || mouse->type() == QEvent::MouseButtonRelease) return true;
    // The button at the right of the current cell opens its list, in the cell's editor as on the
    // table.
    const int button = table->DropDownButtonWidth(table->Col());
    if (button <= 0) return false;
    const QPoint at = mouse->position().toPoint();
    if (auto* editor = qobject_cast<TXGridInplaceEdit*>(watched)) return at.x() >= editor->width() - button;
    const QModelIndex cell = table->indexAt(at);
    return cell.isValid() && cell.column() == table->Col() && cell.row() + 1 == table->Row() &&
           at.x() >= table->visualRect(cell).right() - button;
  }
};

TEntryLock* Lock() {
  static QPointer<TEntryLock> lock;
  if (!lock) lock = new TEntryLock(qApp);
  return lock;
}

void LockObject(QObject* o) {
  if (auto* grid = qobject_cast<TXGrid*>(o)) {
    if (grid->property("LockedForLodgedReturn").toBool()) return;
    grid->setProperty("LockedForLodgedReturn", true);
    QObject::connect(grid, &QObject::destroyed, [grid] { TTableCursor::Forget(grid); });
    grid->RowAutoInc = false;  // Tab and Down stop at the last row: no row is added
    // The keys that move the cursor are the table's own: a screen's handling of the keys of a
    // table being filled (rows added as Tab goes on, a word about a pre-filled cell) stays out.
    // The function keys still go to the frame (F6 leaves the table, F8 describes a column).
    grid->OnKeyPress = nullptr;
    grid->OnKeyUp = nullptr;
    grid->OnKeyDown = [keyDown = std::move(grid->OnKeyDown)](TXGrid* g, int& key, Qt::KeyboardModifiers mods) {
      if (keyDown && key >= Qt::Key_F1 && key <= Qt::Key_F35) keyDown(g, key, mods);
    };
    for (QObject* part : {static_cast<QObject*>(grid), static_cast<QObject*>(grid->viewport())})
      part->installEventFilter(Lock());
    if (TXGridInplaceEdit* editor = grid->Editor()) {
      MakeReadOnly(editor);
      editor->installEventFilter(Lock());
    }
    return;
  }
  if (qobject_cast<TXGridInplaceEdit*>(o)) return;  // its table's
  if (auto* button = qobject_cast<QAbstractButton*>(o)) {
    if (button->isCheckable()) button->installEventFilter(Lock());
    return;
  }
  if (auto* combo = qobject_cast<QComboBox*>(o)) {
    if (QLineEdit* edit = combo->lineEdit()) {
      MakeReadOnly(edit);
      edit->installEventFilter(Lock());
    }
    combo->installEventFilter(Lock());
    return;
  }
  if (MakeReadOnly(o)) o->installEventFilter(Lock());
}
}  // namespace

bool ScreenLockedForLodgedReturn(int screenNumber) { return !ServiceScreen(screenNumber) && ReturnLodged(); }

void LockEntryControls(QWidget* root) {
  if (!root) return;
  LockObject(root);
  for (QObject* o : root->findChildren<QObject*>()) LockObject(o);
}
