#include "Accessibility.h"

#include "AccessibleEntry.h"
#include "AccessibleItemList.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

// The names of the links of a text, each once, a link wrapped over lines as one: "Link: <words>"
// or "Links: <words>; <words>".
QString LinksNamed(const TTextLbl* label) {
  QStringList names;
  int lastId = 0;
  auto add = [&](int id, const QString& words, int kind) {
    const int key = id * 2 + kind;  // jumps and web links count their ids apart
    if (!names.isEmpty() && key == lastId)
      names.last() += QLatin1Char(' ') + words.trimmed();
    else
      names << words.trimmed();
    lastId = key;
  };
  for (int i = 0; i < label->GetJumpCount(); ++i) add(label->GetJump(i).id, label->GetJump(i).text, 0);
  lastId = 0;
  for (int i = 0; i < label->GetLinkCount(); ++i) add(label->GetLink(i).id, label->GetLink(i).text, 1);
  for (QString& name : names) name = name.simplified();
  names.removeAll(QString());
  names.removeDuplicates();
  if (names.isEmpty()) return {};
  return (names.size() == 1 ? QStringLiteral("Link: ") : QStringLiteral("Links: ")) + names.join(QStringLiteral("; "));
}

// The text interface of words shown whole, read without a caret or a selection.
class TShownWords : public QAccessibleTextInterface {
 public:
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString words = Words();
    start = std::clamp(start, 0, static_cast<int>(words.size()));
    end = end < 0 ? static_cast<int>(words.size()) : std::clamp(end, start, static_cast<int>(words.size()));
    return words.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Words().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 protected:
  virtual QString Words() const = 0;
  // The name the screen gives the widget, or else the words it shows.
  QString NameOrWords(const QWidget* w) const {
    const QString given = w->accessibleName();
    return given.isEmpty() ? Words() : given;
  }
};

// ---- texts -------------------------------------------------------------------------------------

// A mark-up text: static text that reads as the words it shows.
class TAccessibleText : public QAccessibleWidget, public TShownWords {
 public:
  explicit TAccessibleText(TTextLbl* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: return NameOrWords(widget());
      case QAccessible::Value: return Words();
      case QAccessible::Description: {
        const QString given = widget()->accessibleDescription();
        return given.isEmpty() ? LinksNamed(Label()) : given;
      }
      default: return QAccessibleWidget::text(t);
    }
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  using QAccessibleWidget::text;
  using TShownWords::text;

 protected:
  QString Words() const override { return SpokenWords(Label()); }

 private:
  const TTextLbl* Label() const { return static_cast<const TTextLbl*>(object()); }
};

// ---- drop-down lists ---------------------------------------------------------------------------

// A drop-down list: named by its question (the name the screen gives it) whatever entry is chosen,
// the entry chosen its value and its text, its list its one child.
class TAccessibleComboBox : public QAccessibleWidget, public TShownWords {
 public:
  explicit TAccessibleComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: return NameOrWords(widget());
      case QAccessible::Value: return Words();
      default: return QAccessibleWidget::text(t);
    }
  }
  using TShownWords::text;
  // The list is a child while it is open: closed, its entries are nothing a reader meets (the
  // toolkit marks a list's current entry focused whatever has the focus).
  int childCount() const override { return Open() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && Open() ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return Open() && child && child->object() == Combo()->view() ? 0 : -1;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Open();
    s.editable = Combo()->isEditable();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) Combo()->showPopup();
  }

 protected:
  QString Words() const override { return Combo()->currentText(); }

 private:
  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
  bool Open() const { return Combo()->isVisible() && Combo()->view()->isVisible(); }
};

// A change of the entry by keys, the list closed, is told as the list's focus anew: a screen
// reader speaks the question and the entry now chosen. Wired once a list's interface is asked
// for (by a reader).
void TellChangesOf(QComboBox* combo) {
  constexpr const char* kTold = "accessibleChangesTold";
  if (combo->property(kTold).toBool()) return;
  combo->setProperty(kTold, true);
  // Told once the key that changed it is done with (the toolkit's own events of the change first).
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo] {
    if (!combo->hasFocus() || combo->view()->isVisible()) return;
    QTimer::singleShot(0, combo, [combo] {
      if (!combo->view()->isVisible()) TellFocusAnew(combo);
    });
  });
}

