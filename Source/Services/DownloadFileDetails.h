#pragma once
// The update control file ("qivoupdate.txt" on the update site) and the download records read
// from it.
//
// A line that begins with "//" is a comment. Any other line holds up to seven fields separated
// by commas; after each comma one further character (a blank) is skipped; every field is
// trimmed:
//   1 description (the product), 2 the installed file the download updates, 3 an integer that
//   is read and not used, 4 the download's version "a.b.c.d" (commas accepted for dots),
//   5 its size in bytes, 6 its name on the site, 7 the SHA-256 digest of its bytes as 64
//   hexadecimal digits.
// The seventh field is how the program knows a download is the file the office published: a
// package whose digest does not equal it is never kept (a record without one is never
// downloaded). Readers that know six fields ignore it. Texts are cut to 255 characters.

#include <QByteArray>
#include <QString>
#include <vector>

struct TDownloadFileDetails {
  QString Description, TargetFile, VersionText, SourceFile, LocalVersionText;
  qint32 Size = 0;
  qint32 Column3 = 0;
  qint32 ServerVersionMS = -1, ServerVersionLS = -1;
  qint32 LocalVersionMS = -1, LocalVersionLS = -1;
  quint8 LocalState = 0;  // 0 no local version, 2 local version found
  quint8 Spare = 0;
  QString Sha256;  // lower-case hexadecimal; empty when the line gave none
};

// A version pair: MS = (major << 16) | minor, LS = (release << 16) | build; -1 when absent.
// "1.2.3.4" gives both, "1.2.3" MS only, "1.2" neither.
void ParseVersion(const QString& text, qint32& ms, qint32& ls);
// "major.minor.release.build"; an absent MS gives "0.0." and an absent LS "0.0".
QString VersionToText(qint32 ms, qint32 ls);
// The version of a program file as a pair; -1 for both when it has none (only the running
// program's own file carries a version).
void GetFileVersion(const QString& fileName, qint32& ms, qint32& ls);

class TInternetUpdateControlFileHandler {
 public:
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  bool GetItem(int index, TDownloadFileDetails& record) const;
  void Add(const TDownloadFileDetails& record) { FItems.push_back(record); }
  void Delete(int index);

  // The same over the control file's text.
  void LoadFromText(const QString& text);
  static void ParseLine(const QString& line, TDownloadFileDetails& record);
  // The records whose TargetFile names the running program get its version as their local
  // version; LocalState follows.
  void FillLocalVersions();
  // The same for a given program file and its version text.
  void FillLocalVersions(const QString& programFile, const QString& programVersion);
  // Removes every record whose description differs from text, ignoring case.
  void FilterByDescription(const QString& text);
  // Removes every record that is not newer than its local version.
  void RemoveNotNewer();
  void RemoveAll() { FItems.clear(); }

  const std::vector<TDownloadFileDetails>& Items() const { return FItems; }

 private:
  std::vector<TDownloadFileDetails> FItems;
};
