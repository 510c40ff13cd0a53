// The office closes the connection after a request without replying: every service's request
// reaches the office once (the transport never sends it again) and the user sees the service's one
// error message. (The lodgment itself, whose result is then unknown: LodgmentClientTest.)

#include "AlertsData.h"
#include "AlertsOperations.h"
#include "PrefillDownload.h"
#include "PrefillOffice.h"
#include "StandInFixture.h"

#include "ELSText.h"
#include "QivoLodgement.h"
#include "QivoVerify.h"
#include "ServerCommunicationCommon.h"

#include <functional>

namespace {

// Each service call runs against an office scripted to drop the connection, and the test then
// counts the requests that arrived and the messages shown. The set-up fills the return and
// installs working prefill and alerts operations, so the scripted drop is what makes a call fail.
class ConnectionClosed : public TServiceFixture {
 protected:
  void SetUp() override {
    TServiceFixture::SetUp();
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldStr(27, QStringLiteral("10/12/1975"));
    SetFieldLst(ELS_TEXT_FIELD, {QStringLiteral("^AWRSI"), QStringLiteral("^ABB2010"), QStringLiteral("^AAD123456782"),
                                 QStringLiteral("^ZZZ")});
    prefillOffice = std::make_shared<TPrefillOffice>();
    prefillOffice->response = FullPrefillResponse();
    InstallPrefillOperations(*office, prefillOffice);
    InstallAlertsOperations(*office);
  }
  std::shared_ptr<TPrefillOffice> prefillOffice;
};

TEST_F(ConnectionClosed, EveryServiceSendsItsRequestOnceAndReportsTheFailure) {
  const QString closed = QStringLiteral("(Code:8051)");  // the transport's "Connection closed"
  struct Case {
    const char* operation;
    std::function<void()> call;
    // Matched as a part of the message, so the wording around the code may differ from service to
    // service.
    QString shown;  // in the one message
  } const cases[] = {
      {"VerifyTFN",
       [] {
         TQivoVerify verify;
         SetupCommunicator(verify);
         verify.VerifyTFN(QStringLiteral("123456782"));
         EXPECT_FALSE(verify.Succeeded);
       },
       closed},
      {"GetITRData",
       [] {
         TQivoPrefill prefill;
         SetupCommunicator(prefill);
         TPrefillInput input;
         input.TFN = QStringLiteral("123456782");
         input.PIC = QStringLiteral("PIC4711X");
         // The callback takes the answer, so reaching it at all fails the test.
         prefill.GetITRData(input, [](const prefill::PrefillProxyResponse&) { ADD_FAILURE() << "answered"; });
         EXPECT_FALSE(prefill.Succeeded);
       },
       closed},
      {"DoAlertAction",
       [] {
         // As the alerts screens send it and report its failure.
         const QString address = TQivoRegistry::GetAlertsServiceURL(true);
         // Unlike the other three cases, which read a flag on their client object, this one gets
         // its failure as an exception and must report it itself for a message to appear.
         try {
           SendAlertAction(BuildRetrieveRequest(QStringLiteral("0123456789ABCDEF")));
           ADD_FAILURE() << "answered";
         } catch (const std::exception& e) {
           ReportServerException(address, QStringLiteral("alert"), e);
         }
       },
       closed},
      {"GetToken",
       [] {
         TQivoLodgement token;
         SetupCommunicator(token);
         token.GetToken(QStringLiteral("123456782"), QStringLiteral("PIC"), QStringLiteral("qivo"));
         EXPECT_FALSE(token.Succeeded);
         // A lost token request is a plain failure; only the flag for an unknown result tells it
         // from a lost lodgment.
         EXPECT_FALSE(token.ResultUnknown);
       },
       closed},
  };
  for (const Case& c : cases) {
    const QString operation = QString::fromLatin1(c.operation);
    SCOPED_TRACE(c.operation);
    // Requests, scripts and messages are emptied for each case, or the counts below would include
    // those of the case before.
    office->ClearRequests();
    office->ClearScripts();
    office->Script(operation, {.kind = TReplyKind::Drop});
    Messages().Clear();
    c.call();
    // A transport that sent the request again would make this 2.
    EXPECT_EQ(office->RequestsOf(operation).size(), 1u);
    // Stops the whole test, later cases included, because the next line reads the first message
    // and there may be none.
    ASSERT_EQ(Shown().size(), 1) << Shown().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Shown()[0].contains(c.shown)) << Shown()[0].toStdString();
  }
}

}  // namespace
