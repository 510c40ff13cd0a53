#include "ReturnItems.h"

#include "ResourceFiles.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QtGlobal>
#include <mutex>
#include <set>
#include <string>
#include <utility>

// Screen declarations made as the program starts compose their captions from the table, possibly
// before the compiled-in documents have registered themselves: register them here first (a second
// registration of the same documents is ignored).
static void RegisterCompiledInDocuments() { Q_INIT_RESOURCE(qivo_resources); }

namespace {
QHash<QString, TReturnItem> ReadReturnItems() {
  RegisterCompiledInDocuments();
  QHash<QString, TReturnItem> items;
  QByteArray bytes;
  try {
    bytes = LoadResourceBytes(QStringLiteral("UIMENUSECTIONS"));
  } catch (const EResNotFound&) {
    return items;
  }
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Section")) continue;
    const QXmlStreamAttributes a = xml.attributes();
    const QString number = a.value(QLatin1String("itemNumber")).toString().trimmed();
    if (number.isEmpty()) continue;
    items.insert(a.value(QLatin1String("id")).toString(), {number, a.value(QLatin1String("caption")).toString()});
  }
  return items;
}

// The kinds within an item that its screens name instead of the item's caption, by item number.
const QHash<QString, QStringList>& KindNames() {
  static const QHash<QString, QStringList> kinds{
      {QStringLiteral("T1"),
       {QStringLiteral("Dependant tax offsets"), QStringLiteral("Spouse"), QStringLiteral("Child-housekeeper"),
        QStringLiteral("Housekeeper")}},
      {QStringLiteral("T12"), {QStringLiteral("Net income from working")}},
  };
  return kinds;
}

// The pieces of a caption, and the joint between two items (an ampersand in a screen caption).
// Plain texts: captions are composed as the program starts, before any global of this file is made.
constexpr const char* kDash = " – ";
constexpr const char* kBoth = " && ";

// Keeps a composed caption for the rest of the program's life: declarations hold the pointer.
const char* KeepCaption(const QString& caption) {
  static std::mutex guard;
  static std::set<std::string> kept;
  const std::lock_guard<std::mutex> lock(guard);
  return kept.insert(caption.toStdString()).first->c_str();
}
}  // namespace

TReturnItem ReturnItemOfSection(const QString& sectionId) {
  static const QHash<QString, TReturnItem> items = ReadReturnItems();
  return items.value(sectionId);
}

QString ReturnPartOfItem(const QString& number) {
  static const std::pair<const char*, const char*> kParts[] = {
      {"IT", "Income tests"}, {"D", "Deductions"},  {"L", "Losses"},      {"T", "Tax offsets"},
      {"A", "Other items"},   {"C", "Other items"}, {"F", "Other items"}, {"M", "Medicare items"},
  };
  if (number.isEmpty()) return {};
  if (number.front().isDigit()) return QStringLiteral("Income");
  for (const auto& [prefix, part] : kParts) {
    const QString p = QLatin1String(prefix);
    if (number.size() > p.size() && number.startsWith(p) && number.at(p.size()).isDigit())
      return QString::fromUtf8(part);
  }
  return {};
}

const char* ItemScreenCaption(std::initializer_list<const char*> sectionIds) {
  QStringList numbers, captions;
  QString part;
  for (const char* id : sectionIds) {
    const TReturnItem item = ReturnItemOfSection(QLatin1String(id));
    numbers << item.number;
    captions << item.caption;
    if (part.isEmpty()) part = ReturnPartOfItem(item.number);
  }
  const QString dash = QString::fromUtf8(kDash), both = QString::fromUtf8(kBoth);
  return KeepCaption(numbers.join(both) + dash + part + dash + captions.join(both));
}

const char* ItemScreenCaption(const char* sectionId) { return ItemScreenCaption({sectionId}); }

const char* ItemScreenCaption(const char* sectionId, const char* kindName) {
  const TReturnItem item = ReturnItemOfSection(QLatin1String(sectionId));
  const QString kind = QString::fromUtf8(kindName);
  // A kind the item does not know falls back to the item's caption, so that the screen is never
  // named outside the table.
  const QString name = ItemKindNames(item.number).contains(kind) ? kind : item.caption;
  const QString dash = QString::fromUtf8(kDash);
  return KeepCaption(item.number + dash + ReturnPartOfItem(item.number) + dash + name);
}

QStringList ItemKindNames(const QString& number) { return KindNames().value(number); }
