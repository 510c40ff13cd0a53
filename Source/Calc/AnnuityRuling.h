#pragma once
// The additional-information schedule of the application for a private ruling on the
// deductible amount of a pension or annuity: the single worksheet of kind 1486 (number 0)
// written out as list 541, one line per question.

#include <QString>

// Writes list 541 from the application, or clears it when the application is empty; an empty
// application is then removed (its worksheet list is field 2237).
void BuildAnnuityRulingSchedule();
// The window fields of the application hold nothing.
bool AnnuityRulingWorksheetEmpty();
// "0.00" of the field's stored value.
QString FormatFieldAmount(int field);
// The answer text of question 8 to 23 (empty for any other number).
QString AnnuityRulingAnswer(int question);
