// Screen 50: the update check. When shown it starts one check of the update site: the status
// box lists every step, a package that arrives shows its progress and can be cancelled, and
// the check ends with the welcome screen (nothing new), the error box, or the notice of where
// the verified packages were saved. Nothing downloaded is ever run from here.

#include "AppMessages.h"
#include "JumpSetters.h"
#include "ServerCommunicationCommon.h"
#include "UpdateManager.h"
#include "WelcomeScreens.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs one update check from inside a screen and reports how it ended. Shown queues RunCheck,
// which sets up a local update manager, runs it to the end and receives its events through
// callbacks that fill the status box and progress line. FManager is set only while that run lasts,
// and the Next, Cancel and leave handlers use it to tell a running check from a finished one.
// CheckDone then gives the result and moves on by calling NextClicked, so FManager has to be
// cleared first.
const QString kProduct = QStringLiteral("qivo2010");

class TWebDownload_50 : public TWelcomeScreen {
 public:
  TWebDownload_50(const TKitDeclaration& declaration, QWidget* owner) : TWelcomeScreen(declaration, owner) {
    KeepInterviewHelp = true;
    ShowNextButton = true;
    ShowCloseButton = false;
    const TTextLbl* last = TextLabel(1);
    // Everything below hangs from the bottom of the second text. If that is at 188, top is 200:
    // the status box covers 200 to 320, the bar starts at 330, the two labels at 352 and 372, and
    // the button at 396.
    const int top = last ? last->geometry().bottom() + 12 : 120;
    FStatusBox = new QPlainTextEdit(this);
    FStatusBox->setObjectName(QStringLiteral("StatusMemo"));
    FStatusBox->setReadOnly(true);
    FStatusBox->setGeometry(8, top, 440, 120);
    FProgressBar = new QProgressBar(this);
    FProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    FProgressBar->setRange(0, 100);
    FProgressBar->setGeometry(8, top + 130, 440, 18);
    FFileLabel = new QLabel(this);
    FFileLabel->setObjectName(QStringLiteral("FileProgressLbl"));
    FFileLabel->setGeometry(8, top + 152, 440, 18);
    FTimeLabel = new QLabel(this);
    FTimeLabel->setObjectName(QStringLiteral("TimeLbl"));
    FTimeLabel->setGeometry(8, top + 172, 440, 18);
    FCancel = new QPushButton(QStringLiteral("&Cancel download"), this);
    FCancel->setObjectName(QStringLiteral("CancelDownloadBtn"));
    FCancel->setGeometry(8, top + 196, 140, 26);
    connect(FCancel, &QPushButton::clicked, this, [this] {
      if (FManager) FManager->RequestCancel();
    });
    // Comes last because it writes to the bar and both labels, which must exist by now.
    ResetProgressTexts();
  }

  QString ScreenTag(int) const override { return kProduct; }

 protected:
  void Shown() override {
    TWelcomeScreen::Shown();
    ShowSection(1);
    FStatusBox->hide();
    FStatusBox->clear();
    FProgressBar->hide();
    FCancel->hide();
    FFileLabel->hide();
    FTimeLabel->hide();
    FError = false;
    FLastError.clear();
    // The display is reset at each showing, but the check is started just once in the life of the
    // screen.
    if (FStarted) return;
    FStarted = true;
    // The check starts once the screen is on view.
    QTimer::singleShot(0, this, [this] { RunCheck(); });
  }

  // While a check runs, Next only asks it to stop, and the position stays as it is. Otherwise a
  // position still at 50 becomes 53, and one that has already been changed, such as to 0 after "no
  // updates", is kept.
  void NextClicked() override {
    if (FManager) {
      FManager->RequestCancel();
      return;
    }
    SetPosition(0, CurrentSubScreen == 50 ? 53 : CurrentSubScreen);
  }

  // Refuses to let the user leave while the manager is at work, since its callbacks write to this
  // screen's widgets.
  bool CheckValid() override {
    if (!FManager) return true;
    AppMessageDlg(QStringLiteral("An internet connection with the ZRV still exists.\r"
                                 "This connection must be closed before leaving the screen."),
                  DLG_WARNING, mbOK);
    return false;
  }

 private:
  // Section 1 shows the checking text and section 4 the downloading text; any other number hides
  // both.
  void ShowSection(int section) {
    if (TTextLbl* l = TextLabel(0)) l->setVisible(section == 1);
    if (TTextLbl* l = TextLabel(1)) l->setVisible(section == 4);
  }
  void ResetProgressTexts() {
    FProgressBar->setValue(0);
    FFileLabel->setText(QStringLiteral("File download progress"));
    FTimeLabel->setText(QStringLiteral("Estimated time to download"));
  }