// Tells a list's current entry as the focus once the list has taken it (the toolkit tells the list
// itself as it gives the focus, after the list hears of it).
class TCurrentEntryTeller : public QObject {
 public:
  explicit TCurrentEntryTeller(QAbstractItemView* list) : QObject(list), FList(list) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && ReaderListens())
      QTimer::singleShot(0, this, [this] {
        const QModelIndex current = FList->currentIndex();
        if (!FList->hasFocus() || !current.isValid()) return;
        QAccessibleEvent focus(FList, QAccessible::Focus);
        focus.setChild(AccessibleEntryNumber(FList, current));
        QAccessible::updateAccessibility(&focus);
      });
    return false;
  }

 private:
  QAbstractItemView* FList;
};

// ---- tabs ---------------------------------------------------------------------------------------

// A tab of a row of tabs: named by its words, chosen when it is the current tab, and focused only
// while its row has the focus.
class TAccessibleTab : public TAccessibleViewPart<QTabBar>, public QAccessibleActionInterface {
 public:
  TAccessibleTab(QTabBar* bar, int index) : TAccessibleViewPart(bar), FIndex(index) {}

  bool isValid() const override { return FView && FIndex < FView->count(); }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return WithoutMnemonics(FView->tabText(FIndex));
    if (t == QAccessible::Description) return FView->tabToolTip(FIndex);
    return {};
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = FView->tabRect(FIndex);
    return QRect(FView->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.selectable = s.focusable = true;
    s.selected = FIndex == FView->currentIndex();
    s.focused = s.selected && FView->hasFocus();
    s.disabled = !FView->isTabEnabled(FIndex);
    s.invisible = !FView->isVisible() || !FView->rect().intersects(FView->tabRect(FIndex));
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && isValid()) FView->setCurrentIndex(FIndex);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  const int FIndex;
};

// A row of tabs: its tabs its children, numbered as the row numbers them when it tells of the tab
// it made current; the current tab is the focused object while the row has the focus.
class TAccessibleTabBar : public QAccessibleWidget {
 public:
  explicit TAccessibleTabBar(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~TAccessibleTabBar() override {
    for (const QAccessible::Id id : std::as_const(FTabs)) QAccessible::deleteAccessibleInterface(id);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && Bar()->currentIndex() >= 0)
      return WithoutMnemonics(Bar()->tabText(Bar()->currentIndex()));
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (s.focused && Bar()->currentIndex() >= 0) s.focused = false;
    return s;
  }
  int childCount() const override { return Bar()->count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= Bar()->count()) return nullptr;
    if (const auto it = FTabs.constFind(index); it != FTabs.cend()) return QAccessible::accessibleInterface(*it);
    auto* tab = new TAccessibleTab(Bar(), index);
    FTabs.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = FTabs.cbegin(); it != FTabs.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    return Bar()->hasFocus() && Bar()->currentIndex() >= 0 ? child(Bar()->currentIndex()) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return child(Bar()->tabAt(Bar()->mapFromGlobal(QPoint(x, y))));
  }

 private:
  QTabBar* Bar() const { return static_cast<QTabBar*>(widget()); }
  mutable QHash<int, QAccessible::Id> FTabs;
};

// ---- widgets that hand their focus on --------------------------------------------------------

// A widget claims the focus only while it takes the keys itself: one whose focus goes to another
// widget (its focus proxy) leaves the focus to that one.
class TAccessibleOwnFocus : public QAccessibleWidget {
 public:
  explicit TAccessibleOwnFocus(QWidget* widget) : QAccessibleWidget(widget) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (s.focused && QApplication::focusWidget() != widget()) s.focused = false;
    return s;
  }
};

// ---- the spoken note ---------------------------------------------------------------------------

constexpr const char* kSpokenNote = "SpokenNote";
// The description a control has of its own while the question of the screen just shown leads it
// (TellArrival).
constexpr const char* kArrivalOwnDescription = "accessibleArrivalOwnDescription";
constexpr int kNoteMs = 5000;  // as long as the note is drawn
bool gReaderListensForTests = false;

// ---- tables ------------------------------------------------------------------------------------

