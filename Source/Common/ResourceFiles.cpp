/*
 * Tries the name as a path first, then walks the resource tree, subfolders included; the loader
 * opens whatever path comes back.
 */
#include "ResourceFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString FindResourcePath(const QString& name) {
  if (name.isEmpty()) return {};
  const QString direct = QStringLiteral(":/Resources/") + name;
  if (QFileInfo(direct).isFile()) return direct;
  QString byBaseName;
  QDirIterator it(QStringLiteral(":/Resources"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    if (info.fileName().compare(name, Qt::CaseInsensitive) == 0) return path;
    // Only remembered, since a full file name may still turn up later in the walk and must win;
    // the first base-name match is kept.
    if (byBaseName.isEmpty() && info.completeBaseName().compare(name, Qt::CaseInsensitive) == 0) byBaseName = path;
  }
  return byBaseName;
}

QByteArray LoadResourceBytes(const QString& name) {
  const QString path = FindResourcePath(name);
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
    throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name).toStdString());
  return file.readAll();
}