  void RunCheck() {
    // The run opens message boxes and can change screens, so this object may be gone when it
    // returns. The manager, count and file list are locals for that reason, and no member is
    // touched until self has been tested.
    QPointer<TWebDownload_50> self(this);
    auto manager = std::make_unique<TUpdateManager>();
    FManager = manager.get();
    TUpdateManager& m = *manager;
    m.SetSiteAddress(ConfiguredUpdateSite());
    m.SetControlFile(ConfiguredUpdateControlFile());
    m.ProductName = kProduct;
    m.DescriptionFilter = QStringLiteral("QIVO");
    m.DownloadFolder = UpdateDownloadFolder();
    // The count and the accepted files are read as soon as Run returns, so the work has to be
    // finished inside that call.
    m.SetThreaded(false);
    m.AskBeforeDownload = true;
    m.Silent = false;
    m.ProgressOn = false;
    m.AskOnCancel = false;
    m.OnStatus = [this](const QString& text, int code, int) {
      FStatusBox->appendPlainText(text);
      // Codes 1 and 2 count as errors in every case, code 10 only if the user has not cancelled. A
      // cancelled download is therefore listed in the box but brings up no error message at the
      // end.
      if (code == 1 || code == 2 || (code == 10 && !(FManager && FManager->CancelRequested))) {
        FError = true;
        FLastError = text;
      }
    };
    m.OnNoUpdates = [](bool, bool&) {
      AppMessageDlg(QStringLiteral("There are no updates available for your system."), DLG_WARNING, mbOK);
      SetSubScreen(0);
    };
    m.OnUpdatesAvailable = [this](bool, bool& cancel) { UpdatesAvailable(cancel); };
    m.OnConfirmInstall = [this](const QStringList&, bool& proceed) { proceed = FManager->Proceed; };
    m.OnStartDownload = [this] { FStart.start(); };
    m.OnFileProgress = [this](const QString& name, qint64 position, qint64 size) {
      // Starts the clock if no start event did, because the time estimate needs a valid elapsed
      // time.
      if (!FStart.isValid()) FStart.start();
      QString fileLine, timeLine;
      int percent = 0;
      DownloadProgressTexts(StripPath(name), position, size, FStart.elapsed(), fileLine, timeLine, percent);
      FProgressBar->setValue(percent);
      FFileLabel->setText(fileLine);
      FTimeLabel->setText(timeLine);
    };
    int fileCount = 0;
    QStringList files;
    m.OnCheckDone = [&fileCount](int count) { fileCount = count; };
    {
      const TServerExchangeHooks& hooks = ServerExchangeHooks();
      if (hooks.exchangeRunning) hooks.exchangeRunning(true);
      try {
        m.Run();
      } catch (const std::exception& e) {
        AppMessageDlg(QString::fromStdString(e.what()), DLG_ERROR, mbOK);
      }
      // Reached after a caught exception too, so the running mark set above is taken back on both
      // paths.
      if (hooks.exchangeRunning) hooks.exchangeRunning(false);
      if (hooks.hideProgressBar) hooks.hideProgressBar(false);
    }
    files = m.AcceptedFiles();
    manager.reset();
    if (!self) return;
    FManager = nullptr;
    CheckDone(fileCount, files);
  }

  void UpdatesAvailable(bool& cancel) {
    // The question is asked only when the last screen in the history is 51 or 1. From elsewhere,
    // or with an empty history (-1), the download goes ahead unasked.
    const int last = ScreenHistory.isEmpty() ? -1 : ScreenHistory.last();
    if (last == 51 || last == 1) {
      if (AppMessageDlg(QStringLiteral("Updates are available for your system.\rDo you wish to download them from "
                                       "the ZRV?"),
                        DLG_CONFIRMATION, mbYesNo) != mrYes) {
        cancel = true;
        Frame().GoToScreen(0, 53);
        return;
      }
    }
    FManager->ProgressOn = true;
    FStatusBox->show();
    FProgressBar->show();
    FFileLabel->show();
    FTimeLabel->show();
    FCancel->show();
    const TServerExchangeHooks& hooks = ServerExchangeHooks();
    if (hooks.showProgressBar) hooks.showProgressBar();
    if (hooks.setStatusText) hooks.setStatusText(QStringLiteral("Update in progress"));
    ShowSection(4);
  }

  void CheckDone(int fileCount, const QStringList& files) {
    ResetProgressTexts();
    FCancel->hide();
    // Saved packages take precedence over errors: with two files saved and a third failed, the
    // user sees the notice of the saved ones and not the error box.
    if (fileCount > 0) {
      // The packages are kept for the user to install; the program does not run them.
      QStringList names;
      for (const QString& f : files) names << QDir::toNativeSeparators(f);
      AppMessageDlg(QStringLiteral("The update which has just been downloaded from the internet has been checked and "
                                   "saved:\r%1\rClose %2 and install the update from there. Once the installation "
                                   "has finished, restart %2.")
                        .arg(names.join(QLatin1Char('\r')), kProduct),
                    DLG_INFORMATION, mbOK);
    } else if (FError) {
      AppMessageDlg(QStringLiteral("Error checking web updates: \r") + FLastError, DLG_ERROR, mbOK);
      SetPositionToScreen(0);
    }
    // Works as a move to the next screen only because RunCheck has set FManager to null.
    NextClicked();
    PostShowCurrentScreen();
  }

  QPlainTextEdit* FStatusBox;
  QProgressBar* FProgressBar;
  QLabel* FFileLabel;
  QLabel* FTimeLabel;
  QPushButton* FCancel;
  // Not owned: points to the local manager in RunCheck and is null outside a run.
  TUpdateManager* FManager = nullptr;
  QElapsedTimer FStart;
  bool FError = false;
  bool FStarted = false;
  QString FLastError;
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(TWebDownload_50, TKitKind::Information,
                         {
                             .caption = "Updates to qivo",
                             .help = 85,
                             .texts = {"<T1>Checking for updates<T0>\nqivo will now check the ZRV's web site "
                                       "for updates.",
                                       "<T1>Downloading updates for <V1><T0>\nThe updates are being downloaded. "
                                       "Each one is checked before it is saved."},
                             .showBack = false,
                         });
