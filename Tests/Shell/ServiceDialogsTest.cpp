// The dialogs and the window around an exchange with the revenue office, over the program's own
// wiring: the connect notice, the "Proxy Credentials" question, and a failed exchange that
// brings Next and Back back, hides the progress bar, shows one message and leaves the return
// alone.

#include "StandInFixture.h"

#include "About.h"
#include "FrameWnd.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "ProgramWiringScope.h"
#include "ServerCommunicationCommon.h"
#include "ServiceDialogs.h"
#include "ServiceExchange.h"
#include "ShownTextSupport.h"
#include "SmallControls.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TextLbl.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Runs `act` on the first modal dialog of type D that shows (polling the event loop).
template <class D>
void WhenShown(std::function<void(D*)> act) {
  // Must be called before the code that opens the dialog, since that code blocks until the dialog
  // closes; the timer fires from the dialog's own event loop.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
      // Stopped before `act` runs, because `act` may open another dialog, whose event loop would
      // otherwise fire this timer again.
      timer->stop();
      // Deleted later and not at once: the timer is still emitting, and its connection owns the
      // lambda being run.
      timer->deleteLater();
      act(d);
    }
  });
  timer->start();
}

class ServiceWindow : public TServiceFixture {
 protected:
  // A member, so it is there before SetUp creates the window and goes only after TearDown has
  // deleted it.
  TProgramWiringScope wiring;
  void SetUp() override {
    TServiceFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked for
    // here before a window is built on it.
    if (HasFatalFailure()) return;
    ShowSplash();
    form = CreateMainWindow();
    Messages().Clear();  // the helpdesk build's start-up warning
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  }
  void TearDown() override {
    DataModified = false;
    form->close();
    delete form;
    delete SplashForm.data();
    TUIMenuBars::FreeMRUActions();
    // The exchange hooks and the password prompt are global, so they are emptied once the window
    // is gone.
    SetServerExchangeHooks({});
    SetProxyCredentialsPrompt({});
    TServiceFixture::TearDown();
  }
  TMainForm* form = nullptr;
};

}  // namespace

