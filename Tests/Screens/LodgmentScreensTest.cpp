// The screens of the lodgment path and of verification in the interview frame, against the
// revenue office's stand-in: where the declaration and the introduction to verification lead,
// the checks of the verification forms, the screens of an unmatched identity and of the
// lodgment results.

#include "IdentityRoutines.h"
#include "Lodge/LodgmentPath.h"
#include "LodgedReturn.h"
#include "ProgramIdentity.h"
#include "QivoVerify.h"
#include "ScreenTestSupport.h"
#include "ServerCommunicationCommon.h"
#include "StandInConfig.h"
#include "TaxEdit.h"
#include "TextLbl.h"

#include <QRegularExpression>

namespace {

class LodgmentScreens : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ClearPIC();
    IsFirstTimeLodger = false;
    DNADataTypes.reset();
    CurrentFileName = home.filePath(QStringLiteral("return.tax"));
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(576, QStringLiteral("John"));
    SetFieldStr(27, QStringLiteral("12/05/1960"));
    ASSERT_NE(office.Start(), 0);
    ConfigureForStandIn(office, home.path());
  }
  void TearDown() override {
    ScreenTest::TearDown();
    CurrentFileName.clear();
    ClearPIC();
    TAsid::SetProgramFolder(QString());
  }
  template <class T>
  T* OnScreen(const char* name) const {
    return frame->CurrentScreen()->findChild<T*>(QLatin1String(name));
  }
  TOfficeStandIn office;
};

}  // namespace

TEST_F(LodgmentScreens, TheDeclarationNeedsASavedReturnAndSkipsVerificationForAReturnVerifiedBefore) {
  CurrentFileName.clear();
  Jump(8204);
  ASSERT_EQ(ShownName(), "TLodgeScr");
  Click(frame->BtnYes);
  EXPECT_EQ(LastMessage(),
            "Your tax return must be saved before it can be lodged.\nClick 'File' above, then select "
            "'Save'");
  EXPECT_EQ(ShownName(), "TLodgeScr");

  CurrentFileName = home.filePath(QStringLiteral("return.tax"));
  SetFieldStr(1481, QStringLiteral("4711"));
  Click(frame->BtnYes);  // a registration without the name verified with: verification again
  EXPECT_EQ(ShownName(), "TLodgeScrB");
  EXPECT_TRUE(office.Requests().empty());

  // Verified before, in this session or an earlier one: the password is asked for on the
  // lodgment screen (after 8212), never held over from before the declaration.
  SetFieldStr(2169, QStringLiteral("John"));
  for (const QString& held : {QString(), QStringLiteral("ABCDEF0123456789")}) {
    SessionPIC() = held;
    Jump(8204);
    Click(frame->BtnYes);
    EXPECT_EQ(ShownName(), "TLodgeScrI");
    EXPECT_TRUE(SessionPIC().isEmpty());
    EXPECT_TRUE(office.Requests().empty());
  }
}

TEST_F(LodgmentScreens, TheIntroductionToVerificationLeadsWhereVerifyTFNSays) {
  StandIn({8222, 8206});
  struct Case {
    bool firstTime, enabled, available;
    int registrations;
    int expected;  // the screen number shown after Next
    const char* lodger;
  } const cases[] = {
      // five passwords: lock-out (the helpdesk edition is not locked out)
      {false, false, false, 5, HelpdeskMode ? 8208 : 8206, HelpdeskMode ? "N" : ""},
      {false, false, false, 4, 8208, "N"},  // a prior lodger without the identity service
      {false, true, true, 4, 8224, "N"},    // ... with it: the notice question
      {true, true, true, 0, 8222, "Y"},     // first-time lodger: proof of identity
      {true, false, false, 0, 8225, "Y"},   // ... without any way: not matched
      {true, false, true, 0, 8207, "Y"},    // ... available only: the verification form
      {true, true, false, 0, 8205, "Y"},    // ... enabled only: the user stays
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldStr(27, QStringLiteral("12/05/1960"));
    office.Verification.firstTimeLodgerTfns = c.firstTime ? QStringList{"123456782"} : QStringList{};
    office.Verification.authServiceEnabled = c.enabled;
    office.Verification.authServiceAvailable = c.available;
    office.Verification.previousRegistrationCount = c.registrations;
    frame->SkipValidationOnce();  // the unfilled form of the case before would refuse the jump
    Jump(8205);
    ASSERT_EQ(ShownName(), "TLodgeScrB") << c.expected;
    Click(frame->BtnNext);
    EXPECT_EQ(CurrentScreenNo, c.expected) << c.expected;
    EXPECT_EQ(GetFieldStr(1484), c.lodger) << c.expected;
    EXPECT_EQ(GetFieldStr(2155), "False");
    EXPECT_EQ(FieldChecked(2667), c.expected == 8225) << c.expected;
  }
}

