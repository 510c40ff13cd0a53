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

// A settings object over the program's settings file ("qivo.ini" in SettingsFolder()). The
// folder is made 0700 and the file is the user's alone (0600), written by replacing it, never
// through a link planted at its name. A file that someone else could have written loses its help
// command (TakeRefusedHelpCommand).
std::unique_ptr<QSettings> OpenSettings();

// Whether a help command was refused since the last call: it stood in a settings file that
// someone other than its user could write.
bool TakeRefusedHelpCommand();
