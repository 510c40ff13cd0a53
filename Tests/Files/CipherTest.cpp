#include "Cipher.h"
#include "Crypto.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"
#include "Windows1252.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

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

const QByteArray kSliceKey = QByteArray::fromHex("0123456789abcdeffedcba9876543210");
const QByteArray kSliceIv = QByteArray::fromHex("1122334455667788");
constexpr qsizetype kSlicedFromBlocks = 256 * 1024 / 8;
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

TEST(SlicedDecipher, KnownAnswersOfAnIndependentTool) {
  // Deciphered by the openssl command line (enc -d -nopad) from Pattern: 3 blocks exactly, and
  // 40,001 blocks (an odd number, past the slicing threshold) by their SHA-256.
  const QByteArray small = Pattern(24);
  const QByteArray large = Pattern(40001 * 8);
  EXPECT_EQ(Crypto::TripleDesCbc(kSliceKey, kSliceIv, small, false),
            Hex("ff361f5a1ba162fbc77e3aa622bd1da32c4c5769f51d4f59"));
  EXPECT_EQ(Sha256Hex(Crypto::TripleDesCbc(kSliceKey, kSliceIv, large, false)),
            "32f04cab444043727fddfc322ec5546877d7966061de1a690eaddf6140557db6");
  for (int slices : {1, 2, 3, 5, 8}) {
    SCOPED_TRACE(slices);
    EXPECT_EQ(Sha256Hex(BlowfishEcbDecipher(kSliceKey, large, slices)),
              "9c87f47f008a568b8b1104f331ff86ef444a87f0dc5aec207984baaf1c2801e8");
  }
  // The whole stream: chaining block, body and final block (its length byte 148, so 7 bytes
  // of it kept), deciphered however this machine slices it.
  EXPECT_EQ(Sha256Hex(TripleDESCryptStream(large, kSliceKey, false)),
            "1d6ad0572588306f88b04c17f0325ff0621be3a0d771b45f23ade65d079679cf");
}

TEST(SlicedDecipher, EverySlicingGivesTheOnePassOutput) {
  const qsizetype t = kSlicedFromBlocks;
  for (qsizetype blocks : {qsizetype{0}, qsizetype{1}, qsizetype{2}, qsizetype{7}, qsizetype{8}, qsizetype{9},
                           qsizetype{33}, t - 1, t, t + 1}) {
    const QByteArray body = Pattern(blocks * 8);
    const QByteArray ecb = Crypto::BlowfishEcb(kSliceKey, body, false);
    for (int slices : {0, 2, 3, 8, 9}) {
      SCOPED_TRACE(QStringLiteral("%1 blocks, %2 slices").arg(blocks).arg(slices).toStdString());
      EXPECT_EQ(BlowfishEcbDecipher(kSliceKey, body, slices), ecb);
    }
  }
  // Sliced from 256 KB on, one slice a hardware thread and at most 8.
  EXPECT_EQ(DecipherSliceCount(0), 1);
  EXPECT_EQ(DecipherSliceCount(t * 8 - 1), 1);
  EXPECT_GE(DecipherSliceCount(t * 8), std::thread::hardware_concurrency() > 1 ? 2 : 1);
  EXPECT_LE(DecipherSliceCount(2 * 1024 * 1024), 8);
}

TEST(SlicedDecipher, ALargeFileRoundTrips) {
  const QByteArray key = Crypto::GenerateKeyFromText("123456782", 32);
  const QByteArray plain = Pattern(300 * 1024 + 3);
  EXPECT_EQ(TripleDESCryptStream(TripleDESCryptStream(plain, key, true), key, false), plain);
  EXPECT_EQ(BlowfishCryptStream(BlowfishCryptStream(plain, key, true), key, false), plain);
}

