#pragma once
// Reading the pre-fill downloads that the return keeps, for the model's sections of
// downloaded data. A stored part is an XML document whose element `Root` holds one data
// object (the download's ITRData); every value travels in a child element `Value` of its
// element. The reader only reads: a missing, damaged or foreign document reads as no data; a
// document that the program's bounded reader refuses (BoundedXmlReader.h) is refused with a
// message (EStoredDownloadRefused), or reads as no data where the caller asks so.
//
// TStoredDownload is the model's one way into a stored part. It reads the list field's XML
// itself; once the pre-fill subsystem has its own reader of stored parts, this class is the
// single place to hand over to it.

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// The message of a stored part that the program's reader refuses.
extern const QString kStoredDownloadRefusedText;

class EStoredDownloadRefused : public std::runtime_error {
 public:
  EStoredDownloadRefused() : std::runtime_error(kStoredDownloadRefusedText.toStdString()) {}
};

// What a stored part that the reader refuses gives: the refusal (printing, where the user is
// told), or no data (where nothing is shown of it and nothing may stop, as a lodgment's receipt).
enum class TStoredRefusal { Throw, NoData };

// An element of a stored download: its local name, the text directly inside it and its child
// elements in order.
struct TStoredNode {
  QString name;
  QString text;
  std::vector<TStoredNode> children;
};

// A handle on an element of a stored download, valid while its TStoredDownload lives; a null
// handle stands for an element that is absent.
class TStoredElement {
 public:
  TStoredElement() = default;
  explicit TStoredElement(const TStoredNode* node) : FNode(node) {}
  bool IsNull() const { return FNode == nullptr; }
  // The node; null for a null handle.
  const TStoredNode* Node() const { return FNode; }

 private:
  const TStoredNode* FNode = nullptr;
};

class TStoredDownload {
 public:
  // The document kept in list field `listField`; no data when the field holds no list or the
  // text is not such a document. Nothing outside the text is read. A document is parsed again
  // only when the field's text changed since it was last read. A document the reader refuses
  // throws EStoredDownloadRefused, or reads as no data (onRefusal).
  explicit TStoredDownload(int listField, TStoredRefusal onRefusal = TStoredRefusal::Throw);
  // The stored data object; a null element when there is none.
  TStoredElement Data() const { return TStoredElement(FData); }

 private:
  std::shared_ptr<const TStoredNode> FRoot;
  const TStoredNode* FData = nullptr;
};

// The first child element of that local name (namespaces are not compared); null when none.
TStoredElement ChildElement(const TStoredElement& parent, const QString& localName);
// The item elements of an array wrapper, in order.
std::vector<TStoredElement> ArrayItems(const TStoredElement& wrapper);
// The `Value` text of the child `name`; nothing when the child is absent.
std::optional<QString> ItemText(const TStoredElement& parent, const QString& name);
// The same for a path of child names ("BankDetail/AccountNumber"): nothing when any step of
// the path is absent.
std::optional<QString> ItemTextAt(const TStoredElement& parent, const QString& path);
// The element at a path of child names; null when any step is absent.
TStoredElement ChildElementAt(const TStoredElement& parent, const QString& path);
// A downloaded amount (its decimal text) as a number; throws EConvertError when the text is
// not a decimal number.
double DownloadedAmount(const QString& decimalText);
// A downloaded date ("yyyy-mm-dd..." or "yyyy/mm/dd"); throws EConvertError when it is none.
QDate DownloadedDate(const QString& text);
// The date of a date item ("yyyy-mm-dd..." or "yyyy/mm/dd"); invalid when absent or no date.
QDate ItemDate(const TStoredElement& parent, const QString& name);

// Attribute `attrName` of the pre-fill configuration's data item `itemId` (the return's copy
// in list field 2330, else the compiled-in configuration); '' when there is none.
QString PrefillItemAttribute(const QString& attrName, const QString& itemId);
// The last-downloaded date of a pre-fill item as a day number; nothing when it holds no date.
std::optional<double> PrefillItemDownloadDay(const QString& itemId);

// An amount as "###,###,##0.00".
QString FormatThousands(double value);
