/*
 * Answers questions about a computer's files from two public maps that a test fills, without
 * touching the disk. Read and LinkName look up the exact path, so reading a link does not follow
 * it, while List works out a folder's entries from the paths in both maps.
 */
#pragma once
// A computer made of a table of files: path -> contents, and symbolic links path -> target
// name. Folders are the paths' prefixes.

#include "HostInfo.h"

#include <map>

class TFakeHostFiles : public IHostFiles {
 public:
  std::map<QString, QByteArray> files;
  std::map<QString, QString> links;

  std::optional<QByteArray> Read(const QString& path) const override {
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  QStringList List(const QString& folder) const override {
    const QString prefix = folder.endsWith('/') ? folder : folder + '/';
    QStringList names;
    const auto collect = [&](const QString& path) {
      if (!path.startsWith(prefix)) return;
      // With "/etc/ssl/a" in the table, listing "/etc" gives "ssl": only the first part below the
      // folder, and once however many paths share it.
      const QString name = path.mid(prefix.size()).section('/', 0, 0);
      if (!name.isEmpty() && !names.contains(name)) names << name;
    };
    for (const auto& [path, _] : files) collect(path);
    for (const auto& [path, _] : links) collect(path);
    names.sort();
    return names;
  }
  QString LinkName(const QString& path) const override {
    const auto it = links.find(path);
    return it == links.end() ? QString() : it->second;
  }
};
