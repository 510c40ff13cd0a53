// Lodging online as a user meets it in the program's real window, against the revenue office's
// stand-in: a return that passes the checks is opened, the end of the interview, the
// declaration and the verification are walked, the return is lodged, and the receipt and the
// lock are found again when the file is opened in a fresh window. Then every fault of the two
// lodgment calls, each told once with the return left as it was, and a save that fails after
// the office accepted the return.

#include "../Validation/CheckFixtures.h"
#include "About.h"
#include "Cipher.h"
#include "ComputerInfo.h"
#include "ControlSeams.h"
#include "ELSText.h"
#include "FileCommands.h"
#include "IdentityRoutines.h"
#include "Lodge/LodgmentPath.h"
#include "LodgedReturn.h"
#include "LodgmentReceipt.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "PrefillDownload.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "QivoLodgement.h"
#include "ReportPages.h"
#include "ReportSystem.h"
#include "SaveOpen.h"
#include "ScreenTestSupport.h"
#include "ServiceSettings.h"
#include "SmallWindows.h"
#include "SoapKit.h"
#include "Splash.h"
#include "StandInConfig.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VirtualMachineIndicators.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

namespace {

constexpr const char* kTfn = "123456782";

class LodgmentWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    VisionImpairedMode = false;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    ResetFieldStoreForTest();
    TReviewManager::Clear();
    ClearScreenHistoryList();
    CurrentPage = CurrentSubScreen = CurrentScreenNo = 0;
    CurrentFileName.clear();
    Messages().Clear();
    ClearPIC();
    // The office's stand-in, and the program configured to talk to it.
    ASSERT_NE(office.Start(), 0);
    ConfigureForStandIn(office, home.path());
    SetReceiptLogFolder(home.filePath(QStringLiteral("data")));
    // The helpdesk edition lodges only where the machine allows it: this machine does.
    if (HelpdeskMode) AllowLodging(true);
    oldRunner = SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
    ShowSplash();
    OpenWindow();
  }
  void TearDown() override {
    CloseWindow();
    delete SplashForm.data();
    SetModalRunner(oldRunner);
    SetReceiptLogFolder(QString());
    TAsid::SetProgramFolder(QString());
    ResetFieldStoreForTest();
    ClearPIC();
    CurrentFileName.clear();
    FrameServices() = TFrameServices{};
  }

  void OpenWindow() {
    form = CreateMainWindow();
    TakeStartUpWarning();
    form->askTaxFileNumber = [](QString& text) {
      text = QString::fromLatin1(kTfn);
      return true;
    };
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->FirstTimerTick();
    Settle();
  }
  void CloseWindow() {
    if (!form) return;
    DataModified = false;
    form->close();
    delete form;
    form = nullptr;
    TUIMenuBars::FreeMRUActions();
  }

  // A return that passes the checks, saved, and opened in the window.
  void OpenCleanReturn() {
    CleanSalaryEarner();
    path = home.filePath(QStringLiteral("lodge.tax"));
    ASSERT_TRUE(SaveReturnFile(path, false, false));
    ResetFieldStoreForTest();
    ASSERT_TRUE(OpenReturnFile(path, false));
    Settle();
    ASSERT_EQ(CurrentFileName, path);
  }

  // The machine key that lets the helpdesk edition lodge.
  static void AllowLodging(bool allow) {
    QSettings machine(TQivoRegistry::SettingsFileOf(TSettingsRoot::Machine), QSettings::IniFormat);
    if (allow)
      machine.setValue(QStringLiteral("SOFTWARE/ZRV/showLodge/Enabled"), 1);
    else
      machine.remove(QStringLiteral("SOFTWARE/ZRV/showLodge"));
  }
  static QString Shown() {
    return FrameWnd && FrameWnd->CurrentScreen() ? FrameWnd->CurrentScreen()->GetScreenName() : QString();
  }
  template <class T>
  static T* OnScreen(const char* name) {
    return FrameWnd->CurrentScreen()->findChild<T*>(QLatin1String(name));
  }
  static void Click(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    Settle();
  }
  static QStringList UnexpectedMessages() {
    static const QRegularExpression unbuilt(QStringLiteral("^Page Index \\d+ out of range$"));
    QStringList texts = Messages().Texts();
    texts.removeIf([](const QString& t) { return unbuilt.match(t).hasMatch(); });
    return texts;
  }
  // Shows the lodgment screen of an opened return holding a password from verification.
  void AtTheLodgmentScreen() {
    OpenCleanReturn();
    SessionPIC() = QStringLiteral("ABCDEF0123456789");
    SetFieldStr(2155, QStringLiteral("False"));
    JumpToScreen(8213);
    Settle();
    ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrJ"));
  }

  QTemporaryDir home;
  TOfficeStandIn office;
  TModalRunner oldRunner;
  TMainForm* form = nullptr;
  QString path;
};

