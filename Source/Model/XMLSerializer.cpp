#include "XMLSerializer.h"

#include <QLocale>
#include <QXmlStreamWriter>

void TxsXMLSettings::SetEncoding(const QString& encoding) {
  const QString trimmed = encoding.trimmed();
  FEncoding = trimmed.isEmpty() ? QStringLiteral("ISO-8859-1") : trimmed;
}

QDomDocument TXMLSerializer::GetXMLDocument() {
  if (!FCreated) {
    FCreated = true;
    QString declaration = QStringLiteral("version=\"1.0\" encoding=\"%1\"").arg(FSettings.Encoding());
    if (FSettings.Standalone) declaration += QStringLiteral(" standalone=\"yes\"");
    FDocument.appendChild(FDocument.createProcessingInstruction(QStringLiteral("xml"), declaration));
    FDocument.appendChild(FDocument.createElement(QStringLiteral("QivoDataStore")));
  }
  return FDocument;
}

QDomElement TXMLSerializer::SaveObject(TModelObject* object, QDomElement parent, bool clearParent) {
  if (!object) return {};
  GetXMLDocument();
  const QString name = object->ClassName();
  if (parent.isNull()) parent = FDocument.documentElement();
  if (clearParent) {
    while (!parent.firstChild().isNull()) parent.removeChild(parent.firstChild());
  } else {
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
      if (e.attribute(QStringLiteral("classname")) == name) {
        parent.removeChild(e);
        break;
      }
  }
  if (name.isEmpty()) return {};
  return WriteObject(parent, *object, name);
}

QDomElement TXMLSerializer::WriteObject(QDomElement& parent, TModelObject& object, const QString& name) {
  QDomElement element = FDocument.createElement(name);
  parent.appendChild(element);
  for (const TPropRow& row : object.Props()) {
    if (!row.Published()) continue;
    if (row.kind == TPropRow::Object) {
      WriteObject(element, *row.object(object), QLatin1String(row.name));
    } else if (const TQivoField* value = row.field(object)) {
      WriteValue(element, QLatin1String(row.name), *value);
    }
  }
  if (const TCollectionBase* collection = object.AsCollection()) {
    element.setAttribute(QStringLiteral("Collection"), QStringLiteral("True"));
    element.setAttribute(QStringLiteral("Tag"), QStringLiteral("0"));
    const std::unique_ptr<TModelObject> blank = collection->NewItem();
    WriteObject(element, *blank, QStringLiteral("MetaData"));
    for (int i = 0; i < collection->Count(); ++i)
      WriteObject(element, const_cast<TModelObject&>(collection->Item(i)), QStringLiteral("Record"));
  } else if (const auto* pending = dynamic_cast<const TPendingSection*>(&object); pending && pending->IsPendingCollection()) {
    element.setAttribute(QStringLiteral("Collection"), QStringLiteral("True"));
    element.setAttribute(QStringLiteral("Tag"), QStringLiteral("0"));
    element.appendChild(FDocument.createElement(QStringLiteral("MetaData")));
  }
  if (OnEndObjectSave) OnEndObjectSave(object, element, name);
  return element;
}

void TXMLSerializer::WriteValue(QDomElement& parent, const QString& name, const TQivoField& value) {
  QDomElement element = FDocument.createElement(name);
  element.setAttribute(QStringLiteral("type"), QLatin1String(value.ClassName()));
  element.setAttribute(QStringLiteral("IsNull"), value.IsNull() ? QStringLiteral("true") : QStringLiteral("false"));
  element.setAttribute(QStringLiteral("ELSTag"), value.ELSTag);
  const QChar point = FSettings.XSNormalization ? QLatin1Char('.') : QLocale().decimalPoint().at(0);
  const QString text = value.XmlText(point);
  if (!text.isEmpty()) element.appendChild(FDocument.createTextNode(text));
  parent.appendChild(element);
}

namespace {
const char* const kAttributeOrder[] = {"type", "IsNull", "ELSTag", "Collection", "Tag"};

void WriteElement(QXmlStreamWriter& w, const QDomElement& e) {
  w.writeStartElement(e.tagName());
  const QDomNamedNodeMap attributes = e.attributes();
  QStringList others;
  for (int i = 0; i < attributes.count(); ++i) others << attributes.item(i).nodeName();
  for (const char* name : kAttributeOrder)
    if (e.hasAttribute(QLatin1String(name))) {
      w.writeAttribute(QLatin1String(name), e.attribute(QLatin1String(name)));
      others.removeAll(QLatin1String(name));
    }
  others.sort();
  for (const QString& name : others) w.writeAttribute(name, e.attribute(name));
  for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
    if (n.isElement())
      WriteElement(w, n.toElement());
    else if (n.isText())
      w.writeCharacters(n.nodeValue());
  }
  w.writeEndElement();
}
}  // namespace

QString TXMLSerializer::DocumentText() {
  GetXMLDocument();
  QString text = QStringLiteral("<?xml ") + FDocument.firstChild().nodeValue() + QStringLiteral("?>");
  QXmlStreamWriter w(&text);
  w.setAutoFormatting(FSettings.WellFormated);
  WriteElement(w, FDocument.documentElement());
  return text;
}

QByteArray TXMLSerializer::DocumentBytes() {
  const QString text = DocumentText();
  if (FSettings.Encoding().compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) != 0) return text.toUtf8();
  // Element and attribute names are plain ASCII, so a character reference can stand for any
  // character outside Latin-1.
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size()) c = QChar::surrogateToUcs4(text[i], text[i + 1]), ++i;
    if (c <= 0xFF)
      out += static_cast<char>(c);
    else
      out += "&#" + QByteArray::number(static_cast<uint>(c)) + ';';
  }
  return out;
}
