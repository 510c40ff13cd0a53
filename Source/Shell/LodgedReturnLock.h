#pragma once
// A lodged return is read, never changed (LodgedReturn.h). On the screens of its items every
// entry control shows what the return holds and takes no change: nothing typed, ticked, chosen,
// pasted or dropped reaches a box. What is shown stays readable: text can be selected and
// copied, the Tab stops and the names a screen reader hears stay as they are, and a table's
// cursor still moves from cell to cell.

class QWidget;

// True when the screen of that number shows a lodged return's answers read-only: the return in
// memory is lodged and locked, and the screen is one of the return's items. The screens that
// work with the revenue office or the printer keep their controls, so that a lodged return is
// still printed, lodged again at the office's request and subscribed to alerts: the welcome,
// update and roll-over screens (page 0), pre-filling and its verification (310 to 330), the
// information-only data to print (360), the alerts service (390 to 399), and the end of the
// interview, the estimate, printing and lodgment (pages 80 to 82).
bool ScreenLockedForLodgedReturn(int screenNumber);

// Makes every entry control of `root` (and `root` itself) read-only for as long as it lives:
// edits, memos and spin boxes read-only, and kept so where code would make them writable again;
// tick boxes, option buttons and lists deaf to the mouse, the keys and the shortcuts that would
// change them; tables moving their cursor only, with no row added, deleted or ticked. Push
// buttons are left as they are.
void LockEntryControls(QWidget* root);
