#pragma once
// The update manager: wraps one update check of the engine (UpdateEngine.h) with the
// program's settings, the choice of packages and the hooks the update screen answers.
//
// The program never installs anything itself. A check ends with the verified packages in the
// download folder (UpdateDownloadFolder) and the update screen tells the user where they are;
// installing them is the user's step, after closing the program.
//
// The update site is Updates/Site of the configuration ("https://host/content/downloads/
// qivo2010"), the control file Updates/ControlFile ("qivoupdate.txt").

#include "UpdateEngine.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

// The folder that receives the packages: Updates/DownloadFolder of the configuration when set,
// else "qivo2010 updates" in the user's download folder.
QString UpdateDownloadFolder();
QString ConfiguredUpdateSite();
QString ConfiguredUpdateControlFile();

class ECustomDownloadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TUpdateManager {
 public:
  TUpdateManager();
  ~TUpdateManager();
  TUpdateManager(const TUpdateManager&) = delete;
  TUpdateManager& operator=(const TUpdateManager&) = delete;

  QString DownloadFolder;
  bool Silent = false;
  bool ProgressOn = true;
  bool Done = false;
  bool AskBeforeDownload = false;
  QString ProductName;
  bool Proceed = true;
  bool AskOnCancel = false;
  bool CancelRequested = false;
  QString DescriptionFilter;
  // Every status text of the check, in order (the update screen's status box).
  QStringList StatusLines;

  std::function<void(const QString& fileName, qint64 position, qint64 size)> OnFileProgress;
  std::function<void(const QString& text, int statusCode, int errorCode)> OnStatus;
  std::function<void(int fileCount)> OnCheckDone;
  std::function<void(const QStringList& files, bool& proceed)> OnConfirmInstall;
  std::function<void(bool silent, bool& flag)> OnNoUpdates;
  std::function<void(bool silent, bool& cancel)> OnUpdatesAvailable;
  std::function<void()> OnStartDownload;

  void SetSiteAddress(const QString& address);
  QString SiteAddress() const { return FSiteAddress; }
  void SetControlFile(const QString& name);
  void SetURL(const QString& address) { FEngine->URL = address; }
  void SetThreaded(bool value) { FEngine->Threaded = value; }
  TWebUpdate_Custom& Engine() { return *FEngine; }

  // One update check. Raises ECustomDownloadError when the download folder cannot be made.
  void Run();
  void RequestCancel() { CancelRequested = true; }
  // The verified packages of the check (full names).
  void GetDownloadedFiles(QStringList& list) const { list = FEngine->FilesDownloaded(); }
  // The packages kept when the check completed and the owner agreed.
  QStringList AcceptedFiles() const { return FAccepted; }

 private:
  void SelectFiles(TInternetUpdateControlFileHandler& handler);
  void Completed();
  std::unique_ptr<TWebUpdate_Custom> FEngine;
  QString FSiteAddress;
  QString FControlFile;
  QStringList FAccepted;
};

// The two progress lines of the update screen for a package arriving: "Downloading file : name
// ( p% )" and "Estimated time left ... ( xKB of yKB )"; percent receives p.
void DownloadProgressTexts(const QString& fileName, qint64 position, qint64 size, qint64 elapsedMs, QString& fileLine,
                           QString& timeLine, int& percent);
