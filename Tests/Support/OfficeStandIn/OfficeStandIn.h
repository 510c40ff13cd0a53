#pragma once
// A stand-in for the revenue office's servers: an HTTPS server on 127.0.0.1 (an ephemeral port)
// that speaks the services' wire format, so that every request, reply and fault of the
// program's exchanges goes over real TLS in the tests and in a try-out (qivo-office).
//
// Routes:
//   POST <service path>            the SOAP operations registered for that path; the
//                                  SOAPAction header must name the body's operation
//   GET  <service folder>/IsUp.aspx the availability probe (SetProbeUp)
//   GET  <any path added by AddFile> the update site
// Each operation replies as scripted (Script): normally, or with one of the faults below. Every
// request is recorded.
//
// Adding a service's operations (the lodgment, pre-fill and alerts work does so):
//   standIn.AddOperation(kLodgmentServicePath, "GetToken",
//       [](const TStandInCall& call) { GetTokenResponse r; ...; return call.Reply(r); });
// A handler reads the request with call.Request<T>() and answers with call.Reply(response);
// a scripted ErrorCode is applied to the response header by Reply itself.

#include "LodgmentOffice.h"
#include "TestCertificates.h"

#include "ProgramConfig.h"
#include "QivoCommunicator.h"
#include "SoapKit.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class QTcpSocket;

// How an operation answers.
enum class TReplyKind {
  Normal,          // the operation's handler answers
  ErrorCode,       // the handler answers with a non-zero ErrorCode and message in the header
  SoapFault,       // a SOAP fault with HTTP 500
  HtmlErrorPage,   // an HTML error page with HTTP 500
  Html200,         // an HTML page with HTTP 200, content type exactly "text/html"
  Html200Charset,  // the same with "text/html; charset=utf-8"
  EmptyBody,       // HTTP 200 with no body
  MalformedXml,    // text/xml that is not well-formed
  Dtd,             // an envelope with a document type declaration and an entity
  WrongNamespace,  // the normal reply with its response element in another namespace
  Slow,            // the normal reply after delayMs
  Drop,            // the connection is closed without a reply
  Redirect,        // HTTP 307 to another address
  Oversized,       // a well-formed reply of oversizeBytes bytes
  Drip,            // the normal reply's head at once, then its body (padded to oversizeBytes) 1 KB every delayMs
};

struct TScriptedReply {
  TReplyKind kind = TReplyKind::Normal;
  int errorCode = 0;
  QString errorMessage = {};
  int delayMs = 0;
  qint64 oversizeBytes = 0;
};

// The time a case of a fault table allows for the office's reply: short where the case is a reply
// that comes too late (the time-out is what the case is about), the usual time otherwise, so that
// a slow machine (a sanitizer build under load) does not turn the case's own fault, or the probe
// the program sends after it, into a time-out. A late reply waits three times the short time.
inline constexpr int kLateReplyTimeoutMs = 1000;
inline void AllowTimeFor(const TScriptedReply& reply) {
  ProgramConfig::SetValue(QStringLiteral("Services/TimeoutMs"),
                          QString::number(reply.kind == TReplyKind::Slow ? kLateReplyTimeoutMs : 5000));
}

struct TRecordedRequest {
  QByteArray method;
  QString path;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  QString operation;               // the body's operation element, for SOAP requests
  bool soapActionMatches = false;  // SOAPAction named the body's operation
  bool signatureChecked = false;   // the operation verified Patches
  bool signatureValid = false;
  QByteArray Header(const QByteArray& name) const;
};

class TOfficeStandIn;

// One SOAP call as a handler sees it.
class TStandInCall {
 public:
  TStandInCall(TOfficeStandIn& office, const TSoapNode& operation, const TScriptedReply& script,
               TRecordedRequest& record)
      : Office(office), Operation(operation), Script(script), Record(record) {}
  TOfficeStandIn& Office;
  const TSoapNode& Operation;  // the body's operation element
  const TScriptedReply& Script;
  TRecordedRequest& Record;

