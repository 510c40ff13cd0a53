#include "XGrid.h"

#include "Accessibility.h"
#include "Clock.h"
#include "ControlMessages.h"
#include "DateText.h"
#include "EntryPaste.h"
#include "FieldStore.h"
#include "Identifiers.h"
#include "MessageService.h"
#include "Money.h"
#include "VariableManager.h"
#include "Windows1252.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

// A cell's right and bottom borders, as one-pixel lines. Where the painter only moves by whole
// pixels (no scaling, a screen's own device scale included) the lines are filled as one-pixel
// rectangles: the same pixels, without stroking a line.
void DrawCellBorders(QPainter& p, const QRect& cell, const QColor& color) {
  const QTransform& t = p.deviceTransform();
  if (t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) &&
      color.alpha() == 255) {
    p.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), color);
    p.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), color);
    return;
  }
  p.save();
  p.setPen(color);
  p.drawLine(cell.topRight(), cell.bottomRight());
  p.drawLine(cell.bottomLeft(), cell.bottomRight());
  p.restore();
}

namespace {

// A text in capitals, as QString::toUpper gives it. A plain ASCII text is turned here, letter by
// letter (only a to z change), and one without small letters is the text itself.
QString UpperText(const QString& text) {
  const auto* chars = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype size = text.size();
  bool small = false;
  for (qsizetype i = 0; i < size; ++i) {
    if (chars[i] >= 0x80) return text.toUpper();
    small = small || (chars[i] >= u'a' && chars[i] <= u'z');
  }
  if (!small) return text;
  QString upper(size, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(upper.data());
  for (qsizetype i = 0; i < size; ++i)
    out[i] = chars[i] >= u'a' && chars[i] <= u'z' ? static_cast<char16_t>(chars[i] - (u'a' - u'A')) : chars[i];
  return upper;
}

const TXGridColumn& DefaultColumn() {
  static const TXGridColumn c = ParseXGridColumn(DefaultColumnLine);
  return c;
}

QString TitleText(const QString& title) { return QString(title).replace(QChar('\r'), QChar(' ')); }

// The 11 x 13 sort pictures of the title row.
void DrawSortMark(QPainter& p, const QRect& box, int kind /*0 sortable, 1 up, 2 down*/) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QPointF c(box.center().x() + 0.5, box.center().y() + 0.5);
  auto up = [&](double top, QColor color) {
    p.setBrush(color);
    p.drawPolygon(QPolygonF{QPointF(c.x() - 4.5, top + 5), QPointF(c.x() + 4.5, top + 5), QPointF(c.x(), top)});
  };
  auto down = [&](double top, QColor color) {
    p.setBrush(color);
    p.drawPolygon(QPolygonF{QPointF(c.x() - 4.5, top), QPointF(c.x() + 4.5, top), QPointF(c.x(), top + 5)});
  };
  if (kind == 0) {
    up(box.top() + 1, QColor(0x80, 0x80, 0x80));
    down(box.top() + 7, QColor(0x80, 0x80, 0x80));
  } else if (kind == 1) {
    up(box.top() + 4, Qt::black);
  } else {
    down(box.top() + 4, Qt::black);
  }
  p.restore();
}

class TXGridHeader : public QHeaderView {
 public:
  explicit TXGridHeader(TXGrid* grid) : QHeaderView(Qt::Horizontal, grid), FGrid(grid) {
    setSectionsClickable(true);
    setHighlightSections(false);
  }

  // The table view asks for the header's size hint whenever its geometry changes, only to bound
  // it by the header's height, which the grid fixes (SetTitleLines): with the height fixed, the
  // headings are not measured for it.
  QSize sizeHint() const override {
    if (minimumHeight() != maximumHeight()) return QHeaderView::sizeHint();
    return QSize(defaultSectionSize(), maximumHeight());
  }

 protected:
  void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
    p->save();
    p->fillRect(rect, palette().color(QPalette::Button));
    DrawCellBorders(*p, rect, palette().color(QPalette::Dark));
    const TXGridColumn& c = FGrid->Column(logicalIndex);
    Qt::Alignment a = c.TitleAlignment == 1 ? Qt::AlignRight : c.TitleAlignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    p->setPen(Qt::black);
    // The sort mark keeps its corner: the heading wraps beside it.
    p->drawText(rect.adjusted(4, 2, c.Sortable ? -18 : -4, -2), a | Qt::AlignTop | Qt::TextWordWrap,
                QString(FGrid->Cells(logicalIndex, 0)).replace(QChar('\r'), QChar('\n')));
    if (c.Sortable) {
      const int kind = FGrid->SortColumn() != logicalIndex ? 0 : FGrid->SortDirection() == QLatin1String("ASC") ? 1 : 2;
      DrawSortMark(*p, QRect(rect.right() - 14, rect.top() + 2, 11, 13), kind);
    }
    p->restore();
  }

 private:
  TXGrid* FGrid;
};

// A cell's item holding its text beside the item's list of values: a table of thousands of rows
// is loaded without a value list and a variant made for each cell. The text reads through data()
// as the displayed and the edited value, as any item's does (the view, the screen reader, Qt's
// copy), and a new text is told to the table as any item tells it (one to the same text is not).
// A value of another kind is handed to the item's own values, with the text it held moved there
// first, so that from then on it is an ordinary item.
class TXGridCellItem final : public QTableWidgetItem {
 public:
  explicit TXGridCellItem(const QString& text) : QTableWidgetItem(UserType), FText(text) {}
  QVariant data(int role) const override {
    if (FHeld && (role == Qt::DisplayRole || role == Qt::EditRole)) return FText;
    return QTableWidgetItem::data(role);
  }
  void setData(int role, const QVariant& value) override {
    if (FHeld && (role == Qt::DisplayRole || role == Qt::EditRole)) {
      if (value.metaType().id() == QMetaType::QString) {
        QString text = value.toString();
        if (text == FText) return;
        FText = std::move(text);
        // The table hears of the new text as it hears of any item's: both roles of the cell changed.
        if (QTableWidget* table = tableWidget()) {
          const QModelIndex cell = table->model()->index(table->row(this), table->column(this));
          emit table->model()->dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
        }
        return;
      }
      FHeld = false;
      QTableWidget* table = tableWidget();
      const QSignalBlocker quiet(table ? table->model() : nullptr);
      QTableWidgetItem::setData(Qt::DisplayRole, std::exchange(FText, QString()));
    }
    QTableWidgetItem::setData(role, value);
  }
  QTableWidgetItem* clone() const override { return new TXGridCellItem(*this); }
  // The text as data() gives it, without a variant while the item holds it.
  QString Text() const { return FHeld ? FText : QTableWidgetItem::data(Qt::DisplayRole).toString(); }

 private:
  QString FText;
  bool FHeld = true;  // FText is the cell's text (no change handed to the values yet)
};

class TXGridDelegate : public QStyledItemDelegate {
 public:
  explicit TXGridDelegate(TXGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TXGridColumn& c = FGrid->Column(index.column());
    const QRect r = option.rect;
    p->save();
    // While the focus is in the grid, the current row is tinted and its current cell framed.
    const bool row = FGrid->HasFocusWithin() && index.row() == FGrid->Row() - 1;
    const bool current = row && index.column() == FGrid->Col();
    const QColor highlight = option.palette.color(QPalette::Highlight);
    p->fillRect(r, current ? highlight.lighter(165)
                   : row   ? highlight.lighter(185)
                           : option.palette.color(QPalette::Base));
    DrawCellBorders(*p, r, option.palette.color(QPalette::Mid));
    if (current) {
      p->save();
      p->setPen(QPen(highlight, 2));
      p->drawRect(QRectF(r).adjusted(1, 1, -1, -1));
      p->restore();
    }
    const QString text = FGrid->ShownText(index.column(), index.row() + 1);
    const int button = c.ShowButton ? FGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    if (c.EditStyle == esCheckBox) {
      if (c.ShowButton) {
        QStyleOptionButton box;
        box.rect = QRect(r.center().x() + 10 - button, r.top(), button, r.height());
        box.state = QStyle::State_Enabled | (text == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
        FGrid->style()->drawControl(QStyle::CE_CheckBox, &box, p, FGrid);
      }
    } else {
      QRect textRect = r;
      if (c.ShowButton) {
        QStyleOption arrow;
        arrow.rect = QRect(r.right() - button, r.top(), button, r.height());
        arrow.state = QStyle::State_None;
        FGrid->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, p, FGrid);
        textRect.setRight(r.right() - button);
      }
      // A blank cell has no text to lay out.
      if (text.isEmpty()) {
        p->restore();
        return;
      }
      p->setPen(option.palette.color(QPalette::Text));
      const bool number = c.ColumnType == ctNumber;
      p->drawText(number ? textRect.adjusted(0, 0, -3, 0) : textRect.adjusted(3, 0, 0, 0),
                  (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextWordWrap, text);
    }
    p->restore();
  }

 private:
  TXGrid* FGrid;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// In-place editor

TXGridInplaceEdit::TXGridInplaceEdit(TXGrid* grid, QWidget* parent) : QLineEdit(parent), FGrid(grid) {
  setFrame(false);
  setAcceptDrops(false);  // text comes in typed or pasted, where each character is checked
  connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { FGrid->EditorTextEdited(t); });
}

bool TXGridInplaceEdit::ListVisible() const { return FList && FList->isVisible(); }

void TXGridInplaceEdit::DropDown() {
  const TXGridColumn& c = FGrid->Column(FGrid->Col());
  if (c.EditStyle != esPickList) return;
  const QStringList items = FGrid->PickListFor(this);
  if (items.isEmpty()) return;
  if (!FList) {
    FList = new QListWidget(this);
    FList->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    FList->setAttribute(Qt::WA_ShowWithoutActivating);
    FList->setFocusPolicy(Qt::NoFocus);
    connect(FList, &QListWidget::itemClicked, this, [this] { CloseUp(true); });
  }
  FList->clear();
  FList->addItems(items);
  FList->setFont(font());
  const int itemHeight = std::max(11, FList->sizeHintForRow(0));
  const int rows = c.DropDownRows > 0 ? std::min<int>(static_cast<int>(items.size()), c.DropDownRows)
                                      : static_cast<int>(items.size());
  int widest = width();
  for (const QString& item : items) widest = std::max(widest, fontMetrics().horizontalAdvance(item) + 10);
  FList->resize(widest, rows * itemHeight + 4);
  FList->setCurrentRow(-1);
  for (int i = 0; i < items.size(); ++i)
    if (items[i].startsWith(text())) {
      FList->setCurrentRow(i);
      break;
    }
  QPoint at = mapToGlobal(QPoint(0, height()));
  const QScreen* screen = this->screen();
  if (screen && at.y() + FList->height() > screen->geometry().bottom()) at = mapToGlobal(QPoint(0, -FList->height()));
  FList->move(at);
  FList->show();
  FSearch.clear();
}

void TXGridInplaceEdit::CloseUp(bool accept) {
  if (!ListVisible()) return;
  FList->hide();
  if (accept && FList->currentItem()) FGrid->AcceptPick(FList->currentItem()->text());
}

void TXGridInplaceEdit::ListSearch(QChar c) {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - FLastSearchMs > 2000) FSearch.clear();
  FLastSearchMs = now;
  if (FSearch.size() < 32) FSearch += c;
  for (int i = 0; i < FList->count(); ++i)
    if (FList->item(i)->text().startsWith(FSearch, Qt::CaseInsensitive)) {
      FList->setCurrentRow(i);
      return;
    }
}

void TXGridInplaceEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool alt = event->modifiers() & Qt::AltModifier;
  const TXGridColumn& c = FGrid->Column(FGrid->Col());
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && alt) {
    if (ListVisible())
      CloseUp(true);
    else
      DropDown();
    return;
  }
  if (ListVisible()) {
    switch (key) {
      case Qt::Key_Return:
      case Qt::Key_Enter: CloseUp(true); return;
      case Qt::Key_Escape: CloseUp(false); return;
      case Qt::Key_Up: FList->setCurrentRow(std::max(0, FList->currentRow() - 1)); return;
      case Qt::Key_Down: FList->setCurrentRow(std::min(FList->count() - 1, FList->currentRow() + 1)); return;
      case Qt::Key_Backspace: FSearch.clear(); return;
      default:
        if (!event->text().isEmpty() && event->text()[0].isPrint()) {
          ListSearch(event->text()[0]);
          return;
        }
    }
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier) &&
      c.EditStyle == esEllipsis) {
    if (FGrid->OnElippsisclicked) FGrid->OnElippsisclicked(FGrid, FGrid->Col(), FGrid->Row());
    return;
  }
  bool handled = false;
  FGrid->EditorKeyDown(event, handled);
  if (handled) return;
  if (event->matches(QKeySequence::Paste)) {
    FGrid->PasteIntoCell(QApplication::clipboard()->text());
    return;
  }
  const QString typed = event->text();
  if (const QString unkept = CharsOutsideWindows1252(typed);
      !unkept.isEmpty() && !(event->modifiers() & Qt::ControlModifier)) {
    RefuseUnkeptCharacters(this, unkept);
    return;
  }
  if (typed.size() == 1 && typed[0].unicode() >= 32 && typed[0].unicode() != 127 &&
      !(event->modifiers() & Qt::ControlModifier)) {
    QChar ch = typed[0];
    if (!FGrid->FilterTypedChar(ch)) return;
    insert(QString(ch));
    FGrid->EditorTextEdited(text());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

bool TXGridInplaceEdit::event(QEvent* event) {
  // Tab and Shift+Tab move between cells, not to the next control.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void TXGridInplaceEdit::inputMethodEvent(QInputMethodEvent* event) {
  const std::unique_ptr<QInputMethodEvent> kept = WithoutUnkeptCharacters(this, *event);
  QLineEdit::inputMethodEvent(kept ? kept.get() : event);
}

void TXGridInplaceEdit::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  if (event->isAutoRepeat()) return;
  FGrid->EditorKeyUp(event);
}

void TXGridInplaceEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) CloseUp(false);
}

void TXGridInplaceEdit::contextMenuEvent(QContextMenuEvent* event) {
  if (FGrid->OnContextPopup) FGrid->OnContextPopup(FGrid);
  QMenu* menu = createStandardContextMenu();
  RoutePasteAction(menu, [grid = QPointer<TXGrid>(FGrid)] {
    if (grid) grid->PasteIntoCell(QApplication::clipboard()->text());
  });
  FGrid->AddDeleteRowAction(menu);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

int TXGridInplaceEdit::ButtonWidth() const { return FGrid->DropDownButtonWidth(FGrid->Col()); }

// A click on the cell's drop-down button opens its list, or closes it again.
void TXGridInplaceEdit::mousePressEvent(QMouseEvent* event) {
  if (!FGrid->EditorPressed()) {
    event->accept();
    return;
  }
  const int button = ButtonWidth();
  if (event->button() == Qt::LeftButton && button > 0 && event->position().x() >= width() - button) {
    if (ListVisible())
      CloseUp(false);
    else
      DropDown();
    event->accept();
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void TXGridInplaceEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter p(this);
  // The cell being edited is framed, so that a person sees where typing goes.
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  const int button = ButtonWidth();
  if (button <= 0) return;
  QStyleOption arrow;
  arrow.initFrom(this);
  arrow.rect = QRect(width() - button, 0, button, height());
  style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
}

void TXGridInplaceEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the mouse selection where the desktop has one.
  QClipboard* clipboard = QApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
    FGrid->PasteIntoCell(clipboard->text(QClipboard::Selection));
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------
// Grid

TXGrid::TXGrid(QWidget* parent) : QTableWidget(parent) {
  setHorizontalHeader(new TXGridHeader(this));
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(20);
  verticalHeader()->setMinimumSectionSize(4);
  setItemDelegate(new TXGridDelegate(this));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setTabKeyNavigation(false);
  setColumnCount(5);
  setRowCount(4);
  SetTitleLines(1);
  FEditor = new TXGridInplaceEdit(this, viewport());
  FEditor->hide();
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) { TitleClicked(col); });
  auto place = [this] { OpenEditor(); };
  // The totals under the columns scroll sideways with them.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    OpenEditor();
    RefreshTotals();
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, place);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
    OpenEditor();
    RefreshTotals();
  });
  FFocusConnection = connect(qApp, &QApplication::focusChanged, this, &TXGrid::FocusChanged);
  Loaded();
}

TXGrid::~TXGrid() {
  // The focus moves while the cells and the editor are destroyed below this destructor: the
  // grid must hear none of it (a grid half destroyed is no TXGrid any more).
  disconnect(FFocusConnection);
  for (const QMetaObject::Connection& c : FRowFitConnections) disconnect(c);
  if (FTotals) FTotals->SetXGrid(nullptr);
}

void TXGrid::SetRowsFitText(bool fit) {
  if (fit == FRowsFitText) return;
  FRowsFitText = fit;
  for (const QMetaObject::Connection& c : FRowFitConnections) disconnect(c);
  FRowFitConnections.clear();
  if (!fit) {
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, verticalHeader()->defaultSectionSize());
    return;
  }
  QAbstractItemModel* cells = model();
  const auto all = [this] { FitRowsToText(); };
  FRowFitConnections = {
      connect(cells, &QAbstractItemModel::dataChanged, this,
              [this](const QModelIndex& from, const QModelIndex& to) { FitRowsToText(from.row(), to.row()); }),
      connect(cells, &QAbstractItemModel::rowsInserted, this,
              [this](const QModelIndex&, int first, int last) { FitRowsToText(first, last); }),
      connect(cells, &QAbstractItemModel::modelReset, this, all),
      connect(cells, &QAbstractItemModel::layoutChanged, this, all),
      connect(horizontalHeader(), &QHeaderView::sectionResized, this, all),
  };
  FitRowsToText();
}

int TXGrid::TextHeightNeeded(int col, int modelRow) const {
  const TXGridColumn& c = Column(col);
  if (c.EditStyle == esCheckBox) return 0;
  const QTableWidgetItem* cell = item(modelRow, col);
  const QString text = cell ? cell->text() : QString();
  if (text.isEmpty()) return 0;
  // The room the cell draws its text in (TXGridDelegate::paint): the cell less its grid line,
  // its drop-down button and the 3 pixels beside the text.
  const int button = c.ShowButton ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  const int room = columnWidth(col) - (showGrid() ? 1 : 0) - button - 3;
  const QFontMetrics fm(font());
  if (fm.horizontalAdvance(text) <= room && !text.contains(QLatin1Char('\n'))) return fm.height();
  return fm.boundingRect(QRect(0, 0, std::max(room, 1), 100000), Qt::TextWordWrap, text).height();
}

void TXGrid::FitRowsToText(int first, int last) {
  if (!FRowsFitText) return;
  if (last < 0 || last >= rowCount()) last = rowCount() - 1;
  const int least = verticalHeader()->defaultSectionSize();
  for (int r = std::max(first, 0); r <= last; ++r) {
    int text = 0;
    for (int c = 0; c < columnCount(); ++c)
      if (!isColumnHidden(c)) text = std::max(text, TextHeightNeeded(c, r));
    // A line of text above and below keeps 2 pixels, and the grid line its own.
    const int height = std::max(least, text + 4 + (showGrid() ? 1 : 0));
    if (rowHeight(r) != height) setRowHeight(r, height);
  }
}

void TXGrid::SetColCount(int n) {
  setColumnCount(n);
  ApplyTitles();
}

void TXGrid::SetRowCount(int n) {
  setRowCount(std::max(0, n - 1));
  if (FRow >= RowCount()) FRow = std::max(1, RowCount() - 1);
  RefreshTotals();
}

QString TXGrid::Cells(int col, int row) const {
  if (col < 0 || col >= columnCount()) return {};
  if (row == 0) {
    const QTableWidgetItem* h = horizontalHeaderItem(col);
    return h ? h->text() : QString();
  }
  const QTableWidgetItem* it = item(row - 1, col);
  if (const auto* cell = dynamic_cast<const TXGridCellItem*>(it)) return cell->Text();
  return it ? it->text() : QString();
}

QString TXGrid::ShownText(int col, int row) const {
  const QString text = Cells(col, row);
  if (row > 0)
    for (const TShownText& t : FShownTexts)
      if (t.col == col && text.trimmed() == t.stored) return t.shown;
  return text;
}

void TXGrid::SetShownText(int col, const QString& stored, const QString& shown) {
  FShownTexts.push_back({col, stored, shown});
  viewport()->update();
}

void TXGrid::SetCells(int col, int row, const QString& text) {
  if (col < 0 || col >= columnCount() || row < 0 || row >= RowCount()) return;
  if (row == 0) {
    setHorizontalHeaderItem(col, new QTableWidgetItem(text));
    return;
  }
  QTableWidgetItem* it = item(row - 1, col);
  if (!it)
    setItem(row - 1, col, new TXGridCellItem(text));
  else
    it->setText(text);
  if (!FSettingCell && col == FCol && row == FRow && FEditor && FEditor->text() != text) FEditor->setText(text);
}

QStringList TXGrid::Display() const {
  QStringList out;
  for (const QString& line : FDisplay) {
    if (line.contains(QLatin1String("<@")) && line.indexOf(QChar('>'), line.indexOf(QLatin1String("<@"))) > 0) {
      const QString replaced = TVariableManager::ReplaceVariables(line);
      out << (replaced.isEmpty() ? line : replaced);
    } else {
      out << line;
    }
  }
  return out;
}

