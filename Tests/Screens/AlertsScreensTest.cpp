// The alerts screens in the interview frame against the stand-in's alerts service: subscribing,
// changing, a stale change, unsubscribing, and each scripted fault with its message.

#include "ContextMenuPaste.h"
#include "ScreenTestSupport.h"

#include "ScreenKit.h"

#include "Accessibility.h"
#include "AlertsData.h"
#include "AlertsOperations.h"
#include "FieldStore.h"
#include "FrameServices.h"
#include "IdentityRoutines.h"
#include "InstallationId.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolTip>

namespace {

const QString kPic = "0123456789ABCDEF";
const QString kTfn = "123456782";

class AlertsScreensTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    ASSERT_NE(office.Start(), 0);
    alerts = InstallAlertsOperations(office);
    ProgramConfig::SetValue("Services/Host", office.BaseUrl());
    ProgramConfig::SetValue("Services/TrustedCAFile", SharedTestPki().TrustedCAFile());
    ProgramConfig::SetValue("Services/CertificatePins", QString());
    ProgramConfig::SetValue("Services/TimeoutMs", "5000");
    ProgramConfig::SetValue("Services/MachineSettingsFile", dir.filePath("machine.ini"));
    ProgramConfig::SetValue("Services/SystemAsidFile", dir.filePath("ao2010e.dll"));
    TAsid::SetProgramFolder(dir.path());
    ClearServiceSessionTexts();
    GetAlertsData().Reset();
    SetFieldStr(1, kTfn);
    StandIn({320, 324, 311, 350});
    // The alerts follow a download: the download status screen (324) is shown as itself, not
    // replaced by the download screen.
    FrameServices().hasPrefillBeenAttempted = [] { return true; };
  }
  void TearDown() override {
    ClearPIC();  // the password a check of the status made the session's
    TAsid::SetProgramFolder(QString());
    ProgramConfig::SetValue("Services/Host", QString());
    ScreenTest::TearDown();
  }

  TKitScreen* Screen() const { return static_cast<TKitScreen*>(frame->CurrentScreen()); }
  template <class T>
  T* Named(const char* name) const {
    return Screen()->findChild<T*>(QLatin1String(name));
  }
  // On screen 392: types the password and asks for the status; the messages are those of the check.
  void CheckStatus(const QString& pic) {
    Jump(392);
    Type(Named<QLineEdit>("PasswordEdit"), pic);
    Messages().shown.clear();  // the scripted answers stay for the boxes of the check
    Click(Named<QPushButton>("CheckAlertStatusBtn"));
    Settle();
  }
  void Subscribe(const QString& tfn, const QString& type, const QString& value, quint32 count = 1) {
    alerts->subscriptions[tfn] = TAlertsSubscription{type, value, count, false};
  }
  std::vector<TRecordedRequest> AlertRequests() const { return office.RequestsOf("DoAlertAction"); }

  QTemporaryDir dir;
  TOfficeStandIn office;
  std::shared_ptr<TAlertsOffice> alerts;
};