TEST_F(LodgmentWalk, FromTheEndOfTheInterviewToTheReceiptAndTheLockedFile) {
  OpenCleanReturn();
  office.Verification.firstTimeLodgerTfns = {QString::fromLatin1(kTfn)};
  office.Verification.authServiceEnabled = false;  // first-time lodger: the verification form

  JumpToScreen(8001);
  Settle();
  ASSERT_EQ(Shown(), QStringLiteral("TEndIntrScr"));
  // The estimate, the checks and the checklist lead to the declaration.
  // The review list goes on with Yes (Next opens the selected item).
  for (int i = 0; i < 8 && Shown() != QStringLiteral("TLodgeScr"); ++i)
    Click(Shown() == QStringLiteral("TAuditScr") ? FrameWnd->BtnYes : FrameWnd->BtnNext);
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScr")) << UnexpectedMessages().join("|").toStdString();

  Click(FrameWnd->BtnYes);
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrB"));
  // The office checks the signature over the computer information the window gathered.
  (void)QTest::qWaitFor([] { return !GetComputerInfoText(false).isEmpty(); }, 3000);
  office.plainComputerInfo = GetComputerInfoText(false);
  office.plainNonSSIDInfo = GetNonSSIDInfoText(false);
  Click(FrameWnd->BtnNext);  // VerifyTFN: a first-time lodger
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrD")) << UnexpectedMessages().join("|").toStdString();
  EXPECT_EQ(GetFieldStr(1484), "Y");
  auto* email = OnScreen<TTaxEdit>("edEmail");
  ASSERT_NE(email, nullptr);
  EXPECT_EQ(OnScreen<TTaxEdit>("edFamily")->text(), "Citizen");
  email->setFocus();
  QTest::keyClicks(email, QStringLiteral("john@"));
  Click(FrameWnd->BtnNext);
  EXPECT_EQ(Messages().Texts().value(0), kEmailMessage);
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrD"));
  Messages().Clear();
  // Focus came back to the box with the cursor at its start: the user goes to the end first.
  QTest::keyClick(email, Qt::Key_End);
  QTest::keyClicks(email, QStringLiteral("example.com"));
  Click(FrameWnd->BtnNext);  // NOAAuthentication issues the password
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrH")) << UnexpectedMessages().join("|").toStdString();
  EXPECT_EQ(GetFieldStr(1481), "4711");
  EXPECT_EQ(GetFieldStr(1489), "john@example.com");
  EXPECT_EQ(GetFieldStr(1482), "");  // the password stays out of the return
  // ... and is shown to its owner, to write down or print.
  QStringList shown;
  for (int i = 0; const TTextLbl* label = static_cast<TKitScreen*>(FrameWnd->CurrentScreen())->TextLabel(i); ++i)
    shown << label->GetPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("Write down or print these details."))) << shown.join('|').toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Password: PIC4711X Name: John Paul Citizen Date of birth: 12/05/1960")))
      << shown.join('|').toStdString();
  EXPECT_TRUE(shown.join('\n').contains(
      QStringLiteral("Important: keep your password in a safe place, as you will need it to lodge online.")));
  {
    QStringList printed;
    const TReportDestinations destinations = ReportDestinations();
    ReportDestinations().preview = [&printed](const TReportDocument& pages) {
      for (const TReportPage& page : pages.pages) printed << page.PlainText();
    };
    Click(OnScreen<QPushButton>("btnPrint"));
    ReportDestinations() = destinations;
    ASSERT_EQ(printed.size(), 1);
    for (const char* line : {"Your password", "Write down or print these details.", "Password: PIC4711X",
                             "Name: John Paul Citizen", "Date of birth: 12/05/1960"})
      EXPECT_TRUE(printed[0].split('\n').contains(QString::fromLatin1(line))) << line << "\n"
                                                                              << printed[0].toStdString();
    EXPECT_EQ(Shown(), QStringLiteral("TLodgeScrH"));
  }
  // Its Close button stands in the button bar of the 1024x768 window beside Next; the screen
  // being incomplete, closing is refused and the password stays shown.
  {
    QPushButton* close = FrameWnd->BtnClose;
    ASSERT_TRUE(close->isVisible());
    const QRect inWindow(close->mapTo(form, QPoint(0, 0)), close->size());
    EXPECT_TRUE(form->rect().contains(inWindow)) << inWindow.x() << "," << inWindow.y();
    EXPECT_FALSE(inWindow.intersects(QRect(FrameWnd->BtnNext->mapTo(form, QPoint(0, 0)), FrameWnd->BtnNext->size())));
    Messages().Clear();
    Click(close);
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("You must complete this section before closing.")});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Shown(), QStringLiteral("TLodgeScrH"));
    Messages().Clear();
  }
  Click(FrameWnd->BtnNext);
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrJ"));
  auto* pic = OnScreen<TTaxEdit>("edtPIC");
  EXPECT_TRUE(pic->isReadOnly());
  EXPECT_EQ(pic->text(), "PIC4711X");
  EXPECT_EQ(pic->echoMode(), QLineEdit::Normal);

  Click(OnScreen<QPushButton>("btnLodge"));
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrP")) << UnexpectedMessages().join("|").toStdString();
  EXPECT_EQ(UnexpectedMessages(), QStringList());
  EXPECT_EQ(GetFieldStr(1479), "123456");
  EXPECT_EQ(GetFieldStr(1478), "Tuesday, 14 September 2010");
  EXPECT_EQ(GetFieldStr(1490), "03:04:05 PM");
  EXPECT_TRUE(ReturnLodged());
  EXPECT_TRUE(form->windowTitle().contains("Ref:123456")) << form->windowTitle().toStdString();
  // The office read exactly the lodgment text of the return.
  ASSERT_NE(GetFieldLst(ELS_TEXT_FIELD), nullptr);
  EXPECT_EQ(office.Lodgment.lastText, *GetFieldLst(ELS_TEXT_FIELD));
  EXPECT_GT(office.Lodgment.lastText.size(), 20);
  // The system's particulars go as the About box gives them: the version as major.minor.build
  // and the memory in kilobytes.
  const TOSVersion os = GetOSVersion();
  EXPECT_TRUE(office.Lodgment.lastClientInfo.endsWith(QStringLiteral("|Windows=%1.%2.%3|Mem=%4|")
                                                          .arg(os.major)
                                                          .arg(os.minor)
                                                          .arg(os.build)
                                                          .arg(GetPhysicalMemory() / 1024)))
      << office.Lodgment.lastClientInfo.toStdString();
  QFile log(ReceiptLogFileName());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QByteArray logged = log.readAll();
  EXPECT_TRUE(logged.contains("Reference 123456"));
  EXPECT_FALSE(logged.contains("PIC4711X"));
  EXPECT_EQ(log.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
  // The saved return holds no password: neither its bytes nor their deciphered image.
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  const QByteArray image = TripleDESCryptStream(bytes, CurrentFileKey(QString::fromLatin1(kTfn)), false);
  ASSERT_TRUE(image.contains("Citizen"));
  EXPECT_FALSE(bytes.contains("PIC4711X"));
  EXPECT_FALSE(image.contains("PIC4711X"));

  // A fresh window opens the file with its receipt and its lock.
  CloseWindow();
  ResetFieldStoreForTest();
  ClearPIC();
  OpenWindow();
  ASSERT_TRUE(OpenReturnFile(path, false));
  Settle();
  EXPECT_EQ(GetFieldStr(1479), "123456");
  EXPECT_EQ(GetFieldStr(1478), "Tuesday, 14 September 2010");
  EXPECT_TRUE(ReturnLodged());
  EXPECT_EQ(SessionPIC(), "");
}

