#pragma once
// The try-out office as README starts it: build/bin/qivo-office in its own process, without
// arguments, and the user's step after it: each "[Group] Key=value" line it prints set in its group
// of a copy of the program's configuration, which the program then reads. The machine's settings,
// its identifier files and the update downloads stay in the test's folder. At the end the office is
// ended and the program reads the configuration the tests started with again.
//
//   TTryOutOfficeProcess tryOut;        // a member of the fixture
//   ASSERT_NO_FATAL_FAILURE(tryOut.Start(folder));

#include "InstallationId.h"
#include "ProgramConfig.h"
#include "ServiceSettings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sys/types.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <csignal>

class TTryOutOfficeProcess {
 public:
  TTryOutOfficeProcess() = default;
  TTryOutOfficeProcess(const TTryOutOfficeProcess&) = delete;
  TTryOutOfficeProcess& operator=(const TTryOutOfficeProcess&) = delete;
  ~TTryOutOfficeProcess() {
    Stop();
    if (FConfigured) {
      ProgramConfig::LoadFile(qEnvironmentVariable("QIVO_CONFIG", TestConfigPath()));
      TAsid::SetProgramFolder(QString());
    }
  }

  // Starts the office beside the test executables' folder and waits for the keys it prints; then
  // sets them in a copy of the configuration (qivo.conf in `folder`) and makes the program read it.
  void Start(const QString& folder) {
    process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/qivo-office"));
    ASSERT_TRUE(QFileInfo(process.program()).isExecutable()) << process.program().toStdString();
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    ASSERT_TRUE(process.waitForStarted(10000));
    while (!printed.contains("Stop with Ctrl+C") && process.state() == QProcess::Running &&
           process.waitForReadyRead(20000))
      printed += process.readAllStandardOutput();
    ASSERT_TRUE(printed.contains("Stop with Ctrl+C"))
        << printed.constData() << process.readAllStandardError().constData();
    ASSERT_NO_FATAL_FAILURE(UseThePrintedKeys(folder));
  }

  // Ends the office as a user does, with Ctrl+C, so that it removes the temporary folder it made
  // for its certificate authority; an office that does not end in time is killed and its folder
  // removed here.
  void Stop() {
    if (process.state() != QProcess::NotRunning) {
      ::kill(static_cast<pid_t>(process.processId()), SIGINT);
      if (!process.waitForFinished(10000)) {
        killed = true;
        process.kill();
        process.waitForFinished(5000);
      }
    }
    QDir folder = QFileInfo(AuthorityFile()).absoluteDir();
    if (!AuthorityFile().isEmpty() && folder.dirName().startsWith(QStringLiteral("qivo-office-")))
      folder.removeRecursively();
  }
  // Stops the office and checks how it ended: by itself on Ctrl+C, with exit code 0. An office
  // that crashed, or whose sanitizer found a leak or an error, ends otherwise and fails the test
  // with what it printed on its error output.
  void StopAndExpectCleanExit() {
    Stop();
    EXPECT_FALSE(killed) << "the office did not end on Ctrl+C";
    const QByteArray said = process.readAllStandardError();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << said.constData();
    EXPECT_EQ(process.exitCode(), 0) << said.constData();
  }
  // The certificate authority the office printed (in the temporary folder it made).
  QString AuthorityFile() const { return values.value(QStringLiteral("Services/TrustedCAFile")); }

  QProcess process;
  QByteArray printed;
  QMap<QString, QString> values;  // "Group/Key" -> the value printed
  bool killed = false;            // Stop had to kill the office

 private:
  void UseThePrintedKeys(const QString& folder) {
    QFile source(TestConfigPath());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
    static const QRegularExpression printedKey(QStringLiteral("^\\[(\\w+)\\] (\\w+)=(.*)$"),
                                               QRegularExpression::MultilineOption);
    int keys = 0;
    for (auto m = printedKey.globalMatch(QString::fromUtf8(printed)); m.hasNext(); ++keys) {
      const auto key = m.next();
      QString group;
      bool set = false;
      for (QString& line : lines) {
        if (line.startsWith(QLatin1Char('['))) group = line.trimmed().mid(1).chopped(1);
        if (group == key.captured(1) && line.startsWith(key.captured(2) + QLatin1Char('='))) {
          line = key.captured(2) + QLatin1Char('=') + key.captured(3);
          set = true;
        }
      }
      EXPECT_TRUE(set) << key.captured(0).toStdString();
      values[key.captured(1) + QLatin1Char('/') + key.captured(2)] = key.captured(3);
    }
    EXPECT_EQ(keys, 4) << printed.constData();
    const QDir dir(folder);
    QFile out(dir.filePath(QStringLiteral("qivo.conf")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lines.join(QLatin1Char('\n')).toUtf8());
    out.close();
    FConfigured = true;
    ProgramConfig::LoadFile(out.fileName());
    // The machine's files of this test stay in its folder.
    dir.mkpath(QStringLiteral("program"));
    ProgramConfig::SetValue(QStringLiteral("Services/MachineSettingsFile"),
                            dir.filePath(QStringLiteral("machine.ini")));
    ProgramConfig::SetValue(QStringLiteral("Services/SystemAsidFile"), dir.filePath(QStringLiteral("system/asid")));
    ProgramConfig::SetValue(QStringLiteral("Updates/DownloadFolder"), dir.filePath(QStringLiteral("downloads")));
    TAsid::SetProgramFolder(dir.filePath(QStringLiteral("program")));
    QFile::remove(TQivoRegistry::SettingsFileOf(TSettingsRoot::User));
  }

  bool FConfigured = false;
};