void TXGrid::Loaded() {
  FColumns.clear();
  const QStringList lines = FDisplay;
  for (int i = 0; i < columnCount(); ++i)
    FColumns.push_back(i < lines.size() ? ParseXGridColumn(lines[i]) : DefaultColumn());
  ApplyTitles();
  RecomputeLastTabStop();
}

void TXGrid::ApplyTitles() {
  for (int i = 0; i < columnCount() && i < static_cast<int>(FColumns.size()); ++i) {
    const QString title = TVariableManager::ReplaceVariables(FColumns[static_cast<size_t>(i)].Title);
    const QTableWidgetItem* shown = horizontalHeaderItem(i);
    if (!shown || shown->text() != title) SetCells(i, 0, title);
  }
}

const TXGridColumn& TXGrid::Column(int col) const {
  if (col < 0 || col >= static_cast<int>(FColumns.size())) return DefaultColumn();
  return FColumns[static_cast<size_t>(col)];
}

void TXGrid::RecomputeLastTabStop() {
  FLastTabStop = -1;
  for (int i = 0; i < static_cast<int>(FColumns.size()); ++i)
    if (FColumns[static_cast<size_t>(i)].TabStop) FLastTabStop = i;
}

void TXGrid::SetColumnReadOnly(int col) {
  if (col < 0 || col >= ColumnCountDefined()) return;
  FColumns[static_cast<size_t>(col)].ReadOnly = true;
  FColumns[static_cast<size_t>(col)].TabStop = false;
  RecomputeLastTabStop();
}

void TXGrid::SetColumnEditable(int col) {
  if (col < 0 || col >= ColumnCountDefined()) return;
  FColumns[static_cast<size_t>(col)].ReadOnly = false;
  FColumns[static_cast<size_t>(col)].TabStop = true;
  RecomputeLastTabStop();
}

void TXGrid::SetColumnEnterable(int col) {
  if (col < 0 || col >= ColumnCountDefined()) return;
  FColumns[static_cast<size_t>(col)].TabStop = true;
  RecomputeLastTabStop();
}

void TXGrid::SetColumnDisabled(int col, bool value) {
  if (col >= 0 && col < ColumnCountDefined()) FColumns[static_cast<size_t>(col)].Disabled = value;
}

void TXGrid::SetColumnMaxValue(int col, int value) {
  if (col >= 0 && col < ColumnCountDefined()) FColumns[static_cast<size_t>(col)].MaxValue = value;
}

void TXGrid::SetColumnMaxLength(int col, uint8_t value) {
  if (col >= 0 && col < ColumnCountDefined()) FColumns[static_cast<size_t>(col)].MaxLength = value;
}

bool TXGrid::GetColumnReadOnly(int col) const { return col >= 0 && col < ColumnCountDefined() && Column(col).ReadOnly; }

void TXGrid::SetTitleLines(int n) {
  FTitleLines = std::max(1, n);
  // Room for every heading line in the header's own font, with the style's margins.
  QHeaderView* header = horizontalHeader();
  const QFontMetrics fm(header->font());
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  header->setFixedHeight(fm.lineSpacing() * FTitleLines + 2 * margin + 4);
}

// ---- current cell and editor ----

void TXGrid::MoveTo(int col, int row) {
  if (col < 0 || col >= ColCount() || row < 1 || row >= RowCount()) return;
  FCol = col;
  FRow = row;
  FSettingCell = true;
  setCurrentCell(row - 1, col);
  FSettingCell = false;
  ReduceToAllowed(col, row);
  OpenEditor();
  viewport()->update();  // the marks of the current row and cell move with it
}

void TXGrid::OpenEditor() {
  if (!FEditor) return;
  const TXGridColumn& c = Column(FCol);
  if (FRow < 1 || FRow >= RowCount() || c.EditStyle == esCheckBox) {
    // The grid takes the focus before its editor hides: hidden with the focus, the editor would
    // pass it to the next control of the window, and the grid taking it back would count as an
    // entry from outside (which goes to row 1).
    if (FEditor->hasFocus()) {
      FHidingEditor = true;
      setFocus(Qt::OtherFocusReason);
      FHidingEditor = false;
    }
    FEditor->hide();
    viewport()->update();
    TellCellFocus(this);  // a tick box: the table's current cell
    return;
  }
  const QRect r = visualRect(model()->index(FRow - 1, FCol));
  FEditor->setGeometry(r.adjusted(1, 1, -1, -1));
  FEditor->setTextMargins(0, 0, DropDownButtonWidth(FCol), 0);
  if (FEditor->text() != Cells(FCol, FRow)) FEditor->setText(Cells(FCol, FRow));
  FEditor->setAlignment(c.ColumnType == ctNumber ? Qt::AlignRight | Qt::AlignVCenter
                                                 : Qt::AlignLeft | Qt::AlignVCenter);
  FEditor->show();
  NameCellEditor(this);  // a screen reader hears the cell the editor stands in
  if (hasFocus()) FEditor->setFocus(Qt::OtherFocusReason);
  TellCellFocus(this);
}

void TXGrid::ReduceToAllowed(int col, int row) {
  // Formatted numbers, dates and identifiers lose their formatting while edited. A text keeps
  // every character it holds: nothing vanishes from a name merely because its cell is entered.
  const TXGridColumn& c = Column(col);
  if (c.ColumnType == ctText || c.AllowedChars.IsEmpty()) return;
  const QString cell = Cells(col, row);
  const QString kept = c.EntryChars().Keep(cell);
  if (kept != cell) SetCells(col, row, kept);
}

void TXGrid::RefreshPickList(int col, int row) {
  if (col < 0 || col >= ColumnCountDefined()) return;
  TXGridColumn& c = FColumns[static_cast<size_t>(col)];
  if (c.EditStyle != esPickList || !c.HasPickList || !OnPicklistDropdown) return;
  QStringList list = c.PickList;
  OnPicklistDropdown(this, col, row, list);
  c.PickList = list;
}

QStringList TXGrid::PickListFor(QObject* sender) {
  if (FCol < 0 || FCol >= ColumnCountDefined()) return {};
  TXGridColumn& c = FColumns[static_cast<size_t>(FCol)];
  if (OnPicklistDropdown) {
    QStringList list = c.PickList;
    OnPicklistDropdown(sender, FCol, FRow, list);
    c.PickList = list;
    c.HasPickList = true;
  }
  return c.PickList;
}

int TXGrid::FirstTabStop() const {
  for (int i = 0; i < ColCount(); ++i)
    if (Column(i).TabStop) return i;
  return -1;
}

bool TXGrid::SelectCell(int col, int row) {
  if (row < 1 || row >= RowCount() || col < 0 || col >= ColCount()) return false;
  if (!FSkipValidationOnce) {
    int c = col, r = row;
    if (!ValidateCell(c, r)) {
      OpenEditor();
      return false;
    }
    col = c;
    row = r;
  }
  FSkipValidationOnce = false;
  if (OnEnterCell && !OnEnterCell(this, col, row)) {
    FEntryRefused = true;
    return false;
  }
  for (int guard = 0; guard < ColCount() && !Column(col).TabStop; ++guard) col = (col + 1) % ColCount();
  RefreshPickList(col, row);
  MoveTo(col, row);
  return true;
}

void TXGrid::EnterCell(int col, int row) {
  FSkipValidationOnce = false;
  // A cell that refuses the entry passes it on to the next cell of its row that takes the cursor
  // (a fixed label takes none): the cursor never stands in a cell whose entry was refused. A
  // screen that moved the cursor itself as it refused has placed it already.
  for (int c = col; c >= 0 && c < ColCount(); c = NextTabStop(c)) {
    const int wasCol = FCol, wasRow = FRow;
    if (OnEnterCell && !OnEnterCell(this, c, row)) {
      if (FCol != wasCol || FRow != wasRow) return;
      continue;
    }
    MoveTo(c, row);
    if (FEditor && FEditor->isVisible()) FEditor->setFocus(Qt::OtherFocusReason);
    return;
  }
}

void TXGrid::EnterFromOutside() {
  if (KeepCellOnEnter && FRow >= 1 && FRow < RowCount() && FCol >= 0 && FCol < ColCount()) {
    EnterCell(FCol, FRow);
    return;
  }
  int c = EnterColumn >= 0 ? NextTabStop(EnterColumn - 1) : -1;
  if (c < 0) c = FirstTabStop();
  if (c >= 0 && RowCount() > 1) EnterCell(c, 1);
}

bool TXGrid::EditorPressed() {
  if (!FPendingEnter) return true;
  // The focus came into the grid with this click: the click enters the cell it landed on, as a
  // click on any other cell does, unless that cell refuses the entry.
  FPendingEnter = false;
  FSkipValidationOnce = false;
  const int col = FCol, row = FRow;
  if (!OnEnterCell || OnEnterCell(this, col, row)) {
    if (FCol == col && FRow == row) {
      MoveTo(col, row);
      return true;
    }
    return false;  // the screen moved the cursor itself
  }
  if (FCol == col && FRow == row) EnterFromOutside();
  return false;
}

bool TXGrid::HasFocusWithin() const { return Owns(QApplication::focusWidget()); }

bool TXGrid::Owns(QWidget* w) const {
  for (; w; w = w->parentWidget())
    if (w == this) return true;
  return false;
}

void TXGrid::FocusChanged(QWidget* old, QWidget* now) {
  const bool wasIn = Owns(old), isIn = Owns(now);
  if (wasIn == isIn) return;
  // Left for another control of the window: the cell it comes back to is told as the toolkit tells
  // it. (A message box or the menu bar gives the focus back to the editor as it was: a move after
  // that is a move within the table.)
  if (wasIn && now && now->window() == window() && !qobject_cast<QMenuBar*>(now)) ForgetCellFocus(this);
  viewport()->update();  // the current row's mark shows while the focus is in the grid
  if (FocusReturnPending()) return;
  // The window's menu bar holds the focus while its menus are worked by keys (Alt+A, Describe
  // column): the grid is not left, and has the focus back as it was, its cursor where it stood.
  if (qobject_cast<QMenuBar*>(wasIn ? now : old)) return;
  if (wasIn) {
    // Leaving: a focus change to another window (a message box) is not leaving the grid.
    if (!now || now->window() != window()) return;
    int c = FCol, r = FRow;
    if (FRow >= 1 && FRow < RowCount() && !ValidateCell(c, r)) {
      QWidget* back = FEditor && FEditor->isVisible() ? static_cast<QWidget*>(FEditor) : this;
      ReturnFocusTo(back, [this] { OpenEditor(); });
      return;
    }
    if (OnExit) OnExit(this);
    return;
  }
  if (!old || old->window() != window()) return;  // the window active again, or back from a message box
  FSkipValidationOnce = true;
  if (SuppressEnter) return;
  FPendingEnter = true;
  QTimer::singleShot(0, this, [this] {
    if (!FPendingEnter) return;
    FPendingEnter = false;
    EnterFromOutside();
  });
}

