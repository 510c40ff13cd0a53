#include "ELSTags.h"

#include "FieldStore.h"
#include "Worksheets.h"
#include "XMLResources.h"

#include <QDomDocument>
#include <QHash>

namespace {

// The tag document of that name or text; a missing or malformed document is a tag-table
// error (named by sourceName when it is given).
TQivoXMLResource OpenTagDocument(const QString& nameOrXml, bool fromResource, const QString& sourceName = {}) {
  try {
    return TQivoXMLResource(nameOrXml, fromResource);
  } catch (const EQivoXMLResourceError& e) {
    throw ETagResourceError((sourceName.isEmpty() ? std::string() : sourceName.toStdString() + ": ") + e.what());
  }
}

int ChildElementCount(const QDomElement& e) {
  int n = 0;
  for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) ++n;
  return n;
}

// An integer attribute; an absent one is 0 unless required (then a conversion error).
int16_t ToInt16(const QString& text, bool required) {
  if (text.isEmpty() && !required) return 0;
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok || value < INT16_MIN || value > INT16_MAX) {
    throw ETagResourceError("'" + text.toStdString() + "' is not a valid integer value");
  }
  return static_cast<int16_t>(value);
}

int16_t IntAttribute(const QDomElement& e, const QString& name, bool required) {
  return ToInt16(e.attribute(name), required);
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

TTagAttributes ReadAttributes(const QDomElement& e) {
  TTagAttributes a;
  a.hasFieldNumber = e.hasAttribute(QStringLiteral("fieldNumber"));
  a.fieldNumber = e.attribute(QStringLiteral("fieldNumber"));
  a.name = e.attribute(QStringLiteral("name"));
  a.mandatory = e.attribute(QStringLiteral("mandatory"));
  a.type = e.attribute(QStringLiteral("type"));
  a.length = e.attribute(QStringLiteral("length"));
  a.checked = e.attribute(QStringLiteral("checked"));
  a.unchecked = e.attribute(QStringLiteral("unchecked"));
  a.displayText = e.attribute(QStringLiteral("displayText"));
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

void AddTagRecords(const QDomElement& tag, TExpRecordList& out) {
  const int children = ChildElementCount(tag);
  const QDomElement fields = tag.firstChildElement();
  if (!fields.isNull() && !fields.firstChildElement().isNull()) {
    // One record per field: the field's number and mandatory replace the tag's; its checked
    // and unchecked do so only when it has them, and stay for the fields after it.
    TTagAttributes a = ReadAttributes(tag);
    for (QDomElement f = fields.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
      a.hasFieldNumber = f.hasAttribute(QStringLiteral("fieldNumber"));
      a.fieldNumber = f.attribute(QStringLiteral("fieldNumber"));
      a.mandatory = f.attribute(QStringLiteral("mandatory"));
      if (f.hasAttribute(QStringLiteral("checked"))) a.checked = f.attribute(QStringLiteral("checked"));
      if (f.hasAttribute(QStringLiteral("unchecked"))) a.unchecked = f.attribute(QStringLiteral("unchecked"));
      out.push_back(RecordFrom(a, children));
    }
    return;
  }
  out.push_back(RecordFrom(ReadAttributes(tag), children));
}

void AddChildRecords(const QDomElement& parent, TExpRecordList& out) {
  for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
    out.push_back(RecordFrom(ReadAttributes(c), ChildElementCount(c)));
  }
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

// The records of a tag document, in document order.
TExpRecordList ExpRecordsOf(const QDomElement& root) {
  TExpRecordList out;
  out.reserve(720);
  for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
    const QString kind = e.tagName();
    if (kind == QLatin1String("Tag")) {
      AddTagRecords(e, out);
    } else if (kind == QLatin1String("Grid")) {
      TExpRecord g;
      g.FieldNumber = IntAttribute(e, QStringLiteral("fieldNumber"), true);
      g.Length = IntAttribute(e, QStringLiteral("length"), false);
      g.DisplayText = e.attribute(QStringLiteral("displayText"));
      g.Name = e.attribute(QStringLiteral("name")).left(3);
      g.TypeCode = u'G';
      g.ChildCount = static_cast<int16_t>(ChildElementCount(e));
      out.push_back(g);
      AddChildRecords(e, out);
    } else if (kind == QLatin1String("Worksheet")) {
      TExpRecord w;
      w.FieldNumber = IntAttribute(e, QStringLiteral("fieldNumber"), true);
      w.Length = 99;
      // A worksheet without a display text gets none (not the text of the element before it).
      w.DisplayText = e.attribute(QStringLiteral("displayText"));
      w.Name = e.attribute(QStringLiteral("tag")).left(3);
      w.TypeCode = u'W';
      w.ChildCount = static_cast<int16_t>(ChildElementCount(e));
      out.push_back(w);
      AddChildRecords(e, out);
      TExpRecord end;
      end.Mandatory = u'E';
      out.push_back(end);
    }
  }
  return out;
}

}  // namespace

TExpRecordList LoadExpRecords(const QString& resourceName) {
  const TQivoXMLResource document = OpenTagDocument(resourceName, true);
  return ExpRecordsOf(document.FindNode(QString()));
}

TExpRecordList ParseExpRecords(const QByteArray& xml, const QString& sourceName) {
  const TQivoXMLResource document = OpenTagDocument(QString::fromUtf8(xml), false, sourceName);
  return ExpRecordsOf(document.FindNode(QString()));
}

const TExpRecordList& ELSTagTable() {
  static const TExpRecordList table = LoadExpRecords();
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
