#pragma once
// The interview frame by keyboard: the Tab stops in reading order, Return on a text's links, the focus on the field a
// followed check entry is about, and the hint on the status line while a table holds Tab.

#include <QList>
#include <QPointer>

class QKeyEvent;
class QString;
class QWidget;
class TFrameWnd;
class TTextLbl;
class TXGrid;

// While a screen is being shown, the focus may pass through its tables (a table placing its
// cursor, the focus finding the screen's first control): none of them enters a cell then, so
// that no cell is checked, reformatted or left for row 1 before the person has touched it.
// Release, or the end of the holder, gives each table back what it had.
class THeldTableEntry {
 public:
  explicit THeldTableEntry(QWidget* screen);
  ~THeldTableEntry();
  THeldTableEntry(const THeldTableEntry&) = delete;
  THeldTableEntry& operator=(const THeldTableEntry&) = delete;
  void Release();

 private:
  QList<QPointer<TXGrid>> FGrids;
  QList<bool> FWas;
};

// What the status line says while a table has the focus.
QString TableKeysHint();
// The frame's Tab stops in reading order: the shown screen's, the row of buttons, the left panel's.
void ChainFrameTabOrder(TFrameWnd& frame);

// Puts the focus on the next (or, backwards, the previous) control of the Tab order outside the
// table, as F6 and Shift+F6 leave it.
void FocusPastTable(QWidget* table, bool forward);
// The focus goes to the control bound to the field of the followed entry of a check list
// (CheckEntryFocus.h), when one was followed and the screen shows that control.
void FocusEntryField(QWidget* screen);
// Return or Enter on a text with the focus follows its link, or, with several, offers the list
// of them; true when the key was taken.
bool FollowLabelLinks(TFrameWnd& frame, TTextLbl* label, const QKeyEvent* key);
// The hint of the status bar's text panel, shown while the focus is in a table of the screen.
void ShowTableKeysHint(TFrameWnd& frame, QWidget* focus);
