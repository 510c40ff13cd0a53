#pragma once
// What a screen reader reads of the program's lists and trees (the navigator, the progressive
// summary, the lodgment check's problems, the pick lists): the view, its entries in the order they
// show (a tree's columns of a row side by side), and the entry the keys stand on focused only while
// the view has the focus, so that one object at most claims the focus whatever the view keeps
// chosen while the focus is elsewhere.

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

class QAbstractItemView;
class QModelIndex;

// A part of a view that is an object of its own for a reader (a tab, a list's entry, a table's
// cell): no children, its view its parent.
template <class TView>
class TAccessibleViewPart : public QAccessibleInterface {
 public:
  explicit TAccessibleViewPart(TView* view) : FView(view) {}

  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FView ? FView->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FView.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  QPointer<TView> FView;
};

// A cell of a view (a list's or tree's entry, a table's cell): its view is its table too.
template <class TView>
class TAccessibleViewCell : public TAccessibleViewPart<TView>, public QAccessibleTableCellInterface {
 public:
  explicit TAccessibleViewCell(TView* view) : TAccessibleViewPart<TView>(view) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return this->parent(); }
};

// The accessible interface of a list or tree (Accessibility.cpp's factory makes it). A tree's
// headings, where they show, are no objects of it; they count in the numbering as a row.
QAccessibleInterface* MakeAccessibleItemList(QAbstractItemView* view);

// The child number of an entry of a view in its interface (the toolkit's numbering in the focus
// events it sends): its row among the rows shown (after a row of headings where they show) times
// the columns, and its column; -1 where it does not show.
int AccessibleEntryNumber(const QAbstractItemView* view, const QModelIndex& entry);
