/*
 * Walks a model object's property rows into a tree of light elements, then gives that tree as
 * text, encoded bytes or a QDomDocument. SaveObject is the way in: it creates the document if
 * needed, clears a place under the parent, adds an element named after the class and hands it to
 * WriteObject, which calls itself for nested objects and collection items and WriteValue for
 * single values. Elements hold their children by value in a vector, so adding a child can move its
 * siblings and end references to them.
 */
#include "XMLSerializer.h"

#include <QHash>
#include <QLocale>
#include <QXmlStreamWriter>

bool TXmlElement::HasAttribute(QStringView name) const {
  for (const auto& [n, v] : FAttributes)
    if (n == name) return true;
  return false;
}

QString TXmlElement::Attribute(QStringView name) const {
  for (const auto& [n, v] : FAttributes)
    if (n == name) return v;
  return {};
}

// A replaced value keeps the attribute's place, so the written order is that of first setting; a
// new name goes to the end.
void TXmlElement::SetAttribute(const QString& name, QString value) {
  for (auto& [n, v] : FAttributes)
    if (n == name) {
      v = std::move(value);
      return;
    }
  FAttributes.emplace_back(name, std::move(value));
}

TXmlElement& TXmlElement::AddChild(QString name) { return FChildren.emplace_back(std::move(name)); }

const TXmlElement* TXmlElement::FirstChild(QStringView name) const {
  for (const TXmlElement& c : FChildren)
    if (c.FName == name) return &c;
  return nullptr;
}

void TXmlElement::RemoveChildren() { FChildren.clear(); }

// The declaration is fixed here, so changing Standalone in the settings later does not alter a
// document that already exists.
TXmlDocument::TXmlDocument(const TxsXMLSettings& settings) : FEncoding(settings.Encoding()) {
  FDeclaration = QStringLiteral("version=\"1.0\" encoding=\"%1\"").arg(FEncoding);
  if (settings.Standalone) FDeclaration += QStringLiteral(" standalone=\"yes\"");
}

namespace {
void WriteElement(QXmlStreamWriter& w, const TXmlElement& e) {
  w.writeStartElement(e.TagName());
  for (const auto& [name, value] : e.Attributes()) w.writeAttribute(name, value);
  if (!e.Text().isEmpty()) w.writeCharacters(e.Text());
  for (const TXmlElement& c : e.Children()) WriteElement(w, c);
  w.writeEndElement();
}

// QDomNode is a shared handle, so appending to the by-value `parent` changes the real tree; it is
// the document for the root and an element below that.
void AppendDom(QDomDocument& doc, QDomNode parent, const TXmlElement& e) {
  QDomElement d = doc.createElement(e.TagName());
  for (const auto& [name, value] : e.Attributes()) d.setAttribute(name, value);
  if (!e.Text().isEmpty()) d.appendChild(doc.createTextNode(e.Text()));
  for (const TXmlElement& c : e.Children()) AppendDom(doc, d, c);
  parent.appendChild(d);
}
}  // namespace

QString TXmlDocument::Text(bool wellFormatted) const {
  // The declaration is put in by hand because the stream writer adds one only through
  // writeStartDocument, which is not called.
  QString text = QStringLiteral("<?xml ") + FDeclaration + QStringLiteral("?>");
  QXmlStreamWriter w(&text);
  w.setAutoFormatting(wellFormatted);
  WriteElement(w, FRoot);
  return text;
}

QByteArray TXmlDocument::Bytes(bool wellFormatted) const {
  const QString text = Text(wellFormatted);
  if (FEncoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) != 0) return text.toUtf8();
  // Element and attribute names are plain ASCII, so a character reference can stand for any
  // character outside Latin-1.
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    // A surrogate pair is joined to one code point and its second half skipped, as a reference
    // must name the whole character. So U+00E9 gives the single byte E9, U+20AC gives "&#8364;"
    // and U+1F600 gives "&#128512;".
    if (text[i].isHighSurrogate() && i + 1 < text.size()) c = QChar::surrogateToUcs4(text[i], text[i + 1]), ++i;
    if (c <= 0xFF)
      out += static_cast<char>(c);
    else
      out += "&#" + QByteArray::number(static_cast<uint>(c)) + ';';
  }
  return out;
}

