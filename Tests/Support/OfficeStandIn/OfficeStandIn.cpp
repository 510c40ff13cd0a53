/*
 * Runs the HTTPS server that plays the office: it records each request, routes it by method and
 * path, and sends the reply over the raw socket. The constructor sets up TLS and the service
 * paths, and Start must run before BaseUrl gives a usable address. A POST to a service path goes
 * on to HandleSoap, which finds the operation's handler and its scripted reply. Handlers return a
 * finished envelope as bytes, and HandleSoap decides how, when and whether those reach the client.
 * The record made for a request is shared with the handler, so signature results end up in the
 * list that tests read.
 */
#include "OfficeStandIn.h"

#include "Crypto.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"
#include "ServiceSettings.h"
#include "Windows1252.h"

#include <QHttpServerRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

QByteArray ReasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

}  // namespace

QString DecipherComputerInfoText(const QString& text) {
  // Two layers come off before deciphering: hexadecimal outside, Base64 inside.
  const QByteArray cipher = QByteArray::fromBase64(QByteArray::fromHex(text.toLatin1()));
  if (cipher.isEmpty() || cipher.size() % 8 != 0) return {};
  const QString seed = ProgramConfig::RequiredValue(QStringLiteral("Keys/ComputerInfoSeed"));
  const QByteArray key = Crypto::Md5(DeriveKeyText(seed).toLatin1());
  const QByteArray plain = Crypto::BlowfishEcb(key, cipher, false);
  // The whole blocks, then the last block's first bytes: as many as its last byte counts.
  const int remaining = static_cast<unsigned char>(plain.back());
  // The unsigned cast above matters here: a byte of 0xFF reads as 255 and is refused, where a
  // signed char would give -1 and pass.
  if (remaining > 7) return {};
  // With 24 bytes deciphered and a last byte of 5, the first 16 are kept and 5 of the final block,
  // 21 in all. A count of 0 drops the final block.
  return FromWindows1252(plain.left(plain.size() - 8) + plain.mid(plain.size() - 8, remaining));
}

// HTTP header names ignore case. The first match wins, and an absent header gives the same empty
// array as an empty one.
QByteArray TRecordedRequest::Header(const QByteArray& name) const {
  for (const auto& [k, v] : headers)
    if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
  return {};
}

// Runs only when a handler calls it; until then signatureChecked stays false, which tells an
// unchecked request from one that failed. It can write to the record although const because Record
// is a reference.
bool TStandInCall::CheckSignature(const ProxyRequest& header) const {
  Record.signatureChecked = true;
  // As the office reads them: deciphered from the request, unless the test gave them.
  const QString computerInfo = !Office.plainComputerInfo.isEmpty()
                                   ? Office.plainComputerInfo
                                   : DecipherComputerInfoText(header.ComputerInfo.value_or(QString()));
  const QString nonSSIDInfo = !Office.plainNonSSIDInfo.isEmpty()
                                  ? Office.plainNonSSIDInfo
                                  : DecipherComputerInfoText(header.NonSSIDInfo.value_or(QString()));
  Record.signatureValid =
      header.Patches.value_or(QString()) == ComputeRequestSignature(header, computerInfo, nonSSIDInfo);
  return Record.signatureValid;
}

TOfficeStandIn::TOfficeStandIn(TServerCertificateKind certificate, const TTestPki& pki, QObject* parent)
    : QAbstractHttpServer(parent) {
  const TServerIdentity& id = pki.Server(certificate);
  sslSetup(id.certificate, id.key, QSsl::TlsV1_2OrLater);
  // The four services' addresses answer from the start; an operation a service does not have
  // is a SOAP fault, as the office's servers give it.
  for (const char* path : {kVerificationServicePath, kPrefillServicePath, kLodgmentServicePath, kAlertsServicePath})
    FOperations[QString::fromLatin1(path)];
  InstallVerificationOperations();
  InstallLodgmentOperations();
}

// Port 0 lets the system choose. listen returns the port actually bound, or 0 when it fails, and
// BaseUrl is built from that value.
quint16 TOfficeStandIn::Start(quint16 port) {
  FPort = listen(QHostAddress::LocalHost, port);
  return FPort;
}

QString TOfficeStandIn::BaseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(FPort); }

// Adding the same operation again replaces its handler, and a service path not seen before becomes
// routed by this call.
void TOfficeStandIn::AddOperation(const QString& servicePath, const QString& operation, TOperationHandler handler) {
  FOperations[servicePath][operation] = std::move(handler);
}

void TOfficeStandIn::AddFile(const QString& path, const QByteArray& content, const QByteArray& contentType) {
  FFiles[path] = {content, contentType};
}

void TOfficeStandIn::AddTruncatedFile(const QString& path, const QByteArray& content, qint64 announced) {
  FTruncated[path] = {content, announced};
}