TEST_F(AlertsScreensTest, SubscribingByEmailFromTheDescription) {
  Jump(391);
  Click(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 392);
  Type(Named<QLineEdit>("PasswordEdit"), kPic.left(15));
  Click(Named<QPushButton>("CheckAlertStatusBtn"));
  EXPECT_EQ(Messages().Texts(), QStringList{"The password you have entered is invalid. Please re-enter."});
  EXPECT_TRUE(AlertRequests().empty());
  EXPECT_EQ(Named<QLineEdit>("PasswordEdit")->echoMode(), QLineEdit::Normal);  // its owner sees what is typed

  CheckStatus(kPic.toLower());  // typed in small letters, sent in capitals
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join("\n").toStdString();
  ASSERT_EQ(CurrentScreenNo, 393);
  EXPECT_EQ(SessionPIC(), kPic);             // the session's password again, for the subscription request
  EXPECT_TRUE(GetFieldStr(1482).isEmpty());  // and never a field of the return
  const auto retrieve = AlertRequests().back();
  EXPECT_TRUE(retrieve.body.contains("<ActionToPerform>Retrieve</ActionToPerform>") ||
              retrieve.body.contains(">Retrieve</"));
  EXPECT_FALSE(retrieve.body.contains("AddRequestData"));
  EXPECT_EQ(Named<QLineEdit>("StatusEdit")->text(), "Not subscribed");
  EXPECT_FALSE(Named<QRadioButton>("UnsubscribeRadio")->isEnabled());

  Messages().Clear();
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts(), QStringList{"Please select an action from the above list."});
  EXPECT_EQ(CurrentScreenNo, 393);
  Tick(Named<QRadioButton>("EmailRadio"));
  ExpectNextChecked("You have not entered an email address. Enter an email address or choose another action.",
                    "EmailEdit", 393, 394);
  Type(Named<QLineEdit>("EmailEdit"), "j@example.com");
  Messages().Clear();
  Click(frame->BtnNext);
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join("\n").toStdString();
  EXPECT_EQ(CurrentScreenNo, 394);
  EXPECT_TRUE(Screen()->TextLabel(1)->GetPlainText().contains("You are subscribed for email alerts to j@example.com"));
  EXPECT_EQ(alerts->subscriptions[kTfn].deliveryValue, "j@example.com");
  EXPECT_EQ(alerts->subscriptions[kTfn].deliveryType, "EMAIL");  // the office took the password too
  Messages().Clear();
  Click(frame->BtnNext);
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join("\n").toStdString();
  EXPECT_EQ(CurrentScreenNo, 324);
}

TEST_F(AlertsScreensTest, ChangingASubscriptionCarriesTheUpdateCountAndAStaleOneIsRefused) {
  Subscribe(kTfn, "EMAIL", "old@example.com", 7);
  CheckStatus(kPic);
  ASSERT_EQ(CurrentScreenNo, 393);
  EXPECT_EQ(Named<QLineEdit>("StatusEdit")->text(), "You are subscribed for email alerts to old@example.com");
  Tick(Named<QRadioButton>("EmailRadio"));
  Type(Named<QLineEdit>("EmailEdit"), "old@example.com");
  ExpectNextChecked(
      "The email address entered is the same email address stored against your subscription. Please "
      "enter a different email address or choose another action.",
      "EmailEdit", 393, 394);
  EXPECT_TRUE(Named<QLineEdit>("EmailEdit")->text().isEmpty());

  // Someone else changed it meanwhile: the change is refused and may be tried again.
  alerts->subscriptions[kTfn].updateCount = 8;
  Type(Named<QLineEdit>("EmailEdit"), "new@example.com");
  Click(frame->BtnNext);
  EXPECT_TRUE(AlertRequests().back().body.contains("UpdateRequestData"));
  EXPECT_EQ(CurrentScreenNo, 395);
  Click(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 392);
  EXPECT_EQ(Named<QLineEdit>("PasswordEdit")->text(), kPic);
  EXPECT_TRUE(Named<QLineEdit>("PasswordEdit")->isReadOnly());

  Messages().Clear();
  Click(Named<QPushButton>("CheckAlertStatusBtn"));
  Tick(Named<QRadioButton>("SmsRadio"));
  Type(Named<QLineEdit>("PhoneEdit"), "0412345678");
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 394);
  EXPECT_EQ(alerts->subscriptions[kTfn].deliveryType, "SMS");
  EXPECT_EQ(alerts->subscriptions[kTfn].updateCount, 9u);
}

