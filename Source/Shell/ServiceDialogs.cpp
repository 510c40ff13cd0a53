/*
 * Connects the exchange code with the main window through callbacks and supplies two small modal
 * dialogs, a notice and a username and password question. InstallServiceDialogs builds the
 * callbacks and hands them over; from then on the exchange drives the window through them. They
 * capture guarded pointers, so those that act on the window or the frame do nothing once it is
 * gone. When told that an exchange is running, a hold object records what was enabled and disables
 * it, and it restores exactly that state at the end.
 */
#include "ServiceDialogs.h"

#include "SmallWindows.h"

#include "AppMessages.h"
#include "FrameWnd.h"
#include "HelpLauncher.h"
#include "MainForm.h"
#include "ProgramIdentity.h"
#include "ServerCommunicationCommon.h"
#include "ServiceExchange.h"
#include "ServiceSettings.h"
#include "SmallControls.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QAction>
#include <QCursor>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// ---- the connect-to-internet notice ---------------------------------------------------------

QStringList TConnectToInternetForm::NoticeLines() {
  // The two-argument arg fills %1 and %2 in one pass, so a percent sequence inside the address
  // would not be taken for a marker. It applies to that one line only.
  return {
      QStringLiteral(
          "If you're not already connected to the internet, you should connect now to start the download or"),
      QStringLiteral("lodgment process. Once you're connected to the internet, click <T1>OK<T0> to continue."),
      QString(),
      QStringLiteral("<T1>Ensure your online security<T0>"),
      QString(),
      QStringLiteral("Before submitting any personal details online, you should ensure your computer has the latest"),
      QStringLiteral("operating system, web-browsing and security updates installed. Vendors regularly release"),
      QStringLiteral("updates to their software, available free from their websites."),
      QString(),
      QStringLiteral("<C12;H%1>%2<.> provides comprehensive information and practical tips for protecting yourself")
          .arg(kOnlineSafetySite, kOnlineSafetySiteName),
      QStringLiteral("against scams and transacting safely online."),
  };
}

TConnectToInternetForm::TConnectToInternetForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ConnectToInternetForm"));
  setWindowTitle(TVariableManager::ReplaceVariables(QStringLiteral("qivo <@TaxYear>")));
  // CustomizeWindowHint drops the default title bar buttons and WindowTitleHint brings back the
  // title alone, so the user leaves by OK, Cancel or a key.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Label = new TTextLbl(this);
  TMarkupFont font;
  font.name = QStringLiteral("Arial");
  font.size = 10;  // 13 pixels
  Label->SetMarkupFont(font);
  Label->SetLineSpacing(10);
  Label->SetCalculateHeight(true);
  Label->setMinimumWidth(600);
  Label->SetText(NoticeLines());
  Label->SetMode(VisionImpairedMode ? tlmVisionImpaired : tlmStandard);
  // With tab focus the keyboard can reach the notice's text; otherwise Tab moves between the
  // buttons alone.
  Label->setFocusPolicy(VisionImpairedMode ? Qt::TabFocus : Qt::NoFocus);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  // The result of exec carries the answer: the showConnectToInternet hook reports true for
  // Accepted and false for anything else.
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label);
  layout->addLayout(buttons);
  if (VisionImpairedMode) {
    // setTabOrder links one pair at a time, so the chain from label to OK to Cancel takes both
    // calls in this order.
    setTabOrder(Label, OKButton);
    setTabOrder(OKButton, CancelButton);
  }
}

void TConnectToInternetForm::keyPressEvent(QKeyEvent* event) {
  // Alt+H lists the notice's links in the mode for vision-impaired users.
  if (VisionImpairedMode && event->key() == Qt::Key_H && event->modifiers() == Qt::AltModifier) {
    // A link with an address goes to OpenWebLink; an empty url means that jumpId is the help topic
    // to show. When Execute returns false neither is used.
    int jumpId = 0;
    QString url;
    if (THyperlinksForm::Execute(this, jumpId, url)) {
      if (!url.isEmpty())
        OpenWebLink(url);
      else
        ShowHelp(QString::number(jumpId));
    }
    // The key is spent here even when no link was chosen, so QDialog does not handle it as well.
    return;
  }
  // The base class must get the other keys: it makes Escape reject the dialog and Enter press the
  // default button.
  QDialog::keyPressEvent(event);
}

// ---- "Proxy Credentials" --------------------------------------------------------------------------

TPasswordDlg::TPasswordDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PasswordDlg"));
  setWindowTitle(QStringLiteral("Proxy Credentials"));
  UsernameEdit = new QLineEdit(this);
  PasswordEdit = new QLineEdit(this);
  // The echo mode masks only what is drawn; text() still returns the typed password, which Execute
  // relies on.
  PasswordEdit->setEchoMode(QLineEdit::Password);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Username:"), UsernameEdit);
  form->addRow(QStringLiteral("Password:"), PasswordEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
}

bool TPasswordDlg::Execute() {
  // The edits are filled at each call, so one object can be shown again with other values.
  UsernameEdit->setText(Username);
  PasswordEdit->setText(Password);
  // Since the members take the typed text after a refusal too, this result alone tells the caller
  // whether the user agreed.
  const bool ok = exec() == QDialog::Accepted;
  Username = UsernameEdit->text();
  Password = PasswordEdit->text();
  return ok;
}