// A return verified in an earlier session holds no password: the declaration leads past
// verification to the lodgment screen, which asks for the password the person wrote down.
TEST_F(LodgmentWalk, AReopenedReturnAsksForThePasswordRatherThanVerifyingAgain) {
  OpenCleanReturn();
  SetFieldStr(1481, QStringLiteral("4711"));
  SetFieldStr(2169, QStringLiteral("John"));
  ASSERT_TRUE(SaveReturnFile(path, false, false));
  CloseWindow();
  ResetFieldStoreForTest();
  ClearPIC();
  OpenWindow();
  ASSERT_TRUE(OpenReturnFile(path, false));
  Settle();
  ASSERT_EQ(GetFieldStr(1481), "4711");

  JumpToScreen(8204);
  Settle();
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScr"));
  Click(FrameWnd->BtnYes);
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrI"));
  Click(FrameWnd->BtnNext);
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrJ"));
  auto* pic = OnScreen<TTaxEdit>("edtPIC");
  EXPECT_TRUE(pic->text().isEmpty());
  EXPECT_FALSE(pic->isReadOnly());
  Messages().Clear();
  Click(OnScreen<QPushButton>("btnLodge"));
  EXPECT_EQ(Messages().Texts(), QStringList{"You have not entered your password. Enter before proceeding."});
  EXPECT_EQ(QApplication::focusWidget(), pic);
  Messages().Clear();
  QTest::keyClicks(pic, QStringLiteral("abcdef0123456789"));
  EXPECT_EQ(pic->text(), "ABCDEF0123456789");  // in capitals, in the clear
  Click(OnScreen<QPushButton>("btnLodge"));
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrP")) << UnexpectedMessages().join("|").toStdString();
  ASSERT_EQ(office.RequestsOf(QStringLiteral("GetToken")).size(), 1u);
  EXPECT_TRUE(office.RequestsOf(QStringLiteral("GetToken")).back().body.contains("ABCDEF0123456789"));
  for (const char* operation : {"VerifyTFN", "NOAAuthentication"})
    EXPECT_TRUE(office.RequestsOf(QString::fromLatin1(operation)).empty()) << operation;
}