void TXGrid::focusInEvent(QFocusEvent* event) {
  QTableWidget::focusInEvent(event);
  if (FEditor && FEditor->isVisible() && !FHidingEditor) {
    FEditor->setFocus(Qt::OtherFocusReason);
    // The toolkit tells a screen reader of the table's focus once this returns, after the
    // editor's: the editor is told again after it.
    if (ReaderListens()) QTimer::singleShot(0, FEditor, [editor = FEditor] { TellFocusAnew(editor); });
  }
  TellCellFocus(this);
}

void TXGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The table view would tell a screen reader of each cell made current as the focus, whoever has
  // the focus; the grid tells its cells itself (TellCellFocus), as the editor or the table takes it.
  QAbstractItemView::currentChanged(current, previous);
}

// ---- validation ----

bool TXGrid::ValidateCell(int& acol, int& arow) {
  if (FCol < 0 || FCol >= ColumnCountDefined() || FRow < 1 || FRow >= RowCount()) return true;
  TXGridColumn& c = FColumns[static_cast<size_t>(FCol)];
  QString cell = Cells(FCol, FRow);
  auto refuse = [](const QString& message) {
    ControlBeep();
    ShowAppError(message);
    return false;
  };
  auto warn = [](const QString& message) {
    TMessageRequest r;
    r.text = message;
    r.type = mtWarning;
    ShowMessageRequest(r);
  };
  const QString ml = QString::number(c.MaxLength);
  if (c.EditStyle == esPickList && c.HasPickList) {
    if (OnPicklistDropdown) {
      QStringList list = c.PickList;
      OnPicklistDropdown(this, FCol, FRow, list);
      c.PickList = list;
    }
    if (!cell.isEmpty()) {
      // A code is stored as the list holds it, cut to the column's length ("A" and a blank of "A    –
      // Collectables"); typed with more or fewer blanks about it, it is the same code.
      const QString typed = cell.trimmed();
      const QString* found = nullptr;
      for (const QString& item : c.PickList) {
        const QString stored = c.MaxLength > 0 ? item.left(c.MaxLength) : item;
        if (stored == cell || (!typed.isEmpty() && stored.trimmed() == typed)) {
          found = &item;
          if (stored == cell) break;
        }
      }
      if (!found) return refuse(QStringLiteral("Your entry must match one of the drop-down entries."));
      const QString stored = c.MaxLength > 0 ? found->left(c.MaxLength) : *found;
      if (stored != cell) {
        SetCells(FCol, FRow, stored);
        cell = stored;
      }
    }
  }
  if (!cell.isEmpty() && c.ColumnType != ctText) {
    if (c.ColumnType == ctABN || c.ColumnType == ctTFN) {
      const TIdentifierKind kind = c.ColumnType == ctABN ? TIdentifierKind::ABN : TIdentifierKind::TFN;
      if (!IsValidIdentifier(kind, cell))
        return refuse(kind == TIdentifierKind::ABN ? QStringLiteral("Invalid Kelvandian business number (ABN)")
                                                   : QStringLiteral("Invalid tax file number (TFN)"));
      SetCells(FCol, FRow, FormatIdentifier(kind, cell));
    } else if (c.ColumnType == ctNumber) {
      // In a whole-number column the cents typed after the separator are cut below; only the
      // whole amount counts.
      const bool whole = c.HoldsWholeNumbers();
      const QString counted = whole ? cell.left(cell.indexOf(DecimalSeparator)) : cell;
      if (counted.size() > c.MaxLength)
        return refuse(QStringLiteral("\"") + TitleText(Cells(FCol, 0)) +
                      QStringLiteral("\" exceeds allowed number of digits (") + ml + QStringLiteral(")."));
      double value = ReadNumber(cell).value_or(0);
      if (whole) value = WholeDollarsOf(value);
      if (!c.InRange(value))
        return refuse(QStringLiteral("Value must be between ") + FormatFixed(c.Minimum(), c.Decimals) +
                      QStringLiteral(" and ") + FormatFixed(c.Maximum(), c.Decimals) + QStringLiteral("."));
      if (c.Decimals > 0) {
        const qsizetype dot = cell.indexOf(DecimalSeparator);
        if (dot >= 0 && dot + 1 > c.MaxLength - c.Decimals)
          warn(QStringLiteral("Value of '") + cell + QStringLiteral("' with two decimal places\r") +
               QStringLiteral("exceeds allowed number of digits (") + ml + QStringLiteral(")."));
      }
      if (FTotals && !c.HideTotal) {
        const QString t = FormatFixed(ColumnTotal(FCol), c.Decimals);
        int digits = 0;
        for (QChar ch : t)
          if (ch.isDigit()) ++digits;
        const qsizetype dot = t.indexOf(DecimalSeparator);
        bool over = digits > c.MaxLength;
        if (c.Decimals > 0)
          over = over || (dot >= 0 && dot + 1 > c.MaxLength - c.Decimals) ||
                 (dot < 0 && t.size() > c.MaxLength - c.Decimals - 1);
        if (over)
          warn(QStringLiteral("Column total of '") + TitleText(Cells(FCol, 0)) + QStringLiteral("' \r") +
               QStringLiteral("exceeds allowed number of digits (") + ml + QStringLiteral(")."));
      }
      const QString kept = c.EntryChars().Keep(cell);
      std::optional<double> v = kept.isEmpty() ? std::optional<double>(0.0) : ReadNumber(kept);
      if (v && whole) v = WholeDollarsOf(*v);
      if (!v) {
        ControlBeep();
        ShowAppError(cell + QStringLiteral(" is an invalid numeric entry. Re-enter the amount before continuing."));
        SetCells(FCol, FRow, QString());
        setFocus(Qt::OtherFocusReason);
        return false;
      }
      double number = *v;
      if (std::fabs(number) <= ENTERED_ZERO) number = ENTERED_ZERO;
      if (!c.InRange(number)) return refuse(QStringLiteral("Invalid numeric entry."));
      FLastNumber = number;
      if (c.Decimals > 0 && std::fabs(number) > ENTERED_ZERO) {
        const double whole = std::trunc(number);
        number = whole + RoundDecimalPlaces(number - whole, c.Decimals);
      }
      SetCells(FCol, FRow, std::fabs(number) >= ENTERED_ZERO ? FormatFixed(number, c.Decimals) : QString());
    } else if (c.ColumnType == ctDate) {
      cell = InsertDateSeparators(cell);
      SetCells(FCol, FRow, cell);
      const auto date = ReadEntryDate(cell, Today());
      if (!date) return refuse(QStringLiteral("Enter the date in dd/mm/yyyy format."));
      FLastDate = date->toJulianDay();
      SetCells(FCol, FRow, FormatShortDate(*date));
    }
  }
  if (OnExitCell) {
    int col = FCol, row = FRow;
    return OnExitCell(this, col, row, acol, arow);
  }
  return true;
}

// ---- typing and keys ----

bool TXGrid::FilterTypedChar(QChar& ch) {
  const TXGridColumn& c = Column(FCol);
  // Each refusal says why, beside the cell.
  const QString title = QLatin1Char('"') + TitleText(Cells(FCol, 0)).simplified() + QLatin1Char('"');
  const QString typed =
      ch == QLatin1Char(' ') ? QStringLiteral("a space") : QLatin1Char('"') + QString(ch) + QLatin1Char('"');
  auto refuse = [this](const QString& why) {
    ShowCellNote(why);
    return false;
  };
  // A tick box takes no text: what is typed there (the next row's figures, say) is refused
  // rather than lost.
  if (c.EditStyle == esCheckBox && ch.unicode() > 32)
    return refuse(title + QStringLiteral(" is ticked with Space: %1 cannot be typed here; Tab goes on to the next %2.")
                              .arg(typed, FCol == FLastTabStop ? QStringLiteral("row") : QStringLiteral("cell")));
  if (OnKeyPress) {
    // A key the screen takes out is never taken out without a word: where the screen said
    // nothing itself, the note says the cell does not take it here.
    const quint64 notes = FNotesShown, messages = MessagesShownSoFar();
    const QChar key = ch;
    OnKeyPress(this, ch);
    if (ch.isNull()) {
      if (key.unicode() >= 32 && FNotesShown == notes && MessagesShownSoFar() == messages)
        refuse(title + QStringLiteral(" does not take %1 here.").arg(typed));
      return false;
    }
  }
  if (ch.unicode() >= 1 && ch.unicode() <= 31) return !c.ReadOnly && !c.Disabled;
  if (c.ReadOnly) return refuse(title + QStringLiteral(" cannot be changed here."));
  if (c.Disabled) return refuse(title + QStringLiteral(" cannot be changed in this row."));
  const QString text = FEditor ? FEditor->text() : Cells(FCol, FRow);
  const bool selected = FEditor && FEditor->hasSelectedText();
  // A number of decimals takes no more decimals than it keeps: a third cent is refused, never
  // rounded away unseen as the cell is left.
  if (c.ColumnType == ctNumber && c.Decimals > 0 && ch.isDigit() && !selected && FEditor) {
    const qsizetype dot = text.indexOf(DecimalSeparator);
    if (dot >= 0 && FEditor->cursorPosition() > dot && text.size() - dot - 1 >= c.Decimals)
      return refuse(title + QStringLiteral(" takes at most %1 digits after the decimal point.").arg(c.Decimals));
  }
  if (c.ColumnType == ctNumber && c.Decimals > 0 && text.size() + 1 == c.MaxLength - c.Decimals &&
      !text.contains(DecimalSeparator) && ch != DecimalSeparator)
    return refuse(title + QStringLiteral(" takes at most %1 digits before the decimal point.")
                              .arg(std::max(c.MaxLength - c.Decimals - 1, 0)));
  const int limit = c.MaxLength + (text.contains(QChar('-')) ? 1 : 0);
  const QString tooLong = title + (c.ColumnType == ctNumber ? QStringLiteral(" takes at most %1 digits.")
                                                            : QStringLiteral(" takes at most %1 characters."))
                                      .arg(c.MaxLength);
  if (c.HoldsWholeNumbers() && text.contains(DecimalSeparator)) {
    // Whole numbers: the length limit is the whole part's; at most two cents follow the
    // separator (they are cut when the cell is left).
    const qsizetype dot = text.indexOf(DecimalSeparator);
    const bool inCents = FEditor && FEditor->cursorPosition() > dot;
    if (!selected && ch.isDigit() && (inCents ? text.size() - dot - 1 >= 2 : dot >= limit))
      return refuse(inCents ? title + QStringLiteral(" takes whole dollars: at most two cents are typed.") : tooLong);
  } else if (text.size() >= limit && !selected && !(c.HoldsWholeNumbers() && ch == DecimalSeparator)) {
    return refuse(tooLong);
  }
  switch (c.ColumnType) {
    case ctNumber:
      if (!c.EntryChars().Contains(ch))
        return refuse(title + QStringLiteral(" takes an amount: %1 cannot be typed here.").arg(typed));
      if ((ch == QChar('-') || ch == DecimalSeparator) && text.contains(ch) && !selected)
        return refuse(title + QStringLiteral(" already holds %1: an amount holds one.").arg(typed));
      break;
    case ctDate:
      if (!c.AllowedChars.Contains(ch))
        return refuse(title + QStringLiteral(" takes a date as dd/mm/yyyy: %1 cannot be typed here.").arg(typed));
      break;
    default:
      if (c.ColumnType == ctText) {
        if (c.CharCase == 1)
          ch = ch.toUpper();
        else if (c.CharCase == 2)
          ch = ch.toLower();
      }
      if (!c.AllowedChars.IsEmpty() && !c.AllowedChars.Contains(ch))
        return refuse(title + (c.ColumnType == ctText ? QStringLiteral(" does not take %1.")
                                                      : QStringLiteral(" takes digits only: %1 cannot be typed here."))
                                  .arg(typed));
      break;
  }
  Modified = true;
  return true;
}