// ---- the shell's side of an exchange ----------------------------------------------------------------

namespace {

// Holds the main window's commands while an exchange runs: the interview and the menu take no
// input, no command's shortcut fires, the autosave timer waits and closing is refused with a
// word why. The window still paints and shows its progress; the dialogs of the exchange (the
// proxy question, the error box) are windows of their own and stay usable.
class TExchangeHold : public QObject {
 public:
  // The form is the parent, so the hold lives as long as the window. The filter stays installed
  // between exchanges and lets events pass then.
  explicit TExchangeHold(TMainForm* form) : QObject(form), FForm(form) { form->installEventFilter(this); }

  void Hold() {
    // A second Hold must not record again: it would note everything as disabled, and Release would
    // then leave the window dead.
    if (FHeld) return;
    FHeld = true;
    // Remembered so that Release does not start a timer that was idle before the exchange.
    FTimerWasActive = FForm->Timer1() && FForm->Timer1()->isActive();
    if (FTimerWasActive) FForm->Timer1()->stop();
    FActions.clear();
    // The search goes through all descendants, not just direct children. Each action is stored
    // with its own state: one already disabled is kept as false and is still disabled after
    // Release.
    for (QAction* a : FForm->findChildren<QAction*>()) {
      FActions.append({a, a->isEnabled()});
      a->setEnabled(false);
    }
    // Disabling a parent disables its children without touching their own settings, so restoring
    // these two widgets brings back the earlier mix inside them.
    for (QWidget* w : {static_cast<QWidget*>(FForm->menuBar()), FForm->centralWidget()})
      if (w) {
        FWidgets.append({w, w->isEnabled()});
        w->setEnabled(false);
      }
  }
  void Release() {
    if (!FHeld) return;
    FHeld = false;
    // The entries are guarded pointers, so a widget or action deleted during the exchange reads as
    // null and is skipped.
    for (const auto& [w, enabled] : FWidgets)
      if (w) w->setEnabled(enabled);
    for (const auto& [a, enabled] : FActions)
      if (a) a->setEnabled(enabled);
    FWidgets.clear();
    FActions.clear();
    // start() begins a full interval; the time that had run before the hold is not counted.
    if (FTimerWasActive && FForm->Timer1()) FForm->Timer1()->start();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == FForm && event->type() == QEvent::Close && ServiceExchangeRunning()) {
      // Both steps are needed: ignore() tells close() that closing was refused, and returning true
      // keeps the event from the form's own handler.
      event->ignore();
      AppMessageDlg(QStringLiteral("qivo is exchanging information with the ZRV. Please wait until it "
                                   "has finished, then close qivo."),
                    DLG_INFORMATION, mbOK);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TMainForm* FForm;
  bool FHeld = false;
  bool FTimerWasActive = false;
  QList<QPair<QPointer<QAction>, bool>> FActions;
  QList<QPair<QPointer<QWidget>, bool>> FWidgets;
};

}  // namespace

void InstallServiceDialogs(TMainForm* form, TFrameWnd* frame) {
  // The callbacks outlive this call, so they hold QPointers, which turn null when the window or
  // frame is destroyed.
  QPointer<TMainForm> window(form);
  QPointer<TFrameWnd> interview(frame);
  SetProxyCredentialsPrompt([window](QString& username, QString& password) {
    TPasswordDlg dialog(window);
    dialog.Username = username;
    dialog.Password = password;
    const bool ok = dialog.Execute();
    username = dialog.Username;
    password = dialog.Password;
    return ok;
  });
  TServerExchangeHooks hooks;
  hooks.showConnectToInternet = [window] {
    // The notice runs through ExecModal, so a runner set with SetModalRunner can answer it without
    // a user.
    TConnectToInternetForm notice(window);
    return ExecModal(&notice) == QDialog::Accepted;
  };
  hooks.enableFrameButtons = [interview](bool next, bool back) {
    if (!interview) return;
    interview->BtnNext->setEnabled(next);
    interview->BtnPrev->setEnabled(back);
  };
  hooks.setHourglass = [] { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); };
  hooks.saveCursor = [] {
    // overrideCursor() is null while no override is set. The arrow is pushed then, so that
    // restoreCursor has an entry to take off Qt's cursor stack.
    const QCursor* current = QGuiApplication::overrideCursor();
    QGuiApplication::setOverrideCursor(current ? *current : QCursor(Qt::ArrowCursor));
  };
  hooks.restoreCursor = [] { QGuiApplication::restoreOverrideCursor(); };
  hooks.showProgressBar = [window] {
    if (window) window->ShowProgressBar();
  };
  hooks.setStatusText = [window](const QString& text) {
    if (window) window->SetStatusText(text);
  };
  hooks.setProgressPosition = [window](int position) {
    if (window) window->SetProgressPosition(position);
  };
  hooks.hideProgressBar = [window](bool wait) {
    if (window) window->HideProgressBar(wait);
  };
  // Without a form there is no hold, and exchangeRunning does nothing. With one, the form owns the
  // hold and the QPointer notices its end.
  QPointer<TExchangeHold> hold = form ? new TExchangeHold(form) : nullptr;
  hooks.exchangeRunning = [hold](bool running) {
    if (!hold) return;
    if (running)
      hold->Hold();
    else
      hold->Release();
  };
  SetServerExchangeHooks(std::move(hooks));
}
