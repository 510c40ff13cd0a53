/*
 * Makes a small certificate hierarchy with OpenSSL and hands it over as Qt objects. The
 * constructor creates two authorities and signs four server certificates, each of which passes
 * through PEM text in memory to become a Qt certificate and key. Only the trusted authority's
 * certificate goes to a file, for the client to load. A failed check throws, so no half-made set
 * is ever handed out.
 */
#include "TestCertificates.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace {

// OpenSSL objects need their own free functions; these deleters also release them when Check
// throws.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("Making a test certificate failed: ") + what);
}

KeyPtr MakeKey() {
  KeyPtr key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key");
  return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The context supplies the certificate itself, from whose public key the value "hash" is
  // computed, so the key must be set before that extension is added.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  Check(ext != nullptr, "extension");
  // X509_add_ext stores a copy, so the original is still ours to free.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for key, named commonName, valid from `fromDays` to `toDays` days from now,
// signed by issuerKey under issuer (itself when issuer is null).
CertPtr MakeCertificate(EVP_PKEY* key, const char* commonName, long fromDays, long toDays, X509* issuer,
                        EVP_PKEY* issuerKey, const char* subjectAltName) {
  CertPtr cert(X509_new());
  Check(cert != nullptr, "certificate");
  // Versions count from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(cert.get(), 2);
  unsigned char serial[8];
  RAND_bytes(serial, sizeof serial);
  // Clearing the top bit keeps the serial within eight bytes when encoded; a first byte of 0xff
  // becomes 0x7f.
  serial[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  // Offsets are in seconds from now: -1 day is -86400, so a certificate starting then is already
  // valid when used.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), fromDays * 86400L);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), toDays * 86400L);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("qivo tests"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  // A self-signed certificate takes its issuer name from its own subject, which must therefore be
  // filled in by now.
  X509* signer = issuer ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  // No issuer means an authority that may sign others; otherwise the result is a server
  // certificate, and subjectAltName must not be null.
  if (!issuer) {
    AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
    AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    AddExtension(cert.get(), signer, NID_subject_alt_name, subjectAltName);
  }
  AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
  // Signing comes last because the signature covers every field and extension set above.
  Check(X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0, "signature");
  return cert;
}

QByteArray CertificatePem(X509* cert) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
  Check(bio && PEM_write_bio_X509(bio.get(), cert), "certificate PEM");
  char* p = nullptr;
  // The bytes belong to the BIO, so they are copied out before it is freed on return.
  const long n = BIO_get_mem_data(bio.get(), &p);
  return QByteArray(p, static_cast<qsizetype>(n));
}

QByteArray KeyPem(EVP_PKEY* key) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
  // No cipher is given, so the key is unencrypted and Qt can read it without a passphrase.
  Check(bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr), "key PEM");
  char* p = nullptr;
  const long n = BIO_get_mem_data(bio.get(), &p);
  return QByteArray(p, static_cast<qsizetype>(n));
}

TServerIdentity Identity(X509* cert, EVP_PKEY* key) {
  // The Ec algorithm has to match the kind of key MakeKey creates.
  return {QSslCertificate(CertificatePem(cert), QSsl::Pem), QSslKey(KeyPem(key), QSsl::Ec, QSsl::Pem)};
}

}  // namespace

TTestPki::TTestPki() {
  Check(FDir.isValid(), "temporary folder");
  KeyPtr caKey = MakeKey();
  CertPtr ca = MakeCertificate(caKey.get(), "qivo Test Authority", -1, 30, nullptr, caKey.get(), nullptr);
  KeyPtr otherKey = MakeKey();
  CertPtr other = MakeCertificate(otherKey.get(), "Unknown Test Authority", -1, 30, nullptr, otherKey.get(), nullptr);

  const char* local = "IP:127.0.0.1,DNS:localhost";
  // All four server certificates share this key, so they differ only in dates, names or signer.
  KeyPtr serverKey = MakeKey();
  CertPtr valid = MakeCertificate(serverKey.get(), "127.0.0.1", -1, 30, ca.get(), caKey.get(), local);
  // Ran from 30 days ago until yesterday; its names and signer are those of the valid one.
  CertPtr expired = MakeCertificate(serverKey.get(), "127.0.0.1", -30, -1, ca.get(), caKey.get(), local);
  CertPtr wrongHost = MakeCertificate(serverKey.get(), "services.wrong-host.example", -1, 30, ca.get(), caKey.get(),
                                      "DNS:services.wrong-host.example");
  CertPtr unknown = MakeCertificate(serverKey.get(), "127.0.0.1", -1, 30, other.get(), otherKey.get(), local);

  FServers[TServerCertificateKind::Valid] = Identity(valid.get(), serverKey.get());
  FServers[TServerCertificateKind::Expired] = Identity(expired.get(), serverKey.get());
  FServers[TServerCertificateKind::WrongHost] = Identity(wrongHost.get(), serverKey.get());
  FServers[TServerCertificateKind::UnknownAuthority] = Identity(unknown.get(), serverKey.get());

  FCaFile = FDir.filePath(QStringLiteral("test-authority.pem"));
  QFile f(FCaFile);
  // The file is closed when the constructor ends, so it is complete before anyone can ask for its
  // path. The authority's private key is not written and is freed here too.
  Check(f.open(QIODevice::WriteOnly) && f.write(CertificatePem(ca.get())) > 0, "authority file");
}

const TTestPki& SharedTestPki() {
  // Built once, on the first call, and destroyed at normal program exit, which removes the
  // temporary folder. If construction throws, the next call tries again.
  static const TTestPki pki;
  return pki;
}
