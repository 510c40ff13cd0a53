// The Medicare statement forms of the pre-filling question, the introduction to verification and
// the password screen: the same classes shown on page 63. No screen number of the interview leads
// there, so each screen is made on that page and driven through the hooks it registers with the
// frame; where a hook moves, the frame is then asked for the page-63 screen that follows.

#include "IdentityRoutines.h"
#include "ScreenKit.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"

namespace {

class StatementForms : public ScreenTest {
 protected:
  void TearDown() override {
    screen.reset();
    ClearPIC();
    SessionStatementPIC().clear();
    ScreenTest::TearDown();
  }
  // Makes and shows the class on page 63, at the sub-screen it has on the pre-fill page.
  void ShowOnStatementPage(const char* className, int subScreen) { ShowOnPage(63, className, subScreen); }
  void ShowOnPage(int page, const char* className, int subScreen) {
    CurrentPage = page;
    CurrentSubScreen = subScreen;
    CurrentScreenNo = page * 100 + subScreen;
    screen.reset(CreateScreenByClassName(QString::fromLatin1(className), frame.get()));
    ASSERT_NE(screen, nullptr);
    screen->show();
    screen->FormShow(nullptr);
  }
  // Runs the screen's Next hook as the button does; the position the hook set.
  int Pressed(QPushButton* button) {
    frame->Engine().CallNextHook(button);
    return Position();
  }
  // The screen's texts, one after the other.
  QString Texts() const {
    QString all;
    const auto* kit = qobject_cast<TKitScreen*>(screen.get());
    for (int i = 0; kit && kit->TextLabel(i); ++i) all += kit->TextLabel(i)->Text().join(QString());
    return all;
  }

  std::unique_ptr<TChildForm> screen;
};

}  // namespace

TEST_F(StatementForms, TheQuestionAsksForTheStatementAndLeadsToVerificationOrBackToTheItem) {
  SetFieldChecked(2331);
  ShowOnStatementPage("THICAutoScrA", 10);
  EXPECT_EQ(screen->windowTitle(), "Medicare financial tax statement");
  EXPECT_EQ(screen->HelpContext, 457);
  auto* kit = qobject_cast<TKitScreen*>(screen.get());
  ASSERT_NE(kit, nullptr);
  EXPECT_TRUE(kit->TextLabel(0)->Text().join(QString()).contains(
      "have your Medicare financial tax statement information downloaded"));

  // Yes: the password of an earlier verification only with both of its details, else verification.
  SessionPIC() = QStringLiteral("ABCDEF0123456789");
  const struct {
    const char* registrationId;
    const char* givenName;
    int next;
  } cases[] = {{"4711", "John", 6318}, {"4711", "", 6311}, {"", "John", 6311}};
  for (const auto& c : cases) {
    SetFieldStr(1481, QString::fromLatin1(c.registrationId));
    SetFieldStr(2169, QString::fromLatin1(c.givenName));
    CurrentSubScreen = 10;
    EXPECT_EQ(Pressed(frame->BtnYes), c.next) << c.registrationId << c.givenName;
  }
  // The pre-filling answer and the session's password are not touched by the statement's question.
  EXPECT_TRUE(GetFieldStr(2366).isEmpty());
  EXPECT_EQ(SessionPIC(), "ABCDEF0123456789");

  // No: back to the medical expenses, answered.
  CurrentSubScreen = 10;
  EXPECT_EQ(Pressed(frame->BtnNo), 6302);
  EXPECT_EQ(GetFieldVal(2118), 2);
}

TEST_F(StatementForms, TheIntroductionNamesTheStatement) {
  ShowOnStatementPage("THICAutoScrB", 11);
  EXPECT_EQ(TVariableManager::GetVariable(QStringLiteral("@DownloadReportName")),
            "Medicare financial tax statement information");
  EXPECT_EQ(GetFieldStr(2155), "False");
}