// Every fault of GetToken and of Lodge: one message, the screen stays and the return is as it
// was (but for the error text the error box keeps in field 2294 and the lodgment text).
TEST_F(LodgmentWalk, EveryFaultOfTheTwoCallsIsOneMessageAndNoLodgment) {
  AtTheLodgmentScreen();
  const QStringList before = [] {
    QStringList out;
    for (int f = 1; f <= FIELD_COUNT; ++f)
      if (f != 2294 && f != ELS_TEXT_FIELD) out << GetFieldAsText(f);
    return out;
  }();
  auto same = [&before] {
    QStringList now;
    for (int f = 1; f <= FIELD_COUNT; ++f)
      if (f != 2294 && f != ELS_TEXT_FIELD) now << GetFieldAsText(f);
    return now == before;
  };
  const QString unknown = QStringLiteral("1030: ") + kLodgmentResultUnknownText;
  struct Case {
    const char* operation;
    TScriptedReply reply;
    QString text;  // in the message
  } const cases[] = {
      {"GetToken",
       {.kind = TReplyKind::ErrorCode, .errorCode = 3020, .errorMessage = "Token refused"},
       "3020: Token refused"},
      {"GetToken", {.kind = TReplyKind::SoapFault}, "(Code:1024)"},
      {"GetToken", {.kind = TReplyKind::HtmlErrorPage}, "(Code:8064)"},
      {"GetToken", {.kind = TReplyKind::EmptyBody}, "(Code:1005)"},
      {"GetToken", {.kind = TReplyKind::Slow, .delayMs = 3000}, "1030: A problem has occurred. Please Try again."},
      {"GetToken", {.kind = TReplyKind::Drop}, "(Code:80"},
      {"Lodge",
       {.kind = TReplyKind::ErrorCode, .errorCode = 3052, .errorMessage = "Details do not match"},
       "3052: Details do not match"},
      {"Lodge", {.kind = TReplyKind::SoapFault}, "(Code:1024)"},
      {"Lodge", {.kind = TReplyKind::HtmlErrorPage}, "(Code:8064)"},
      {"Lodge", {.kind = TReplyKind::EmptyBody}, "(Code:1005)"},
      {"Lodge", {.kind = TReplyKind::Slow, .delayMs = 3000}, unknown},
      {"Lodge", {.kind = TReplyKind::Drop}, unknown},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    office.ClearScripts();
    office.Lodgment.lodged.clear();  // a reply that never came may have been a lodgment
    SetFieldStr(1491, QString());
    AllowTimeFor(c.reply);
    office.Script(QString::fromLatin1(c.operation), c.reply);
    Click(OnScreen<QPushButton>("btnLodge"));
    ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrJ")) << c.operation << " " << c.text.toStdString();
    ASSERT_EQ(Messages().Texts().size(), 1) << c.operation << " " << c.text.toStdString();
    EXPECT_TRUE(Messages().Texts()[0].contains(c.text)) << Messages().Texts()[0].toStdString();
    EXPECT_FALSE(ReturnLodged()) << c.text.toStdString();
    EXPECT_EQ(GetFieldStr(1479), "") << c.text.toStdString();
    if (QString::fromLatin1(c.operation) == QStringLiteral("Lodge") && c.reply.kind == TReplyKind::ErrorCode)
      EXPECT_EQ(GetFieldStr(1491), "Details do not match");
    else
      EXPECT_TRUE(same()) << c.operation << " " << c.text.toStdString();
    EXPECT_TRUE(FrameWnd->BtnPrev->isEnabled());
  }
  // After a reply that never came, lodging again is safe: the office answers "already lodged"
  // when it has the return, and the user is led to that screen.
  office.ClearScripts();
  office.Lodgment.lodged[QString::fromLatin1(kTfn)] = 99;
  Messages().Clear();
  Click(OnScreen<QPushButton>("btnLodge"));
  EXPECT_EQ(Shown(), QStringLiteral("TLodgeScrM"));
  EXPECT_FALSE(ReturnLodged());
}