// The dynamic property of a table that names the text it is named after (NameAfterText).
constexpr const char* kNamingText = "accessibleNamingText";

// The words of the text nearest above a widget among its siblings (a table's heading or the
// question over it); empty when there is none.
QString TextAbove(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  if (!parent) return {};
  const QWidget* nearest = nullptr;
  for (const QObject* o : parent->children()) {
    const auto* other = qobject_cast<const QWidget*>(o);
    if (!other || other == w || other->isHidden() || other->geometry().bottom() > w->y()) continue;
    if (!qobject_cast<const TTextLbl*>(other) && !qobject_cast<const QLabel*>(other)) continue;
    if (other->geometry().right() < w->x() || other->x() > w->geometry().right()) continue;
    if (!nearest || other->geometry().bottom() > nearest->geometry().bottom()) nearest = other;
  }
  if (!nearest) return {};
  if (const auto* text = qobject_cast<const TTextLbl*>(nearest)) return SpokenWords(text);
  return SpokenCaption(static_cast<const QLabel*>(nearest)->text());
}

class TAccessibleGrid;

// A cell of a table, a heading (row 0) or a data cell (rows 1 ..), in the table's numbering.
class TAccessibleGridCell : public TAccessibleViewCell<TXGrid> {
 public:
  TAccessibleGridCell(TXGrid* grid, int col, int row) : TAccessibleViewCell(grid), FCol(col), FRow(row) {}

