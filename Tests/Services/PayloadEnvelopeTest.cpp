// The lodgment payload envelope: deciphered with the test key it gives back the session key
// text and the lodgment text byte for byte.

#include "StandInFixture.h"

#include "Clock.h"
#include "Crypto.h"
#include "FieldTests.h"
#include "PublicKeyCrypto.h"
#include "ServerCommunicationCommon.h"
#include "Windows1252.h"

#include <QRegularExpression>

namespace {

// Encrypts the lodgment text held in the field store and undoes the result with the private key,
// as the receiving side would. Encrypt() overwrites contents and sessionKey, both hex;
// SessionKeyText() opens the second with RSA, and Plain() uses that text to derive the Blowfish
// key for the first. A test therefore sets the text, encrypts, then reads back, and copies
// anything it needs from an earlier run.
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
  // One extra byte, 0D, follows the DER, so encrypting with this text also shows that a trailing
  // byte does not spoil the key.
  static QString KeyHex() { return QString::fromLatin1(Key().publicKeyDer.toHex()) + QStringLiteral("0D"); }
  static const Crypto::TRsaKeyPair& Key() {
    // Generated once and shared by the tests, because making an RSA key is slow. Its 1024 bits
    // give the 256 hex digits expected of sessionKey.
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
    // The first 8 bytes were the initialisation vector. The last deciphered byte counts the text
    // bytes in the final block: for 45 bytes it is 5, so 3 are chopped from 48.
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
  QByteArray expected;
  for (const QString& l : lines) expected += ToWindows1252(l) + "\r\n";
  EXPECT_EQ(Plain(), expected);
  EXPECT_EQ(contents.size() / 2, 8 + expected.size() / 8 * 8 + 8);
}

TEST_F(PayloadEnvelope, Sizes) {
  // 1,000 bytes: 998 characters and CR LF.
  SetText({QString(998, QLatin1Char('x'))});
  Encrypt();
  // 1,000 fills 125 blocks exactly, yet a whole closing block is still added: 8 + 1000 + 8 = 1016
  // bytes, or 2032 digits. Empty text leaves 8 + 8 bytes, or 32 digits.
  EXPECT_EQ(contents.size(), 2032);
  EXPECT_EQ(Plain().size(), 1000);
  SetFieldLst(2348, QStringList());
  Encrypt();
  EXPECT_EQ(contents.size(), 32);
  EXPECT_EQ(Plain(), "");
}

// The session key comes from the random source alone: two lodgments of one return in the same
// second get unrelated keys, and nothing of the return or the time is in them.
TEST_F(PayloadEnvelope, EveryLodgmentHasItsOwnRandomSessionKey) {
  SetNowProvider([] { return QDateTime(QDate(2010, 8, 15), QTime(10, 30, 0)); });
  SetText({QStringLiteral("^AWRSI")});
  Encrypt();
  const QString firstContents = contents;
  const QByteArray firstKey = SessionKeyText();
  Encrypt();
  const QByteArray secondKey = SessionKeyText();
  EXPECT_NE(contents, firstContents);
  for (const QByteArray& key : {firstKey, secondKey}) {
    EXPECT_EQ(key.size(), 32) << key.constData();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(QString::fromLatin1(key)).hasMatch());
    for (const char* part : {"123456782", "1975", "15082010", "1030"}) EXPECT_FALSE(key.contains(part)) << part;
  }
  int same = 0;
  for (int i = 0; i < 32; ++i) same += firstKey.at(i) == secondKey.at(i);
  // Unrelated hex digits agree at about 2 of 32 positions, so 16 leaves ample room for chance.
  EXPECT_LT(same, 16) << firstKey.constData() << " " << secondKey.constData();
  EXPECT_EQ(Plain(), "^AWRSI\r\n");
}

TEST_F(PayloadEnvelope, KeysThatDoNotParse) {
  SetText({QStringLiteral("^AWRSI")});
  const auto failure = [&](const QString& keyHex) -> std::string {
    try {
      EncryptLodgmentPayload(GetTFN(), keyHex, contents, sessionKey);
    } catch (const Crypto::ECryptoError& e) {
      return e.what();
    }
    // Returned when nothing is thrown, so a wrongly accepted key fails the comparison.
    return "accepted";
  };
  EXPECT_EQ(failure("3003020101"), "Invalid RSA Key");
  EXPECT_EQ(failure("not hexadecimal at all"), "Invalid RSA Key");
  EXPECT_EQ(failure(""), "Invalid RSA Key");
  EXPECT_EQ(failure(QString(2 * 4100 + 2, QLatin1Char('A'))), "Invalid Asymmetric Key");
}
