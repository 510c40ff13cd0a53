#pragma once
// Pastes into a box by its context menu, as a hand does: the menu opened on the box, then its
// Paste chosen (the menu closes before the command it was chosen for runs). False where the menu
// did not open or holds no Paste.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

inline bool PasteByContextMenu(QWidget* box, QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse) {
  const QPoint at(5, 5);
  QContextMenuEvent request(reason, at, box->mapToGlobal(at));
  QApplication::sendEvent(box, &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return false;
  QAction* paste = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().startsWith(QStringLiteral("&Paste"))) paste = a;
  menu->close();
  if (!paste) return false;
  paste->trigger();
  return true;
}
