// The single running program and the computer information.

#include "ComputerInfo.h"
#include "SingleInstance.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

TEST(SingleInstance, ASecondStartRaisesTheFirst) {
  QTemporaryDir dir;
  TSingleInstance first(dir.path());
  int raised = 0;
  first.SetRaiseHandler([&] { ++raised; });
  ASSERT_TRUE(first.Claim());

  // The second start runs in another thread here, as it would in another process, so that
  // the first one's event loop can answer it.
  bool secondClaimed = true;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    TSingleInstance second(dir.path());
    secondClaimed = second.Claim();
  }));
  thread->start();
  QElapsedTimer wait;
  wait.start();
  while (raised == 0 && wait.elapsed() < 5000) QTest::qWait(10);
  thread->wait();
  EXPECT_FALSE(secondClaimed);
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
  EXPECT_TRUE(next.Claim());
  // The lock and the socket live in a folder of this user only.
  EXPECT_EQ(QFileInfo(dir.path()).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
  QLocalSocket probe;
  probe.connectToServer(next.SocketPath());
  EXPECT_TRUE(probe.waitForConnected(1000));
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