TEST_F(LodgmentWalk, AFailedSaveAfterTheOfficeAcceptedKeepsTheReceiptAndOffersSaveAs) {
  AtTheLodgmentScreen();
  // The return's folder is gone: the save after the lodgment fails.
  const QString gone = home.filePath(QStringLiteral("gone/lodge.tax"));
  CurrentFileName = gone;
  const QString other = home.filePath(QStringLiteral("kept.tax"));
  TScriptedFileDialogs dialogs;
  dialogs.answers = {other};
  IFileDialogService* old = SetFileDialogService(&dialogs);
  Messages().answers = {mrYes};
  Click(OnScreen<QPushButton>("btnLodge"));
  SetFileDialogService(old);
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrP"));
  const QStringList shown = Messages().Texts();
  ASSERT_EQ(shown.size(), 2) << shown.join("|").toStdString();
  EXPECT_TRUE(shown[0].startsWith("Error saving data: ")) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].startsWith("Your return has been lodged, but it could not be saved")) << shown[1].toStdString();
  EXPECT_EQ(GetFieldStr(1479), "123456");
  EXPECT_EQ(CurrentFileName, other);
  QFile log(ReceiptLogFileName());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("Reference 123456"));
  // The copy saved under the other name holds the receipt.
  ResetFieldStoreForTest();
  ASSERT_TRUE(OpenReturnFile(other, false));
  EXPECT_EQ(GetFieldStr(1479), "123456");
  EXPECT_TRUE(ReturnLodged());
}

// The save after the lodgment fails and the user declines to save elsewhere: the return keeps
// its receipt and stays unlocked, so that Save As and the close question go on offering to save
// it; a second lodgment meets "already lodged", which names the receipt log. Once saved, the file
// holds the receipt and the lock.
TEST_F(LodgmentWalk, AReturnWhoseReceiptNoFileHoldsStaysOpenToSaving) {
  AtTheLodgmentScreen();
  CurrentFileName = home.filePath(QStringLiteral("gone/lodge.tax"));
  Messages().answers = {mrOk, mrNo};  // the save's error, then No to saving elsewhere
  Click(OnScreen<QPushButton>("btnLodge"));
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrP"));
  ASSERT_EQ(Messages().Texts().size(), 2) << Messages().Texts().join("|").toStdString();
  EXPECT_EQ(GetFieldStr(1479), "123456");
  EXPECT_EQ(GetFieldStr(1453), "");
  EXPECT_FALSE(ReturnLodged());
  EXPECT_TRUE(DataModified);
  const QString information = static_cast<TKitScreen*>(FrameWnd->CurrentScreen())->TextLabel(2)->GetPlainText();
  EXPECT_TRUE(information.contains("save it with File, Save As")) << information.toStdString();

  // Closing asks to save the return (Cancel keeps the program open).
  Messages().Clear();
  Messages().answers = {mrCancel};
  form->close();
  Settle();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Do you wish to save your current file?")});

  // Lodging again: the office has the return.
  Messages().Clear();
  JumpToScreen(8213);
  Settle();
  Click(OnScreen<QPushButton>("btnLodge"));
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrM")) << UnexpectedMessages().join("|").toStdString();
  EXPECT_EQ(UnexpectedMessages(), QStringList());
  const QString logLine = static_cast<TKitScreen*>(FrameWnd->CurrentScreen())->TextLabel(2)->GetPlainText();
  EXPECT_TRUE(logLine.contains(ReceiptLogFileName())) << logLine.toStdString();
  EXPECT_EQ(GetFieldStr(1479), "123456");

  // File > Save As keeps it under another name, with the receipt and the lock.
  const QString other = home.filePath(QStringLiteral("kept.tax"));
  TScriptedFileDialogs dialogs;
  dialogs.answers = {other};
  IFileDialogService* old = SetFileDialogService(&dialogs);
  Messages().Clear();
  QAction* saveAs = form->FindMenuAction(QStringLiteral("saveas"));
  ASSERT_NE(saveAs, nullptr);
  saveAs->trigger();
  Settle();
  SetFileDialogService(old);
  EXPECT_EQ(UnexpectedMessages(), QStringList());
  EXPECT_EQ(CurrentFileName, other);
  EXPECT_TRUE(ReturnLodged());
  ResetFieldStoreForTest();
  ASSERT_TRUE(OpenReturnFile(other, false));
  EXPECT_EQ(GetFieldStr(1479), "123456");
  EXPECT_TRUE(ReturnLodged());
}

