#include "ELSTags.h"

#include "FieldStore.h"
#include "Worksheets.h"
#include "XMLResources.h"

#include <QHash>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// An integer attribute; an absent one is 0 unless required (then a conversion error).
int16_t ToInt16(const QString& text, bool required) {
  if (text.isEmpty() && !required) return 0;
  // The documents' numbers are a few digits: read at once; anything else as the toolkit reads it.
  const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
  int value = 0;
  bool ok = !text.isEmpty() && text.size() <= 5 && std::all_of(text.begin(), text.end(), isDigit);
  if (ok)
    for (const QChar c : text) value = value * 10 + (c.unicode() - u'0');
  else
    value = QStringView(text).trimmed().toInt(&ok);
  if (!ok || value < INT16_MIN || value > INT16_MAX) {
    throw ETagResourceError("'" + text.toStdString() + "' is not a valid integer value");
  }
  return static_cast<int16_t>(value);
}

QChar FirstCharOrBlank(const QString& text) { return text.isEmpty() ? QChar(u' ') : text.front(); }
QString FirstCharOrEmpty(const QString& text) { return text.left(1); }

// A record made from one element's attributes. `attrs` stands in for the element's attribute
// set, since a multi-field tag is read once per field with that field's attributes laid over it.
struct TTagAttributes {
  QString fieldNumber;
  QString name;
  QString mandatory;
  QString type;
  QString length;
  QString checked;
  QString unchecked;
  QString displayText;
  bool hasFieldNumber = false;
};

// One pass over the tag's attributes: the documents give each tag five of them.
TTagAttributes ReadAttributes(const TXmlTag& e) {
  static constexpr std::pair<std::u16string_view, QString TTagAttributes::*> kSlots[] = {
      {u"fieldNumber", &TTagAttributes::fieldNumber}, {u"name", &TTagAttributes::name},
      {u"mandatory", &TTagAttributes::mandatory},     {u"type", &TTagAttributes::type},
      {u"length", &TTagAttributes::length},           {u"checked", &TTagAttributes::checked},
      {u"unchecked", &TTagAttributes::unchecked},     {u"displayText", &TTagAttributes::displayText},
  };
  TTagAttributes a;
  for (qsizetype i = 0; i < e.AttributeCount(); ++i) {
    const QStringView name = e.AttributeName(i);
    const std::u16string_view key(name.utf16(), size_t(name.size()));
    for (const auto& [slotName, slot] : kSlots) {
      if (key != slotName) continue;
      a.*slot = e.AttributeValue(i);
      if (slot == &TTagAttributes::fieldNumber) a.hasFieldNumber = true;
      break;
    }
  }
  return a;
}

TExpRecord RecordFrom(const TTagAttributes& a, int childCount) {
  if (!a.hasFieldNumber) throw ETagResourceError("'' is not a valid integer value");
  TExpRecord r;
  r.FieldNumber = ToInt16(a.fieldNumber, true);
  r.Name = a.name.left(3);
  r.Length = ToInt16(a.length, false);
  r.Mandatory = FirstCharOrBlank(a.mandatory);
  r.TypeCode = FirstCharOrBlank(a.type);
  r.Checked = FirstCharOrEmpty(a.checked);
  r.Unchecked = FirstCharOrEmpty(a.unchecked);
  r.DisplayText = a.displayText;
  r.ChildCount = static_cast<int16_t>(childCount);
  return r;
}

// Lower-cased tag name -> field number of its first record, for the records of `Tag` elements
// outside grids (grid columns hold column numbers, not fields) whose field lies in the store.
using TTagIndex = QHash<QString, int>;

TTagIndex BuildTagIndex() {
  TTagIndex index;
  const TExpRecordList* table = nullptr;
  try {
    table = &ELSTagTable();
  } catch (const std::exception&) {
    return index;  // no table: every lookup fails as an unknown tag
  }
  for (size_t i = 0; i < table->size(); ++i) {
    const TExpRecord& r = (*table)[i];
    if (r.TypeCode == u'G') {
      i += static_cast<size_t>(std::max<int16_t>(r.ChildCount, 0));
      continue;
    }
    if (r.TypeCode == u'W' || r.Name.isEmpty() || r.FieldNumber < 1 || r.FieldNumber > FIELD_COUNT) continue;
    const QString key = r.Name.toLower();
    if (!index.contains(key)) index.insert(key, r.FieldNumber);
  }
  return index;
}

