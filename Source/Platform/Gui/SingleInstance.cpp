// The lock file and the local socket of the single running program.

#include "SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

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

// The longest line either side sends or reads.
constexpr qsizetype kMaxLine = 64;

// The address of the socket file; false when the path does not fit one.
bool SocketAddress(const QString& path, sockaddr_un& address) {
  const QByteArray native = QFile::encodeName(path);
  address = {};
  address.sun_family = AF_UNIX;
  if (native.isEmpty() || static_cast<size_t>(native.size()) >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
  return true;
}

// Waits until fd is ready for `events` or `ms` pass; false when it is not.
bool WaitFor(int fd, short events, qint64 ms) {
  pollfd p{fd, events, 0};
  int n;
  do n = ::poll(&p, 1, static_cast<int>(std::max<qint64>(0, ms)));
  while (n < 0 && errno == EINTR);
  return n > 0;
}

// Writes all of `data` within `ms`; false when it cannot.
bool WriteAll(int fd, const QByteArray& data, qint64 ms) {
  QElapsedTimer waited;
  waited.start();
  qsizetype done = 0;
  while (done < data.size()) {
    const ssize_t n = ::send(fd, data.constData() + done, static_cast<size_t>(data.size() - done), MSG_NOSIGNAL);
    if (n > 0) {
      done += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, ms - waited.elapsed())) return false;
    } else {
      return false;
    }
  }
  return true;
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
    : QObject(parent), FFolder(folder.isEmpty() ? DefaultFolder() : folder) {}

TSingleInstance::~TSingleInstance() {
  if (FListenFd >= 0) {
    delete FListening;
    ::close(FListenFd);
    ::unlink(QFile::encodeName(SocketPath()).constData());
  }
  if (FLockFd >= 0) ::close(FLockFd);
}

QString TSingleInstance::LockPath() const { return QDir(FFolder).filePath(QStringLiteral("qivo2010.lock")); }
QString TSingleInstance::SocketPath() const { return QDir(FFolder).filePath(QStringLiteral("qivo2010.socket")); }