TEST(VerificationEmail, TheAddressRules) {
  for (const char* good : {"", "  ", "a@b.c", "john.citizen@mail.example.com"})
    EXPECT_TRUE(VerificationEmailValid(QString::fromLatin1(good))) << good;
  for (const char* bad : {"@b.com", "a@b@c.com", "a@b..com", "a@bcom", "a@.b.com", "a@b.com.", "ab.com"})
    EXPECT_FALSE(VerificationEmailValid(QString::fromLatin1(bad))) << bad;
}

TEST_F(LodgmentScreens, TheNoticeFormAsksForTheNumberOfItsDateAndChecksIt) {
  Jump(8208);
  ASSERT_EQ(ShownName(), "TLodgeScrE");
  auto* day = OnScreen<QComboBox>("DateComboBox1");
  auto* month = OnScreen<QComboBox>("MthComboBox1");
  auto* year = OnScreen<QComboBox>("YearComboBox1");
  auto pick = [](QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
  };
  EXPECT_EQ(OnScreen<TTaxEdit>("edName")->text(), "John Citizen");
  // The identity stands on two lines: the tax file number, then the date of birth.
  auto* identity = OnScreen<TTextLbl>("TextLbl2");
  ASSERT_NE(identity, nullptr);
  EXPECT_EQ(identity->PrintText().size(), 2);
  EXPECT_TRUE(
      QRegularExpression("^Tax file number: \\S.* Date of birth: \\S").match(identity->GetPlainText()).hasMatch())
      << identity->GetPlainText().toStdString();
  ExpectNextChecked("Date of issue must be entered as shown on your notice of assessment.", "DateComboBox1", 8208,
                    8211);
  pick(day, 0);
  pick(month, 1);
  pick(year, 6);  // 1 February 2010: the reference number
  EXPECT_TRUE(OnScreen<TTaxEdit>("edRefNo1")->isVisibleTo(frame->CurrentScreen()));
  EXPECT_FALSE(OnScreen<TTaxEdit>("edJobNo")->isVisibleTo(frame->CurrentScreen()));
  Type(OnScreen<TTaxEdit>("edRefNo1"), QStringLiteral("12"));
  ExpectNextChecked("Reference number must be entered as shown on your notice of assessment.", "edRefNo1", 8208, 8211);
  pick(day, 30);
  pick(month, 0);  // 31 January 2010: the sequence number, the reference emptied
  EXPECT_EQ(OnScreen<TTaxEdit>("edRefNo1")->text(), "");
  EXPECT_TRUE(OnScreen<TTaxEdit>("edJobNo")->isVisibleTo(frame->CurrentScreen()));
  Type(OnScreen<TTaxEdit>("edJobNo"), QStringLiteral("12345"));
  Type(OnScreen<TTaxEdit>("edSeqNo"), QStringLiteral("123"));
  ExpectNextChecked("Sequence number must be entered as shown on your notice of assessment.", "edJobNo", 8208, 8211);
  Type(OnScreen<TTaxEdit>("edJobNo"), QStringLiteral("123456"));
  ExpectNextChecked(nullptr, "", 8208, 8211);  // NOAAuthentication issues the password
  EXPECT_EQ(SessionPIC(), "PIC4711X");
  EXPECT_EQ(GetFieldStr(1477), "31/01/2010");
  EXPECT_EQ(GetFieldStr(1483), "123456");
  EXPECT_EQ(office.RequestsOf("NOAAuthentication").size(), 1u);
}

TEST_F(LodgmentScreens, IdentityNotMatchedShowsTheSectionOfItsFlagsAndClearsThem) {
  SetFieldChecked(2663);
  SetFieldChecked(2667);
  Jump(8225);
  ASSERT_EQ(ShownName(), "TLodgeOptions");
  auto* screen = static_cast<TKitScreen*>(frame->CurrentScreen());
  EXPECT_EQ(screen->TextLabel(0)->CurrentSection(), 5);
  EXPECT_FALSE(screen->TextLabel(1)->isVisibleTo(screen));  // no attention text
  EXPECT_FALSE(OnScreen<QPushButton>("NOABtn")->isVisibleTo(screen));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 8205);
  EXPECT_FALSE(FieldChecked(2667));
}

