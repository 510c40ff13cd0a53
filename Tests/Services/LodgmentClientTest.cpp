// The lodgment client against the stand-in: a whole lodgment (token, envelope, Lodge) as the
// office deciphers it, what the requests carry, and every scripted fault of either call, each
// told once with the client left without a lodgment.

#include "StandInFixture.h"

#include "Clock.h"
#include "ELSText.h"
#include "FieldTests.h"
#include "LodgedReturn.h"
#include "LodgmentWireFormat.h"
#include "QivoLodgement.h"
#include "ServerCommunicationCommon.h"
#include "SettingsStore.h"

namespace {

class LodgmentClient : public TServiceFixture {
 protected:
  void SetUp() override {
    TServiceFixture::SetUp();
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldStr(27, QStringLiteral("10/12/1975"));
    SetFieldLst(ELS_TEXT_FIELD, {QStringLiteral("^AWRSI"), QStringLiteral("^ABB2010"), QStringLiteral("^AAD123456782"),
                                 QStringLiteral("^ZZZ")});
  }
  TLodgementInput Input(const TQivoLodgement& token) const {
    TLodgementInput in;
    in.FirstName = QStringLiteral("Ada");
    in.LastName = QStringLiteral("Lovelace");
    in.DOB = QStringLiteral("10/12/1975");
    in.Token = token.Token;
    in.PrivateKeyVersion = token.KeyVersion;
    in.Contents = token.Contents;
    in.SessionKey = token.SessionKey;
    in.FileSize = QString::number(token.Contents.size());
    in.TaxYear = QStringLiteral("2010");
    in.FormType = QStringLiteral("SI");
    in.TaxEstimate = QStringLiteral("1,234.50");
    return in;
  }
  // A token with the payload enciphered under its key.
  void FetchToken(TQivoLodgement& token) {
    SetupCommunicator(token);
    token.GetToken(QStringLiteral("123456782"), QStringLiteral("ABCDEF0123456789"), QStringLiteral("qivo"));
    ASSERT_TRUE(token.Succeeded);
    EncryptLodgmentPayload(GetTFN(), token.PublicKey, token.Contents, token.SessionKey);
  }
  TSoapNode LastRequest() const { return ReadSoapBody(office->Requests().back().body); }
};

}  // namespace

TEST_F(LodgmentClient, ARoundTripIsDecipheredByTheOfficeAndGivesTheReceipt) {
  TQivoLodgement token;
  FetchToken(token);
  EXPECT_EQ(token.Token, "TOKEN-1");
  EXPECT_EQ(token.KeyVersion, "7");
  EXPECT_EQ(token.PublicKey, office->Lodgment.PublicKeyText());
  const TSoapNode tokenRequest = LastRequest();
  const TSoapNode* req = tokenRequest.Child(ServiceNamespace(), "req");
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->Text(ServiceNamespace(), "AppName"), "qivo");
  EXPECT_EQ(req->Text(ServiceNamespace(), "PIC"), "ABCDEF0123456789");
  EXPECT_EQ(req->Child(ServiceNamespace(), "Patches"), nullptr);  // lodgment requests are not signed

  TQivoLodgement lodge(&token);
  SetupCommunicator(lodge);
  EXPECT_EQ(lodge.Token, token.Token);
  lodge.Lodge(QStringLiteral("123456782"), QStringLiteral("ABCDEF0123456789"), Input(token), QStringLiteral("qivo"));
  ASSERT_TRUE(lodge.Succeeded);
  EXPECT_EQ(lodge.ErrorCode, 0);
  EXPECT_EQ(lodge.LodgementId, "123456");
  EXPECT_EQ(lodge.LodgementDate, "Tuesday, 14 September 2010");
  EXPECT_EQ(lodge.LodgementTime, "03:04:05 PM");
  EXPECT_EQ(office->Lodgment.lastText, *GetFieldLst(ELS_TEXT_FIELD));
  EXPECT_EQ(Shown(), QStringList());

  const TSoapNode lodgeRequest = LastRequest();
  req = lodgeRequest.Child(ServiceNamespace(), "req");
  ASSERT_NE(req, nullptr);
  const QString ns = ServiceNamespace();
  EXPECT_EQ(req->Text(ns, "ClientVersion"), req->Text(ns, "FileVersion"));
  EXPECT_EQ(req->Child(ns, "FieldType"), nullptr);
  EXPECT_EQ(req->Text(ns, "TaxYear"), "2010");
  EXPECT_EQ(req->Text(ns, "FileSize"), QString::number(token.Contents.size()));
  EXPECT_EQ(req->Text(ns, "TaxEstimate"), "1,234.50");
  EXPECT_TRUE(req->Text(ns, "DOB").startsWith("1975-12-10T00:00:00"));

  // The office knows the return now: lodging it again is answered "already lodged".
  TQivoLodgement again;
  FetchToken(again);
  TQivoLodgement second(&again);
  SetupCommunicator(second);
  second.Lodge(QStringLiteral("123456782"), QStringLiteral("ABCDEF0123456789"), Input(again), QString());
  EXPECT_TRUE(second.Succeeded);
  EXPECT_EQ(second.ErrorCode, 3003);
}