QDomDocument TXmlDocument::ToDomDocument() const {
  QDomDocument doc;
  doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"), FDeclaration));
  AppendDom(doc, doc, FRoot);
  return doc;
}

TXmlDocument& TXMLSerializer::GetXMLDocument() {
  if (!FDocument) FDocument = std::make_unique<TXmlDocument>(FSettings);
  return *FDocument;
}

TXmlElement* TXMLSerializer::SaveObject(TModelObject* object, TXmlElement* parent, bool clearParent) {
  if (!object) return nullptr;
  TXmlDocument& doc = GetXMLDocument();
  const QString name = object->ClassName();
  if (!parent) parent = &doc.DocumentElement();
  if (clearParent) {
    parent->RemoveChildren();
  } else {
    const auto& children = parent->Children();
    // Both the element name and its "classname" attribute must match; the loop stops after the
    // removal because the later indexes have shifted.
    for (size_t i = 0; i < children.size(); ++i)
      if (children[i].TagName() == name && children[i].Attribute(u"classname") == name) {
        parent->RemoveChild(i);
        break;
      }
  }
  // This test comes after the clearing, so an object with an empty class name writes nothing yet
  // still empties the parent when clearParent is set.
  if (name.isEmpty()) return nullptr;
  TXmlElement& element = parent->AddChild(name);
  WriteObject(element, *object);
  return &element;
}

namespace {
// Element names come from the tables' static texts; each is made a QString once.
const QString& Name(const char* text) {
  // Keys are compared by address, not content, so the texts must live as long as the program. The
  // returned reference lasts only until the next insertion; callers copy the string before they
  // ask for another name.
  static QHash<const char*, QString> names;
  auto it = names.find(text);
  if (it == names.end()) it = names.insert(text, QString::fromLatin1(text));
  return *it;
}
}  // namespace

void TXMLSerializer::WriteObject(TXmlElement& element, TModelObject& object) {
  const TCollectionBase* collection = object.AsCollection();
  // An upper bound, as rows may be skipped below: a collection with 4 properties and 3 items
  // reserves 4 + 1 + 3 = 8. It spares moving finished subtrees while children are added.
  element.ReserveChildren(object.Props().size() + (collection ? 1 + static_cast<size_t>(collection->Count()) : 0));
  for (const TPropRow& row : object.Props()) {
    if (!row.Published()) continue;
    if (row.kind == TPropRow::Object) {
      WriteObject(element.AddChild(Name(row.name)), *row.object(object));
    } else if (const TQivoField* value = row.field(object)) {
      WriteValue(element, Name(row.name), *value);
    }
  }
  if (collection) {
    element.SetAttribute(QStringLiteral("Collection"), QStringLiteral("True"));
    element.SetAttribute(QStringLiteral("Tag"), QStringLiteral("0"));
    // The blank item lives only for this block and goes through WriteObject like a record, so
    // OnEndObjectSave is called for it too.
    const std::unique_ptr<TModelObject> blank = collection->NewItem();
    WriteObject(element.AddChild(QStringLiteral("MetaData")), *blank);
    for (int i = 0; i < collection->Count(); ++i)
      WriteObject(element.AddChild(QStringLiteral("Record")), const_cast<TModelObject&>(collection->Item(i)));
  }
  // Nested objects have reported by now, so the handler sees inner elements before outer ones and
  // gets "Record" or the property name rather than the class name for them.
  if (OnEndObjectSave) OnEndObjectSave(object, element, element.TagName());
}

void TXMLSerializer::WriteValue(TXmlElement& parent, const QString& name, const TQivoField& value) {
  TXmlElement& e = parent.AddChild(name);
  static const QString kType = QStringLiteral("type"), kIsNull = QStringLiteral("IsNull"),
                       kELSTag = QStringLiteral("ELSTag"), kTrue = QStringLiteral("true"),
                       kFalse = QStringLiteral("false");
  e.ReserveAttributes(3);
  e.AddAttribute(kType, Name(value.ClassName()));
  e.AddAttribute(kIsNull, value.IsNull() ? kTrue : kFalse);
  e.AddAttribute(kELSTag, value.ELSTag);
  const QChar point = FSettings.XSNormalization ? QLatin1Char('.') : QLocale().decimalPoint().at(0);
  e.SetText(value.XmlText(point));
}
