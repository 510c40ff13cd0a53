/*
 * Runs the two exchanges of a lodgment: one fetches a token and the office's public key, the other
 * sends the return. Both build a request on the shared header, send it over a transport made for
 * that call, copy the reply into the client's fields and set Succeeded. Exceptions end inside the
 * call, where they become an error box. Lodge also separates a lost reply from an ordinary
 * failure, because the return may by then have been taken.
 */
#include "QivoLodgement.h"
#include "ProgramIdentity.h"
#include "QivoServerException.h"

#include "ConvertError.h"
#include "DateText.h"
#include "HttpsClient.h"
#include "InstallationId.h"
#include "LodgmentWireFormat.h"
#include "ServerCommunicationCommon.h"
#include "ServiceSettings.h"

#include <QLocale>
#include <memory>

const QString kLodgmentResultUnknownText = QStringLiteral(
    "The connection ended after your return was sent and before the ZRV's reply arrived, so it is not "
    "known whether your return was lodged. Your return has not been marked as lodged.\n\n"
    "It is safe to lodge again: if the ZRV has already received this return, you will be told so.");

namespace {

const QString kProcess = QStringLiteral("lodgement");

// Blank text counts as 0: toInt fails on it with the value 0, and the test lets it through. " 2010
// " gives 2010, while "12a" raises EConvertError with the text as it was given.
int ToInt(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok && !text.trimmed().isEmpty())
    throw EConvertError(("'" + text + "' is not a valid integer value").toStdString());
  return value;
}

// The request went out whole and no reply came: a time-out, or the connection failed before any
// answer (a server's error page is an answer).
bool ReplyLost(const std::exception& e, const THTTPReqResp& transport) {
  // Until the request has gone out whole the return cannot have been lodged, so an earlier failure
  // is an ordinary one.
  if (!transport.RequestSent()) return false;
  if (ExceptionMessage(e).contains(kOperationTimedOut, Qt::CaseInsensitive)) return true;
  // A status of 0 means that no answer began. With a status such as 500 the server did reply, and
  // the failure is reported as usual.
  return dynamic_cast<const ENetworkError*>(&e) != nullptr && transport.ReplyStatus() == 0;
}

}  // namespace

QString LodgmentDateText(const QDateTime& when) {
  // The locale is fixed so that the receipt does not follow the computer's language: 2 July 2010
  // gives "Friday, 2 July 2010".
  return QLocale(QLocale::English, QLocale::Australia).toString(when.date(), QStringLiteral("dddd, d MMMM yyyy"));
}

QString LodgmentTimeText(const QDateTime& when) {
  // AP makes hh a 12-hour value, so 15:04:05 becomes "03:04:05 PM"; toUpper settles the case of
  // the marker.
  return QLocale(QLocale::English, QLocale::Australia).toString(when.time(), QStringLiteral("hh:mm:ss AP")).toUpper();
}

// Only the token, key, receipt and payload fields pass over. Succeeded, ResultUnknown and the
// base's fields start afresh, so the new client needs its own SetupCommunicator.
TQivoLodgement::TQivoLodgement(const TQivoLodgement* source) {
  if (!source) return;
  PublicKey = source->PublicKey;
  KeyVersion = source->KeyVersion;
  Token = source->Token;
  LodgementId = source->LodgementId;
  LodgementDate = source->LodgementDate;
  LodgementTime = source->LodgementTime;
  Contents = source->Contents;
  SessionKey = source->SessionKey;
}

void TQivoLodgement::FillLodgmentHeader(ProxyRequest& r, const QString& tfn) const {
  r.Year = kHeaderYear;
  // Lodgment requests carry no signature; the common header adds the computer information while
  // the services have given no ESID. Once an ESID is held, NonSSIDInfo is left out altogether.
  FillCommonHeader(r, tfn);
  // An assigned empty text would still be sent as an empty element, hence reset().
  if (!GetESID().isEmpty()) r.NonSSIDInfo.reset();
}

