/*
 * Carries HTTPS requests for two clients: THTTPReqResp posts SOAP messages, and TQivoHTTP sends
 * forms, fetches texts and downloads files. Both fill a THttpRequest and hand it to
 * RunHttpRequest, which admits one exchange at a time, checks the address and follows permitted
 * redirects. Each hop goes through RunOneRequest, where a local event loop waits while signal
 * handlers enforce the timeout, the size cap and the certificate pins. Failures leave as
 * exceptions, except an HTTP error status the caller asked to see.
 */
#include "uQivoHTTP.h"

#include "ProgramConfig.h"
#include "QivoServerException.h"
#include "ResourceFiles.h"
#include "ServiceExchange.h"
#include "uQivoRegistry.h"

#include <QAuthenticator>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <vector>

namespace {

const QString kTimeoutKey = QStringLiteral("Services/TimeoutMs");
const QString kMaxReplyKey = QStringLiteral("Services/MaxReplyBytes");
const QString kCAFileKey = QStringLiteral("Services/TrustedCAFile");
const QString kPinsKey = QStringLiteral("Services/CertificatePins");
const QString kSoapAgentKey = QStringLiteral("Services/SoapAgent");
const QString kHttpAgentKey = QStringLiteral("Services/HttpUserAgent");

// Five minutes. It limits the silence between two signs of progress, not the length of the whole
// exchange.
constexpr int kDefaultTimeoutMs = 300000;
constexpr qint64 kDefaultMaxReply = 16 * 1024 * 1024;
// Five redirects are followed, so a request makes at most six exchanges; a sixth redirect raises.
constexpr int kMaxRedirects = 5;

// The authorities the client trusts: the system's and the configured file's. Read once per
// file name, since reading the system's store takes a while.
QList<QSslCertificate> TrustedAuthorities() {
  static QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
  static QString cachedFile;
  static QList<QSslCertificate> extra;
  const QString file = ProgramConfig::Value(kCAFileKey).trimmed();
  // Both start empty, so without a configured file nothing is read and only the system's
  // authorities count.
  if (file != cachedFile) {
    extra.clear();
    if (!file.isEmpty()) {
      QFile f(file);
      if (!f.open(QIODevice::ReadOnly))
        throw EQivoServerException(1031, QStringLiteral("The trusted certificate file %1 cannot be read.").arg(file));
      extra = QSslCertificate::fromData(f.readAll(), QSsl::Pem);
      if (extra.isEmpty())
        throw EQivoServerException(1031,
                                   QStringLiteral("The trusted certificate file %1 holds no certificate.").arg(file));
    }
    // Recorded only after a good read: a file that fails is tried again, and raises 1031 again, at
    // the next call.
    cachedFile = file;
  }
  return system + extra;
}

// Starts from Qt's default configuration and changes only this copy, so other users of Qt's
// networking keep their settings.
QSslConfiguration TlsConfiguration() {
  QSslConfiguration c = QSslConfiguration::defaultConfiguration();
  c.setCaCertificates(TrustedAuthorities());
  c.setPeerVerifyMode(QSslSocket::VerifyPeer);
  c.setProtocol(QSsl::TlsV1_2OrLater);
  return c;
}

// Splits a proxy text into host and port: as an address when it parses as one with a host,
// else at its first ":".
bool ParseProxy(const QString& text, QString& host, quint16& port) {
  // Text without "://" yields an empty QUrl, which is not valid, and so falls through to the split
  // at the colon.
  const QUrl url(text.contains(QStringLiteral("://")) ? text : QString());
  if (url.isValid() && !url.host().isEmpty()) {
    host = url.host();
    port = static_cast<quint16>(url.port(8080));
    return true;
  }
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  host = colon < 0 ? text : text.left(colon);
  bool ok = true;
  // "gate:3128" gives host "gate" and port 3128, and "gate" alone gets port 8080. "gate:",
  // "gate:abc" and "gate:70000" fail, because toUShort accepts only a number up to 65535.
  port = colon < 0 ? 8080 : text.mid(colon + 1).trimmed().toUShort(&ok);
  return ok && !host.trimmed().isEmpty();
}

// A pin matches only when name and fingerprint belong together: the right fingerprint under
// another common name does not count. The name is compared case-sensitively.
bool PinMatches(const QSslCertificate& cert, const QList<TCertificatePin>& pins) {
  const QStringList names = cert.subjectInfo(QSslCertificate::CommonName);
  const QString fingerprint = CertificateFingerprintText(cert.toDer());
  for (const TCertificatePin& pin : pins)
    if (names.contains(pin.commonName) && pin.fingerprint == fingerprint) return true;
  return false;
}

// ---- the error-code table's message templates ----------------------------------------------

struct TMessageTemplate {
  QRegularExpression pattern;
  QStringList literals;  // the texts around the arguments, one more than there are arguments
  // The total size of the literals, used to drop vague templates and to put the most specific ones
  // first.
  qsizetype literalLength = 0;
};

// Built from the ERROR_CODES resource at the first call and kept for the program's life.
// MarkNetworkMessage relies on the order: the first template that matches wins.
const std::vector<TMessageTemplate>& MessageTemplates() {
  static const std::vector<TMessageTemplate> templates = [] {
    std::vector<TMessageTemplate> list;
    const QString table = QString::fromUtf8(LoadResourceBytes(QStringLiteral("ERROR_CODES")));
    for (QStringView line : QStringView(table).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      // Takes the text after the first "=". Without one, indexOf gives -1 and the +1 makes it 0,
      // so the whole line is used.
      const QString text = line.mid(line.indexOf(QLatin1Char('=')) + 1).toString().trimmed();
      if (!text.contains(QLatin1Char('|'))) continue;
      // "a |x| b |y| c": the parts at even positions are literal texts.
      const QStringList parts = text.split(QLatin1Char('|'));
      if (parts.size() % 2 == 0) continue;  // an unpaired "|"
      TMessageTemplate t;
      QString pattern = QStringLiteral("^");
      for (qsizetype i = 0; i < parts.size(); ++i) {
        // Empty parts are kept by the split, so a text that begins with "|" still has an (empty)
        // literal at position 0 and the even and odd places hold.
        if (i % 2 == 0) {
          t.literals << parts[i];
          t.literalLength += parts[i].size();
          pattern += QRegularExpression::escape(parts[i]);
        } else {
          pattern += QStringLiteral("(.*)");
        }
      }
      // A template that is (nearly) all arguments would match any message.
      if (t.literalLength < 6) continue;
      // The pattern is anchored at both ends, so the whole message must fit. The option lets an
      // argument span line breaks.
      t.pattern = QRegularExpression(pattern + QLatin1Char('$'), QRegularExpression::DotMatchesEverythingOption);
      list.push_back(std::move(t));
    }
    // Longest literals first, so that a specific template is tried before a looser one that would
    // also match. The stable sort keeps the table's order among equals.
    std::stable_sort(list.begin(), list.end(), [](const TMessageTemplate& a, const TMessageTemplate& b) {
      return a.literalLength > b.literalLength;
    });
    return list;
  }();
  return templates;
}

}  // namespace

