/*
 * Tries the name as a path, then searches one listing of the top resource folder, without entering
 * subfolders.
 */
#include "ResourceLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString FindCompiledResource(const QString& name) {
  if (name.isEmpty()) return {};
  const QString direct = QStringLiteral(":/Resources/") + name;
  if (QFileInfo(direct).isFile()) return direct;
  const QFileInfoList files = QDir(QStringLiteral(":/Resources")).entryInfoList(QDir::Files);
  for (const QFileInfo& info : files) {
    if (info.fileName().compare(name, Qt::CaseInsensitive) == 0) return info.filePath();
  }
  // A separate pass, so a full file name anywhere in the listing wins: "RATES.TXT" finds
  // "rates.txt" even if "rates.txt.xml" were listed first.
  for (const QFileInfo& info : files) {
    if (info.completeBaseName().compare(name, Qt::CaseInsensitive) == 0) return info.filePath();
  }
  return {};
}

QByteArray ReadCompiledResource(const QString& name) {
  const QString path = FindCompiledResource(name);
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    throw EResourceNotFound("Resource " + name.toStdString() + " not found");
  }
  return file.readAll();
}
