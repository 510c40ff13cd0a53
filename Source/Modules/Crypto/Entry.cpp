// The cipher module's table.
#include "CryptoModule.h"

// Returns the head, with version and size, of one static table that lives as long as the module;
// entries are matched by position, so they must keep TCryptoModule's member order.
extern "C" QIVO_MODULE_ENTRY const TModuleTableHead* qivo_crypto_module() {
  static const TCryptoModule table{
      {TCryptoModule::kVersion, static_cast<int>(sizeof(TCryptoModule))},
      &Crypto::Md5,
      &Crypto::Sha1,
      &Crypto::Sha256,
      &Crypto::RandomBytes,
      &Crypto::GenerateKeyFromText,
      &Crypto::TripleDesEcb,
      &Crypto::TripleDesCbc,
      &Crypto::BlowfishEcb,
      &Crypto::BlowfishCbc,
      &Crypto::RsaEncryptPkcs1,
      &Crypto::RsaDecryptPkcs1,
      &Crypto::GenerateRsaKeyPair,
      &Crypto::TripleDesCbcInto,
  };
  return &table.head;
}
