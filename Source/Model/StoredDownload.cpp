#include "StoredDownload.h"

#include "BoundedXmlReader.h"
#include "ConvertError.h"
#include "DateText.h"
#include "FieldStore.h"
#include "QivoFields.h"
#include "ResourceFiles.h"
#include "XMLResources.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace {
// The element tree of a stored document, read without recursion, and its number of elements;
// null when the text is not a well-formed document. Throws EXmlRefused when the program's reader
// refuses it.
std::unique_ptr<TStoredNode> ParseDocument(const QString& text, const TXmlReadLimits& limits, int& elements) {
  TBoundedXmlReader xml(text, limits);
  auto root = std::make_unique<TStoredNode>();
  std::vector<TStoredNode*> open;
  while (!xml.AtEnd()) {
    switch (xml.ReadNext()) {
      case QXmlStreamReader::StartElement: {
        ++elements;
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
    "(it is too large or nested too deeply, or holds too many elements, attributes or namespace declarations, "
    "too long a name or a document type). Download your pre-fill information again to replace it.");

namespace {
thread_local TStoredDownloadBudget* t_budget = nullptr;
}  // namespace

TStoredDownloadBudget::TStoredDownloadBudget() : FOuter(t_budget == nullptr) {
  if (FOuter) t_budget = this;
}

TStoredDownloadBudget::~TStoredDownloadBudget() {
  if (FOuter) t_budget = nullptr;
}

TStoredDownloadBudget* TStoredDownloadBudget::Current() { return t_budget; }

TXmlReadLimits TStoredDownloadBudget::Left() const {
  TXmlReadLimits left = kStoredDownloadLimits;
  left.maxBytes = std::max<qint64>(0, left.maxBytes - FChars);
  left.maxElements = static_cast<int>(std::max<qint64>(0, left.maxElements - FElements));
  return left;
}

void TStoredDownloadBudget::CountPart(int listField, qint64 chars, int elements) {
  if (FParts.contains(listField)) return;
  FParts.insert(listField);
  FChars += chars;
  FElements += elements;
  if (FChars > kStoredDownloadLimits.maxBytes || FElements > kStoredDownloadLimits.maxElements)
    throw EStoredDownloadRefused();
}

void TStoredDownloadBudget::CountRecords(qsizetype records) {
  FRecords += records;
  if (FRecords > kStoredDownloadRecords) throw EStoredDownloadRefused();
}

TStoredDownload::TStoredDownload(int listField, TStoredRefusal onRefusal) {
  const QStringList* lines = GetFieldLst(listField);
  if (!lines || lines->isEmpty()) return;
  // The trees of the parts read last, by list field: a model is loaded again before every
  // print, mostly from parts that did not change.
  struct TParsed {
    QStringList lines;
    std::shared_ptr<const TStoredNode> root;
    bool refused = false;
    qint64 chars = 0;
    int elements = 0;
  };
  thread_local QHash<int, TParsed> parsed;
  TStoredDownloadBudget* budget = TStoredDownloadBudget::Current();
  TParsed& last = parsed[listField];
  if (last.lines.isEmpty() || last.lines != *lines) {
    last = {};
    const QString text = lines->join(QLatin1Char('\n'));
    // Within a budget the part is read within what is left of it, so that a part that would take
    // the parts past it is not read whole first; refused so, it is not kept as refused on its own.
    const TXmlReadLimits limits = budget ? budget->Left() : kStoredDownloadLimits;
    try {
      last.root = ParseDocument(text, limits, last.elements);
    } catch (const EXmlRefused&) {
      if (limits.maxBytes < kStoredDownloadLimits.maxBytes || limits.maxElements < kStoredDownloadLimits.maxElements) {
        last = {};
        throw EStoredDownloadRefused();
      }
      last.refused = true;
    }
    last.lines = *lines;
    last.chars = text.size();
  }
  if (last.refused && onRefusal == TStoredRefusal::Throw) throw EStoredDownloadRefused();
  if (budget && !last.refused) budget->CountPart(listField, last.chars, last.elements);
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
  if (TStoredDownloadBudget* budget = TStoredDownloadBudget::Current())
    budget->CountRecords(static_cast<qsizetype>(wrapper.Node()->children.size()));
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
    TBoundedXmlReader xml(text, kKeptConfigurationLimits);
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
  // The configuration is read again only when the return's copy changed since the last question
  // (its lines are compared, not a text joined of them at every question).
  struct TItems {
    bool read = false;
    bool fromCopy = false;
    QStringList lines;
    QHash<QString, QXmlStreamAttributes> byId;
  };
  thread_local TItems items;
  const QStringList* copy = GetFieldLst(2330);
  if (!items.read || items.fromCopy != (copy != nullptr) || (copy && items.lines != *copy)) {
    QString text;
    if (copy) {
      text = copy->join(QLatin1Char('\n'));
    } else {
      try {
        text = QString::fromUtf8(LoadResourceBytes(QStringLiteral("PREFILLCONFIG")));
      } catch (const EResNotFound&) {
        // the shipped configuration holds no download dates
      }
    }
    items = {true, copy != nullptr, copy ? *copy : QStringList(), ReadPrefillItems(text)};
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
