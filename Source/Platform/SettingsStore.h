#pragma once
// Per-user settings of the program, stored as an INI file in the user's configuration folder.

#include <QSettings>
#include <QString>
#include <memory>

// The folder that holds the settings file; by default the user's configuration folder
// ("~/.config/qivo"). Tests point it at a temporary folder.
QString SettingsFolder();
// Returns the folder set before (empty: the default).
QString SetSettingsFolder(const QString& folder);

// A settings object over the program's settings file ("qivo.ini" in SettingsFolder()).
std::unique_ptr<QSettings> OpenSettings();
