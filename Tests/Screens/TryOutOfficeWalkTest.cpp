// A new user's return walked through the program's real window against the try-out office, started
// as README starts it (build/bin/qivo-office in its own process, the keys it prints set in a copy
// of the program's configuration): a new return file, the personal details typed, Yes to
// pre-filling, verification with a notice of assessment, the password the office issued read off
// the screen as a person writes it down, the pre-fill download taken, an e-mail alert signed up
// for with that password typed, and on through the interview to the lodgment screens, the
// lodgment with the password typed again and the receipt with its reference. The password never
// reaches the return file or any log, and the office ends cleanly.

#include "WalkTestSupport.h"

#include "../Support/ProgramWiringScope.h"
#include "Cipher.h"
#include "IdentityRoutines.h"
#include "LodgedReturn.h"
#include "LodgmentReceipt.h"
#include "QivoFile.h"
#include "TextLbl.h"
#include "TryOutOfficeProcess.h"

#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <string>

namespace {

// Everything the program logs (Qt's messages) while it is installed.
class TLogCapture {
 public:
  TLogCapture() {
    Lines().clear();
    Previous() = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
      Lines() << text;
      if (Previous()) Previous()(type, context, text);
    });
  }
  ~TLogCapture() { qInstallMessageHandler(Previous()); }
  TLogCapture(const TLogCapture&) = delete;
  TLogCapture& operator=(const TLogCapture&) = delete;
  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }

 private:
  static QtMessageHandler& Previous() {
    static QtMessageHandler previous = nullptr;
    return previous;
  }
};

// Every text the shown screen's labels show, one label a line.
QString ScreenText() {
  QStringList texts;
  for (int i = 0; const TTextLbl* label = walk::Screen()->TextLabel(i); ++i) texts << label->GetPlainText();
  return texts.join(QLatin1Char('\n'));
}

class TryOutOfficeWalk : public walk::TWalkTest {
 protected:
  void SetUp() override {
    walk::TWalkTest::SetUp();
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    SetReceiptLogFolder(home.filePath(QStringLiteral("data")));
    ClearPIC();
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    QDir(home.path()).mkpath(QStringLiteral("office"));
    ASSERT_NO_FATAL_FAILURE(tryOut.Start(home.filePath(QStringLiteral("office"))));
    AllowHelpdeskLodging();
  }
  void TearDown() override {
    walk::TWalkTest::TearDown();
    SetReceiptLogFolder(QString());
    ClearPIC();
  }

  // ---- the user's hands
  // The details of a notice of assessment, as last year's notice gives them.
  static void FillTheNotice() {
    TypeInto("edName", QStringLiteral("Ms Ada Lovelace"));
    Choose("DateComboBox1", QStringLiteral("20"), QStringLiteral("20"));
    Choose("MthComboBox1", QStringLiteral("Sep"), QStringLiteral("September"));
    Choose("YearComboBox1", QStringLiteral("2009"), QStringLiteral("2009"));
    TypeInto("edJobNo", QStringLiteral("123456"));
    TypeInto("edSeqNo", QStringLiteral("789"));
  }

  TProgramWiringScope wiring;  // what the window's wiring installs is put back after it
  TTryOutOfficeProcess tryOut;
  TLogCapture log;
};