// Screen 330, by the kind of lodger (2663) and the first outcome flag: the message section, and
// which of the attention text, the "Click Next" line and the notice-of-assessment text and
// button are shown.
TEST_F(LodgmentScreens, IdentityNotMatchedOnThePrefillPageShowsWhatItsFlagsLeave) {
  const struct {
    bool firstTime;
    int flag;
    int section;
    bool attention, nextLine, notice;
  } cases[] = {
      {true, 2664, 1, true, true, false},  {true, 2665, 3, true, true, false}, {true, 2667, 5, false, false, false},
      {true, 2666, 7, true, true, false},  {false, 2664, 2, true, true, true}, {false, 2665, 4, true, true, true},
      {false, 2667, 6, false, true, true}, {false, 2666, 8, true, true, true},
  };
  for (const auto& c : cases) {
    if (c.firstTime)
      SetFieldChecked(2663);
    else
      SetFieldUnchecked(2663);
    SetFieldChecked(c.flag);
    frame->SkipValidationOnce();
    Jump(330);
    ASSERT_EQ(ShownName(), "TAlternateLodgeOptions");
    auto* screen = static_cast<TKitScreen*>(frame->CurrentScreen());
    const std::string which = std::to_string(c.firstTime) + "/" + std::to_string(c.flag);
    EXPECT_EQ(screen->TextLabel(0)->CurrentSection(), c.section) << which;
    EXPECT_EQ(screen->TextLabel(1)->isVisibleTo(screen), c.attention) << which;
    EXPECT_EQ(screen->TextLabel(2)->isVisibleTo(screen), c.nextLine) << which;
    EXPECT_EQ(screen->TextLabel(3)->isVisibleTo(screen), c.notice) << which;
    EXPECT_EQ(OnScreen<QPushButton>("NOABtn")->isVisibleTo(screen), c.notice) << which;
    Jump(310);  // leaving clears the flags
    EXPECT_FALSE(FieldChecked(c.flag)) << which;
  }
}

// Screen 317 shows the password issued in the clear, and names a first-time lodger by the given
// and the family name verification took, and anyone else by the given name field alone.
TEST_F(LodgmentScreens, TheIssuedPasswordScreenShowsThePasswordAndNamesAFirstTimeLodgerInFull) {
  SetFieldStr(1471, QStringLiteral("Citizen"));
  SetFieldStr(1472, QStringLiteral("John"));
  SetFieldStr(1474, QStringLiteral("12/05/1960"));
  SessionPIC() = QStringLiteral("0123456789ABCDEF");
  for (const char* lodger : {"Y", "N"}) {
    SetFieldStr(1484, QString::fromLatin1(lodger));
    frame->SkipValidationOnce();
    Jump(317);
    ASSERT_EQ(ShownName(), "THICLodgeScrH");
    const QString details = static_cast<TKitScreen*>(frame->CurrentScreen())->TextLabel(2)->GetPlainText();
    EXPECT_TRUE(details.startsWith(QStringLiteral("Password: 0123456789ABCDEF Name: John"))) << details.toStdString();
    EXPECT_TRUE(details.endsWith(QStringLiteral(" Date of birth: 12/05/1960"))) << details.toStdString();
    EXPECT_EQ(details.contains(QStringLiteral("Citizen")), lodger[0] == 'Y') << details.toStdString();
    frame->SkipValidationOnce();
    Jump(310);
  }
}

