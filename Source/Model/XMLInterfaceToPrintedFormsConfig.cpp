/*
 * Parses the layout of printed forms from XML into one record per DataItem, gathering header
 * texts, columns and footer texts from its child elements. Most attributes pass through Attr,
 * which makes an empty attribute look absent, so defaults cover both cases. Malformed numbers
 * throw EConvertError, which abandons the whole read. PrintedFormsConfig parses the built-in
 * resource once and then returns the same vector.
 */
#include "XMLInterfaceToPrintedFormsConfig.h"

#include "ConvertError.h"
#include "FieldStore.h"
#include "XMLResources.h"

#include <QLocale>

namespace {
// The attribute's text; null when absent or empty.
QString Attr(const QDomElement& e, const char* name) {
  const QString v = e.attribute(QLatin1String(name));
  return v.isEmpty() ? QString() : v;
}

double Number(const QDomElement& e, const char* name, double fallback) {
  const QString v = Attr(e, name);
  if (v.isNull()) return fallback;
  bool ok = false;
  // The C locale keeps "8.5" readable under any regional setting. Text of blanks only is not empty
  // to Attr, so it reaches this point and throws.
  const double n = QLocale::c().toDouble(v.trimmed(), &ok);
  if (!ok)
    throw EConvertError(QStringLiteral("'%1' is not a valid number (%2)").arg(v, QLatin1String(name)).toStdString());
  return n;
}

int Integer(const QDomElement& e, const char* name, int fallback) {
  const QString v = Attr(e, name);
  if (v.isNull()) return fallback;
  bool ok = false;
  const int n = v.trimmed().toInt(&ok);
  if (!ok)
    throw EConvertError(QStringLiteral("'%1' is not a valid integer (%2)").arg(v, QLatin1String(name)).toStdString());
  return n;
}

bool IsTrue(const QString& v) { return v.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

TPrintedFormsText ReadText(const QDomElement& e) {
  TPrintedFormsText t;
  t.text = e.text();
  t.bold = IsTrue(Attr(e, "bold"));
  t.size = Number(e, "size", 8);
  return t;
}

TPrintedFormsColumn ReadColumn(const QDomElement& e) {
  TPrintedFormsColumn c;
  // Tells a missing id apart from id="0", since both leave c.id at 0.
  c.hasId = !Attr(e, "id").isNull();
  c.id = Integer(e, "id", 0);
  c.width = Number(e, "width", 1);
  c.justify = JustifyFromText(Attr(e, "justify"));
  c.total = IsTrue(Attr(e, "total"));
  const QString drawLine = Attr(e, "drawLine");
  // Without its own attribute the line follows total: total="true" alone draws it, and adding
  // drawLine="false" turns it off.
  c.drawLine = drawLine.isNull() ? c.total : IsTrue(drawLine);
  // This match is exact, unlike IsTrue, so "True" or " true" leaves format and roundUp off.
  c.format = Attr(e, "format") == QLatin1String("true");
  c.roundUp = Attr(e, "roundUp") == QLatin1String("true");
  // Presence alone counts, so even asterisk="false" sets the flag.
  c.asterisk = e.hasAttribute(QStringLiteral("asterisk"));
  c.calc = Attr(e, "calc");
  c.heading = e.text();
  return c;
}
}  // namespace

TJustify JustifyFromText(const QString& text) {
  // The comparison is case-sensitive, and null or unknown text falls through to Left.
  if (text == QLatin1String("right")) return TJustify::Right;
  if (text == QLatin1String("center")) return TJustify::Center;
  return TJustify::Left;
}

// Empty parts are kept, so positions hold: "a||b" gives three parts, and an empty text gives one
// empty part.
QStringList SplitAtDelimiter(const QString& text) { return text.split(QLatin1Char('|')); }

std::vector<TPrintedFormsItem> ReadPrintedFormsConfig(const QDomElement& root) {
  std::vector<TPrintedFormsItem> items;
  for (QDomElement e = root.firstChildElement(QStringLiteral("DataItem")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("DataItem"))) {
    TPrintedFormsItem item;
    item.gridTag = Integer(e, "gridTag", 0);
    item.gridColumns = Integer(e, "gridColumns", 1);
    item.worksheetId = Integer(e, "worksheetId", 0);
    item.printInSection = Attr(e, "printInSection");
    // Read without Attr so that an empty titleText is still assigned, while an absent one leaves
    // the item's initial value.
    if (e.hasAttribute(QStringLiteral("titleText"))) item.titleText = e.attribute(QStringLiteral("titleText"));
    item.titleSize = Number(e, "titleSize", 13);
    item.indentTotal = Number(e, "indentTotal", 0);
    item.hasPrevHeading = !Attr(e, "usePrevHeading").isNull();
    item.usePrevHeading = Integer(e, "usePrevHeading", 0);
    // The three kinds of child may be mixed freely; each list keeps document order, and other tags
    // are skipped.
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
      if (c.tagName() == QLatin1String("HeaderText"))
        item.headerTexts.push_back(ReadText(c));
      else if (c.tagName() == QLatin1String("Column"))
        item.columns.push_back(ReadColumn(c));
      else if (c.tagName() == QLatin1String("FooterText"))
        item.footerTexts.push_back(ReadText(c));
    }
    items.push_back(std::move(item));
  }
  return items;
}

const std::vector<TPrintedFormsItem>& PrintedFormsConfig() {
  // If reading throws, the static stays unset and the next call tries again. Callers share this
  // one vector by const reference.
  static const std::vector<TPrintedFormsItem> items = [] {
    const TQivoXMLResource config(QStringLiteral("PRINTEDFORMSCONFIG"), true);
    return ReadPrintedFormsConfig(config.FindNode(QString()));
  }();
  return items;
}
