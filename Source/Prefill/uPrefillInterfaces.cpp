/*
 * Reads and edits the pre-fill configuration as an XML document that is loaded afresh on each
 * call. Readers walk the DataItem elements of one group and turn their attributes into flags, text
 * or records. Writers load the document, change one attribute and store the whole of it through
 * SavePrefillConfig, since an edit that is not saved is lost with the temporary document. After
 * the first save, GetPrefillConfig finds the copy in field 2330 and no longer loads the resource.
 */
#include "uPrefillInterfaces.h"

#include "ConvertError.h"
#include "FieldStore.h"

#include <QDomDocument>

namespace {
constexpr int kConfigField = 2330;

QDomElement Group(const TQivoXMLResource& config, const char* name) { return config.FindNode(QLatin1String(name)); }

template <class F>
void ForItems(const TQivoXMLResource& config, const char* group, F&& f) {
  // A null group has no children, so the loop then ends without a call. The callback returns false
  // to stop the walk and true to go on.
  const QDomElement g = Group(config, group);
  for (QDomElement e = g.firstChildElement(QStringLiteral("DataItem")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("DataItem")))
    if (!f(e)) return;
}

// The first information-only item of that class; null when none.
QDomElement InformationOnlyItem(const TQivoXMLResource& config, const QString& className) {
  QDomElement found;
  ForItems(config, "InformationOnly", [&](const QDomElement& e) {
    if (e.attribute(QStringLiteral("class")) != className) return true;
    // A QDomElement is a handle to the node, not a copy of it, so setting an attribute on the
    // result changes the document it came from.
    found = e;
    return false;
  });
  return found;
}

bool ItemFlag(const QString& className, const char* attribute) {
  const auto config = GetPrefillConfig();
  const QDomElement e = InformationOnlyItem(*config, className);
  // A class that is not listed reads as false. A listed item without the attribute gives empty
  // text, which PrefillFlagValue refuses with EConvertError.
  return !e.isNull() && PrefillFlagValue(e.attribute(QLatin1String(attribute)));
}

template <class P>
bool AnyInformationOnlyItem(P&& predicate) {
  const auto config = GetPrefillConfig();
  bool any = false;
  ForItems(*config, "InformationOnly", [&](const QDomElement& e) {
    any = predicate(e);
    // Stops at the first match, so unreadable flags of later items go unnoticed in that case.
    return !any;
  });
  return any;
}

bool Flag(const QDomElement& e, const char* name) { return PrefillFlagValue(e.attribute(QLatin1String(name))); }

TPrefillDataItem ItemOf(const QDomElement& e) {
  const auto a = [&](const char* name) { return e.attribute(QLatin1String(name)); };
  // The values fill TPrefillDataItem by position and all are strings, so the compiler would not
  // notice a swapped pair. Keep this order equal to that of the fields.
  return {a("class"),
          a("id"),
          a("description"),
          a("prefillStatus"),
          a("showInSummaryScreen"),
          a("messageSegmentTag"),
          a("hasData"),
          a("reviewed"),
          a("updated")};
}
}  // namespace

bool PrefillFlagValue(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  // Any nonzero whole number is true, so the "-1" written for a reviewed item reads back as true;
  // "yes" and empty text throw.
  const long long n = t.toLongLong(&ok);
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid Boolean value").arg(text).toStdString());
  return n != 0;
}

std::unique_ptr<TQivoXMLResource> GetPrefillConfig() {
  // A field that is not a list, or has no list to give, falls through to the resource.
  if (GetFieldType(kConfigField) == dtList)
    if (const QStringList* copy = GetFieldLst(kConfigField))
      return std::make_unique<TQivoXMLResource>(copy->join(QLatin1Char('\n')), false);
  return std::make_unique<TQivoXMLResource>(QStringLiteral("PREFILLCONFIG"), true);
}

void SavePrefillConfig(const TQivoXMLResource& config) {
  // Splitting at line feeds is undone by the join in GetPrefillConfig.
  SetFieldLst(kConfigField, config.Document().toString(1).split(QLatin1Char('\n')));
}

bool IsRolloverPTRKAnswered() {
  const auto config = GetPrefillConfig();
  // A missing attribute also counts as answered. The comparison is case-sensitive and fits the
  // lower-case text that SetPrefillFlag writes.
  return Group(*config, "Prefill").attribute(QStringLiteral("rolloverPTRKAnswered")) != QLatin1String("false");
}

void SetPrefillFlag(const QString& attrName, bool value) {
  const auto config = GetPrefillConfig();
  Group(*config, "Prefill").setAttribute(attrName, value ? QStringLiteral("true") : QStringLiteral("false"));
  SavePrefillConfig(*config);
}

bool InformationOnlyItemHasData(const QString& className) { return ItemFlag(className, "hasData"); }

bool IsInformationOnlyItemReviewed(const QString& className) { return ItemFlag(className, "reviewed"); }

void SetInformationOnlyItemReviewed(const QString& className, bool reviewed) {
  const auto config = GetPrefillConfig();
  QDomElement e = InformationOnlyItem(*config, className);
  if (!e.isNull()) e.setAttribute(QStringLiteral("reviewed"), reviewed ? QStringLiteral("-1") : QStringLiteral("0"));
  SavePrefillConfig(*config);
}

bool HasUnreviewedInformationOnlyData() {
  // "reviewed" is read just for items that have data, so an unreadable value on an item without
  // data does not throw.
  return AnyInformationOnlyItem([](const QDomElement& e) { return Flag(e, "hasData") && !Flag(e, "reviewed"); });
}

bool AnyInformationOnlyItemHasData() {
  return AnyInformationOnlyItem([](const QDomElement& e) { return Flag(e, "hasData"); });
}

bool HasUpdatedInformationOnlyData() {
  return AnyInformationOnlyItem([](const QDomElement& e) { return Flag(e, "hasData") && Flag(e, "updated"); });
}

QString GetPrefillItemAttribute(const QString& attrName, const QString& itemId) {
  const auto config = GetPrefillConfig();
  QString value;
  ForItems(*config, "Prefill", [&](const QDomElement& e) {
    // The walk goes on after a match, so the last item with the id decides, even if it lacks the
    // attribute and the result becomes empty.
    if (e.attribute(QStringLiteral("id")) == itemId) value = e.attribute(attrName);
    return true;
  });
  return value;
}

std::vector<TPrefillDataItem> PrefillDataItems() {
  const auto config = GetPrefillConfig();
  std::vector<TPrefillDataItem> items;
  ForItems(*config, "Prefill", [&](const QDomElement& e) {
    items.push_back(ItemOf(e));
    return true;
  });
  return items;
}

std::vector<TPrefillDataItem> InformationOnlyDataItems() {
  const auto config = GetPrefillConfig();
  std::vector<TPrefillDataItem> items;
  ForItems(*config, "InformationOnly", [&](const QDomElement& e) {
    items.push_back(ItemOf(e));
    return true;
  });
  return items;
}