// What the lodgment writes into the return (the receipt and the confirmation's word about lost
// super, which the printed receipt carries) is saved with it: straight after lodging the return
// is not modified, nor does going to the print screen on another page modify the locked return,
// so Save as PDF goes ahead without the locked file's warning and reload, and the file on disk
// holds all of it.
TEST_F(LodgmentWalk, PrintingStraightAfterLodgingAsksNothingAndLosesNothing) {
  AtTheLodgmentScreen();
  Click(OnScreen<QPushButton>("btnLodge"));
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrP")) << UnexpectedMessages().join("|").toStdString();
  const QString lostSuper = GetFieldStr(2675);
  EXPECT_TRUE(lostSuper.startsWith(QStringLiteral("It’s free and easy to find your lost super")))
      << lostSuper.toStdString();
  EXPECT_TRUE(ReturnLodged());
  EXPECT_FALSE(DataModified);

  JumpToScreen(8103);
  Settle();
  ASSERT_EQ(Shown(), QStringLiteral("TPrint"));
  EXPECT_FALSE(DataModified);
  const QString pdf = home.filePath(QStringLiteral("lodged.pdf"));
  TScriptedFileDialogs dialogs;
  dialogs.answers = {pdf};
  IFileDialogService* old = SetFileDialogService(&dialogs);
  Messages().Clear();
  Click(OnScreen<QPushButton>("btnSavePdf"));
  SetFileDialogService(old);
  EXPECT_EQ(UnexpectedMessages(),
            QStringList{QStringLiteral("Your printed forms were saved as %1.").arg(QDir::toNativeSeparators(pdf))});
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(GetFieldStr(2675), lostSuper);
  EXPECT_FALSE(DataModified);

  // The file on disk holds the receipt and the text.
  ResetFieldStoreForTest();
  ASSERT_TRUE(OpenReturnFile(path, false));
  Settle();
  EXPECT_EQ(GetFieldStr(1479), "123456");
  EXPECT_EQ(GetFieldStr(2675), lostSuper);
  EXPECT_TRUE(ReturnLodged());
}

// From the moment the lodgment's own save locks the return its boxes take no typing, and the
// print screen, which asked for the lodgment first, says the return is lodged.
TEST_F(LodgmentWalk, TheLodgmentsSaveLocksTheBoxesAndThePrintScreenSaysSo) {
  AtTheLodgmentScreen();
  const auto printNote = [] {
    JumpToScreen(8103);
    Settle();
    const auto* note = OnScreen<TTextLbl>("YellowBoxLbl");
    return note ? note->GetPlainText() : QStringLiteral("<no note>");
  };
  EXPECT_TRUE(printNote().startsWith(QStringLiteral("Before you print, select Lodgment"))) << printNote().toStdString();
  JumpToScreen(8213);
  Settle();
  Click(OnScreen<QPushButton>("btnLodge"));
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrP")) << UnexpectedMessages().join("|").toStdString();
  ASSERT_TRUE(ReturnLodged());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray lodged = file.readAll();
  file.close();

  JumpToScreen(201);
  Settle();
  auto* family = OnScreen<TTaxEdit>("FamilyNameEdit");
  ASSERT_NE(family, nullptr);
  QTest::mouseClick(family, Qt::LeftButton);
  QTest::keyClick(family, Qt::Key_End);
  QTest::keyClicks(family, QStringLiteral("QuillX"));
  EXPECT_EQ(family->text(), QStringLiteral("Citizen"));
  EXPECT_EQ(printNote(),
            QStringLiteral("Your return has been lodged and its file is locked to preserve your lodgment details. What "
                           "you print here is your return as you lodged it."));
  EXPECT_EQ(GetFieldStr(7), QStringLiteral("Citizen"));
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(UnexpectedMessages(), QStringList());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll() == lodged) << "the lodged file was written";
}

