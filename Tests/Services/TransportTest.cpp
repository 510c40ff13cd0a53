// The HTTPS transport against the stand-in over real TLS: certificate refusals before anything
// is sent, pins, https only, no redirected POST, the size and time limits, the request's
// headers and the proxy.

#include "ConnectProxy.h"
#include "StandInFixture.h"

#include "ErrorCodes.h"
#include "HttpsClient.h"
#include "QivoServerException.h"

namespace {

class Transport : public TServiceFixture {
 protected:
  // POSTs a small envelope to the verification service's address.
  QByteArray Post(const QString& url, qint64 cap = 0) {
    THTTPReqResp t;
    t.SetURL(url);
    t.MaxReplyBytes = cap;
    t.SetSoapAction(ServiceNamespace() + QStringLiteral("VerifyTFN"));
    TSoapWriter w;
    w.BeginOperation(ServiceNamespace(), QStringLiteral("VerifyTFN"));
    WriteSoapMessage(w, ServiceNamespace(), QStringLiteral("req"), VerificationProxyRequest{});
    return t.Execute(w.Finish());
  }
  // The code the error-code table gives the message of what `run` throws.
  template <class F>
  QString CodeOfFailure(F run) {
    try {
      run();
    } catch (const std::exception& e) {
      LoadErrorCodeTable();
      const QString code = GetErrorCodeForMessage(ExceptionMessage(e));
      FreeErrorCodeTable();
      return code.isEmpty() ? ExceptionMessage(e) : code;
    }
    return QStringLiteral("no failure");
  }
  template <class F>
  int ServerCode(F run) {
    try {
      run();
    } catch (const EQivoServerException& e) {
      return e.Code;
    }
    return 0;
  }
};

}  // namespace

TEST_F(Transport, CertificatesThatDoNotVerifyAreRefusedBeforeTheRequest) {
  struct Case {
    TServerCertificateKind kind;
    const char* code;  // of the error-code table
  } const cases[] = {
      {TServerCertificateKind::Expired, "8100"},           // The certificate has expired
      {TServerCertificateKind::WrongHost, "8122"},         // The host name did not match ...
      {TServerCertificateKind::UnknownAuthority, "8112"},  // The issuer certificate ... could not be found
  };
  for (const Case& c : cases) {
    TOfficeStandIn other(c.kind);
    ASSERT_NE(other.Start(), 0);
    EXPECT_EQ(CodeOfFailure([&] { Post(other.Url(QString::fromLatin1(kVerificationServicePath))); }), c.code);
    EXPECT_TRUE(other.Requests().empty());
  }
  // The test authority trusted only through the setting: without it the valid certificate
  // is refused too.
  ProgramConfig::SetValue(QStringLiteral("Services/TrustedCAFile"), QString());
  EXPECT_NE(CodeOfFailure([&] { Post(VerificationUrl()); }), "no failure");
  EXPECT_TRUE(office->Requests().empty());
  ProgramConfig::SetValue(QStringLiteral("Services/TrustedCAFile"), dir.filePath("missing.pem"));
  EXPECT_EQ(ServerCode([&] { Post(VerificationUrl()); }), 1031);
}

TEST_F(Transport, PinsAreCheckedBeforeTheRequestGoesOut) {
  const QString fingerprint =
      CertificateFingerprintText(SharedTestPki().Server(TServerCertificateKind::Valid).certificate.toDer());
  ProgramConfig::SetValue(QStringLiteral("Services/CertificatePins"),
                          QStringLiteral("127.0.0.1|00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff 00 11 22 33"));
  EXPECT_EQ(ServerCode([&] { Post(VerificationUrl()); }), 1029);
  EXPECT_TRUE(office->Requests().empty());
  // The right fingerprint under another name is no match either.
  ProgramConfig::SetValue(QStringLiteral("Services/CertificatePins"), QStringLiteral("other.example|") + fingerprint);
  EXPECT_EQ(ServerCode([&] { Post(VerificationUrl()); }), 1029);
  ProgramConfig::SetValue(QStringLiteral("Services/CertificatePins"),
                          QStringLiteral("other.example|ab cd ; 127.0.0.1|") + fingerprint.toUpper());
  EXPECT_NO_THROW(Post(VerificationUrl()));
  EXPECT_EQ(office->Requests().size(), 1u);
}

TEST_F(Transport, OnlyHttpsAddressesAndNeverARedirectedPost) {
  QString plain = VerificationUrl();
  plain.replace(QStringLiteral("https://"), QStringLiteral("http://"));
  EXPECT_EQ(ServerCode([&] { Post(plain); }), 1027);
  EXPECT_EQ(ServerCode([&] { Post(QString()); }), 1028);
  EXPECT_TRUE(office->Requests().empty());

  office->Script("VerifyTFN", {.kind = TReplyKind::Redirect});
  EXPECT_EQ(ServerCode([&] { Post(VerificationUrl()); }), 1026);
  ASSERT_EQ(office->Requests().size(), 1u);
  EXPECT_EQ(office->Requests()[0].path, QString::fromLatin1(kVerificationServicePath));
}