void TXGrid::ShowCellNote(const QString& text) {
  ++FNotesShown;
  ControlBeep();
  QRect cell = visualRect(model()->index(FRow - 1, FCol));
  if (!cell.isValid()) cell = QRect(0, 0, viewport()->width(), 0);
  const QPoint at = viewport()->mapToGlobal(cell.bottomLeft());
  QToolTip::showText(at, text, viewport(), QRect(), 5000);
  // A screen reader speaks the same words at once.
  SpeakNote(viewport(), text, QRect(at, QSize(cell.width(), fontMetrics().height())));
}

void TXGrid::PasteIntoCell(const QString& text) {
  if (!FEditor) return;
  const TXGridColumn& c = Column(FCol);
  if (c.ReadOnly || c.Disabled || c.EditStyle == esCheckBox) {
    const QString title = QLatin1Char('"') + TitleText(Cells(FCol, 0)).simplified() + QLatin1Char('"');
    ShowCellNote(title + (c.EditStyle == esCheckBox ? QStringLiteral(" is ticked with Space: nothing was pasted.")
                          : c.Disabled              ? QStringLiteral(" cannot be changed in this row.")
                                                    : QStringLiteral(" cannot be changed here.")));
    return;
  }
  TPasteRules rules;
  const TCharSet chars = c.EntryChars();
  rules.accepts = [chars](QChar ch) {
    return ch.unicode() >= 32 && ch.unicode() != 127 && (chars.IsEmpty() || chars.Contains(ch));
  };
  // A row of a table is one line: a line break inside a pasted text becomes a space (one at
  // either end is dropped).
  const int charCase = c.ColumnType == ctText ? c.CharCase : 0;
  rules.convert = [charCase](QChar ch) {
    if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) return QChar(u' ');
    return charCase == 1 ? ch.toUpper() : charCase == 2 ? ch.toLower() : ch;
  };
  // A number may carry a sign, and a whole number cents, beyond its digits.
  rules.maxLength =
      c.MaxLength == 0 ? 0 : c.MaxLength + (c.ColumnType == ctNumber ? 1 : 0) + (c.HoldsWholeNumbers() ? 3 : 0);
  // The text goes in as typed: the separators an amount or an identifier is copied with ("$21,400.00",
  // "123 456 782") are not kept, and a note says so; more decimals than the column keeps refuse it.
  const bool number = c.ColumnType == ctNumber;
  const bool identifier = c.ColumnType == ctABN || c.ColumnType == ctTFN ||
                          (c.ColumnType == ctText && chars.Contains(QLatin1Char('0')) &&
                           !chars.Contains(QLatin1Char('A')) && !chars.Contains(QLatin1Char('a')));
  QString dropped;
  const QString kept = WithoutCharacters(
      QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
      [&](QChar ch) {
        return !chars.IsEmpty() && !chars.Contains(ch) &&
               (number ? IsAmountSeparator(ch) : identifier && IsIdentifierSeparator(ch));
      },
      dropped);
  const QString title = QLatin1Char('"') + TitleText(Cells(FCol, 0)).simplified() + QLatin1Char('"');
  const QString droppedNote =
      dropped.isEmpty()
          ? QString()
          : title + (number ? QStringLiteral(" takes an amount: ") : QStringLiteral(" takes digits only: ")) +
                TypedCharacterNamesWithVerb(dropped) + QStringLiteral(" not kept.");
  const QString trimmed = kept.trimmed();
  if (trimmed.isEmpty() && !dropped.isEmpty()) {
    ShowCellNote(droppedNote);
    return;
  }
  if (number && c.Decimals > 0) {
    const qsizetype dot = trimmed.indexOf(DecimalSeparator);
    if (dot >= 0 && trimmed.size() - dot - 1 > c.Decimals) {
      ShowCellNote(title + QStringLiteral(" takes at most %1 digits after the decimal point. The amount you pasted "
                                          "has more: nothing was pasted.")
                               .arg(c.Decimals));
      return;
    }
  }
  if (!PasteIntoEntry(FEditor, kept, rules)) return;
  Modified = true;
  EditorTextEdited(FEditor->text());
  // (A screen that took the text out again has said why.)
  if (!droppedNote.isEmpty() && !Cells(FCol, FRow).isEmpty()) ShowCellNote(droppedNote);
}

void TXGrid::EditorTextEdited(const QString& text) {
  // A cell typed into is checked when it is left, however the focus came into the table.
  FSkipValidationOnce = false;
  FSettingCell = true;
  SetCells(FCol, FRow, text);
  FSettingCell = false;
  if (OnSetEditText) OnSetEditText(this, FCol, FRow, text);
}

int TXGrid::NextTabStop(int col) const {
  for (int i = col + 1; i < ColCount(); ++i)
    if (Column(i).TabStop) return i;
  return -1;
}

void TXGrid::MoveNext(bool backwards) {
  // A cell that refuses the entry (the opening balance row of a pool takes only its amount) passes
  // Tab on to the next cell that takes it, so that Tab never stands still inside the table.
  const int startCol = FCol, startRow = FRow;
  int col = FCol, row = FRow;
  for (int guard = ColCount() * RowCount(); guard > 0; --guard) {
    if (!backwards) {
      const int next = NextTabStop(col);
      if (next >= 0) {
        col = next;
      } else {
        col = std::max(0, FirstTabStop());
        row = row + 1 < RowCount() ? row + 1 : 1;  // wraps as a plain grid does
      }
    } else {
      int previous = -1;
      for (int i = col - 1; i >= 0 && previous < 0; --i)
        if (Column(i).TabStop) previous = i;
      if (previous >= 0) {
        col = previous;
      } else {
        if (row <= 1 || FLastTabStop < 0) return;
        col = FLastTabStop;
        --row;
      }
    }
    if (guard < ColCount() * RowCount() && col == startCol && row == startRow) return;  // round the table
    FEntryRefused = false;
    if (SelectCell(col, row)) return;
    // Refused by the cell left (its check), or the screen placed the cursor itself: that stands.
    if (!std::exchange(FEntryRefused, false) || FCol != startCol || FRow != startRow) return;
  }
}

void TXGrid::EditorKeyDown(QKeyEvent* event, bool& handled) {
  int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (OnKeyDown) {
    OnKeyDown(this, key, mods);
    if (key == 0) {
      handled = true;
      return;
    }
  }
  const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier, shift = mods & Qt::ShiftModifier;
  switch (key) {
    case Qt::Key_Tab:
      if (shift) {
        MoveNext(true);
      } else {
        if (FRow == RowCount() - 1 && FCol == FLastTabStop && RowAutoInc) InsertRow(RowCount());
        MoveNext(false);
      }
      handled = true;
      break;
    case Qt::Key_Backtab:
      MoveNext(true);
      handled = true;
      break;
    case Qt::Key_Down:
      if (alt) break;
      if (FRow == RowCount() - 1 && RowAutoInc) InsertRow(RowCount());
      if (FRow + 1 < RowCount()) SelectCell(FCol, FRow + 1);
      handled = true;
      break;
    case Qt::Key_Up:
      if (alt) break;
      if (FRow > 1) SelectCell(FCol, FRow - 1);
      handled = true;
      break;
    case Qt::Key_Delete:
      if (ctrl) {
        // Deletes as the keys go down, whichever is released first; a held key asks once.
        if (!event->isAutoRepeat()) DeleteCurrentRowByKey();
        handled = true;
      } else if (Column(FCol).ReadOnly || Column(FCol).Disabled) {
        handled = true;
      } else if (!alt && !shift) {
        handled = ClearListEntry();
      }
      break;
    case Qt::Key_Home:
      // Home moves to the first cell of the row; in a cell with text, once the caret stands at
      // its start (the first Home puts it there).
      if (ctrl || alt || shift) break;
      if (FEditor && FEditor->isVisible() && FEditor->hasFocus() &&
          (FEditor->cursorPosition() > 0 || FEditor->hasSelectedText()))
        break;
      if (const int first = FirstTabStop(); first >= 0 && first != FCol) SelectCell(first, FRow);
      handled = true;
      break;
    case Qt::Key_Insert:
      Modified = true;
      handled = true;
      break;
    case Qt::Key_Backspace:
      if (Column(FCol).ReadOnly || Column(FCol).Disabled) {
        handled = true;
      } else {
        Modified = true;
        if (!ctrl && !alt && !shift) handled = ClearListEntry();
      }
      break;
    default: break;
  }
}

void TXGrid::keyReleaseEvent(QKeyEvent* event) {
  QTableWidget::keyReleaseEvent(event);
  if (!event->isAutoRepeat()) EditorKeyUp(event);
}

void TXGrid::EditorKeyUp(QKeyEvent* event) {
  int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (OnKeyUp) {
    OnKeyUp(this, key, mods);
    if (key == 0) return;
  }
  const bool ctrl = mods & Qt::ControlModifier;
  if (ctrl && key == Qt::Key_Insert)
    InsertRow(FRow);
  else if (key == Qt::Key_Space && Column(FCol).EditStyle == esCheckBox)
    ToggleCheck(FCol, FRow);
  if (Column(FCol).ColumnType == ctNumber && FTotals) RefreshTotals();
}

bool TXGrid::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QTableWidget::event(event);
}