TEST_F(LodgmentClient, AMessageBuiltWithoutOptionalPartsStillCarriesItsRequiredNumbers) {
  LodgeProxyRequest request;
  TSoapWriter w;
  w.BeginOperation(ServiceNamespace(), QStringLiteral("Lodge"));
  WriteSoapMessage(w, ServiceNamespace(), QStringLiteral("req"), request);
  const TSoapNode operation = ReadSoapBody(w.Finish());
  const TSoapNode* req = operation.Child(ServiceNamespace(), "req");
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->Text(ServiceNamespace(), "FileSize"), "0");
  EXPECT_EQ(req->Text(ServiceNamespace(), "TaxYear"), "0");
  EXPECT_EQ(req->Child(ServiceNamespace(), "FieldType"), nullptr);
  EXPECT_EQ(req->Child(ServiceNamespace(), "DOB"), nullptr);
  // A reply without PublicKey or LodgementDate reads as empty.
  const LodgeProxyResponse none = ReadSoapMessage<LodgeProxyResponse>(*req);
  EXPECT_FALSE(none.LodgementDate.has_value());
  EXPECT_FALSE(ReadSoapMessage<GetTokenProxyResponse>(*req).PublicKey.has_value());
}

// Every fault of either call is one error box of the lodgment process; the client ends without
// a lodgment. A reply lost after Lodge went out says the result is unknown.
TEST_F(LodgmentClient, EveryFaultIsOneMessageAndNoLodgment) {
  struct Case {
    TScriptedReply reply;
    const char* text;  // in the message
  } const cases[] = {
      {{.kind = TReplyKind::SoapFault}, "(Code:1024)"},
      {{.kind = TReplyKind::HtmlErrorPage}, "(Code:8064)"},
      {{.kind = TReplyKind::EmptyBody}, "(Code:1005)"},
      {{.kind = TReplyKind::Slow, .delayMs = 3000}, "Please Try again.\r\n"},
      {{.kind = TReplyKind::Drop}, "(Code:80"},
  };
  for (const Case& c : cases) {
    // GetToken fails: no token, no key.
    Messages().Clear();
    office->ClearScripts();
    AllowTimeFor(c.reply);
    office->Script("GetToken", c.reply);
    office->ClearRequests();
    TQivoLodgement token;
    SetupCommunicator(token);
    token.GetToken(QStringLiteral("123456782"), QStringLiteral("PIC"), QStringLiteral("qivo"));
    EXPECT_EQ(office->RequestsOf("GetToken").size(), 1u) << c.text;  // sent once, never again
    EXPECT_FALSE(token.Succeeded) << c.text;
    EXPECT_EQ(token.ErrorCode, 0) << c.text;
    EXPECT_EQ(token.Token, "") << c.text;
    ASSERT_EQ(Shown().size(), 1) << c.text;
    EXPECT_TRUE(Shown()[0].startsWith("An error has occurred during the lodgement process.")) << c.text;
    EXPECT_TRUE(Shown()[0].contains(QString::fromLatin1(c.text))) << Shown()[0].toStdString();

    // Lodge fails: no receipt. The token before it is fetched with the usual time allowed, so
    // that a slow machine (a sanitizer build) does not fail it.
    office->ClearScripts();
    TQivoLodgement good;
    ProgramConfig::SetValue(QStringLiteral("Services/TimeoutMs"), QStringLiteral("5000"));
    FetchToken(good);
    AllowTimeFor(c.reply);
    Messages().Clear();
    office->Script("Lodge", c.reply);
    office->ClearRequests();
    TQivoLodgement lodge(&good);
    SetupCommunicator(lodge);
    lodge.Lodge(QStringLiteral("123456782"), QStringLiteral("PIC"), Input(good), QString());
    EXPECT_EQ(office->RequestsOf("Lodge").size(), 1u) << c.text;  // never lodged twice by the transport
    EXPECT_FALSE(lodge.Succeeded) << c.text;
    EXPECT_EQ(lodge.LodgementId, "") << c.text;
    ASSERT_EQ(Shown().size(), 1) << c.text;
    const bool lost = c.reply.kind == TReplyKind::Slow || c.reply.kind == TReplyKind::Drop;
    EXPECT_EQ(lodge.ResultUnknown, lost) << c.text;
    if (lost)
      EXPECT_TRUE(Shown()[0].contains(kLodgmentResultUnknownText)) << Shown()[0].toStdString();
    else
      EXPECT_TRUE(Shown()[0].contains(QString::fromLatin1(c.text))) << Shown()[0].toStdString();
  }
}

TEST_F(LodgmentClient, AServiceRefusalIsAnAnsweredCall) {
  office->Script("GetToken", {.kind = TReplyKind::ErrorCode, .errorCode = 3067, .errorMessage = "Update needed"});
  TQivoLodgement token;
  SetupCommunicator(token);
  token.GetToken(QStringLiteral("123456782"), QStringLiteral("PIC"), QStringLiteral("qivo"));
  EXPECT_TRUE(token.Succeeded);
  EXPECT_EQ(token.ErrorCode, 3067);
  EXPECT_EQ(token.ErrorMessage, "Update needed");
  EXPECT_EQ(Shown(), QStringList());
  EXPECT_EQ(TAsid::LoadAsid(), "ASID-STANDIN-0001");
}