  // The request parameter "req" read as T.
  template <class T>
  T Request() const {
    const TSoapNode* req = Operation.Child(ServiceNamespace(), QStringLiteral("req"));
    return req ? ReadSoapMessage<T>(*req) : T{};
  }
  // The whole reply envelope holding response as <operation>Result; a scripted ErrorCode is
  // put into its header first.
  template <class T>
  QByteArray Reply(T response) const {
    if (Script.kind == TReplyKind::ErrorCode) {
      response.ErrorCode = Script.errorCode;
      response.ErrorMessage = Script.errorMessage;
    }
    const QString ns =
        Script.kind == TReplyKind::WrongNamespace ? QStringLiteral("http://wrong.example/qivo/") : ServiceNamespace();
    TSoapWriter w;
    w.BeginOperation(ns, Operation.name + QStringLiteral("Response"));
    WriteSoapMessage(w, ns, Operation.name + QStringLiteral("Result"), response);
    return w.Finish();
  }
  // Checks the request header's Patches with the stand-in's plain computer information and
  // records the result.
  bool CheckSignature(const ProxyRequest& header) const;
};

// The plain text of an enciphered computer-information text (empty when it is not one).
QString DecipherComputerInfoText(const QString& text);

using TOperationHandler = std::function<QByteArray(const TStandInCall&)>;

// What the verification operations answer normally.
struct TVerificationOffice {
  QString asid = QStringLiteral("ASID-STANDIN-0001");
  QString esid = QStringLiteral("ESID-STANDIN-0001");
  QStringList firstTimeLodgerTfns;  // VerifyTFN says IsFirstTimeLodger for these
  int previousRegistrationCount = 2;
  bool authServiceEnabled = true;
  bool authServiceAvailable = true;
  QString pic = QStringLiteral("PIC4711X");
  int registrationId = 4711;
  QStringList matchedDataTypes = {QStringLiteral("CurrentYearPAYG"), QStringLiteral("PriorYearBankInterest")};
  QStringList processMessageCodes;  // process messages of POIMatch and SharedSecretAuthentication
  // A request whose signature does not verify is answered with this code.
  int signatureErrorCode = 9001;
};

class TOfficeStandIn : public QAbstractHttpServer {
  Q_OBJECT
 public:
  explicit TOfficeStandIn(TServerCertificateKind certificate = TServerCertificateKind::Valid,
                          const TTestPki& pki = SharedTestPki(), QObject* parent = nullptr);

  // Listens on 127.0.0.1 (port 0: an ephemeral one); the port.
  quint16 Start(quint16 port = 0);
  QString BaseUrl() const;  // "https://127.0.0.1:port"
  QString Url(const QString& path) const { return BaseUrl() + path; }

  void AddOperation(const QString& servicePath, const QString& operation, TOperationHandler handler);
  // How an operation answers from now on.
  void Script(const QString& operation, TScriptedReply reply) { FScripts[operation] = std::move(reply); }
  void ClearScripts() { FScripts.clear(); }
  void SetProbeUp(bool up) { FProbeUp = up; }
  void AddFile(const QString& path, const QByteArray& content, const QByteArray& contentType);
  // A GET of path is answered with a redirect (302) to location.
  void AddRedirect(const QString& path, const QString& location) { FRedirects[path] = location; }
  // A file whose reply announces `announced` bytes and ends after the content (a transfer that
  // breaks off).
  void AddTruncatedFile(const QString& path, const QByteArray& content, qint64 announced);

  const std::vector<TRecordedRequest>& Requests() const { return FRequests; }
  void ClearRequests() { FRequests.clear(); }
  // The recorded requests of one operation.
  std::vector<TRecordedRequest> RequestsOf(const QString& operation) const;

  // The plain computer information the client sent enciphered (the signature covers it). Left
  // empty, it is deciphered from the request, as the office does.
  QString plainComputerInfo;
  QString plainNonSSIDInfo;
  TVerificationOffice Verification;
  TLodgmentOffice Lodgment;

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  void HandleSoap(TRecordedRequest& record, QTcpSocket* socket);
  void Answer(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body,
              const QList<QPair<QByteArray, QByteArray>>& extra = {});
  void InstallVerificationOperations();
  void InstallLodgmentOperations();

  quint16 FPort = 0;
  bool FProbeUp = true;
  std::map<QString, std::map<QString, TOperationHandler>> FOperations;  // path -> operation -> handler
  std::map<QString, TScriptedReply> FScripts;
  std::map<QString, QPair<QByteArray, QByteArray>> FFiles;  // path -> content, type
  std::map<QString, QString> FRedirects;                    // path -> location
  std::map<QString, QPair<QByteArray, qint64>> FTruncated;  // path -> content, announced length
  std::vector<TRecordedRequest> FRequests;
};