void TXGrid::keyPressEvent(QKeyEvent* event) {
  // The grid itself has the focus only in check-box columns, where no editor is shown.
  bool handled = false;
  EditorKeyDown(event, handled);
  if (handled || event->key() == Qt::Key_Space) return;
  // A character typed on a tick box is refused with a note, never handed to the view (whose
  // search by typed text would move its cursor).
  const QString typed = event->text();
  if (Column(FCol).EditStyle == esCheckBox && typed.size() == 1 && typed[0].unicode() > 32 &&
      typed[0].unicode() != 127 && !(event->modifiers() & Qt::ControlModifier)) {
    QChar ch = typed[0];
    FilterTypedChar(ch);
    return;
  }
  QTableWidget::keyPressEvent(event);
}

bool TXGrid::ClearListEntry() {
  const TXGridColumn& c = Column(FCol);
  if (!FEditor || !FEditor->isVisible() || c.EditStyle != esPickList || !c.HasPickList) return false;
  const QString text = FEditor->text(), typed = text.trimmed();
  if (text.isEmpty()) return false;
  const bool entry = std::any_of(c.PickList.cbegin(), c.PickList.cend(), [&](const QString& item) {
    const QString stored = c.MaxLength > 0 ? item.left(c.MaxLength) : item;
    return stored == text || (!typed.isEmpty() && stored.trimmed() == typed);
  });
  if (!entry) return false;
  FEditor->clear();
  EditorTextEdited(QString());
  Modified = true;
  return true;
}

void TXGrid::AddDeleteRowAction(QMenu* menu) {
  if (FRow < 1 || FRow >= RowCount()) return;
  if (!menu->isEmpty()) menu->addSeparator();
  QAction* action = menu->addAction(QStringLiteral("Delete row\tCtrl+Del"));
  action->setObjectName(QStringLiteral("DeleteRowAction"));
  connect(action, &QAction::triggered, this, [this] {
    // The keys' own way, so that the screen's steps for Ctrl+Delete run as they do for the keys.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    bool handled = false;
    EditorKeyDown(&press, handled);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::ControlModifier);
    EditorKeyUp(&release);
  });
}

void TXGrid::DeleteCurrentRowByKey() {
  if (DoNotDelete) {
    ShowAppError(QStringLiteral("Row deletion not allowed on this grid"));
    return;
  }
  if (RowCount() < 2) return;
  if (AskControlQuestion(QStringLiteral("Are you sure you want to delete this row?\r\r") + RowDescription(FRow),
                         mtCustom, mbOKCancel, mbOK) != mrOk)
    return;
  if (RowCount() == 2) InsertRow(RowCount());
  DeleteRow(FRow);
  if (OnRowDeleted) OnRowDeleted();
  Modified = true;
}

QString TXGrid::RowDescription(int row) const {
  QStringList shown;
  for (int c = 0; c < ColCount(); ++c) {
    if (isColumnHidden(c) || columnWidth(c) <= 0 || Column(c).EditStyle == esCheckBox) continue;
    const QString text = Cells(c, row).simplified();
    if (!text.isEmpty()) shown << text;
  }
  const QString number = QStringLiteral("Row %1").arg(row);
  if (shown.isEmpty()) return number + QStringLiteral(" (blank)");
  QString cells = shown.join(QStringLiteral(", "));
  if (cells.size() > 120) cells = cells.left(117) + QStringLiteral("...");
  return number + QStringLiteral(": ") + cells;
}

void TXGrid::ToggleCheck(int col, int row) {
  if (Column(col).EditStyle != esCheckBox || row < 1 || row >= RowCount()) return;
  SetCells(col, row, Cells(col, row) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
  Modified = true;
}

void TXGrid::AcceptPick(const QString& item) {
  const TXGridColumn& c = Column(FCol);
  const QString text = c.MaxLength > 0 ? item.left(c.MaxLength) : item;
  SetCells(FCol, FRow, text);
  if (FEditor) FEditor->setText(text);
  Modified = true;
  // The cursor stays in the cell chosen for: Tab goes on from there to the next cell, as it goes
  // from a typed one, so that what is typed next lands in the cell the person moved to.
}

// ---- mouse ----

void TXGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  FPendingEnter = false;
  if (!index.isValid()) return;
  const int col = index.column(), row = index.row() + 1;
  if (event->button() == Qt::RightButton && Column(col).Disabled) return;
  if (col != FCol || row != FRow) SelectCell(col, row);
  FSkipValidationOnce = false;
  if (FEditor && FEditor->isVisible())
    FEditor->setFocus(Qt::MouseFocusReason);
  else
    setFocus(Qt::MouseFocusReason);
  // A click on the drop-down button of the cell now edited opens its list.
  const int button = DropDownButtonWidth(col);
  if (event->button() == Qt::LeftButton && button > 0 && col == FCol && row == FRow && FEditor &&
      event->position().x() >= visualRect(index).right() - button) {
    if (!FEditor->isVisible()) OpenEditor();
    if (FEditor->isVisible()) {
      FEditor->setFocus(Qt::MouseFocusReason);
      FEditor->DropDown();
    }
  }
}

int TXGrid::DropDownButtonWidth(int col) const {
  if (col < 0 || col >= ColumnCountDefined()) return 0;
  const TXGridColumn& c = Column(col);
  if (!c.ShowButton || c.EditStyle != esPickList || c.ReadOnly || c.Disabled) return 0;
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void TXGrid::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && index.column() == FCol && index.row() + 1 == FRow && Column(FCol).EditStyle == esCheckBox &&
      !Column(FCol).ReadOnly && !Column(FCol).Disabled)
    ToggleCheck(FCol, FRow);
}

void TXGrid::contextMenuEvent(QContextMenuEvent* event) {
  if (OnContextPopup) OnContextPopup(this);
  // A right click on a cell outside its editor (a tick box, a fixed label, a cell not being edited)
  // offers the row's deletion.
  if (!indexAt(viewport()->mapFromGlobal(event->globalPos())).isValid()) {
    QTableWidget::contextMenuEvent(event);
    return;
  }
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  AddDeleteRowAction(menu);
  menu->popup(event->globalPos());
}

void TXGrid::TitleClicked(int col) {
  if (!Column(col).Sortable) return;
  if (FSortCol != col) {
    FSortCol = col;
    FSortDir = QStringLiteral("ASC");
    SortRows(QString::number(col));
  } else if (FSortDir == QLatin1String("ASC")) {
    FSortDir = QStringLiteral("DESC");
    SortRowsDescending(col, RowCount());
  } else {
    FSortDir = QStringLiteral("ASC");
    SortRows(QString::number(col));
  }
  horizontalHeader()->viewport()->update();
  viewport()->update();
  OpenEditor();
}

// ---- rows ----

QStringList TXGrid::RowCells(int row) const {
  QStringList cells;
  cells.reserve(ColCount());
  for (int c = 0; c < ColCount(); ++c) cells << Cells(c, row);
  return cells;
}

// Puts row from[k] + 1 in the place of row k + 1 for each k: only the rows whose place changes
// are written, each once.
void TXGrid::MoveRows(const std::vector<size_t>& from) {
  std::vector<QStringList> moving;
  for (size_t k = 0; k < from.size(); ++k)
    if (from[k] != k) moving.push_back(RowCells(static_cast<int>(from[k]) + 1));
  if (moving.empty()) return;
  WriteQuietly([&] {
    size_t next = 0;
    for (size_t k = 0; k < from.size(); ++k)
      if (from[k] != k) SetRowCells(static_cast<int>(k) + 1, moving[next++]);
  });
}

bool TXGrid::CellsHeardOneByOne() const {
  return isSignalConnected(QMetaMethod::fromSignal(&QTableWidget::itemChanged)) ||
         isSignalConnected(QMetaMethod::fromSignal(&QTableWidget::cellChanged));
}

void TXGrid::WriteQuietly(const std::function<void()>& write) {
  if (CellsHeardOneByOne()) {
    write();
    return;
  }
  {
    const QSignalBlocker quiet(model());
    write();
  }
  if (RowCount() > 1 && ColCount() > 0)
    emit model()->dataChanged(model()->index(0, 0), model()->index(RowCount() - 2, ColCount() - 1));
}

void TXGrid::SetRowCells(int row, const QStringList& cells) {
  for (int c = 0; c < ColCount(); ++c) SetCells(c, row, cells.value(c));
}

void TXGrid::WriteRowCells(int row, const QStringList& cells) {
  for (int c = 0; c < ColCount(); ++c) {
    const QString text = cells.value(c);
    // The current cell's editor follows its text.
    if (c == FCol && row == FRow) {
      SetCells(c, row, text);
      continue;
    }
    // A cell without an item reads as empty already: no item is made to hold an empty text.
    if (QTableWidgetItem* it = item(row - 1, c))
      it->setText(text);
    else if (!text.isEmpty())
      setItem(row - 1, c, new TXGridCellItem(text));
  }
}

QString TXGrid::LeftCellText(int col, int row) const {
  const QString cell = Cells(col, row);
  if (cell.isEmpty() || col < 0 || col >= ColumnCountDefined()) return cell;
  const TXGridColumn& c = Column(col);
  if (c.EditStyle == esPickList && c.HasPickList) {
    const QString typed = cell.trimmed();
    const QString* found = nullptr;
    for (const QString& item : c.PickList) {
      const QString stored = c.MaxLength > 0 ? item.left(c.MaxLength) : item;
      if (stored == cell) return cell;
      if (!found && !typed.isEmpty() && stored.trimmed() == typed) found = &item;
    }
    if (!found) return cell;
    return c.MaxLength > 0 ? found->left(c.MaxLength) : *found;
  }
  if (c.ColumnType == ctABN || c.ColumnType == ctTFN) {
    const TIdentifierKind kind = c.ColumnType == ctABN ? TIdentifierKind::ABN : TIdentifierKind::TFN;
    return IsValidIdentifier(kind, cell) ? FormatIdentifier(kind, cell) : cell;
  }
  if (c.ColumnType == ctDate) {
    const auto date = ReadEntryDate(InsertDateSeparators(cell), Today());
    return date ? FormatShortDate(*date) : cell;
  }
  if (c.ColumnType != ctNumber) return cell;
  const bool whole = c.HoldsWholeNumbers();
  if ((whole ? cell.left(cell.indexOf(DecimalSeparator)) : cell).size() > c.MaxLength) return cell;
  const QString kept = c.EntryChars().Keep(cell);
  std::optional<double> v = kept.isEmpty() ? std::optional<double>(0.0) : ReadNumber(kept);
  if (!v) return cell;
  double number = whole ? WholeDollarsOf(*v) : *v;
  if (std::fabs(number) <= ENTERED_ZERO) number = ENTERED_ZERO;
  if (!c.InRange(number)) return cell;
  if (c.Decimals > 0 && std::fabs(number) > ENTERED_ZERO) {
    const double units = std::trunc(number);
    number = units + RoundDecimalPlaces(number - units, c.Decimals);
  }
  return std::fabs(number) >= ENTERED_ZERO ? FormatFixed(number, c.Decimals) : QString();
}

