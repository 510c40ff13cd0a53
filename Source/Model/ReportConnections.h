#pragma once
// The data connections through which every printed report reads the return: each connection
// names a section of the typed model's XML document and serves it as columns and rows. A
// plain section gives one row of its fields; a collection gives one row per item through the
// connection of its own name and one row of its totals through the name followed by
// "Collection". A column is named "_" + lodgment tag + "_" + the field's path, so a report can
// bind a value by tag and name; values come back typed (null, Boolean, amount, date-time or
// text) in column order.

#include "ConvertError.h"
#include "XMLSerializer.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <vector>

// The data types of a report column.
enum class TRvDataType : uint8_t { String, Boolean, BCD, DateTime };

struct TRvColumn {
  QString name;  // "_" + ELSTag + "_" + path
  TRvDataType type = TRvDataType::String;
  int width = 50;
  QString fullName;  // the field element's own name
  QString description;
  // What the report layouts use besides: the value's class, its tag and its path.
  QString valueClass;
  QString elsTag;
  QString path;
};

class TReportConnection {
 public:
  // The connection of that name over the document (null: no document yet, nothing served).
  TReportConnection(const TXmlDocument* document, QString name);

  const QString& Name() const { return FName; }
  // The section element the name selects; null when the document has none of that name.
  const TXmlElement* Section() const { return FSection; }
  bool IsCollection() const { return FCollection; }

  // The number of rows.
  int Open() const;
  std::vector<TRvColumn> GetCols() const;
  // The values of row `index` (0-based), in column order. Null values are invalid variants;
  // Booleans bool; amounts double; date-times QDateTime; texts QString. A number text that
  // does not read raises EConvertError.
  std::vector<QVariant> GetRow(int index) const;

  // The name without a trailing "Collection" (any letter case) and whether it had one.
  static QString StripCollectionSuffix(const QString& name, bool* totals = nullptr);
  static bool IsCollectionElement(const TXmlElement& element);

 private:
  const TXmlElement* RowElement(int index) const;
  const TXmlElement* ColumnElement() const;

  QString FName;
  std::vector<const TXmlElement*> FChain;  // the document element and TQivoData
  const TXmlElement* FSection = nullptr;
  bool FCollection = false;
  bool FTotals = false;
  std::vector<const TXmlElement*> FRecords;  // a collection's items, in order, found once
};

// The names of the module's connections: 56 plain sections, 66 collections with a per-item and
// a totals connection each, and the two that serve nothing ("QivoData", "NonSuperAnnuity").
const QStringList& PlainSectionConnections();
const QStringList& CollectionSectionConnections();
const QStringList& ReportConnectionNames();

// The day number of the document (days since 30 December 1899, the time as the fraction) as a
// date-time, and back.
QDateTime DayNumberToDateTime(double dayNumber);
