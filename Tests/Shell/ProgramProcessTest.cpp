// The program itself, started as a user starts it: a second start while the first runs raises the
// first and ends at once, before its own window is made. Its start has work on other threads by
// then (the fonts' thread fills the toolkit's font database as the application object is made), and
// that work must be over before the application object goes, whichever way main() returns.

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {
QString Program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/qivo"); }

// The program's folders (settings, data, the one-program lock and socket) in `home` alone.
QProcessEnvironment ProgramEnvironment(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
    env.insert(QString::fromLatin1(name), home);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return env;
}
}  // namespace

TEST(ProgramProcess, ASecondStartRaisesTheFirstAndEndsCleanlyEachTime) {
  ASSERT_TRUE(QFileInfo(Program()).isExecutable()) << Program().toStdString();
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcess first;
  first.setProcessEnvironment(ProgramEnvironment(home.path()));
  first.start(Program(), {});
  ASSERT_TRUE(first.waitForStarted(10000));
  // The first holds the claim once its socket is there to be raised through.
  const QString socket = home.filePath(QStringLiteral("qivo/qivo2010.socket"));
  for (QDeadlineTimer deadline(15000); !QFileInfo::exists(socket) && !deadline.hasExpired();) QThread::msleep(20);
  ASSERT_TRUE(QFileInfo::exists(socket)) << first.readAllStandardError().toStdString();

  // Several times: the second start's threads and its return race, and a crash may not come at once.
  for (int start = 0; start < 5; ++start) {
    SCOPED_TRACE(start);
    QProcess second;
    second.setProcessEnvironment(ProgramEnvironment(home.path()));
    second.start(Program(), {});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit) << second.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  }
  EXPECT_EQ(first.state(), QProcess::Running);
  first.kill();
  first.waitForFinished(10000);
}
