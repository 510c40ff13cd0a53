#pragma once
// The request and response header that all four services share, the request signature
// (`Patches`), and TQivoCommunicator, the base of the service clients.
//
// Every request of every service begins with the ProxyRequest elements and every response with
// the ProxyResponse elements, in the service namespace (Services/Namespace of the
// configuration). The texts that the servers expect in the header (user name, password, user
// agent) and the signature's key prefix are configuration (Services/HeaderUserName,
// Services/HeaderPassword, Services/HeaderUserAgent, Keys/SignatureKeyPrefix).

#include "SoapKit.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

class TQivoHTTP;
class THTTPReqResp;

// The service namespace of the four services' own types and operations; the authentication
// web service's namespace of the types the verification service carries inside its requests.
QString ServiceNamespace();
QString AuthenticationNamespace();
// The texts of the header.
QString HeaderUserName();
QString HeaderPassword();
QString HeaderUserAgent();
// The income year of the header.
inline const QString kHeaderYear = QStringLiteral("2010");

// The common request header. An element is sent when it was assigned (an assigned empty text
// is sent empty); InstalledDateTime is always sent.
struct ProxyRequest {
  static QString Ns() { return ServiceNamespace(); }
  std::optional<QString> TFN, PIC, Year, FileVersion, FileHash, userName, password, ESID, ComputerInfo, NonSSIDInfo,
      Patches, UserAgent, ASID;
  QDateTime InstalledDateTime;

  template <class V>
  void Visit(V& v) {
    v("TFN", TFN);
    v("PIC", PIC);
    v("Year", Year);
    v("FileVersion", FileVersion);
    v("FileHash", FileHash);
    v("userName", userName);
    v("password", password);
    v("ESID", ESID);
    v("ComputerInfo", ComputerInfo);
    v("NonSSIDInfo", NonSSIDInfo);
    v("Patches", Patches);
    v("UserAgent", UserAgent);
    v("ASID", ASID);
    v("InstalledDateTime", InstalledDateTime);
  }
};

// The common response header.
struct ProxyResponse {
  static QString Ns() { return ServiceNamespace(); }
  int ErrorCode = 0;
  std::optional<QString> ErrorMessage, InformationContinue, ASID, ESID;

  template <class V>
  void Visit(V& v) {
    v("ErrorCode", ErrorCode);
    v("ErrorMessage", ErrorMessage);
    v("InformationContinue", InformationContinue);
    v("ASID", ASID);
    v("ESID", ESID);
  }
};

// The creation time of the program's folder; 29 December 1899 (the "no date" of the header)
// when it cannot be read.
QDateTime InstalledDateTimeOrDefault();

// The base of the service clients.
class TQivoCommunicator {
 public:
  TQivoCommunicator();  // creates HTTP
  virtual ~TQivoCommunicator();
  TQivoCommunicator(const TQivoCommunicator&) = delete;
  TQivoCommunicator& operator=(const TQivoCommunicator&) = delete;

  QString FileVersion;
  QString FileHash;
  QString ComputerInfo;
  QString ESID;
  QString NonSSIDInfo;
  QString InformationContinue;
  int ErrorCode = 0;
  QString ErrorMessage;
  std::unique_ptr<TQivoHTTP> HTTP;

  // The response intake of an operation that got a reply: the header's codes and texts into
  // the fields, the ESID kept (SetESID), the ASID stored (TAsid::StoreAsid).
  void TakeResponseHeader(const ProxyResponse& response);
  // The header elements every service fills alike: Year, TFN, the program's version and
  // digest, the fixed texts, ESID and the installation identifier.
  void FillCommonHeader(ProxyRequest& request, const QString& tfn) const;
};

// Prepares a communicator before its first operation: the program file's version and digest,
// the reply check and trace hooks on its HTTP client, and the held ESID or else the enciphered
// computer information.
void SetupCommunicator(TQivoCommunicator& c);

// The enciphered computer-information texts.
void GetComputerInfo(QString& nonSSIDInfo, QString& computerInfo);

// The signature of a filled verification request header, over the plain computer information
// of this run.
void MakeRequestSignature(const ProxyRequest& request, QString& patches);
// The signature with the plain computer-information texts given (the server's side computes
// it from the texts it deciphered):
//   text   = TFN "," PIC Year FileVersion FileHash userName password ESID
//            [plain computer information when ComputerInfo is not empty]
//            [plain second text when NonSSIDInfo is not empty] UserAgent ASID
//            InstalledDateTime as "yyyyMMddHHmmss", all as single bytes;
//   digest = MD5 of text as 32 lower-case hexadecimal digits;
//   key    = MD5 of DeriveKeyText(key prefix + TFN);
//   cipher = Blowfish ECB of the digest's 32 bytes, then a final block of zeros holding the
//            count of remaining bytes (0) in its last byte: 40 bytes;
//   Patches = each character of Base64(cipher) as two upper-case hexadecimal digits (112).
QString ComputeRequestSignature(const ProxyRequest& request, const QString& plainComputerInfo,
                                const QString& plainNonSSIDInfo);

// The transport of one service call to address, with the proxy of GetProxySettings.
std::unique_ptr<THTTPReqResp> MakeServiceTransport(const QString& address);
