// The lodgment payload envelope: deciphered with the test key it gives back the session key
// text and the lodgment text byte for byte.

#include "StandInFixture.h"

#include "Clock.h"
#include "Crypto.h"
#include "FieldTests.h"
#include "PublicKeyCrypto.h"
#include "ServerCommunicationCommon.h"
#include "Windows1252.h"

namespace {

class PayloadEnvelope : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldStr(27, QStringLiteral("10/12/1975"));
  }
  void TearDown() override {
    SetNowProvider([] { return QDateTime(QDate(2010, 8, 15), QTime(10, 30, 0)); });
  }
  void SetText(const QStringList& lines) { SetFieldLst(2348, lines); }
  void Encrypt() { EncryptLodgmentPayload(GetTFN(), KeyHex(), contents, sessionKey); }
  static QString KeyHex() { return QString::fromLatin1(Key().publicKeyDer.toHex()) + QStringLiteral("0D"); }
  static const Crypto::TRsaKeyPair& Key() {
    static const Crypto::TRsaKeyPair key = Crypto::GenerateRsaKeyPair(1024);
    return key;
  }
  // The server's side: the session key text, and the lodgment text from the contents.
  QByteArray SessionKeyText() const {
    return Crypto::RsaDecryptPkcs1(Key().privateKeyPem, QByteArray::fromHex(sessionKey.toLatin1()));
  }
  QByteArray Plain() const {
    const QByteArray cipher = QByteArray::fromHex(contents.toLatin1());
    const QByteArray key = Crypto::GenerateKeyFromText(SessionKeyText(), 16);
    QByteArray framed = Crypto::BlowfishCbc(key, cipher.left(8), cipher.mid(8), false);
    const int remaining = framed.back();
    framed.chop(8 - remaining);
    return framed;
  }
  QString contents, sessionKey;
};

}  // namespace

TEST_F(PayloadEnvelope, DecipheredWithTheTestKeyItGivesTheTextBack) {
  const QStringList lines = {QStringLiteral("^AWRSI"), QStringLiteral("^AAD123456782"),
                             QStringLiteral("^ABCZoë Müller"), QStringLiteral("^ZZZ")};
  SetText(lines);
  Encrypt();
  EXPECT_EQ(sessionKey.size(), 256);
  EXPECT_EQ(sessionKey, sessionKey.toUpper());
  EXPECT_EQ(SessionKeyText(), "1234567821508201010:30:00AM1975");
  QByteArray expected;
  for (const QString& l : lines) expected += ToWindows1252(l) + "\r\n";
  EXPECT_EQ(Plain(), expected);
  EXPECT_EQ(contents.size() / 2, 8 + expected.size() / 8 * 8 + 8);
}

TEST_F(PayloadEnvelope, Sizes) {
  // 1,000 bytes: 998 characters and CR LF.
  SetText({QString(998, QLatin1Char('x'))});
  Encrypt();
  EXPECT_EQ(contents.size(), 2032);
  EXPECT_EQ(Plain().size(), 1000);
  SetFieldLst(2348, QStringList());
  Encrypt();
  EXPECT_EQ(contents.size(), 32);
  EXPECT_EQ(Plain(), "");
}

TEST_F(PayloadEnvelope, EveryLodgmentHasItsOwnSessionKey) {
  SetText({QStringLiteral("^AWRSI")});
  Encrypt();
  const QString firstContents = contents;
  const QByteArray firstKey = SessionKeyText();
  SetNowProvider([] { return QDateTime(QDate(2010, 8, 15), QTime(10, 30, 1)); });
  Encrypt();
  EXPECT_NE(SessionKeyText(), firstKey);
  EXPECT_NE(contents, firstContents);
  // The same second still gives other bytes: the initial block is random.
  const QString again = contents;
  Encrypt();
  EXPECT_NE(contents, again);

  EXPECT_EQ(LodgmentSessionKeyText("1", QDateTime(QDate(2010, 1, 2), QTime(15, 4, 5)), "1/1/19"), "1020120103:04:05PM");
}

TEST_F(PayloadEnvelope, KeysThatDoNotParse) {
  SetText({QStringLiteral("^AWRSI")});
  const auto failure = [&](const QString& keyHex) -> std::string {
    try {
      EncryptLodgmentPayload(GetTFN(), keyHex, contents, sessionKey);
    } catch (const Crypto::ECryptoError& e) {
      return e.what();
    }
    return "accepted";
  };
  EXPECT_EQ(failure("3003020101"), "Invalid RSA Key");
  EXPECT_EQ(failure("not hexadecimal at all"), "Invalid RSA Key");
  EXPECT_EQ(failure(""), "Invalid RSA Key");
  EXPECT_EQ(failure(QString(2 * 4100 + 2, QLatin1Char('A'))), "Invalid Asymmetric Key");
}