TEST_F(AlertsScreensTest, Unsubscribing) {
  Subscribe(kTfn, "SMS", "0412345678");
  CheckStatus(kPic);
  EXPECT_EQ(Named<QLineEdit>("StatusEdit")->text(), "You are subscribed for SMS alerts to 0412345678");
  Tick(Named<QRadioButton>("UnsubscribeRadio"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 394);
  EXPECT_TRUE(Screen()->TextLabel(1)->GetPlainText().contains("You are not subscribed for email or SMS alerts."));
  EXPECT_FALSE(alerts->subscriptions.contains(kTfn));
}

TEST_F(AlertsScreensTest, FaultsOfTheRetrieveGiveTheirMessages) {
  const QString trailer = "\nIf you wish to try again, click ''OK''.\nIf you wish to try later, click ''Cancel''.";
  // A password the office does not know: its message in the download error box; Cancel leaves.
  Messages().answers = {mrCancel};
  CheckStatus("FEDCBA9876543210");
  EXPECT_EQ(Messages().Texts(), QStringList{"An error has occurred during the download process – Alerts\nAPE010: The "
                                            "password is not correct." +
                                            trailer});
  EXPECT_EQ(CurrentScreenNo, 324);

  office.Script("DoAlertAction", {.kind = TReplyKind::ErrorCode, .errorCode = 5041, .errorMessage = "Try after 6pm."});
  CheckStatus(kPic);
  EXPECT_EQ(Messages().Texts(), QStringList{"Try after 6pm."});
  EXPECT_EQ(CurrentScreenNo, 392);

  office.Script("DoAlertAction", {.kind = TReplyKind::ErrorCode, .errorCode = 3052, .errorMessage = "TFN"});
  CheckStatus(kPic);
  EXPECT_EQ(CurrentScreenNo, 320);
  EXPECT_TRUE(FieldChecked(2370));

  office.Script("DoAlertAction", {.kind = TReplyKind::ErrorCode, .errorCode = 9999, .errorMessage = "Broken."});
  CheckStatus(kPic);
  EXPECT_EQ(Messages().Texts(),
            QStringList{"An error has occurred during the download process – Alerts\n9999: Broken." + trailer});
  EXPECT_EQ(CurrentScreenNo, 392);  // OK stays

  office.Script("DoAlertAction", {.kind = TReplyKind::SoapFault});
  CheckStatus(kPic);
  ASSERT_EQ(Messages().Texts().size(), 2);
  EXPECT_TRUE(Messages().Texts().at(1).startsWith("An error has occurred during the download process – Alerts\n"));
  EXPECT_EQ(CurrentScreenNo, 392);
  EXPECT_TRUE(SessionPIC().isEmpty());  // no password the office refused or never answered is kept
}

// Declined after a download whose copy of the pre-fill configuration cannot be read: the
// interview goes on as for a return without information-only data.
TEST_F(AlertsScreensTest, DecliningWithAnUnreadableConfigurationGoesOn) {
  SetFieldLst(2330, {QStringLiteral("<PrefillConfig><InformationOnly><DataItem class=")});
  Jump(391);
  Messages().Clear();
  Click(frame->BtnNo);
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join("\n").toStdString();
  EXPECT_EQ(CurrentScreenNo, 350);
}

// Yes on 391 clears the password the session held: 392 asks for it typed. "New password"
// verifies again; the password screen shows the new password, and 392 then holds it for the
// status check. Back from 392 returns to the password screen, to read it again.
TEST_F(AlertsScreensTest, YesClearsThePasswordAndANewOneComesBackFromVerification) {
  SetSessionPIC("FEDCBA9876543210");
  Jump(391);
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 392);
  EXPECT_TRUE(SessionPIC().isEmpty());
  EXPECT_TRUE(Named<QLineEdit>("PasswordEdit")->text().isEmpty());
  EXPECT_FALSE(Named<QLineEdit>("PasswordEdit")->isReadOnly());

  // A prior lodger without the identity service: straight to the notice form (314).
  office.Verification.pic = kPic;
  office.Verification.authServiceEnabled = false;
  SetFieldStr(27, "12/05/1960");
  SetFieldStr(7, "Citizen");
  SetFieldStr(576, "John");
  Click(Named<QPushButton>("NewPasswordBtn"));
  ASSERT_EQ(CurrentScreenNo, 311);
  EXPECT_TRUE(FieldChecked(2370));
  Click(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 314) << Messages().Texts().join("|").toStdString();
  for (const auto& [name, index] : {std::pair{"DateComboBox1", 19}, {"MthComboBox1", 8}, {"YearComboBox1", 5}}) {
    auto* list = Named<QComboBox>(name);
    list->setCurrentIndex(index);
    emit list->activated(index);  // 20 September 2009
  }
  Type(Named<QLineEdit>("edJobNo"), "123456");
  Type(Named<QLineEdit>("edSeqNo"), "789");
  Messages().Clear();
  Click(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 317) << Messages().Texts().join("|").toStdString();
  EXPECT_TRUE(Screen()->TextLabel(2)->GetPlainText().startsWith("Password: " + kPic + " Name: John Citizen"))
      << Screen()->TextLabel(2)->GetPlainText().toStdString();

  Click(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 392);
  EXPECT_FALSE(FieldChecked(2370));
  EXPECT_EQ(Named<QLineEdit>("PasswordEdit")->text(), kPic);
  EXPECT_TRUE(Named<QLineEdit>("PasswordEdit")->isReadOnly());
  Click(frame->BtnPrev);
  ASSERT_EQ(CurrentScreenNo, 317);
  EXPECT_TRUE(Screen()->TextLabel(2)->GetPlainText().contains(kPic));
  Jump(392);
  Messages().Clear();
  Click(Named<QPushButton>("CheckAlertStatusBtn"));
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join("|").toStdString();
  EXPECT_EQ(CurrentScreenNo, 393);  // the office knew the password
}

