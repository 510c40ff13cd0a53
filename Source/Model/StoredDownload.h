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

#include "BoundedXmlReader.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// The limits of a stored part. A part is never larger than the reply it came from, and a reply
// is at most 16 MB: one of 10,000 interest records is 6.2 MB of 200,000 elements, one at that cap
// some 530,000 elements as the program writes them.
inline constexpr TXmlReadLimits kStoredDownloadLimits{.maxBytes = 16 * 1024 * 1024, .maxElements = 600000};
// The records (the items of the parts' lists, ArrayItems) that the parts of one download bring
// together: some 27,000 interest records fill a reply to its cap.
inline constexpr int kStoredDownloadRecords = 30000;

// The message of a stored part that the program's reader refuses.
extern const QString kStoredDownloadRefusedText;

class EStoredDownloadRefused : public std::runtime_error {
 public:
  EStoredDownloadRefused() : std::runtime_error(kStoredDownloadRefusedText.toStdString()) {}
};

// What a stored part that the reader refuses gives: the refusal (printing, where the user is
// told), or no data (where nothing is shown of it and nothing may stop, as a lodgment's receipt).
enum class TStoredRefusal { Throw, NoData };

// While one lives, the stored parts read on its thread are held together to the limits of one
// download: their texts and their elements (kStoredDownloadLimits, each part counted once) and
// the records taken from them (kStoredDownloadRecords). A read past them throws
// EStoredDownloadRefused, whatever its caller asks for a refused part. The print job holds one
// while it loads the downloaded data, so that its work stays what one download can bring.
class TStoredDownloadBudget {
 public:
  TStoredDownloadBudget();
  ~TStoredDownloadBudget();
  TStoredDownloadBudget(const TStoredDownloadBudget&) = delete;
  TStoredDownloadBudget& operator=(const TStoredDownloadBudget&) = delete;

  // The one living on this thread (the outermost); null when none.
  static TStoredDownloadBudget* Current();
  // What a part not yet counted may still hold.
  TXmlReadLimits Left() const;
  // Counts a part read (once: a part counted already is passed over); throws
  // EStoredDownloadRefused when the parts read go past the limits.
  void CountPart(int listField, qint64 chars, int elements);
  // Counts records taken; throws EStoredDownloadRefused past the limit.
  void CountRecords(qsizetype records);

 private:
  QSet<int> FParts;
  qint64 FChars = 0;
  qint64 FElements = 0;
  qint64 FRecords = 0;
  bool FOuter = false;
};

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
  // (within kStoredDownloadLimits) throws EStoredDownloadRefused, or reads as no data
  // (onRefusal); one past what a TStoredDownloadBudget leaves throws.
  explicit TStoredDownload(int listField, TStoredRefusal onRefusal = TStoredRefusal::Throw);
  // The stored data object; a null element when there is none.
  TStoredElement Data() const { return TStoredElement(FData); }

 private:
  std::shared_ptr<const TStoredNode> FRoot;
  const TStoredNode* FData = nullptr;
};

// The first child element of that local name (namespaces are not compared); null when none.
TStoredElement ChildElement(const TStoredElement& parent, const QString& localName);
// The item elements of an array wrapper, in order: the records of a list, counted by a
// TStoredDownloadBudget that lives.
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
