#pragma once
// The box a followed entry of the check lists is about. The list hands the entry's field over
// (ValidationErrorFields) as it moves to the screen where the entry is corrected; the interview
// frame takes it when it shows the next screen and puts the focus on the control bound to that
// field, where the screen shows one.

void RequestFocusForField(int field);
// The field handed over, once: taking it clears it (0 when none was handed over).
int TakeFieldFocusRequest();
