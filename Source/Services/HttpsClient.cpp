/*
 * Runs the program's https exchanges for two clients: a SOAP transport that posts XML, and a plain
 * client for forms, pages and downloads. Both fill a THttpRequest and pass it to RunHttpRequest,
 * which admits one exchange at a time and follows redirects under a single deadline. Each hop goes
 * through RunOneRequest, which adds the configured limits, authorities and certificate pins, hands
 * the exchange to the network module and turns its outcome into a reply or an exception. Error
 * texts from the module are matched against the ERROR_CODES resource, so that their arguments come
 * out between bars.
 */
#include "HttpsClient.h"

#include "BoundedXmlReader.h"
#include "NetworkModule.h"
#include "ProgramConfig.h"
#include "QivoServerException.h"
#include "ResourceFiles.h"
#include "ServiceExchange.h"
#include "ServiceSettings.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>
#include <vector>

namespace {

const QString kTimeoutKey = QStringLiteral("Services/TimeoutMs");
const QString kDeadlineKey = QStringLiteral("Services/DeadlineMs");
const QString kMaxReplyKey = QStringLiteral("Services/MaxReplyBytes");
const QString kCAFileKey = QStringLiteral("Services/TrustedCAFile");
const QString kPinsKey = QStringLiteral("Services/CertificatePins");
const QString kSoapAgentKey = QStringLiteral("Services/SoapAgent");
const QString kHttpAgentKey = QStringLiteral("Services/HttpUserAgent");

// These defaults apply when a setting is missing, is not a number, or is zero or less; 300000 ms
// is five minutes.
constexpr int kDefaultTimeoutMs = 300000;
constexpr int kDefaultDeadlineMs = 300000;
constexpr qint64 kDefaultMaxReply = 16 * 1024 * 1024;
// Five redirects may be followed, so one call makes at most six requests; a redirect in the sixth
// reply ends it.
constexpr int kMaxRedirects = 5;

// The refusal of a trusted certificate file that holds no certificate.
EQivoServerException NoCertificateIn(const QString& file) {
  // Shared by the check for an empty file and by the module's NoTrustedCertificate outcome, so
  // both report the same text.
  return EQivoServerException(1031, QStringLiteral("The trusted certificate file %1 holds no certificate.").arg(file));
}

// The authorities trusted beside the system's: the PEM text of the file named by
// Services/TrustedCAFile, empty when none is named.
QByteArray TrustedAuthoritiesText() {
  // Read again for every request, so a changed setting or file counts from the next one.
  const QString file = ProgramConfig::Value(kCAFileKey).trimmed();
  if (file.isEmpty()) return {};
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly))
    throw EQivoServerException(1031, QStringLiteral("The trusted certificate file %1 cannot be read.").arg(file));
  // An empty result tells the caller that no file is named. A named file that yields no bytes must
  // therefore throw, or it would pass for an absent setting.
  const QByteArray text = f.readAll();
  // (A file of no certificate is reported by the exchange, which reads the text.)
  if (text.isEmpty()) throw NoCertificateIn(file);
  return text;
}

// Splits a proxy text into host and port: as an address when it parses as one with a host,
// else at its first ":".
bool ParseProxy(const QString& text, QString& host, quint16& port) {
  // Only text with "://" is parsed as an address: QUrl would take "proxy:3128" for a scheme named
  // "proxy" without a host. The empty string used otherwise gives an invalid URL, which leads to
  // the split below.
  const QUrl url(text.contains(QStringLiteral("://")) ? text : QString());
  if (url.isValid() && !url.host().isEmpty()) {
    host = url.host();
    port = static_cast<quint16>(url.port(8080));
    return true;
  }
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  host = colon < 0 ? text : text.left(colon);
  bool ok = true;
  // "proxy:3128" gives 3128 and "proxy" alone gives 8080. A port that is empty, not a number or
  // above 65535 clears ok, and the whole setting is refused.
  port = colon < 0 ? 8080 : text.mid(colon + 1).trimmed().toUShort(&ok);
  return ok && !host.trimmed().isEmpty();
}

