// The single running program and the computer information.

#include "ComputerInfo.h"
#include "SingleInstance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

TEST(SingleInstance, ASecondStartRaisesTheFirst) {
  QTemporaryDir dir;
  TSingleInstance first(dir.path());
  int raised = 0;
  first.SetRaiseHandler([&] { ++raised; });
  ASSERT_EQ(first.Claim(), TSingleInstance::TClaim::Claimed);

  // The second start runs in another thread here, as it would in another process, so that
  // the first one's event loop can answer it.
  auto secondClaimed = TSingleInstance::TClaim::Claimed;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    TSingleInstance second(dir.path());
    secondClaimed = second.Claim();
  }));
  thread->start();
  QElapsedTimer wait;
  wait.start();
  while (raised == 0 && wait.elapsed() < 5000) QTest::qWait(10);
  thread->wait();
  EXPECT_EQ(secondClaimed, TSingleInstance::TClaim::RaisedRunning);
  EXPECT_EQ(raised, 1);
}

TEST(SingleInstance, ALockLeftByADeadProgramIsTakenOver) {
  QTemporaryDir dir;
  TSingleInstance next(dir.path());
  {
    QFile stale(next.LockPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("2147483000\nqivo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  }
  EXPECT_EQ(next.Claim(), TSingleInstance::TClaim::Claimed);
  // The lock and the socket live in a folder of this user only.
  EXPECT_EQ(QFileInfo(dir.path()).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
  QLocalSocket probe;
  probe.connectToServer(next.SocketPath());
  EXPECT_TRUE(probe.waitForConnected(1000));
}

TEST(SingleInstance, WithoutARuntimeFolderAPrivateFolderOfThisUserIsUsed) {
  QTemporaryDir tmp;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), tmpdir = qgetenv("TMPDIR");
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", QFile::encodeName(tmp.path()));
  {
    TSingleInstance single;
    EXPECT_EQ(single.Folder(), tmp.filePath(QStringLiteral("qivo-%1").arg(getuid())));
    EXPECT_EQ(single.Claim(), TSingleInstance::TClaim::Claimed) << single.ErrorText().toStdString();
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(single.Folder()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
  }
  qputenv("TMPDIR", tmpdir);
  if (runtime.isNull())
    qunsetenv("XDG_RUNTIME_DIR");
  else
    qputenv("XDG_RUNTIME_DIR", runtime);
}

TEST(SingleInstance, AFolderOthersCanUseIsRefusedWithTheReason) {
  QTemporaryDir tmp;
  const QString open = tmp.filePath("open"), link = tmp.filePath("link"), foreign = tmp.filePath("foreign");
  ASSERT_EQ(mkdir(QFile::encodeName(open).constData(), 0700), 0);
  ASSERT_EQ(chmod(QFile::encodeName(open).constData(), 0777), 0);
  ASSERT_TRUE(QFile::link(tmp.path(), link));
  struct Case {
    QString folder, why;
  } cases[] = {{open, "the folder " + open + " can be used by other users (its permissions are 777, not 700)."},
               {link, link + " is not a folder."}};
  for (const Case& c : cases) {
    TSingleInstance single(c.folder);
    EXPECT_EQ(single.Claim(), TSingleInstance::TClaim::Failed) << c.folder.toStdString();
    EXPECT_TRUE(single.ErrorText().startsWith("qivo 2010 cannot start: ")) << single.ErrorText().toStdString();
    EXPECT_TRUE(single.ErrorText().contains(c.why)) << single.ErrorText().toStdString();
    EXPECT_FALSE(QFile::exists(single.LockPath()));
  }
  // A folder made first by another user (only root can make one for the test).
  if (getuid() == 0) {
    ASSERT_EQ(mkdir(QFile::encodeName(foreign).constData(), 0700), 0);
    ASSERT_EQ(chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    TSingleInstance single(foreign);
    EXPECT_EQ(single.Claim(), TSingleInstance::TClaim::Failed);
    EXPECT_TRUE(single.ErrorText().contains("the folder " + foreign + " belongs to another user."));
  }
}

TEST(SingleInstance, ARunningProgramThatCannotBeRaisedIsReported) {
  QTemporaryDir dir;
  TSingleInstance second(dir.path());
  QLockFile held(second.LockPath());  // a running program that does not answer
  ASSERT_TRUE(held.tryLock(0));
  EXPECT_EQ(second.Claim(), TSingleInstance::TClaim::Failed);
  EXPECT_TRUE(
      second.ErrorText().startsWith("qivo 2010 is running already, but its window could not be brought to "
                                    "the front."));
}

// A running program that is stopped or hung still accepts the connection (the system does), but
// never answers: the second start says so instead of ending without a word.
TEST(SingleInstance, ARunningProgramThatDoesNotAnswerIsReported) {
  QTemporaryDir dir;
  TSingleInstance first(dir.path());
  int raised = 0;
  first.SetRaiseHandler([&] { ++raised; });
  ASSERT_EQ(first.Claim(), TSingleInstance::TClaim::Claimed);
  // The first program's event loop does not run while the second start waits: it is hung.
  TSingleInstance second(dir.path());
  second.SetAnswerWait(300);
  EXPECT_EQ(second.Claim(), TSingleInstance::TClaim::Failed);
  EXPECT_TRUE(second.ErrorText().startsWith("qivo 2010 seems to be running already, but it does not answer."))
      << second.ErrorText().toStdString();
  EXPECT_EQ(raised, 0);
}

// Anything but the one request is closed unanswered, and the program is not raised for it.
TEST(SingleInstance, AnythingButTheRequestIsClosedUnanswered) {
  QTemporaryDir dir;
  TSingleInstance first(dir.path());
  int raised = 0;
  first.SetRaiseHandler([&] { ++raised; });
  ASSERT_EQ(first.Claim(), TSingleInstance::TClaim::Claimed);
  for (const QByteArray& sent :
       {QByteArray("hello\n"), QByteArray("raise"), QByteArray(200, 'r'), QByteArray("raise \n")}) {
    QLocalSocket peer;
    peer.connectToServer(first.SocketPath());
    ASSERT_TRUE(peer.waitForConnected(1000));
    peer.write(sent);
    ASSERT_TRUE(peer.waitForBytesWritten(1000));
    if (!sent.contains('\n') && sent.size() < 64) peer.disconnectFromServer();
    QElapsedTimer wait;
    wait.start();
    while (peer.state() != QLocalSocket::UnconnectedState && wait.elapsed() < 3000) {
      QTest::qWait(10);
      peer.waitForReadyRead(10);
    }
    EXPECT_EQ(peer.state(), QLocalSocket::UnconnectedState) << sent.constData();
    EXPECT_EQ(peer.readAll(), QByteArray()) << sent.constData();
  }
  EXPECT_EQ(raised, 0);
}

TEST(ComputerInfo, ParsesTheSystemTexts) {
  int major = -1, minor = -1, build = -1;
  ParseKernelRelease("6.1.0-18-amd64", major, minor, build);
  EXPECT_EQ(QList<int>({major, minor, build}), QList<int>({6, 1, 0}));
  ParseKernelRelease("5.15", major, minor, build);
  EXPECT_EQ(QList<int>({major, minor, build}), QList<int>({5, 15, 0}));
  ParseKernelRelease("unknown", major, minor, build);
  EXPECT_EQ(QList<int>({major, minor, build}), QList<int>({0, 0, 0}));
  EXPECT_EQ(ParseMemTotal("MemTotal:       16318420 kB\nMemFree:  1 kB\n"), 16318420ull * 1024);
  EXPECT_EQ(ParseMemTotal("MemFree:  1 kB\n"), 0u);
  EXPECT_GT(GetPhysicalMemory(), 0u);
}