TEST_F(ServiceWindow, TheConnectNoticeAsksBeforeAnExchange) {
  QStringList text;
  WhenShown<TConnectToInternetForm>([&](TConnectToInternetForm* notice) {
    text = notice->Label->Text();
    ExpectLabelTextShown(notice->Label);  // its eleven lines, above the buttons
    EXPECT_GE(notice->Label->PrintText().size(), 11);
    QTest::mouseClick(notice->CancelButton, Qt::LeftButton);
  });
  bool ran = false;
  // Cancelling the notice gives false, and neither the work passed in nor a request to the office
  // may have happened.
  EXPECT_FALSE(RunServiceExchange(QStringLiteral("Verifying"), [&] { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(office->Requests().empty());
  EXPECT_EQ(text, TConnectToInternetForm::NoticeLines());
  EXPECT_TRUE(text.join("").contains("<C12;Hhttps://"));

  // The Return key goes to the notice itself and not to a button, which shows that it accepts by
  // default.
  WhenShown<TConnectToInternetForm>([](TConnectToInternetForm* notice) { QTest::keyClick(notice, Qt::Key_Return); });
  EXPECT_TRUE(RunServiceExchange(QStringLiteral("Verifying"), [&] { ran = true; }));
  EXPECT_TRUE(ran);
}

TEST_F(ServiceWindow, ProxyCredentialsAreTypedIntoTheDialog) {
  // The proxy settings are stored under number names in the machine settings; the value under "17"
  // comes back below as the port.
  for (const auto& [name, value] :
       {std::pair{"8", QStringLiteral("proxy.example")}, {"17", QStringLiteral("3128")}, {"43", QStringLiteral("1")}})
    TQivoRegistry::WriteSetting(QString::fromLatin1(name), value, TSettingsRoot::Machine);
  QString offered;
  WhenShown<TPasswordDlg>([&](TPasswordDlg* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Proxy Credentials");
    EXPECT_EQ(dialog->PasswordEdit->echoMode(), QLineEdit::Password);
    offered = dialog->UsernameEdit->text();
    // The name field already holds the signed-in user, so it is selected first; otherwise "alice"
    // would be added to that name instead of replacing it.
    dialog->UsernameEdit->selectAll();
    QTest::keyClicks(dialog->UsernameEdit, "alice");
    QTest::keyClicks(dialog->PasswordEdit, "s3cret");
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
  });
  QString server, port, user, password;
  // Asking for the settings is what opens the dialog; the call returns once OK is clicked, with
  // the typed name and password in its arguments.
  EXPECT_TRUE(GetProxySettings(server, port, user, password));
  EXPECT_EQ(offered, SignedInUserName());
  EXPECT_EQ(user, "alice");
  EXPECT_EQ(password, "s3cret");
  EXPECT_EQ(port, "3128");
}

TEST_F(ServiceWindow, AFailedExchangeGivesTheWindowBackAndTheReturnUnchanged) {
  SetFieldStr(1, QStringLiteral("123 456 782"));
  SetFieldStr(7, QStringLiteral("Lovelace"));
  // Filling the fields may count as a change, so the flag is cleared before the snapshot that the
  // store is compared with at the end.
  DataModified = false;
  const QStringList before = FieldStoreSnapshot({2294});
  office->Script("VerifyTFN", {.kind = TReplyKind::SoapFault});
  auto* frame = form->findChild<TFrameWnd*>();
  ASSERT_NE(frame, nullptr);
  // Both buttons are enabled first, so that finding them disabled during the exchange and enabled
  // after it means something.
  frame->BtnNext->setEnabled(true);
  frame->BtnPrev->setEnabled(true);

  WhenShown<TConnectToInternetForm>([](TConnectToInternetForm* notice) { notice->OKButton->click(); });
  // Each flag starts as the opposite of what is expected, so the checks also fail if the work
  // never runs.
  bool nextDuring = true, backDuring = true, progressDuring = false, busyDuring = false;
  TQivoVerify verify;
  // True means that the exchange was run, not that it went well: the scripted fault shows only in
  // verify.Succeeded and in the message.
  EXPECT_TRUE(RunServiceExchange(QStringLiteral("Verifying your identity"), [&] {
    nextDuring = frame->BtnNext->isEnabled();
    backDuring = frame->BtnPrev->isEnabled();
    progressDuring = form->ProgressBar()->isVisible();
    busyDuring = ServiceExchangeRunning();
    SetupCommunicator(verify);
    verify.VerifyTFN(QStringLiteral("123456782"));
  }));
  EXPECT_FALSE(nextDuring);
  EXPECT_FALSE(backDuring);
  EXPECT_TRUE(progressDuring);
  EXPECT_TRUE(busyDuring);
  EXPECT_FALSE(verify.Succeeded);
  EXPECT_TRUE(frame->BtnNext->isEnabled());
  EXPECT_TRUE(frame->BtnPrev->isEnabled());
  EXPECT_FALSE(form->ProgressBar()->isVisible());
  EXPECT_FALSE(ServiceExchangeRunning());
  ASSERT_EQ(Shown().size(), 1);
  EXPECT_TRUE(Shown()[0].startsWith("An error has occurred during the verification process."));
  EXPECT_EQ(FieldStoreSnapshot({2294}), before);
}

TEST_F(ServiceWindow, AltHListsTheNoticesLinksForVisionImpairedUsers) {
  // Set before the notice is built, as its label is expected to take the focus by Tab in this
  // mode.
  VisionImpairedMode = true;
  QStringList links;
  WhenShown<TConnectToInternetForm>([&](TConnectToInternetForm* notice) {
    EXPECT_EQ(notice->Label->focusPolicy(), Qt::TabFocus);
    // Armed inside the first action because Alt+H blocks until the list closes. The list is closed
    // before the notice that lies under it.
    WhenShown<THyperlinksForm>([&](THyperlinksForm* list) {
      for (int i = 0; i < list->hyperlinksListBox->count(); ++i) links << list->hyperlinksListBox->item(i)->text();
      list->CancelButton->click();
      notice->CancelButton->click();
    });
    QTest::keyClick(notice, Qt::Key_H, Qt::AltModifier);
  });
  EXPECT_FALSE(ShowConnectToInternet());
  // Set back by hand, since the window's own TearDown does not touch this global.
  VisionImpairedMode = false;
  EXPECT_EQ(links, QStringList{kOnlineSafetySiteName});
}

// While an exchange runs the window holds its commands, autosave waits and closing is refused;
// afterwards everything is as it was.
TEST_F(ServiceWindow, WhileAnExchangeRunsTheReturnIsLeftAlone) {
  // A minute is far longer than the test, so the timer does not fire; it only has to be seen
  // stopped during the exchange and active afterwards.
  form->Timer1()->start(60000);
  QAction* save = form->DesignAction(QStringLiteral("SaveFile"));
  ASSERT_NE(save, nullptr);
  // Remembered instead of assumed, because the check at the end is that the command returns to the
  // state it had.
  const bool saveEnabled = save->isEnabled();
  WhenShown<TConnectToInternetForm>([](TConnectToInternetForm* notice) { notice->OKButton->click(); });
  bool closed = true, saveDuring = true, timerDuring = true, menuDuring = true;
  TQivoVerify verify;
  RunServiceExchange(QStringLiteral("Verifying your identity"), [&] {
    // Closing is tried from inside the running exchange. The refusal shows as a false result and
    // as the single message checked below.
    closed = form->close();
    saveDuring = save->isEnabled();
    timerDuring = form->Timer1()->isActive();
    menuDuring = form->menuBar()->isEnabled();
    SetupCommunicator(verify);
    // No reply is scripted for this call, and it succeeds, so the state is given back after a good
    // exchange as well as after the failed one above.
    verify.VerifyTFN(QStringLiteral("123456782"));
  });
  EXPECT_TRUE(verify.Succeeded);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(saveDuring);
  EXPECT_FALSE(timerDuring);
  EXPECT_FALSE(menuDuring);
  ASSERT_EQ(Shown().size(), 1);
  EXPECT_TRUE(Shown()[0].startsWith("qivo is exchanging information with the ZRV."));
  EXPECT_EQ(save->isEnabled(), saveEnabled);
  EXPECT_TRUE(form->Timer1()->isActive());
  EXPECT_TRUE(form->menuBar()->isEnabled());
}
