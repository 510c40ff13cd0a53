#pragma once
// The rest of the cryptography the web services need, over OpenSSL's libcrypto beside
// Crypto.h: SHA digests and RSA with PKCS #1 v1.5
// padding on keys given as a DER "RSAPublicKey" (a sequence of the modulus and the public
// exponent), which is how the lodgment service hands out its public key.

#include "Crypto.h"

#include <QByteArray>

namespace Crypto {

QByteArray Sha1(const QByteArray& data);
QByteArray Sha256(const QByteArray& data);

// The message of a public key that does not parse as an RSA key.
inline constexpr const char* kInvalidRsaKey = "Invalid RSA Key";
// The message of a key text longer than any key the program accepts (4097 bytes).
inline constexpr const char* kInvalidAsymmetricKey = "Invalid Asymmetric Key";

// RSA encryption with PKCS #1 v1.5 padding: data is cut into blocks of at most (k - 11) bytes,
// k being the modulus length in bytes, and each block becomes one k-byte cipher block. The key
// is a DER RSAPublicKey. Throws ECryptoError with kInvalidRsaKey or kInvalidAsymmetricKey.
// Empty data gives an empty result.
QByteArray RsaEncryptPkcs1(const QByteArray& publicKeyDer, const QByteArray& data);

// An RSA key pair made for a test or the revenue office's stand-in: the private key as PEM
// (PKCS #8) and the public key as a DER RSAPublicKey.
struct TRsaKeyPair {
  QByteArray privateKeyPem;
  QByteArray publicKeyDer;
};
TRsaKeyPair GenerateRsaKeyPair(int bits);
// The reverse of RsaEncryptPkcs1 with the private key (PEM): every k-byte block deciphered and
// the plain blocks joined. Throws ECryptoError when a block does not decipher.
QByteArray RsaDecryptPkcs1(const QByteArray& privateKeyPem, const QByteArray& data);

}  // namespace Crypto
