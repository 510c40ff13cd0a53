#pragma once
// One running program per user: the first program holds a lock file and listens on a local
// socket beside it; a second start finds the lock taken, asks the running program (through the
// socket) to raise its main window and ends. Both live in the user's private runtime folder;
// a lock left behind by a program that died is taken over.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

class TSingleInstance : public QObject {
  Q_OBJECT
 public:
  // folder: where the lock file and the socket live; empty for the user's runtime folder.
  explicit TSingleInstance(const QString& folder = QString(), QObject* parent = nullptr);
  ~TSingleInstance() override;

  // True when this program is the first: it then holds the lock and listens. Otherwise the
  // running program has been asked to raise its window and the result is false.
  bool Claim();
  // Called when a later start asks this program to come to the front.
  void SetRaiseHandler(std::function<void()> handler) { raise_ = std::move(handler); }

  QString LockPath() const;
  QString SocketPath() const;

 private:
  bool AskRunningToRaise();
  QString folder_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
  std::function<void()> raise_;
};
