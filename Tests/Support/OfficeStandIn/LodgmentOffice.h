#pragma once
// The lodgment service of the revenue office's stand-in: GetToken issues a one-time token and
// the public half of an RSA key made when the stand-in starts; Lodge deciphers the session key
// and the contents with the private half, checks the token, FileSize and the lodgment text's
// first and last records, and answers with a lodgment id and date. A tax file number lodged
// once is answered with code 3003 ("already lodged") on every later Lodge.

#include "PublicKeyCrypto.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

struct TLodgmentOffice {
  TLodgmentOffice();
  Crypto::TRsaKeyPair key;
  QString keyVersion = QStringLiteral("7");
  int nextLodgmentId = 123456;
  QDateTime lodgmentDate = QDateTime(QDate(2010, 9, 14), QTime(15, 4, 5));
  int tokensIssued = 0;
  // Tokens issued and not yet used.
  QStringList openTokens;
  // Tax file numbers lodged, with their lodgment id.
  QMap<QString, int> lodged;
  // The lines of the lodgment text of the last Lodge that deciphered, and its session key text.
  QStringList lastText;
  QByteArray lastSessionKeyText;
  // The ClientInfo of the last Lodge that deciphered.
  QString lastClientInfo;
  // Answers Lodge without a LodgementDate (a damaged success reply).
  bool omitDate = false;

  // The public key as GetToken hands it out: hexadecimal DER and two more characters.
  QString PublicKeyText() const;
  // The server's side of the envelope: the session key text and the plain text of contents.
  QByteArray DecipherSessionKey(const QString& sessionKeyHex) const;
  static QByteArray DecipherContents(const QString& contentsHex, const QByteArray& sessionKeyText);
};
