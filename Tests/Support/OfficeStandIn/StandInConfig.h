#pragma once
// Points the program at a running stand-in of the revenue office: the service host, the test
// certificate authority, a short time-out, and the settings and identifier files in a
// temporary folder (the tests of screens that contact the office use it with their own frame).

#include "OfficeStandIn.h"

#include "InstallationId.h"
#include "ProgramConfig.h"
#include "ServiceSettings.h"

#include <QDir>
#include <QFile>
#include <QString>

inline void ConfigureForStandIn(const TOfficeStandIn& office, const QString& folder) {
  QDir(folder).mkpath(QStringLiteral("program"));
  ProgramConfig::SetValue(QStringLiteral("Services/MachineSettingsFile"), folder + QStringLiteral("/machine.ini"));
  ProgramConfig::SetValue(QStringLiteral("Services/SystemAsidFile"), folder + QStringLiteral("/asid.dll"));
  TAsid::SetProgramFolder(folder + QStringLiteral("/program"));
  QFile::remove(TQivoRegistry::SettingsFileOf(TSettingsRoot::User));
  ProgramConfig::SetValue(QStringLiteral("Services/Host"), office.BaseUrl());
  ProgramConfig::SetValue(QStringLiteral("Services/TrustedCAFile"), SharedTestPki().TrustedCAFile());
  ProgramConfig::SetValue(QStringLiteral("Services/CertificatePins"), QString());
  ProgramConfig::SetValue(QStringLiteral("Services/TimeoutMs"), QStringLiteral("5000"));
  ProgramConfig::SetValue(QStringLiteral("Services/MaxReplyBytes"), QString());
}