TEST(SlicedDecipher, AFailureInAnySliceIsThrownOnTheCallersThread) {
  const QByteArray body = Pattern(1000 * 8);
  // One worker's slice fails, or comes back short; every worker has finished before the throw.
  const std::thread::id caller = std::this_thread::get_id();
  for (const bool shortPiece : {false, true}) {
    std::atomic<int> finished{0};
    try {
      DecipherInSlices(body, 4, [&](qsizetype at, const QByteArray& slice) {
        const bool failing = at == body.size() / 2;
        EXPECT_EQ(std::this_thread::get_id() == caller, at == 0);
        ++finished;
        if (failing && !shortPiece) throw Crypto::ECryptoError("slice failed");
        return failing ? slice.left(8) : slice;
      });
      ADD_FAILURE() << "no failure thrown";
    } catch (const Crypto::ECryptoError& e) {
      EXPECT_EQ(std::string(e.what()) == "slice failed", !shortPiece);
    }
    EXPECT_EQ(finished.load(), 4);
  }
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

TEST(StreamDecipherment, BytesReadAsTheyComeAreTheOnePassBytes) {
  const QByteArray key = Crypto::GenerateKeyFromText("123456782", 32);
  const QByteArray start = Hex("0102030405060708");
  constexpr qsizetype kPiece = 64 * 1024;
  // Below the threshold (deciphered at once), and around the edges of the workers' pieces; for the
  // large ones also with a damaged byte at the end of a piece, which garbles as one pass does.
  for (qsizetype size : {qsizetype{0}, qsizetype{9}, kSlicedFromBlocks * 8 - 17, kSlicedFromBlocks * 8, 9 * kPiece - 8,
                         9 * kPiece - 1, 9 * kPiece + 3, 20 * kPiece + 7}) {
    SCOPED_TRACE(size);
    const QByteArray plain = Pattern(size);
    QByteArray stream = TripleDESEncipherStream(plain, key, start);
    for (const bool damaged : {false, true}) {
      if (damaged) {
        if (size < 9 * kPiece) continue;
        stream[8 + 3 * kPiece - 3] = static_cast<char>(stream[8 + 3 * kPiece - 3] ^ 0x5a);
      }
      const QByteArray onePass = Crypto::TripleDesCbc(key.left(16), stream.left(8), stream.mid(8), false);
      const QByteArray expected = damaged ? onePass.left(size) : plain;
      // In memory, and read by the workers piece by piece.
      const auto read = [&stream](qsizetype at, char* to, qsizetype n) {
        std::memcpy(to, stream.constData() + at, static_cast<size_t>(n));
        return true;
      };
      for (const bool readByWorkers : {false, true}) {
        SCOPED_TRACE(readByWorkers);
        auto d = readByWorkers ? std::make_unique<TStreamDecipherment>(stream.size(), read, key)
                               : std::make_unique<TStreamDecipherment>(stream, key);
        ASSERT_EQ(d->Size(), size);
        for (qsizetype at = 0; at < size; at += 10007) {
          const qsizetype ready = d->WaitFor(at + 1);
          ASSERT_GE(ready, at + 1);
          ASSERT_EQ(QByteArray(d->Data(), std::min(ready, size)), expected.left(ready)) << at;
        }
        EXPECT_EQ(d->Take(), expected);
      }
    }
  }
  // A stretch that cannot be read (a file cut short while it is read) is told by the first wait
  // that reaches it, or by Take.
  const QByteArray cut = TripleDESEncipherStream(Pattern(20 * kPiece), key, start);
  const auto readUpTo = [&cut](qsizetype end) {
    return [&cut, end](qsizetype at, char* to, qsizetype n) {
      if (at + n > end && at + n != cut.size()) return false;  // (the final block is read first)
      std::memcpy(to, cut.constData() + at, static_cast<size_t>(n));
      return true;
    };
  };
  TStreamDecipherment partly(cut.size(), readUpTo(5 * kPiece), key);
  EXPECT_THROW(partly.WaitFor(10 * kPiece), TStreamDecipherment::EStreamUnread);
  EXPECT_THROW(TStreamDecipherment(cut.size(), readUpTo(15 * kPiece), key).Take(), TStreamDecipherment::EStreamUnread);
  EXPECT_THROW(TStreamDecipherment(cut.size(), readUpTo(0), key), TStreamDecipherment::EStreamUnread);
  // Too short, and a key too short for the cipher.
  EXPECT_THROW(TStreamDecipherment(QByteArray(15, 'x'), key), ECipherException);
  EXPECT_THROW(TStreamDecipherment(QByteArray(64, 'x'), QByteArray(5, 'k')), Crypto::ECryptoError);
  // Left before it is read: the workers stop.
  const QByteArray large = TripleDESEncipherStream(Pattern(30 * kPiece), key, start);
  { TStreamDecipherment left(large, key); }
}