// Name and fingerprint must both match within the same pin; one matching pin is enough. The
// comparison is of exact text, so both fingerprints need the form CertificateFingerprintText
// produces.
bool PinMatches(const QByteArray& der, const QStringList& names, const QList<TCertificatePin>& pins) {
  const QString fingerprint = CertificateFingerprintText(der);
  for (const TCertificatePin& pin : pins)
    if (names.contains(pin.commonName) && pin.fingerprint == fingerprint) return true;
  return false;
}

// ---- the error-code table's message templates ----------------------------------------------

struct TMessageTemplate {
  QRegularExpression pattern;
  QStringList literals;  // the texts around the arguments, one more than there are arguments
  // The number of literal characters: it drops templates that are too general and puts the more
  // specific ones first.
  qsizetype literalLength = 0;
};

// Built on the first call and kept for the rest of the run, so the resource is read and its
// patterns are compiled once.
const std::vector<TMessageTemplate>& MessageTemplates() {
  static const std::vector<TMessageTemplate> templates = [] {
    std::vector<TMessageTemplate> list;
    const QString table = QString::fromUtf8(LoadResourceBytes(QStringLiteral("ERROR_CODES")));
    for (QStringView line : QStringView(table).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      // Keeps what follows the first "="; in a line without one, indexOf gives -1 and the whole
      // line is kept.
      const QString text = line.mid(line.indexOf(QLatin1Char('=')) + 1).toString().trimmed();
      if (!text.contains(QLatin1Char('|'))) continue;
      // "a |x| b |y| c": the parts at even positions are literal texts.
      const QStringList parts = text.split(QLatin1Char('|'));
      // Paired bars give an odd number of parts: "a |x| b" splits into three, "a |x" into two.
      if (parts.size() % 2 == 0) continue;  // an unpaired "|"
      TMessageTemplate t;
      QString pattern = QStringLiteral("^");
      for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i % 2 == 0) {
          t.literals << parts[i];
          t.literalLength += parts[i].size();
          // Escaped, so that dots and brackets in the message text match only themselves.
          pattern += QRegularExpression::escape(parts[i]);
        } else {
          pattern += QStringLiteral("(.*)");
        }
      }
      // A template that is (nearly) all arguments would match any message.
      if (t.literalLength < 6) continue;
      // The whole message has to fit the template, and an argument may run over several lines.
      t.pattern = QRegularExpression(pattern + QLatin1Char('$'), QRegularExpression::DotMatchesEverythingOption);
      list.push_back(std::move(t));
    }
    // MarkNetworkMessage takes the first match, so the template with the most literal text must
    // come first. The stable sort keeps table order between equals.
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
  // Entries are separated by ";", each a name, a bar and a fingerprint: "host|AA BB" gives "host"
  // and "aa bb". An entry without a bar, or with nothing before it, is skipped.
  QList<TCertificatePin> pins;
  const QString text = ProgramConfig::Value(kPinsKey);
  for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar <= 0) continue;
    pins.append({entry.left(bar).trimmed(), entry.mid(bar + 1).trimmed().toLower()});
  }
  return pins;
}

// The 20 bytes of the SHA-1 hash become 59 characters: lower-case pairs with single spaces between
// them. A configured pin has to use spaces too, not colons.
QString CertificateFingerprintText(const QByteArray& der) {
  return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex(' ')).toLower();
}

// The limit for a request that sets no timeoutMs of its own.
int ConfiguredTimeoutMs() {
  bool ok = false;
  const int v = ProgramConfig::Value(kTimeoutKey).toInt(&ok);
  return ok && v > 0 ? v : kDefaultTimeoutMs;
}

// Covers a whole RunHttpRequest call with all its redirects; a request cannot override it.
int ConfiguredDeadlineMs() {
  bool ok = false;
  const int v = ProgramConfig::Value(kDeadlineKey).toInt(&ok);
  return ok && v > 0 ? v : kDefaultDeadlineMs;
}

