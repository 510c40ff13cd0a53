#include "ProgramModules.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

QString ProgramModuleFile(const char* name) {
  // The folder of the running program, without asking the application object (the cipher is
  // used by tools that have none).
  const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  const QString folder = QFileInfo(program).absolutePath();
  return QDir::cleanPath(folder + QStringLiteral("/../lib/qivo/libqivo-") + QString::fromLatin1(name) +
                         QStringLiteral(".so"));
}

const TModuleTableHead& OpenProgramModule(const char* name, const char* entry, int version, int size) {
  const QString file = ProgramModuleFile(name);
  const auto fail = [&](const QString& why) {
    return EModuleUnavailable(QStringLiteral("The program's %1 module (%2) cannot be used: %3")
                                  .arg(QString::fromLatin1(name), file, why)
                                  .toStdString());
  };
  if (!QFileInfo::exists(file)) throw fail(QStringLiteral("the file is missing."));
  // Every symbol bound now, so that a damaged module fails here and not halfway through a task;
  // kept local, so that nothing else binds to its names.
  void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw fail(QString::fromLocal8Bit(dlerror()));
  using TEntry = const TModuleTableHead* (*)();
  const auto function = reinterpret_cast<TEntry>(dlsym(handle, entry));
  if (!function) throw fail(QStringLiteral("it has no entry %1.").arg(QString::fromLatin1(entry)));
  const TModuleTableHead* table = function();
  if (!table || table->version != version || table->size != size)
    throw fail(QStringLiteral("it was built for another version of the program."));
  return *table;
}
