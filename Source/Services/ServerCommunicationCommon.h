#pragma once
// What the user sees around a server exchange and how its failures are told apart: the reply
// check and trace hook of the plain HTTPS client, the error box, the availability probe, the
// report every service client makes when an operation fails, the connect-to-internet notice,
// the interview's Next and Back buttons and the hourglass; and the envelope of the lodgment
// payload.
//
// The widgets behind the notice, the buttons and the cursor belong to the shell, which
// installs them at start-up (SetServerExchangeHooks); without them the notice counts as
// confirmed and the rest does nothing.

#include <QDateTime>
#include <QString>
#include <exception>
#include <functional>

// Texts of the error box.
inline const QString kServerErrorDefaultText = QStringLiteral("A problem has occurred. Please Try again.");
inline const QString kServerErrorHeading = QStringLiteral("An error has occurred during the %1 process.");
// The help desk's telephone number in the error box's trailer.
inline const QString kHelpDeskPhone = QStringLiteral("1300 555 010");
QString ServerErrorTrailer();
constexpr int kServerErrorHelpContext = 301;
// The field that keeps the text of the last error box.
constexpr int kServerErrorField = 2294;

// The reply check of the plain client: an empty reply raises 1005 "Missing reply"; a reply
// holding "<LOGDETAILS>" and "</LOGDETAILS>" passes; the servers' busy, recovery, SSL and ASP
// error texts raise 1201, 1202, 1204 and 1203; a web server's page (">HTTP " ... "<" or
// "<title>" ... "</title>") raises 1022 with the text found; anything else passes.
void ScreenServerReply(const QString& text);
// The trace hook of the plain client: with tracing switched on (setting 48) shows the text.
void TraceHttpText(const QString& text);

// Stores text in field 2294 and shows it: code 3067 as information alone, any other code as an
// error with the process's heading, "code: text" (the default text for a blank one) and the
// help-desk trailer. full receives "code: text".
void ShowServerError(int code, const QString& text, const QString& process, QString& full);
void ShowServerError(int code, const QString& text, const QString& process);

// The availability probe: a GET of "IsUp.aspx" in the folder of the service address. errorText
// is '' when the server answered, else the text the user is shown.
void CheckServerIsUp(const QString& url, QString& errorText);

// What a service operation calls when it failed: shows exactly one error box for the process
// ("verification", "lodgement", ...). A damaged setting, a reply that is not acceptable XML (its
// code and why, ESoapReadError), a failure to keep the installation identifier and a time-out
// have their own texts; a reply
// the program refused shows its code; a network failure asks the probe and shows what it
// found, or the failure's code when the server is up.
void ReportServerException(const QString& url, const QString& process, const std::exception& e);

// The connect-to-internet notice; true when the user chose OK.
bool ShowConnectToInternet();
// Switches the interview's Next and Back buttons.
void EnableFrameButtons(bool nextEnabled, bool backEnabled);
// Runs func under the hourglass and restores the cursor afterwards, also when func throws.
bool RunWithHourglass(const std::function<bool()>& func);
// Runs proc and restores the cursor it may change, also when proc throws.
void RunWithCursorRestore(const std::function<void()>& proc);

// The shell's side of an exchange.
struct TServerExchangeHooks {
  std::function<bool()> showConnectToInternet;
  std::function<void(bool next, bool back)> enableFrameButtons;
  std::function<void()> setHourglass;     // pushes the wait cursor
  std::function<void()> saveCursor;       // remembers the cursor
  std::function<void()> restoreCursor;    // back to what setHourglass or saveCursor found
  std::function<void()> showProgressBar;  // the main window's progress bar at 0, status cleared
  std::function<void(const QString&)> setStatusText;
  std::function<void(int)> setProgressPosition;
  std::function<void(bool wait)> hideProgressBar;
  // The window around an exchange: true when one starts (the return's commands, autosave and
  // closing are held off), false when it has ended.
  std::function<void(bool running)> exchangeRunning;
};
void SetServerExchangeHooks(TServerExchangeHooks hooks);
const TServerExchangeHooks& ServerExchangeHooks();

// The lodgment payload: the lodgment text of field 2348 enciphered under a fresh session key,
// and the session key enciphered with the office's public key (the hexadecimal DER
// RSAPublicKey of the GetToken reply, whose last two characters are not part of the key).
//   session key text: 16 bytes of the cryptographic random source as 32 upper-case hexadecimal
//                     digits, new for every lodgment (nothing in the request gives it away);
//   contents:         Blowfish, CBC, key = the key generation over the session key text (16
//                     bytes); an enciphered random initial block, the whole blocks of the text
//                     (its lines each ending in CR LF, Windows-1252), and a final block with the
//                     0 to 7 remaining bytes, zeros and their count in its last byte;
//   session key:      RSA PKCS #1 v1.5 of the session key text's bytes.
// Both outputs are upper-case hexadecimal. A key that does not parse raises "Invalid RSA Key".
void EncryptLodgmentPayload(const QString& tfn, const QString& publicKeyHex, QString& contentsHex,
                            QString& sessionKeyHex);
// A fresh session key text.
QString LodgmentSessionKeyText();
