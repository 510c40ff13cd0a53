// The common request header and its signature.

#include "StandInFixture.h"

#include "EncipheredComputerInfo.h"
#include "QivoCommunicator.h"

namespace {

class Communicator : public TServiceFixture {
 protected:
  void SetUp() override {
    TServiceFixture::SetUp();
    SetComputerInfoText(QStringLiteral("PLAIN-COMPUTER"), false);
    SetComputerInfoText(QStringLiteral("ENC-COMPUTER"), true);
    SetNonSSIDInfoText(QStringLiteral("PLAIN-NETWORK"), false);
    SetNonSSIDInfoText(QStringLiteral("ENC-NETWORK"), true);
    office->plainComputerInfo = QStringLiteral("PLAIN-COMPUTER");
    office->plainNonSSIDInfo = QStringLiteral("PLAIN-NETWORK");
  }
  // The request element of the last recorded call.
  TSoapNode LastRequest() const {
    const TSoapNode operation = ReadSoapBody(office->Requests().back().body);
    return *operation.Child(ServiceNamespace(), QStringLiteral("req"));
  }
  QStringList ElementNames(const TSoapNode& node) const {
    QStringList names;
    for (const TSoapNode& c : node.children) names << c.name;
    return names;
  }
};

}  // namespace

// The expected value was computed outside the program: MD5 of the concatenated header texts,
// Blowfish (ECB, openssl) under MD5 of the derived key text, Base64, hexadecimal.
TEST(RequestSignature, KnownAnswer) {
  ProxyRequest r;
  r.TFN = QStringLiteral("123456782");
  r.Year = QStringLiteral("2010");
  r.FileVersion = QStringLiteral("2010.1.0.0");
  r.FileHash = QStringLiteral("0123456789abcdef0123456789abcdef");
  r.userName = QStringLiteral("qv10c");
  r.password = QStringLiteral("Tz4r8Kw1");
  r.ESID = QString();
  r.ComputerInfo = QStringLiteral("enciphered");
  r.NonSSIDInfo = QStringLiteral("enciphered too");
  r.UserAgent = QStringLiteral("qivo2010/kv1");
  r.ASID = QStringLiteral("ASID-1");
  r.InstalledDateTime = QDateTime(QDate(2010, 7, 15), QTime(9, 30, 5));
  const QString patches = ComputeRequestSignature(r, QStringLiteral("PLAIN-COMPUTER"), QStringLiteral("PLAIN-NETWORK"));
  EXPECT_EQ(patches,
            "4E77424C5A38394C6B706456692B4E5A2F66706C51673355747265434773495138543876666C32384359314E30485342634452"
            "586C673D3D");
  EXPECT_EQ(patches.size(), 112);
  // The plain texts count only while the enciphered ones are sent.
  r.ComputerInfo = QString();
  EXPECT_NE(ComputeRequestSignature(r, QStringLiteral("PLAIN-COMPUTER"), QStringLiteral("PLAIN-NETWORK")), patches);
  EXPECT_EQ(ComputeRequestSignature(r, QStringLiteral("other"), QStringLiteral("PLAIN-NETWORK")),
            ComputeRequestSignature(r, QString(), QStringLiteral("PLAIN-NETWORK")));
}

TEST_F(Communicator, FirstRequestCarriesTheComputerInformationLaterOnesTheESID) {
  TQivoVerify first;
  SetupCommunicator(first);
  EXPECT_FALSE(first.FileHash.isEmpty());
  first.VerifyTFN(QStringLiteral("123456782"));
  ASSERT_TRUE(first.Succeeded);
  TSoapNode req = LastRequest();
  const QString ns = ServiceNamespace();
  // The header only, PIC never assigned, in this order.
  EXPECT_EQ(ElementNames(req),
            QStringList({"TFN", "Year", "FileVersion", "FileHash", "userName", "password", "ESID", "ComputerInfo",
                         "NonSSIDInfo", "Patches", "UserAgent", "ASID", "InstalledDateTime"}));
  EXPECT_EQ(req.Text(ns, "ComputerInfo"), "ENC-COMPUTER");
  EXPECT_EQ(req.Text(ns, "NonSSIDInfo"), "ENC-NETWORK");
  EXPECT_EQ(req.Text(ns, "ESID"), "");
  EXPECT_EQ(req.Text(ns, "Year"), "2010");
  EXPECT_EQ(req.Text(ns, "userName"), HeaderUserName());
  EXPECT_TRUE(office->Requests().back().signatureValid);
  EXPECT_EQ(GetESID(), "ESID-STANDIN-0001");

  // A communicator set up now sends the ESID and no computer information; NonSSIDInfo is
  // present and empty.
  TQivoVerify later;
  SetupCommunicator(later);
  later.VerifyTFN(QStringLiteral("123456782"));
  req = LastRequest();
  EXPECT_EQ(req.Text(ns, "ESID"), "ESID-STANDIN-0001");
  EXPECT_EQ(req.Text(ns, "ComputerInfo"), "");
  ASSERT_NE(req.Child(ns, "NonSSIDInfo"), nullptr);
  EXPECT_EQ(req.Text(ns, "NonSSIDInfo"), "");
  EXPECT_EQ(req.Text(ns, "ASID"), "ASID-STANDIN-0001");
  EXPECT_TRUE(office->Requests().back().signatureValid);

  // The first communicator, set up before the ESID came, still sends its computer information
  // and the signature covers the plain text.
  first.VerifyTFN(QStringLiteral("123456782"));
  req = LastRequest();
  EXPECT_EQ(req.Text(ns, "ComputerInfo"), "ENC-COMPUTER");
  EXPECT_EQ(req.Text(ns, "NonSSIDInfo"), "");
  EXPECT_TRUE(office->Requests().back().signatureValid);
}

