#pragma once
// The table of the cipher module (libqivo-crypto.so), the one part of the program that links
// OpenSSL's libcrypto. Crypto.h and PublicKeyCrypto.h are the program's side of it: each of their
// functions opens the module at first use and calls its entry here. The functions throw
// Crypto::ECryptoError as their declarations say.

#include "ProgramModules.h"
#include "PublicKeyCrypto.h"

struct TCryptoModule {
  static constexpr const char* kModule = "crypto";
  static constexpr const char* kEntry = "qivo_crypto_module";
  static constexpr int kVersion = 2;

  TModuleTableHead head;
  QByteArray (*md5)(const QByteArray& data);
  QByteArray (*sha1)(const QByteArray& data);
  QByteArray (*sha256)(const QByteArray& data);
  QByteArray (*randomBytes)(int count);
  QByteArray (*generateKeyFromText)(const QByteArray& text, int length);
  QByteArray (*tripleDesEcb)(const QByteArray& key16, const QByteArray& data, bool encrypt);
  QByteArray (*tripleDesCbc)(const QByteArray& key16, const QByteArray& iv8, const QByteArray& data, bool encrypt);
  QByteArray (*blowfishEcb)(const QByteArray& key, const QByteArray& data, bool encrypt);
  QByteArray (*blowfishCbc)(const QByteArray& key, const QByteArray& iv8, const QByteArray& data, bool encrypt);
  QByteArray (*rsaEncryptPkcs1)(const QByteArray& publicKeyDer, const QByteArray& data);
  QByteArray (*rsaDecryptPkcs1)(const QByteArray& privateKeyPem, const QByteArray& data);
  Crypto::TRsaKeyPair (*generateRsaKeyPair)(int bits);
  void (*tripleDesCbcInto)(const QByteArray& key16, const QByteArray& iv8, const char* data, qsizetype size, char* out,
                           bool encrypt);
};
