#pragma once
// The one reader of every XML document the program takes from outside: a server's reply, and the
// documents a return file keeps (the stored downloads, the return's copy of the pre-fill
// configuration). It is Qt's stream reader behind limits that keep the work linear in the
// document's size whatever the document is made of:
//   - at most maxBytes of text;
//   - no document type declaration (so no entity can be declared, internal or external) and no
//     entity reference other than XML's own;
//   - elements nested at most maxDepth deep, at most maxElements of them, and only one document
//     element;
//   - at most maxAttributes attributes on a start tag (namespace declarations included), at most
//     maxAttributesInAll in the whole document, and names of at most maxNameLength characters,
//     refused before the stream reader meets them: it compares each attribute of an element with
//     every other one, and an attribute costs it more than an element does;
//   - at most maxNamespaceDeclarations namespace declarations in the whole document and
//     maxNamespaceDeclarationsInScope in scope at once: the stream reader looks through those in
//     scope for every name it resolves;
//   - an XML declaration of at most kMaxXmlDeclaration characters, refused before its encoding
//     is looked at; an encoding the program knows, and bytes that are valid in it.
// A document that breaks a limit is refused whole (EXmlRefused, which says which limit); a
// document that is merely not well formed ends in the stream reader's error, as with Qt's reader
// (NotWellFormedReason says where and why).
//
//   TBoundedXmlReader xml(text);
//   while (!xml.AtEnd())
//     if (xml.ReadNext() == QXmlStreamReader::StartElement) ... xml.Xml().name() ...
//   if (xml.Xml().hasError()) ...not well formed...

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <stdexcept>
#include <vector>

struct TXmlReadLimits {
  qint64 maxBytes = 16 * 1024 * 1024;  // of the bytes read, or the characters of a text
  int maxDepth = 64;
  // Leaves room for a download that fills the tables of several items to their 10,000 rows
  // (about 20 elements a record).
  int maxElements = 1000000;
  // The services' messages carry at most four (the envelope's namespaces), the program's stored
  // documents three.
  int maxAttributes = 32;
  // In the whole document: the services' messages carry a few (the envelope's namespaces, a nil
  // value), the pre-fill configuration's copy some 300.
  int maxAttributesInAll = 100000;
  int maxNameLength = 256;
  // In the whole document, and in scope at once (declared by the elements open). The services'
  // messages declare at most 21 (an alerts request: a declaration on each element whose namespace
  // is not its parent's), a few of them in scope at once; the documents the program keeps declare
  // at most five. The stream reader looks through those in scope for each prefixed name: 62 in
  // scope then 1,000,000 elements named by the first took 0.8 to 1.1 s, 14 some 0.5 s.
  int maxNamespaceDeclarations = 64;
  int maxNamespaceDeclarationsInScope = 16;
};

// "<?xml", a version, an encoding and whether the document stands alone, and "?>": a few dozen
// characters.
inline constexpr int kMaxXmlDeclaration = 256;

// A document refused by a limit of the reader. Reason() says which, with the limit, as words that
// follow "The document cannot be read: " ("it is larger than 16 MB, the most this program reads").
class EXmlRefused : public std::runtime_error {
 public:
  explicit EXmlRefused(const QString& reason)
      : std::runtime_error(QStringLiteral("The XML document is refused: %1.").arg(reason).toStdString()),
        FReason(reason) {}
  const QString& Reason() const { return FReason; }

 private:
  QString FReason;
};

class TBoundedXmlReader {
 public:
  // Bytes in the encoding their first bytes or their declaration name (UTF-8 when neither does).
  // Throws EXmlRefused when the text is too large, holds a document type declaration, a start
  // tag of too many attributes, too many attributes in all or a name too long, or an XML
  // declaration too long, or names an encoding the program does not know or is not valid in it.
  explicit TBoundedXmlReader(const QByteArray& xml, const TXmlReadLimits& limits = {});
  // A text already decoded (an encoding its declaration names is not looked at).
  explicit TBoundedXmlReader(const QString& text, const TXmlReadLimits& limits = {});
  TBoundedXmlReader(const TBoundedXmlReader&) = delete;
  TBoundedXmlReader& operator=(const TBoundedXmlReader&) = delete;

  // The next token, as QXmlStreamReader::readNext gives it. Throws EXmlRefused at a document
  // type, an entity reference, an element too deep, one too many, a second document element or
  // one namespace declaration too many.
  QXmlStreamReader::TokenType ReadNext();
  bool AtEnd() const { return FXml.atEnd(); }
  // The elements open (the document element at 1) after the token just read; an end element
  // counts as closed.
  int Depth() const { return FDepth; }
  // The stream reader, for the token just read (its name, text, attributes, error).
  const QXmlStreamReader& Xml() const { return FXml; }
  // Why the stream reader stopped, as words that follow "The document cannot be read: " ("it
  // holds a character XML does not allow (U+0001) at line 1, column 12"), once Xml().hasError():
  // bytes that are not UTF-8, a character XML does not allow, or what the stream reader says.
  QString NotWellFormedReason() const;

 private:
  QXmlStreamReader FXml;
  QByteArray FBytes;  // the bytes the stream reader reads, when they are UTF-8
  QString FDecoded;   // the text the stream reader reads, when it was decoded here
  TXmlReadLimits FLimits;
  int FDepth = 0;
  int FElements = 0;
  int FNamespaceDeclarations = 0;
  std::vector<int> FDeclaredByOpen;  // the namespace declarations of each element open
  int FInScope = 0;                  // their sum
  bool FHaveRoot = false;
};

// A size in bytes as a person reads it: "16 MB", "256 KB", "1,000 bytes".
QString ByteSizeText(qint64 bytes);

// Reads a whole text through the reader, and nothing else: throws EXmlRefused as the reader
// does; false when the text is not a well-formed document.
bool CheckBoundedXml(const QString& text, const TXmlReadLimits& limits = {});
