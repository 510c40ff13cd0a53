/*
 * Decides whether an overseas address needs a reminder, whether an e-mail address is well formed
 * and whether a screen number has a registered class, and keeps the screen to return to after an
 * address correction. The checks store nothing themselves; the caller owns the reminder flag. The
 * return screen is one value for the whole program, so a later set replaces an earlier one.
 */
#include "PersonalScreens.h"

#include "AppMessages.h"
#include "ScreenTable.h"
#include "TaxEdit.h"

namespace Personal {

bool OverseasAddressReminderPasses(const TKitAddress& address, bool& reminded) {
  if (reminded) return true;
  const bool country = !address.Text(5).trimmed().isEmpty();
  const bool stateOrPostcode = !address.Text(4).trimmed().isEmpty() || !address.Text(3).trimmed().isEmpty();
  // Returns without setting the flag, so the reminder can still come later in the same showing.
  if (!country || !stateOrPostcode) return true;
  // Set as the reminder is given, so the next attempt passes even with the address unchanged.
  reminded = true;
  AppMessageDlg(QStringLiteral("If your country is Kelvandia, click OK and delete the country information.\r\n"
                               "If your country is not Kelvandia, click Help for information on how to complete\r\n"
                               "state and postcodes for your overseas address."),
                DLG_INFORMATION, mbOK | mbHelp, 48);
  address.country->setFocus();
  return false;
}

bool IsAcceptableEmailAddress(const QString& text) {
  const QString address = text.trimmed();
  if (address.isEmpty()) return true;
  const qsizetype at = address.indexOf(QLatin1Char('@'));
  if (at <= 0) return false;  // none, or the first character
  const QString domain = address.mid(at + 1);
  if (domain.contains(QLatin1Char('@'))) return false;
  if (domain.contains(QStringLiteral(".."))) return false;
  const qsizetype dot = domain.indexOf(QLatin1Char('.'));
  if (dot <= 0) return false;  // no dot after the at sign, or right after it
  return !address.endsWith(QLatin1Char('.'));
}

QString InvalidEmailAddressMessage() {
  return QStringLiteral(
      "Please enter a valid email address in the form: yourname@example.com.au\r\n\r\n"
      "If you do not have an email address, leave this field blank.");
}

bool ScreenNumberHasClass(int screenNumber) {
  const TScreenTableEntry* entry = FindScreenTableEntry(screenNumber);
  if (!entry) return false;
  // One registered class is enough; an entry that names none gives false.
  for (const QString& className : entry->classes)
    if (IsScreenClassRegistered(className)) return true;
  return false;
}

}  // namespace Personal

namespace {
int g_addressCorrectionReturnScreen = 0;
}

void SetAddressCorrectionReturnScreen(int screenNumber) { g_addressCorrectionReturnScreen = screenNumber; }
int AddressCorrectionReturnScreen() { return g_addressCorrectionReturnScreen; }
