/*
 * Judges server replies, reports failed exchanges to the user, calls the shell's screen functions
 * and enciphers the lodgment payload. A failure reaches ReportServerException, which picks a text
 * by the exception's message and type, looks up a code in the error-code table where needed and
 * ends in ShowServerError; for a network failure it first probes the server. The cursor, button
 * and connection functions go through one shared set of hooks and still return normally when these
 * are unset. EncryptLodgmentPayload stands apart: it reads the lines of one field and yields two
 * hexadecimal texts.
 */
#include "ServerCommunicationCommon.h"

#include "AppMessages.h"
#include "Crypto.h"
#include "ErrorCodes.h"
#include "FieldStore.h"
#include "HttpsClient.h"
#include "PublicKeyCrypto.h"
#include "QivoServerException.h"
#include "ServiceSettings.h"
#include "SoapKit.h"
#include "Windows1252.h"

#include "ProgramHooks.h"

#include <QRegularExpression>

namespace {

// Created on first use, so the hooks can be set or read during static initialisation whatever the
// order of the source files.
TServerExchangeHooks& Hooks() {
  static TServerExchangeHooks hooks;
  return hooks;
}

// The code of a message in the error-code table; '' when it has none.
QString TableCode(const QString& message) {
  QString code;
  // An error while loading or searching counts as no code, so that reporting one failure does not
  // raise another; the table is freed either way.
  try {
    LoadErrorCodeTable();
    code = GetErrorCodeForMessage(message);
  } catch (...) {
    code.clear();
  }
  FreeErrorCodeTable();
  return code;
}

QString ProblemText(const QString& code) {
  return QStringLiteral("A problem has occurred. Please Try again. (Code:%1)").arg(code);
}

// The text between the first `open` and the next `close` after it; nullopt when there is none.
std::optional<QString> Between(const QString& text, const QString& open, const QString& close, Qt::CaseSensitivity cs) {
  const qsizetype a = text.indexOf(open, 0, cs);
  if (a < 0) return std::nullopt;
  const qsizetype from = a + open.size();
  const qsizetype b = text.indexOf(close, from, cs);
  if (b < 0) return std::nullopt;
  return text.mid(from, b - from).simplified();
}

constexpr int kBlock = 8;
constexpr int kSessionKeyBytes = 16;

}  // namespace

QString ServerErrorTrailer() {
  return QStringLiteral(
             "\r\n\r\n\r\nPress Help to read the troubleshooting guide.\r\n\r\nIf the problem persists call the qivo "
             "IT Help Desk on ") +
         kHelpDeskPhone;
}

// ---- the reply check and the trace ----------------------------------------------------------

void ScreenServerReply(const QString& text) {
  if (text.isEmpty()) throw EQivoServerException(1005, QStringLiteral("Missing reply"));
  const auto has = [&](const char* s) { return text.contains(QLatin1String(s), Qt::CaseInsensitive); };
  // A reply with both markers passes here, before a phrase inside it could be taken for an error
  // page.
  if (has("<LOGDETAILS>") && has("</LOGDETAILS>")) return;
  if (has("The qivo servers were busy. Please try again."))
    throw EQivoServerException(1201, QStringLiteral("Remote procedure call failed."));
  if (has("The server has reached the maximum recovery limit for the application during the processing of your "
          "request."))
    throw EQivoServerException(1202, QStringLiteral("Error starting component."));
  if (has("HTTP 403.5 - Forbidden: SSL 128 required"))
    throw EQivoServerException(1204, QStringLiteral("Insufficient ssl."));
  if (has("HTTP 500.100 - Internal Server")) throw EQivoServerException(1203, QStringLiteral("ASP Error."));
  // These general tests come after the fixed phrases; run first, they would give a busy page that
  // has a title the code 1022 instead of its own.
  if (auto found = Between(text, QStringLiteral(">HTTP "), QStringLiteral("<"), Qt::CaseSensitive))
    throw EQivoServerException(1022, *found);
  if (auto found = Between(text, QStringLiteral("<title>"), QStringLiteral("</title>"), Qt::CaseInsensitive))
    throw EQivoServerException(1022, *found);
}

void TraceHttpText(const QString& text) {
  if (TQivoRegistry::TraceEnabled()) AppMessageDlg(text, DLG_INFORMATION, mbOK);
}

// ---- the error box --------------------------------------------------------------------------

