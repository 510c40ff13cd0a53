#pragma once
// Reading the pre-fill downloads that the return keeps, for the model's sections of
// downloaded data. A stored part is an XML document whose element `Root` holds one data
// object (the download's ITRData); every value travels in a child element `Value` of its
// element. The reader only reads: a missing, damaged or foreign document reads as no data.

#include <QDate>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <optional>
#include <vector>

class TStoredDownload {
 public:
  // The document kept in list field `listField`; no data when the field holds no list or the
  // text is not such a document.
  explicit TStoredDownload(int listField);
  // The stored data object; a null element when there is none.
  QDomElement Data() const { return FData; }

 private:
  QDomDocument FDocument;
  QDomElement FData;
};

// The first child element of that local name (namespaces are not compared); null when none.
QDomElement ChildElement(const QDomElement& parent, const QString& localName);
// The item elements of an array wrapper, in order.
std::vector<QDomElement> ArrayItems(const QDomElement& wrapper);
// The `Value` text of the child `name`; nothing when the child is absent.
std::optional<QString> ItemText(const QDomElement& parent, const QString& name);
// The date of a date item ("yyyy-mm-dd..." or "yyyy/mm/dd"); invalid when absent or no date.
QDate ItemDate(const QDomElement& parent, const QString& name);

// Attribute `attrName` of the pre-fill configuration's data item `itemId` (the return's copy
// in list field 2330, else the compiled-in configuration); '' when there is none.
QString PrefillItemAttribute(const QString& attrName, const QString& itemId);
// The last-downloaded date of a pre-fill item as a day number; nothing when it holds no date.
std::optional<double> PrefillItemDownloadDay(const QString& itemId);

// An amount as "###,###,##0.00".
QString FormatThousands(double value);
