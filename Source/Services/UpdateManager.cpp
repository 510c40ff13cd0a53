/*
 * Connects one update engine to the program's settings and to the hooks an update screen sets. The
 * constructor gives the engine callbacks that forward to those hooks or to the private steps
 * SelectFiles and Completed. The site has to be set before the control file's name, because the
 * engine's address is joined from both. During Run the engine calls back into SelectFiles to
 * narrow the offer and into Completed to settle which files are accepted. The progress texts at
 * the end use no state of the manager.
 */
#include "UpdateManager.h"

#include "AppMessages.h"
#include "PrivateFiles.h"
#include "ProgramConfig.h"

#include <QDir>
#include <QStandardPaths>

#include <cmath>

QString UpdateDownloadFolder() {
  const QString configured = ProgramConfig::Value(QStringLiteral("Updates/DownloadFolder")).trimmed();
  if (!configured.isEmpty()) return configured;
  // Qt returns an empty text when it can determine no download folder. Without the home folder as
  // a second choice the path would then start at the root of the file system.
  QString base = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (base.isEmpty()) base = QDir::homePath();
  return base + QStringLiteral("/qivo2010 updates");
}

QString ConfiguredUpdateSite() { return ProgramConfig::Value(QStringLiteral("Updates/Site")).trimmed(); }

QString ConfiguredUpdateControlFile() {
  const QString name = ProgramConfig::Value(QStringLiteral("Updates/ControlFile")).trimmed();
  return name.isEmpty() ? QStringLiteral("qivoupdate.txt") : name;
}

TUpdateManager::TUpdateManager() : FEngine(std::make_unique<TWebUpdate_Custom>()) {
  TWebUpdate_Custom& e = *FEngine;
  e.UpdateConnect = wucConnectPromptHangup;
  e.UpdateType = httpUpdate;
  e.UpdateUpdate = wuuSilent;
  // The hooks are looked up at the time of the call, so the screen may set them after
  // construction. Calling an empty std::function throws, hence the test.
  e.OnFileProgress = [this](const QString& name, qint64 position, qint64 size) {
    if (ProgressOn && OnFileProgress) OnFileProgress(name, position, size);
  };
  e.OnStatus = [this](const QString& text, int code, int error) {
    StatusLines << text;
    if (OnStatus) OnStatus(text, code, error);
  };
  e.OnSelectFiles = [this](TInternetUpdateControlFileHandler& handler) { SelectFiles(handler); };
  e.OnUpdateComplete = [this] { Completed(); };
  e.OnProgressCancel = [this](bool& cancel) {
    // Any answer but yes withdraws the request, so the download goes on until RequestCancel is
    // called again. Without AskOnCancel the request takes effect unasked.
    if (AskOnCancel && CancelRequested &&
        AppMessageDlg(QStringLiteral("Cancel downloading of updates?"), DLG_CONFIRMATION, mbYesNo) != mrYes)
      CancelRequested = false;
    cancel = CancelRequested;
  };
  e.OnStartDownloadFile = [this] {
    if (OnStartDownload) OnStartDownload();
  };
}

TUpdateManager::~TUpdateManager() = default;

void TUpdateManager::SetSiteAddress(const QString& address) {
  FSiteAddress = address;
  FEngine->SiteAddressURL = address;
}

void TUpdateManager::SetControlFile(const QString& name) {
  FControlFile = name;
  // With no site the address stays empty instead of becoming "/" and the name. A later
  // SetSiteAddress does not rebuild it.
  FEngine->URL = FSiteAddress.isEmpty() ? QString() : FSiteAddress + QLatin1Char('/') + name;
}

