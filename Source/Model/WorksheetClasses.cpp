/*
 * Turns a worksheet kind number into a collection object in two lookups: the WORKSHEETCONFIG
 * document maps the kind to a pair of class names, and a registry filled at run time maps the
 * collection's name to a factory. InstallWorksheetClasses has to fill the registry before a
 * configured kind is created, otherwise creation throws. It also hands the worksheet list routines
 * two callbacks, one testing whether a kind has an entry and one building its collection. The
 * registry can change while the program runs, whereas the configuration is kept from its first
 * successful read.
 */
#include "WorksheetClasses.h"

#include "SuperLumpSum.h"
#include "XMLResources.h"

#include <QDomElement>
#include <QHash>

namespace {
struct TRegistered {
  QString itemClass;
  TWorksheetFactory factory;
};
QHash<QString, TRegistered>& Registry() {
  static QHash<QString, TRegistered> registry;
  return registry;
}

// The compiled-in configuration, read once.
const QHash<int, TWorksheetClassEntry>& ConfiguredKinds() {
  // An exception leaves the static uninitialised, so the next call reads the resource again
  // instead of finding an empty table.
  static const QHash<int, TWorksheetClassEntry> kinds = [] {
    try {
      return ReadWorksheetConfig(TQivoXMLResource(QStringLiteral("WORKSHEETCONFIG"), true).Document());
    } catch (const EQivoXMLResourceError& e) {
      throw EWorksheetClassError(std::string("WORKSHEETCONFIG: ") + e.what());
    }
  }();
  return kinds;
}
}  // namespace

QHash<int, TWorksheetClassEntry> ReadWorksheetConfig(const QDomDocument& doc) {
  QHash<int, TWorksheetClassEntry> out;
  const QString dataItem = QStringLiteral("DataItem");
  for (QDomElement e = doc.documentElement().firstChildElement(dataItem); !e.isNull();
       e = e.nextSiblingElement(dataItem)) {
    if (!e.hasAttribute(QStringLiteral("id")) || !e.hasAttribute(QStringLiteral("worksheetClass")) ||
        !e.hasAttribute(QStringLiteral("itemClass")))
      continue;
    const QString id = e.attribute(QStringLiteral("id"));
    bool ok = false;
    // An id of "007" converts to 7 but prints back as "7", so the comparison below skips that
    // entry.
    const int kind = id.toInt(&ok);
    // Only an id written exactly as the kind's decimal text names it; the first entry counts.
    if (!ok || QString::number(kind) != id || out.contains(kind)) continue;
    out.insert(kind, {e.attribute(QStringLiteral("worksheetClass")), e.attribute(QStringLiteral("itemClass"))});
  }
  return out;
}

void RegisterWorksheetClass(const QString& worksheetClass, const QString& itemClass, TWorksheetFactory factory) {
  // Inserting under a name already present replaces its entry, so a repeated registration leaves a
  // single one.
  Registry().insert(worksheetClass, {itemClass, std::move(factory)});
}

std::optional<TWorksheetClassEntry> WorksheetClassEntry(int kind) {
  const auto& kinds = ConfiguredKinds();
  const auto it = kinds.constFind(kind);
  if (it == kinds.cend()) return std::nullopt;
  return *it;
}

std::unique_ptr<IWorksheet> CreateWorksheetOfKind(int kind) {
  const std::optional<TWorksheetClassEntry> entry = WorksheetClassEntry(kind);
  if (!entry) return nullptr;
  const auto it = Registry().constFind(entry->worksheetClass);
  if (it == Registry().cend())
    throw EWorksheetClassError(("Class " + entry->worksheetClass + " not found").toStdString());
  // The item class must match as well as the collection name; on a mismatch the error names the
  // configured item class.
  if (it->itemClass != entry->itemClass)
    throw EWorksheetClassError(("Class " + entry->itemClass + " not found").toStdString());
  return it->factory();
}

void InstallWorksheetClasses() {
  RegisterWorksheetClass(QStringLiteral("TSuperLumpSumWorksheet"), QStringLiteral("TSuperLumpSum"),
                         [] { return std::make_unique<TSuperLumpSumWorksheet>(); });
  RegisterWorksheetClass(QStringLiteral("TSuperLumpSumWorksheetPrefilled"), QStringLiteral("TSuperLumpSum"),
                         [] { return std::make_unique<TSuperLumpSumWorksheetPrefilled>(); });
  InstallClassWorksheetScheme({[](int kind) { return WorksheetClassEntry(kind).has_value(); },
                               [](int kind) { return CreateWorksheetOfKind(kind); }});
}
