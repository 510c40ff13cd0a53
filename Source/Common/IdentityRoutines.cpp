/*
 * Reads and clears identity data in the current return, addressing each field by its number.
 * Passwords and the saved verification copy live in memory beside the fields; a session reset
 * clears both passwords. Saving and restoring walk the same field table, so a restore should
 * follow a save. Clearing a spouse empties the fields first and then runs the recalculation that
 * was installed from outside.
 */
#include "IdentityRoutines.h"

#include "LodgedReturn.h"

#include "AppMessages.h"
#include "CommonLists.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Identifiers.h"
#include "LodgedReturn.h"
#include "ProgramHooks.h"
#include "VariableManager.h"

#include <array>

namespace {
// Empty until SetSpouseRecalculation is called, so it is tested before use.
std::function<void()> g_spouseRecalculation;

// The position in this table links a field to its slot in g_savedVerification; both arrays must
// keep the same length.
constexpr std::array<int, 10> kVerificationFields = {1472, 2169, 1474, 1475, 1483, 1476, 1477, 1487, 1488, 1489};
std::array<QString, 10> g_savedVerification;

void ClearFields(std::initializer_list<int> fields) {
  for (int f : fields) ClearField(f);
}

void ClearFieldRange(int first, int last) {
  for (int f = first; f <= last; ++f) ClearField(f);
}
}  // namespace

void GetTaxpayerFullName(QString& name) {
  QStringList parts;
  const QString abbreviation = GetFieldStr(6);
  QString title, unused;
  GetTitle(IndexOfTitleAbbreviation(abbreviation), title, unused);
  parts << title;
  parts << GetFieldStr(576).trimmed() << GetFieldStr(577).trimmed().left(1) << GetFieldStr(7).trimmed();
  // Empty parts go before the join, so a missing title or second name leaves no double blank.
  parts.removeAll(QString());
  name = parts.join(QLatin1Char(' '));
}

// Looks at only six of the ten saved fields; 2169, 1474, 1475 and 1489 do not count as contact
// details.
bool HasVerificationContactDetails() { return !AllFieldsEmpty({1472, 1483, 1476, 1477, 1487, 1488}); }

bool HasVerificationResult() { return FieldNotEmpty(1481); }

// The function-local static exists from the first call on, so the reference can be used even while
// other statics are being initialised. Callers can write through it.
QString& SessionPIC() {
  static QString pic;
  return pic;
}

void SetSessionPIC(const QString& pic) { SessionPIC() = pic; }

QString& SessionStatementPIC() {
  static QString pic;
  return pic;
}

namespace {
// A new or another return verifies again.
[[maybe_unused]] const bool g_picReset = (RegisterSessionReset([] {
                                            // The comma expression registers this reset during
                                            // static initialisation; the constant only carries it.
                                            SessionPIC().clear();
                                            SessionStatementPIC().clear();
                                          }),
                                          true);
}  // namespace

// Clears field 1482 along with the password in memory, but leaves the Medicare statement's
// password alone.
void ClearPIC() {
  SessionPIC().clear();
  SetFieldStr(1482, QString());
}

void ClearSavedVerificationDetails() {
  for (QString& s : g_savedVerification) s.clear();
}

void SaveVerificationDetails() {
  for (size_t i = 0; i < kVerificationFields.size(); ++i) g_savedVerification[i] = GetFieldStr(kVerificationFields[i]);
}

// With nothing saved, or after ClearSavedVerificationDetails, this writes empty texts into all ten
// fields.
void RestoreVerificationDetails() {
  for (size_t i = 0; i < kVerificationFields.size(); ++i)
    SetFieldStr(kVerificationFields[i], g_savedVerification[i], false);
}

// Works on UTF-16 units, so a character outside the basic plane gives two codes. Brackets are
// escaped too, which keeps the result unambiguous: "a b" becomes "a[32]b" and "[" becomes "[91]".
QString EscapeUnprintable(const QString& text) {
  QString out;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '(' ||
                       u == ')' || u == '-' || u == '.' || u == '/';
    if (plain)
      out += c;
    else
      out += QLatin1Char('[') + QString::number(u) + QLatin1Char(']');
  }
  return out;
}