TEST_F(TryOutOfficeWalk, ANewUsersReturnIsVerifiedPrefilledAndLodgedToItsReceipt) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());

  // ---- A new return file and its tax file number.
  ASSERT_NO_FATAL_FAILURE(StartNewReturn(QStringLiteral("tryout2010")));

  // ---- The personal details.
  ASSERT_EQ(walk::Shown(), QStringLiteral("TWelcome06a")) << Here();
  Choose("TitleComboBox", QStringLiteral("Ms"), QStringLiteral("Ms"));
  TypeInto("FamilyNameEdit", QStringLiteral("Lovelace"));
  TypeInto("FirstNameEdit", QStringLiteral("Ada"));
  Choose("SexComboBox", QStringLiteral("F"), QStringLiteral("Female"));
  TypeInto("DOBEdit", QStringLiteral("10/12/1975"));
  Choose("ResidentComboBox", QStringLiteral("Y"), QStringLiteral("Yes"));
  walk::Next();
  ASSERT_EQ(walk::Position(), 202) << Here();
  walk::Next();  // no change of name
  ASSERT_NO_FATAL_FAILURE(NoUntil(310));

  // ---- Yes to pre-filling; verification (the first exchange with the office).
  walk::Yes();
  ASSERT_EQ(walk::Position(), 311) << Here();
  walk::Next();
  ASSERT_EQ(walk::Position(), 329) << Here();  // a prior lodger: a notice of assessment?
  walk::Yes();
  ASSERT_EQ(walk::Position(), 314) << Here();
  ASSERT_NO_FATAL_FAILURE(FillTheNotice());
  walk::Next();
  // The office issued a password: the screen shows it, and the person writes it down.
  ASSERT_EQ(walk::Shown(), QStringLiteral("THICLodgeScrH")) << Here();
  const QString issued = ScreenText();
  EXPECT_TRUE(issued.contains(QStringLiteral("Write down or print these details."))) << issued.toStdString();
  EXPECT_TRUE(
      issued.contains(QStringLiteral("keep your password in a safe place, as you will need it to lodge online")))
      << issued.toStdString();
  const auto written = QRegularExpression(QStringLiteral("Password: ([0-9A-F]{16}) Name: ")).match(issued);
  ASSERT_TRUE(written.hasMatch()) << issued.toStdString();
  const QString password = written.captured(1);
  walk::Next();
  // The password screen of the download shows the password this session holds.
  ASSERT_EQ(walk::Shown(), QStringLiteral("THICAutoScrJ")) << Here();
  EXPECT_EQ(Named<QLineEdit>("edPassword")->text(), password);
  walk::Next();

  // ---- The pre-fill download with that password, taken into the return.
  ASSERT_EQ(walk::Shown(), QStringLiteral("TMedicareDownload")) << Here();
  if (auto* card = Named<QLineEdit>("edtMedicare"); card && card->isEnabled())
    TypeOver("edtMedicare", QStringLiteral("2123 45670 1"));
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQPrePopConfirmation")) << Here();
  auto* grid = Named<QTableWidget>("PrePopStatusGrid");
  ASSERT_NE(grid, nullptr);
  QStringList downloaded;
  for (int row = 0; row < grid->rowCount(); ++row)
    if (grid->item(row, 1)->text() == QStringLiteral("Data downloaded")) downloaded << grid->item(row, 0)->text();
  EXPECT_TRUE(downloaded.contains(QStringLiteral("Bank interest"))) << downloaded.join('|').toStdString();
  EXPECT_EQ(downloaded.size(), 2) << downloaded.join('|').toStdString();

  EXPECT_GT(GetFieldVal(73, true), 0);  // the interest, item 10

  // ---- The alerts service, offered because the download carried the client's details: an
  // e-mail alert signed up for with the office's password typed as it was written down, which
  // the office received.
  auto* alertsPanel = Named<QWidget>("AlertsPanel");
  ASSERT_NE(alertsPanel, nullptr);
  ASSERT_TRUE(alertsPanel->isVisibleTo(walk::Screen())) << Here();
  walk::Click(Named<QPushButton>("AlertsButton"));
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQDescribeAlerts")) << Here();
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQAlertsVerify")) << Here();
  auto* passwordEdit = Named<QLineEdit>("PasswordEdit");
  ASSERT_NE(passwordEdit, nullptr);
  EXPECT_TRUE(passwordEdit->text().isEmpty());  // Yes cleared it: the person types it
  EXPECT_FALSE(passwordEdit->isReadOnly());
  TypeOver("PasswordEdit", password.toLower());
  EXPECT_EQ(passwordEdit->text(), password);  // shown in capitals
  walk::Click(Named<QPushButton>("CheckAlertStatusBtn"));
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQAlertsView")) << Here();
  EXPECT_EQ(Named<QLineEdit>("StatusEdit")->text(), QStringLiteral("Not subscribed"));
  Tick("EmailRadio");
  TypeOver("EmailEdit", QStringLiteral("ada@example.com"));
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQAlertsUpdated")) << Here();
  EXPECT_TRUE(walk::Screen()->TextLabel(1)->GetPlainText().contains(
      QStringLiteral("You are subscribed for email alerts to ada@example.com")));
  // The office prints each alerts request as it answers it (before the answer is sent).
  QByteArray said;
  for (int guard = 0; guard < 50 && !said.contains("alerts: Add"); ++guard) {
    tryOut.process.waitForReadyRead(100);
    said += tryOut.process.readAllStandardOutput();
  }
  EXPECT_TRUE(said.contains("alerts: Retrieve for 123456782: APS005\n")) << said.constData();
  EXPECT_TRUE(said.contains("alerts: Add for 123456782: EMAIL ada@example.com: APS001\n")) << said.constData();
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQPrePopConfirmation")) << Here();

  // ---- On through the interview: no roll-over, the addresses, No to the rest, to the summary.
  walk::Next();
  ASSERT_NO_FATAL_FAILURE(NoUntil(203));
  ASSERT_EQ(walk::Shown(), QStringLiteral("TWelcome06d")) << Here();
  ASSERT_NO_FATAL_FAILURE(TypePostalAddress(QStringLiteral("12 Analytical Street"), QStringLiteral("ada@example.com")));
  walk::Yes();  // lodging a return
  ASSERT_EQ(walk::Shown(), QStringLiteral("TWelcome06K")) << Here();
  walk::Yes();
  ASSERT_NO_FATAL_FAILURE(NoUntil(350));

  // ---- M2: private health cover all year.
  walk::ChooseInNavigator(7501);
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQM2_02")) << Here();
  walk::TypeRow(1, {"01/07/2009", "30/06/2010", "H", "NIB", "A123"});
  walk::Next();

  // ---- Lodgment > Start lodgment process. The downloaded items are to be reviewed, one at a
  // time: each is followed from the list to its screens and gone through; then the checks find
  // nothing and lead on to the advisories, the checklist and the declaration. The taxpayer was
  // verified, so the lodgment asks for the password rather than verifying again.
  for (const char* item : {"(Item 10 - Gross interest)", "(Item 11 - Dividends)"}) {
    Messages().Clear();
    Menu("lodgetoTO");
    ASSERT_EQ(walk::Shown(), QStringLiteral("TValidScr")) << Here();
    auto* errors = Named<QListWidget>("ErrorList");
    ASSERT_NE(errors, nullptr);
    QStringList listed;
    for (int i = 0; i < errors->count(); ++i) listed << errors->item(i)->text();
    ASSERT_EQ(listed, QStringList{QStringLiteral("V9999  - Review data. ") + QLatin1String(item)});
    errors->setFocus();
    errors->setCurrentRow(0);
    QTest::keyClick(errors, Qt::Key_Return);
    Settle();
    const int page = CurrentPage;
    for (int guard = 0; guard < 6 && CurrentPage == page; ++guard)
      if (FrameWnd->BtnYes->isVisible() && FrameWnd->BtnYes->isEnabled())
        walk::Yes();
      else
        walk::Next();
    ASSERT_NE(CurrentPage, page) << Here();
  }
  Messages().Clear();
  Menu("lodgetoTO");
  QStringList path;
  for (int guard = 0; guard < 10 && walk::Shown() != QStringLiteral("TLodgeScrJ"); ++guard) {
    path << walk::Shown();
    if (FrameWnd->BtnYes->isVisible() && FrameWnd->BtnYes->isEnabled())
      walk::Yes();
    else
      walk::Next();
  }
  ASSERT_EQ(walk::Shown(), QStringLiteral("TLodgeScrJ"))
      << Here() << " after " << path.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(path, (QStringList{"TAuditScr", "TCheckList", "TLodgeScr", "TLodgeScrI"}));
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Here();

  // ---- The password typed as it was written down; lodged: the receipt shows the office's
  // reference.
  auto* lodgmentPassword = Named<QLineEdit>("edtPIC");
  ASSERT_NE(lodgmentPassword, nullptr);
  EXPECT_TRUE(lodgmentPassword->text().isEmpty());
  EXPECT_FALSE(lodgmentPassword->isReadOnly());
  TypeOver("edtPIC", password);
  walk::Click(Named<QPushButton>("btnLodge"));
  ASSERT_EQ(walk::Shown(), QStringLiteral("TLodgeScrP")) << Here();
  EXPECT_TRUE(ReturnLodged());
  const QString reference = GetFieldStr(1479);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{6,}$")).match(reference).hasMatch()) << reference.toStdString();
  EXPECT_TRUE(walk::Screen()->TextLabel(1)->GetPlainText().contains(
      QStringLiteral("Your lodgment reference number is: ") + reference))
      << walk::Screen()->TextLabel(1)->GetPlainText().toStdString();

  // ---- The password is in neither the return file (as it is on disk, and deciphered) nor any
  // log: the program's messages, the receipt log, what the office printed.
  QFile returnFile(CurrentFileName);
  ASSERT_TRUE(returnFile.open(QIODevice::ReadOnly));
  const QByteArray onDisk = returnFile.readAll();
  ASSERT_FALSE(onDisk.isEmpty());
  const QByteArray image = TripleDESCryptStream(onDisk, CurrentFileKey(DigitsOnly(GetFieldStr(1))), false);
  ASSERT_TRUE(image.contains("Lovelace"));  // deciphered
  for (const QByteArray& secret : {password.toLatin1(), password.toLower().toLatin1()}) {
    EXPECT_FALSE(onDisk.contains(secret));
    EXPECT_FALSE(image.contains(secret));
  }
  QFile receipts(ReceiptLogFileName());
  ASSERT_TRUE(receipts.open(QIODevice::ReadOnly));
  const QByteArray receiptLog = receipts.readAll();
  EXPECT_TRUE(receiptLog.contains(reference.toLatin1()));
  EXPECT_FALSE(receiptLog.contains(password.toLatin1()));
  EXPECT_FALSE(TLogCapture::Lines().join(QLatin1Char('\n')).contains(password, Qt::CaseInsensitive));
  said += tryOut.process.readAllStandardOutput();
  EXPECT_FALSE(said.contains(password.toLatin1()));

  // ---- The office ended as its user ends it (Ctrl+C), by itself and with exit code 0: it leaves
  // no folder behind.
  const QString officeFolder = QFileInfo(tryOut.AuthorityFile()).absolutePath();
  ASSERT_TRUE(QFileInfo(officeFolder).fileName().startsWith(QStringLiteral("qivo-office-")))
      << officeFolder.toStdString();
  tryOut.StopAndExpectCleanExit();
  EXPECT_FALSE(QFileInfo::exists(officeFolder)) << officeFolder.toStdString();
}

}  // namespace
