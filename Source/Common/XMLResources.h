#pragma once
// Configuration documents compiled into the program (files of Resources/, reached under
// ":/Resources/") and XML texts, loaded into a DOM document with node and attribute lookup.

#include "BoundedXmlReader.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <stdexcept>

// A resource that does not exist, or a document that is not well-formed XML. The message
// names the document.
class EQivoXMLResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The limits of a configuration document that a return keeps (the pre-fill configuration's
// copy): the program's own copy holds 31 elements in some 7 KB, the messages of a download
// included. They bound the document tree built of it too, and what is done with the tree: its
// writer takes a time that grows faster than the text (a text of 256 KB escaped throughout is
// written in some 70 ms, one of 1 MB in a second).
inline constexpr TXmlReadLimits kKeptConfigurationLimits{.maxBytes = 256 * 1024, .maxElements = 1000};

// A kept document whose text would break kKeptConfigurationLimits: it is not written.
class EKeptDocumentTooLarge : public EQivoXMLResourceError {
 public:
  EKeptDocumentTooLarge()
      : EQivoXMLResourceError("The document would be larger than the program reads back from a return.") {}
};

class TQivoXMLResource {
 public:
  // FromResource: NameOrXML names a compiled-in resource; otherwise it is the XML itself.
  // Throws EQivoXMLResourceError when the resource is missing or the XML is malformed; XML
  // given as text is first read by the program's bounded reader (BoundedXmlReader.h) within
  // kKeptConfigurationLimits, and what it refuses throws too.
  TQivoXMLResource(const QString& NameOrXML, bool FromResource);

  // Empty Name: the document element. Otherwise the first child element of the document
  // element with that node name. A null element when there is none.
  QDomElement FindNode(const QString& Name) const;
  // The attribute's value; empty when the node has no such attribute.
  static QString GetAttribute(const QDomElement& Node, const QString& Name);
  // The text of a compiled-in resource, found by name without regard to case (with or without
  // its extension, FindResourcePath of ResourceFiles.h), each line followed by CR LF. Throws
  // EQivoXMLResourceError when there is no such resource.
  static QString LoadTextResource(const QString& Name);

  const QDomDocument& Document() const { return FDocument; }
  // The document's text as a return keeps it, one line a line. Throws EKeptDocumentTooLarge when
  // the reader would refuse that text (kKeptConfigurationLimits): what a return keeps always reads
  // back.
  QStringList KeptLines() const;

 private:
  QDomDocument FDocument;
};

// The screen navigation document ("ScreenNavigation"), built into the program: read at the first
// call, which throws EQivoXMLResourceError when it is missing or malformed, and kept. For the
// interview's thread.
const TQivoXMLResource& ScreenNavigationDocument();
