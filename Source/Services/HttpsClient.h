#pragma once
// The HTTPS transport of every exchange with the revenue office.
//
// THTTPReqResp carries the SOAP calls of the four services: one POST per operation over a
// network client made for that call alone. TQivoHTTP is the plain client of the availability
// probe (a GET) and of the web updater.
//
// Both are synchronous: a call returns when the reply is in or the exchange failed, and the
// event loop runs meanwhile so that the window stays responsive (ServiceExchange.h keeps a
// second exchange, autosave and closing out while one runs). Both go through the same checks:
//   - https only: another scheme is refused before anything is sent (code 1027);
//   - TLS 1.2 or later, Qt's chain and host-name verification against the system's
//     authorities plus the file named by Services/TrustedCAFile (a test or in-house
//     authority); an untrusted, expired or wrong-host certificate ends the exchange during
//     the handshake, before the request is sent;
//   - the certificate pins of Services/CertificatePins, when any are configured, are checked
//     after the handshake and before the request is sent (code 1029);
//   - a POST is never redirected (code 1026); a GET follows redirects to https addresses only;
//   - the reply is capped in size (code 1025) and in waiting time (Services/TimeoutMs, the
//     time allowed without any data arriving: "The operation timed out"), and the whole call,
//     redirects included, ends at Services/DeadlineMs however slowly the data keeps arriving
//     (the same message);
//   - the proxy of GetProxySettings (ServiceSettings.h), CONNECT through an HTTP proxy, with
//     the proxy's own authentication (Basic, NTLM, Digest) when it asks.
// The exchange itself runs in the network module (NetworkModule.h), opened at the first request.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <stdexcept>

// A certificate pin: the subject's common name and the SHA-1 fingerprint as lower-case
// hexadecimal pairs separated by blanks ("3f 0a ... 9c").
struct TCertificatePin {
  QString commonName;
  QString fingerprint;
  bool operator==(const TCertificatePin&) const = default;
};
// The pins of the configuration: "name|fingerprint" pairs separated by ";".
QList<TCertificatePin> ConfiguredCertificatePins();
// The fingerprint text of a DER certificate, in the pins' form.
QString CertificateFingerprintText(const QByteArray& der);

// What a finished HTTP exchange gave.
struct THttpReply {
  int status = 0;
  QByteArray contentType;  // the Content-Type header's value as sent
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;
  // For an error status that the caller accepted: the network layer's message about it.
  QString errorText;
};

// One synchronous HTTP request. Throws ENetworkError or EQivoServerException (QivoServerException.h).
struct THttpRequest {
  QUrl url;
  QByteArray method = "GET";
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray userAgent;
  // The proxy ("host:port" or an address); empty: none.
  QString proxy;
  QString proxyUser, proxyPassword;
  // Credentials of the request itself (without a proxy).
  QString user, password;
  bool followRedirects = false;  // GET only
  qint64 maxReplyBytes = 0;      // 0: the configured cap; a larger limit is held to the cap
  int timeoutMs = 0;             // 0: the configured time-out
  // Replies with an error status give their body to the caller instead of an exception (the
  // SOAP transport reads faults from them).
  bool acceptErrorStatus = false;
  // Set to true once the whole request body has gone out (a failure after that leaves the
  // server's state unknown); may be null.
  bool* sent = nullptr;
  // Called as data arrives with the bytes received so far and the total announced (-1 when the
  // server did not say); returning false ends the request with ECancelled.
  std::function<bool(qint64 received, qint64 total)> onProgress;
};
// A request its caller ended while it ran.
class ECancelled : public std::runtime_error {
 public:
  ECancelled() : std::runtime_error("The transfer was cancelled.") {}
};
THttpReply RunHttpRequest(const THttpRequest& request);

// The configured limits: Services/TimeoutMs (300000 when not set), Services/DeadlineMs (300000
// when not set) and Services/MaxReplyBytes (16 MiB when not set).
int ConfiguredTimeoutMs();
int ConfiguredDeadlineMs();
qint64 ConfiguredMaxReplyBytes();

// A message of the network layer with its arguments between pairs of "|", as the error-code
// table holds it ("Error transferring |https://...| - server replied: |Not Found|"). A message
// that matches no template comes back unchanged.
QString MarkNetworkMessage(const QString& message);

// The transport of the SOAP calls.
class THTTPReqResp {
 public:
  THTTPReqResp();

  // The User-Agent (Services/SoapAgent of the configuration).
  QString Agent;
  // With Proxy set, the proxy's user name and password; else the request's own credentials.
  QString UserName;
  QString Password;
  // "host:port" or an address; empty: no proxy.
  QString Proxy;
  bool UseUTF8InHeader = true;
  qint64 MaxReplyBytes = 0;  // 0: the configured cap
  int TimeoutMs = 0;         // 0: the configured time-out

  void SetURL(const QString& url);
  // The SOAP action of the next call (the service namespace and the operation's name).
  void SetSoapAction(const QString& action) { FSoapAction = action; }
  QString SoapAction() const { return FSoapAction; }

  // POSTs the request and returns the reply body. An empty body raises 1005 "Invalid HTTP
  // Response: Length is 0"; a Content-Type of exactly "text/plain" or "text/html" raises 1023.
  // A reply with an error status whose body is XML is returned for the caller to read the
  // fault from; any other error status raises ENetworkError.
  QByteArray Execute(const QByteArray& request);
  QByteArray ReplyContentType() const { return FReplyContentType; }
  int ReplyStatus() const { return FReplyStatus; }
  // The network layer's message about an error status of the last reply; '' for a success.
  QString ErrorText() const { return FErrorText; }
  // The last request went out whole: a failure after that may have reached the server.
  bool RequestSent() const { return FRequestSent; }

 private:
  QString FURL;
  QString FSoapAction;
  QByteArray FReplyContentType;
  int FReplyStatus = 0;
  QString FErrorText;
  bool FRequestSent = false;
};

// The plain HTTPS client.
class TQivoHTTP {
 public:
  // The proxy comes from GetProxySettings (which may ask for the proxy's credentials) when the
  // first request is made, so that a damaged setting is reported by the operation that needs it.
  TQivoHTTP();

  // Form fields of a POST, "name=value" each.
  QStringList Params;
  std::function<void(const QString&)> OnTrace;  // held, never called by the client
  std::function<void(const QString&)> OnReply;
  qint64 MaxReplyBytes = 0;
  int TimeoutMs = 0;

  // "POST" sends Params form-encoded; any other method sends a GET. The reply's text is kept
  // and given to OnReply. Failures raise to the caller.
  QString Send(const QString& url, const QString& method);
  QString ReplyText() const { return FReplyText; }
  // A GET whose body is returned as bytes (downloads); OnReply is not called. onProgress, when
  // given, is told of each arrival and may cancel (ECancelled).
  QByteArray Download(const QString& url, const std::function<bool(qint64 received, qint64 total)>& onProgress = {});

 private:
  THttpRequest BaseRequest(const QString& url);
  bool FProxyResolved = false;
  QString FProxy, FProxyUser, FProxyPassword;
  QString FReplyText;
};
