/*
 * Accepts connections on the local host, collects the request head and either answers it with an
 * error or joins the client to its target. Serve parses the head and checks the credentials, then
 * passes the socket to Tunnel, which opens the second connection and relays in both directions.
 * All of this runs in signal handlers, so the test must keep an event loop turning while a request
 * is under way. The "tunnel" property on the client marks the handover: once it is set, Serve's
 * reader leaves the bytes to Tunnel.
 */
#pragma once
// A small HTTP proxy for the proxy tests: it answers CONNECT requests, asks for Basic
// authentication when it has a user, and then passes bytes both ways between the client and
// the target (the stand-in), so that TLS runs end to end through it. It records what it saw.

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

class TConnectProxy : public QObject {
 public:
  explicit TConnectProxy(QString user = {}, QString password = {})
      : FUser(std::move(user)), FPassword(std::move(password)) {
    connect(&FServer, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* client = FServer.nextPendingConnection()) Serve(client);
    });
  }
  quint16 Start() {
    // Port 0 lets the system pick a free port, which is known only after listen, so the caller
    // must use the returned number.
    FServer.listen(QHostAddress::LocalHost, 0);
    return FServer.serverPort();
  }

  QStringList requestLines;    // "CONNECT 127.0.0.1:1234 HTTP/1.1", ...
  QStringList authorizations;  // the Proxy-Authorization values received
  int refusals = 0;            // 407 answers given

 private:
  void Serve(QTcpSocket* client) {
    // The head may arrive in several pieces, so the bytes gathered so far must outlive each call
    // of the reader; they are freed with the socket.
    auto* buffer = new QByteArray;
    connect(client, &QObject::destroyed, this, [buffer] { delete buffer; });
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QTcpSocket::readyRead, this, [this, client, buffer] {
      if (client->property("tunnel").toBool()) return;
      *buffer += client->readAll();
      const qsizetype end = buffer->indexOf("\r\n\r\n");
      if (end < 0) return;
      const QList<QByteArray> lines = buffer->left(end).split('\n');
      const QByteArray rest = buffer->mid(end + 4);
      buffer->clear();
      requestLines << QString::fromLatin1(lines.value(0).trimmed());
      QByteArray authorization;
      for (const QByteArray& line : lines)
        if (line.toLower().startsWith("proxy-authorization:")) authorization = line.mid(20).trimmed();
      if (!authorization.isEmpty()) authorizations << QString::fromLatin1(authorization);
      const QList<QByteArray> words = lines.value(0).trimmed().split(' ');
      const QByteArray expected = "Basic " + (FUser + ':' + FPassword).toUtf8().toBase64();
      if (!FUser.isEmpty() && authorization != expected) {
        ++refusals;
        client->write(
            "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"tests\"\r\n"
            "Content-Length: 0\r\nConnection: close\r\n\r\n");
        client->disconnectFromHost();
        return;
      }
      if (words.value(0) != "CONNECT") {
        client->write("HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        client->disconnectFromHost();
        return;
      }
      const QList<QByteArray> target = words.value(1).split(':');
      Tunnel(client, QString::fromLatin1(target.value(0)), target.value(1).toUShort(), rest);
    });
  }

  void Tunnel(QTcpSocket* client, const QString& host, quint16 port, const QByteArray& early) {
    client->setProperty("tunnel", true);
    // The client is the parent, so the target's socket is deleted with it; the QPointer below
    // turns null once the client is gone.
    auto* upstream = new QTcpSocket(client);
    QPointer<QTcpSocket> c(client);
    connect(upstream, &QTcpSocket::connected, this, [c, upstream, early] {
      if (!c) return;
      c->write("HTTP/1.1 200 Connection established\r\n\r\n");
      if (!early.isEmpty()) upstream->write(early);
      connect(c, &QTcpSocket::readyRead, upstream, [c, upstream] { upstream->write(c->readAll()); });
      // Bytes that came while the target was still being reached wait in the client's buffer and
      // raise no further readyRead of their own, so they are sent on here.
      if (c->bytesAvailable()) upstream->write(c->readAll());
    });
    connect(upstream, &QTcpSocket::readyRead, this, [c, upstream] {
      if (c) c->write(upstream->readAll());
    });
    connect(upstream, &QTcpSocket::disconnected, this, [c] {
      if (c) c->disconnectFromHost();
    });
    connect(client, &QTcpSocket::disconnected, upstream, [upstream] { upstream->disconnectFromHost(); });
    upstream->connectToHost(host, port);
  }

  QTcpServer FServer;
  QString FUser;
  QString FPassword;
};
