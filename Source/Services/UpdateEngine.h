#pragma once
// The web update engine: one update check fetches the update control file from the update
// site over https, lets its owner choose which records to take, downloads each chosen package,
// checks it and keeps it in the download folder. It reports every step through OnStatus and
// never runs, opens or unpacks what it downloaded.
//
// A package is kept only when it arrived whole, its size equals the control file's size and
// its SHA-256 digest equals the control file's digest (DownloadFileDetails.h). It is checked
// in memory and then written under its own plain name (no folders, no "..") into the download
// folder through a temporary file that replaces an older copy only once it is complete, so a
// failed or cancelled transfer never leaves half a file and never replaces a good one.
//
// Status codes: 3 information, 1 and 2 failure, 10 a package that failed its size or digest
// check.

#include "DownloadFileDetails.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

enum TWebUpdateConnect {
  wucNoConnect,
  wucConnectPrompt,
  wucConnectSilent,
  wucConnectPromptHangup,
  wucConnectSilentHangup
};
enum TWebUpdateUpdate { wuuPromptOnce, wuuPromptAll, wuuSilent };
enum TWebUpdateType { ftpUpdate, httpUpdate, fileUpdate };

class TWebUpdate_Custom {
 public:
  TWebUpdate_Custom() = default;
  virtual ~TWebUpdate_Custom() = default;
  TWebUpdate_Custom(const TWebUpdate_Custom&) = delete;
  TWebUpdate_Custom& operator=(const TWebUpdate_Custom&) = delete;

  TWebUpdateConnect UpdateConnect = wucConnectPromptHangup;
  TWebUpdateType UpdateType = httpUpdate;
  TWebUpdateUpdate UpdateUpdate = wuuSilent;
  bool Threaded = false;                       // a setting only: the check runs on the calling thread
  QString URL;                                 // the control file's address
  QString SiteAddressURL;                      // the base address of the packages
  void SetDownloadDir(const QString& folder);  // kept with a trailing "/"
  QString DownloadDir() const { return FDownloadDir; }
  bool IsUpdating() const { return FIsUpdating; }
  // The full names of the packages kept, in the order they arrived.
  const QStringList& FilesDownloaded() const { return FFilesDownloaded; }

  std::function<void(const QString& text, int statusCode, int errorCode)> OnStatus;
  std::function<void(TInternetUpdateControlFileHandler& handler)> OnSelectFiles;
  std::function<void()> OnStartDownloadFile;
  // During a transfer (bytes so far, the size expected) and once the package is kept.
  std::function<void(const QString& fileName, qint64 position, qint64 size)> OnFileProgress;
  // Asked while a package arrives and after each one; true ends the downloads.
  std::function<void(bool& cancel)> OnProgressCancel;
  std::function<void()> OnUpdateComplete;
  std::function<void(QString& address)> OnConvertPrefix;

  // One complete check.
  void CheckForUpdates();
  // Downloads one package of the control file into targetFolder; true when it was kept.
  bool DownloadFile(const QString& address, const TDownloadFileDetails& record, const QString& targetFolder);
  // Reads the control file's text, lets the owner select, downloads what remains.
  void ProcessControlFile(const QString& text);
  // Replaces "{WIN}", "{APP}" and "{TMP}" in an address from left to right.
  QString ConvertPrefix(const QString& address);
  virtual QString GetPrefixPath(const QString& name);

 private:
  void Status(const QString& text, int code, int error = 0);
  bool CancelAsked();
  QString FDownloadDir;
  bool FIsUpdating = false;
  bool FUpdated = true;
  bool FCancelled = false;
  // Why the last package was refused after it arrived ('' when it was not).
  QString FLastCheckFailed;
  QStringList FFilesDownloaded;
};

// The name part of an address or path: what follows the last "/" or "\".
QString StripPath(const QString& address);
// A package name the program will write: a plain file name of letters, digits, ".", "_", "-"
// and "+", not beginning with ".", at most 128 characters.
bool IsSafePackageName(const QString& name);
// The Internet connection is there (Linux has no dial-up state to ask).
inline bool IsInternetConnected() { return true; }