// ---- configuration ----------------------------------------------------------------------------

QList<TCertificatePin> ConfiguredCertificatePins() {
  // The setting reads "name|fingerprint;name|fingerprint". An entry with no bar or nothing before
  // it is skipped without a message.
  QList<TCertificatePin> pins;
  const QString text = ProgramConfig::Value(kPinsKey);
  for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar <= 0) continue;
    pins.append({entry.left(bar).trimmed(), entry.mid(bar + 1).trimmed().toLower()});
  }
  return pins;
}

// Two lower-case hex digits a byte, separated by spaces: the bytes AB 0C become "ab 0c".
// Configured pins are compared as text, so they must be written with the same spacing; their case
// does not matter.
QString CertificateFingerprintText(const QByteArray& der) {
  return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex(' ')).toLower();
}

int ConfiguredTimeoutMs() {
  bool ok = false;
  const int v = ProgramConfig::Value(kTimeoutKey).toInt(&ok);
  // Missing text, text that is not a number, zero and negative values all give the default.
  return ok && v > 0 ? v : kDefaultTimeoutMs;
}

qint64 ConfiguredMaxReplyBytes() {
  bool ok = false;
  const qint64 v = ProgramConfig::Value(kMaxReplyKey).toLongLong(&ok);
  return ok && v > 0 ? v : kDefaultMaxReply;
}

