#pragma once
// Version information and digest of a program file. The services send the running program's
// file version and MD5 digest in every request header.
//
// A Linux executable carries no version resource: the running program's own file has the
// version information compiled into it; any other file has none, and its texts stay empty.

#include <QString>
#include <memory>

class TEPInfoExe {
 public:
  TEPInfoExe();
  QString LangId = QStringLiteral("0409");
  QString ExeName;  // default: the running program's path
  QString CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright, LegalTradeMarks, OriginalFilename,
      ProductName, ProductVersion, Comments;
  // Fills the ten texts from the file's version information (all empty without one).
  void ReadVersionInfo();
};

class TExeVersion {
 public:
  explicit TExeVersion(const QString& exeName);
  QString FileVersion;
  QString LegalCopyright;

  static QString GetFileVersion(const QString& fileName);
  // The MD5 digest of the file's bytes as 32 lower-case hexadecimal digits; empty when the
  // file cannot be read.
  static QString GetFileHash(const QString& fileName);
  // The running program's file.
  static QString OwnFileName();

 private:
  std::unique_ptr<TEPInfoExe> FInfo;
};
