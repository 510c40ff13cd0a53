#include "Cipher.h"
#include "Crypto.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"
#include "Windows1252.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <gtest/gtest.h>

namespace {
QByteArray Hex(const char* h) { return QByteArray::fromHex(h); }

// Bytes i * 7 + i / 256 (mod 256): a stream with no period of a block's length.
QByteArray Pattern(qsizetype size) {
  QByteArray out(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) out[i] = static_cast<char>((i * 7 + (i >> 8)) & 0xff);
  return out;
}

QByteArray Sha256Hex(const QByteArray& data) {
  return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

const QByteArray kKey = QByteArray::fromHex("0123456789abcdeffedcba9876543210");
const QByteArray kIv = QByteArray::fromHex("1122334455667788");
}  // namespace

TEST(KeyGeneration, KnownAnswers) {
  // The first 16 bytes are MD5 of the text; the next ones MD5 of the previous block and the text.
  EXPECT_EQ(Crypto::GenerateKeyFromText("", 16), Hex("d41d8cd98f00b204e9800998ecf8427e"));
  EXPECT_EQ(Crypto::GenerateKeyFromText("123456782", 32),
            Hex("60ffe97e10dbeb5f03f8dfc4a53ac46625dc258d6c561324ea9f26ebbf2877ea"));
  EXPECT_EQ(Crypto::GenerateKeyFromText("123456782", 20), Hex("60ffe97e10dbeb5f03f8dfc4a53ac46625dc258d"));
  EXPECT_TRUE(Crypto::GenerateKeyFromText("x", 0).isEmpty());
  // The routine is OpenSSL's EVP_BytesToKey with MD5, no salt and one round.
  const QByteArray text = "a key text \xe9";
  unsigned char key[48], iv[16];
  ASSERT_EQ(EVP_BytesToKey(EVP_aes_256_cbc(), EVP_md5(), nullptr, reinterpret_cast<const unsigned char*>(text.data()),
                           static_cast<int>(text.size()), 1, key, iv),
            32);
  EXPECT_EQ(Crypto::GenerateKeyFromText(text, 48),
            QByteArray(reinterpret_cast<const char*>(key), 32) + QByteArray(reinterpret_cast<const char*>(iv), 16));
}

TEST(KeyGeneration, DeriveKeyText) {
  const QString a = ProgramConfig::Value("Keys/DeriveKeyTextA"), b = ProgramConfig::Value("Keys/DeriveKeyTextB");
  ProgramConfig::SetValue("Keys/DeriveKeyTextA", "ABCDEFGHIJ");
  QString codes;
  for (int c = 33; c < 68; ++c) codes += QChar(c);
  ProgramConfig::SetValue("Keys/DeriveKeyTextB", codes);
  EXPECT_TRUE(DeriveKeyText("").isEmpty());
  const int expected[] = {219, 109, 199, 155, 54,  31, 9,   221, 131, 33,  245, 175, 143, 89, 101, 211, 209, 53,  121,
                          221, 245, 43,  245, 231, 55, 165, 189, 89,  189, 109, 121, 41,  55, 99,  121, 221, 121, 21};
  QString want;
  for (int c : expected) want += QChar(c);
  EXPECT_EQ(DeriveKeyText("123"), want);
  EXPECT_NE(DeriveKeyText("123"), DeriveKeyText("321"));
  ProgramConfig::SetValue("Keys/DeriveKeyTextB", "123");  // not 35 characters
  EXPECT_THROW(DeriveKeyText("123"), EProgramConfigError);
  ProgramConfig::SetValue("Keys/DeriveKeyTextA", a);
  ProgramConfig::SetValue("Keys/DeriveKeyTextB", b);
}

TEST(BlockCiphers, DesVectorsAndTwoKeyConstruction) {
  const QByteArray k1 = Hex("0123456789abcdef"), k2 = Hex("fedcba9876543210"), x = "Now is t";
  // FIPS 46 single-DES vector: with K1 = K2 the construction is single DES under K1.
  EXPECT_EQ(Crypto::TripleDesEcb(k1 + k1, x, true), Hex("3fa40e8a984d4815"));
  // Parity bits (the low bit of each key byte) are ignored.
  EXPECT_EQ(Crypto::TripleDesEcb(Hex("0022446688aaccee0022446688aaccee"), x, true),
            Crypto::TripleDesEcb(Hex("0123456789abcdef0123456789abcdef"), x, true));
  // E(K1) D(K2) E(K1), each pass a single DES.
  auto e = [](const QByteArray& k, const QByteArray& b) { return Crypto::TripleDesEcb(k + k, b, true); };
  auto d = [](const QByteArray& k, const QByteArray& b) { return Crypto::TripleDesEcb(k + k, b, false); };
  EXPECT_EQ(Crypto::TripleDesEcb(k1 + k2, x, true), e(k1, d(k2, e(k1, x))));
  EXPECT_EQ(Crypto::TripleDesEcb(k1 + k2, Crypto::TripleDesEcb(k1 + k2, x, true), false), x);
  // Blowfish (legacy provider): Schneier's vector for the zero key.
  EXPECT_EQ(Crypto::BlowfishEcb(Hex("0000000000000000"), Hex("0000000000000000"), true), Hex("4ef997456198dd78"));
}

TEST(FileCipher, StreamLayoutAndRoundTrip) {
  const QByteArray key = Crypto::GenerateKeyFromText("k", 32);
  const QByteArray plain = "The quick brown fox jumps over the lazy dog";
  for (int length : {0, 1, 7, 8, 9, 15, 16, 17, 43}) {
    const QByteArray p = plain.left(length);
    const QByteArray c = TripleDESCryptStream(p, key, true);
    EXPECT_EQ(c.size(), length / 8 * 8 + 16) << length;
    EXPECT_EQ(TripleDESCryptStream(c, key, false), p) << length;
    // Stray bytes after the last whole block are never read.
    EXPECT_EQ(TripleDESCryptStream(c + "xyz", key, false), p) << length;
    const QByteArray b = BlowfishCryptStream(p, key, true);
    EXPECT_EQ(b.size(), length / 8 * 8 + 8) << length;
    EXPECT_EQ(BlowfishCryptStream(b, key, false), p) << length;
  }
  // A random start block: the same plain text enciphers differently each time.
  EXPECT_NE(TripleDESCryptStream(plain, key, true), TripleDESCryptStream(plain, key, true));
  // Too short to hold a chaining block and a final block.
  for (int n : {0, 8, 15}) {
    try {
      TripleDESCryptStream(QByteArray(n, 'x'), key, false);
      ADD_FAILURE() << n;
    } catch (const ECipherException& e) {
      EXPECT_STREQ(e.what(), "Invalid file format");
    }
  }
  // A wrong key is not detected here; it never yields more than the stream holds.
  const QByteArray c = TripleDESCryptStream(plain, key, true);
  const QByteArray garbage = TripleDESCryptStream(c, Crypto::GenerateKeyFromText("other", 32), false);
  EXPECT_LE(garbage.size(), c.size() - 8);
  EXPECT_NE(garbage, plain);
}

TEST(FileCipher, FileKeysDiffer) {
  // Current files run the password through DeriveKeyText; last year's files do not.
  EXPECT_EQ(CurrentFileKey("123456782").size(), 32);
  EXPECT_NE(CurrentFileKey("123456782"), PreviousYearFileKey("123456782"));
  EXPECT_EQ(PreviousYearFileKey("123456782"), Crypto::GenerateKeyFromText("123456782", 32));
  EXPECT_EQ(OlderFileKey("123456782"), PreviousYearFileKey("123456782").left(16));
}

TEST(FileCipher, KnownAnswersOfAnIndependentTool) {
  // Deciphered by the openssl command line (enc -d -nopad) from Pattern: 3 blocks exactly, and
  // 40,001 blocks (an odd number) by their SHA-256.
  const QByteArray small = Pattern(24);
  const QByteArray large = Pattern(40001 * 8);
  EXPECT_EQ(Crypto::TripleDesCbc(kKey, kIv, small, false), Hex("ff361f5a1ba162fbc77e3aa622bd1da32c4c5769f51d4f59"));
  EXPECT_EQ(Sha256Hex(Crypto::TripleDesCbc(kKey, kIv, large, false)),
            "32f04cab444043727fddfc322ec5546877d7966061de1a690eaddf6140557db6");
  EXPECT_EQ(Sha256Hex(Crypto::BlowfishEcb(kKey, large, false)),
            "9c87f47f008a568b8b1104f331ff86ef444a87f0dc5aec207984baaf1c2801e8");
  // The whole streams: chaining block (triple DES), body and final block (its length byte 148
  // and 207, so 7 bytes of it kept); and their first 55 bytes, deciphered alone.
  EXPECT_EQ(Sha256Hex(TripleDESCryptStream(large, kKey, false)),
            "1d6ad0572588306f88b04c17f0325ff0621be3a0d771b45f23ade65d079679cf");
  EXPECT_EQ(Sha256Hex(BlowfishCryptStream(large, kKey, false)),
            "2d5d4b59a934a58bd4e363122fd15727a98fa6b39a30076e6490b29625e676da");
  EXPECT_EQ(TripleDESDecipherHead(large, kKey, 55),
            Hex("c77e3aa622bd1da32c4c5769f51d4f59e8f4494f325e52d895534469689b3414cf2d020521592b6026f41b11a13c3457f7489a"
                "94f78c53"));
  EXPECT_EQ(BlowfishDecipherHead(large, kKey, 55),
            Hex("6a0605ba3dd5853f33d261d5a6dcdd5696fe0f73e14bc7243badae1c1458ebabc67c39fcf905c0520b5546242aa656de853b44"
                "bfba3f47"));
}

TEST(FileCipher, AHeadIsTheStartOfTheWholeStream) {
  const QByteArray key = Crypto::GenerateKeyFromText("123456782", 32);
  const QByteArray start = Hex("0102030405060708");
  // Streams around the length of a header, where the head reaches into the final block or not,
  // and a large one; heads of every length about a header's.
  for (const qsizetype size : {qsizetype{0}, qsizetype{7}, qsizetype{8}, qsizetype{47}, qsizetype{48}, qsizetype{55},
                               qsizetype{56}, qsizetype{63}, qsizetype{64}, qsizetype{300 * 1024 + 3}}) {
    const QByteArray plain = Pattern(size);
    const QByteArray des = TripleDESEncipherStream(plain, key, start);
    const QByteArray blowfish = BlowfishCryptStream(plain, key, true);
    ASSERT_EQ(TripleDESDecipherStream(des, key), plain);
    for (const qsizetype bytes : {0, 1, 8, 48, 54, 55, 56, 57, 64, 70}) {
      SCOPED_TRACE(QStringLiteral("%1 bytes, head of %2").arg(size).arg(bytes).toStdString());
      EXPECT_EQ(TripleDESDecipherHead(des, key, bytes), plain.left(bytes));
      EXPECT_EQ(BlowfishDecipherHead(blowfish, key, bytes), plain.left(bytes));
    }
  }
  // Too short for a stream, and a key too short for the cipher.
  EXPECT_THROW(TripleDESDecipherHead(QByteArray(15, 'x'), key, 55), ECipherException);
  EXPECT_THROW(TripleDESDecipherStream(QByteArray(15, 'x'), key), ECipherException);
  EXPECT_THROW(BlowfishDecipherHead(QByteArray(7, 'x'), key, 55), ECipherException);
  EXPECT_THROW(TripleDESDecipherHead(QByteArray(64, 'x'), QByteArray(5, 'k'), 55), Crypto::ECryptoError);
}

TEST(FileCipher, ALargeFileRoundTrips) {
  const QByteArray key = Crypto::GenerateKeyFromText("123456782", 32);
  const QByteArray plain = Pattern(300 * 1024 + 3);
  EXPECT_EQ(TripleDESCryptStream(TripleDESCryptStream(plain, key, true), key, false), plain);
  EXPECT_EQ(BlowfishCryptStream(BlowfishCryptStream(plain, key, true), key, false), plain);
}

TEST(Windows1252, EveryByteRoundTrips) {
  QByteArray all;
  for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
  const QString text = FromWindows1252(all);
  EXPECT_EQ(text.at(0x80), QChar(0x20AC));
  EXPECT_EQ(text.at(0xE9), QChar(0xE9));
  EXPECT_EQ(ToWindows1252(text), all);
  EXPECT_EQ(ToWindows1252(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
}