// Returns copies, so the result outlives ClearRequests and later requests. Requests whose body
// could not be read have an empty operation name and are not found here.
std::vector<TRecordedRequest> TOfficeStandIn::RequestsOf(const QString& operation) const {
  std::vector<TRecordedRequest> out;
  for (const TRecordedRequest& r : FRequests)
    if (r.operation == operation) out.push_back(r);
  return out;
}

void TOfficeStandIn::Answer(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body,
                            const QList<QPair<QByteArray, QByteArray>>& extra) {
  QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonOf(status) + "\r\n";
  if (!contentType.isEmpty()) head += "Content-Type: " + contentType + "\r\n";
  head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n";
  for (const auto& [k, v] : extra) head += k + ": " + v + "\r\n";
  socket->write(head + "\r\n" + body);
  // disconnectFromHost waits for the written bytes to go out before closing, so the whole reply is
  // sent.
  socket->disconnectFromHost();
}

// The order of the tests decides when a path is registered twice: a truncated file hides a
// redirect, which hides a plain file. Returning true tells the base class the request was handled,
// so it does not go on to missingHandler.
bool TOfficeStandIn::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  TRecordedRequest record;
  record.method = request.method() == QHttpServerRequest::Method::Post  ? QByteArray("POST")
                  : request.method() == QHttpServerRequest::Method::Get ? QByteArray("GET")
                                                                        : QByteArray("OTHER");
  record.path = request.url().path();
  record.headers = request.headers();
  record.body = request.body();
  FRequests.push_back(record);
  // The flags set later must land in the stored record, not in the local copy. The reference holds
  // only until FRequests grows or is cleared, so the delayed replies in HandleSoap capture the
  // body and not the record.
  TRecordedRequest& stored = FRequests.back();

  if (record.method == "GET" && record.path.endsWith(QStringLiteral("/IsUp.aspx"))) {
    if (FProbeUp)
      Answer(socket, 200, "text/html", "<html><body>Up</body></html>");
    else
      Answer(socket, 503, "text/html", "<html><head><title>Service Unavailable</title></head></html>");
    return true;
  }
  if (record.method == "GET" && FTruncated.count(record.path)) {
    const auto& [content, announced] = FTruncated.at(record.path);
    // Written by hand because Answer would announce the true length, and here the announced one
    // has to differ from what is sent.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                  QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n" + content);
    socket->disconnectFromHost();
    return true;
  }
  if (record.method == "GET" && FRedirects.count(record.path)) {
    Answer(socket, 302, "text/html", {}, {{"Location", FRedirects.at(record.path).toUtf8()}});
    return true;
  }
  if (record.method == "GET" && FFiles.count(record.path)) {
    const auto& [content, type] = FFiles.at(record.path);
    Answer(socket, 200, type, content);
    return true;
  }
  if (FOperations.count(record.path)) {
    if (record.method != "POST")
      Answer(socket, 405, "text/plain", "Method Not Allowed");
    else
      HandleSoap(stored, socket);
    return true;
  }
  Answer(socket, 404, "text/html", "<html><head><title>Not Found</title></head></html>");
  return true;
}

void TOfficeStandIn::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
  Answer(socket, 404, "text/html", "<html><head><title>Not Found</title></head></html>");
}

