#include "Cipher.h"

#include "Crypto.h"
#include "ProgramIdentity.h"

namespace {
constexpr int kBlock = 8;

QByteArray Key16(const QByteArray& key) {
  if (key.size() < 16) throw Crypto::ECryptoError("A file key must be 16 bytes long.");
  return key.left(16);
}

// The body and final block of a plain stream: whole blocks, then the remainder padded with
// zeros and its length in byte 7.
QByteArray FramePlain(const QByteArray& in) {
  const qsizetype whole = in.size() / kBlock * kBlock;
  const auto r = static_cast<char>(in.size() - whole);
  QByteArray framed = in.left(whole);
  QByteArray last(kBlock, '\0');
  for (int i = 0; i < r; ++i) last[i] = in.at(whole + i);
  last[kBlock - 1] = r;
  framed += last;
  return framed;
}

// Drops the final block's padding. A length byte above 7 comes only from a wrong key or a
// damaged file; at most 7 bytes of the block are kept then, and the header check rejects it.
QByteArray UnframePlain(QByteArray plain) {
  const int b = std::min<int>(static_cast<unsigned char>(plain.at(plain.size() - 1)), kBlock - 1);
  plain.truncate(plain.size() - kBlock + b);
  return plain;
}
}  // namespace

QByteArray TripleDESCryptStream(const QByteArray& in, const QByteArray& key, bool encrypt) {
  const QByteArray k = Key16(key);
  if (encrypt) {
    const QByteArray start = Crypto::RandomBytes(kBlock);
    const QByteArray chain = Crypto::TripleDesEcb(k, start, true);
    return chain + Crypto::TripleDesCbc(k, chain, FramePlain(in), true);
  }
  const qsizetype blocks = in.size() / kBlock;
  if (blocks < 2) throw ECipherException();
  const QByteArray chain = in.left(kBlock);
  const QByteArray body = in.mid(kBlock, (blocks - 1) * kBlock);
  return UnframePlain(Crypto::TripleDesCbc(k, chain, body, false));
}

QByteArray BlowfishCryptStream(const QByteArray& in, const QByteArray& key, bool encrypt) {
  const QByteArray k = Key16(key);
  if (encrypt) return Crypto::BlowfishEcb(k, FramePlain(in), true);
  const qsizetype blocks = in.size() / kBlock;
  if (blocks < 1) throw ECipherException();
  return UnframePlain(Crypto::BlowfishEcb(k, in.left(blocks * kBlock), false));
}

// Key texts are taken byte for byte: each character code (0 to 255) is one byte.
QByteArray CurrentFileKey(const QString& password) {
  return Crypto::GenerateKeyFromText(DeriveKeyText(password).toLatin1(), 32);
}

QByteArray PreviousYearFileKey(const QString& password) { return Crypto::GenerateKeyFromText(password.toLatin1(), 32); }

QByteArray OlderFileKey(const QString& password) { return Crypto::GenerateKeyFromText(password.toLatin1(), 16); }
