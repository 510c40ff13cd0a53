#pragma once
// The configuration documents compiled into the program under ":/Resources/", looked up by
// name without regard to case; a name may leave out the file's extension ("SYSTEM_PARAMS"
// finds "SYSTEM_PARAMS.txt"). The one lookup of the program's compiled-in documents: XML
// documents are read through TQivoXMLResource (XMLResources.h), which builds on it.

#include <QByteArray>
#include <QString>
#include <stdexcept>

class EResNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The resource path of a document; empty when there is none. An exact file name wins over a
// name without its extension.
QString FindResourcePath(const QString& name);
// The bytes of a document; throws EResNotFound naming the document when there is none.
QByteArray LoadResourceBytes(const QString& name);