// A request passes three gates before its script counts: a readable body, a SOAPAction that fits,
// and a registered handler. A script for an unknown operation therefore has no effect.
void TOfficeStandIn::HandleSoap(TRecordedRequest& record, QTcpSocket* socket) {
  const QString ns = ServiceNamespace();
  TSoapNode operation;
  try {
    operation = ReadSoapBody(record.body);
  } catch (const std::exception&) {
    Answer(socket, 500, "text/xml; charset=utf-8",
           TSoapWriter::Fault(QStringLiteral("soap:Client"), QStringLiteral("The request is not readable.")));
    return;
  }
  // Set before the SOAPAction check, so RequestsOf also finds requests refused by it.
  record.operation = operation.name;
  const QByteArray action = record.Header("SOAPAction");
  // The header must hold the namespace and operation name joined directly, inside double quotes;
  // without the quotes it does not match.
  record.soapActionMatches = operation.ns == ns && action == '"' + (ns + operation.name).toUtf8() + '"';
  const auto& handlers = FOperations.at(record.path);
  const auto handler = handlers.find(operation.name);
  if (!record.soapActionMatches || handler == handlers.end()) {
    Answer(socket, 500, "text/xml; charset=utf-8",
           TSoapWriter::Fault(QStringLiteral("soap:Client"),
                              QStringLiteral("Server did not recognize the value of HTTP Header SOAPAction.")));
    return;
  }
  const auto scripted = FScripts.find(operation.name);
  // Copied, and left in FScripts, so the script applies to every later call until it is replaced
  // or cleared.
  const TScriptedReply script = scripted == FScripts.end() ? TScriptedReply{} : scripted->second;
  const TStandInCall call(*this, operation, script, record);

  // Only Normal, ErrorCode, WrongNamespace, Slow and Drip run the handler. The other kinds leave
  // the office's state alone, so a Lodge answered with a SOAP fault uses no token and lodges
  // nothing.
  switch (script.kind) {
    case TReplyKind::SoapFault:
      Answer(socket, 500, "text/xml; charset=utf-8",
             TSoapWriter::Fault(QStringLiteral("soap:Server"),
                                QStringLiteral("Server was unable to process request. <script>alert(1)</script>")));
      return;
    case TReplyKind::HtmlErrorPage:
      Answer(socket, 500, "text/html",
             "<html><head><title>Runtime Error</title></head><body><h1>Server Error</h1></body></html>");
      return;
    case TReplyKind::Html200:
      Answer(socket, 200, "text/html", "<html><head><title>Maintenance</title></head><body>Back soon</body></html>");
      return;
    case TReplyKind::Html200Charset:
      Answer(socket, 200, "text/html; charset=utf-8",
             "<html><head><title>Maintenance</title></head><body>Back soon<br></body></html>");
      return;
    case TReplyKind::EmptyBody: Answer(socket, 200, "text/xml; charset=utf-8", {}); return;
    case TReplyKind::MalformedXml:
      Answer(socket, 200, "text/xml; charset=utf-8", "<soap:Envelope xmlns:soap=\"x\"><soap:Body><Verify");
      return;
    case TReplyKind::Dtd:
      Answer(socket, 200, "text/xml; charset=utf-8",
             "<?xml version=\"1.0\"?><!DOCTYPE soap:Envelope [<!ENTITY x \"expanded\">]>"
             "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>&x;"
             "</soap:Body></soap:Envelope>");
      return;
    // abort closes at once without sending anything, unlike disconnectFromHost.
    case TReplyKind::Drop: socket->abort(); return;
    case TReplyKind::Redirect:
      Answer(socket, 307, "text/html", {}, {{"Location", BaseUrl().toUtf8() + "/elsewhere.asmx"}});
      return;
    case TReplyKind::Oversized: {
      QByteArray body =
          "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"" + kSoapEnvelopeNamespace.toUtf8() + "\"><soap:Body><x>";
      // 40 bytes are held back for the closing tags, which take 32. The lower bound of 0 covers an
      // oversizeBytes smaller than the envelope's opening.
      body += QByteArray(std::max<qint64>(0, script.oversizeBytes - body.size() - 40), 'a');
      body += "</x></soap:Body></soap:Envelope>";
      Answer(socket, 200, "text/xml; charset=utf-8", body);
      return;
    }
    case TReplyKind::Slow: {
      // The handler runs now and only the sending waits, so its effects stand even if the client
      // gives up first.
      const QByteArray body = handler->second(call);
      // The client may time out during the delay: the QPointer turns null if the socket is
      // deleted, and the state check catches one that is closed but still there.
      QPointer<QTcpSocket> target(socket);
      QTimer::singleShot(script.delayMs, this, [this, target, body] {
        if (target && target->state() == QAbstractSocket::ConnectedState)
          Answer(target, 200, "text/xml; charset=utf-8", body);
      });
      return;
    }
    case TReplyKind::Drip: {
      QByteArray body = handler->second(call);
      // Spaces after the closing tag are allowed in XML, so the padded reply stays well-formed. A
      // reply already longer than oversizeBytes is left as it is.
      body += QByteArray(std::max<qint64>(0, script.oversizeBytes - body.size()), ' ');
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
      // As a child of the socket, the timer goes away with it and cannot fire on a deleted one.
      auto* timer = new QTimer(socket);
      // Shared because the lambda holds its captures as constants, yet the count must carry over
      // from tick to tick.
      auto sent = std::make_shared<qsizetype>(0);
      QObject::connect(timer, &QTimer::timeout, socket, [socket, body, sent, timer] {
        // mid stops at the end of the body. A body of 2500 bytes goes out as 1024, 1024 and 452,
        // and the third tick brings the count to 3072 and ends the transfer.
        socket->write(body.mid(*sent, 1024));
        *sent += 1024;
        if (*sent >= body.size()) {
          timer->stop();
          socket->disconnectFromHost();
        }
      });
      timer->start(script.delayMs);
      return;
    }
    // These three are sent alike; the error code or foreign namespace was already put in by
    // TStandInCall::Reply.
    case TReplyKind::Normal:
    case TReplyKind::ErrorCode:
    case TReplyKind::WrongNamespace: Answer(socket, 200, "text/xml; charset=utf-8", handler->second(call)); return;
  }
}
