// The screens of verification and lodgment that stay out of the history of visited screens, so
// that Back passes over them: each screen of the path in the interview frame, then Back over the
// proof-of-identity form in the program's real window, against the revenue office's stand-in.

#include "IdentityRoutines.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "SaveOpen.h"
#include "ScreenTestSupport.h"
#include "ServerCommunicationCommon.h"
#include "SmallWindows.h"
#include "StandInConfig.h"
#include "WalkTestSupport.h"

namespace {

constexpr const char* kTfn = "123456782";

// The return's identity as the verification screens read it.
void FillIdentity() {
  SetFieldStr(1, QString::fromLatin1(kTfn));
  SetFieldStr(7, QStringLiteral("Citizen"));
  SetFieldStr(576, QStringLiteral("John"));
  SetFieldStr(27, QStringLiteral("12/05/1960"));
}

class VisitedHistory : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SetServerExchangeHooks({});
    ClearPIC();
    FillIdentity();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    ClearPIC();
  }
};

}  // namespace

TEST_F(VisitedHistory, ScreensOfTheVerificationPathStayOutOfItAndTheOthersEnterIt) {
  const struct {
    int screen;
    bool recorded;
  } cases[] = {
      {8001, true},  {8002, true},  {8204, false}, {8205, true},  {8206, false}, {8207, false}, {8208, false},
      {8209, false}, {8210, false}, {8211, false}, {8212, false}, {8213, false}, {8214, false}, {8215, false},
      {8216, false}, {8217, false}, {8219, false}, {8220, false}, {8221, false}, {8222, false}, {8223, false},
      {8224, true},  {8225, false}, {311, true},   {313, false},  {314, false},  {319, true},   {322, false},
      {327, false},  {328, false},  {330, true},   {317, true},  // the password shown, where Back from 392 returns
  };
  Jump(310);  // a screen shown before: the first screen of a session is never recorded
  for (const auto& c : cases) {
    frame->SkipValidationOnce();  // the unfilled form of the case before would refuse the jump
    Jump(c.screen);
    ASSERT_EQ(CurrentScreenNo, c.screen);
    ASSERT_FALSE(ScreenHistory.isEmpty());
    EXPECT_EQ(ScreenHistory.last() == c.screen, c.recorded) << c.screen;
  }
}

namespace {

// The program's main window with a return of a first-time lodger whose identity service is
// enabled and available.
class VisitedHistoryWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    ResetFieldStoreForTest();
    ClearScreenHistoryList();
    CurrentPage = CurrentSubScreen = CurrentScreenNo = 0;
    Messages().Clear();
    ClearPIC();
    ASSERT_NE(office.Start(), 0);
    ConfigureForStandIn(office, home.path());
    office.Verification.firstTimeLodgerTfns = {QString::fromLatin1(kTfn)};
    office.Verification.authServiceEnabled = true;
    office.Verification.authServiceAvailable = true;
    oldRunner = SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });  // the connection notice
    walk::OpenMainWindow(form);
    FillIdentity();
    CurrentFileName = home.filePath(QStringLiteral("history.tax"));
    ASSERT_TRUE(SaveReturnFile(CurrentFileName, false, false));
  }
  void TearDown() override {
    walk::CloseMainWindow(form);
    SetModalRunner(oldRunner);
    TAsid::SetProgramFolder(QString());
    ResetFieldStoreForTest();
    ClearPIC();
    CurrentFileName.clear();
    FrameServices() = TFrameServices{};
  }

  QTemporaryDir home;
  TOfficeStandIn office;
  TModalRunner oldRunner;
  TMainForm* form = nullptr;
};

}  // namespace

TEST_F(VisitedHistoryWalk, BackFromTheChangeOfIdentityPassesOverTheProofOfIdentityForm) {
  JumpToScreen(310);
  Settle();
  ASSERT_EQ(walk::Shown(), QStringLiteral("THICAutoScrA"));
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("THICAutoScrB"));
  // The office checks the signature over the computer information the window gathered.
  (void)QTest::qWaitFor([] { return !GetComputerInfoText(false).isEmpty(); }, 3000);
  office.plainComputerInfo = GetComputerInfoText(false);
  office.plainNonSSIDInfo = GetNonSSIDInfoText(false);
  walk::Next();  // the stand-in answers VerifyTFN: proof of identity
  ASSERT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(CurrentScreenNo, 327);
  ASSERT_EQ(walk::Shown(), QStringLiteral("TPOIDetails"));
  walk::Click(FrameWnd->CurrentScreen()->findChild<QPushButton*>(QStringLiteral("btnChangeDOBTFN")));
  ASSERT_EQ(CurrentScreenNo, 325);

  walk::Click(FrameWnd->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 311);
  EXPECT_EQ(walk::Shown(), QStringLiteral("THICAutoScrB"));
  walk::Click(FrameWnd->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 310);
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join(QLatin1Char('|')).toStdString();
}
