#pragma once
// Compiled-in documents (":/Resources/<file>") looked up by name without regard to case, with
// or without the file's extension.

#include <QByteArray>
#include <QString>
#include <stdexcept>

class EResourceNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The resource path of that name; empty when there is none.
QString FindCompiledResource(const QString& name);
// The bytes of that resource; throws EResourceNotFound when there is none.
QByteArray ReadCompiledResource(const QString& name);
