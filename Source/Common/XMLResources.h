#pragma once
// Configuration documents compiled into the program (files of Resources/, reached under
// ":/Resources/") and XML texts, loaded into a DOM document with node and attribute lookup, or
// read in one pass, tag by tag (ReadXmlTags), where only the records made of them are kept.

#include "BoundedXmlReader.h"

#include <QByteArrayView>
#include <QDomDocument>
#include <QDomElement>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <functional>
#include <stdexcept>
#include <vector>

// A resource that does not exist, or a document that is not well-formed XML. The message
// names the document.
class EQivoXMLResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The limits of a configuration document that a return keeps (the pre-fill configuration's
// copy): the program's own copy holds 31 elements and some 300 attributes in some 7 KB, 140 KB
// at most with the messages of a download. They bound the document tree built of it too, and
// what is done with the tree: a copy read is one that is written back within them.
inline constexpr TXmlReadLimits kKeptConfigurationLimits{.maxBytes = 256 * 1024, .maxElements = 1000};

// A kept document whose text would break kKeptConfigurationLimits: it is not written. The reason
// as the reader gives it (EXmlRefused::Reason).
class EKeptDocumentTooLarge : public EQivoXMLResourceError {
 public:
  explicit EKeptDocumentTooLarge(const QString& reason)
      : EQivoXMLResourceError(
            QStringLiteral("The document would be larger than the program reads back from a return: %1.")
                .arg(reason)
                .toStdString()) {}
};

class TQivoXMLResource {
 public:
  // FromResource: NameOrXML names a compiled-in resource; otherwise it is the XML itself.
  // Throws EQivoXMLResourceError when the resource is missing or the XML is malformed; XML
  // given as text is first read by the program's bounded reader (BoundedXmlReader.h) within
  // kKeptConfigurationLimits, and what it refuses throws too, as does a text whose document
  // KeptLines would refuse: what is read is always written back.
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
  // The same of any document.
  static QStringList KeptLines(const QDomDocument& document);

 private:
  QDomDocument FDocument;
};

// The limits of the documents built into the program that ReadXmlTags reads (the lodgment tags,
// 48 KB and 727 elements; the screen navigation, 79 KB and 654 elements).
inline constexpr TXmlReadLimits kProgramDocumentLimits{.maxBytes = 1024 * 1024, .maxElements = 10000};

// A start tag as ReadXmlTags hands it on: views into the document's text, valid during the call.
class TXmlTag {
 public:
  QStringView Name() const { return FName; }
  // The document element is at 1.
  int Depth() const { return FDepth; }
  qsizetype AttributeCount() const { return qsizetype(FAttributes.size()); }
  QStringView AttributeName(qsizetype i) const { return FAttributes[size_t(i)].name; }
  // References resolved, each line end, tab or line feed a space, as an XML reader hands a value on.
  QString AttributeValue(qsizetype i) const;
  bool Has(QLatin1StringView Name) const { return Find(Name) >= 0; }
  // The value of the attribute Name; empty when the tag has none.
  QString Attr(QLatin1StringView Name) const {
    const qsizetype i = Find(Name);
    return i < 0 ? QString() : AttributeValue(i);
  }

 private:
  friend class TXmlTagReader;
  struct TAttribute {
    QStringView name, value;  // the value as it stands between its quotes
    bool plain = true;        // nothing in it to resolve
  };
  qsizetype Find(QLatin1StringView Name) const;
  QStringView FName;
  int FDepth = 0;
  std::vector<TAttribute> FAttributes;
};

// Reads an XML document of UTF-8 text in one pass, without building a tree of it: OnStart for every
// start tag, OnEnd with its depth as every element ends (an empty element's right after its start).
// It reads well-formed XML 1.0 as far as the program's documents use it and refuses the rest whole:
// an XML declaration (naming UTF-8, or no encoding), comments and processing instructions anywhere,
// elements with attributes in single or double quotes, XML's five entities and character
// references, text between elements (passed over), one document element. A document type, a CDATA
// section, an unknown entity, a "<" in an attribute, an end tag that does not close the open
// element, a name given twice on one element and text that is not UTF-8 are not valid; a text
// larger than Limits.maxBytes, elements nested deeper than maxDepth or more than maxElements of
// them, more than maxAttributes on a start tag and names longer than maxNameLength are refused.
// Either throws EQivoXMLResourceError naming DocumentName, the line and the column where the
// reader stopped. What a handler throws is held until the whole text is read, and thrown then
// when the text is a document the reader takes; no handler is called after it.
void ReadXmlTags(QByteArrayView Text, const QString& DocumentName, const TXmlReadLimits& Limits,
                 const std::function<void(const TXmlTag&)>& OnStart, const std::function<void(int Depth)>& OnEnd = {});
// The same of a document built into the program, found as LoadTextResource finds it, within
// kProgramDocumentLimits. Throws EQivoXMLResourceError when there is no such resource.
void ReadResourceTags(const QString& Name, const std::function<void(const TXmlTag&)>& OnStart,
                      const std::function<void(int Depth)>& OnEnd = {});
