#include "SettingsStore.h"

#include <QDir>
#include <QStandardPaths>
#include <utility>

namespace {
QString g_folder;
}

QString SettingsFolder() {
  if (!g_folder.isEmpty()) return g_folder;
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/qivo");
}

QString SetSettingsFolder(const QString& folder) { return std::exchange(g_folder, folder); }

std::unique_ptr<QSettings> OpenSettings() {
  const QString folder = SettingsFolder();
  QDir().mkpath(folder);
  return std::make_unique<QSettings>(folder + QStringLiteral("/qivo.ini"), QSettings::IniFormat);
}