// The hand-made boxes of the alerts screens refuse as the screens' own boxes do: every key or
// paste they do not take is refused with a note beside the box that says why, and a screen reader
// is given the same words at once. The password box never names what was typed or pasted.
TEST_F(AlertsScreensTest, EveryKeyAHandMadeBoxRefusesIsRefusedInWords) {
  enum class Via { None, PasteKeys, Menu, Composed };
  struct Case {
    int screen;
    const char *radio, *edit, *keys;
    Via via;
    const char *pasted, *shown, *note;
  };
  const Case cases[] = {
      {392, nullptr, "PasswordEdit", "12g3", Via::None, "", "123", "This box does not take the character typed."},
      {392, nullptr, "PasswordEdit", "ab", Via::Menu, "c d", "AB",
       "This box does not take a character of the text you pasted. Nothing was pasted."},
      {392, nullptr, "PasswordEdit", "0123456789abcdef", Via::None, "", "0123456789ABCDEF", ""},
      {393, "SmsRadio", "PhoneEdit", "04.12", Via::None, "", "0412",
       "This box takes digits only: \".\" cannot be typed here."},
      {393, "SmsRadio", "PhoneEdit", "12345678901234567", Via::None, "", "1234567890123456",
       "This box takes at most 16 digits."},
      {393, "SmsRadio", "PhoneEdit", "1234567890", Via::PasteKeys, "1234567", "1234567890",
       "This box takes at most 16 digits. The text you pasted is longer: nothing was pasted."},
      {393, "SmsRadio", "PhoneEdit", "", Via::Menu, "0412 345-678", "0412345678",
       "This box takes digits only: a space and \"-\" are not kept."},
      {393, "SmsRadio", "PhoneEdit", "12", Via::Composed, "3a", "123",
       "This box takes digits only: \"a\" cannot be typed here."},
      {393, "EmailRadio", "EmailEdit", "a,b@c.de", Via::None, "", "ab@c.de", "This box does not take \",\"."},
      {393, "EmailRadio", "EmailEdit", "", Via::PasteKeys, "j.o'neil@mail.example.com", "j.o'neil@mail.example.com",
       ""},
  };
  SetReaderListensForTests(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.edit, c.keys, c.pasted).toStdString());
    if (c.screen == 392)
      Jump(392);
    else if (CurrentScreenNo != 393)
      CheckStatus(kPic);
    ASSERT_EQ(CurrentScreenNo, c.screen);
    if (c.radio) Tick(Named<QRadioButton>(c.radio));
    QLineEdit* edit = Named<QLineEdit>(c.edit);
    Type(edit, QString());
    QToolTip::hideText();
    Messages().Clear();
    QString said;
    const auto heard = [&said, edit] {
      if (!QToolTip::isVisible()) return;
      said = QToolTip::text();
      const QWidget* spoken = SpokenNoteOf(edit->window());
      ASSERT_NE(spoken, nullptr);
      EXPECT_EQ(spoken->accessibleName(), said) << "not spoken";
      QToolTip::hideText();
    };
    for (const QChar key : QString::fromLatin1(c.keys)) {
      QTest::keyClicks(edit, QString(key));
      heard();
    }
    QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
    if (c.via == Via::PasteKeys) QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    if (c.via == Via::Composed) {  // an input method's text, committed whole
      QInputMethodEvent composed;
      composed.setCommitString(QString::fromLatin1(c.pasted));
      QApplication::sendEvent(edit, &composed);
    }
    if (c.via == Via::Menu) {
      ASSERT_TRUE(PasteByContextMenu(edit));
    }
    heard();
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(said, QString::fromLatin1(c.note));
    EXPECT_TRUE(Messages().Texts().isEmpty()) << LastMessage().toStdString();
  }
  SetReaderListensForTests(false);
}