// The office reads the computer information out of the request itself: a stand-in told nothing
// of it (as qivo-office runs) verifies the first request's signature, whatever the texts' length.
TEST_F(Communicator, TheOfficeDeciphersTheComputerInformationItChecks) {
  for (const QString& text : {QString(), QStringLiteral("A"), QStringLiteral("1234567"), QStringLiteral("12345678"),
                              QStringLiteral("<Data><CI><A><![CDATA[Debian GNU/Linux 12 \u00e9]]></A></CI></Data>")})
    EXPECT_EQ(DecipherComputerInfoText(EncipherComputerInfoText(text)), text) << text.toStdString();
  EXPECT_EQ(DecipherComputerInfoText(QStringLiteral("ENC-COMPUTER")), QString());

  ClearServiceSessionTexts();
  const QString computer = QStringLiteral("<Data><CI><A><![CDATA[Debian]]></A></CI></Data>");
  const QString network =
      QStringLiteral("<OtherData><AdditionalInfo><ZA>UnknownMacAddr</ZA></AdditionalInfo></OtherData>");
  SetComputerInfoText(computer, false);
  SetComputerInfoText(EncipherComputerInfoText(computer), true);
  SetNonSSIDInfoText(network, false);
  SetNonSSIDInfoText(EncipherComputerInfoText(network), true);
  office->plainComputerInfo.clear();
  office->plainNonSSIDInfo.clear();
  TQivoVerify verify;
  SetupCommunicator(verify);
  verify.VerifyTFN(QStringLiteral("123456782"));
  EXPECT_TRUE(verify.Succeeded);
  EXPECT_EQ(verify.ErrorCode, 0);
  EXPECT_TRUE(office->Requests().back().signatureValid);
  // A request whose texts were changed on the way is still refused.
  ClearServiceSessionTexts();
  SetComputerInfoText(QStringLiteral("CHANGED"), false);
  SetComputerInfoText(EncipherComputerInfoText(computer), true);
  TQivoVerify changed;
  SetupCommunicator(changed);
  changed.VerifyTFN(QStringLiteral("123456782"));
  EXPECT_EQ(changed.ErrorCode, 9001);
}

TEST_F(Communicator, AnEmptyESIDKeepsTheHeldOne) {
  SetESID(QStringLiteral("HELD"));
  office->Verification.esid = QString();
  TQivoVerify verify;
  SetupCommunicator(verify);
  verify.VerifyTFN(QStringLiteral("123456782"));
  EXPECT_TRUE(verify.Succeeded);
  EXPECT_EQ(GetESID(), "HELD");
  // A signature the office cannot verify is the office's refusal, not a failed call.
  SetComputerInfoText(QStringLiteral("CHANGED"), false);
  ClearServiceSessionTexts();
  SetComputerInfoText(QStringLiteral("DIFFERENT-PLAIN"), false);
  SetComputerInfoText(QStringLiteral("ENC-COMPUTER"), true);
  TQivoVerify mismatched;
  SetupCommunicator(mismatched);
  mismatched.VerifyTFN(QStringLiteral("123456782"));
  EXPECT_TRUE(mismatched.Succeeded);
  EXPECT_EQ(mismatched.ErrorCode, 9001);
  EXPECT_FALSE(office->Requests().back().signatureValid);
  EXPECT_TRUE(Shown().isEmpty());
}