bool ConfirmIdentityChange(IIdentityEdit& tfnEdit, IIdentityEdit* dobEdit, bool& allow) {
  const QString stored = RemoveAllBlanks(GetFieldStr(1));
  const QString entered = RemoveAllBlanks(tfnEdit.Text().trimmed());
  // An allow that is already false is passed back without a question, so an earlier refusal
  // stands. Without a stored number or birth date there is nothing to compare.
  if (CGTMode || !allow || stored.isEmpty() || FieldEmpty(27)) return allow;
  const QString birthDate = GetFieldStr(27);
  // Blanks inside the number are ignored, so retyping it with other spacing is no change.
  if (entered == stored && (!dobEdit || dobEdit->Text().trimmed() == birthDate)) return allow;
  // An empty field 2013 means there is no downloaded statement to lose.
  if (FieldEmpty(2013)) return allow;

  const QString question =
      dobEdit
          ? QStringLiteral(
                "You have previously downloaded your Medicare Benefit Tax Statement.\r\n"
                "Proceeding to change your TFN, name or date of birth will cause this information to be deleted.\r\n"
                "Are you sure you wish to continue with this change?")
          : QStringLiteral(
                "You have previously downloaded your Medicare Financial Tax Statement.\r\n"
                "Proceeding to change your TFN or name will cause this information to be deleted.\r\n"
                "Are you sure you wish to continue with this change?");
  if (ConfirmWarning(question)) {
    DeleteItemData({500, 2013, 2023, 2024, 2025, 2035, 2113}, false);
    SessionStatementPIC().clear();  // the statement's password goes with it
    return allow;
  }
  allow = false;
  if (dobEdit) dobEdit->SetText(birthDate);
  // The focus goes to the edit that was changed, and to the tax file number when both were. The
  // comparison uses the text read at the start, so putting stored values back does not affect it.
  if (!dobEdit || entered != stored)
    tfnEdit.SetFocus();
  else
    dobEdit->SetFocus();
  tfnEdit.SetText(stored);
  return allow;
}

void SetSpouseRecalculation(std::function<void()> recalculate) { g_spouseRecalculation = std::move(recalculate); }
const TProgramHookRegistration kSpouseSeam("SetSpouseRecalculation", [] { return bool(g_spouseRecalculation); });

void ClearSpouseDetails() {
  ClearFieldRange(249, 256);
  ClearFields({262, 263, 580, 581, 265, 268, 269});
  // Fields 266 and 267 are unchecked first and then cleared as well.
  SetFieldUnchecked(266);
  SetFieldUnchecked(267);
  ClearFields({266, 267});
  ClearFields({270, 271, 272, 463, 464, 273, 465, 469});
  SetFieldInt(819, 6, false);
  ClearFields({808, 809, 810, 467, 468, 218,  875, 873, 877,  878, 406, 872, 874, 871, 876, 407,
               880, 879, 888, 219, 856, 1311, 103, 68,  2319, 411, 853, 113, 114, 115, 116});
  ClearFieldRange(517, 522);
  ClearFields({531, 532});
  ClearFieldRange(2687, 2692);
  ClearField(2676);
  // Removes the spouse's tax file number data only if there was no spouse at year end; otherwise
  // it stays.
  ClearSpouseTFNIfNoSpouse();
  // Runs last, so that the recalculation sees the cleared fields.
  if (!CGTMode && g_spouseRecalculation) g_spouseRecalculation();
}

void ClearSpouseTFNIfNoSpouse() {
  // Returns early when all three fields are already empty, so no deletion is started for nothing.
  if (HadSpouseAtYearEnd() || AllFieldsEmpty({2074, 2077, 2075})) return;
  DeleteItemData({2074, 2077, 2075}, false);
}

void ShowSpouseAnswerLockedMessage(const QString& controlAtPoint, const QString& controlName) {
  if (controlAtPoint != controlName) return;
  ShowAppMessage(TVariableManager::ReplaceVariables(
      QStringLiteral("You cannot change this answer at this screen. If you wish to change this answer, you will need "
                     "to click 'Personal details' on the Navigator and then click 'Did you have a spouse at any time "
                     "during <@IncomeYear>?'")));
}
