/*
 * Holds the one file dialog service of the process as a plain pointer it never deletes, and
 * translates filter texts into Qt's form.
 */
#include "FileDialogService.h"

#include "ProgramHooks.h"

#include <QStringList>

namespace {
IFileDialogService* g_service = nullptr;
}

IFileDialogService* GetFileDialogService() { return g_service; }

IFileDialogService* SetFileDialogService(IFileDialogService* service) {
  IFileDialogService* old = g_service;
  g_service = service;
  return old;
}
const TProgramHookRegistration kFileDialogSeam("SetFileDialogService", [] { return g_service != nullptr; });

QString ConvertDialogFilter(const QString& filter) {
  const QStringList parts = filter.split(QChar('|'));
  QStringList out;
  // Patterns are parted by spaces in Qt, and a description without a pattern is dropped:
  // "A|*.a;*.b|B" gives "A (*.a *.b)".
  for (int i = 0; i + 1 < parts.size(); i += 2)
    out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QChar(';'), QChar(' ')));
  return out.join(QStringLiteral(";;"));
}