// A download redirected to another host (here the same stand-in under its other name) is asked
// of that host: the Host header follows the redirect. A redirect to a plain http address is not
// followed.
TEST_F(Transport, ARedirectedGetNamesTheNewHost) {
  const QString other = office->BaseUrl().replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
  office->AddFile(QStringLiteral("/site/p.bin"), "package", "application/octet-stream");
  office->AddRedirect(QStringLiteral("/old/p.bin"), other + QStringLiteral("/site/p.bin"));
  TQivoHTTP http;
  EXPECT_EQ(http.Download(office->Url(QStringLiteral("/old/p.bin"))), "package");
  ASSERT_EQ(office->Requests().size(), 2u);
  EXPECT_EQ(office->Requests()[0].Header("Host"), "127.0.0.1");
  EXPECT_EQ(office->Requests()[1].path, "/site/p.bin");
  EXPECT_EQ(office->Requests()[1].Header("Host"), "localhost");

  office->ClearRequests();
  QString plain = other;
  plain.replace(QStringLiteral("https://"), QStringLiteral("http://"));
  office->AddRedirect(QStringLiteral("/old/q.bin"), plain + QStringLiteral("/site/p.bin"));
  EXPECT_THROW(http.Download(office->Url(QStringLiteral("/old/q.bin"))), std::exception);
  EXPECT_EQ(office->Requests().size(), 1u);
}

TEST_F(Transport, TheRequestsHeaders) {
  const QByteArray reply = Post(VerificationUrl());
  ASSERT_EQ(office->Requests().size(), 1u);
  const TRecordedRequest& r = office->Requests()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.Header("Host"), "127.0.0.1");  // the host alone, though the address names a port
  EXPECT_EQ(r.Header("Content-Type"), "text/xml");
  EXPECT_EQ(r.Header("SOAPAction"), '"' + (ServiceNamespace() + "VerifyTFN").toUtf8() + '"');
  EXPECT_EQ(r.Header("User-Agent"), ProgramConfig::Value("Services/SoapAgent").toUtf8());
  EXPECT_TRUE(r.soapActionMatches);
  EXPECT_TRUE(reply.contains("VerifyTFNResponse"));
}

TEST_F(Transport, RepliesAreLimitedInSizeAndWaitingTime) {
  office->Script("VerifyTFN", {.kind = TReplyKind::Oversized, .oversizeBytes = 300 * 1024});
  EXPECT_EQ(ServerCode([&] { Post(VerificationUrl(), 64 * 1024); }), 1025);
  EXPECT_NO_THROW(Post(VerificationUrl(), 1024 * 1024));

  ProgramConfig::SetValue(QStringLiteral("Services/TimeoutMs"), QStringLiteral("300"));
  office->Script("VerifyTFN", {.kind = TReplyKind::Slow, .delayMs = 3000});
  try {
    Post(VerificationUrl());
    ADD_FAILURE() << "no time-out";
  } catch (const ENetworkError& e) {
    EXPECT_EQ(e.Message, kOperationTimedOut);
  }
}

// A server that keeps a call alive by dripping its reply, 1 KB every 2 s, never lets the idle
// time-out (5 s here) pass: the whole call ends at its deadline all the same, with the time-out's
// message. A reply that comes whole within the deadline is read.
TEST_F(Transport, AWholeCallEndsAtItsDeadlineHoweverTheDataArrives) {
  ProgramConfig::SetValue(QStringLiteral("Services/DeadlineMs"), QStringLiteral("1500"));
  struct TRestore {
    ~TRestore() { ProgramConfig::SetValue(QStringLiteral("Services/DeadlineMs"), QString()); }
  } restore;
  EXPECT_NO_THROW(Post(VerificationUrl()));
  office->Script("VerifyTFN", {.kind = TReplyKind::Drip, .delayMs = 2000, .oversizeBytes = 16 * 1024});
  try {
    Post(VerificationUrl());
    ADD_FAILURE() << "the call ran to the reply's end";
  } catch (const ENetworkError& e) {
    EXPECT_EQ(e.Message, kOperationTimedOut);
  }
  // The same drip, quick enough to end within the deadline, is read whole.
  office->Script("VerifyTFN", {.kind = TReplyKind::Drip, .delayMs = 5, .oversizeBytes = 8 * 1024});
  EXPECT_NO_THROW(Post(VerificationUrl()));
}

TEST_F(Transport, ThePlainClientAndTheProbe) {
  TQivoHTTP http;
  QStringList replies;
  http.OnReply = [&](const QString& text) { replies << text; };
  const QString probe = office->Url("/qivoVerificationProxy/IsUp.aspx");
  EXPECT_TRUE(http.Send(probe, "GET").contains("Up"));
  EXPECT_EQ(replies.size(), 1);
  office->SetProbeUp(false);
  EXPECT_EQ(CodeOfFailure([&] { http.Send(probe, "GET"); }), "8064");  // Error transferring |..| - server replied: |..|
  office->AddFile("/update/qivoupdate.txt", "[Update]\r\nVersion=2010.2\r\n", "text/plain");
  EXPECT_EQ(http.Download(office->Url("/update/qivoupdate.txt")), "[Update]\r\nVersion=2010.2\r\n");
}