// Two lodgments of one return in the same second go under unrelated session keys, drawn from the
// random source alone, and the office deciphers both.
TEST_F(LodgmentClient, EachLodgmentHasARandomSessionKeyThatTheOfficeDeciphers) {
  SetNowProvider([] { return QDateTime(QDate(2010, 8, 15), QTime(10, 30, 0)); });
  QList<QByteArray> keys;
  for (int i = 0; i < 2; ++i) {
    office->Lodgment.lodged.clear();
    TQivoLodgement token;
    FetchToken(token);
    TQivoLodgement lodge(&token);
    SetupCommunicator(lodge);
    lodge.Lodge(QStringLiteral("123456782"), QStringLiteral("ABCDEF0123456789"), Input(token), QString());
    ASSERT_TRUE(lodge.Succeeded);
    ASSERT_EQ(lodge.ErrorCode, 0) << lodge.ErrorMessage.toStdString();
    EXPECT_EQ(office->Lodgment.lastText, *GetFieldLst(ELS_TEXT_FIELD));
    keys << office->Lodgment.lastSessionKeyText;
  }
  EXPECT_NE(keys[0], keys[1]);
  for (const QByteArray& key : keys) {
    EXPECT_EQ(key.size(), 32);
    for (const char* part : {"123456782", "1975", "15082010", "10:30"}) EXPECT_FALSE(key.contains(part)) << part;
  }
}

// NonSSIDInfo goes with a lodgment request only while the services have given no ESID; after
// that the element is not sent at all (a verification request sends it empty).
TEST_F(LodgmentClient, NonSSIDInfoIsLeftOutOnceAnESIDIsHeld) {
  SetNonSSIDInfoText(QStringLiteral("<OtherData/>"), false);
  SetNonSSIDInfoText(QStringLiteral("ABCD"), true);
  TQivoLodgement token;
  FetchToken(token);  // no ESID yet: the reply brings one
  const TSoapNode first = LastRequest();
  const TSoapNode* req = first.Child(ServiceNamespace(), "req");
  ASSERT_NE(req, nullptr);
  ASSERT_NE(req->Child(ServiceNamespace(), "NonSSIDInfo"), nullptr);
  EXPECT_EQ(req->Text(ServiceNamespace(), "NonSSIDInfo"), GetNonSSIDInfoText(true));
  ASSERT_FALSE(GetESID().isEmpty());

  TQivoLodgement lodge(&token);
  SetupCommunicator(lodge);
  lodge.Lodge(QStringLiteral("123456782"), QStringLiteral("ABCDEF0123456789"), Input(token), QString());
  ASSERT_TRUE(lodge.Succeeded);
  TQivoLodgement again;
  FetchToken(again);
  for (const char* operation : {"Lodge", "GetToken"}) {
    const TSoapNode body = ReadSoapBody(office->RequestsOf(QString::fromLatin1(operation)).back().body);
    const TSoapNode* r = body.Child(ServiceNamespace(), "req");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Child(ServiceNamespace(), "NonSSIDInfo"), nullptr) << operation;
    EXPECT_EQ(r->Text(ServiceNamespace(), "ESID"), GetESID()) << operation;
  }
}

// The office accepted the return, and the installation identifier of its reply cannot be kept
// anywhere: the receipt stands, and no error is shown over it.
TEST_F(LodgmentClient, AReceiptIsKeptWhenTheIdentifierOfItsReplyCannotBeStored) {
  TQivoLodgement token;
  FetchToken(token);
  // Every place of the identifier is taken away after the token.
  QFile blocker(dir.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString blocked = dir.filePath(QStringLiteral("blocker/x"));
  QFile::remove(MachineFile());
  ProgramConfig::SetValue(QStringLiteral("Services/MachineSettingsFile"), blocked + QStringLiteral("/machine.ini"));
  ProgramConfig::SetValue(QStringLiteral("Services/SystemAsidFile"), blocked + QStringLiteral("/ao2010e.dll"));
  TAsid::SetProgramFolder(blocked);
  const QString userFolder = SettingsFolder();
  SetSettingsFolder(blocked);
  ASSERT_EQ(TAsid::LoadAsid(), "");

  TQivoLodgement lodge(&token);
  SetupCommunicator(lodge);
  lodge.Lodge(QStringLiteral("123456782"), QStringLiteral("ABCDEF0123456789"), Input(token), QString());
  SetSettingsFolder(userFolder);
  EXPECT_TRUE(lodge.Succeeded);
  EXPECT_EQ(lodge.ErrorCode, 0);
  EXPECT_EQ(lodge.LodgementId, "123456");
  EXPECT_EQ(lodge.LodgementDate, "Tuesday, 14 September 2010");
  EXPECT_EQ(Shown(), QStringList());
}
