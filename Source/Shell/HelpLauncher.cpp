// Help topics, the help mapping and the help viewer command.

#include "HelpLauncher.h"

#include "MessageService.h"
#include "ProgramConfig.h"
#include "ProgramHooks.h"
#include "ResourceFiles.h"
#include "SettingsStore.h"
#include "XMLResources.h"

#include <QDir>
#include <QProcess>
#include <utility>

namespace {
// FramedPage adds these two strings and HelpViewerArgument removes them again, so the page form
// and the viewer argument stay in step as long as both use the constants.
const QString kFramePrefix = QStringLiteral("help/frames.html?p=");
const QString kFrameSuffix = QStringLiteral("&s=client");
const QString kCommandKey = QStringLiteral("Help/Command");

// The starter lives inside the function, so it is built on the first call, and the returned
// reference lets SetHelpStarter swap it in place.
THelpStarter& Starter() {
  static THelpStarter starter = [](const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
  };
  return starter;
}

QString FramedPage(const QString& url) { return kFramePrefix + url + kFrameSuffix; }

// The "url" of the first "map" element with that id in a module element; null when none.
bool FindMapped(const QDomElement& module, const QString& id, QString& url) {
  // The first match wins when an id occurs twice. A match without a "url" attribute still returns
  // true, with url empty.
  for (QDomElement m = module.firstChildElement(QStringLiteral("map")); !m.isNull();
       m = m.nextSiblingElement(QStringLiteral("map")))
    if (m.attribute(QStringLiteral("id")) == id) {
      url = m.attribute(QStringLiteral("url"));
      return true;
    }
  return false;
}

void TellNoViewer(const QString& detail) {
  ShowMessageRequest({detail + QStringLiteral(" The help pages cannot be shown."), {}, mtInformation, mbOK, mbOK});
}
}  // namespace

void GetHelpURLFrom(const QDomDocument& Mapping, const QString& HelpId, int Module, QString& URL) {
  const QDomElement root = Mapping.documentElement();
  if (root.isNull()) return;
  URL.clear();
  const QString kModule = QStringLiteral("module");
  if (Module == hmQivo || Module == hmCGT) {
    const QString name = Module == hmQivo ? QStringLiteral("qivo") : QStringLiteral("cgt");
    // The default page is set before the search, so it stays when the module or the id is not
    // found. An id mapped to an empty url replaces it with an empty URL.
    URL = Module == hmQivo ? FramedPage(QStringLiteral("qivo/qivo_welcome_copyright-notice.xml"))
                           : FramedPage(QStringLiteral("cgt/cgt_copyright-notice.xml"));
    for (QDomElement m = root.firstChildElement(kModule); !m.isNull(); m = m.nextSiblingElement(kModule))
      if (m.attribute(kModule) == name) {
        QString url;
        if (FindMapped(m, HelpId, url)) {
          URL = url;
          if (!url.isEmpty()) URL = FramedPage(url);
        }
        // The search ends at the first module of that name, even if the id was not in it.
        break;
      }
  } else if (Module == hmAllModules) {
    for (QDomElement m = root.firstChildElement(kModule); !m.isNull(); m = m.nextSiblingElement(kModule)) {
      QString url;
      if (FindMapped(m, HelpId, url)) {
        // The first module that maps the id decides: if its url is empty, URL stays empty and
        // later modules are not asked.
        if (!url.isEmpty()) URL = FramedPage(url);
        break;
      }
    }
  }
}

void GetHelpURL(const QString& HelpId, int Module, QString& URL) {
  static const QDomDocument mapping = [] {
    if (FindResourcePath(QStringLiteral("HELPMAPPING")).isEmpty()) {
      QDomDocument empty;
      // The root element matters: GetHelpURLFrom leaves URL untouched for a document without one,
      // while this one still yields the default pages of modules 1 and 3.
      empty.setContent(QStringLiteral("<mapping/>"));
      return empty;
    }
    return TQivoXMLResource(QStringLiteral("HELPMAPPING"), true).Document();
  }();
  GetHelpURLFrom(mapping, HelpId, Module, URL);
}

QString HelpViewerArgument(const QString& URL) {
  // The copy keeps the caller's URL intact, as replace works in place. "help/frames.html?p=qivo/a
  // b.xml&s=client" becomes "HSqivo/a%20b.xml", and an empty URL becomes "HS".
  QString arg = QStringLiteral("HS") + QString(URL).replace(QChar(' '), QStringLiteral("%20"));
  arg.remove(kFramePrefix);
  arg.remove(kFrameSuffix);
  return arg;
}

QStringList HelpCommand() {
  QString command;
  {
    auto settings = OpenSettings();
    command = settings->value(kCommandKey).toString().trimmed();
  }
  // A setting made up of blanks is trimmed to nothing and so falls back to the program's
  // configuration.
  if (command.isEmpty() && ProgramConfig::IsLoaded()) command = ProgramConfig::Value(kCommandKey).trimmed();
  return QProcess::splitCommand(command);
}

void ShowHelpTopic(const QString& HelpId, int Module) {
  QString url;
  GetHelpURL(HelpId, Module, url);
  QStringList command = HelpCommand();
  // Tested before the empty check, so a refused command gets its own message and nothing is
  // started in this call, not even a configured fallback.
  if (TakeRefusedHelpCommand()) {
    TellNoViewer(QStringLiteral("The help command in your settings file (%1) was not used and has been removed: "
                                "someone other than you could change that file. Set it again if you want it.")
                     .arg(QDir::toNativeSeparators(SettingsFolder() + QStringLiteral("/qivo.ini"))));
    return;
  }
  if (command.isEmpty()) {
    TellNoViewer(QStringLiteral("No help viewer is installed."));
    return;
  }
  const QString program = command.takeFirst();
  const QString page = HelpViewerArgument(url);
  bool placed = false;
  // Replacing after the split keeps the page within its argument: "viewer -p %1" runs viewer with
  // "-p" and the page.
  for (QString& arg : command)
    if (arg.contains(QStringLiteral("%1"))) {
      arg.replace(QStringLiteral("%1"), page);
      placed = true;
    }
  if (!placed) command << page;
  if (!Starter()(program, command))
    TellNoViewer(QStringLiteral("The help viewer \"%1\" could not be started.").arg(program));
}

void ShowHelp(const QString& HelpId) { ShowHelpTopic(HelpId, hmAllModules); }

THelpStarter SetHelpStarter(THelpStarter starter) { return std::exchange(Starter(), std::move(starter)); }
const TProgramHookRegistration kStarterSeam("SetHelpStarter", "starts the help viewer itself; tests replace it");
