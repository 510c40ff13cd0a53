#pragma once
// The seams the program's sources declare, found in their headers: a free setter, installer or
// registrar (or a class's static one) whose argument is a callback, a set of them, a host, a
// factory or a service object; and an accessor that hands out a set of callbacks to fill. Each
// must register itself beside its setter as a program hook (ProgramHooks.h), so that the tests of
// the program's wiring see whether it is installed.

#include "ProgramHooks.h"
#include "TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

// The seams declared under Source/, leaving out the headers of the folders named (relative to
// Source/, e.g. "Screens").
inline QStringList DeclaredProgramSeams(const QStringList& skippedFolders = {}) {
  static const QRegularExpression setter(
      QStringLiteral(R"(^(?:  static )?[\w:<>*&]+\s+((?:Set|Install|Register)\w*)\s*\(\s*(?:const\s+)?)"
                     R"((?:std::function\b|T\w*(?:Hooks?|Handler|Host|Readers?|Prompt|Starter|Scheme|Runner|)"
                     R"(Recalculation|Factory|Opener)\b|I[A-Z]\w*\s*\*))"),
      QRegularExpression::MultilineOption);
  static const QRegularExpression accessor(
      QStringLiteral(R"(^T\w*(?:Services|Hooks|Seams|Destinations|Dialogs|Function|Printer)&\s+(\w+)\(\)\s*;)"),
      QRegularExpression::MultilineOption);
  const QString root = TestDataPath(QStringLiteral("../../Source"));
  QStringList seams;
  QDirIterator it(root, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = QDir(root).relativeFilePath(path);
    bool skipped = false;
    for (const QString& folder : skippedFolders) skipped = skipped || relative.startsWith(folder + QLatin1Char('/'));
    QFile file(path);
    if (skipped || !file.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QRegularExpression* re : {&setter, &accessor})
      for (auto m = re->globalMatch(text); m.hasNext();) seams << m.next().captured(1);
  }
  return seams;
}

// The setters of the registered program hooks.
inline QSet<QString> RegisteredProgramHooks() {
  QSet<QString> registered;
  for (const TProgramHook& hook : ProgramHooks()) registered << hook.setter;
  return registered;
}

// A seam is registered under its own name, an accessor also under its setter's ("Set" + name).
inline bool SeamRegistered(const QSet<QString>& registered, const QString& seam) {
  return registered.contains(seam) || registered.contains(QStringLiteral("Set") + seam);
}