void TXGrid::SaveToStrings(QStringList& list) const {
  list.clear();
  list.reserve(static_cast<qsizetype>(std::max(RowCount() - 1, 0)) * ColCount());
  // The cell the cursor is in is stored as leaving it would leave it (a save, say, with the
  // cursor still there stores what Next stores).
  QWidget* focus = window() ? window()->focusWidget() : nullptr;
  const bool editing = FRow >= 1 && FRow < RowCount() && FCol >= 0 && FCol < ColCount() && Owns(focus);
  for (int r = 1; r < RowCount(); ++r) {
    QStringList cells = RowCells(r);
    if (editing && r == FRow) cells[FCol] = LeftCellText(FCol, r);
    // A cell still being edited may hold cents in a whole-number column: only the whole amount
    // is stored, as leaving the cell would have made it.
    for (int c = 0; c < cells.size(); ++c)
      if (Column(c).HoldsWholeNumbers()) cells[c] = WholeNumberCellText(cells[c]);
    if (OnSaveRow) OnSaveRow(cells);
    if (std::any_of(cells.cbegin(), cells.cend(), [](const QString& s) { return !s.trimmed().isEmpty(); }))
      list << cells;
  }
  if (SaveSorts.isEmpty() || ColCount() == 0) return;
  const qsizetype cols = ColCount();
  std::vector<QStringList> rows;
  rows.reserve(static_cast<size_t>(list.size() / cols));
  for (qsizetype i = 0; i + cols <= list.size(); i += cols) rows.push_back(list.mid(i, cols));
  const std::vector<size_t> order = OrderRowsInTurn(rows, SaveSorts);
  list.clear();
  for (const size_t k : order) list << rows[k];
}

void TXGrid::LoadFromStrings(const QStringList* list) {
  const int cols = ColCount();
  int row = 1;
  qsizetype i = 0;
  if (list && cols > 0) {
    // The rows the list needs are added at once (each added row would lay the view out again).
    // The rows added hold no items: each of their cells gets its item without looking for one.
    const int firstAdded = RowCount();
    const qsizetype needed = 1 + (list->size() + cols - 1) / cols;
    if (needed > RowCount()) setRowCount(static_cast<int>(needed) - 1);
    while (i < list->size()) {
      if (row >= RowCount()) InsertRow(RowCount());
      // The views are told of the cells once, as a whole, below.
      const QSignalBlocker quiet(model());
      if (row >= firstAdded && row != FRow) {
        for (int c = 0; c < cols; ++c, ++i)
          setItem(row - 1, c, new TXGridCellItem(i < list->size() ? list->at(i) : QString()));
        ++row;
        continue;
      }
      for (int c = 0; c < cols; ++c, ++i) SetCells(c, row, i < list->size() ? list->at(i) : QString());
      ++row;
    }
  }
  {
    const QSignalBlocker quiet(model());
    for (; row < RowCount(); ++row)
      for (int c = 0; c < cols; ++c) SetCells(c, row, QString());
  }
  if (RowCount() > 1 && cols > 0)
    emit model()->dataChanged(model()->index(0, 0), model()->index(RowCount() - 2, cols - 1));
  OpenEditor();
  RefreshTotals();
}

void TXGrid::ClearRows() {
  LoadFromStrings(nullptr);
  viewport()->update();
}

void TXGrid::ClearColumn(int col) {
  for (int r = 1; r < RowCount(); ++r) SetCells(col, r, QString());
}

void TXGrid::InsertRow(int row) {
  row = std::clamp(row, 1, RowCount());
  insertRow(row - 1);
  for (int c = 0; c < ColCount(); ++c) setItem(row - 1, c, new TXGridCellItem(QString()));
  if (row <= FRow && FRow + 1 < RowCount()) ++FRow;
  RefreshTotals();
}

void TXGrid::DeleteRow(int row) {
  if (row < 1 || row >= RowCount()) return;
  removeRow(row - 1);
  if (FRow >= RowCount()) FRow = std::max(1, RowCount() - 1);
  MoveTo(FCol, FRow);
  RefreshTotals();
}

bool TXGrid::DeleteSelectedRows(int col) {
  bool asked = false;
  for (int r = RowCount() - 1; r >= 1; --r) {
    if (Cells(col, r) != QLatin1String("1")) continue;
    if (!asked) {
      asked = true;
      if (AskControlQuestion(QStringLiteral("Do you wish to delete the selected record(s)?"), mtConfirmation, mbYesNo,
                             mbYes) != mrYes)
        return false;
    }
    if (RowCount() == 2) InsertRow(RowCount());
    DeleteRow(r);
  }
  if (!asked) {
    ShowAppMessage(QStringLiteral("No records have been selected to delete."));
    return false;
  }
  return true;
}

bool TXGrid::ConfirmPendingDeletes(int col) {
  for (int r = 1; r < RowCount(); ++r) {
    if (Cells(col, r) != QLatin1String("1")) continue;
    const QString text = QStringLiteral(
        "You have selected one or more rows of data to delete using the 'Select to delete' checkboxes. However, "
        "these rows of data have not yet been deleted.\r\rIf you wish to delete the selected rows of data, click "
        "Cancel to close this message and remain at this screen. Then click Delete (appearing on the left-hand side "
        "of the screen) or use the shortcut key Ctrl+D to delete the selected rows of data.\r\rIf you do not wish to "
        "delete the selected rows of data, click OK to continue to the next screen without deleting the selected "
        "rows of data.");
    return AskControlQuestion(text, mtInformation, mbOKCancel, mbOK) == mrOk;
  }
  return true;
}

// ---- sorting ----

namespace {
// What a sorted column's cell compares by, made once per cell: its text, the text in capitals
// (text columns) or the number or day it reads as (number, identifier and date columns).
struct TSortKey {
  QString text;
  QString upper;
  double number = 0;
  bool readable = true;
};

// The ascending sort of the rows by comma-separated columns, on keys made once. Two rows compare
// by the first sorted column in which their texts differ: an empty cell goes below a filled one,
// texts compare in capitals and the others by what they read as; texts that differ but compare
// alike (in capitals, or as the same number) leave the two rows where they stand with respect to
// each other, as do cells of other columns. So the rows of one sorted column's class (the cells
// that compare alike) keep their order, except within a run of rows with the very same text,
// which the next column sorts in turn. A cell that cannot be read and is compared with another
// text gives the sort up.
class TRowSorter {
 public:
  std::vector<std::vector<TSortKey>> keys;  // keys[k][row]: the row's key in the k-th column
  std::vector<uint8_t> types;

  // Sorts the rows order[first, last) by the columns from k on; false when a cell compared could
  // not be read.
  bool Sort(std::vector<size_t>& order, size_t first, size_t last, size_t k) const {
    if (k == keys.size() || last - first < 2) return true;
    const std::vector<TSortKey>& key = keys[k];
    const uint8_t type = types[k];
    const bool numeric = type == ctDate || type == ctNumber || type == ctABN || type == ctTFN;
    if (numeric) {
      const QString* filled = nullptr;
      bool differ = false, unreadable = false;
      for (size_t i = first; i < last; ++i) {
        const TSortKey& c = key[order[i]];
        if (c.text.isEmpty()) continue;
        if (!filled)
          filled = &c.text;
        else if (c.text != *filled)
          differ = true;
        unreadable = unreadable || !c.readable;
      }
      if (differ && unreadable) return false;
    }
    const auto before = [&](size_t x, size_t y) {
      const TSortKey &a = key[x], &b = key[y];
      if (a.text.isEmpty() || b.text.isEmpty()) return b.text.isEmpty() && !a.text.isEmpty();
      if (type == ctText) return a.upper < b.upper;
      if (numeric) return a.number < b.number;
      return false;
    };
    const auto begin = order.begin();
    std::stable_sort(begin + static_cast<std::ptrdiff_t>(first), begin + static_cast<std::ptrdiff_t>(last), before);
    // Each run of the very same text within a class goes on to the next column.
    for (size_t run = first; run < last;) {
      size_t end = run + 1;
      while (end < last && key[order[end]].text == key[order[run]].text) ++end;
      if (!Sort(order, run, end, k + 1)) return false;
      run = end;
    }
    return true;
  }
};
}  // namespace

namespace {
// The order of `n` rows after the ascending sort by `columns` (from[k]: the row, counted from 0,
// that ends in place k), the k-th row's cell read through `cell`; none when a cell compared could
// not be read.
template <typename Type, typename Cell>
std::optional<std::vector<size_t>> AscendingOrder(size_t n, const QString& columns, Type columnType, Cell cell) {
  QList<int> cols;
  for (const QString& s : columns.split(QChar(','), Qt::SkipEmptyParts)) cols << s.trimmed().toInt();
  TRowSorter sorter;
  const QDate today = Today();
  for (const int col : cols) {
    const uint8_t type = columnType(col);
    sorter.types.push_back(type);
    std::vector<TSortKey>& column = sorter.keys.emplace_back(n);
    for (size_t i = 0; i < n; ++i) {
      TSortKey& key = column[i];
      key.text = cell(i, col);
      if (key.text.isEmpty()) continue;
      if (type == ctText) {
        key.upper = UpperText(key.text);
      } else if (type == ctDate) {
        const auto day = ReadEntryDate(key.text, today);
        key.readable = day.has_value();
        if (day) key.number = static_cast<double>(day->toJulianDay());
      } else if (type == ctNumber || type == ctABN || type == ctTFN) {
        const auto value = ReadNumber(type != ctNumber ? RemoveAllBlanks(key.text) : key.text);
        key.readable = value.has_value();
        if (value) key.number = *value;
      }
    }
  }
  std::vector<size_t> from(n);
  std::iota(from.begin(), from.end(), size_t{0});
  if (!sorter.Sort(from, 0, from.size(), 0)) return std::nullopt;
  return from;
}
}  // namespace

bool TXGrid::SortRows(const QString& columns) { return SortRowsInTurn({columns}); }

bool TXGrid::SortRowsInTurn(const QStringList& sorts) {
  const size_t n = static_cast<size_t>(std::max(RowCount() - 1, 0));
  // order[k]: the row, counted from 0, that is in place k after the sorts so far. The table is
  // written only at the end: each sort reads the cells it sorts by where the rows stand then.
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  bool sorted = true, moved = false;
  for (const QString& columns : sorts) {
    const std::optional<std::vector<size_t>> from = AscendingOrder(
        n, columns, [&](int col) { return Column(col).ColumnType; },
        [&](size_t k, int col) { return Cells(col, static_cast<int>(order[k]) + 1); });
    if (!from) {
      sorted = false;  // this sort changes nothing; the next goes on from the rows as they stand
      continue;
    }
    std::vector<size_t> next(n);
    for (size_t k = 0; k < n; ++k) {
      next[k] = order[(*from)[k]];
      moved = moved || (*from)[k] != k;
    }
    order = std::move(next);
  }
  // A table already in order is left as it is.
  MoveRows(order);
  if (!moved) return sorted;
  OpenEditor();
  RefreshTotals();
  return sorted;
}

