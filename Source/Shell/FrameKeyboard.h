#pragma once
// The interview frame by keyboard: the Tab stops in reading order, Return on a text's links, the focus on the field a
// followed check entry is about, and the hint on the status line while a table holds Tab.

class QKeyEvent;
class QString;
class QWidget;
class TFrameWnd;
class TTextLbl;

// What the status line says while a table has the focus.
QString TableKeysHint();
// The frame's Tab stops in reading order: the shown screen's, the row of buttons, the left panel's.
void ChainFrameTabOrder(TFrameWnd& frame);
// The focus goes to the control of the field whose caption the followed entry of a check list
// names (CheckEntryFocus.h), when one was followed.
void FocusEntryField(QWidget* screen);
// Return or Enter on a text with the focus follows its link, or, with several, offers the list
// of them; true when the key was taken.
bool FollowLabelLinks(TFrameWnd& frame, TTextLbl* label, const QKeyEvent* key);
// The hint of the status bar's text panel, shown while the focus is in a table of the screen.
void ShowTableKeysHint(TFrameWnd& frame, QWidget* focus);
