// The network module: one HTTPS exchange over Qt's network library (NetworkModule.h).
#include "NetworkModule.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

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
                   });
  QObject::connect(&manager, &QNetworkAccessManager::authenticationRequired, [&](QNetworkReply*, QAuthenticator* auth) {
    if (hostAsks++ > 0 || r.user.isEmpty() || !r.proxyHost.isEmpty()) return;
    auth->setUser(r.user);
    auth->setPassword(r.password);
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

  QNetworkReply* reply =
      r.method == "POST" ? manager.post(request, r.body) : manager.sendCustomRequest(request, r.method, r.body);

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
  if (!reply->isFinished()) loop.exec();
  idle.stop();
  if (!tooLarge && !timedOut && !peerRefused && !cancelled) readSome();

  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  out.contentType = reply->rawHeader("Content-Type");
  out.headers = reply->rawHeaderPairs();
  out.networkError = reply->error() != QNetworkReply::NoError;
  out.errorText = reply->errorString();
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
