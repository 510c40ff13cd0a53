#include "ScreenTable.h"

#include "ChildForm.h"
#include "ProgramHooks.h"
#include "ResourceFiles.h"

#include <QHash>
#include <QMap>
#include <QStringTokenizer>
#include <QtDebug>
#include <algorithm>
#include <optional>

namespace {

struct TNamed {
  const char16_t* name;
  int value;
};
constexpr TNamed kPanels[] = {
    {u"keep", int(TScreenPanel::Keep)},
    {u"hidden", int(TScreenPanel::Hidden)},
    {u"picture", int(TScreenPanel::Picture)},
    {u"navigator", int(TScreenPanel::Navigator)},
    {u"hidden2", int(TScreenPanel::Hidden2)},
    {u"hidden9", int(TScreenPanel::Hidden9)},
    {u"after-summary", int(TScreenPanel::AfterSummary)},
    {u"address-check", int(TScreenPanel::AddressCheck)},
    {u"hide-shown", int(TScreenPanel::HideShown)},
    {u"chosen", int(TScreenPanel::Chosen)},
    {u"hidden-chosen", int(TScreenPanel::HiddenChosen)},
};
constexpr TNamed kTitles[] = {
    {u"green", int(TTitleColour::Green)},   {u"blue", int(TTitleColour::Blue)},
    {u"olive", int(TTitleColour::Olive)},   {u"purple", int(TTitleColour::Purple)},
    {u"steel", int(TTitleColour::Steel)},   {u"teal", int(TTitleColour::Teal)},
    {u"navy", int(TTitleColour::Navy)},     {u"brown", int(TTitleColour::Brown)},
    {u"violet", int(TTitleColour::Violet)},
};

template <size_t N>
std::optional<int> ValueOf(const TNamed (&names)[N], QStringView text) {
  for (const TNamed& n : names)
    if (text == QStringView(n.name)) return n.value;
  return std::nullopt;
}

// The look a line gives (what it leaves out stays unset); false for an attribute it cannot read.
struct TLineLook {
  std::optional<TScreenPanel> panel;
  std::optional<TTitleColour> title;
  std::optional<int> last;
};
bool ReadAttributes(const QList<QStringView>& words, qsizetype from, bool pageLine, TLineLook& look) {
  for (qsizetype i = from; i < words.size(); ++i) {
    const qsizetype eq = words[i].indexOf(u'=');
    if (eq <= 0) return false;
    const QStringView key = words[i].left(eq), value = words[i].mid(eq + 1);
    if (key == u"panel" && !look.panel) {
      const auto v = ValueOf(kPanels, value);
      if (!v) return false;
      look.panel = static_cast<TScreenPanel>(*v);
    } else if (key == u"title" && !look.title) {
      const auto v = ValueOf(kTitles, value);
      if (!v) return false;
      look.title = static_cast<TTitleColour>(*v);
    } else if (key == u"last" && pageLine && !look.last) {
      bool ok = false;
      const int last = value.toInt(&ok);
      if (!ok || last < 1 || last > 100) return false;
      look.last = last;
    } else {
      return false;
    }
  }
  return true;
}

// Screen numbers are page x 100 + sub-screen, pages 0 to 99.
constexpr int kHighestNumber = 9999;

}  // namespace

TScreenTable ReadScreenTable(const QString& text) {
  TScreenTable table;
  std::map<int, TLineLook> pageLines;
  std::map<int, std::pair<QStringList, TLineLook>> screens;
  const auto refuse = [&table](QStringView line, const char* why) {
    const QString problem = QStringLiteral("%1: %2").arg(QLatin1String(why), line);
    qWarning().noquote() << "Screen table: line refused:" << problem;
    table.problems << problem;
  };
  // The lines are cut as views of the text, and only the class names are copied.
  for (const QStringView raw : QStringTokenizer(text, u'\n')) {
    const QStringView line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QList<QStringView> words = line.split(u' ', Qt::SkipEmptyParts);
    const bool pageLine = words[0] == u"page";
    bool ok = false;
    const int number = words.size() >= 2 ? words[pageLine ? 1 : 0].toInt(&ok) : 0;
    if (!ok || number < 0 || number > (pageLine ? kHighestNumber / 100 : kHighestNumber)) {
      refuse(line, "not a number and a class");
      continue;
    }
    TLineLook look;
    if (!ReadAttributes(words, 2, pageLine, look)) {
      refuse(line, "an attribute it cannot read");
      continue;
    }
    if (pageLine) {
      if (!pageLines.emplace(number, look).second) refuse(line, "a second line for the page");
      continue;
    }
    QStringList classes;
    for (const QStringView name : words[1].split(u'|')) classes << name.toString();
    if (classes.contains(QString())) {
      refuse(line, "an empty class name");
      continue;
    }
    if (!screens.emplace(number, std::pair{classes, look}).second) refuse(line, "a second line for the number");
  }
  for (const auto& [number, line] : pageLines) {
    TScreenTablePage& page = table.pages[number];
    page.look = {line.panel.value_or(TScreenPanel::Keep), line.title.value_or(TTitleColour::Blue)};
    page.last = line.last.value_or(0);
  }
  std::map<int, int> highest;
  for (const auto& [number, screen] : screens) {
    const TScreenLook pageLook = table.pages[number / 100].look;
    const TLineLook& own = screen.second;
    table.entries.push_back(
        {number, screen.first, {own.panel.value_or(pageLook.panel), own.title.value_or(pageLook.title)}});
    highest[number / 100] = number % 100;
  }
  for (auto& [number, page] : table.pages) {
    const int screensLast = highest.count(number) ? highest[number] : 0;
    if (page.last != 0 && page.last < screensLast)
      refuse(QStringLiteral("page %1 last=%2").arg(number).arg(page.last), "a bound below the page's screens");
    page.last = std::max(page.last, screensLast);
  }
  return table;
}