QString MarkNetworkMessage(const QString& message) {
  // A bar means that the arguments are marked already; marking them twice would spoil the pairing.
  if (message.contains(QLatin1Char('|'))) return message;
  for (const TMessageTemplate& t : MessageTemplates()) {
    const QRegularExpressionMatch m = t.pattern.match(message);
    if (!m.hasMatch()) continue;
    QString marked = t.literals.first();
    // Capture i belongs between literals i-1 and i. With the template "Host |x| not found", the
    // message "Host abc not found" becomes "Host |abc| not found".
    for (int i = 1; i < t.literals.size(); ++i)
      marked += QLatin1Char('|') + m.captured(i) + QLatin1Char('|') + t.literals.at(i);
    return marked;
  }
  return message;
}

// ---- one request ------------------------------------------------------------------------------

namespace {

// Runs before anything is sent. toDisplayString leaves out a password held in the address, so the
// message does not show it.
void CheckSecureAddress(const QUrl& url) {
  if (url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
    throw EQivoServerException(
        1027, QStringLiteral("The service address %1 is not a secure (https) address.").arg(url.toDisplayString()));
}

// The statuses that name a new address to go to. Others in the 300 range, such as 304, are refused
// at the end of RunOneRequest.
bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One exchange with url, redirects not followed.
THttpReply RunOneRequest(const THttpRequest& r, const QUrl& url);

}  // namespace

THttpReply RunHttpRequest(const THttpRequest& r) {
  // The wait below runs the event loop; nothing it dispatches may start a second request.
  static bool inFlight = false;
  if (inFlight)
    throw EQivoServerException(1032, QStringLiteral("Another exchange with the revenue office is running."));
  if (r.url.isEmpty()) throw EQivoServerException(1028, QStringLiteral("No service address configured."));
  CheckSecureAddress(r.url);

  // Set only after the checks above, so that a refused request does not leave the flag standing.
  inFlight = true;
  const TServiceExchangeScope busy;
  // Clears the flag on every way out of the function from here on, exceptions included. Without it
  // one failed exchange would block all later ones.
  struct TLanded {
    bool& flag;
    ~TLanded() { flag = false; }
  } landed{inFlight};

  // A GET follows redirects itself, so that each request names its own host; a redirect to an
  // address that is not https is refused, as is a POST's.
  const bool follow = r.followRedirects && r.method != "POST";
  QUrl url = r.url;
  for (int hops = 0;; ++hops) {
    // Every hop is a complete new exchange, with its own connection, pin check, timeout and reply
    // cap.
    THttpReply reply = RunOneRequest(r, url);
    if (!IsRedirect(reply.status)) return reply;
    QByteArray location;
    for (const auto& [name, value] : reply.headers)
      if (name.compare("Location", Qt::CaseInsensitive) == 0) location = value;
    if (!follow || location.isEmpty())
      throw EQivoServerException(
          1026, QStringLiteral("The service sent the request on to another address; it was not followed."));
    if (hops >= kMaxRedirects) throw ENetworkError(QStringLiteral("Too many redirects"));
    // A relative target is resolved against the current address: "/b" seen from "/a" stays on the
    // same host and keeps https. The check below therefore sees a full address.
    const QUrl next = url.resolved(QUrl::fromEncoded(location.trimmed()));
    if (next.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0 || next.host().isEmpty())
      throw ENetworkError(QStringLiteral("Insecure redirect"));
    url = next;
  }
}

namespace {

// Performs one exchange and waits for it in a local event loop. The handlers do not throw; they
// set a flag and abort the reply, which makes it finish and ends the loop. The flags are turned
// into exceptions only after the loop, when the reply has been deleted.
THttpReply RunOneRequest(const THttpRequest& r, const QUrl& url) {
  const QList<TCertificatePin> pins = ConfiguredCertificatePins();
  // A request's own limits win; zero or a negative value means the configured ones.
  const qint64 cap = r.maxReplyBytes > 0 ? r.maxReplyBytes : ConfiguredMaxReplyBytes();
  const int timeout = r.timeoutMs > 0 ? r.timeoutMs : ConfiguredTimeoutMs();

  // A fresh manager for each exchange: no connection or remembered credentials carry over, so the
  // handshake, and with it the pin check, takes place each time.
  QNetworkAccessManager manager;
  if (r.proxy.trimmed().isEmpty()) {
    // Set explicitly, so that a proxy set for the whole application is not used.
    manager.setProxy(QNetworkProxy::NoProxy);
  } else {
    QString host;
    quint16 port = 0;
    if (!ParseProxy(r.proxy, host, port))
      throw ENetworkError(QStringLiteral("The proxy setting %1 is not a host and port.").arg(r.proxy));
    manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, host, port, r.proxyUser, r.proxyPassword));
  }
  // Credentials are given once; a second request for them means they were refused.
  int proxyAsks = 0, hostAsks = 0;
  QObject::connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired,
                   [&](const QNetworkProxy&, QAuthenticator* auth) {
                     // Returning with the authenticator untouched makes Qt give up and end the
                     // request with an authentication error, instead of asking again.
                     if (proxyAsks++ > 0 || r.proxyUser.isEmpty()) return;
                     auth->setUser(r.proxyUser);
                     auth->setPassword(r.proxyPassword);
                   });
  QObject::connect(&manager, &QNetworkAccessManager::authenticationRequired, [&](QNetworkReply*, QAuthenticator* auth) {
    if (hostAsks++ > 0 || r.user.isEmpty() || !r.proxy.isEmpty()) return;
    auth->setUser(r.user);
    auth->setPassword(r.password);
  });

  QNetworkRequest request(url);
  request.setSslConfiguration(TlsConfiguration());
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  const bool isPost = r.method == "POST";
  // Qt has to hand back the redirect reply itself, because RunHttpRequest decides whether to
  // follow it and checks the target.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  // The Host header carries the host alone.
  request.setRawHeader("Host", url.host(QUrl::FullyEncoded).toLatin1());
  if (!r.userAgent.isEmpty()) request.setRawHeader("User-Agent", r.userAgent);
  // Replies come as they are: a compressed reply could unpack to far more than the cap.
  request.setRawHeader("Accept-Encoding", "identity");
  // Set last, so a header the caller gives replaces one of the same name set above.
  for (const auto& [name, value] : r.headers) request.setRawHeader(name, value);

  QNetworkReply* reply = isPost ? manager.post(request, r.body) : manager.sendCustomRequest(request, r.method, r.body);

  QEventLoop loop;
  QTimer idle;
  idle.setSingleShot(true);
  idle.setInterval(timeout);
  bool timedOut = false, tooLarge = false, pinRefused = false, cancelled = false;
  QList<QSslError> sslErrors;
  QByteArray body;
  const auto readSome = [&] {
    const qint64 available = reply->bytesAvailable();
    // Checked before the bytes are read, so the body does not grow past the cap. A reply of
    // exactly the cap passes: with a cap of 100 and 90 bytes held, 10 more are taken and 11 abort
    // the reply.
    if (body.size() + available > cap) {
      tooLarge = true;
      reply->abort();
      return;
    }
    body += reply->readAll();
    if (r.onProgress) {
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
      // The total is -1 when the server gives no length. A false result from the callback cancels
      // the exchange, which then ends in ECancelled.
      if (!r.onProgress(body.size(), length.isValid() ? length.toLongLong() : -1)) {
        cancelled = true;
        reply->abort();
      }
    }
  };
  QObject::connect(&idle, &QTimer::timeout, reply, [&] {
    timedOut = true;
    reply->abort();
  });
  // Only noted for the message later. As the errors are not ignored here, Qt lets the request
  // fail.
  QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                   [&](const QList<QSslError>& errors) { sslErrors = errors; });
  // After the handshake and before the request goes out.
  QObject::connect(
      reply, &QNetworkReply::encrypted, reply,
      [&] {
        // Without pins the ordinary certificate verification decides alone. The direct connection
        // matters: a queued handler would run only after the request had started to go out.
        if (pins.isEmpty() || PinMatches(reply->sslConfiguration().peerCertificate(), pins)) return;
        pinRefused = true;
        reply->abort();
      },
      Qt::DirectConnection);
  // Refuses a reply whose announced length is over the cap before its body is read. A missing or
  // understated length is caught by readSome.
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
    bool ok = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && length > cap) {
      tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
    // Restarts the timer, so a slow transfer may last longer than the timeout as long as data
    // keeps arriving.
    idle.start();
    readSome();
  });
  QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&](qint64 done, qint64 total) {
    idle.start();
    // Tells the caller that the whole body has gone out, even if the exchange fails afterwards.
    // The total is -1 when unknown, and such a report does not count.
    if (r.sent && total > 0 && done == total) *r.sent = true;
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  idle.start();
  // A quit that comes before exec has no effect, so waiting for a reply that is already finished
  // would never end.
  if (!reply->isFinished()) loop.exec();
  idle.stop();
  // Takes what arrived with the end of the reply. This read can itself set tooLarge or cancelled,
  // so the flags must be tested after it.
  if (!tooLarge && !timedOut && !pinRefused && !cancelled) readSome();

  THttpReply out;
  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  out.contentType = reply->rawHeader("Content-Type");
  out.headers = reply->rawHeaderPairs();
  const QNetworkReply::NetworkError error = reply->error();
  const QString errorText = reply->errorString();
  // Everything needed has been copied out, so the exceptions below cannot leak the reply.
  delete reply;

  // The flags come before the reply's own error: after an abort that error says only that the
  // operation was cancelled, which would hide the real reason.
  if (cancelled) throw ECancelled();
  if (pinRefused)
    throw EQivoServerException(1029, QStringLiteral("The server's certificate is not the one the program expects."));
  if (timedOut) throw ENetworkError(kOperationTimedOut);
  if (tooLarge) throw EQivoServerException(1025, QStringLiteral("The server's reply is too large."));
  if (error != QNetworkReply::NoError) {
    // The certificate error says more than the general text of a failed handshake, so it is
    // preferred.
    if (!sslErrors.isEmpty()) throw ENetworkError(MarkNetworkMessage(sslErrors.first().errorString()));
    // A SOAP fault usually arrives with status 500 and a body worth reading, so a caller that asks
    // for it gets the reply instead of an exception.
    const bool httpStatusError = out.status >= 400;
    if (httpStatusError && r.acceptErrorStatus) {
      out.body = body;
      out.errorText = MarkNetworkMessage(errorText);
      return out;
    }
    throw ENetworkError(MarkNetworkMessage(errorText));
  }
  if (out.status >= 300 && out.status < 400 && !IsRedirect(out.status))
    throw EQivoServerException(
        1026, QStringLiteral("The service sent the request on to another address; it was not followed."));
  out.body = body;
  return out;
}

}  // namespace