// The records of a tag document, in document order, made as its tags are read. Under the document
// element: a `Tag` gives one record, or, when its first child element holds elements (`Fields`),
// one a field of them, the field's number and mandatory laid over the tag's and its checked and
// unchecked when it has them (they stay for the fields after it); a `Grid` and a `Worksheet` give
// a record of their own, then one a child element, and a worksheet an end record (Mandatory 'E').
// Each record counts the child elements of its element; other elements give none.
class TExpRecordReader {
 public:
  TExpRecordReader() { FOut.reserve(720); }

  void Start(const TXmlTag& e) {
    const int depth = e.Depth();
    if (depth == 2) {
      FKind = e.Name() == u"Tag" ? kTag : e.Name() == u"Grid" ? kGrid : e.Name() == u"Worksheet" ? kWorksheet : kOther;
      FChildren = 0;
      if (FKind == kTag) {
        FTag = ReadAttributes(e);
        FFields.clear();
      } else if (FKind == kGrid) {
        TExpRecord& g = Open();
        g.FieldNumber = ToInt16(e.Attr(QLatin1StringView("fieldNumber")), true);
        g.Length = ToInt16(e.Attr(QLatin1StringView("length")), false);
        g.DisplayText = e.Attr(QLatin1StringView("displayText"));
        g.Name = e.Attr(QLatin1StringView("name")).left(3);
        g.TypeCode = u'G';
      } else if (FKind == kWorksheet) {
        TExpRecord& w = Open();
        w.FieldNumber = ToInt16(e.Attr(QLatin1StringView("fieldNumber")), true);
        w.Length = 99;
        // A worksheet without a display text gets none (not the text of the element before it).
        w.DisplayText = e.Attr(QLatin1StringView("displayText"));
        w.Name = e.Attr(QLatin1StringView("tag")).left(3);
        w.TypeCode = u'W';
      }
      return;
    }
    if (depth == 3) ++FChildren;
    if (FKind == kGrid || FKind == kWorksheet) {
      if (depth == 3) {
        ++FOut[FParent].ChildCount;
        FOut.push_back(RecordFrom(ReadAttributes(e), 0));
        FChild = FOut.size() - 1;
      } else if (depth == 4) {
        ++FOut[FChild].ChildCount;
      }
    } else if (FKind == kTag && depth == 4 && FChildren == 1) {
      // A field of the tag's first child element.
      FTag.hasFieldNumber = e.Has(QLatin1StringView("fieldNumber"));
      FTag.fieldNumber = e.Attr(QLatin1StringView("fieldNumber"));
      FTag.mandatory = e.Attr(QLatin1StringView("mandatory"));
      if (e.Has(QLatin1StringView("checked"))) FTag.checked = e.Attr(QLatin1StringView("checked"));
      if (e.Has(QLatin1StringView("unchecked"))) FTag.unchecked = e.Attr(QLatin1StringView("unchecked"));
      FFields.push_back(RecordFrom(FTag, 0));
    }
  }

  void End(int depth) {
    if (depth != 2) return;
    if (FKind == kTag) {
      if (FFields.empty()) FFields.push_back(RecordFrom(FTag, 0));
      for (TExpRecord& r : FFields) {
        r.ChildCount = static_cast<int16_t>(FChildren);
        FOut.push_back(std::move(r));
      }
    } else if (FKind == kWorksheet) {
      TExpRecord end;
      end.Mandatory = u'E';
      FOut.push_back(end);
    }
    FKind = kOther;
  }

  TExpRecordList Records() { return std::move(FOut); }

 private:
  TExpRecord& Open() {
    FParent = FOut.size();
    return FOut.emplace_back();
  }

