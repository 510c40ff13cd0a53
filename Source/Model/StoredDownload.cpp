#include "StoredDownload.h"

#include "BoundedXmlReader.h"
#include "ConvertError.h"
#include "DateText.h"
#include "FieldStore.h"
#include "QivoFields.h"
#include "ResourceFiles.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace {
// The element tree of a stored document, read without recursion; null when the text is not a
// well-formed document. Throws EXmlRefused when the program's reader refuses it.
std::unique_ptr<TStoredNode> ParseDocument(const QString& text) {
  TBoundedXmlReader xml(text);
  auto root = std::make_unique<TStoredNode>();
  std::vector<TStoredNode*> open;
  while (!xml.AtEnd()) {
    switch (xml.ReadNext()) {
      case QXmlStreamReader::StartElement: {
        TStoredNode* node = open.empty() ? root.get() : &open.back()->children.emplace_back();
        node->name = xml.Xml().name().toString();
        open.push_back(node);
        break;
      }
      case QXmlStreamReader::Characters:
        if (!open.empty()) open.back()->text += xml.Xml().text();
        break;
      case QXmlStreamReader::EndElement:
        if (!open.empty()) open.pop_back();
        break;
      default: break;
    }
  }
  return xml.Xml().hasError() || root->name.isEmpty() ? nullptr : std::move(root);
}
}  // namespace

const QString kStoredDownloadRefusedText = QStringLiteral(
    "The pre-fill information stored with this return cannot be read: it is not data this program stores "
    "(it is nested too deeply, or holds too many attributes, too long a name or a document type). Download "
    "your pre-fill information again to replace it.");

TStoredDownload::TStoredDownload(int listField, TStoredRefusal onRefusal) {
  const QStringList* lines = GetFieldLst(listField);
  if (!lines || lines->isEmpty()) return;
  // The trees of the parts read last, by list field: a model is loaded again before every
  // print, mostly from parts that did not change.
  struct TParsed {
    QStringList lines;
    std::shared_ptr<const TStoredNode> root;
    bool refused = false;
  };
  thread_local QHash<int, TParsed> parsed;
  TParsed& last = parsed[listField];
  if (last.lines.isEmpty() || last.lines != *lines) {
    last.lines = *lines;
    last.root.reset();
    last.refused = false;
    try {
      last.root = ParseDocument(lines->join(QLatin1Char('\n')));
    } catch (const EXmlRefused&) {
      last.refused = true;
    }
  }
  if (last.refused && onRefusal == TStoredRefusal::Throw) throw EStoredDownloadRefused();
  FRoot = last.root;
  if (!FRoot || FRoot->name != QLatin1String("Root") || FRoot->children.empty()) return;
  FData = &FRoot->children.front();
}

TStoredElement ChildElement(const TStoredElement& parent, const QString& localName) {
  if (parent.IsNull()) return {};
  for (const TStoredNode& child : parent.Node()->children)
    if (child.name == localName) return TStoredElement(&child);
  return {};
}

std::vector<TStoredElement> ArrayItems(const TStoredElement& wrapper) {
  std::vector<TStoredElement> items;
  if (wrapper.IsNull()) return items;
  items.reserve(wrapper.Node()->children.size());
  for (const TStoredNode& child : wrapper.Node()->children) items.emplace_back(&child);
  return items;
}

std::optional<QString> ItemText(const TStoredElement& parent, const QString& name) {
  const TStoredElement item = ChildElement(parent, name);
  if (item.IsNull()) return std::nullopt;
  const TStoredElement value = ChildElement(item, QStringLiteral("Value"));
  return value.IsNull() ? QString() : value.Node()->text;
}

namespace {
// The attributes of the data items of a pre-fill configuration's first Prefill element, by
// id (the last item of an id decides); none when the document is not well formed.
QHash<QString, QXmlStreamAttributes> ReadPrefillItems(const QString& text) {
  QHash<QString, QXmlStreamAttributes> items;
  try {
    TBoundedXmlReader xml(text);
    int prefillDepth = -1;
    while (!xml.AtEnd()) {
      switch (xml.ReadNext()) {
        case QXmlStreamReader::StartElement:
          if (prefillDepth < 0 && xml.Depth() == 2 && xml.Xml().name() == QLatin1String("Prefill"))
            prefillDepth = xml.Depth();
          else if (prefillDepth > 0 && xml.Depth() == prefillDepth + 1)
            items.insert(xml.Xml().attributes().value(QLatin1String("id")).toString(), xml.Xml().attributes());
          break;
        case QXmlStreamReader::EndElement:
          if (xml.Depth() + 1 == prefillDepth) prefillDepth = 0;  // only the first Prefill element counts
          break;
        default: break;
      }
    }
    if (xml.Xml().hasError()) items.clear();
  } catch (const EXmlRefused&) {
    items.clear();  // (the print screen tells the user that the copy cannot be read)
  }
  return items;
}

QDate ParseItemDate(const QString& text) {
  static const QRegularExpression kDate(QStringLiteral("^\\s*(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})"));
  const QRegularExpressionMatch m = kDate.match(text);
  return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
}
}  // namespace

QDate ItemDate(const TStoredElement& parent, const QString& name) {
  const std::optional<QString> text = ItemText(parent, name);
  return text ? ParseItemDate(*text) : QDate();
}

TStoredElement ChildElementAt(const TStoredElement& parent, const QString& path) {
  TStoredElement e = parent;
  for (const QStringView step : QStringView(path).split(QLatin1Char('/'))) {
    if (e.IsNull()) break;
    e = ChildElement(e, step.toString());
  }
  return e;
}

std::optional<QString> ItemTextAt(const TStoredElement& parent, const QString& path) {
  const TStoredElement item = ChildElementAt(parent, path);
  if (item.IsNull()) return std::nullopt;
  const TStoredElement value = ChildElement(item, QStringLiteral("Value"));
  return value.IsNull() ? QString() : value.Node()->text;
}

double DownloadedAmount(const QString& decimalText) {
  bool ok = false;
  const double v = decimalText.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v))
    throw EConvertError(("'" + decimalText + "' is not a valid decimal value").toStdString());
  return v;
}

QDate DownloadedDate(const QString& text) {
  const QDate d = ParseItemDate(text);
  if (!d.isValid()) throw EConvertError(("'" + text + "' is not a valid date").toStdString());
  return d;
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
  // The configuration is read again only when its text changed since the last question.
  struct TItems {
    QString text;
    QHash<QString, QXmlStreamAttributes> byId;
  };
  thread_local TItems items;
  if (text != items.text) {
    items.text = text;
    items.byId = ReadPrefillItems(text);
  }
  return items.byId.value(itemId).value(attrName).toString();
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