// ---- the SOAP transport -----------------------------------------------------------------------

THTTPReqResp::THTTPReqResp() : Agent(ProgramConfig::Value(kSoapAgentKey)) {}

// Keeps the address as text for Execute and its host and port apart; the port is -1 when the
// address names none.
void THTTPReqResp::SetURL(const QString& url) {
  FURL = url;
  const QUrl u(url);
  FHost = u.host();
  FPort = u.port(-1);
}

// Posts one SOAP envelope and returns the body of the reply. An error status passes through when
// its content is XML, so that the fault inside can be read; otherwise it raises ENetworkError.
QByteArray THTTPReqResp::Execute(const QByteArray& requestBody) {
  THttpRequest r;
  r.url = QUrl(FURL);
  r.method = "POST";
  r.body = requestBody;
  r.userAgent = Agent.toUtf8();
  r.headers = {{"Content-Type", "text/xml"}, {"SOAPAction", '"' + FSoapAction.toUtf8() + '"'}, {"Accept", "*/*"}};
  // There is one pair of credentials: with a proxy it goes to the proxy, without one to the
  // service itself.
  if (!Proxy.trimmed().isEmpty()) {
    r.proxy = Proxy;
    r.proxyUser = UserName;
    r.proxyPassword = Password;
  } else {
    r.user = UserName;
    r.password = Password;
  }
  r.maxReplyBytes = MaxReplyBytes;
  r.timeoutMs = TimeoutMs;
  r.acceptErrorStatus = true;
  // Cleared before each exchange and set through the pointer during it, so its value still holds
  // after RunHttpRequest has raised.
  FRequestSent = false;
  r.sent = &FRequestSent;
  const THttpReply reply = RunHttpRequest(r);
  // Stored before the checks, so type and status describe the reply even when one of them raises.
  FReplyContentType = reply.contentType;
  FReplyStatus = reply.status;
  if (reply.status >= 400 && !reply.contentType.toLower().contains("xml")) throw ENetworkError(reply.errorText);
  if (reply.body.isEmpty()) {
    if (reply.status >= 400) throw ENetworkError(reply.errorText);
    throw EQivoServerException(1005, QStringLiteral("Invalid HTTP Response: Length is 0"));
  }
  const QByteArray type = reply.contentType.trimmed().toLower();
  if (type == "text/plain" || type == "text/html")
    throw EQivoServerException(1023, QStringLiteral("Received content of invalid Content-Type setting: %1 - SOAP "
                                                    "expects \"text/xml\"")
                                         .arg(QString::fromLatin1(reply.contentType)));
  // Empty unless the reply came with an error status.
  FErrorText = reply.errorText;
  return reply.body;
}