qint64 ConfiguredMaxReplyBytes() {
  bool ok = false;
  const qint64 v = ProgramConfig::Value(kMaxReplyKey).toLongLong(&ok);
  return ok && v > 0 ? v : kDefaultMaxReply;
}

// A message that already holds a bar counts as marked and is returned as it is, as is one that
// fits no template. With the template "Host |x| not found", the message "Host abc not found"
// becomes "Host |abc| not found".
QString MarkNetworkMessage(const QString& message) {
  if (message.contains(QLatin1Char('|'))) return message;
  for (const TMessageTemplate& t : MessageTemplates()) {
    const QRegularExpressionMatch m = t.pattern.match(message);
    if (!m.hasMatch()) continue;
    // Capture 0 is the whole message, so the arguments start at 1, and literal i is the text that
    // follows argument i.
    QString marked = t.literals.first();
    for (int i = 1; i < t.literals.size(); ++i)
      marked += QLatin1Char('|') + m.captured(i) + QLatin1Char('|') + t.literals.at(i);
    return marked;
  }
  return message;
}

// ---- one request ------------------------------------------------------------------------------

namespace {

// Checks the first address only; RunHttpRequest tests each redirect target itself. The message
// uses toDisplayString, which leaves out a password held in the address.
void CheckSecureAddress(const QUrl& url) {
  if (url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
    throw EQivoServerException(
        1027, QStringLiteral("The service address %1 is not a secure (https) address.").arg(url.toDisplayString()));
}

// Other 3xx statuses, such as 304, are not redirects here; RunOneRequest refuses them.
bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One exchange with url, redirects not followed.
THttpReply RunOneRequest(const THttpRequest& r, const QUrl& url, const QDeadlineTimer& deadline);

}  // namespace

THttpReply RunHttpRequest(const THttpRequest& r) {
  // The wait below runs the event loop; nothing it dispatches may start a second request.
  static bool inFlight = false;
  // Tested before the flag is set and before its guard exists, so a refused call leaves the
  // running exchange's flag alone.
  if (inFlight)
    throw EQivoServerException(1032, QStringLiteral("Another exchange with the revenue office is running."));
  if (r.url.isEmpty()) throw EQivoServerException(1028, QStringLiteral("No service address configured."));
  CheckSecureAddress(r.url);

  // Set only after the address checks, because a throw from them would come before the guard that
  // clears it.
  inFlight = true;
  const TServiceExchangeScope busy;
  // Clears the flag on every way out, exceptions included; without it, one failed request would
  // block all later ones.
  struct TLanded {
    bool& flag;
    ~TLanded() { flag = false; }
  } landed{inFlight};

  // A GET follows redirects itself, so that each request names its own host; a redirect to an
  // address that is not https is refused, as is a POST's.
  const bool follow = r.followRedirects && r.method != "POST";
  QUrl url = r.url;
  // The whole call ends at its deadline, redirects and all, however the data arrives.
  const QDeadlineTimer deadline(ConfiguredDeadlineMs());
  for (int hops = 0;; ++hops) {
    THttpReply reply = RunOneRequest(r, url, deadline);
    if (!IsRedirect(reply.status)) return reply;
    QByteArray location;
    // Header names are compared without regard to case; if Location occurs more than once, the
    // last one counts.
    for (const auto& [name, value] : reply.headers)
      if (name.compare("Location", Qt::CaseInsensitive) == 0) location = value;
    if (!follow || location.isEmpty())
      throw EQivoServerException(
          1026, QStringLiteral("The service sent the request on to another address; it was not followed."));
    if (hops >= kMaxRedirects) throw ENetworkError(QStringLiteral("Too many redirects"));
    // A relative Location is resolved against the address just asked: "/b" keeps its scheme and
    // host.
    const QUrl next = url.resolved(QUrl::fromEncoded(location.trimmed()));
    if (next.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0 || next.host().isEmpty())
      throw ENetworkError(QStringLiteral("Insecure redirect"));
    url = next;
  }
}

namespace {

// Turns an unavailable module into ENetworkError, so callers meet it as they would any other
// network failure.
const TNetworkModule& NetworkModule() {
  try {
    return ProgramModule<TNetworkModule>();
  } catch (const EModuleUnavailable& e) {
    throw ENetworkError(QString::fromStdString(e.what()));
  }
}

THttpReply RunOneRequest(const THttpRequest& r, const QUrl& url, const QDeadlineTimer& deadline) {
  // Tested at each hop, so a redirect that arrives too late ends as a timeout instead of starting
  // another request.
  if (deadline.hasExpired()) throw ENetworkError(kOperationTimedOut);
  THttpExchange x;
  x.url = url;
  x.method = r.method;
  x.body = r.body;
  x.headers = r.headers;
  x.userAgent = r.userAgent;
  if (!r.proxy.trimmed().isEmpty()) {
    if (!ParseProxy(r.proxy, x.proxyHost, x.proxyPort))
      throw ENetworkError(QStringLiteral("The proxy setting %1 is not a host and port.").arg(r.proxy));
    x.proxyUser = r.proxyUser;
    x.proxyPassword = r.proxyPassword;
  }
  x.user = r.user;
  x.password = r.password;
  // A caller's own limit (an update package's declared size) only ever lowers the configured cap.
  const qint64 cap = ConfiguredMaxReplyBytes();
  // With a cap of 16777216, a caller's 1000 stays 1000, while 0 or 20000000 gives the cap.
  x.maxReplyBytes = r.maxReplyBytes > 0 ? std::min(r.maxReplyBytes, cap) : cap;
  x.timeoutMs = r.timeoutMs > 0 ? r.timeoutMs : ConfiguredTimeoutMs();
  // Each hop gets only the time that is left: of 300000 ms, a first hop of 120000 leaves 180000
  // for the second. The lower bound of 1 covers a deadline that runs out after the check above.
  x.deadlineMs = static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
  x.trustedPem = TrustedAuthoritiesText();
  // The callback below refers to this list, so it has to stay alive until exchange returns.
  const QList<TCertificatePin> pins = ConfiguredCertificatePins();
  if (!pins.isEmpty())
    x.acceptPeer = [&pins](const QByteArray& der, const QStringList& names) { return PinMatches(der, names, pins); };
  x.sent = r.sent;
  x.onProgress = r.onProgress;

  const THttpOutcome o = NetworkModule().exchange(x);
  using TEnd = THttpOutcome::TEnd;
  // Only Replied goes on to the code below; each other case throws.
  switch (o.end) {
    case TEnd::Replied: break;
    case TEnd::Cancelled: throw ECancelled();
    case TEnd::PeerRefused:
      throw EQivoServerException(1029, QStringLiteral("The server's certificate is not the one the program expects."));
    case TEnd::TimedOut: throw ENetworkError(kOperationTimedOut);
    case TEnd::TooLarge:
      throw EQivoServerException(
          1025, QStringLiteral("The reply cannot be read: it is larger than %1, the most this program reads.")
                    .arg(ByteSizeText(x.maxReplyBytes)));
    case TEnd::NoTrustedCertificate: throw NoCertificateIn(ProgramConfig::Value(kCAFileKey).trimmed());
  }
  THttpReply out;
  out.status = o.status;
  out.contentType = o.contentType;
  out.headers = o.headers;
  // A TLS error is thrown whatever the status. Otherwise a status of 400 or more is returned with
  // its body if the caller accepts it, as the SOAP transport does because SOAP faults commonly
  // arrive with status 500.
  if (o.networkError) {
    if (!o.tlsErrorText.isEmpty()) throw ENetworkError(MarkNetworkMessage(o.tlsErrorText));
    const bool httpStatusError = out.status >= 400;
    if (httpStatusError && r.acceptErrorStatus) {
      out.body = o.body;
      out.errorText = MarkNetworkMessage(o.errorText);
      return out;
    }
    throw ENetworkError(MarkNetworkMessage(o.errorText));
  }
  // The redirect statuses pass through to RunHttpRequest, which decides whether to follow them.
  if (out.status >= 300 && out.status < 400 && !IsRedirect(out.status))
    throw EQivoServerException(
        1026, QStringLiteral("The service sent the request on to another address; it was not followed."));
  out.body = o.body;
  return out;
}

}  // namespace

// ---- the SOAP transport -----------------------------------------------------------------------

THTTPReqResp::THTTPReqResp() : Agent(ProgramConfig::Value(kSoapAgentKey)) {}

void THTTPReqResp::SetURL(const QString& url) { FURL = url; }

// Posts one envelope and returns the reply's bytes. Besides what RunHttpRequest throws, it refuses
// an empty body, plain text or HTML, and an error status whose content type is not XML.
QByteArray THTTPReqResp::Execute(const QByteArray& requestBody) {
  THttpRequest r;
  r.url = QUrl(FURL);
  r.method = "POST";
  r.body = requestBody;
  r.userAgent = Agent.toUtf8();
  r.headers = {{"Content-Type", "text/xml"}, {"SOAPAction", '"' + FSoapAction.toUtf8() + '"'}, {"Accept", "*/*"}};
  // UserName and Password serve one party only: the proxy when one is set, otherwise the service
  // itself.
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
  // RunHttpRequest can throw before anything is sent; without this reset, the value of an earlier
  // call would remain.
  FRequestSent = false;
  r.sent = &FRequestSent;
  const THttpReply reply = RunHttpRequest(r);
  // Stored before the checks, so type and status can still be read after one of them throws.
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
  // An XML reply with an error status gets this far, and its error text is kept beside the
  // returned body.
  FErrorText = reply.errorText;
  return reply.body;
}

// ---- the plain client -------------------------------------------------------------------------

TQivoHTTP::TQivoHTTP() = default;

// The proxy settings are looked up on an object's first request and then kept, even when none were
// found; a later change reaches only new objects.
THttpRequest TQivoHTTP::BaseRequest(const QString& url) {
  if (!FProxyResolved) {
    QString server, port, user, password;
    if (GetProxySettings(server, port, user, password)) {
      // Joined into the "host:port" form that ParseProxy splits again.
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

// Only the exact text "POST" posts; any other method becomes a GET, and Params are not sent with
// it.
QString TQivoHTTP::Send(const QString& url, const QString& method) {
  THttpRequest r = BaseRequest(url);
  if (method == QStringLiteral("POST")) {
    QUrlQuery form;
    for (const QString& p : Params) {
      // Splits at the first "=", so "a=b=c" gives the name "a" and the value "b=c"; an entry
      // without "=" gets an empty value.
      const qsizetype eq = p.indexOf(QLatin1Char('='));
      form.addQueryItem(eq < 0 ? p : p.left(eq), eq < 0 ? QString() : p.mid(eq + 1));
    }
    r.method = "POST";
    // Fully encoded text is plain ASCII, so the conversion to Latin-1 loses nothing.
    r.body = form.toString(QUrl::FullyEncoded).toLatin1();
    r.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  } else {
    r.method = "GET";
    r.followRedirects = true;
  }
  // If the request throws, FReplyText keeps the previous reply and OnReply is not called.
  FReplyText = QString::fromUtf8(RunHttpRequest(r).body);
  if (OnReply) OnReply(FReplyText);
  return FReplyText;
}

// Returns the raw bytes, without decoding them, storing them in FReplyText or calling OnReply. The
// whole body is held in memory, so MaxReplyBytes and the configured cap bound its size.
QByteArray TQivoHTTP::Download(const QString& url, const std::function<bool(qint64, qint64)>& onProgress) {
  THttpRequest r = BaseRequest(url);
  r.onProgress = onProgress;
  r.method = "GET";
  r.followRedirects = true;
  return RunHttpRequest(r).body;
}