bool TSingleInstance::MakePrivateFolder() {
  const QByteArray native = QFile::encodeName(FFolder);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
    FError = CannotStart(
        QStringLiteral("the folder %1 cannot be made: %2.").arg(FFolder, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) {
    FError = CannotStart(QStringLiteral("the folder %1 cannot be examined: %2.")
                             .arg(FFolder, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    FError = CannotStart(QStringLiteral("%1 is not a folder.").arg(FFolder));
    return false;
  }
  if (st.st_uid != ::getuid()) {
    FError = CannotStart(QStringLiteral("the folder %1 belongs to another user.").arg(FFolder));
    return false;
  }
  if ((st.st_mode & 07777) != 0700) {
    FError = CannotStart(QStringLiteral("the folder %1 can be used by other users (its permissions are %2, not 700).")
                             .arg(FFolder)
                             .arg(st.st_mode & 07777, 3, 8, QChar('0')));
    return false;
  }
  return true;
}

TSingleInstance::TClaim TSingleInstance::Claim() {
  FError.clear();
  if (!MakePrivateFolder()) return TClaim::Failed;
  switch (TakeLock()) {
    case TLock::Taken: break;
    case TLock::Unusable:
      FError = CannotStart(QStringLiteral("the file %1 cannot be made there.").arg(LockPath()));
      return TClaim::Failed;
    case TLock::Held:
      switch (AskRunningToRaise()) {
        case TAnswer::Raised: return TClaim::RaisedRunning;
        case TAnswer::Silent:
          FError = QStringLiteral(
              "qivo 2010 seems to be running already, but it does not answer.\n\n"
              "Wait a moment and start qivo again; if it still does not answer, end the running qivo and "
              "start qivo again.");
          return TClaim::Failed;
        case TAnswer::Unreachable: break;
      }
      FError = QStringLiteral(
          "qivo 2010 is running already, but its window could not be brought to the front.\n\n"
          "Switch to the running qivo, or end it and start qivo again.");
      return TClaim::Failed;
  }
  Listen();  // without the socket the program still runs; it just cannot be raised
  return TClaim::Claimed;
}

TSingleInstance::TLock TSingleInstance::TakeLock() {
  // The lock is the system's lock on the open file, held for the life of the program and dropped
  // by the system however the program ends: a lock left by a program that died is simply free.
  // The file stays when the program ends (removing it could let two later starts each lock a file
  // of that name). It holds the program's process id, host and name, one to a line.
  const QByteArray path = QFile::encodeName(LockPath());
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return TLock::Unusable;
  int locked;
  do locked = ::flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? TLock::Held : TLock::Unusable;
  }
  const QByteArray note =
      QByteArray::number(static_cast<qint64>(::getpid())) + "\nqivo\n" + QSysInfo::machineHostName().toUtf8() + '\n';
  if (::ftruncate(fd, 0) == 0) {
    qsizetype done = 0;
    while (done < note.size()) {
      const ssize_t n = ::write(fd, note.constData() + done, static_cast<size_t>(note.size() - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // the note is for people; the lock holds without it
      done += n;
    }
  }
  FLockFd = fd;
  return TLock::Taken;
}

bool TSingleInstance::Listen() {
  sockaddr_un address;
  if (!SocketAddress(SocketPath(), address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  ::unlink(address.sun_path);  // a socket left by a program that died
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // The folder is this user's alone; the socket is made so too.
  if (!bound || ::chmod(address.sun_path, 0600) != 0 || ::listen(fd, 8) != 0) {
    if (bound) ::unlink(address.sun_path);
    ::close(fd);
    return false;
  }
  FListenFd = fd;
  FListening = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(FListening, &QSocketNotifier::activated, this, &TSingleInstance::AcceptConnections);
  return true;
}

void TSingleInstance::AcceptConnections() {
  for (;;) {
    const int fd = ::accept4(FListenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // none left (or none to be had now)
    }
    ServeConnection(fd);
  }
}

void TSingleInstance::ServeConnection(int fd) {
  // One line in, the answer out, and the connection closed; a peer that sends another line, a
  // line too long, or closes before its line ends is closed without an answer.
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  auto line = std::make_shared<QByteArray>();
  connect(notifier, &QSocketNotifier::activated, this, [this, notifier, fd, line] {
    char buffer[kMaxLine];
    bool done = false;
    for (;;) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      if (n <= 0) {
        done = true;
        break;
      }
      line->append(buffer, n);
      if (line->contains('\n') || line->size() > kMaxLine) {
        done = true;
        break;
      }
    }
    if (!done) return;
    if (line->left(line->indexOf('\n') + 1) == kRaise) {
      if (FRaise) FRaise();
      // The answer tells the later start that this program is alive.
      WriteAll(fd, kRaised, 1000);
    }
    notifier->setEnabled(false);
    notifier->deleteLater();
    ::close(fd);
  });
}

TSingleInstance::TAnswer TSingleInstance::AskRunningToRaise() {
  sockaddr_un address;
  if (!SocketAddress(SocketPath(), address)) return TAnswer::Unreachable;
  // The running program may still be starting: try for a short while to reach it.
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return TAnswer::Unreachable;
    int connected;
    do connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (connected != 0 && errno == EINTR);
    if (connected == 0) {
      // A stopped or hung program accepts the connection through the system alone: only its
      // answer shows that it is alive and has raised its window.
      if (!WriteAll(fd, kRaise, 1000)) {
        ::close(fd);
        return TAnswer::Silent;
      }
      QElapsedTimer waited;
      waited.start();
      QByteArray answer;
      while (!answer.contains('\n') && answer.size() <= kMaxLine) {
        char buffer[kMaxLine];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
          answer.append(buffer, n);
        } else if (n < 0 && errno == EINTR) {
          continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
          if (!WaitFor(fd, POLLIN, FAnswerWaitMs - waited.elapsed())) break;
        } else {
          break;
        }
      }
      ::close(fd);
      const bool raised = answer.left(answer.indexOf('\n') + 1) == kRaised;
      return raised ? TAnswer::Raised : TAnswer::Silent;
    }
    ::close(fd);
    QThread::msleep(100);
  }
  return TAnswer::Unreachable;
}
