#pragma once
// The table of the network module (libqivo-network.so), the one part of the program that links
// Qt's network library: one HTTPS exchange, redirects not followed. HttpsClient.cpp is the
// program's side of it: it reads the configuration, follows redirects, checks the certificate
// pins and turns what ended the exchange into the program's errors.

#include "ProgramModules.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

struct THttpExchange {
  QUrl url;
  QByteArray method;
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;  // sent as given, after the module's own
  QByteArray userAgent;
  // The HTTP proxy; an empty host: none.
  QString proxyHost;
  quint16 proxyPort = 0;
  QString proxyUser, proxyPassword;
  // Credentials of the request itself (given only when there is no proxy).
  QString user, password;
  qint64 maxReplyBytes = 0;
  int timeoutMs = 0;
  // The whole exchange ends this long after it starts, however the data arrives (TEnd::TimedOut).
  int deadlineMs = 0;
  // Authorities trusted beside the system's: PEM text, empty for none.
  QByteArray trustedPem;
  // Asked after the handshake and before the request goes out, with the server's certificate
  // (DER) and its subject's common names; false ends the exchange (TEnd::PeerRefused).
  std::function<bool(const QByteArray& der, const QStringList& commonNames)> acceptPeer;
  // Set once the whole request body has gone out; may be null.
  bool* sent = nullptr;
  // As data arrives: the bytes received so far and the total announced (-1: not said); false
  // ends the exchange (TEnd::Cancelled).
  std::function<bool(qint64 received, qint64 total)> onProgress;
};

struct THttpOutcome {
  enum class TEnd {
    Replied,               // a reply came (its status may be an error: see networkError)
    Cancelled,             // onProgress said no
    PeerRefused,           // acceptPeer said no
    TimedOut,              // no data for timeoutMs, or deadlineMs passed
    TooLarge,              // the reply was announced or grew beyond maxReplyBytes
    NoTrustedCertificate,  // trustedPem holds no certificate
  };
  TEnd end = TEnd::Replied;
  int status = 0;
  QByteArray contentType;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  // The network layer's error, when there was one: its message, and the first TLS error's.
  bool networkError = false;
  QString errorText;
  QString tlsErrorText;
};

struct TNetworkModule {
  static constexpr const char* kModule = "network";
  static constexpr const char* kEntry = "qivo_network_module";
  static constexpr int kVersion = 2;

  TModuleTableHead head;
  // One exchange; runs the event loop until it ends.
  THttpOutcome (*exchange)(const THttpExchange& request);
};
