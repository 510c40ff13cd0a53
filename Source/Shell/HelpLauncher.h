#pragma once
// Help: topics are decimal ids that the help mapping (resource HELPMAPPING) turns into help
// page addresses. The help viewer is a separate program, started through a configurable
// command: the user's setting "Help/Command" or, without one, "Help/Command" of the program's
// configuration file. The command is a program followed by its arguments, separated by blanks
// (a "%1" among them is replaced by the page; without one the page is added as the last
// argument). It is started directly, never through a shell, so a page address cannot change
// what runs. With no command configured, or one that cannot be started, the user is told so.

#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <functional>

// Module numbers: 0 every module in document order, 1 the main help ("qivo"), 3 the
// capital-gains help ("cgt").
constexpr int hmAllModules = 0;
constexpr int hmQivo = 1;
constexpr int hmCGT = 3;

// The help page of HelpId in Module, from the mapping document Mapping ("help/frames.html?p="
// + page + "&s=client"; a module's default page when the id is not mapped; empty for an id
// that no module maps in module 0). A document without a root leaves URL unchanged.
void GetHelpURLFrom(const QDomDocument& Mapping, const QString& HelpId, int Module, QString& URL);
// The same over the compiled-in HELPMAPPING; without that resource every id reads as not mapped.
void GetHelpURL(const QString& HelpId, int Module, QString& URL);
// The viewer's argument for an address: blanks as "%20", "HS" in front, the frame prefix and
// suffix removed.
QString HelpViewerArgument(const QString& URL);

// Shows the help page of HelpId (an empty id shows the module's default page).
void ShowHelpTopic(const QString& HelpId, int Module);
void ShowHelp(const QString& HelpId);

// The configured help command split into program and arguments; empty when none is configured.
QStringList HelpCommand();
// Starts a program with arguments, detached; false when it cannot be started. Tests replace it
// (SetHelpStarter gives back the starter it replaces, for them to put back).
using THelpStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
THelpStarter SetHelpStarter(THelpStarter starter);