namespace {
QHash<QString, TScreenFactory>& Registry() {
  static QHash<QString, TScreenFactory> registry;
  return registry;
}

std::optional<TScreenTable>& InstalledTable() {
  static std::optional<TScreenTable> table;
  return table;
}
}  // namespace

const TScreenTable& ScreenTable() {
  static const TScreenTable programTable =
      ReadScreenTable(QString::fromUtf8(LoadResourceBytes(QStringLiteral("SCREENTABLE.txt"))));
  return InstalledTable() ? *InstalledTable() : programTable;
}

void InstallScreenTable(TScreenTable table) { InstalledTable() = std::move(table); }
void RestoreScreenTable() { InstalledTable().reset(); }

const std::vector<TScreenTableEntry>& ScreenTableEntries() { return ScreenTable().entries; }

const TScreenTableEntry* FindScreenTableEntry(int screenNumber) {
  const auto& entries = ScreenTableEntries();
  auto it = std::lower_bound(entries.begin(), entries.end(), screenNumber,
                             [](const TScreenTableEntry& e, int n) { return e.number < n; });
  return it != entries.end() && it->number == screenNumber ? &*it : nullptr;
}

int ScreenTableLastSubScreen(int page) {
  const auto& pages = ScreenTable().pages;
  const auto it = pages.find(page);
  return it == pages.end() ? 0 : it->second.last;
}

TScreenLook ScreenLookOf(int screenNumber) {
  if (const TScreenTableEntry* e = FindScreenTableEntry(screenNumber)) return e->look;
  const auto& pages = ScreenTable().pages;
  const auto it = pages.find(screenNumber / 100);
  return it == pages.end() ? TScreenLook{} : it->second.look;
}

bool IsCGTFactoryScreen(int n) {
  return (n >= 2004 && n <= 2098) || (n >= 2100 && n <= 2119) || n == 2123 || (n >= 2125 && n <= 2199);
}

bool IsCGTModeScreen(int n) {
  return (n >= 2004 && n <= 2098) || (n >= 2100 && n <= 2119) || n == 2121 || (n >= 2123 && n <= 2199);
}

namespace {
TCGTScreenFactory& CGTFactory() {
  static TCGTScreenFactory factory = nullptr;
  return factory;
}
}  // namespace

void RegisterCGTScreenFactory(TCGTScreenFactory factory) { CGTFactory() = factory; }
const TProgramHookRegistration kCGTFactorySeam("RegisterCGTScreenFactory", [] { return CGTFactory() != nullptr; });

TChildForm* CreateRegisteredCGTScreen(int screenNumber) { return CGTFactory() ? CGTFactory()(screenNumber) : nullptr; }

bool RegisterScreenClass(const QString& className, TScreenFactory factory) {
  auto& registry = Registry();
  if (registry.contains(className)) {
    qWarning().noquote() << "Screen class registered twice:" << className;
    return false;
  }
  registry.insert(className, std::move(factory));
  return true;
}

bool IsScreenClassRegistered(const QString& className) { return Registry().contains(className); }

TChildForm* CreateScreenByClassName(const QString& className, QWidget* owner) {
  const auto it = Registry().constFind(className);
  return it == Registry().constEnd() ? nullptr : (*it)(owner);
}

void UnregisterScreenClass(const QString& className) { Registry().remove(className); }

TScreenFactory ScreenClassFactory(const QString& className) { return Registry().value(className); }
