#include "ScreenTable.h"

#include "ChildForm.h"
#include "ProgramHooks.h"
#include "ResourceFiles.h"

#include <QHash>
#include <QMap>
#include <QStringTokenizer>
#include <QtDebug>
#include <algorithm>

namespace {

// Read once, at the first screen: the lines are cut as views of the text, and only the class
// names are copied.
std::vector<TScreenTableEntry> ReadScreenTable() {
  std::vector<TScreenTableEntry> entries;
  const QString text = QString::fromUtf8(LoadResourceBytes(QStringLiteral("SCREENTABLE.txt")));
  for (const QStringView raw : QStringTokenizer(text, u'\n')) {
    const QStringView line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QList<QStringView> parts = line.split(u' ', Qt::SkipEmptyParts);
    bool ok = false;
    const int number = parts.isEmpty() ? 0 : parts[0].toInt(&ok);
    if (!ok || parts.size() != 2) {
      qWarning().noquote() << "Screen table: line ignored:" << line;
      continue;
    }
    QStringList classes;
    for (const QStringView name : parts[1].split(u'|')) classes << name.toString();
    entries.push_back({number, classes});
  }
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  return entries;
}

QHash<QString, TScreenFactory>& Registry() {
  static QHash<QString, TScreenFactory> registry;
  return registry;
}

}  // namespace

const std::vector<TScreenTableEntry>& ScreenTableEntries() {
  static const std::vector<TScreenTableEntry> entries = ReadScreenTable();
  return entries;
}

const TScreenTableEntry* FindScreenTableEntry(int screenNumber) {
  const auto& entries = ScreenTableEntries();
  auto it = std::lower_bound(entries.begin(), entries.end(), screenNumber,
                             [](const TScreenTableEntry& e, int n) { return e.number < n; });
  return it != entries.end() && it->number == screenNumber ? &*it : nullptr;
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
