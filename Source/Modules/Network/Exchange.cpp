// The network module: one HTTPS exchange over Qt's network library (NetworkModule.h).
#include "NetworkModule.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// The system's authorities, read once: reading the store takes a while.
const QList<QSslCertificate>& SystemAuthorities() {
  static const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
  return system;
}

QSslConfiguration TlsConfiguration(const QList<QSslCertificate>& extra) {
  QSslConfiguration c = QSslConfiguration::defaultConfiguration();
  c.setCaCertificates(SystemAuthorities() + extra);
  c.setPeerVerifyMode(QSslSocket::VerifyPeer);
  c.setProtocol(QSsl::TlsV1_2OrLater);
  return c;
}

// The request's body as the network layer reads it to send it. The layer sends a request again
// when the connection closes before the reply; but the office may have acted on the request that
// went out (a lodgment), so once any of the body has been read it is not given again before the
// server answers: the exchange ends as a closed connection. Only an answer (an authentication
// challenge, a redirect) lets the body be read once more.
class TSentOnceBody : public QIODevice {
 public:
  explicit TSentOnceBody(const QByteArray& body) : FBody(body) { open(QIODevice::ReadOnly); }
  bool isSequential() const override { return false; }
  qint64 size() const override { return FBody.size(); }
  bool reset() override {
    if (pos() > 0 && !FResendAllowed) {
      FResendRefused = true;
      return false;
    }
    FResendAllowed = false;
    return QIODevice::reset();
  }
  void AllowResend() { FResendAllowed = true; }
  bool ResendRefused() const { return FResendRefused; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const qint64 n = std::min(maxSize, FBody.size() - pos());
    if (n <= 0) return n < 0 ? -1 : 0;
    std::memcpy(data, FBody.constData() + pos(), static_cast<size_t>(n));
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  const QByteArray FBody;
  bool FResendAllowed = false;
  bool FResendRefused = false;
};

// The reply is taken from the network layer in pieces of at most this many bytes, so that what
// is held stays near the cap on the reply whatever the server sends.
constexpr qint64 kReadBufferBytes = 256 * 1024;

THttpOutcome Exchange(const THttpExchange& r) {
  THttpOutcome out;
  QList<QSslCertificate> extra;
  if (!r.trustedPem.isEmpty()) {
    extra = QSslCertificate::fromData(r.trustedPem, QSsl::Pem);
    if (extra.isEmpty()) {
      out.end = THttpOutcome::TEnd::NoTrustedCertificate;
      return out;
    }
  }

  TSentOnceBody requestBody(r.body);  // (outlives the manager and its reply)
  QNetworkAccessManager manager;
  if (r.proxyHost.isEmpty())
    manager.setProxy(QNetworkProxy::NoProxy);
  else
    manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, r.proxyHost, r.proxyPort, r.proxyUser, r.proxyPassword));
  // Credentials are given once; a second request for them means they were refused.
  int proxyAsks = 0, hostAsks = 0;
  QObject::connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired,
                   [&](const QNetworkProxy&, QAuthenticator* auth) {
                     if (proxyAsks++ > 0 || r.proxyUser.isEmpty()) return;
                     auth->setUser(r.proxyUser);
                     auth->setPassword(r.proxyPassword);
                     requestBody.AllowResend();
                   });
  QObject::connect(&manager, &QNetworkAccessManager::authenticationRequired, [&](QNetworkReply*, QAuthenticator* auth) {
    if (hostAsks++ > 0 || r.user.isEmpty() || !r.proxyHost.isEmpty()) return;
    auth->setUser(r.user);
    auth->setPassword(r.password);
    requestBody.AllowResend();
  });

  QNetworkRequest request(r.url);
  request.setSslConfiguration(TlsConfiguration(extra));
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  // The Host header carries the host alone.
  request.setRawHeader("Host", r.url.host(QUrl::FullyEncoded).toLatin1());
  if (!r.userAgent.isEmpty()) request.setRawHeader("User-Agent", r.userAgent);
  // Replies come as they are: a compressed reply could unpack to far more than the cap.
  request.setRawHeader("Accept-Encoding", "identity");
  for (const auto& [name, value] : r.headers) request.setRawHeader(name, value);

  QNetworkReply* reply = nullptr;
  if (r.method == "POST") {
    request.setHeader(QNetworkRequest::ContentLengthHeader, r.body.size());
    reply = manager.post(request, &requestBody);
  } else {
    reply = manager.sendCustomRequest(request, r.method, r.body);
  }
  reply->setReadBufferSize(kReadBufferBytes);

  QEventLoop loop;
  QTimer idle;
  idle.setSingleShot(true);
  idle.setInterval(r.timeoutMs);
  bool timedOut = false, tooLarge = false, peerRefused = false, cancelled = false;
  QList<QSslError> sslErrors;
  QByteArray body;
  const auto readSome = [&] {
    const qint64 available = reply->bytesAvailable();
    if (body.size() + available > r.maxReplyBytes) {
      tooLarge = true;
      reply->abort();
      return;
    }
    body += reply->readAll();
    if (r.onProgress) {
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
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
  // However the data keeps arriving, the exchange ends at its deadline.
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.setTimerType(Qt::CoarseTimer);
  QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
    timedOut = true;
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                   [&](const QList<QSslError>& errors) { sslErrors = errors; });
  // After the handshake and before the request goes out.
  QObject::connect(
      reply, &QNetworkReply::encrypted, reply,
      [&] {
        if (!r.acceptPeer) return;
        const QSslCertificate peer = reply->sslConfiguration().peerCertificate();
        if (r.acceptPeer(peer.toDer(), peer.subjectInfo(QSslCertificate::CommonName))) return;
        peerRefused = true;
        reply->abort();
      },
      Qt::DirectConnection);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
    // The server answered: the request it answered is not lost. (The network layer makes ready
    // to send it again on a redirect of its method and body, which is not followed.)
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) requestBody.AllowResend();
    bool ok = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && length > r.maxReplyBytes) {
      tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
    idle.start();
    readSome();
  });
  QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&](qint64 done, qint64 total) {
    idle.start();
    if (r.sent && total > 0 && done == total) *r.sent = true;
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  idle.start();
  if (r.deadlineMs > 0) deadline.start(r.deadlineMs);
  if (!reply->isFinished()) loop.exec();
  idle.stop();
  deadline.stop();
  if (!tooLarge && !timedOut && !peerRefused && !cancelled) readSome();

  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  out.contentType = reply->rawHeader("Content-Type");
  out.headers = reply->rawHeaderPairs();
  out.networkError = reply->error() != QNetworkReply::NoError;
  // A connection closed before the reply, whose request is not sent again: the network layer's
  // own message for a closed connection.
  out.errorText = requestBody.ResendRefused() ? QStringLiteral("Connection closed") : reply->errorString();
  if (!sslErrors.isEmpty()) out.tlsErrorText = sslErrors.first().errorString();
  delete reply;
  out.body = body;

  using TEnd = THttpOutcome::TEnd;
  out.end = cancelled     ? TEnd::Cancelled
            : peerRefused ? TEnd::PeerRefused
            : timedOut    ? TEnd::TimedOut
            : tooLarge    ? TEnd::TooLarge
                          : TEnd::Replied;
  return out;
}

}  // namespace

extern "C" QIVO_MODULE_ENTRY const TModuleTableHead* qivo_network_module() {
  static const TNetworkModule table{{TNetworkModule::kVersion, static_cast<int>(sizeof(TNetworkModule))}, &Exchange};
  return &table.head;
}