// The helpdesk edition lodges only on a machine whose settings hold the key that allows it.
TEST_F(LodgmentWalk, TheHelpdeskEditionLodgesOnlyWhereTheMachineAllowsIt) {
  struct TRestore {
    bool before = HelpdeskMode;
    ~TRestore() { HelpdeskMode = before; }
  } restore;
  HelpdeskMode = true;
  AllowLodging(false);
  AtTheLodgmentScreen();
  EXPECT_FALSE(OnScreen<QPushButton>("btnLodge")->isEnabled());
  AllowLodging(true);
  JumpToScreen(8001);
  Settle();
  JumpToScreen(8213);
  Settle();
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrJ"));
  EXPECT_TRUE(OnScreen<QPushButton>("btnLodge")->isEnabled());
}

// A download brought a government allowance, a pension and three reminders of returns not
// lodged; the user amended the allowance (the reason for it recorded as the item 5 screens
// record it). The lodgment sends the summary lines, the changed payment and the usage flags;
// the receipt and the closing screen offer the feedback page, and the closing screen names the
// overdue years, the latest first.
TEST_F(LodgmentWalk, ALodgmentAfterADownloadReportsItAndTheClosingScreenNamesTheOverdueYears) {
  OpenCleanReturn();
  const auto text = [](const char* t) { return prefill::StringItem(QString::fromLatin1(t)); };
  const auto payment = [&](const char* description, const char* label, const char* amount) {
    prefill::GovtPaymentSummaryType p;
    p.BenefitTypeDescription = text(description);
    p.BenefitTypeCode = text("NSA");
    p.GroupTypeCode = text("G1");
    p.TaxReturnLabel = text(label);
    p.PaymentPeriodStartDate = prefill::DateItem(QDate(2009, 7, 1));
    p.PaymentPeriodEndDate = prefill::DateItem(QDate(2010, 6, 30));
    p.TaxableIncomeAmt = prefill::MonetaryItem(QString::fromLatin1(amount));
    p.TaxWithheldAmt = prefill::MonetaryItem(QStringLiteral("0"));
    return p;
  };
  const auto reminders = [&](std::vector<int> years) {
    prefill::ITRDataType data;
    data.GovtPaymentSummary = std::vector{payment("Newstart", "5", "5200"), payment("Age pension", "6", "900")};
    data.GovtPaymentSummaryLastUpdatedDate = prefill::DateItem(QDate(2010, 7, 3));
    std::vector<prefill::NonLodgerReminderType> list;
    for (const int year : years) {
      prefill::NonLodgerReminderType r;
      r.NonLodgmentYear = prefill::PositiveInt(year);
      list.push_back(r);
    }
    data.NonLodgerReminders = list;
    data.NonLodgerRemindersLastUpdatedDate = prefill::DateItem(QDate(2010, 7, 3));
    prefill::PrefillProxyResponse response;
    response.ErrorCode = 0;
    prefill::GetPreFillAdviceResponse advice;
    advice.ITRData = std::move(data);
    response.ITRResponse = std::move(advice);
    return response;
  };
  RunPrefillDownloadOrder(reminders({2007, 2009, 2008}));
  ASSERT_TRUE(FieldChecked(2710));
  const QString newstart = QStringLiteral("Newstart from 01/07/2009 to 30/06/2010");
  SetFieldLst(401, {newstart, "5100", "0", "Y", "0", "N", "CL1", "0", ""});
  SetFieldLst(2367, {newstart, "5200", "0", "Incorrect/Amended Amount", "paid back", "CL1"});
  SessionPIC() = QStringLiteral("ABCDEF0123456789");
  SetFieldStr(2155, QStringLiteral("False"));
  JumpToScreen(8213);
  Settle();
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrJ"));
  Click(OnScreen<QPushButton>("btnLodge"));
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrP")) << UnexpectedMessages().join("|").toStdString();

  const std::vector<TRecordedRequest> lodged = office.RequestsOf(QStringLiteral("Lodge"));
  ASSERT_EQ(lodged.size(), 1u);
  const TSoapNode body = ReadSoapBody(lodged.back().body);
  const TSoapNode* req = body.Child(ServiceNamespace(), "req");
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->Text(ServiceNamespace(), "Download"), "CL|1|1|0|0|0|1|1|^");
  EXPECT_EQ(req->Text(ServiceNamespace(), "ReportingStats"), "1|1|0|0|");
  EXPECT_EQ(req->Text(ServiceNamespace(), "ChangedPrefill"),
            "Y5|" + newstart + "|5200|5100|0|0|Incorrect/Amended Amount|paid back|^^^");
  // The machine checks ran for the lodgment: what the office received is what they find here.
  QString virtualMachine, failedTests;
  GetMachineIndicators(virtualMachine, failedTests);
  EXPECT_EQ(req->Text(ServiceNamespace(), "VirtualMachine"), virtualMachine);
  EXPECT_EQ(req->Text(ServiceNamespace(), "FailedTests"), failedTests);

  // Feedback opens the office's page in the browser, from the button and from the link of the
  // receipt's information text; the screen stays.
  QList<QUrl> opened;
  ControlSeams().openUrl = [&opened](const QUrl& url) { opened << url; };
  const QUrl feedback(QStringLiteral("https://www.zrv.gov.kv/feedback/qivo_feedback.asp"));
  Click(OnScreen<QPushButton>("btnFeedback"));
  auto* information = OnScreen<TTextLbl>("TextLbl3");
  ASSERT_NE(information, nullptr);
  ASSERT_EQ(information->GetLinkCount(), 1);
  const auto clickLink = [](TTextLbl* label) {
    const QPoint p = label->GetLink(0).area.center();
    QMouseEvent move(QEvent::MouseMove, p, label->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    QMouseEvent press(QEvent::MouseButtonPress, p, label->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    Settle();
  };
  clickLink(information);
  EXPECT_EQ(opened, (QList<QUrl>{feedback, feedback}));
  EXPECT_EQ(Shown(), QStringLiteral("TLodgeScrP"));

  Click(FrameWnd->BtnNext);
  ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrQ"));
  auto* overdue = OnScreen<TTextLbl>("TextLbl6");
  ASSERT_NE(overdue, nullptr);
  EXPECT_TRUE(overdue->isVisible());
  const QString paragraph = overdue->GetPlainText();
  EXPECT_TRUE(
      paragraph.startsWith("Our records indicate that you have overdue tax returns for 2009, 2008 and 2007. "
                           "To find out more information on how to lodge these returns"))
      << paragraph.toStdString();
  EXPECT_TRUE(paragraph.contains("'non lodgment advice'")) << paragraph.toStdString();
  VisionImpairedMode = true;
  opened.clear();
  Click(OnScreen<QPushButton>("btnFeedback"));
  VisionImpairedMode = false;
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://www.zrv.gov.kv/feedback/qivo_feedback_vi.asp"))});
  // The link of the paragraph leads to the office's page on lodging.
  opened.clear();
  clickLink(overdue);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].path(), "/individuals/pathway.asp");

  // One, two and four or more years; no reminders: no paragraph.
  struct Case {
    std::vector<int> years;
    const char* starts;
  } const cases[] = {
      {{2008},
       "Our records indicate that you have an overdue tax return for 2008. To find out more information on "
       "how to lodge this return"},
      {{2006, 2008}, "Our records indicate that you have overdue tax returns for 2008 and 2006. "},
      {{2005, 2006, 2007, 2008}, "If you were not required to lodge a tax return"},
      {{}, nullptr},
  };
  for (const Case& c : cases) {
    RunPrefillDownloadOrder(reminders(c.years));
    JumpToScreen(8220);
    Settle();
    ASSERT_EQ(Shown(), QStringLiteral("TLodgeScrQ"));
    auto* label = OnScreen<TTextLbl>("TextLbl6");
    EXPECT_EQ(label->isVisible(), c.starts != nullptr) << c.years.size();
    if (c.starts) {
      EXPECT_TRUE(label->GetPlainText().trimmed().startsWith(QString::fromUtf8(c.starts)))
          << label->GetPlainText().toStdString();
    }
  }
  ControlSeams().openUrl = nullptr;
}

}  // namespace