TEST_F(Transport, ThroughAProxyThatAsksForCredentials) {
  TConnectProxy proxy(QStringLiteral("proxy-user"), QStringLiteral("proxy-secret"));
  const quint16 port = proxy.Start();
  for (const auto& [name, value] : {std::pair{"8", QStringLiteral("127.0.0.1")},
                                    {"17", QString::number(port)},
                                    {"43", QStringLiteral("True")},
                                    {"24", QStringLiteral("proxy-user")},
                                    {"39", QStringLiteral("proxy-secret")}})
    TQivoRegistry::WriteSetting(QString::fromLatin1(name), value, TSettingsRoot::Machine);

  TQivoVerify verify;
  SetupCommunicator(verify);
  verify.VerifyTFN("123456782");
  EXPECT_TRUE(verify.Succeeded) << Shown().join("\n").toStdString();
  ASSERT_FALSE(proxy.requestLines.isEmpty());
  EXPECT_EQ(proxy.requestLines.last(),
            QStringLiteral("CONNECT 127.0.0.1:%1 HTTP/1.1").arg(office->serverPorts().value(0)));
  EXPECT_TRUE(proxy.authorizations.contains("Basic " + QByteArray("proxy-user:proxy-secret").toBase64()));
  EXPECT_EQ(office->RequestsOf("VerifyTFN").size(), 1u);

  // Refused credentials end the exchange with one message and nothing reaches the office.
  office->ClearRequests();
  ResetProxyCache();
  TQivoRegistry::WriteSetting("39", "wrong", TSettingsRoot::Machine);
  Messages().Clear();
  TQivoVerify refused;
  SetupCommunicator(refused);
  refused.VerifyTFN("123456782");
  EXPECT_FALSE(refused.Succeeded);
  EXPECT_EQ(Shown().size(), 1);
  EXPECT_TRUE(office->Requests().empty());
}

TEST(NetworkMessages, ArgumentsAreMarkedForTheCodeTable) {
  EXPECT_EQ(MarkNetworkMessage("Error transferring https://h:1/p - server replied: Not Found"),
            "Error transferring |https://h:1/p| - server replied: |Not Found|");
  EXPECT_EQ(MarkNetworkMessage("Host services.example not found"), "Host |services.example| not found");
  EXPECT_EQ(MarkNetworkMessage("The certificate has expired"), "The certificate has expired");
  EXPECT_EQ(MarkNetworkMessage("Something of our own"), "Something of our own");
  LoadErrorCodeTable();
  EXPECT_EQ(GetErrorCodeForMessage(MarkNetworkMessage("Host services.example not found")), "8054");
  FreeErrorCodeTable();
}

TEST(CertificatePins, AsTheConfigurationFileHoldsThem) {
  // The program's configuration file with pins written in.
  const QString original = qEnvironmentVariable("QIVO_CONFIG", TestConfigPath());
  QFile source(original);
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  QByteArray text = source.readAll();
  text.replace("\nCertificatePins=\n", "\nCertificatePins=\"services.example|AA bb 01; other.example|02 03\"\n");
  QTemporaryDir tmp;
  QFile conf(tmp.filePath("qivo.conf"));
  ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
  conf.write(text);
  conf.close();
  ProgramConfig::LoadFile(conf.fileName());
  const QList<TCertificatePin> pins = ConfiguredCertificatePins();
  ProgramConfig::LoadFile(original);
  ASSERT_EQ(pins.size(), 2);
  EXPECT_EQ(pins[0], (TCertificatePin{"services.example", "aa bb 01"}));
  EXPECT_EQ(pins[1], (TCertificatePin{"other.example", "02 03"}));
}

TEST_F(Transport, TheStandInKnowsTheFourServicesAndChecksTheAction) {
  // A service without the operation answers with a fault, not a missing page.
  THTTPReqResp t;
  t.SetURL(office->Url(QString::fromLatin1(kLodgmentServicePath)));
  t.SetSoapAction(ServiceNamespace() + QStringLiteral("DoAlertAction"));
  TSoapWriter w;
  w.BeginOperation(ServiceNamespace(), QStringLiteral("DoAlertAction"));
  EXPECT_THROW(ReadSoapBody(t.Execute(w.Finish())), ESoapFault);
  EXPECT_EQ(t.ReplyStatus(), 500);
  // An action that names another operation than the body is refused.
  THTTPReqResp v;
  v.SetURL(VerificationUrl());
  v.SetSoapAction(ServiceNamespace() + QStringLiteral("POIMatch"));
  TSoapWriter body;
  body.BeginOperation(ServiceNamespace(), QStringLiteral("VerifyTFN"));
  EXPECT_THROW(ReadSoapBody(v.Execute(body.Finish())), ESoapFault);
  EXPECT_FALSE(office->Requests().back().soapActionMatches);
}
