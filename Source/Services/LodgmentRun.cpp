/*
 * Carries one lodgment attempt through two service calls. TransmitReturn opens the exchange and
 * asks for a token; only code 0 leads to LodgePhase, which enciphers the return, gathers the
 * particulars and sends them through a second object built on the token's. The outcome is held by
 * TransmitReturn and filled by reference; a path that sets no next screen leaves the user where
 * they were.
 */
#include "LodgmentRun.h"
#include "QivoServerException.h"

#include "AppMessages.h"
#include "ELSText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "IdentityRoutines.h"
#include "LodgedReturn.h"
#include "LodgmentReceipt.h"
#include "ProgramHooks.h"
#include "ProgramIdentity.h"
#include "QivoLodgement.h"
#include "ServerCommunicationCommon.h"
#include "ServiceExchange.h"
#include "VirtualMachineIndicators.h"
#include "WorksheetTotals.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

const QString kProcess = QStringLiteral("security / lodgment");
constexpr int kRefusalField = 1491;

// A function-local static is ready whenever it is first called, even during another file's static
// initialisation.
std::function<TLodgmentPrefillParts()>& PrefillReader() {
  static std::function<TLodgmentPrefillParts()> reader;
  return reader;
}

QString AppName() { return GetLeadingLetters(QCoreApplication::applicationName()).toLower(); }

// "#,##0.00" with a minus sign for a debt.
QString TaxEstimateText(double amount) { return QLocale(QLocale::English).toString(amount, 'f', 2); }

// Must run after EncryptLodgmentPayload: FileSize is the length of the enciphered Contents, not of
// the plain text.
TLodgementInput Input(const TQivoLodgement& lodge, const QString& clientInfo) {
  TLodgementInput in;
  in.FirstName = GetFieldStr(576);
  in.LastName = GetFieldStr(7);
  in.DOB = GetFieldStr(27);
  in.FileSize = QString::number(lodge.Contents.size());
  in.Token = lodge.Token;
  in.PrivateKeyVersion = lodge.KeyVersion;
  in.TaxYear = QStringLiteral("2010");
  in.TaxEstimate = TaxEstimateText(GetFieldVal(91));
  in.FormType = QStringLiteral("SI");
  in.PostCode = GetFieldStr(15);
  in.Contents = lodge.Contents;
  in.SessionKey = lodge.SessionKey;
  in.ClientInfo = clientInfo;
  const TLodgmentPrefillParts prefill = LodgmentPrefillParts();
  in.Download = prefill.download;
  in.ReportingStats = ReportingStatsText(prefill);
  in.ChangedPrefill = prefill.changedPrefill;
  // The machine checks run now, once for each attempt.
  GetMachineIndicators(in.VirtualMachine, in.FailedTests);
  return in;
}

void LodgePhase(TQivoLodgement& token, const QString& pic, const QString& clientInfo, TLodgmentOutcome& out) {
  TQivoLodgement lodge(&token);
  TLodgementInput input;
  try {
    RecalcWorksheetTotals(1486);
    PrepareELSText();
    EncryptLodgmentPayload(GetTFN(), token.PublicKey, lodge.Contents, lodge.SessionKey);
    SetupCommunicator(lodge);
    input = Input(lodge, clientInfo);
  } catch (const std::exception& e) {
    // Lodge has not been called yet, so out keeps its defaults.
    ReportServerException(QString(), QStringLiteral("lodgement"), e);
    return;
  }
  lodge.Lodge(GetTFN(), pic, input, AppName());
  if (!lodge.Succeeded) return;  // told; the screen stays
  switch (lodge.ErrorCode) {
    case 0: {
      // The receipt is kept only when the reply carries both its parts.
      const TLodgmentReceipt receipt{lodge.LodgementId, lodge.LodgementDate, lodge.LodgementTime, lodge.Token};
      // IsComplete also refuses the id "0", the default of LodgementId in LodgeProxyResponse. The
      // result is then reported as unknown and lodged stays false.
      if (!receipt.IsComplete()) {
        ShowServerError(1030, kLodgmentResultUnknownText, QStringLiteral("lodgement"));
        return;
      }
      // Set before the save, so a failed save still reports a lodged return, with saved false, and
      // moves to screen 19.
      out.lodged = true;
      out.saved = KeepLodgmentReceipt(receipt);
      out.nextSubScreen = 19;
      return;
    }
    case 3001:
    case 3002: out.nextSubScreen = 14; return;
    case 3003:
    case 3004: out.nextSubScreen = 16; return;
    // This refusal is kept in the field and shown while the screen stays; an unlisted code keeps
    // its text too but moves to screen 17.
    case 3052:
      SetFieldStr(kRefusalField, lodge.ErrorMessage, false);
      ShowServerError(lodge.ErrorCode, lodge.ErrorMessage, QStringLiteral("verification"));
      return;
    default: SetFieldStr(kRefusalField, lodge.ErrorMessage, false); out.nextSubScreen = 17;
  }
}

}  // namespace

void SetLodgmentPrefillReader(std::function<TLodgmentPrefillParts()> reader) { PrefillReader() = std::move(reader); }
// The test looks at the reader when it is called, so one installed after this object is built
// still counts.
const TProgramHookRegistration kLodgmentPrefillSeam("SetLodgmentPrefillReader", [] { return bool(PrefillReader()); });

TLodgmentPrefillParts LodgmentPrefillParts() { return PrefillReader() ? PrefillReader()() : TLodgmentPrefillParts{}; }

// Position gives each flag its meaning, so the order is fixed: pre-filled and rolled over, with no
// change and 2384 unchecked, gives "1|0|1|0|".
QString ReportingStatsText(const TLodgmentPrefillParts& parts) {
  QString text;
  for (const bool flag : {parts.prefilled, parts.changed, parts.rolledOver, FieldChecked(2384)})
    text += flag ? QStringLiteral("1|") : QStringLiteral("0|");
  return text;
}

TLodgmentOutcome TransmitReturn(const QString& pic, const QString& clientInfo) {
  TLodgmentOutcome out;
  out.attempted = RunServiceExchange(QStringLiteral("Lodging your return to the ZRV"), [&] {
    TQivoLodgement token;
    SetupCommunicator(token);
    token.GetToken(GetTFN(), pic, AppName());
    if (!token.Succeeded) return;
    // Refusing to continue ends the attempt before the return is enciphered.
    if (!token.InformationContinue.trimmed().isEmpty() && !ShowServiceMessage(token.InformationContinue)) return;
    switch (token.ErrorCode) {
      case 0: LodgePhase(token, pic, clientInfo, out); break;
      case 3067:
        out.updateOffer = true;
        ShowServerError(token.ErrorCode, token.ErrorMessage, kProcess);
        break;
      case 8820: break;  // the identifier store has told the user
      default: ShowServerError(token.ErrorCode, token.ErrorMessage, kProcess);
    }
    // The cases of the switch all lead here, lodged or not; the two early returns above skip it.
    DeleteLodgmentWorkFiles();
    SessionPIC() = pic;
  });
  return out;
}