void ShowServerError(int code, const QString& text, const QString& process, QString& full) {
  SetFieldStr(kServerErrorField, text, false);
  const QString message = text.trimmed().isEmpty() ? kServerErrorDefaultText : text;
  full = QString::number(code) + QStringLiteral(": ") + message;
  // Shown as plain information, without code, heading or help-desk trailer; full still holds
  // "3067: " and the message.
  if (code == 3067) {
    AppMessageDlg(message, DLG_INFORMATION, mbOK, kServerErrorHelpContext);
    return;
  }
  AppMessageDlg(kServerErrorHeading.arg(process) + QStringLiteral("\r\n\r\n") + full + ServerErrorTrailer(), DLG_ERROR,
                mbOK | mbHelp, kServerErrorHelpContext);
}

void ShowServerError(int code, const QString& text, const QString& process) {
  QString full;
  ShowServerError(code, text, process, full);
}

// ---- the probe and the report -----------------------------------------------------------------

void CheckServerIsUp(const QString& url, QString& errorText) {
  errorText.clear();
  // The probe page is looked for beside the service: an address ending in /a/Service.asmx becomes
  // one ending in /a/IsUp.aspx.
  const qsizetype slash = url.lastIndexOf(QLatin1Char('/'));
  const QString probe = url.left(slash + 1) + QStringLiteral("IsUp.aspx");
  try {
    TQivoHTTP http;
    http.Send(probe, QStringLiteral("GET"));
  } catch (const std::exception& e) {
    QString code;
    if (const auto* s = dynamic_cast<const EQivoServerException*>(&e))
      code = QString::number(s->Code);
    else
      code = TableCode(ExceptionMessage(e));
    errorText = code.isEmpty() ? QStringLiteral("Unknown Exception")
                               : QStringLiteral("A problem has occurred. Please Try again. (Code: c%1)").arg(code);
  }
}

// The first test that fits decides and returns, so the order matters. The box shows 1030 whatever
// the cause; the cause's own code stands inside the text, as in "1030: A problem has occurred.
// Please Try again. (Code:1022)".
void ReportServerException(const QString& url, const QString& process, const std::exception& e) {
  const QString message = ExceptionMessage(e);
  if (message == QStringLiteral("Invalid file format")) {
    ShowServerError(1030, ProblemText(TableCode(message)), process);
    return;
  }
  // A reply the program cannot read: its code, and why.
  if (dynamic_cast<const ESoapReadError*>(&e)) {
    ShowServerError(1030, ProblemText(TableCode(kInvalidReplyText)) + QStringLiteral("\r\n") + message, process);
    return;
  }
  if (message == QStringLiteral("Unable to store ASID")) {
    ShowServerError(
        1030, QStringLiteral("A problem has occurred. Please Try again. (Code: c%1)").arg(TableCode(message)), process);
    return;
  }
  // Tested before the two exception types below, so a time-out is not followed by a probe. The
  // blank text makes ShowServerError use its default.
  if (message.trimmed().contains(kOperationTimedOut, Qt::CaseInsensitive)) {
    ShowServerError(1030, QString(), process);
    return;
  }
  // A reply the program recognised, or a refusal to send: the server's state is known.
  if (const auto* s = dynamic_cast<const EQivoServerException*>(&e)) {
    // The program's own refusals say what is wrong with the set-up; the rest show a code.
    const bool setUp = s->Code == 1027 || s->Code == 1028 || s->Code == 1031 || s->Code == 1032;
    // A reply stopped at the cap: its code, and why.
    const QString why = s->Code == 1025 ? QStringLiteral("\r\n") + s->Message : QString();
    ShowServerError(1030, setUp ? s->Message : ProblemText(QString::number(s->Code)) + why, process);
    return;
  }
  // The network failed: the probe tells whether the server is there at all.
  if (dynamic_cast<const ENetworkError*>(&e)) {
    QString probeText;
    CheckServerIsUp(url, probeText);
    // A probe that succeeds leaves the text empty, and the original error is then looked up in the
    // table below.
    if (!probeText.isEmpty()) {
      ShowServerError(1030, probeText, process);
      return;
    }
  }
  QString code = TableCode(message);
  if (code.isEmpty()) code = QStringLiteral("0");
  ShowServerError(1030, ProblemText(code), process);
}

// ---- the shell's side -----------------------------------------------------------------------

