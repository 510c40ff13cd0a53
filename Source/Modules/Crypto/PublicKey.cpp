/*
 * Computes SHA-1 and SHA-256 digests and encrypts, decrypts and generates RSA keys through
 * OpenSSL. Data longer than one RSA block is cut into pieces, each run through RunRsa, and the
 * results are joined. Public keys travel as DER and private keys as PEM; GenerateRsaKeyPair writes
 * the same forms that the two decoding helpers read. OpenSSL objects sit in smart pointers with
 * matching deleters, so they are released when an ECryptoError is thrown.
 */
#include "PublicKeyCrypto.h"

#include <openssl/core_names.h>
#include <openssl/decoder.h>
#include <openssl/encoder.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace Crypto {
namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct DecoderFree {
  void operator()(OSSL_DECODER_CTX* c) const { OSSL_DECODER_CTX_free(c); }
};
struct EncoderFree {
  void operator()(OSSL_ENCODER_CTX* c) const { OSSL_ENCODER_CTX_free(c); }
};
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;

const unsigned char* Bytes(const QByteArray& a) { return reinterpret_cast<const unsigned char*>(a.constData()); }

QByteArray Digest(const EVP_MD* md, const QByteArray& data) {
  // The buffer fits the largest digest OpenSSL has; `n` comes back as the real length, 20 for
  // SHA-1 and 32 for SHA-256.
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (!EVP_Digest(data.constData(), static_cast<size_t>(data.size()), out, &n, md, nullptr))
    throw ECryptoError("Digest failed.");
  return QByteArray(reinterpret_cast<const char*>(out), static_cast<int>(n));
}

// The longest key text accepted as a public key.
constexpr qsizetype kMaxKeyBytes = 4097;

PkeyPtr DecodeRsaPublicKey(const QByteArray& der) {
  if (der.size() > kMaxKeyBytes) throw ECryptoError(kInvalidAsymmetricKey);
  if (der.isEmpty()) throw ECryptoError(kInvalidRsaKey);
  EVP_PKEY* key = nullptr;
  // "type-specific" is the bare RSA structure of modulus and exponent, without the wrapper that
  // names the algorithm. The context keeps the address of `key` and fills it only when the decoder
  // runs.
  std::unique_ptr<OSSL_DECODER_CTX, DecoderFree> ctx(
      OSSL_DECODER_CTX_new_for_pkey(&key, "DER", "type-specific", "RSA", EVP_PKEY_PUBLIC_KEY, nullptr, nullptr));
  if (!ctx) throw ECryptoError(kInvalidRsaKey);
  const unsigned char* p = Bytes(der);
  size_t left = static_cast<size_t>(der.size());
  // Bytes left over after the key make it invalid. A key may already have been created by then, so
  // it is freed before the throw; freeing null does nothing.
  if (!OSSL_DECODER_from_data(ctx.get(), &p, &left) || !key || left != 0) {
    EVP_PKEY_free(key);
    throw ECryptoError(kInvalidRsaKey);
  }
  return PkeyPtr(key);
}

PkeyPtr DecodePrivateKeyPem(const QByteArray& pem) {
  // The BIO reads the bytes of `pem` in place without copying them, so `pem` must outlive it.
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
  if (!bio) throw ECryptoError("Out of memory reading a key.");
  EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
  if (!key) throw ECryptoError("The private key cannot be read.");
  return PkeyPtr(key);
}

