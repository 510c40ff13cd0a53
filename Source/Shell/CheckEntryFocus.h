#pragma once
// The field a followed entry of the check lists is about. The list hands the entry's text over
// as it moves to the screen where the entry is corrected; the interview frame takes it when it
// shows the next screen and puts the focus on the control of the field whose caption it names.

#include <QString>

void RequestFocusForEntry(const QString& entryText);
// The text handed over, once: taking it clears it.
QString TakeEntryFocusRequest();
