/*
 * Reads the settings file into one process-wide table and answers look-ups from it. Load picks the
 * first candidate that exists and hands it to LoadFile, which finishes its checks before it
 * touches the shared table, file name and flag. No lock guards these, so loading and SetValue must
 * not run while another thread reads.
 */
#include "ProgramConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

namespace {
QHash<QString, QString> g_values;
QString g_file;
bool g_loaded = false;

QStringList Candidates() {
  QStringList c;
  const QString env = qEnvironmentVariable("QIVO_CONFIG");
  if (!env.isEmpty()) c << env;
  // Qt can tell the program's folder only once the application object exists; before that this
  // candidate is left out.
  if (QCoreApplication::instance()) c << QCoreApplication::applicationDirPath() + QStringLiteral("/qivo.conf");
  c << QStringLiteral("/etc/qivo/qivo.conf");
  return c;
}
}  // namespace

namespace ProgramConfig {

const std::vector<TRequiredSetting>& RequiredSettings() {
  static const std::vector<TRequiredSetting> settings = {
      // The character sequences of the key-text derivation (file cipher, settings, signatures).
      {"Keys/DeriveKeyTextA", 10},
      {"Keys/DeriveKeyTextB", 35},
      // The web services: the settings' pass phrase, the signature's key prefix, the message
      // namespaces, the texts of the request header, the settings' files and group.
      {"Keys/SettingsPassPhrase", 13},
      {"Keys/SignatureKeyPrefix", 18},
      {"Services/Namespace", 0},
      {"Services/AuthNamespace", 0},
      {"Services/HeaderUserName", 5},
      {"Services/HeaderPassword", 8},
      {"Services/HeaderUserAgent", 12},
      {"Services/HttpUserAgent", 12},
      {"Services/MachineSettingsFile", 0},
      {"Services/SettingsKey", 25},
      {"Services/SystemAsidFile", 0},
  };
  return settings;
}

void LoadFile(const QString& path) {
  if (!QFileInfo(path).isReadable())
    throw EProgramConfigError(QStringLiteral("The configuration file %1 cannot be read.").arg(path).toStdString());
  QSettings s(path, QSettings::IniFormat);
  if (s.status() != QSettings::NoError)
    throw EProgramConfigError(QStringLiteral("The configuration file %1 is damaged.").arg(path).toStdString());
  QHash<QString, QString> values;
  // QSettings reads an unquoted value with commas as a list, and toString of a list of several
  // items is empty, so such a value needs quotes in the file.
  for (const QString& k : s.allKeys()) values.insert(k, s.value(k).toString());
  for (const TRequiredSetting& r : RequiredSettings()) {
    const QString key = QString::fromLatin1(r.key);
    const QString value = values.value(key);
    if (value.isEmpty())
      throw EProgramConfigError(
          QStringLiteral("The configuration file %1 lacks the setting %2.").arg(path, key).toStdString());
    // Counted in UTF-16 units: for length 10, nine or eleven are refused; 0 skips this test.
    if (r.length > 0 && value.size() != r.length)
      throw EProgramConfigError(
          QStringLiteral("The setting %1 of the configuration file has the wrong length.").arg(key).toStdString());
  }
  g_values = std::move(values);
  g_file = path;
  g_loaded = true;
}

void Load() {
  const QStringList candidates = Candidates();
  for (const QString& c : candidates) {
    // Existence alone decides: a file that is there but unreadable or damaged makes LoadFile
    // throw, and no later candidate is tried.
    if (QFileInfo::exists(c)) {
      LoadFile(c);
      return;
    }
  }
  throw EProgramConfigError(QStringLiteral("The configuration file qivo.conf was not found (looked for %1).")
                                .arg(candidates.join(QStringLiteral(", ")))
                                .toStdString());
}

bool IsLoaded() { return g_loaded; }
QString FileName() { return g_file; }

QString Value(const QString& key) { return g_values.value(key); }

QString RequiredValue(const QString& key) {
  auto it = g_values.constFind(key);
  // A key present with an empty value counts as absent.
  if (it == g_values.constEnd() || it->isEmpty())
    throw EProgramConfigError(
        QStringLiteral("The configuration file %1 lacks the setting %2.").arg(g_file, key).toStdString());
  return *it;
}

// Skips LoadFile's checks and leaves IsLoaded as it was; a later successful load replaces the
// whole table, this value included.
void SetValue(const QString& key, const QString& value) { g_values.insert(key, value); }

}  // namespace ProgramConfig
