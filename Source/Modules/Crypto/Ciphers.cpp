/*
 * Runs two-key triple DES and Blowfish through OpenSSL, and supplies MD5, random bytes and keys
 * derived from text. The public cipher functions check the lengths they are given, fetch their
 * cipher once and go through RunCipherInto, directly or by way of RunCipher. Padding is off, so
 * input must be whole 8-byte blocks and output is as long as input. Blowfish comes from a separate
 * library context because OpenSSL 3 keeps it in the legacy provider. Failures are thrown as
 * ECryptoError.
 */
#include "Crypto.h"

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>
#include <mutex>

namespace Crypto {
namespace {

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct CipherFree {
  void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
};
using CipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;
using CipherPtr = std::unique_ptr<EVP_CIPHER, CipherFree>;

const unsigned char* Bytes(const QByteArray& a) { return reinterpret_cast<const unsigned char*>(a.constData()); }

// The program's own library context with the default and the legacy provider. Created on
// first use and kept for the life of the process.
OSSL_LIB_CTX* LegacyContext() {
  static OSSL_LIB_CTX* ctx = nullptr;
  static std::once_flag once;
  // A failed load returns normally and so uses up the flag: `ctx` stays null and each later call
  // throws without trying again.
  std::call_once(once, [] {
    OSSL_LIB_CTX* c = OSSL_LIB_CTX_new();
    if (!c) return;
    // The default provider is named too, because loading one provider explicitly stops OpenSSL
    // from loading the default one by itself.
    if (!OSSL_PROVIDER_load(c, "legacy") || !OSSL_PROVIDER_load(c, "default")) {
      OSSL_LIB_CTX_free(c);
      return;
    }
    ctx = c;
  });
  if (!ctx) throw ECryptoError("The Blowfish cipher is not available: OpenSSL's legacy provider cannot be loaded.");
  return ctx;
}

CipherPtr Fetch(OSSL_LIB_CTX* libctx, const char* name) {
  CipherPtr c(EVP_CIPHER_fetch(libctx, name, nullptr));
  if (!c) throw ECryptoError(std::string("The cipher ") + name + " is not available.");
  return c;
}

// Runs the cipher over `size` bytes of `in` into `out`, which has room for as many; returns the
// bytes written.
int RunCipherInto(const EVP_CIPHER* cipher, const QByteArray& key, const QByteArray& iv, const char* in, qsizetype size,
                  char* out, bool encrypt) {
  // Both ciphers have 8-byte blocks and nothing is padded, so 24 bytes pass and 20 are refused;
  // the caller does any padding.
  if (size % 8 != 0) throw ECryptoError("Cipher input is not a whole number of blocks.");
  // EVP_CipherUpdate takes the length as an int, so a longer size would be cut by the cast below.
  if (size > std::numeric_limits<int>::max()) throw ECryptoError("Cipher input is too long.");
  CipherCtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw ECryptoError("Out of memory setting up a cipher.");
  const bool otherKeyLength = key.size() != EVP_CIPHER_get_key_length(cipher);
  // Set-up takes two steps: the cipher first, without a key, so that the key length can still be
  // changed, then the key and initial block. Blowfish defaults to 16 bytes, and without the length
  // change only that much of a longer key would be used.
  if (!EVP_CipherInit_ex2(ctx.get(), cipher, nullptr, nullptr, encrypt ? 1 : 0, nullptr))
    throw ECryptoError("Cipher set-up failed.");
  // Ciphers with a fixed key length refuse another one here.
  if (otherKeyLength && EVP_CIPHER_CTX_set_key_length(ctx.get(), static_cast<int>(key.size())) <= 0)
    throw ECryptoError("Wrong cipher key length.");
  if (!EVP_CipherInit_ex2(ctx.get(), nullptr, Bytes(key), iv.isEmpty() ? nullptr : Bytes(iv), encrypt ? 1 : 0, nullptr))
    throw ECryptoError("Cipher set-up failed.");
  // With padding left on, encryption would add a further block of 8 bytes, for which `out` has no
  // room.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  auto* target = reinterpret_cast<unsigned char*>(out);
  int written = 0;
  if (size > 0 && !EVP_CipherUpdate(ctx.get(), target, &written, reinterpret_cast<const unsigned char*>(in),
                                    static_cast<int>(size)))
    throw ECryptoError("Cipher operation failed.");
  int tail = 0;
  if (!EVP_CipherFinal_ex(ctx.get(), target + written, &tail)) throw ECryptoError("Cipher operation failed.");
  return written + tail;
}

QByteArray RunCipher(const EVP_CIPHER* cipher, const QByteArray& key, const QByteArray& iv, const QByteArray& data,
                     bool encrypt) {
  QByteArray out(data.size(), Qt::Uninitialized);
  out.truncate(RunCipherInto(cipher, key, iv, data.constData(), data.size(), out.data(), encrypt));
  return out;
}

// The default context's ciphers, fetched once.
const EVP_CIPHER* DesEde(bool cbc) {
  // Both modes are fetched on the first call, whichever is asked for. If a fetch throws, its
  // static stays uninitialised and the next call tries again.
  static CipherPtr ecb = Fetch(nullptr, "DES-EDE-ECB");
  static CipherPtr chained = Fetch(nullptr, "DES-EDE-CBC");
  return cbc ? chained.get() : ecb.get();
}

}  // namespace

QByteArray Md5(const QByteArray& data) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (!EVP_Digest(data.constData(), static_cast<size_t>(data.size()), md, &n, EVP_md5(), nullptr))
    throw ECryptoError("MD5 digest failed.");
  return QByteArray(reinterpret_cast<const char*>(md), static_cast<int>(n));
}

