/*
 * Runs one update pass: expands the placeholders in the control file's address, fetches that file,
 * turns it into a list of records and downloads the package of each accepted record. A package is
 * held in memory and reaches the download folder only after its size and SHA-256 digest match its
 * record. Callers follow progress through optional callbacks. FCancelled and FLastCheckFailed
 * carry the reason for a failed download back to the loop over the records.
 */
#include "UpdateEngine.h"

#include "AppMessages.h"
#include "HttpsClient.h"
#include "PrivateFiles.h"
#include "QivoServerException.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// An empty folder stays empty, since adding a slash would turn a relative location into the root.
QString WithSlash(const QString& folder) {
  return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
}  // namespace

// With no separator both searches give -1, so mid(0) returns the whole text; "a/b\c.zip" gives
// "c.zip", and a trailing separator gives an empty name.
QString StripPath(const QString& address) {
  const qsizetype cut = std::max(address.lastIndexOf(QLatin1Char('/')), address.lastIndexOf(QLatin1Char('\\')));
  return address.mid(cut + 1);
}

// The first character may not be a dot, which rules out ".." and hidden names; separators are not
// in either set, so a name cannot lead to another folder.
bool IsSafePackageName(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_+\\-][A-Za-z0-9._+\\-]{0,127}$"));
  return plain.match(name).hasMatch();
}

void TWebUpdate_Custom::SetDownloadDir(const QString& folder) { FDownloadDir = WithSlash(folder); }

void TWebUpdate_Custom::Status(const QString& text, int code, int error) {
  if (OnStatus) OnStatus(text, code, error);
}

bool TWebUpdate_Custom::CancelAsked() {
  bool cancel = false;
  if (OnProgressCancel) OnProgressCancel(cancel);
  return cancel;
}

QString TWebUpdate_Custom::GetPrefixPath(const QString& name) {
  // Trailing slashes go because the text after a placeholder normally brings its own; the size
  // test keeps a lone "/" from becoming empty, which ConvertPrefix would take for an unknown name.
  const auto bare = [](QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
  };
  if (name == QLatin1String("WIN")) return bare(QDir::rootPath());
  // This is the process's working directory, which need not be the folder of the executable.
  if (name == QLatin1String("APP")) return bare(QDir::currentPath());
  if (name == QLatin1String("TMP")) return bare(QDir::tempPath());
  return {};
}

// The callback goes first, so placeholders it puts in are expanded too. Names match in any case:
// with working directory /opt/q, "{app}/u.txt" becomes "/opt/q/u.txt". Unknown names and an
// unclosed brace stay as they are.
QString TWebUpdate_Custom::ConvertPrefix(const QString& input) {
  QString address = input;
  if (OnConvertPrefix) OnConvertPrefix(address);
  qsizetype from = 0;
  while (true) {
    const qsizetype open = address.indexOf(QLatin1Char('{'), from);
    if (open < 0) break;
    const qsizetype close = address.indexOf(QLatin1Char('}'), open + 1);
    if (close < 0) break;
    const QString path = GetPrefixPath(address.mid(open + 1, close - open - 1).toUpper());
    if (path.isEmpty()) {
      from = close + 1;  // left as it stands
      continue;
    }
    address.replace(open, close - open + 1, path);
    from = open;  // scanning resumes at the inserted text
    // A folder whose own name holds a placeholder, such as "{APP}", would otherwise be expanded
    // again without end, so the scan skips past it.
    if (path.contains(QLatin1Char('{'))) from = open + path.size();
  }
  return address;
}

void TWebUpdate_Custom::CheckForUpdates() {
  FCancelled = false;
  const QString address = ConvertPrefix(URL);
  Status(QStringLiteral("Checking for Internet connection"), 3);
  // Leaving here happens before FIsUpdating is set, and OnUpdateComplete is not called.
  if (!IsInternetConnected() && UpdateConnect == wucNoConnect) return;
  Status(QStringLiteral("Found open Internet connection"), 3);
  FIsUpdating = true;

  if (address.trimmed().isEmpty()) {
    Status(QStringLiteral("No update site is configured."), 2);
  } else {
    QByteArray text;
    bool found = false;
    try {
      Status(QStringLiteral("Download : ") + address, 3);
      TQivoHTTP http;
      http.MaxReplyBytes = 1024 * 1024;
      text = http.Download(address);
      // A web page (an error or log-in page answered with success) is not a control file.
      const QByteArray start = text.trimmed().left(1);
      found = !text.isEmpty() && start != "<" && !text.contains('\0');
    } catch (const std::exception&) {
      found = false;
    }
    if (found) {
      Status(QStringLiteral("Update control file found"), 3);
      ProcessControlFile(QString::fromUtf8(text));
      Status(QStringLiteral("Finished processing update control file"), 3);
    } else {
      Status(QStringLiteral("Update control file not found at ") + address, 2);
    }
  }
  Status(QStringLiteral("Closed Internet connection"), 3);
  FIsUpdating = false;
  // Called after FIsUpdating is cleared, and also when the control file was not found or no
  // address is set.
  if (OnUpdateComplete) OnUpdateComplete();
}

