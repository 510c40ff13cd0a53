#pragma once
// Throwaway certificates for the revenue office's stand-in, made with OpenSSL when a test
// fixture or the stand-in program starts, in a temporary folder that goes with the object: a
// certificate authority the client is told to trust (TrustedCAFile), and server certificates
// of four kinds. No private key is ever written anywhere else.

#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>
#include <map>

enum class TServerCertificateKind {
  Valid,             // for 127.0.0.1 and localhost, signed by the trusted authority
  Expired,           // the same, ended yesterday
  WrongHost,         // for another host name only
  UnknownAuthority,  // for 127.0.0.1, signed by an authority the client does not know
};

struct TServerIdentity {
  QSslCertificate certificate;
  QSslKey key;
};

class TTestPki {
 public:
  TTestPki();
  // The PEM file of the authority to trust.
  QString TrustedCAFile() const { return FCaFile; }
  const TServerIdentity& Server(TServerCertificateKind kind) const { return FServers.at(kind); }

 private:
  QTemporaryDir FDir;
  QString FCaFile;
  std::map<TServerCertificateKind, TServerIdentity> FServers;
};

// The PKI of the test run, made on first use.
const TTestPki& SharedTestPki();