// Runs encrypt or decrypt of one block with PKCS #1 v1.5 padding.
QByteArray RunRsa(EVP_PKEY* key, const QByteArray& block, bool encrypt) {
  PkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
  if (!ctx) throw ECryptoError("Out of memory setting up RSA.");
  const int init = encrypt ? EVP_PKEY_encrypt_init(ctx.get()) : EVP_PKEY_decrypt_init(ctx.get());
  if (init <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
    throw ECryptoError("RSA set-up failed.");
  size_t outLen = 0;
  const auto run = [&](unsigned char* out) {
    return encrypt ? EVP_PKEY_encrypt(ctx.get(), out, &outLen, Bytes(block), static_cast<size_t>(block.size()))
                   : EVP_PKEY_decrypt(ctx.get(), out, &outLen, Bytes(block), static_cast<size_t>(block.size()));
  };
  // The first run, without a buffer, only asks for the largest possible size. The second takes
  // `outLen` as the room available and sets it to the bytes written, which on decryption is
  // usually less, hence the truncation.
  if (run(nullptr) <= 0) throw ECryptoError("RSA operation failed.");
  QByteArray out(static_cast<qsizetype>(outLen), Qt::Uninitialized);
  if (run(reinterpret_cast<unsigned char*>(out.data())) <= 0) throw ECryptoError("RSA operation failed.");
  out.truncate(static_cast<qsizetype>(outLen));
  return out;
}

}  // namespace

QByteArray Sha1(const QByteArray& data) { return Digest(EVP_sha1(), data); }
QByteArray Sha256(const QByteArray& data) { return Digest(EVP_sha256(), data); }

QByteArray RsaEncryptPkcs1(const QByteArray& publicKeyDer, const QByteArray& data) {
  PkeyPtr key = DecodeRsaPublicKey(publicKeyDer);
  const int k = EVP_PKEY_get_size(key.get());
  if (k <= 11) throw ECryptoError(kInvalidRsaKey);
  // PKCS #1 v1.5 padding takes at least 11 bytes of each block. With a 2048-bit key k is 256 and a
  // piece 245, so 500 bytes go as 245, 245 and 10 and come out as 768. Empty data gives an empty
  // result.
  const qsizetype chunk = k - 11;
  QByteArray out;
  for (qsizetype at = 0; at < data.size(); at += chunk) out += RunRsa(key.get(), data.mid(at, chunk), true);
  return out;
}

QByteArray RsaDecryptPkcs1(const QByteArray& privateKeyPem, const QByteArray& data) {
  PkeyPtr key = DecodePrivateKeyPem(privateKeyPem);
  const int k = EVP_PKEY_get_size(key.get());
  // Each encrypted block is exactly k bytes, so the 768 bytes of a 2048-bit key split into three.
  // Empty data passes this test and gives an empty result.
  if (k <= 11 || data.size() % k != 0) throw ECryptoError("The cipher text is not a whole number of RSA blocks.");
  QByteArray out;
  for (qsizetype at = 0; at < data.size(); at += k) out += RunRsa(key.get(), data.mid(at, k), false);
  return out;
}

TRsaKeyPair GenerateRsaKeyPair(int bits) {
  PkeyPtr key(EVP_RSA_gen(static_cast<unsigned int>(bits)));
  if (!key) throw ECryptoError("RSA key generation failed.");
  TRsaKeyPair pair;
  {
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    // With no cipher given the PEM carries no pass phrase, and DecodePrivateKeyPem supplies none
    // when reading it.
    if (!bio || !PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr))
      throw ECryptoError("The private key cannot be written.");
    char* p = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &p);
    // `p` points into the BIO's own memory, so the text is copied before the block ends and frees
    // it.
    pair.privateKeyPem = QByteArray(p, static_cast<qsizetype>(n));
  }
  std::unique_ptr<OSSL_ENCODER_CTX, EncoderFree> enc(
      OSSL_ENCODER_CTX_new_for_pkey(key.get(), EVP_PKEY_PUBLIC_KEY, "DER", "type-specific", nullptr));
  // A null pointer makes the encoder allocate the buffer itself, which is why it is released with
  // OPENSSL_free once copied.
  unsigned char* der = nullptr;
  size_t derLen = 0;
  if (!enc || !OSSL_ENCODER_to_data(enc.get(), &der, &derLen)) throw ECryptoError("The public key cannot be written.");
  pair.publicKeyDer = QByteArray(reinterpret_cast<const char*>(der), static_cast<qsizetype>(derLen));
  OPENSSL_free(der);
  return pair;
}

}  // namespace Crypto
