#pragma once
// Writes a typed model into an XML document held in memory, which the printed forms read.
// Every published property of an object becomes a child element named after the property: a
// typed value with the attributes type, IsNull and ELSTag and its value as text, a nested
// object or section recursively. A collection carries the attributes Collection="True" and
// Tag="0", its own values, one blank item "MetaData" and one "Record" per item.
//
// The document is a light tree of its own (a model of a rich return has thousands of elements
// and is written again before every print); it gives its text, and a QDomDocument copy for
// readers that want one.

#include "ModelObject.h"

#include <QByteArray>
#include <QDomDocument>
#include <functional>
#include <vector>

// One element: its name, its attributes in the order written, its text and its child elements.
class TXmlElement {
 public:
  explicit TXmlElement(QString name) : FName(std::move(name)) {}

  const QString& TagName() const { return FName; }
  const QString& Text() const { return FText; }
  void SetText(QString text) { FText = std::move(text); }

  bool HasAttribute(QStringView name) const;
  // The attribute's value; empty when there is none.
  QString Attribute(QStringView name) const;
  // Sets an attribute, replacing an earlier value of that name.
  void SetAttribute(const QString& name, QString value);
  // Adds an attribute the element does not have yet.
  void AddAttribute(const QString& name, QString value) { FAttributes.emplace_back(name, std::move(value)); }
  void ReserveAttributes(size_t count) { FAttributes.reserve(count); }
  const std::vector<std::pair<QString, QString>>& Attributes() const { return FAttributes; }

  // The child elements in order. A reference to a child stays valid until this element gets
  // another child.
  const std::vector<TXmlElement>& Children() const { return FChildren; }
  TXmlElement& AddChild(QString name);
  // Makes room for that many children (references to children stay valid while they fit).
  void ReserveChildren(size_t count) { FChildren.reserve(count); }
  // The first child of that name; null when none.
  const TXmlElement* FirstChild(QStringView name) const;
  void RemoveChildren();
  void RemoveChild(size_t index) { FChildren.erase(FChildren.begin() + static_cast<std::ptrdiff_t>(index)); }

 private:
  QString FName;
  QString FText;
  std::vector<std::pair<QString, QString>> FAttributes;
  std::vector<TXmlElement> FChildren;
};

class TxsXMLSettings {
 public:
  // The document's encoding: "ISO-8859-1".
  QString Encoding() const { return FEncoding; }
  // Whether the declaration says standalone="yes"; no by default.
  bool Standalone = false;
  // Whether the document text is indented; no by default.
  bool WellFormated = false;
  // Numbers with "." as the decimal point whatever the locale; on by default. Off, they take
  // the locale's decimal point.
  bool XSNormalization = true;

 private:
  QString FEncoding = QStringLiteral("ISO-8859-1");
};

// The XML document: a declaration of version "1.0" with the settings' encoding, and the
// document element "QivoDataStore".
class TXmlDocument {
 public:
  explicit TXmlDocument(const TxsXMLSettings& settings);
  const QString& Declaration() const { return FDeclaration; }
  TXmlElement& DocumentElement() { return FRoot; }
  const TXmlElement& DocumentElement() const { return FRoot; }

  // The text: the XML declaration, then the elements (indented when wellFormatted), attributes
  // in the order written.
  QString Text(bool wellFormatted = false) const;
  // The text in the declared encoding: ISO-8859-1 with character references for the characters
  // outside it, UTF-8 for any other encoding.
  QByteArray Bytes(bool wellFormatted = false) const;
  // A QDomDocument copy of the document.
  QDomDocument ToDomDocument() const;

 private:
  QString FDeclaration;
  QString FEncoding;
  TXmlElement FRoot{QStringLiteral("QivoDataStore")};
};

class TXMLSerializer {
 public:
  TXMLSerializer() = default;
  TXMLSerializer(const TXMLSerializer&) = delete;
  TXMLSerializer& operator=(const TXMLSerializer&) = delete;

  TxsXMLSettings& XMLSettings() { return FSettings; }
  // The serializer's document, created on the first call with the settings then in force and
  // kept for the serializer's life.
  TXmlDocument& GetXMLDocument();
  // Writes `object` as a new element named after its class under `parent` (the document
  // element when null) and returns it; with clearParent every child of parent is removed
  // first. A null object writes nothing and gives null. The element stays valid until its
  // parent gets another child.
  TXmlElement* SaveObject(TModelObject* object, TXmlElement* parent = nullptr, bool clearParent = false);

  // Called after each object is written, with the object, its element and the element's name.
  std::function<void(TModelObject& object, TXmlElement& element, const QString& name)> OnEndObjectSave;

  // The document's text and bytes with the settings' indentation.
  QString DocumentText() { return GetXMLDocument().Text(FSettings.WellFormated); }
  QByteArray DocumentBytes() { return GetXMLDocument().Bytes(FSettings.WellFormated); }

 private:
  void WriteObject(TXmlElement& element, TModelObject& object);
  void WriteValue(TXmlElement& parent, const QString& name, const TQivoField& value);

  TxsXMLSettings FSettings;
  std::unique_ptr<TXmlDocument> FDocument;
};
