#pragma once
// A small layer over OpenSSL's libcrypto: digests, random bytes, the key generation from a
// text, and the block ciphers the program's files and messages use (two-key triple DES and
// Blowfish). Blowfish lives in OpenSSL's legacy provider, which is loaded into the program's
// own library context; the process-wide default context is left alone. The work is done in the
// cipher module (CryptoModule.h), opened at the first call.

#include <QByteArray>
#include <stdexcept>

namespace Crypto {

// A failure inside libcrypto (a cipher that cannot be set up, a wrong key size). Never
// carries key material. Thrown inside the cipher module and caught in the program, so its type
// is one the two share.
class [[gnu::visibility("default")]] ECryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

QByteArray Md5(const QByteArray& data);

// Bytes from the cryptographic random source.
QByteArray RandomBytes(int count);

// Key generation from a text: fills a key buffer of `length` bytes from the text's bytes.
// The routine (MD5 chaining, as OpenSSL's EVP_BytesToKey with MD5, no salt, one round):
//   D0 = MD5(text), Dn = MD5(D(n-1) || text), key = D0 || D1 || ... cut to `length` bytes.
// So the first 16 bytes are MD5(text). Deterministic; `length` 0 gives an empty key.
QByteArray GenerateKeyFromText(const QByteArray& text, int length);

// Two-key triple DES (K1 = key bytes 0-7, K2 = bytes 8-15; E(K1) D(K2) E(K1)) over whole
// 8-byte blocks without padding. Parity bits of the key are ignored. `data` must be a
// multiple of 8 bytes long.
QByteArray TripleDesEcb(const QByteArray& key16, const QByteArray& data, bool encrypt);
// The same in cipher-block-chaining mode with the given 8-byte initial chaining value.
QByteArray TripleDesCbc(const QByteArray& key16, const QByteArray& iv8, const QByteArray& data, bool encrypt);
// The same, `size` bytes from `data` written to `out` (as many bytes), which the caller holds.
void TripleDesCbcInto(const QByteArray& key16, const QByteArray& iv8, const char* data, qsizetype size, char* out,
                      bool encrypt);

// Blowfish in ECB mode over whole 8-byte blocks without padding; the key is 4 to 56 bytes.
QByteArray BlowfishEcb(const QByteArray& key, const QByteArray& data, bool encrypt);
// The same in cipher-block-chaining mode with the given 8-byte initial chaining value.
QByteArray BlowfishCbc(const QByteArray& key, const QByteArray& iv8, const QByteArray& data, bool encrypt);

}  // namespace Crypto