void TWebUpdate_Custom::ProcessControlFile(const QString& text) {
  TInternetUpdateControlFileHandler handler;
  handler.LoadFromText(text);
  if (OnSelectFiles) OnSelectFiles(handler);
  if (handler.Count() == 0) return;
  Status(QStringLiteral("Download updates"), 3);
  // The index moves on only when a record stays in the list. After a failed check the record is
  // deleted and the next one takes its index: if record 1 of 0, 1, 2 fails, the old record 2 is
  // handled next, again as 1.
  for (int i = 0; i < handler.Count() && !FCancelled;) {
    TDownloadFileDetails record;
    handler.GetItem(i, record);
    const QString name = StripPath(record.SourceFile);
    if (UpdateUpdate == wuuPromptAll &&
        AppMessageDlg(QStringLiteral("Download \"%1\"?").arg(name), DLG_CONFIRMATION, mbYesNo) != mrYes) {
      ++i;
      continue;
    }
    if (UpdateUpdate == wuuPromptOnce) {
      if (AppMessageDlg(QStringLiteral("Download files?"), DLG_CONFIRMATION, mbYesNo) != mrYes) break;
      // Going silent after a yes keeps the question from returning for the remaining records; a no
      // ends the loop.
      UpdateUpdate = wuuSilent;
    }
    // One trailing slash is dropped so that the join below does not double it.
    const QString site = SiteAddressURL.endsWith(QLatin1Char('/')) ? SiteAddressURL.chopped(1) : SiteAddressURL;
    if (DownloadFile(site + QLatin1Char('/') + record.SourceFile, record, FDownloadDir)) {
      Status(QStringLiteral("Download complete ") + name, 3);
      FFilesDownloaded << FDownloadDir + name;
      ++i;
    } else if (FCancelled) {
      Status(QStringLiteral("Download cancelled ") + name, 3);
    } else if (!FLastCheckFailed.isEmpty()) {
      Status(QStringLiteral("Downloaded file %1 %2 so deleted").arg(name, FLastCheckFailed), 10);
      handler.Delete(i);
    } else {
      Status(QStringLiteral("Cannot download update file ") + name, 2);
      FUpdated = false;
      ++i;
    }
    if (!FCancelled && CancelAsked()) FCancelled = true;
  }
}

// A false result has three forms for the caller: FCancelled set, FLastCheckFailed holding the
// failed check, or neither, for a refused record, a transport error or a failed write.
bool TWebUpdate_Custom::DownloadFile(const QString& address, const TDownloadFileDetails& record,
                                     const QString& targetFolder) {
  FLastCheckFailed.clear();
  const QString name = StripPath(record.SourceFile);
  Status(QStringLiteral("Download : ") + address, 3);
  // The name comes from the site: only a plain file name is ever written, and only with the
  // digest that proves what it holds.
  if (!IsSafePackageName(name) || record.Sha256.isEmpty() || record.Size <= 0) return false;
  const QString target = WithSlash(targetFolder) + name;
  QByteArray body;
  try {
    TQivoHTTP http;
    // A package larger than the control file says is refused as it arrives; and none is read
    // past the cap on a download, whatever the control file says (the transport holds it there).
    http.MaxReplyBytes = record.Size;
    body = http.Download(address, [&](qint64 received, qint64) {
      if (OnFileProgress) OnFileProgress(target, received, record.Size);
      // Setting the member, not just returning false, lets ProcessControlFile tell a cancelled
      // transfer from a failed one and end its loop.
      if (CancelAsked()) FCancelled = true;
      return !FCancelled;
    });
  } catch (const EQivoServerException& e) {
    // Beyond its declared size the package has another size; beyond the cap it cannot be
    // downloaded at all.
    if (e.Code == 1025 && record.Size <= ConfiguredMaxReplyBytes())
      FLastCheckFailed = QStringLiteral("not correct size");
    return false;
  } catch (const std::exception&) {
    return false;
  }
  if (OnStartDownloadFile) OnStartDownloadFile();
  // MaxReplyBytes bounds only the upper side, so this exact comparison is what catches a body that
  // came up short.
  if (body.size() != static_cast<qint64>(record.Size)) {
    FLastCheckFailed = QStringLiteral("not correct size");
    return false;
  }
  // toHex gives lower-case digits and the comparison is case-sensitive, so the record's digest
  // must be in lower case to match.
  if (QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex()) != record.Sha256) {
    FLastCheckFailed = QStringLiteral("does not match its checksum");
    return false;
  }
  // The package is its user's alone, written by replacing what is at its name (never through a link).
  if (!MakePrivateFolder(targetFolder) || !WritePrivateFile(target, body)) return false;
  // Sent once the file is written; both sizes are equal by now, so a progress display ends at its
  // full value.
  if (OnFileProgress) OnFileProgress(target, body.size(), record.Size);
  return true;
}