  bool isValid() const override { return FView && FCol < FView->ColCount() && FRow < FView->RowCount(); }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) {
      if (FRow == 0) return SpokenCaption(FView->Cells(FCol, 0));
      // The cell the cursor stands in, with the table's focus, is announced whole.
      if (IsCurrent() && FView->hasFocus()) return CellAnnouncement(FView, FCol, FRow);
      return FView->ShownText(FCol, FRow);
    }
    return {};
  }
  QRect rect() const override {
    if (!isValid()) return {};
    if (FRow == 0) {
      const QHeaderView* header = FView->horizontalHeader();
      const QRect r(header->sectionViewportPosition(FCol), 0, header->sectionSize(FCol), header->height());
      return QRect(header->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    const QRect r = FView->visualRect(FView->model()->index(FRow - 1, FCol));
    return QRect(FView->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return FRow == 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const TXGridColumn& c = FView->Column(FCol);
    if (FView->isColumnHidden(FCol) || FView->columnWidth(FCol) <= 0) s.invisible = true;
    if (FRow == 0) return s;
    s.focusable = c.TabStop && !c.Disabled;
    s.focused = IsCurrent() && FView->hasFocus();
    s.selectable = s.focusable;
    s.selected = IsCurrent();
    s.readOnly = c.ReadOnly;
    s.disabled = c.Disabled;
    if (c.EditStyle == esCheckBox) {
      s.checkable = true;
      s.checked = FView->Cells(FCol, FRow).trimmed() == QLatin1String("1");
    }
    return s;
  }

  bool isSelected() const override { return IsCurrent(); }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  int columnIndex() const override { return FCol; }
  int rowIndex() const override { return FRow - 1; }

 private:
  bool IsCurrent() const { return FRow > 0 && FView->Col() == FCol && FView->Row() == FRow; }

  const int FCol, FRow;
};

// A table: named after its heading, its cells (the headings first) as its children, numbered as
// the table view numbers them when it tells of the cell it made current.
class TAccessibleGrid : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TAccessibleGrid(TXGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
  ~TAccessibleGrid() override { ForgetCells(); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      if (const QString given = widget()->accessibleName(); !given.isEmpty()) return given;
      const QString naming = widget()->property(kNamingText).toString();
      if (!naming.isEmpty() && widget()->parentWidget())
        if (const auto* text = widget()->parentWidget()->findChild<const TTextLbl*>(naming, Qt::FindDirectChildrenOnly))
          return SpokenWords(text);
      return TextAbove(widget());
    }
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  // With the focus on a tick box, the cell is the focused object, not the table around it.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (s.focused && HasCurrent()) s.focused = false;
    return s;
  }

  int childCount() const override { return (Grid()->rowCount() + Headed()) * Columns(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    const int row = index / Columns() - Headed() + 1;  // the table's numbering: 0 the headings
    return Cell(index % Columns(), row);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = FCells.cbegin(); it != FCells.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    TXGrid* grid = Grid();
    if (grid->Editor() && grid->Editor()->hasFocus()) return QAccessible::queryAccessibleInterface(grid->Editor());
    if (grid->hasFocus() && grid->Row() >= 1 && grid->Row() < grid->RowCount()) return Cell(grid->Col(), grid->Row());
    return nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    TXGrid* grid = Grid();
    const QPoint at = grid->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = grid->indexAt(at);
    if (index.isValid()) return Cell(index.column(), index.row() + 1);
    const QHeaderView* header = grid->horizontalHeader();
    const QPoint inHeader = header->viewport()->mapFromGlobal(QPoint(x, y));
    if (header->viewport()->rect().contains(inHeader)) {
      const int col = header->logicalIndexAt(inHeader.x());
      if (col >= 0) return Cell(col, 0);
    }
    return nullptr;
  }

  // The table interface.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= Grid()->rowCount() || column < 0 || column >= Grid()->columnCount()) return nullptr;
    return Cell(column, row + 1);
  }
  int selectedCellCount() const override { return HasCurrent() ? 1 : 0; }
  QList<QAccessibleInterface*> selectedCells() const override {
    if (!HasCurrent()) return {};
    return {Cell(Grid()->Col(), Grid()->Row())};
  }
  QString columnDescription(int column) const override { return SpokenCaption(Grid()->Cells(column, 0)); }
  QString rowDescription(int row) const override { return QStringLiteral("Row %1").arg(row + 1); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return Grid()->columnCount(); }
  int rowCount() const override { return Grid()->rowCount(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Rows or columns came or went: the cells are made again as they are asked for.
  void modelChange(QAccessibleTableModelChangeEvent*) override { ForgetCells(); }

  // The cells are its children, the headings first where they show (the row marks are none).
  int IndexOf(int col, int row) const { return (row - 1 + Headed()) * Columns() + col; }
  QAccessibleInterface* Cell(int col, int row) const {
    const int index = IndexOf(col, row);
    if (row == 0 && !Headed()) return nullptr;
    if (const auto it = FCells.constFind(index); it != FCells.cend()) return QAccessible::accessibleInterface(*it);
    auto* cell = new TAccessibleGridCell(Grid(), col, row);
    FCells.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }

 private:
  TXGrid* Grid() const { return static_cast<TXGrid*>(widget()); }
  // The heading row counts as a row of cells where it shows.
  int Headed() const { return Grid()->horizontalHeader()->isHidden() ? 0 : 1; }
  int Columns() const { return Grid()->columnCount(); }
  bool HasCurrent() const { return Grid()->Row() >= 1 && Grid()->Row() < Grid()->RowCount(); }
  void ForgetCells() {
    for (const QAccessible::Id id : std::as_const(FCells)) QAccessible::deleteAccessibleInterface(id);
    FCells.clear();
  }

  mutable QHash<int, QAccessible::Id> FCells;

 public:
  // Tells the current cell as the focus, made a new object for the reader first (the table keeps
  // the focus as its cursor moves between tick boxes).
  void TellCurrentCell() {
    TXGrid* grid = Grid();
    if (!HasCurrent()) return;
    const int index = IndexOf(grid->Col(), grid->Row());
    if (const auto it = FCells.constFind(index); it != FCells.cend()) {
      QAccessible::deleteAccessibleInterface(*it);
      FCells.erase(it);
    }
    QAccessibleEvent focus(grid, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
  }
};

QList<QAccessibleInterface*> TAccessibleGridCell::columnHeaderCells() const {
  if (!FView || FView->horizontalHeader()->isHidden()) return {};
  auto* table = static_cast<TAccessibleGrid*>(QAccessible::queryAccessibleInterface(FView.data()));
  return {table->Cell(FCol, 0)};
}

QAccessibleInterface* ProgramInterfaces(const QString& className, QObject* object) {
  if (className == QLatin1String("TTextLbl")) return new TAccessibleText(static_cast<TTextLbl*>(object));
  if (className == QLatin1String("TXGrid")) return new TAccessibleGrid(static_cast<TXGrid*>(object));
  // The entry boxes and the cell editor, whichever of their classes is asked for first.
  if (qobject_cast<TCustomNumEdit*>(object) || qobject_cast<TXGridInplaceEdit*>(object))
    return MakeAccessibleEntry(static_cast<QLineEdit*>(object));
  // The lists and trees (the navigator, the summary, the check's problems, the pick lists).
  if (className == QLatin1String("QListWidget") || className == QLatin1String("QTreeWidget"))
    return MakeAccessibleItemList(static_cast<QAbstractItemView*>(object));
  if (className == QLatin1String("QTabBar")) return new TAccessibleTabBar(static_cast<QTabBar*>(object));
  if (className == QLatin1String("QComboBox")) {
    auto* combo = static_cast<QComboBox*>(object);
    TellChangesOf(combo);
    return new TAccessibleComboBox(combo);
  }
  if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String(kSpokenNote))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  // A plain panel or a set of pages may hand its focus on to another widget (a scroll box's view
  // to the box, the pages to their tabs): the one that takes the keys is the focused object.
  if (className == QLatin1String("QWidget") || className == QLatin1String("QTabWidget"))
    return new TAccessibleOwnFocus(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(ProgramInterfaces);
    return true;
  }();
  Q_UNUSED(installed)
}

QString SpokenWords(const TTextLbl* label) { return label ? label->GetSpokenText().simplified() : QString(); }

QString SpokenCaption(const QString& caption) { return caption.simplified(); }

QString WithoutMnemonics(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

void NameAfter(QWidget* control, const QString& caption, const QString& note) {
  if (!control) return;
  QString name = SpokenCaption(caption), description = SpokenCaption(note);
  if (const auto* box = qobject_cast<const QAbstractButton*>(control); box && !box->text().isEmpty()) {
    if (description.isEmpty()) description = name;
    name.clear();
  }
  if (!name.isEmpty() && control->accessibleName() != name) control->setAccessibleName(name);
  if (!description.isEmpty() && control->accessibleDescription() != description)
    control->setAccessibleDescription(description);
}

void NameAfter(QWidget* control, const TTextLbl* caption, const TTextLbl* note) {
  NameAfter(control, SpokenWords(caption), SpokenWords(note));
}

void NameAfterText(TXGrid* grid, const TTextLbl* text) {
  if (grid && text) grid->setProperty(kNamingText, text->objectName());
}

QString CellAnnouncement(const TXGrid* grid, int col, int row) {
  QString text = grid->ShownText(col, row);
  if (grid->Column(col).EditStyle == esCheckBox)
    text =
        grid->Cells(col, row).trimmed() == QLatin1String("1") ? QStringLiteral("ticked") : QStringLiteral("not ticked");
  const QString heading = SpokenCaption(grid->Cells(col, 0));
  const QString place = QStringLiteral("row ") + QString::number(row) + QStringLiteral(": ") + text;
  return heading.isEmpty() ? place : heading + QStringLiteral(", ") + place;
}

void NameCellEditor(TXGrid* grid) {
  if (!grid || !grid->Editor() || grid->Row() < 1 || grid->Row() >= grid->RowCount()) return;
  const QString name = CellAnnouncement(grid, grid->Col(), grid->Row());
  if (grid->Editor()->accessibleName() != name) grid->Editor()->setAccessibleName(name);
}

void TellCellFocus(TXGrid* grid) {
  if (!grid || !ReaderListens()) return;
  // What was told last: the cell and whether the editor or the table itself had the focus.
  constexpr const char* kTold = "accessibleToldCell";
  const bool valid = grid->Row() >= 1 && grid->Row() < grid->RowCount();
  TXGridInplaceEdit* editor = grid->Editor();
  const int holder = !valid ? 0 : editor && editor->isVisible() && editor->hasFocus() ? 1 : grid->hasFocus() ? 2 : 0;
  const QVariantList told = grid->property(kTold).toList();
  const QVariantList now{holder, grid->Col(), grid->Row()};
  if (told == now) return;
  grid->setProperty(kTold, now);
  if (holder == 1) {
    // The editor that has just taken the focus was told of by the toolkit; one that keeps it while
    // the cursor moves is told anew.
    if (!told.isEmpty() && told.first().toInt() == 1) TellFocusAnew(editor);
  } else if (holder == 2) {
    static_cast<TAccessibleGrid*>(QAccessible::queryAccessibleInterface(grid))->TellCurrentCell();
  }
}

void ForgetCellFocus(TXGrid* grid) {
  if (grid) grid->setProperty("accessibleToldCell", QVariant());
}

bool ReaderListens() { return gReaderListensForTests || QAccessible::isActive(); }

void SetReaderListensForTests(bool listens) { gReaderListensForTests = listens; }

QWidget* SpokenNoteOf(const QWidget* window) {
  return window ? window->findChild<QWidget*>(QLatin1String(kSpokenNote), Qt::FindDirectChildrenOnly) : nullptr;
}

void SpeakNote(QWidget* beside, const QString& text, const QRect& where) {
  if (!beside || text.isEmpty() || !ReaderListens()) return;
  QWidget* window = beside->window();
  QWidget* note = SpokenNoteOf(window);
  if (!note) {
    // Draws nothing and takes no click: the note a person sees is drawn beside the box.
    note = new QWidget(window);
    note->setObjectName(QLatin1String(kSpokenNote));
    note->setFocusPolicy(Qt::NoFocus);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* timer = new QTimer(note);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, note, &QWidget::hide);
  }
  // Shown afresh, so that the same words twice are spoken twice.
  note->hide();
  note->setAccessibleName(SpokenCaption(text));
  const QRect shown(window->mapFromGlobal(where.topLeft()), where.size());
  note->setGeometry(shown.isEmpty() ? QRect(shown.topLeft(), QSize(1, 1)) : shown);
  note->raise();
  note->show();
  note->findChild<QTimer*>()->start(kNoteMs);
}

void RenewAccessibleObject(QObject* control) {
  if (!control || !ReaderListens()) return;
  if (QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(spoken));
}

void TellFocusAnew(QWidget* control) {
  if (!control || !control->hasFocus() || !ReaderListens()) return;
  RenewAccessibleObject(control);
  QAccessibleEvent focus(control, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

QString QuestionOf(const QWidget* screen) {
  if (!screen) return {};
  const TTextLbl* first = nullptr;
  QPoint firstAt;
  for (const TTextLbl* text : screen->findChildren<const TTextLbl*>()) {
    if (!text->isVisibleTo(screen) || SpokenWords(text).isEmpty()) continue;
    const QPoint at = text->mapTo(screen, QPoint(0, 0));
    if (!first || at.y() < firstAt.y() || (at.y() == firstAt.y() && at.x() < firstAt.x())) {
      first = text;
      firstAt = at;
    }
  }
  return first ? SpokenWords(first) : QString();
}

void TellArrival(QWidget* area, const QWidget* screen) {
  if (!area || !ReaderListens()) return;
  QWidget* focus = QApplication::focusWidget();
  if (!focus || !area->isAncestorOf(focus)) return;
  const QString question = QuestionOf(screen);
  const auto* text = qobject_cast<const TTextLbl*>(focus);
  if (!question.isEmpty() && !(text && SpokenWords(text) == question)) {
    // Until the focus moves on, the question leads the stop's description: a reader says it with
    // the stop, in the same breath (a reader names a new panel around a focus only when it still
    // knows where the focus was, which the screen before took with it).
    const QString own = focus->property(kArrivalOwnDescription).isValid()
                            ? focus->property(kArrivalOwnDescription).toString()
                            : focus->accessibleDescription();
    focus->setProperty(kArrivalOwnDescription, own);
    focus->setAccessibleDescription(own.isEmpty() ? question : question + QStringLiteral(" ") + own);
    auto* restore = new QObject(focus);
    QObject::connect(qApp, &QApplication::focusChanged, restore, [restore, control = QPointer<QWidget>(focus)] {
      if (control) {
        control->setAccessibleDescription(control->property(kArrivalOwnDescription).toString());
        control->setProperty(kArrivalOwnDescription, QVariant());
      }
      restore->deleteLater();
    });
  }
  TellFocusAnew(focus);
}

void TellCurrentEntryOnEntry(QAbstractItemView* list) {
  if (list) list->installEventFilter(new TCurrentEntryTeller(list));
}
