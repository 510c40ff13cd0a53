#include "StoredDownload.h"

#include "DateText.h"
#include "FieldStore.h"
#include "QivoFields.h"
#include "ResourceFiles.h"

#include <QRegularExpression>

namespace {
// Parses a stored document without resolving anything outside it.
bool ParseDocument(const QString& text, QDomDocument& doc) { return doc.setContent(text, true); }

QString LocalName(const QDomElement& e) { return e.localName().isEmpty() ? e.tagName() : e.localName(); }
}  // namespace

TStoredDownload::TStoredDownload(int listField) {
  const QStringList* lines = GetFieldLst(listField);
  if (!lines || lines->isEmpty() || !ParseDocument(lines->join(QLatin1Char('\n')), FDocument)) return;
  const QDomElement root = FDocument.documentElement();
  if (LocalName(root) != QLatin1String("Root")) return;
  FData = root.firstChildElement();
}

QDomElement ChildElement(const QDomElement& parent, const QString& localName) {
  for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
    if (LocalName(e) == localName) return e;
  return {};
}

std::vector<QDomElement> ArrayItems(const QDomElement& wrapper) {
  std::vector<QDomElement> items;
  for (QDomElement e = wrapper.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) items.push_back(e);
  return items;
}

std::optional<QString> ItemText(const QDomElement& parent, const QString& name) {
  const QDomElement item = ChildElement(parent, name);
  if (item.isNull()) return std::nullopt;
  return ChildElement(item, QStringLiteral("Value")).text();
}

QDate ItemDate(const QDomElement& parent, const QString& name) {
  const std::optional<QString> text = ItemText(parent, name);
  if (!text) return {};
  static const QRegularExpression kDate(QStringLiteral("^\\s*(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})"));
  const QRegularExpressionMatch m = kDate.match(*text);
  return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
}

QString PrefillItemAttribute(const QString& attrName, const QString& itemId) {
  QString text;
  if (const QStringList* copy = GetFieldLst(2330)) {
    text = copy->join(QLatin1Char('\n'));
  } else {
    try {
      text = QString::fromUtf8(LoadResourceBytes(QStringLiteral("PREFILLCONFIG")));
    } catch (const EResNotFound&) {
      return {};  // the shipped configuration holds no download dates
    }
  }
  QDomDocument doc;
  if (!ParseDocument(text, doc)) return {};
  QString value;
  const QDomElement prefill = ChildElement(doc.documentElement(), QStringLiteral("Prefill"));
  for (QDomElement item = prefill.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
    if (item.attribute(QStringLiteral("id")) == itemId) value = item.attribute(attrName);
  return value;
}

std::optional<double> PrefillItemDownloadDay(const QString& itemId) {
  const QDate d = ParseShortDate(PrefillItemAttribute(QStringLiteral("lastDownloaded"), itemId).trimmed());
  if (!d.isValid()) return std::nullopt;
  return DateToDayNumber(d);
}

QString FormatThousands(double value) {
  QString text = FormatFixed(value, 2);
  const bool negative = text.startsWith(QLatin1Char('-'));
  if (negative) text.remove(0, 1);
  for (qsizetype i = text.indexOf(QLatin1Char('.')) - 3; i > 0; i -= 3) text.insert(i, QLatin1Char(','));
  return negative ? QLatin1Char('-') + text : text;
}
