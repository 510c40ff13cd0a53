/*
 * Reads the update control file into records and narrows them down to the downloads worth
 * offering. LoadFromText splits the text, ParseLine turns each line into a record, and
 * FillLocalVersions then adds the running program's version. FilterByDescription and
 * RemoveNotNewer shrink the same list, FItems, in place; RemoveNotNewer compares the version
 * pairs, so the local versions must be filled in before it runs.
 */
#include "DownloadFileDetails.h"

#include "ExeVersion.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr qsizetype kMaxText = 255;

QString Cut(const QString& s) { return s.left(kMaxText); }

// A whole decimal number, an optional sign allowed, nothing before or after it.
bool ReadNumber(const QString& text, qint32& value) {
  // Ten digits can still exceed a qint32: "9999999999" passes the pattern and is then refused by
  // toInt.
  static const QRegularExpression number(QStringLiteral("^[+-]?\\d{1,10}$"));
  if (!number.match(text).hasMatch()) return false;
  bool ok = false;
  value = text.toInt(&ok);
  return ok;
}

qint32 NumberOrZero(const QString& text) {
  qint32 v = 0;
  return ReadNumber(text, v) ? v : 0;
}

}  // namespace

// Both halves start as absent and each is set only once its two numbers have been read, so a bad
// release or build still leaves a valid MS. Parts are not trimmed, and a fifth part makes the
// build unreadable, which leaves LS at -1.
void ParseVersion(const QString& input, qint32& ms, qint32& ls) {
  ms = ls = -1;
  QString text = input;
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  qsizetype dot = text.indexOf(QLatin1Char('.'));
  if (dot < 0) return;
  qint32 major = 0, minor = 0, release = 0, build = 0;
  if (!ReadNumber(text.left(dot), major)) return;
  text = text.mid(dot + 1);
  if ((dot = text.indexOf(QLatin1Char('.'))) < 0) return;
  if (!ReadNumber(text.left(dot), minor)) return;
  ms = static_cast<qint32>((static_cast<quint32>(major) << 16) | (static_cast<quint32>(minor) & 0xFFFF));
  text = text.mid(dot + 1);
  if ((dot = text.indexOf(QLatin1Char('.'))) < 0) return;
  if (!ReadNumber(text.left(dot), release)) return;
  if (!ReadNumber(text.mid(dot + 1), build)) return;
  ls = static_cast<qint32>((static_cast<quint32>(release) << 16) | (static_cast<quint32>(build) & 0xFFFF));
}

QString VersionToText(qint32 ms, qint32 ls) {
  const auto hi = [](qint32 v) { return QString::number(static_cast<quint32>(v) >> 16); };
  const auto lo = [](qint32 v) { return QString::number(static_cast<quint32>(v) & 0xFFFF); };
  const QString first = ms == -1 ? QStringLiteral("0.0.") : hi(ms) + QLatin1Char('.') + lo(ms) + QLatin1Char('.');
  const QString second = ls == -1 ? QStringLiteral("0.0") : hi(ls) + QLatin1Char('.') + lo(ls);
  return first + second;
}

void GetFileVersion(const QString& fileName, qint32& ms, qint32& ls) {
  ms = ls = -1;
  const QString text = TExeVersion::GetFileVersion(fileName);
  if (!text.isEmpty()) ParseVersion(text, ms, ls);
}

// On a bad index the caller's record is left as it was.
bool TInternetUpdateControlFileHandler::GetItem(int index, TDownloadFileDetails& record) const {
  if (index < 0 || index >= Count()) return false;
  record = FItems[static_cast<size_t>(index)];
  return true;
}

void TInternetUpdateControlFileHandler::Delete(int index) {
  if (index >= 0 && index < Count()) FItems.erase(FItems.begin() + index);
}

