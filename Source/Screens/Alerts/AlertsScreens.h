#pragma once
// The alerts screens (390 to 395): subscribing to e-mail or SMS alerts of new pre-fill data,
// changing the address or number, unsubscribing. What they share: leaving to where the user
// came from, the error box of a failed exchange and the checks of an e-mail address.

#include "ScreenKit.h"

#include <QString>

namespace Alerts {
inline const char* kCaption = "Alerts service";
constexpr int kHelp = 830;
constexpr int kPasswordEditableField = 2155;
constexpr int kEnteredByButtonField = 2365;
constexpr int kNewPasswordField = 2370;
constexpr int kDownloadStatusScreen = 324;

// Back to where the alerts screens were entered from: the screen before this one when entered
// through an "Alerts service" button, else the information-only data (360) or the summary
// (350). Sets the position only.
void LeaveToOrigin();

// The error box of a failed exchange: the process line ("download" or "update"), the code and
// its text. OK stays (true), Cancel moves to the download status screen (false).
bool ShowAlertsError(const QString& process, const QString& code, const QString& text);
}  // namespace Alerts
