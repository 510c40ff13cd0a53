/*
 * Supplies version texts and an MD5 digest for a program file. The version texts are compiled in
 * and given only when the file asked about is the running program itself, while the digest is
 * computed from the bytes of whatever file is named.
 */
#include "ExeVersion.h"

#include "YearConstants.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#ifndef QIVO_FILE_VERSION
#define QIVO_FILE_VERSION "0.0.0.0"
#endif

namespace {
bool IsOwnFile(const QString& fileName) {
  const QString own = TExeVersion::OwnFileName();
  // Canonical paths resolve links and relative parts, so the program is recognised by whichever
  // path it is named.
  return !own.isEmpty() && !fileName.isEmpty() &&
         QFileInfo(fileName).canonicalFilePath() == QFileInfo(own).canonicalFilePath();
}
}  // namespace

TEPInfoExe::TEPInfoExe() : ExeName(TExeVersion::OwnFileName()) {}

void TEPInfoExe::ReadVersionInfo() {
  // Clearing first keeps texts of an earlier ExeName from surviving a second call.
  CompanyName = FileDescription = FileVersion = InternalName = LegalCopyright = LegalTradeMarks = OriginalFilename =
      ProductName = ProductVersion = Comments = QString();
  if (!IsOwnFile(ExeName)) return;
  CompanyName = QStringLiteral("ZRV");
  FileDescription = QStringLiteral("qivo %1").arg(TAX_YEAR);
  FileVersion = QStringLiteral(QIVO_FILE_VERSION);
  InternalName = QStringLiteral("qivo");
  LegalCopyright = QStringLiteral("Copyright ZRV");
  OriginalFilename = QStringLiteral("qivo");
  ProductName = QStringLiteral("qivo %1").arg(TAX_YEAR);
  ProductVersion = FileVersion;
}

TExeVersion::TExeVersion(const QString& exeName) : FInfo(std::make_unique<TEPInfoExe>()) {
  FInfo->LangId = QStringLiteral("0C09");
  // ExeName must be replaced before the read, which decides by it whether there are any texts.
  FInfo->ExeName = exeName;
  FInfo->ReadVersionInfo();
  FileVersion = FInfo->FileVersion;
  LegalCopyright = FInfo->LegalCopyright;
}

QString TExeVersion::GetFileVersion(const QString& fileName) { return TExeVersion(fileName).FileVersion; }

QString TExeVersion::GetFileHash(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Md5);
  if (!hash.addData(&file)) return {};
  return QString::fromLatin1(hash.result().toHex());
}

QString TExeVersion::OwnFileName() {
  // The path is known only while an application object exists; without one the name is empty and
  // IsOwnFile is false.
  return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}
