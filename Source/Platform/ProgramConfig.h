#pragma once
// The program's own configuration file, installed beside the program ("qivo.conf"). It holds
// every key, pass phrase, seed and other built-in value, so that none stands in the source.
// Read once at start-up; its values are never logged or shown.
//
// Where it is found, first match wins: the file named by the environment variable
// QIVO_CONFIG; "qivo.conf" beside the program; "/etc/qivo/qivo.conf".

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

class EProgramConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace ProgramConfig {
// A setting the program cannot run without, and the length its value must have (0: any
// length, but not empty).
struct TRequiredSetting {
  const char* key;
  int length;
};
const std::vector<TRequiredSetting>& RequiredSettings();

// Loads the configuration file; throws EProgramConfigError naming the file when none can be
// read, and naming the setting when one of RequiredSettings is missing, empty or of the wrong
// length, so that the program refuses to start rather than refuse every save later.
void Load();
// Loads a given file, with the same checks; a file that fails them leaves the configuration
// loaded before.
void LoadFile(const QString& path);
bool IsLoaded();
QString FileName();
// A value such as "Keys/FileCipherSalt"; empty when absent.
QString Value(const QString& key);
// A value that must be present; throws EProgramConfigError naming the key (never the value).
QString RequiredValue(const QString& key);
// Overrides a value in memory (tests).
void SetValue(const QString& key, const QString& value);
}  // namespace ProgramConfig
