#pragma once
// The fixture of the tests that talk to the revenue office's stand-in: the stand-in on its own
// port with the program configured to talk to it (service host, trusted test authority, a short
// time-out), temporary files for every settings root and identifier file, and a snapshot of the
// field store to show that a failed exchange leaves the return alone.

#include "OfficeStandIn.h"
#include "TestSupport.h"

#include "FieldStore.h"
#include "InstallationId.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"
#include "QivoVerify.h"
#include "QtTestPrinters.h"
#include "ServiceSettings.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

// Readable failures for Qt texts.

// Every field's display text, by number (worksheets and lists included through their text).
inline QStringList FieldStoreSnapshot(std::initializer_list<int> except = {}) {
  QStringList out;
  for (int f = 1; f <= 2843; ++f) {
    if (std::find(except.begin(), except.end(), f) != except.end()) continue;
    out << QString::number(f) + QLatin1Char('=') + GetFieldAsText(f) + QLatin1Char('|') + GetFieldLstText(f);
  }
  return out;
}

class TServiceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    Messages().Clear();
    ClearServiceSessionTexts();
    ResetProxyCache();
    SetProxyCredentialsPrompt({});
    IsFirstTimeLodger = false;
    DNADataTypes.reset();
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("system"));
    QDir(dir.path()).mkpath(QStringLiteral("program"));
    ProgramConfig::SetValue(QStringLiteral("Services/MachineSettingsFile"), MachineFile());
    ProgramConfig::SetValue(QStringLiteral("Services/SystemAsidFile"),
                            dir.filePath(QStringLiteral("system/ao2010e.dll")));
    TAsid::SetProgramFolder(dir.filePath(QStringLiteral("program")));
    // The user's settings file of the test run starts empty for each test.
    QFile::remove(TQivoRegistry::SettingsFileOf(TSettingsRoot::User));
    office = std::make_unique<TOfficeStandIn>(certificate);
    ASSERT_NE(office->Start(), 0);
    ProgramConfig::SetValue(QStringLiteral("Services/Host"), office->BaseUrl());
    ProgramConfig::SetValue(QStringLiteral("Services/TrustedCAFile"), SharedTestPki().TrustedCAFile());
    ProgramConfig::SetValue(QStringLiteral("Services/CertificatePins"), QString());
    ProgramConfig::SetValue(QStringLiteral("Services/TimeoutMs"), QStringLiteral("5000"));
    ProgramConfig::SetValue(QStringLiteral("Services/MaxReplyBytes"), QString());
  }
  void TearDown() override {
    office.reset();
    TAsid::SetProgramFolder(QString());
  }

  QString MachineFile() const { return dir.filePath(QStringLiteral("machine.ini")); }
  QString VerificationUrl() const { return office->Url(QString::fromLatin1(kVerificationServicePath)); }

  // The message texts shown so far.
  QStringList Shown() const { return Messages().Texts(); }

  TServerCertificateKind certificate = TServerCertificateKind::Valid;
  QTemporaryDir dir;
  std::unique_ptr<TOfficeStandIn> office;
};