  enum { kOther, kTag, kGrid, kWorksheet } FKind = kOther;
  int FChildren = 0;       // of the open element under the document element
  TTagAttributes FTag;     // the open tag's, with the fields read so far laid over
  TExpRecordList FFields;  // the open tag's records of its fields
  size_t FParent = 0;      // the open grid's or worksheet's record
  size_t FChild = 0;       // the record of its open child element
  TExpRecordList FOut;
};

// A tag document's records; a document the reader refuses, or a record it cannot make, is a
// tag-table error (named by sourceName when it is given).
template <class Read>
TExpRecordList ExpRecordsOf(const Read& read, const QString& sourceName) {
  TExpRecordReader reader;
  try {
    read([&reader](const TXmlTag& e) { reader.Start(e); }, [&reader](int depth) { reader.End(depth); });
  } catch (const EQivoXMLResourceError& e) {
    throw ETagResourceError((sourceName.isEmpty() ? std::string() : sourceName.toStdString() + ": ") + e.what());
  }
  return reader.Records();
}

}  // namespace

TExpRecordList LoadExpRecords(const QString& resourceName) {
  return ExpRecordsOf([&](const auto& onStart, const auto& onEnd) { ReadResourceTags(resourceName, onStart, onEnd); },
                      QString());
}

TExpRecordList ParseExpRecords(const QByteArray& xml, const QString& sourceName) {
  return ExpRecordsOf(
      [&](const auto& onStart, const auto& onEnd) {
        ReadXmlTags(xml, QStringLiteral("XML text"), kProgramDocumentLimits, onStart, onEnd);
      },
      sourceName);
}

const TExpRecordList& ELSTagTable() {
  static const TExpRecordList table = LoadExpRecords(QStringLiteral("ELSTAGS.xml"));  // found without a search
  return table;
}

QChar TagTypeOfField(int field, int worksheetField) {
  // (worksheet field, field) -> type code, built once from the table.
  static const QHash<quint32, QChar> types = [] {
    QHash<quint32, QChar> out;
    const TExpRecordList* table = nullptr;
    try {
      table = &ELSTagTable();
    } catch (const std::exception&) {
      return out;  // no table: no field has a tag
    }
    int worksheet = 0;
    size_t worksheetEnd = 0;
    for (size_t i = 0; i < table->size(); ++i) {
      const TExpRecord& r = (*table)[i];
      if (worksheet != 0 && i > worksheetEnd) worksheet = 0;
      if (r.TypeCode == u'G') {
        i += static_cast<size_t>(std::max<int16_t>(r.ChildCount, 0));  // columns, not fields
        continue;
      }
      if (r.TypeCode == u'W') {
        worksheet = r.FieldNumber;
        worksheetEnd = i + static_cast<size_t>(std::max<int16_t>(r.ChildCount, 0));
        continue;
      }
      if (r.FieldNumber < 1 || r.FieldNumber > FIELD_COUNT || worksheet < 0 || worksheet > FIELD_COUNT) continue;
      const quint32 key = static_cast<quint32>(worksheet) << 12 | static_cast<quint32>(r.FieldNumber);
      if (!out.contains(key)) out.insert(key, r.TypeCode);
    }
    return out;
  }();
  if (field < 1 || field > FIELD_COUNT || worksheetField < 0 || worksheetField > FIELD_COUNT) return u' ';
  // A window field means what the open worksheet's tags say, or nothing.
  if (IsWorksheetWindowField(field))
    return worksheetField == 0
               ? u' '
               : types.value(static_cast<quint32>(worksheetField) << 12 | static_cast<quint32>(field), u' ');
  return types.value(static_cast<quint32>(field), u' ');
}

int TagToFieldNumber(const QString& tag) {
  static const TTagIndex index = BuildTagIndex();
  const auto it = index.constFind(tag.toLower());
  if (tag.isEmpty() || it == index.constEnd()) {
    throw ETagNotFound("Can't convert Tag to Field. Tag=" + tag.toStdString());
  }
  return it.value();
}