// ---- the plain client -------------------------------------------------------------------------

TQivoHTTP::TQivoHTTP() = default;

// Looks up the proxy once per object, at the first request, and remembers a negative answer too. A
// later change of the proxy settings is not seen by this object, while the user agent is read anew
// each time.
THttpRequest TQivoHTTP::BaseRequest(const QString& url) {
  if (!FProxyResolved) {
    QString server, port, user, password;
    if (GetProxySettings(server, port, user, password)) {
      FProxy = server + QLatin1Char(':') + port;
      FProxyUser = user;
      FProxyPassword = password;
    }
    FProxyResolved = true;
  }
  THttpRequest r;
  r.url = QUrl(url);
  r.userAgent = ProgramConfig::Value(kHttpAgentKey).toUtf8();
  r.proxy = FProxy;
  r.proxyUser = FProxyUser;
  r.proxyPassword = FProxyPassword;
  r.maxReplyBytes = MaxReplyBytes;
  r.timeoutMs = TimeoutMs;
  return r;
}

// Only the exact text "POST" sends Params, as a form; any other method becomes a GET that follows
// redirects and leaves Params out.
QString TQivoHTTP::Send(const QString& url, const QString& method) {
  THttpRequest r = BaseRequest(url);
  if (method == QStringLiteral("POST")) {
    QUrlQuery form;
    for (const QString& p : Params) {
      const qsizetype eq = p.indexOf(QLatin1Char('='));
      // Splits at the first "=" only: "a=b=c" gives the name "a" and the value "b=c", and "flag"
      // gives an empty value.
      form.addQueryItem(eq < 0 ? p : p.left(eq), eq < 0 ? QString() : p.mid(eq + 1));
    }
    r.method = "POST";
    r.body = form.toString(QUrl::FullyEncoded).toLatin1();
    r.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  } else {
    r.method = "GET";
    r.followRedirects = true;
  }
  // When the exchange raises, FReplyText keeps the text of the previous reply and OnReply is not
  // called.
  FReplyText = QString::fromUtf8(RunHttpRequest(r).body);
  if (OnReply) OnReply(FReplyText);
  return FReplyText;
}

// Returns the bytes undecoded and leaves FReplyText alone. The whole file is held in memory, so
// the reply cap applies to it; a callback that returns false ends the download with ECancelled.
QByteArray TQivoHTTP::Download(const QString& url, const std::function<bool(qint64, qint64)>& onProgress) {
  THttpRequest r = BaseRequest(url);
  r.onProgress = onProgress;
  r.method = "GET";
  r.followRedirects = true;
  return RunHttpRequest(r).body;
}