void TUpdateManager::Run() {
  // The destructor runs on every way out, exceptions included, so the owner still hears
  // OnCheckDone(0) when the check ended before Completed.
  struct TEnd {
    TUpdateManager& m;
    ~TEnd() {
      if (!m.Done && m.OnCheckDone) m.OnCheckDone(0);
    }
  } end{*this};
  Done = false;
  FAccepted.clear();
  FEngine->SetDownloadDir(DownloadFolder);
  if (!MakePrivateFolder(DownloadFolder))
    throw ECustomDownloadError(QStringLiteral("Download directory \"%1\" not found").arg(DownloadFolder).toStdString());
  FEngine->CheckForUpdates();
}

void TUpdateManager::SelectFiles(TInternetUpdateControlFileHandler& handler) {
  if (!DescriptionFilter.isEmpty()) handler.FilterByDescription(DescriptionFilter);
  // Both filters run before the question, so the user is asked only when something is left to
  // fetch.
  handler.RemoveNotNewer();
  if (handler.Count() > 0 && AskBeforeDownload) {
    bool cancel = false;
    if (OnUpdatesAvailable) OnUpdatesAvailable(Silent, cancel);
    if (cancel) {
      // Declined: nothing is downloaded, and the user is not told there was nothing to get.
      Proceed = false;
      handler.RemoveAll();
      return;
    }
  }
  if (handler.Count() == 0) {
    Proceed = false;
    bool flag = false;
    if (OnNoUpdates) OnNoUpdates(Silent, flag);
  }
}

void TUpdateManager::Completed() {
  bool go = true;
  QStringList files;
  GetDownloadedFiles(files);
  if (!files.isEmpty() && OnConfirmInstall) OnConfirmInstall(files, go);
  int count = 0;
  if (go) {
    FAccepted = files;
    count = static_cast<int>(files.size());
  }
  if (OnCheckDone) OnCheckDone(count);
  Done = true;
}

namespace {
// "#,###": thousands separated by commas; 0 prints as nothing.
QString Thousands(qint64 value) {
  if (value == 0) return {};
  QString digits = QString::number(value < 0 ? -value : value);
  // 1234567 becomes 1234,567 and then 1,234,567; stopping above 0 keeps a comma from the front of
  // 123.
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
  return value < 0 ? QLatin1Char('-') + digits : digits;
}
}  // namespace

void DownloadProgressTexts(const QString& fileName, qint64 position, qint64 size, qint64 elapsedMs, QString& fileLine,
                           QString& timeLine, int& percent) {
  percent =
      size > 0 ? static_cast<int>(std::llround(static_cast<double>(position) * 100.0 / static_cast<double>(size))) : 0;
  // The total time is scaled up from the share received. With 1048576 of 4194304 bytes after 30000
  // ms, percent is 25, total 120000 and remaining 90000, shown as "1 min 30 sec ( 1,024KB of
  // 4,096KB )". Position 0 gives no estimate, which avoids a division by zero.
  const double total = position > 0 ? static_cast<double>(size) / static_cast<double>(position) * elapsedMs : 0.0;
  const double remaining =
      size > 0 ? std::abs(static_cast<double>(size - position)) / static_cast<double>(size) * total : 0.0;
  fileLine = QStringLiteral("Downloading file : %1 ( %2% )").arg(fileName).arg(percent);
  // The units come from the estimated total, the numbers from the time left.
  const qint64 totalSeconds = static_cast<qint64>(total / 1000.0);
  const qint64 left = static_cast<qint64>(remaining / 1000.0);
  const qint64 th = totalSeconds / 3600, tm = totalSeconds / 60 % 60, ts = totalSeconds % 60;
  QString time;
  if (th > 0) time += QString::number(left / 3600) + QStringLiteral(" hour ");
  if (th > 0 || tm > 0) time += QString::number(left / 60 % 60) + QStringLiteral(" min ");
  if (th > 0 || tm > 0 || ts > 0) time += QString::number(left % 60) + QStringLiteral(" sec");
  timeLine = QStringLiteral("Estimated time left %1 ( %2KB of %3KB )")
                 .arg(time, Thousands(position / 1024), Thousands(size / 1024));
}