TEST_F(StatementForms, ThePasswordIsKeptForTheStatementOnlyOnceItIsValid) {
  ShowOnStatementPage("THICAutoScrJ", 19);
  EXPECT_EQ(screen->windowTitle(), "Enter your password");
  auto* password = screen->findChild<TTaxEdit*>(QStringLiteral("edPassword"));
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(password->echoMode(), QLineEdit::Normal);  // typed in the clear by its owner

  const struct {
    const char* typed;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {"", "You have not entered your password. Enter it before proceeding."},
      {"ABCDEF012345678", "The password you entered is invalid. Re-enter it."},
      {"ABCDEF0123456789", nullptr},
  };
  for (const auto& c : cases) {
    SessionPIC() = QStringLiteral("0123456789ABCDEF");
    Messages().Clear();
    Type(password, QString::fromLatin1(c.typed));
    CurrentSubScreen = 19;
    EXPECT_EQ(Pressed(frame->BtnNext), 6323) << c.typed;
    EXPECT_EQ(frame->ValidateScreen(), c.message == nullptr) << c.typed;
    if (c.message) {
      EXPECT_EQ(Messages().Texts(), QStringList{QString::fromLatin1(c.message)});
      EXPECT_TRUE(SessionStatementPIC().isEmpty()) << c.typed;
      EXPECT_EQ(SessionPIC(), "0123456789ABCDEF");
    } else {
      EXPECT_TRUE(Messages().Texts().isEmpty());
      EXPECT_EQ(SessionStatementPIC(), "ABCDEF0123456789");
      EXPECT_TRUE(SessionPIC().isEmpty());  // the session's password is cleared
      EXPECT_TRUE(GetFieldStr(1482).isEmpty());
      EXPECT_TRUE(password->text().isEmpty());
      EXPECT_TRUE(GetFieldStr(2113).isEmpty());  // never written into the return
    }
  }
}

TEST_F(StatementForms, TheOtherVerificationScreensNameTheStatementOnlyOnItsPage) {
  const struct {
    const char* className;
    int subScreen;
    const char* reportName;     // on the pre-fill page; nullptr: left alone
    const char* statementName;  // on page 63; nullptr: left alone
    const char* statementText;  // a text only the page-63 form shows; nullptr: the same texts
  } cases[] = {
      {"THICAutoScrC", 12, "pre-population data", "Medicare financial tax statement information", nullptr},
      {"THICLodgeScrF", 15, nullptr, "Medicare financial tax statement",
       "cannot be downloaded until the ZRV finds your tax file number"},
      {"THICAutoScrG", 16, nullptr, nullptr, "Medicare financial tax statement information cannot be downloaded"},
      {"THICLodgeScrH", 17, "to have your available data pre-filled into your interview.",
       "to have your Medicare financial tax statement details downloaded.", nullptr},
      {"THICAutoScrI", 18, "available pre-population data", "Medicare financial tax statement",
       "<@DownloadReportName> downloaded into your interview"},
  };
  const QString name = QStringLiteral("@DownloadReportName");
  for (const auto& c : cases) {
    QString shownTexts[2];
    for (const int page : {3, 63}) {
      TVariableManager::SetVariable(name, QStringLiteral("before"));
      ShowOnPage(page, c.className, c.subScreen);
      const char* expected = page == 63 ? c.statementName : c.reportName;
      EXPECT_EQ(TVariableManager::GetVariable(name), expected ? QString::fromUtf8(expected) : QStringLiteral("before"))
          << c.className << " on page " << page;
      shownTexts[page == 63] = Texts();
    }
    if (c.statementText) {
      EXPECT_TRUE(shownTexts[1].contains(QString::fromUtf8(c.statementText))) << c.className;
      EXPECT_FALSE(shownTexts[0].contains(QString::fromUtf8(c.statementText))) << c.className;
    } else {
      EXPECT_EQ(shownTexts[1], shownTexts[0]) << c.className;
    }
  }
}

TEST_F(StatementForms, TheOtherVerificationScreensMoveWithinTheStatementPage) {
  const struct {
    const char* className;
    int subScreen;
    QPushButton* TFrameWnd::*button;
    bool alertsReturn;  // field 2370 checked
    int next;
  } cases[] = {
      {"THICAutoScrC", 12, &TFrameWnd::BtnNext, false, 6311},  // lock-out: back to the introduction
      {"THICLodgeScrF", 15, &TFrameWnd::BtnYes, false, 6316},  {"THICLodgeScrF", 15, &TFrameWnd::BtnNo, false, 6325},
      {"THICAutoScrG", 16, &TFrameWnd::BtnNext, false, 11},  // no roll-over: the start of the interview
      {"THICLodgeScrH", 17, &TFrameWnd::BtnNext, false, 6319}, {"THICLodgeScrH", 17, &TFrameWnd::BtnNext, true, 6392},
      {"THICAutoScrI", 18, &TFrameWnd::BtnNext, false, 6319},
  };
  for (const auto& c : cases) {
    if (c.alertsReturn) SetFieldChecked(2370);
    ShowOnStatementPage(c.className, c.subScreen);
    EXPECT_EQ(Pressed((*frame).*c.button), c.next) << c.className;
    EXPECT_FALSE(FieldChecked(2370)) << c.className;
  }
}
