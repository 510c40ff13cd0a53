#pragma once
// What the personal-details screens share besides the screen kit: the reminder about overseas
// addresses, the e-mail address rule and the screen that the "Continue verification" button of
// the postal-address screen returns to.

#include "ScreenKit.h"

#include <QString>

namespace Personal {

// The reminder on an address that has a country and also a state or postcode: shown once per
// showing of the screen (reminded remembers it); the focus goes to the country. False keeps
// the user on the screen.
bool OverseasAddressReminderPasses(const TKitAddress& address, bool& reminded);

// An e-mail address the lodgment services accept: empty, or one at sign that is not the first
// character, no ".." after it, a dot after it that does not follow it directly, and no dot at
// the end.
bool IsAcceptableEmailAddress(const QString& text);
QString InvalidEmailAddressMessage();

// True when the interview has a screen class for the number (the screen table names one and it
// is registered).
bool ScreenNumberHasClass(int screenNumber);

}  // namespace Personal

// The screen that a lodgment verification screen sends the user back to after it sent them to
// the postal-address screen to correct the address (field 1333 checked); 0 when none was saved.
void SetAddressCorrectionReturnScreen(int screenNumber);
int AddressCorrectionReturnScreen();
