#pragma once
// What a screen reader reads of the program's lists and trees of one column (the navigator, the
// lodgment check's problems, the pick lists): the view, its entries in the order they show, and
// the entry the keys stand on focused only while the view has the focus, so that one object at
// most claims the focus whatever the view keeps chosen while the focus is elsewhere.

#include <QAccessible>

class QAbstractItemView;
class QModelIndex;

// The accessible interface of a list or tree of one column (Accessibility.cpp's factory makes it);
// null for a view of more columns, which keeps the toolkit's own.
QAccessibleInterface* MakeAccessibleItemList(QAbstractItemView* view);

// The child number of an entry of a view in its interface (the toolkit's numbering in the focus
// events it sends): its place among the entries shown, -1 where it does not show.
int AccessibleEntryNumber(const QAbstractItemView* view, const QModelIndex& entry);
