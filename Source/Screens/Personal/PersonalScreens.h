#pragma once
// What the personal-details screens share: their layout rows, the address block (postal or
// home address), the reminder about overseas addresses, the e-mail address rule and the screen
// that the "Continue verification" button of the postal-address screen returns to.

#include <QString>

class QCheckBox;
class QComboBox;
class QWidget;
class TTaxEdit;
class TTextLbl;

namespace Personal {

// Layout of the screens: captions on the left, controls from ControlLeft on.
constexpr int FormWidth = 600;
constexpr int Margin = 8;
constexpr int ControlLeft = 220;
constexpr int RowHeight = 30;

// A mark-up label placed at (x, y) with the given width; its height follows its text.
TTextLbl* AddText(QWidget* parent, const QString& name, const QString& text, int x, int y, int width);
// A caption for a row.
TTextLbl* AddCaption(QWidget* parent, const QString& name, const QString& text, int y);
// An entry box at (ControlLeft, y), bound to field when field is not 0.
TTaxEdit* AddEdit(QWidget* parent, const QString& name, int field, int maxLength, int width, int y);
// The rows of a person's name: family name (30 characters), first given name (15) and other
// given names (30), each a captioned box for names bound to its field, from row y on (y moves
// past them). The boxes are named FamilyNameEdit, FirstNameEdit and OtherNamesEdit.
struct TNameEdits {
  TTaxEdit* family;
  TTaxEdit* first;
  TTaxEdit* others;
};
TNameEdits AddNameEdits(QWidget* parent, int familyField, int firstField, int othersField, int& y);
// A drop-down list at (ControlLeft, y) with the items given.
QComboBox* AddList(QWidget* parent, const QString& name, const QStringList& items, int width, int y);

// The six controls of an address: line 1, line 2, suburb or town, state, postcode, country,
// bound to six consecutive fields (11 to 16 for the postal address, 21 to 26 for the home one).
struct TAddressControls {
  TTaxEdit* line1 = nullptr;
  TTaxEdit* line2 = nullptr;
  TTaxEdit* suburb = nullptr;
  QComboBox* state = nullptr;
  TTaxEdit* postcode = nullptr;
  TTaxEdit* country = nullptr;
  QWidget* control(int index) const;  // 0 to 5 in the order above
};
// Lays out the address rows from y on (y moves below them).
TAddressControls AddAddressControls(QWidget* parent, int firstField, int& y);
// The text of an address control, as it would be stored.
QString AddressControlText(const TAddressControls& address, int index);
// Puts a text into an address control (a state that is not on the list leaves none chosen).
void SetAddressControlText(const TAddressControls& address, int index, const QString& text);

// The reminder on an address that has a country and also a state or postcode: shown once per
// showing of the screen (reminded remembers it); the focus goes to the country. False keeps
// the user on the screen.
bool OverseasAddressReminderPasses(const TAddressControls& address, bool& reminded);

// The state list of the address screens.
QStringList StateNames();
// Typing into a state list selects the first state that begins with what was typed.
void InstallStateTypeAhead(QComboBox* combo);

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