TEST_F(AlertsScreensTest, TheAddressAndNumberAreCheckedAsTypedAndOnLeaving) {
  CheckStatus(kPic);
  ASSERT_EQ(CurrentScreenNo, 393);
  // A character an edit does not take, typed or pasted, is refused with words that name it.
  struct Refused {
    const char *radio, *edit, *keys, *typedNote, *pasted, *message;
  };
  for (const Refused& r :
       {Refused{"SmsRadio", "PhoneEdit", "0412 345", "This box takes digits only: a space is not kept.", "04#5",
                "This entry does not accept the character \"#\" in the text you pasted. Nothing was pasted."},
        Refused{"EmailRadio", "EmailEdit", "a b@c.de", "This box does not take a space.", "x<y",
                "This entry does not accept the character \"<\" in the text you pasted. Nothing was pasted."}}) {
    SCOPED_TRACE(r.edit);
    Tick(Named<QRadioButton>(r.radio));
    QLineEdit* edit = Named<QLineEdit>(r.edit);
    Type(edit, QString::fromLatin1(r.keys));
    const QString kept = QString::fromLatin1(r.keys).remove(QLatin1Char(' '));
    EXPECT_EQ(edit->text(), kept);
    EXPECT_EQ(QToolTip::text(), QString::fromLatin1(r.typedNote));
    QApplication::clipboard()->setText(QString::fromLatin1(r.pasted));
    Messages().Clear();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), kept);
    EXPECT_EQ(Messages().Texts(), QStringList{QString::fromLatin1(r.message)});
  }
  Tick(Named<QRadioButton>("SmsRadio"));
  Type(Named<QLineEdit>("PhoneEdit"), "000");
  Messages().Clear();
  Named<QRadioButton>("EmailRadio")->setFocus();
  Settle();
  EXPECT_EQ(Messages().Texts(), QStringList{"Phone number is invalid. Please check entry."});
  EXPECT_EQ(QApplication::focusWidget(), Named<QLineEdit>("PhoneEdit"));

  struct Case {
    const char* address;
    bool valid;
  };
  for (const Case& c : {Case{"a@b.co", true}, Case{"first.last+tag@mail.example.com", true}, Case{"a@.bc", false},
                        Case{".a@b.co", false}, Case{"a.@b.co", false}, Case{"a..b@c.de", false}, Case{"a@bcde", false},
                        Case{"a@b_c.de", false}, Case{"@b.co", false}, Case{"a@b@c.de", false}, Case{"a@b.co.", false}})
    EXPECT_EQ(Alerts::IsValidAlertEmail(c.address), c.valid) << c.address;
}

}  // namespace