QByteArray RandomBytes(int count) {
  QByteArray out(count, Qt::Uninitialized);
  if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), count) != 1)
    throw ECryptoError("The random source failed.");
  return out;
}

// Chains digests: the first block is MD5(text), each later one MD5(previous block + text), joined
// and cut to `length`. For 24 bytes two blocks make 32 and the last 8 are dropped. A shorter key
// is thus the beginning of a longer one from the same text, and a length of zero or less gives an
// empty key.
QByteArray GenerateKeyFromText(const QByteArray& text, int length) {
  QByteArray key;
  if (length <= 0) return key;
  key.reserve(length + 16);
  QByteArray block = Md5(text);
  key += block;
  while (key.size() < length) {
    block = Md5(block + text);
    key += block;
  }
  key.truncate(length);
  return key;
}

QByteArray TripleDesEcb(const QByteArray& key16, const QByteArray& data, bool encrypt) {
  return RunCipher(DesEde(false), key16, {}, data, encrypt);
}

QByteArray TripleDesCbc(const QByteArray& key16, const QByteArray& iv8, const QByteArray& data, bool encrypt) {
  if (iv8.size() != 8) throw ECryptoError("Wrong initial block length.");
  return RunCipher(DesEde(true), key16, iv8, data, encrypt);
}

// Writes straight into the caller's buffer, which must have room for `size` bytes; the count is
// dropped because it equals `size`.
void TripleDesCbcInto(const QByteArray& key16, const QByteArray& iv8, const char* data, qsizetype size, char* out,
                      bool encrypt) {
  if (iv8.size() != 8) throw ECryptoError("Wrong initial block length.");
  RunCipherInto(DesEde(true), key16, iv8, data, size, out, encrypt);
}

QByteArray BlowfishEcb(const QByteArray& key, const QByteArray& data, bool encrypt) {
  // Blowfish takes keys of 32 to 448 bits. Checking first means a wrong length is reported even
  // where the legacy provider cannot be loaded.
  if (key.size() < 4 || key.size() > 56) throw ECryptoError("Wrong cipher key length.");
  static CipherPtr bf = Fetch(LegacyContext(), "BF-ECB");
  return RunCipher(bf.get(), key, {}, data, encrypt);
}

QByteArray BlowfishCbc(const QByteArray& key, const QByteArray& iv8, const QByteArray& data, bool encrypt) {
  if (key.size() < 4 || key.size() > 56) throw ECryptoError("Wrong cipher key length.");
  if (iv8.size() != 8) throw ECryptoError("Wrong initial block length.");
  static CipherPtr bf = Fetch(LegacyContext(), "BF-CBC");
  return RunCipher(bf.get(), key, iv8, data, encrypt);
}

}  // namespace Crypto
