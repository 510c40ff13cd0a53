/*
 * Finds and keeps the installation identifier across two settings stores and two files. Reading
 * walks the places in a fixed order and stops at the first that decides. Storing tries the same
 * order until one write holds, then checks the result through LoadAsid, so what counts is what a
 * later read would find.
 */
#include "InstallationId.h"

#include "PrivateFiles.h"
#include "ProgramConfig.h"
#include "ServiceSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Built on first use, and returned by reference so that SetProgramFolder can assign through it.
QString& ProgramFolder() {
  static QString folder;
  return folder;
}

QString ReadFileSetting(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return TQivoRegistry::DecipherSetting(f.readAll());
}

// Written as the program's other files are: 0600, by replacing the file, never through a link.
void WriteFileSetting(const QString& path, const QString& asid) {
  // The false result becomes an exception, which is what moves StoreAsid on to its next place.
  if (!WritePrivateFile(path, TQivoRegistry::EncipherSetting(asid)))
    throw std::runtime_error("The installation identifier file cannot be written.");
}

}  // namespace

QString TAsid::SystemFileName() { return ProgramConfig::RequiredValue(QStringLiteral("Services/SystemAsidFile")); }

QString TAsid::ProgramFolderFileName() {
  QString folder = ProgramFolder();
  if (folder.isEmpty() && QCoreApplication::instance()) folder = QCoreApplication::applicationDirPath();
  return folder + QStringLiteral("/cgt2010.dll");
}

void TAsid::SetProgramFolder(const QString& folder) { ProgramFolder() = folder; }

void TAsid::LoadAsid(QString& asid) {
  asid = TQivoRegistry::ReadAsid(true);
  if (!asid.isEmpty()) return;
  if (QFileInfo::exists(SystemFileName())) {
    asid = ReadFileSetting(SystemFileName());
    return;
  }
  if (QFileInfo::exists(ProgramFolderFileName())) {
    asid = ReadFileSetting(ProgramFolderFileName());
    return;
  }
  asid = TQivoRegistry::ReadAsid(false);
}

QString TAsid::LoadAsid() {
  QString asid;
  LoadAsid(asid);
  return asid;
}

void TAsid::StoreAsid(const QString& asid) {
  if (asid.isEmpty()) return;
  if (!LoadAsid().isEmpty()) return;
  for (int pass = 0; pass < 4; ++pass) {
    QString readBack;
    try {
      TQivoRegistry::WriteAsid(asid, true);
      readBack = TQivoRegistry::ReadAsid(true);
    } catch (const std::exception&) {
      // A throw counts like an empty read-back, so both lead on to the files.
      readBack.clear();
    }
    if (readBack.isEmpty()) {
      try {
        WriteFileSetting(SystemFileName(), asid);
      } catch (const std::exception&) {
        try {
          WriteFileSetting(ProgramFolderFileName(), asid);
        } catch (const std::exception&) {
          try {
            TQivoRegistry::WriteAsid(asid, false);
            TQivoRegistry::ReadAsid(false);
          } catch (const std::exception&) {
            throw std::runtime_error("Unable to store ASID");
          }
        }
      }
    }
    // The work is done only when the normal reading order returns this very identifier; otherwise
    // the next pass starts again at the machine settings.
    if (LoadAsid() == asid) return;
  }
}