LodgeProxyRequest TQivoLodgement::BuildLodgeRequest(const QString& tfn, const QString& pic,
                                                    const TLodgementInput& in) const {
  LodgeProxyRequest r;
  FillLodgmentHeader(r, tfn);
  r.FirstName = in.FirstName;
  r.LastName = in.LastName;
  const QDate dob = ParseShortDate(in.DOB.trimmed());
  if (!dob.isValid()) throw EConvertError(("'" + in.DOB + "' is not a valid date").toStdString());
  r.DOB = QDateTime(dob, QTime(0, 0));
  r.ClientVersion = FileVersion;
  r.FileSize = ToInt(in.FileSize);
  r.Token = in.Token;
  r.PrivateKeyVersion = in.PrivateKeyVersion;
  r.FormType = in.FormType;
  r.PostCode = in.PostCode;
  r.Contents = in.Contents;
  r.SessionKey = in.SessionKey;
  r.ClientInfo = in.ClientInfo;
  r.Download = in.Download;
  r.ChangedPrefill = in.ChangedPrefill;
  r.ReportingStats = in.ReportingStats;
  r.TaxEstimate = in.TaxEstimate;
  r.VirtualMachine = in.VirtualMachine;
  r.FailedTests = in.FailedTests;
  r.TaxYear = ToInt(in.TaxYear);
  r.PIC = pic;
  return r;
}

void TQivoLodgement::GetToken(const QString& tfn, const QString& pic, const QString& appName) {
  QString address;
  try {
    address = TQivoRegistry::GetLodgementServiceURL(true);
    const std::unique_ptr<THTTPReqResp> transport = MakeServiceTransport(address);
    QivoLodgementProxySoap service(*transport);
    GetTokenProxyRequest request;
    FillLodgmentHeader(request, tfn);
    request.PIC = pic;
    request.AppName = appName;
    const GetTokenProxyResponse response = service.GetToken(request);
    Token = response.Token.value_or(QString());
    PublicKey = response.PublicKey.value_or(QString());
    KeyVersion = response.KeyVersion.value_or(QString());
    // Set before the header is taken in; if TakeResponseHeader throws, the handler below puts it
    // back to false.
    Succeeded = true;
    TakeResponseHeader(response);
  } catch (const std::exception& e) {
    Succeeded = false;
    // The identifier store has told the user already.
    if (ExceptionMessage(e) == QStringLiteral("Unable to store ASID")) ErrorCode = 8820;
    ReportServerException(address, kProcess, e);
  }
}

void TQivoLodgement::Lodge(const QString& tfn, const QString& pic, const TLodgementInput& input,
                           const QString& appName) {
  Q_UNUSED(appName)
  QString address;
  // Lives outside the try so that the handler can still ask how far the request got.
  std::unique_ptr<THTTPReqResp> transport;
  try {
    address = TQivoRegistry::GetLodgementServiceURL(true);
    transport = MakeServiceTransport(address);
    QivoLodgementProxySoap service(*transport);
    const LodgeProxyRequest request = BuildLodgeRequest(tfn, pic, input);
    const LodgeProxyResponse response = service.Lodge(request);
    // A success is kept only with both parts of its receipt; the screen reads them.
    LodgementId = QString::number(response.LodgementId);
    LodgementDate = response.LodgementDate ? LodgmentDateText(response.LodgementDate->toLocalTime()) : QString();
    LodgementTime = response.LodgementDate ? LodgmentTimeText(response.LodgementDate->toLocalTime()) : QString();
    Succeeded = true;
    try {
      TakeResponseHeader(response);
    } catch (const std::exception& e) {
      // The office has taken the return: its receipt stands whatever fails after the reply. An
      // identifier that could not be kept is offered again by the next exchange.
      if (response.ErrorCode != 0) throw;
      qWarning("qivo: the installation identifier of a lodgment reply was not kept: %s", e.what());
    }
  } catch (const std::exception& e) {
    Succeeded = false;
    // transport is still null when the address lookup or the creation of the transport failed.
    if (transport && ReplyLost(e, *transport)) {
      ResultUnknown = true;
      // ReportServerException would answer a time-out with the default text, so the special text
      // is shown directly.
      ShowServerError(1030, kLodgmentResultUnknownText, kProcess);
      return;
    }
    ReportServerException(address, kProcess, e);
  }
}
