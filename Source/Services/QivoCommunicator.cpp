/*
 * Fills in the common part of the requests to the services, signs them and keeps what the replies
 * hand back. SetupCommunicator gives a communicator its file version, hash and identifiers, and
 * FillCommonHeader copies these into each request. MakeRequestSignature reads the finished
 * request, so it belongs after every field it covers is set. TakeResponseHeader stores a reply's
 * ASID, which FillCommonHeader loads again for the next request.
 */
#include "QivoCommunicator.h"

#include "Crypto.h"
#include "ExeVersion.h"
#include "FieldTests.h"
#include "HttpsClient.h"
#include "InstallationId.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"
#include "ServerCommunicationCommon.h"
#include "ServiceSettings.h"
#include "Windows1252.h"

QString ServiceNamespace() { return ProgramConfig::RequiredValue(QStringLiteral("Services/Namespace")); }
QString AuthenticationNamespace() { return ProgramConfig::RequiredValue(QStringLiteral("Services/AuthNamespace")); }
QString HeaderUserName() { return ProgramConfig::RequiredValue(QStringLiteral("Services/HeaderUserName")); }
QString HeaderPassword() { return ProgramConfig::RequiredValue(QStringLiteral("Services/HeaderPassword")); }
QString HeaderUserAgent() { return ProgramConfig::RequiredValue(QStringLiteral("Services/HeaderUserAgent")); }

// The fallback is a fixed date, so the header and the signature agree when no valid time is known;
// it is signed as "18991229000000".
QDateTime InstalledDateTimeOrDefault() {
  const QDateTime t = GetInstalledDateTime();
  return t.isValid() ? t : QDateTime(QDate(1899, 12, 29), QTime(0, 0));
}

// ---- the communicator --------------------------------------------------------------------------

TQivoCommunicator::TQivoCommunicator() : HTTP(std::make_unique<TQivoHTTP>()) {}
TQivoCommunicator::~TQivoCommunicator() = default;

// Optional fields absent from the reply become empty strings, and both identifiers are passed on
// even when the reply brought none.
void TQivoCommunicator::TakeResponseHeader(const ProxyResponse& response) {
  InformationContinue = response.InformationContinue.value_or(QString());
  ErrorCode = response.ErrorCode;
  ErrorMessage = response.ErrorMessage.value_or(QString());
  SetESID(response.ESID.value_or(QString()));
  TAsid::StoreAsid(response.ASID.value_or(QString()));
}

// PIC and Year are not set here, yet the signature covers them: the caller fills them in before
// signing.
void TQivoCommunicator::FillCommonHeader(ProxyRequest& r, const QString& tfn) const {
  r.TFN = tfn;
  r.FileVersion = FileVersion;
  r.FileHash = FileHash;
  r.userName = HeaderUserName();
  r.password = HeaderPassword();
  r.UserAgent = HeaderUserAgent();
  r.ESID = ESID;
  r.ASID = TAsid::LoadAsid();
  // The computer information goes with the requests while the services have given no ESID.
  const bool esidHeld = !GetESID().isEmpty();
  QString nonSSID, computer;
  if (!esidHeld) GetComputerInfo(nonSSID, computer);
  r.ComputerInfo = esidHeld ? ComputerInfo : computer;
  r.NonSSIDInfo = esidHeld ? QString() : nonSSID;
  r.InstalledDateTime = InstalledDateTimeOrDefault();
}

void SetupCommunicator(TQivoCommunicator& c) {
  // The program's file does not change while it runs: its version and digest are read once.
  static const QString own = TExeVersion::OwnFileName();
  static const QString version = TExeVersion::GetFileVersion(own);
  static const QString hash = TExeVersion::GetFileHash(own);
  c.FileVersion = version;
  c.FileHash = hash;
  c.HTTP->OnTrace = TraceHttpText;
  c.HTTP->OnReply = ScreenServerReply;
  if (!GetESID().isEmpty())
    c.ESID = GetESID();
  else
    GetComputerInfo(c.NonSSIDInfo, c.ComputerInfo);
}

// Both parameters are QString references, so swapped arguments compile unnoticed;
// ComputeRequestSignature takes the two texts in the opposite order.
void GetComputerInfo(QString& nonSSIDInfo, QString& computerInfo) {
  nonSSIDInfo = GetNonSSIDInfoText(true);
  computerInfo = GetComputerInfoText(true);
}

QString ComputeRequestSignature(const ProxyRequest& r, const QString& plainComputerInfo,
                                const QString& plainNonSSIDInfo) {
  const auto v = [](const std::optional<QString>& s) { return s.value_or(QString()); };
  // The order and the single comma belong to the signed text, and an absent field adds nothing:
  // TFN "12", no PIC and Year "2020" start it as "12,2020".
  QString text = v(r.TFN) + QLatin1Char(',') + v(r.PIC) + v(r.Year) + v(r.FileVersion) + v(r.FileHash) + v(r.userName) +
                 v(r.password) + v(r.ESID);
  // The request's field only decides whether this text is signed; the bytes come from the plain
  // text passed in, not from the field.
  if (!v(r.ComputerInfo).isEmpty()) text += plainComputerInfo;
  if (!v(r.NonSSIDInfo).isEmpty()) text += plainNonSSIDInfo;
  const QDateTime installed = r.InstalledDateTime.isValid() ? r.InstalledDateTime : InstalledDateTimeOrDefault();
  text += v(r.UserAgent) + v(r.ASID) + installed.toString(QStringLiteral("yyyyMMddHHmmss"));

  const QByteArray digest = Crypto::Md5(ToWindows1252(text)).toHex();
  // The key depends on the TFN, so changing it after signing invalidates both the text and the
  // key.
  const QString keyText =
      DeriveKeyText(ProgramConfig::RequiredValue(QStringLiteral("Keys/SignatureKeyPrefix")) + v(r.TFN));
  // Key texts are taken byte for byte: each character code (0 to 255) is one byte.
  const QByteArray key = Crypto::Md5(keyText.toLatin1());
  // The digest's four whole blocks and a final block that carries no bytes.
  const QByteArray cipher = Crypto::BlowfishEcb(key, digest + QByteArray(8, '\0'), true);
  // A cipher of 40 bytes gives 56 Base64 characters, whose codes in hex make 112 digits.
  return QString::fromLatin1(cipher.toBase64().toHex().toUpper());
}

void MakeRequestSignature(const ProxyRequest& request, QString& patches) {
  patches = ComputeRequestSignature(request, GetComputerInfoText(false), GetNonSSIDInfoText(false));
}

std::unique_ptr<THTTPReqResp> MakeServiceTransport(const QString& address) {
  auto transport = std::make_unique<THTTPReqResp>();
  transport->SetURL(address);
  QString server, port, user, password;
  // The transport's proxy fields stay untouched unless settings are found; server "proxy" and port
  // "8080" give "proxy:8080".
  if (GetProxySettings(server, port, user, password)) {
    transport->Proxy = server + QLatin1Char(':') + port;
    transport->UserName = user;
    transport->Password = password;
  }
  return transport;
}