TEST_F(LodgmentScreens, TheSharedSecretFormChecksItsEntries) {
  Jump(8223);
  ASSERT_EQ(ShownName(), "TDNADetails");
  ExpectNextChecked("You must enter a value for at least one of the details on this screen.", "edCurrentBsb", 8223,
                    8211);
  Type(OnScreen<TTaxEdit>("edPriorGross"), QStringLiteral("0"));
  ExpectNextChecked(
      "If you enter an amount for PAYG Payment Summary – Gross payment for\r\n2008–09, the amount you "
      "enter must be greater than 0.",
      "edPriorGross", 8223, 8211);
  Type(OnScreen<TTaxEdit>("edPriorGross"), QString());
  Type(OnScreen<TTaxEdit>("edCurrentBsb"), QStringLiteral("012000"));
  QTest::keyClick(OnScreen<TTaxEdit>("edCurrentBsb"), Qt::Key_Tab);
  EXPECT_EQ(LastMessage(),
            "The Bank/State/Branch (BSB) number entered must be greater than 012000. Check and correct "
            "the number you have entered in this field. ");
  Messages().Clear();
  Type(OnScreen<TTaxEdit>("edCurrentBsb"), QStringLiteral("012001"));
  ExpectNextChecked(
      "If any of the BSB, account number and account name is completed, you must complete all three "
      "fields.",
      "edCurrentAccNo", 8223, 8211);
  Type(OnScreen<TTaxEdit>("edCurrentAccNo"), QStringLiteral("12345678"));
  Type(OnScreen<TTaxEdit>("edCurrentAccName"), QStringLiteral("J Citizen"));
  Type(OnScreen<TTaxEdit>("edPriorGross"), QStringLiteral("52000.00"));
  office.Verification.processMessageCodes = {QStringLiteral("APS103")};
  SetFieldStr(1484, QStringLiteral("N"));
  SetFieldStr(1471, QStringLiteral("Citizen"));
  SetFieldStr(1472, QStringLiteral("John"));
  ExpectNextChecked(nullptr, "", 8223, 8211);
  EXPECT_EQ(GetFieldStr(1472), "John Citizen");
  EXPECT_EQ(SessionPIC(), "PIC4711X");
  const QByteArray sent = office.RequestsOf("SharedSecretAuthentication").at(0).body;
  EXPECT_TRUE(sent.contains(">52000<")) << sent.toStdString();
}

TEST_F(LodgmentScreens, TheResultScreensShowWhatTheLodgmentStored) {
  StandIn({8215});
  Jump(8214);
  ASSERT_EQ(ShownName(), "TLodgeScrK");
  Click(frame->BtnNo);
  EXPECT_EQ(ShownName(), "TLodgeScrR");
  Jump(8214);
  Click(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 8215);

  SetFieldStr(1491, QStringLiteral("<T1>Bad</T1> data"));
  Jump(8217);
  auto* refusal = static_cast<TKitScreen*>(frame->CurrentScreen())->TextLabel(1);
  EXPECT_TRUE(refusal->GetPlainText().contains("<T1>Bad</T1> data")) << refusal->GetPlainText().toStdString();

  // The lost-super text: the name change wins over the address change.
  SetFieldChecked(10);
  SetFieldChecked(18);
  SetFieldStr(1479, QStringLiteral("123456"));
  Jump(8219);
  ASSERT_EQ(ShownName(), "TLodgeScrP");
  EXPECT_TRUE(GetFieldStr(2675).startsWith("Have you told your super fund you’ve changed your name?"));
  SetFieldUnchecked(10);
  SetFieldUnchecked(18);
  Jump(8219);
  EXPECT_TRUE(GetFieldStr(2675).startsWith("It’s free and easy"));

  // 8221: the date of birth is required.
  Jump(8221);
  Type(static_cast<TKitScreen*>(frame->CurrentScreen())->EditFor(27), QString());
  ExpectNextChecked("Date of birth must be entered.", "Field27", 8221, 8201);
}

TEST_F(LodgmentScreens, ThePrefillPasswordNeedsSixteenCharacters) {
  StandIn({322});
  Jump(319);
  ASSERT_EQ(ShownName(), "THICAutoScrJ");
  Type(OnScreen<TTaxEdit>("edPassword"), QStringLiteral("ABCDEF012345678"));
  ExpectNextChecked("The password you entered is invalid. Re-enter it.", "edPassword", 319, 322);
  Type(OnScreen<TTaxEdit>("edPassword"), QStringLiteral("abcdef0123456789"));
  EXPECT_EQ(OnScreen<TTaxEdit>("edPassword")->text(), "ABCDEF0123456789");  // in capitals, in the clear
  EXPECT_EQ(OnScreen<TTaxEdit>("edPassword")->echoMode(), QLineEdit::Normal);
  ExpectNextChecked(nullptr, "", 319, 322);
  EXPECT_EQ(SessionPIC(), "ABCDEF0123456789");
  EXPECT_TRUE(GetFieldStr(1482).isEmpty());
}
