#include "AccessibleItemList.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QTreeView* TreeOf(const QAbstractItemView* view) { return qobject_cast<const QTreeView*>(view); }

// The columns of a view's entries (a list has one).
int ColumnsOf(const QAbstractItemView* view) {
  return TreeOf(view) && view->model() ? std::max(1, view->model()->columnCount(view->rootIndex())) : 1;
}

// The rows of headings a view shows above its entries (the toolkit counts them in its numbering).
int HeadingRows(const QAbstractItemView* view) {
  const QTreeView* tree = TreeOf(view);
  return tree && !tree->isHeaderHidden() ? 1 : 0;
}

// The entries of a view in the order they show: a list's rows; a tree's entries, each opened
// entry followed by its own (the toolkit's numbering of the entries it tells of).
std::vector<QModelIndex> EntriesShown(const QAbstractItemView* view) {
  std::vector<QModelIndex> entries;
  const QAbstractItemModel* model = view->model();
  if (!model) return entries;
  const QTreeView* tree = TreeOf(view);
  const auto add = [&](const auto& self, const QModelIndex& parent) -> void {
    for (int row = 0; row < model->rowCount(parent); ++row) {
      if (tree && tree->isRowHidden(row, parent)) continue;
      const QModelIndex entry = model->index(row, 0, parent);
      entries.push_back(entry);
      if (tree && tree->isExpanded(entry)) self(self, entry);
    }
  };
  add(add, view->rootIndex());
  return entries;
}

// The row of an entry among those shown, -1 where it does not show.
int RowShown(const QAbstractItemView* view, const QModelIndex& entry) {
  if (!view || !entry.isValid()) return -1;
  const std::vector<QModelIndex> rows = EntriesShown(view);
  const auto at = std::find(rows.begin(), rows.end(), entry.siblingAtColumn(0));
  return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
}

// An entry of a list or tree: named by its text, focused only while its view has the focus.
class TAccessibleListEntry : public TAccessibleViewCell<QAbstractItemView> {
 public:
  TAccessibleListEntry(QAbstractItemView* view, const QModelIndex& entry) : TAccessibleViewCell(view), FEntry(entry) {}

  bool isValid() const override { return FView && FEntry.isValid(); }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name: {
        const QString given = FEntry.data(Qt::AccessibleTextRole).toString();
        return given.isEmpty() ? FEntry.data(Qt::DisplayRole).toString() : given;
      }
      case QAccessible::Description: return FEntry.data(Qt::AccessibleDescriptionRole).toString();
      default: return {};
    }
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = FView->visualRect(FEntry);
    return QRect(FView->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return TreeOf(FView) ? QAccessible::TreeItem : QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const Qt::ItemFlags flags = FEntry.flags();
    s.disabled = !flags.testFlag(Qt::ItemIsEnabled);
    s.selectable = s.focusable = flags.testFlag(Qt::ItemIsSelectable);
    s.multiSelectable = FView->selectionMode() == QAbstractItemView::MultiSelection;
    s.extSelectable = FView->selectionMode() == QAbstractItemView::ExtendedSelection;
    const QItemSelectionModel* selection = FView->selectionModel();
    s.selected = selection && selection->isSelected(FEntry);
    // The entry the keys stand on is the focus while the view has it, and only then: the view keeps
    // it as its current entry while the focus is elsewhere.
    s.focused = FView->hasFocus() && FView->currentIndex() == QModelIndex(FEntry);
    if (!FView->isVisible() || !FView->viewport()->rect().intersects(FView->visualRect(FEntry))) s.invisible = true;
    if (const QTreeView* tree = TreeOf(FView); tree && FEntry.column() == 0 && FView->model()->hasChildren(FEntry)) {
      s.expandable = true;
      s.expanded = tree->isExpanded(FEntry);
      s.collapsed = !s.expanded;
    }
    if (const QVariant check = FEntry.data(Qt::CheckStateRole); check.isValid()) {
      s.checkable = true;
      s.checked = check.toInt() == Qt::Checked;
    }
    return s;
  }
  // Its place in the view's table: its row among those shown, its column.
  bool isSelected() const override { return isValid() && FView->selectionModel()->isSelected(FEntry); }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  int columnIndex() const override { return FEntry.column(); }
  int rowIndex() const override { return isValid() ? RowShown(FView, FEntry) : -1; }

  const QPersistentModelIndex& Entry() const { return FEntry; }

 private:
  const QPersistentModelIndex FEntry;
};