// Starts from a fresh record, so a reused one carries nothing over and fields the line lacks keep
// their defaults. A comment line comes back with an empty Description, by which LoadFromText drops
// it.
void TInternetUpdateControlFileHandler::ParseLine(const QString& line, TDownloadFileDetails& r) {
  r = TDownloadFileDetails{};
  if (line.startsWith(QStringLiteral("//"))) return;
  // The fields are read in place, each once: a long line costs its length, not its square.
  const QStringView text(line);
  qsizetype from = 0;
  for (int column = 1; column <= 7; ++column) {
    const qsizetype comma = from < text.size() ? text.indexOf(QLatin1Char(','), from) : -1;
    // After a closing comma the start can lie one past the end: "a," has size 2 and gives 3, hence
    // the min, which makes the next field empty. An empty field in mid-line still needs its blank,
    // since in "a,,b" the second comma is the skipped character.
    const QString field = text.mid(std::min(from, text.size()), comma < 0 ? -1 : comma - from).trimmed().toString();
    // The field, its comma and one more character.
    if (comma >= 0) from = comma + 2;
    switch (column) {
      case 1: r.Description = Cut(field); break;
      case 2: r.TargetFile = Cut(field); break;
      case 3: r.Column3 = NumberOrZero(field); break;
      case 4:
        r.VersionText = Cut(field);
        ParseVersion(r.VersionText, r.ServerVersionMS, r.ServerVersionLS);
        break;
      case 5: r.Size = NumberOrZero(field); break;
      case 6: r.SourceFile = Cut(field); break;
      case 7: {
        static const QRegularExpression digest(QStringLiteral("^[0-9A-Fa-f]{64}$"));
        // Anything but exactly 64 hexadecimal digits leaves Sha256 empty, the same as a missing
        // field. Lower case gives every digest one spelling.
        if (digest.match(field).hasMatch()) r.Sha256 = field.toLower();
        break;
      }
      default: break;
    }
    if (comma < 0) return;
  }
  // Fields beyond the seventh are not read.
}

void TInternetUpdateControlFileHandler::LoadFromText(const QString& text) {
  Clear();
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    TDownloadFileDetails r;
    ParseLine(line, r);
    // Blank lines and lines without a description are dropped here along with the comments.
    if (!r.Description.isEmpty()) Add(r);
  }
  // Comes last because it walks the finished list.
  FillLocalVersions();
}

void TInternetUpdateControlFileHandler::FillLocalVersions() {
  const QString own = TExeVersion::OwnFileName();
  FillLocalVersions(own, own.isEmpty() ? QString() : TExeVersion::GetFileVersion(own));
}

void TInternetUpdateControlFileHandler::FillLocalVersions(const QString& programFile, const QString& programVersion) {
  // Only the program itself ("qivo") is updated this way.
  const QString name = QFileInfo(programFile).fileName();
  if (name.compare(QStringLiteral("qivo"), Qt::CaseInsensitive) == 0) {
    qint32 ms = -1, ls = -1;
    if (!programVersion.isEmpty()) ParseVersion(programVersion, ms, ls);
    for (TDownloadFileDetails& r : FItems)
      if (r.TargetFile.compare(name, Qt::CaseInsensitive) == 0) {
        r.LocalVersionMS = ms;
        r.LocalVersionLS = ls;
        r.LocalVersionText = VersionToText(ms, ls);
      }
  }
  for (TDownloadFileDetails& r : FItems) r.LocalState = r.LocalVersionText.isEmpty() ? 0 : 2;
}

void TInternetUpdateControlFileHandler::FilterByDescription(const QString& text) {
  std::erase_if(FItems,
                [&](const TDownloadFileDetails& r) { return r.Description.compare(text, Qt::CaseInsensitive) != 0; });
}

void TInternetUpdateControlFileHandler::RemoveNotNewer() {
  std::erase_if(FItems, [](const TDownloadFileDetails& r) {
    return r.LocalVersionMS > r.ServerVersionMS ||
           (r.LocalVersionMS == r.ServerVersionMS && r.LocalVersionLS >= r.ServerVersionLS);
  });
}
