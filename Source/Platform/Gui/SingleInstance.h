#pragma once
// One running program per user: the first program holds a lock file and listens on a local
// socket beside it; a second start finds the lock taken, asks the running program (through the
// socket) to raise its main window, waits a short time for its answer and ends. A program that
// holds the lock and does not answer (stopped or hung) is reported to the user. Both live in a folder of this user
// only: the folder "qivo" in the user's runtime folder ($XDG_RUNTIME_DIR), or "qivo-<user id>" in the temporary folder
// when there is none (or it names no folder). A folder that is not a real folder, belongs to another user or can be
// entered by others is never used. A lock left behind by a program that died is taken over.
// The socket is a plain Unix stream socket served from the event loop (no network library is
// loaded for it at the start): a later start writes "raise\n" and the running program answers
// "raised\n".

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;

class TSingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class TClaim {
    Claimed,        // this program is the first: it holds the lock and listens
    RaisedRunning,  // a program runs already and has been asked to raise its window
    Failed,         // neither: ErrorText says why, in words for the user
  };

  // folder: where the lock file and the socket live; empty for the default folder above.
  explicit TSingleInstance(const QString& folder = QString(), QObject* parent = nullptr);
  ~TSingleInstance() override;

  TClaim Claim();
  // Why the last Claim failed; empty after any other result.
  QString ErrorText() const { return FError; }
  // Called when a later start asks this program to come to the front.
  void SetRaiseHandler(std::function<void()> handler) { FRaise = std::move(handler); }
  // How long a later start waits for the running program's answer (milliseconds).
  void SetAnswerWait(int ms) { FAnswerWaitMs = ms; }

  QString Folder() const { return FFolder; }
  QString LockPath() const;
  QString SocketPath() const;

 private:
  enum class TAnswer { Raised, Silent, Unreachable };
  enum class TLock { Taken, Held, Unusable };
  TLock TakeLock();
  TAnswer AskRunningToRaise();
  // Makes the folder when it is missing and checks that it is this user's alone; false (and
  // FError set) when it cannot be used.
  bool MakePrivateFolder();
  QString FFolder;
  QString FError;
  int FLockFd = -1;
  // Accepts the later starts' connections and answers each.
  void AcceptConnections();
  void ServeConnection(int fd);
  bool Listen();
  int FListenFd = -1;
  QSocketNotifier* FListening = nullptr;
  std::function<void()> FRaise;
  int FAnswerWaitMs = 5000;
};
