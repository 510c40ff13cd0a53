#pragma once
// Routines about the taxpayer's identity that several screens share: the name as the
// verification and lodgment services want it, the protection of a downloaded Medicare
// statement when the tax file number, name or date of birth changes, a saved copy of the
// verification details, and the clearing of everything that belongs to a spouse.

#include <QString>
#include <functional>

// Title, first name, initial of the other given names and family name, blank-separated; the
// title is the text of the personal title whose abbreviation is field 6 (CommonLists.h).
void GetTaxpayerFullName(QString& name);

bool HasVerificationContactDetails();
bool HasVerificationResult();
// The password (PIC) that verification issued or the user typed. It lives in memory for this
// return's session only, never in a field, the return file or a log: the password screens show
// it (and print it) to its owner, and a return opened later asks for it typed.
QString& SessionPIC();
void SetSessionPIC(const QString& pic);
// The password typed for the download of the Medicare statement, kept apart from SessionPIC and,
// like it, in memory for this return's session only.
QString& SessionStatementPIC();
// Clears the session's password.
void ClearPIC();
void ClearSavedVerificationDetails();
void SaveVerificationDetails();
void RestoreVerificationDetails();

// Every character other than A-Z, a-z, 0-9, "(", ")", "-", "." and "/" written as "[code]".
QString EscapeUnprintable(const QString& text);

// An edit of an identity screen, as ConfirmIdentityChange needs it.
class IIdentityEdit {
 public:
  virtual ~IIdentityEdit() = default;
  virtual QString Text() const = 0;
  virtual void SetText(const QString& text) = 0;
  virtual void SetFocus() = 0;
};
// Asks before a changed tax file number or date of birth deletes a downloaded Medicare
// statement; on No the stored values go back into the edits. dobEdit may be null. Returns
// the final allow.
bool ConfirmIdentityChange(IIdentityEdit& tfnEdit, IIdentityEdit* dobEdit, bool& allow);

// The recalculation that follows the clearing of a spouse's details (zone offset and derived
// fields); the calculation installs it.
void SetSpouseRecalculation(std::function<void()> recalculate);
void ClearSpouseDetails();
void ClearSpouseTFNIfNoSpouse();
// The message about the locked spouse answer, when the control under the mouse is the one
// named controlName.
void ShowSpouseAnswerLockedMessage(const QString& controlAtPoint, const QString& controlName);
