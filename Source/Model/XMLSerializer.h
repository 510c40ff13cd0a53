#pragma once
// Writes a typed model into an XML document held in memory, which the printed forms read.
// Every published property of an object becomes a child element named after the property: a
// typed value with the attributes type, IsNull and ELSTag and its value as text, a nested
// object or section recursively. A collection carries the attributes Collection="True" and
// Tag="0", its own values, one blank item "MetaData" and one "Record" per item.

#include "ModelObject.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <functional>

class TxsXMLSettings {
 public:
  // The document's encoding; "ISO-8859-1" unless set. A blank value sets "ISO-8859-1".
  QString Encoding() const { return FEncoding; }
  void SetEncoding(const QString& encoding);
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

class TXMLSerializer {
 public:
  TXMLSerializer() = default;
  TXMLSerializer(const TXMLSerializer&) = delete;
  TXMLSerializer& operator=(const TXMLSerializer&) = delete;

  TxsXMLSettings& XMLSettings() { return FSettings; }
  // The serializer's document: version "1.0", the settings' encoding, document element
  // "QivoDataStore"; created on the first call and kept for the serializer's life.
  QDomDocument GetXMLDocument();
  // Writes `object` as a new element named after its class under `parent` (the document
  // element when null) and returns it; with clearParent every child of parent is removed
  // first. A null object writes nothing and gives a null element.
  QDomElement SaveObject(TModelObject* object, QDomElement parent = {}, bool clearParent = false);

  // Called after each object is written, with the object, its element and the element's name.
  std::function<void(TModelObject& object, QDomElement& element, const QString& name)> OnEndObjectSave;

  // The document as text: the XML declaration, then the elements; attributes in the order
  // type, IsNull, ELSTag, Collection, Tag.
  QString DocumentText();
  // The text in the document's encoding: ISO-8859-1 with character references for the
  // characters outside it, UTF-8 for any other encoding.
  QByteArray DocumentBytes();

 private:
  QDomElement WriteObject(QDomElement& parent, TModelObject& object, const QString& name);
  void WriteValue(QDomElement& parent, const QString& name, const TQivoField& value);

  TxsXMLSettings FSettings;
  QDomDocument FDocument;
  bool FCreated = false;
};
