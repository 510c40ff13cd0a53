#include "ReturnItems.h"

#include "ResourceFiles.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {
QHash<QString, TReturnItem> ReadReturnItems() {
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
}  // namespace

TReturnItem ReturnItemOfSection(const QString& sectionId) {
  static const QHash<QString, TReturnItem> items = ReadReturnItems();
  return items.value(sectionId);
}