void SetServerExchangeHooks(TServerExchangeHooks hooks) { Hooks() = std::move(hooks); }
const TServerExchangeHooks& ServerExchangeHooks() { return Hooks(); }
const TProgramHookRegistration kExchangeSeam("SetServerExchangeHooks", [] {
  // True once all ten hooks named here are set; a hook added to TServerExchangeHooks needs a term
  // here as well.
  const TServerExchangeHooks& h = Hooks();
  return h.showConnectToInternet && h.enableFrameButtons && h.setHourglass && h.saveCursor && h.restoreCursor &&
         h.showProgressBar && h.setStatusText && h.setProgressPosition && h.hideProgressBar && h.exchangeRunning;
});

// Without a hook the answer is true, so a run without the shell goes on.
bool ShowConnectToInternet() { return Hooks().showConnectToInternet ? Hooks().showConnectToInternet() : true; }

void EnableFrameButtons(bool nextEnabled, bool backEnabled) {
  if (Hooks().enableFrameButtons) Hooks().enableFrameButtons(nextEnabled, backEnabled);
}

bool RunWithHourglass(const std::function<bool()>& func) {
  if (Hooks().setHourglass) Hooks().setHourglass();
  // The destructor restores the cursor when func throws as well as when it returns.
  struct TRestore {
    ~TRestore() {
      if (Hooks().restoreCursor) Hooks().restoreCursor();
    }
  } restore;
  return func();
}

void RunWithCursorRestore(const std::function<void()>& proc) {
  if (Hooks().saveCursor) Hooks().saveCursor();
  struct TRestore {
    ~TRestore() {
      if (Hooks().restoreCursor) Hooks().restoreCursor();
    }
  } restore;
  proc();
}

// ---- the lodgment payload ----------------------------------------------------------------------

QString LodgmentSessionKeyText() {
  // 128 bits from the system's cryptographic source, as text: nothing in the request tells it.
  return QString::fromLatin1(Crypto::RandomBytes(kSessionKeyBytes).toHex().toUpper());
}

void EncryptLodgmentPayload(const QString& tfn, const QString& publicKeyHex, QString& contentsHex,
                            QString& sessionKeyHex) {
  Q_UNUSED(tfn)
  const QByteArray sessionKey = LodgmentSessionKeyText().toLatin1();

  // The key's bytes: all but the last two characters, as hexadecimal pairs.
  const QString keyHex = publicKeyHex.left((publicKeyHex.size() - 2) / 2 * 2);
  static const QRegularExpression kHex(QStringLiteral("^[0-9A-Fa-f]*$"));
  // fromHex skips characters that are not hexadecimal, so a damaged key would otherwise turn
  // silently into a shorter one.
  if (!kHex.match(keyHex).hasMatch()) throw Crypto::ECryptoError(Crypto::kInvalidRsaKey);
  const QByteArray publicKey = QByteArray::fromHex(keyHex.toLatin1());

  QByteArray plain;
  if (const QStringList* lines = GetFieldLst(2348))
    for (const QString& line : *lines) plain += ToWindows1252(line) + "\r\n";

  // The cipher key is derived from the session key's text, and it is that text which RSA wraps
  // below; the receiver has to repeat the derivation.
  const QByteArray key = Crypto::GenerateKeyFromText(sessionKey, 16);
  // 21 bytes give whole = 16 and a last block of the 5 remaining bytes, two zeros and the count 5.
  // 16 bytes still gain a block, zeros with the count 0, so the final byte is a count in either
  // case.
  const qsizetype whole = plain.size() / kBlock * kBlock;
  QByteArray framed = plain.left(whole);
  QByteArray last(kBlock, '\0');
  for (qsizetype i = whole; i < plain.size(); ++i) last[i - whole] = plain.at(i);
  last[kBlock - 1] = static_cast<char>(plain.size() - whole);
  framed += last;
  // An enciphered random block starts the chaining and is sent in front, because the receiver
  // needs it for the first block. The 21 bytes above end as 8 + 24 = 32 bytes, or 64 digits.
  const QByteArray chain = Crypto::BlowfishEcb(key, Crypto::RandomBytes(kBlock), true);
  const QByteArray contents = chain + Crypto::BlowfishCbc(key, chain, framed, true);

  const QByteArray wrappedKey = Crypto::RsaEncryptPkcs1(publicKey, sessionKey);
  // Assigned only after the enciphering is done, so an exception there leaves the caller's texts
  // untouched.
  contentsHex = QString::fromLatin1(contents.toHex().toUpper());
  sessionKeyHex = QString::fromLatin1(wrappedKey.toHex().toUpper());
}