// A list or tree: its entries as its children, in the order they show (a row's columns side by side). An entry
// keeps its object while it stays, wherever rows come, go, open or close around it.
class TAccessibleItemList : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TAccessibleItemList(QAbstractItemView* view)
      : QAccessibleWidget(view, TreeOf(view) ? QAccessible::Tree : QAccessible::List) {}
  ~TAccessibleItemList() override {
    for (const auto& [entry, id] : std::as_const(FEntries)) QAccessible::deleteAccessibleInterface(id);
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  // With an entry to stand on, that entry is the focused object, not the view around it.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (s.focused && View()->currentIndex().isValid()) s.focused = false;
    return s;
  }

  // The headings, where a tree shows them, count as a row of no objects.
  int childCount() const override {
    return (static_cast<int>(EntriesShown(View()).size()) + HeadingRows(View())) * ColumnsOf(View());
  }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QModelIndex> rows = EntriesShown(View());
    const int columns = ColumnsOf(View());
    const int row = index < 0 ? -1 : index / columns - HeadingRows(View());
    if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
    return Entry(rows[static_cast<size_t>(row)].siblingAtColumn(index % columns));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [entry, id] : std::as_const(FEntries))
      if (QAccessible::accessibleInterface(id) == child) return AccessibleEntryNumber(View(), entry);
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    const QModelIndex current = View()->currentIndex();
    return View()->hasFocus() && current.isValid() ? Entry(current) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QModelIndex entry = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
    return entry.isValid() ? Entry(entry) : nullptr;
  }

  // The table interface: a row for each entry shown.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const int columns = ColumnsOf(View());
    return column >= 0 && column < columns ? child((row + HeadingRows(View())) * columns + column) : nullptr;
  }
  int selectedCellCount() const override { return static_cast<int>(SelectedEntries().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (const QModelIndex& entry : SelectedEntries()) cells << Entry(entry);
    return cells;
  }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return selectedCellCount(); }
  int columnCount() const override { return ColumnsOf(View()); }
  int rowCount() const override { return static_cast<int>(EntriesShown(View()).size()); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override {
    QList<int> rows;
    for (const QModelIndex& entry : SelectedEntries()) rows << RowShown(View(), entry);
    return rows;
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override { return selectedRows().contains(row); }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Entries that went are dropped; the others keep their objects.
  void modelChange(QAccessibleTableModelChangeEvent*) override { DropEntriesGone(); }

 private:
  QAbstractItemView* View() const { return static_cast<QAbstractItemView*>(widget()); }

  std::vector<QModelIndex> SelectedEntries() const {
    std::vector<QModelIndex> selected;
    if (const QItemSelectionModel* selection = View()->selectionModel())
      for (const QModelIndex& entry : EntriesShown(View()))
        if (selection->isSelected(entry)) selected.push_back(entry);
    return selected;
  }

  QAccessibleInterface* Entry(const QModelIndex& entry) const {
    DropEntriesGone();
    for (const auto& [kept, id] : std::as_const(FEntries))
      if (kept == entry) return QAccessible::accessibleInterface(id);
    auto* made = new TAccessibleListEntry(View(), entry);
    FEntries.emplace_back(made->Entry(), QAccessible::registerAccessibleInterface(made));
    return made;
  }

  void DropEntriesGone() const {
    std::erase_if(FEntries, [](const auto& kept) {
      if (kept.first.isValid()) return false;
      QAccessible::deleteAccessibleInterface(kept.second);
      return true;
    });
  }

  mutable std::vector<std::pair<QPersistentModelIndex, QAccessible::Id>> FEntries;
};

}  // namespace

QAccessibleInterface* MakeAccessibleItemList(QAbstractItemView* view) {
  return view && view->model() ? new TAccessibleItemList(view) : nullptr;
}

int AccessibleEntryNumber(const QAbstractItemView* view, const QModelIndex& entry) {
  const int row = RowShown(view, entry);
  return row < 0 ? -1 : (row + HeadingRows(view)) * ColumnsOf(view) + entry.column();
}