std::vector<size_t> TXGrid::OrderRowsInTurn(const std::vector<QStringList>& rows, const QStringList& sorts) const {
  const size_t n = rows.size();
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  for (const QString& columns : sorts) {
    const std::optional<std::vector<size_t>> from = AscendingOrder(
        n, columns, [&](int col) { return Column(col).ColumnType; },
        [&](size_t k, int col) { return rows[order[k]].value(col); });
    if (!from) continue;  // this sort changes nothing, as in SortRowsInTurn
    std::vector<size_t> next(n);
    for (size_t k = 0; k < n; ++k) next[k] = order[(*from)[k]];
    order = std::move(next);
  }
  return order;
}

namespace {
// The rows of a descending sort in their new order (from[k]: the row that goes to place k). Row i
// from the top takes the greatest of the rows below it, exchanging places with each greater row
// met on the way down; a row that cannot be read (or whose key is no number) exchanges with none
// and stays where it is.
std::vector<size_t> DescendingExchangeOrder(const std::vector<double>& key, const std::vector<uint8_t>& readable) {
  const size_t n = key.size();
  std::vector<uint8_t> movable(n);
  for (size_t k = 0; k < n; ++k) movable[k] = readable[k] && !std::isnan(key[k]);
  std::vector<size_t> from(n);
  std::iota(from.begin(), from.end(), size_t{0});
  for (size_t i = 0; i < n; ++i) {
    // Row i's holder changes with each exchange.
    size_t held = from[i];
    if (!movable[held]) continue;
    for (size_t j = i + 1; j < n; ++j) {
      const size_t other = from[j];
      if (movable[other] && key[other] > key[held]) {
        from[j] = held;
        held = other;
      }
    }
    from[i] = held;
  }
  return from;
}
}  // namespace

namespace {
// The rows' order after the descending sort by a column of `type`, as DescendingExchangeOrder
// gives it (from[k]: the row, counted from 0, that ends in place k), the k-th row's cell read
// through `cell`; the rows stay where they are when the column is not sorted by what it holds.
template <typename Cell>
std::vector<size_t> DescendingOrder(uint8_t type, size_t n, Cell cell) {
  std::vector<size_t> from(n);
  for (size_t k = 0; k < n; ++k) from[k] = k;
  const bool textual = type == ctText;
  if (n < 2 || !(textual || type == ctDate || type == ctNumber || type == ctABN || type == ctTFN)) return from;
  // key[k]: what row k compares by; for texts, the rank of the text in capitals.
  std::vector<double> key(n);
  std::vector<uint8_t> readable(n, 1);
  const QDate today = Today();
  if (textual) {
    std::vector<QString> upper(n);
    for (size_t k = 0; k < n; ++k) upper[k] = UpperText(cell(k));
    std::vector<QString> sorted = upper;
    std::sort(sorted.begin(), sorted.end());
    for (size_t k = 0; k < n; ++k)
      key[k] = static_cast<double>(std::lower_bound(sorted.begin(), sorted.end(), upper[k]) - sorted.begin());
  } else {
    for (size_t k = 0; k < n; ++k) {
      const QString text = cell(k);
      if (type == ctDate) {
        const auto day = ReadEntryDate(text, today);
        readable[k] = day.has_value();
        if (day) key[k] = static_cast<double>(day->toJulianDay());
      } else {
        const auto value = ReadNumber(type != ctNumber ? RemoveAllBlanks(text) : text);
        readable[k] = value.has_value();
        if (value) key[k] = *value;
      }
    }
  }
  return DescendingExchangeOrder(key, readable);
}
}  // namespace

void TXGrid::SortRowsDescending(int col, int rowCount) {
  // Each row i from the top takes the greatest of the rows below it, exchanging places with each
  // greater row met on the way down; a pair that cannot be compared stays. The exchanges are made
  // on row numbers over keys made once, and the rows that moved are written back at the end.
  const int last = std::min(rowCount, RowCount()) - 1;
  if (last >= 2) {
    const size_t n = static_cast<size_t>(last);
    const std::vector<size_t> from =
        DescendingOrder(Column(col).ColumnType, n, [&](size_t k) { return Cells(col, static_cast<int>(k) + 1); });
    MoveRows(from);
  }
  OpenEditor();
  RefreshTotals();
}

void TXGrid::LoadRowsDescending(const std::vector<QStringList>& rows, int col) {
  const std::vector<size_t> from =
      DescendingOrder(Column(col).ColumnType, rows.size(), [&](size_t k) { return rows[k].value(col); });
  WriteRowsOnce(rows, &from);
}

void TXGrid::LoadRows(const std::vector<QStringList>& rows) { WriteRowsOnce(rows, nullptr); }

void TXGrid::WriteRowsOnce(const std::vector<QStringList>& rows, const std::vector<size_t>* order) {
  const size_t n = rows.size();
  // The rows added here hold no cells yet: their filled cells get items without looking for any.
  const int firstAdded = RowCount();
  if (RowCount() < static_cast<int>(n) + 1) SetRowCount(static_cast<int>(n) + 1);
  {
    // The views are told of the rows once, as a whole, rather than of each cell as it is written.
    const QSignalBlocker quiet(model());
    const int cols = ColCount();
    for (size_t k = 0; k < n; ++k) {
      const int row = static_cast<int>(k) + 1;
      const QStringList& cells = rows[order ? (*order)[k] : k];
      if (row < firstAdded || row == FRow) {
        WriteRowCells(row, cells);
        continue;
      }
      for (int c = 0; c < cols && c < cells.size(); ++c)
        if (!cells[c].isEmpty()) setItem(row - 1, c, new TXGridCellItem(cells[c]));
    }
    for (int r = static_cast<int>(n) + 1; r < RowCount(); ++r) WriteRowCells(r, {});
  }
  if (RowCount() > 1 && ColCount() > 0)
    emit model()->dataChanged(model()->index(0, 0), model()->index(RowCount() - 2, ColCount() - 1));
  OpenEditor();
  RefreshTotals();
}

// ---- totals ----

TTableView TXGrid::View() const {
  QStringList cells;
  for (int r = 1; r < RowCount(); ++r) cells << RowCells(r);
  return TTableView(cells, ColCount(), 1);
}

double TXGrid::ColumnTotal(int col) const {
  return TotalOfColumnCells(col, RowCount() - 1, [&](int k) { return Cells(col, k + 1); });
}

double TXGrid::LoadedColumnTotal(const std::vector<QStringList>& rows, int col) const {
  return TotalOfColumnCells(col, static_cast<int>(rows.size()),
                            [&](int k) { return rows[static_cast<size_t>(k)].value(col); });
}

double TXGrid::TotalOfColumnCells(int col, int count, const std::function<QString(int)>& cell) const {
  if (col < 0 || col >= ColumnCountDefined() || Column(col).ColumnType != ctNumber) return 0;
  // A cell still being edited counts as it will be stored: whole numbers without their cents.
  const bool whole = Column(col).HoldsWholeNumbers();
  QStringList cells;
  cells.reserve(std::max(count, 0));
  for (int k = 0; k < count; ++k) cells << (whole ? WholeNumberCellText(cell(k)) : cell(k));
  return TTableView(cells, 1, 1).ColumnTotal(0);
}

QString TXGrid::GetTotalText(int col) const { return FormatFixed(ColumnTotal(col), Column(col).Decimals).trimmed(); }

void TXGrid::SetTotals(TXGridTotals* totals) { FTotals = totals; }

void TXGrid::RefreshTotals() {
  if (FTotals) {
    FTotals->Reposition();
    FTotals->update();
  }
}

void TXGrid::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  OpenEditor();
  RefreshTotals();
}

void TXGrid::moveEvent(QMoveEvent* event) {
  QTableWidget::moveEvent(event);
  RefreshTotals();
}

// ---------------------------------------------------------------------------------------

TXGridTotals::TXGridTotals(QWidget* parent) : QWidget(parent) { resize(100, 22); }

TXGridTotals::~TXGridTotals() {
  if (FGrid && FGrid->Totals() == this) FGrid->SetTotals(nullptr);
}

void TXGridTotals::SetXGrid(TXGrid* grid) {
  if (FGrid && FGrid != grid && FGrid->Totals() == this) FGrid->SetTotals(nullptr);
  FGrid = grid;
  if (grid) {
    grid->SetTotals(this);
    setVisible(grid->isVisibleTo(parentWidget() ? parentWidget() : grid->parentWidget()));
    Reposition();
  }
  update();
}

void TXGridTotals::Reposition() {
  if (!FGrid) return;
  setGeometry(FGrid->x(), FGrid->y() + FGrid->height() - 1, FGrid->width() - 2,
              FGrid->verticalHeader()->defaultSectionSize() + 2);
}

// A total as the totals bar shows it: its whole dollars in groups of three ("55,000.50"), as every
// amount the program shows rather than takes.
static QString GroupedTotalText(QString text) {
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  const qsizetype first = text.startsWith(QLatin1Char('-')) ? 1 : 0;
  for (qsizetype at = (point < 0 ? text.size() : point) - 3; at > first; at -= 3) text.insert(at, QLatin1Char(','));
  return text;
}

QStringList TXGridTotals::ShownTotals() const {
  QStringList out;
  if (!FGrid) return out;
  for (int c = 0; c < FGrid->ColCount(); ++c) {
    const TXGridColumn& col = FGrid->Column(c);
    out << (col.ColumnType == ctNumber && !col.HideTotal ? GroupedTotalText(FGrid->GetTotalText(c)) : QString());
  }
  return out;
}

void TXGridTotals::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Base));
  QPen grey(QColor(0x80, 0x80, 0x80), 3);
  p.setPen(grey);
  p.drawRect(rect().adjusted(1, 1, -2, -2));
  if (!FGrid) return;
  p.setFont(FGrid->font());
  const QStringList totals = ShownTotals();
  // The columns stand where the grid shows them now, scrolled sideways or not.
  for (int c = 0; c < FGrid->ColCount(); ++c) {
    if (FGrid->isColumnHidden(c)) continue;
    const QRect total = TotalRect(c);
    const int right = total.right() + 3;
    if (right < 0) continue;
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(right, 0, right, height());
    if (!totals.value(c).isEmpty()) {
      p.setPen(Qt::black);
      p.drawText(total, Qt::AlignRight | Qt::AlignVCenter, totals[c]);
      if (right >= width()) break;
    }
  }
}

QRect TXGridTotals::TotalRect(int col) const {
  if (!FGrid) return {};
  const int left = FGrid->columnViewportPosition(col) + FGrid->frameWidth();
  return QRect(left + 2, 0, FGrid->columnWidth(col) - 4, height());
}
