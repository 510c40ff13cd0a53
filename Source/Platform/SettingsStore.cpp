#include "SettingsStore.h"

#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
QString g_folder;
bool g_helpCommandRefused = false;

// The one setting that names a program the program starts.
const QString kHelpCommandKey = QStringLiteral("Help/Command");
}  // namespace

QString SettingsFolder() {
  if (!g_folder.isEmpty()) return g_folder;
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/qivo");
}

QString SetSettingsFolder(const QString& folder) { return std::exchange(g_folder, folder); }

std::unique_ptr<QSettings> OpenSettings() {
  const QString folder = SettingsFolder();
  const QString file = folder + QStringLiteral("/qivo.ini");
  MakePrivateFolder(folder);
  // A settings file that someone else could have written (a link, another's file, one that others
  // may write or in a folder they may write) is made the user's own before it is read again, and
  // a help command in it is refused: it names a program that would run as this user.
  struct stat st {};
  const bool exists = ::lstat(QFile::encodeName(file).constData(), &st) == 0;
  const bool own = !exists || IsUsersOwnFile(file);
  struct stat dir {};
  const QByteArray nativeFolder = QFile::encodeName(folder);
  if (::stat(nativeFolder.constData(), &dir) == 0 && dir.st_uid == ::geteuid()) ::chmod(nativeFolder.constData(), 0700);
  if (!own && QSettings(file, QSettings::IniFormat).contains(kHelpCommandKey)) g_helpCommandRefused = true;
  PreparePrivateFile(file);
  auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
  if (!own && settings->contains(kHelpCommandKey)) {
    settings->remove(kHelpCommandKey);
    settings->sync();
  }
  return settings;
}

bool TakeRefusedHelpCommand() { return std::exchange(g_helpCommandRefused, false); }
