#include "AlertsScreens.h"

#include "AppMessages.h"
#include "FieldStore.h"
#include "JumpSetters.h"
#include "PrefillConfiguration.h"

namespace Alerts {

void LeaveToOrigin() {
  if (FieldChecked(kEnteredByButtonField)) {
    // The history's last entry is the alerts screen shown; the one before it is the origin.
    const qsizetype n = ScreenHistory.size();
    qsizetype i = n - 1;
    while (i >= 0 && ScreenHistory.at(i) >= 390 && ScreenHistory.at(i) <= 395) --i;
    const int origin = i >= 0 ? ScreenHistory.at(i) : 0;
    SetPositionToScreen(origin);
  } else {
    bool informationOnly = false;
    try {
      informationOnly = AnyInformationOnlyItemHasData();
    } catch (const EQivoXMLResourceError&) {
      // The return's copy of the pre-fill configuration cannot be read: on as for a return
      // without information-only data.
    }
    SetPositionToScreen(informationOnly ? 360 : 350);
  }
  SetFieldUnchecked(kEnteredByButtonField);
}

bool ShowAlertsError(const QString& process, const QString& code, const QString& text) {
  // A failed exchange has no code: the probe's finding takes the place of both.
  const QString line = code.isEmpty() ? text : code + QStringLiteral(": ") + text;
  const QString message = QStringLiteral(
                              "An error has occurred during the %1 process – Alerts\n%2\n"
                              "If you wish to try again, click ''OK''.\n"
                              "If you wish to try later, click ''Cancel''.")
                              .arg(process, line);
  if (AppMessageDlg(message, DLG_ERROR, mbOKCancel) == mrOk) return true;
  SetPositionToScreen(kDownloadStatusScreen);
  return false;
}

}  // namespace Alerts
