// The program's side of the cipher module: each function opens the module at first use and
// calls its own there (CryptoModule.h).
#include "Crypto.h"

#include "CryptoModule.h"
#include "PublicKeyCrypto.h"

namespace Crypto {
namespace {

// Turns a module that cannot be opened into ECryptoError, keeping its message, so callers handle
// that case and a failed cipher with one catch.
const TCryptoModule& Module() {
  try {
    return ProgramModule<TCryptoModule>();
  } catch (const EModuleUnavailable& e) {
    throw ECryptoError(e.what());
  }
}

}  // namespace

// Each function here goes through Module() on every call, so even a plain digest can throw
// ECryptoError when the module is unavailable.
QByteArray Md5(const QByteArray& data) { return Module().md5(data); }
QByteArray Sha1(const QByteArray& data) { return Module().sha1(data); }
QByteArray Sha256(const QByteArray& data) { return Module().sha256(data); }
QByteArray RandomBytes(int count) { return Module().randomBytes(count); }
// A length of 24 takes all 16 bytes of the first MD5 and the first 8 of the second.
QByteArray GenerateKeyFromText(const QByteArray& text, int length) {
  return Module().generateKeyFromText(text, length);
}
// The encrypt flag picks the direction, true to encrypt and false to decrypt. Padding is the
// caller's work: 20 bytes have to be filled up to 24 first.
QByteArray TripleDesEcb(const QByteArray& key16, const QByteArray& data, bool encrypt) {
  return Module().tripleDesEcb(key16, data, encrypt);
}
QByteArray TripleDesCbc(const QByteArray& key16, const QByteArray& iv8, const QByteArray& data, bool encrypt) {
  return Module().tripleDesCbc(key16, iv8, data, encrypt);
}
void TripleDesCbcInto(const QByteArray& key16, const QByteArray& iv8, const char* data, qsizetype size, char* out,
                      bool encrypt) {
  Module().tripleDesCbcInto(key16, iv8, data, size, out, encrypt);
}
QByteArray BlowfishEcb(const QByteArray& key, const QByteArray& data, bool encrypt) {
  return Module().blowfishEcb(key, data, encrypt);
}
QByteArray BlowfishCbc(const QByteArray& key, const QByteArray& iv8, const QByteArray& data, bool encrypt) {
  return Module().blowfishCbc(key, iv8, data, encrypt);
}
// The public key is passed as DER and the private key below as PEM, so the two arguments differ in
// encoding as well as in role.
QByteArray RsaEncryptPkcs1(const QByteArray& publicKeyDer, const QByteArray& data) {
  return Module().rsaEncryptPkcs1(publicKeyDer, data);
}
QByteArray RsaDecryptPkcs1(const QByteArray& privateKeyPem, const QByteArray& data) {
  return Module().rsaDecryptPkcs1(privateKeyPem, data);
}
TRsaKeyPair GenerateRsaKeyPair(int bits) { return Module().generateRsaKeyPair(bits); }

}  // namespace Crypto
