#pragma once

// The quick reader of the replies and documents the program reads: plain XML in UTF-8, as the
// office and the program itself write it. It reads elements, attributes with their namespaces,
// text with the five predefined entities and character references, comments and CDATA sections,
// after an optional byte order mark and XML declaration of version 1.0 in UTF-8.
//
// Anything else (another encoding, a document type, a processing instruction, a carriage return, a
// tab or line feed inside an attribute's value, a character the reader does not take as plain,
// names beyond ASCII, and every error of form) gives no document: the general reader
// (ReadGeneralXmlDocument) then reads the bytes and decides. So the quick reader never accepts
// what the general reader refuses, and what both read is the same tree. A document beyond the
// limits' elements or depth is refused (ESoapReadError), as the general reader refuses it.
//
// What it buys: the large pre-fill download (PrefillBench) reads and stores its reply in a third of
// the instructions of the general reader's path (53.2 M against 156.7 M) and of the time, which
// keeps it well under its 20 ms. A service's reply is read as a document of one array
// (ReadPlainXml), from which its message is read without a tree of nodes in between.

#include "PlainXmlDocument.h"
#include "SoapKit.h"

#include <QByteArray>
#include <optional>

// The document's elements, their names and texts, as they stand in its bytes (PlainXmlDocument.h);
// none where the document is left to the general reader.
std::optional<TPlainXmlDocument> ReadPlainXml(const QByteArray& xml, const TSoapReadLimits& limits);
// The same as a tree of nodes.
std::optional<TSoapNode> ReadPlainXmlDocument(const QByteArray& xml, const TSoapReadLimits& limits);
// An element of a read document and everything in it as a tree of nodes.
TSoapNode PlainXmlTree(TPlainXmlElement element);

// Off, ReadXmlDocument gives every document to the general reader (the benchmarks measure both).
void SetPlainXmlReaderUsed(bool used);
bool PlainXmlReaderUsed();

// Reads a whole document, as ReadXmlDocument does, and gives back what read makes of its root
// element: a TPlainXmlElement, or a TSoapTreeElement where the general reader read it.
template <class F>
decltype(auto) ReadXmlRoot(const QByteArray& xml, F&& read, const TSoapReadLimits& limits = {}) {
  if (PlainXmlReaderUsed())
    if (const std::optional<TPlainXmlDocument> plain = ReadPlainXml(xml, limits))
      return read(TPlainXmlElement(&*plain, 0));
  const TSoapNode tree = ReadGeneralXmlDocument(xml, limits);
  return read(TSoapTreeElement(tree));
}
