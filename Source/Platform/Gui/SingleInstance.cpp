// The lock file and the local socket of the single running program.

#include "SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <cstring>

namespace {
const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kRaised = QByteArrayLiteral("raised\n");

QString DefaultFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return QDir(runtime).filePath(QStringLiteral("qivo"));
  // Without a runtime folder the shared temporary folder holds one folder per user, made
  // private; whoever made it first, it is used only when it is this user's alone.
  return QDir(QDir::tempPath()).filePath(QStringLiteral("qivo-%1").arg(::getuid()));
}

QString CannotStart(const QString& why) {
  return QStringLiteral(
             "qivo 2010 cannot start: it keeps a note that it is running in a folder of your own, and %1\n\n"
             "Remove that folder, or set XDG_RUNTIME_DIR to a folder that only you can use, and start qivo "
             "again.")
      .arg(why);
}
}  // namespace

TSingleInstance::TSingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder.isEmpty() ? DefaultFolder() : folder) {}

TSingleInstance::~TSingleInstance() {
  if (server_) server_->close();
}

QString TSingleInstance::LockPath() const { return QDir(folder_).filePath(QStringLiteral("qivo2010.lock")); }
QString TSingleInstance::SocketPath() const { return QDir(folder_).filePath(QStringLiteral("qivo2010.socket")); }

bool TSingleInstance::MakePrivateFolder() {
  const QByteArray native = QFile::encodeName(folder_);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
    error_ = CannotStart(
        QStringLiteral("the folder %1 cannot be made: %2.").arg(folder_, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) {
    error_ = CannotStart(QStringLiteral("the folder %1 cannot be examined: %2.")
                             .arg(folder_, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    error_ = CannotStart(QStringLiteral("%1 is not a folder.").arg(folder_));
    return false;
  }
  if (st.st_uid != ::getuid()) {
    error_ = CannotStart(QStringLiteral("the folder %1 belongs to another user.").arg(folder_));
    return false;
  }
  if ((st.st_mode & 07777) != 0700) {
    error_ = CannotStart(QStringLiteral("the folder %1 can be used by other users (its permissions are %2, not 700).")
                             .arg(folder_)
                             .arg(st.st_mode & 07777, 3, 8, QChar('0')));
    return false;
  }
  return true;
}

TSingleInstance::TClaim TSingleInstance::Claim() {
  error_.clear();
  if (!MakePrivateFolder()) return TClaim::Failed;
  lock_ = std::make_unique<QLockFile>(LockPath());
  lock_->setStaleLockTime(0);  // a lock is stale only when its program no longer runs
  if (!lock_->tryLock(0)) {
    const QLockFile::LockError why = lock_->error();
    lock_.reset();
    if (why != QLockFile::LockFailedError) {
      error_ = CannotStart(QStringLiteral("the file %1 cannot be made there.").arg(LockPath()));
      return TClaim::Failed;
    }
    switch (AskRunningToRaise()) {
      case TAnswer::Raised: return TClaim::RaisedRunning;
      case TAnswer::Silent:
        error_ = QStringLiteral(
            "qivo 2010 seems to be running already, but it does not answer.\n\n"
            "Wait a moment and start qivo again; if it still does not answer, end the running qivo and "
            "start qivo again.");
        return TClaim::Failed;
      case TAnswer::Unreachable: break;
    }
    error_ = QStringLiteral(
        "qivo 2010 is running already, but its window could not be brought to the front.\n\n"
        "Switch to the running qivo, or end it and start qivo again.");
    return TClaim::Failed;
  }
  QLocalServer::removeServer(SocketPath());  // a socket left by a program that died
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) return;
        if (socket->readLine() == kRaise) {
          if (raise_) raise_();
          // The answer tells the later start that this program is alive.
          socket->write(kRaised);
          socket->flush();
        }
        socket->disconnectFromServer();
      });
    }
  });
  server_->listen(SocketPath());  // without the socket the program still runs; it just cannot be raised
  return TClaim::Claimed;
}

TSingleInstance::TAnswer TSingleInstance::AskRunningToRaise() {
  // The running program may still be starting: try for a short while to reach it.
  for (int attempt = 0; attempt < 20; ++attempt) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (socket.waitForConnected(100)) {
      // A stopped or hung program accepts the connection through the system alone: only its
      // answer shows that it is alive and has raised its window.
      socket.write(kRaise);
      if (!socket.waitForBytesWritten(1000)) return TAnswer::Silent;
      QElapsedTimer waited;
      waited.start();
      while (!socket.canReadLine()) {
        const qint64 left = answerWaitMs_ - waited.elapsed();
        if (left <= 0 || !socket.waitForReadyRead(static_cast<int>(left))) break;
      }
      const bool raised = socket.canReadLine() && socket.readLine() == kRaised;
      socket.abort();
      return raised ? TAnswer::Raised : TAnswer::Silent;
    }
    QThread::msleep(100);
  }
  return TAnswer::Unreachable;
}
