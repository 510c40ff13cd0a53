// The reply check, the error box, the availability probe and the report of a failed operation.

#include "StandInFixture.h"

#include "Cipher.h"
#include "ServerCommunicationCommon.h"
#include "ServiceExchange.h"
#include "SoapKit.h"

namespace {
// The fixture supplies `office`, the server end whose probe answer a test can set and whose
// requests it can read back, and the record of boxes shown. The two plain TEST cases use neither.
class ServerErrors : public TServiceFixture {};

// Reduces the check to a number: 0 when the reply passes without an exception, otherwise the code
// carried by the server exception. An exception of another type is not caught here and fails the
// test.
int CodeOfReply(const QString& text) {
  try {
    ScreenServerReply(text);
  } catch (const EQivoServerException& e) {
    return e.Code;
  }
  return 0;
}
}  // namespace

TEST(ReplyCheck, CodesOfTheServersPages) {
  struct Case {
    const char* reply;
    // 0 marks a reply that must pass. The busy sentence gives 1201 inside a page paragraph but 0
    // after a LOGDETAILS element, so the sentence alone must not refuse a reply.
    int code;
  } const cases[] = {
      {"", 1005},
      {"<LOGDETAILS>x</LOGDETAILS> The qivo servers were busy. Please try again.", 0},
      {"<p>The qivo servers were busy. Please try again.</p>", 1201},
      {"The server has reached the maximum recovery limit for the application during the processing of your "
       "request.",
       1202},
      {"http 403.5 - forbidden: ssl 128 required", 1204},
      {"HTTP 500.100 - Internal Server Error - ASP error", 1203},
      {"<h1>HTTP 404 Not Found</h1>", 1022},
      {"<html><TITLE>Service Unavailable</TITLE></html>", 1022},
      {"<Reply>OK</Reply>", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOfReply(QString::fromLatin1(c.reply)), c.code) << c.reply;
  try {
    ScreenServerReply(QStringLiteral("<html><title> Service  Unavailable </title></html>"));
  } catch (const EQivoServerException& e) {
    // The blanks around the title are dropped and the two between its words become one.
    EXPECT_EQ(e.Message, "Service Unavailable");
  }
}

TEST_F(ServerErrors, TheErrorBox) {
  QString full;
  ShowServerError(3067, QStringLiteral("A newer version is available."), QStringLiteral("lodgement"), full);
  // A text of blanks only counts as no text: the box shows the standard sentence instead, while
  // field 2294 keeps the three blanks as they came.
  ShowServerError(1030, QStringLiteral("   "), QStringLiteral("lodgement"), full);
  // Stops the test here when a box is missing, since the next lines index both entries.
  ASSERT_EQ(Messages().shown.size(), 2u);
  const TMessageRequest& info = Messages().shown[0];
  EXPECT_EQ(info.text, "A newer version is available.");
  EXPECT_EQ(info.type, mtInformation);
  EXPECT_EQ(info.buttons, TMsgDlgButtons(mbOK));
  const TMessageRequest& error = Messages().shown[1];
  EXPECT_EQ(error.type, mtError);
  EXPECT_EQ(error.buttons, TMsgDlgButtons(mbOK | mbHelp));
  EXPECT_EQ(error.helpContext, 301);
  EXPECT_EQ(error.text,
            "An error has occurred during the lodgement process.\r\n\r\n1030: A problem has occurred. Please Try "
            "again.\r\n\r\n\r\nPress Help to read the troubleshooting guide.\r\n\r\nIf the problem persists call the "
            "qivo IT Help Desk on " +
                kHelpDeskPhone);
  // `full` was passed to both calls and holds the second one's line, without the heading or the
  // help desk paragraph.
  EXPECT_EQ(full, "1030: A problem has occurred. Please Try again.");
  EXPECT_EQ(GetFieldStr(2294), "   ");
}

TEST_F(ServerErrors, TheProbe) {
  // Starts non-empty so that the check below shows a successful probe clearing the text, not
  // merely leaving it alone.
  QString text = QStringLiteral("left over");
  CheckServerIsUp(VerificationUrl(), text);
  EXPECT_EQ(text, "");
  ASSERT_EQ(office->Requests().size(), 1u);
  EXPECT_EQ(office->Requests()[0].path, "/qivoVerificationProxy/IsUp.aspx");
  EXPECT_EQ(office->Requests()[0].method, "GET");
  office->SetProbeUp(false);
  CheckServerIsUp(VerificationUrl(), text);
  EXPECT_EQ(text, "A problem has occurred. Please Try again. (Code: c8064)");
  // Fetched while the office still exists, because the last probe needs an address after it is
  // gone. A server that answers as down gives c8064; one that does not answer at all gives c8285.
  const QString url = VerificationUrl();
  office.reset();  // nobody listens any more
  CheckServerIsUp(url, text);
  EXPECT_EQ(text, "A problem has occurred. Please Try again. (Code: c8285)");
}

// Every kind of failure gives exactly one box, with the process's heading.
TEST_F(ServerErrors, EachFailureIsReportedOnce) {
  struct Case {
    std::function<void()> raise;
    // Decides the outcome for "Connection closed": 8051 when the probe succeeds, c8064 when it
    // fails. The time-out shows no code even with the probe down.
    bool probeUp;
    const char* expected;  // the line after the heading
  };
  const Case cases[] = {
      {[] { throw ECipherException(); }, true, "1030: A problem has occurred. Please Try again. (Code:8818)"},
      {[] { throw ESoapReadError("it is not a SOAP envelope"); }, true,
       "1030: A problem has occurred. Please Try again. (Code:8819)\r\nThe reply cannot be read: it is not a SOAP "
       "envelope."},
      {[] { throw std::runtime_error("Unable to store ASID"); }, true,
       "1030: A problem has occurred. Please Try again. (Code: c8820)"},
      {[] { throw ENetworkError(kOperationTimedOut); }, false, "1030: A problem has occurred. Please Try again."},
      {[] { throw EQivoServerException(1024, "The service reported a fault."); }, false,
       "1030: A problem has occurred. Please Try again. (Code:1024)"},
      {[] { throw EQivoServerException(1028, "No service address configured."); }, false,
       "1030: No service address configured."},
      {[] { throw ENetworkError("Connection closed"); }, true,
       "1030: A problem has occurred. Please Try again. (Code:8051)"},
      {[] { throw ENetworkError("Connection closed"); }, false,
       "1030: A problem has occurred. Please Try again. (Code: c8064)"},
      {[] { throw std::runtime_error("anything else"); }, true,
       "1030: A problem has occurred. Please Try again. (Code:0)"},
  };
  for (const Case& c : cases) {
    // Empties the record so that the count of one below belongs to this case alone.
    Messages().Clear();
    office->SetProbeUp(c.probeUp);
    try {
      c.raise();
    } catch (const std::exception& e) {
      ReportServerException(VerificationUrl(), QStringLiteral("verification"), e);
    }
    ASSERT_EQ(Shown().size(), 1) << c.expected;
    // The closing line break pins the end of the line. Without it, the time-out's "Please Try
    // again." would also match a box that went on with "(Code:0)".
    EXPECT_TRUE(Shown()[0].startsWith("An error has occurred during the verification process.\r\n\r\n" +
                                      QString::fromLatin1(c.expected) + "\r\n"))
        << Shown()[0].toStdString();
  }
}

TEST(ExchangeWindow, CursorAndButtonsComeBackWhenTheWorkThrows) {
  QStringList calls;
  TServerExchangeHooks hooks;
  hooks.setHourglass = [&] { calls << "hourglass"; };
  hooks.saveCursor = [&] { calls << "save"; };
  hooks.restoreCursor = [&] { calls << "restore"; };
  hooks.enableFrameButtons = [&](bool next, bool back) {
    calls << QStringLiteral("buttons %1 %2").arg(next).arg(back);
  };
  // Answers yes without adding to `calls`, so the expected list says nothing about this notice.
  hooks.showConnectToInternet = [&] { return true; };
  SetServerExchangeHooks(hooks);
  EXPECT_TRUE(RunWithHourglass([] { return true; }));
  // The lambda names its return type because a body that only throws would otherwise be deduced as
  // void.
  EXPECT_THROW(RunWithHourglass([]() -> bool { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_THROW(RunWithCursorRestore([] { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_THROW(RunServiceExchange("Working", [] { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_FALSE(ServiceExchangeRunning());
  // The hooks hold references to the local `calls`, so they must be removed before the test
  // returns.
  SetServerExchangeHooks({});
  // In order: a hourglass pair for the work that succeeds, another for the work that throws, save
  // and restore for the cursor, then both buttons off and on again around the exchange.
  EXPECT_EQ(calls, QStringList({"hourglass", "restore", "hourglass", "restore", "save", "restore", "buttons 0 0",
                                "buttons 1 1"}));
  EXPECT_TRUE(ShowConnectToInternet());  // no notice installed: nothing to confirm
}
