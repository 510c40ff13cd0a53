// The lock file and the local socket of the single running program.

#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {
const QByteArray kRaise = QByteArrayLiteral("raise\n");
}

TSingleInstance::TSingleInstance(const QString& folder, QObject* parent) : QObject(parent), folder_(folder) {
  if (folder_.isEmpty()) {
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) base = QDir::tempPath();
    folder_ = QDir(base).filePath(QStringLiteral("qivo"));
  }
}

TSingleInstance::~TSingleInstance() {
  if (server_) server_->close();
}

QString TSingleInstance::LockPath() const { return QDir(folder_).filePath(QStringLiteral("qivo2010.lock")); }
QString TSingleInstance::SocketPath() const { return QDir(folder_).filePath(QStringLiteral("qivo2010.socket")); }

bool TSingleInstance::Claim() {
  QDir().mkpath(folder_);
  QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  lock_ = std::make_unique<QLockFile>(LockPath());
  lock_->setStaleLockTime(0);  // a lock is stale only when its program no longer runs
  if (!lock_->tryLock(0)) {
    lock_.reset();
    AskRunningToRaise();
    return false;
  }
  QLocalServer::removeServer(SocketPath());  // a socket left by a program that died
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().startsWith(kRaise.trimmed()) && raise_) raise_();
        socket->disconnectFromServer();
      });
    }
  });
  server_->listen(SocketPath());  // without the socket the program still runs; it just cannot be raised
  return true;
}

bool TSingleInstance::AskRunningToRaise() {
  // The running program may still be starting: try for a short while.
  for (int attempt = 0; attempt < 20; ++attempt) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (socket.waitForConnected(100)) {
      socket.write(kRaise);
      const bool written = socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      return written;
    }
    QThread::msleep(100);
  }
  return false;
}
