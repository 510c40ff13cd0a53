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
// What it buys: the large pre-fill download (PrefillBench) reads and stores its reply in less
// than half the instructions of the general reader alone (79.5 M against 171.5 M) and about half
// the time, which keeps it under its 20 ms.

#include "SoapKit.h"

#include <QByteArray>
#include <optional>

std::optional<TSoapNode> ReadPlainXmlDocument(const QByteArray& xml, const TSoapReadLimits& limits);

// Off, ReadXmlDocument gives every document to the general reader (the benchmarks measure both).
void SetPlainXmlReaderUsed(bool used);
bool PlainXmlReaderUsed();
