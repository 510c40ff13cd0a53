// The lodgment service of the stand-in: GetToken and Lodge.

#include "LodgmentOffice.h"
#include "OfficeStandIn.h"

#include "LodgmentWireFormat.h"
#include "ServiceSettings.h"
#include "Windows1252.h"

TLodgmentOffice::TLodgmentOffice() : key(Crypto::GenerateRsaKeyPair(1024)) {}

QString TLodgmentOffice::PublicKeyText() const {
  return QString::fromLatin1(key.publicKeyDer.toHex().toUpper()) + QStringLiteral("0D");
}

QByteArray TLodgmentOffice::DecipherSessionKey(const QString& sessionKeyHex) const {
  return Crypto::RsaDecryptPkcs1(key.privateKeyPem, QByteArray::fromHex(sessionKeyHex.toLatin1()));
}

// The first 8 bytes of the cipher are the initialisation vector and the rest is Blowfish in CBC
// mode, so 16 bytes is the least that can hold any text. Unusable input gives an empty array,
// which CheckLodgment then answers with 3013, not 3012.
QByteArray TLodgmentOffice::DecipherContents(const QString& contentsHex, const QByteArray& sessionKeyText) {
  const QByteArray cipher = QByteArray::fromHex(contentsHex.toLatin1());
  if (cipher.size() < 16 || cipher.size() % 8 != 0) return {};
  // The session key text is not the Blowfish key itself; the 16-byte key is derived from it.
  const QByteArray blowfishKey = Crypto::GenerateKeyFromText(sessionKeyText, 16);
  QByteArray framed = Crypto::BlowfishCbc(blowfishKey, cipher.left(8), cipher.mid(8), false);
  const int remaining = framed.back();
  // A deciphered last byte of 0x80 or more is refused whether char is signed (negative) or
  // unsigned (above 7).
  if (remaining < 0 || remaining > 7) return {};
  // The last byte counts the text bytes in the final block. With 16 bytes deciphered and a last
  // byte of 3, 5 are chopped and 11 remain; with 0 the whole final block goes.
  framed.chop(8 - remaining);
  return framed;
}

namespace {

// The refusals of a Lodge request that the office checks, with the code it answers.
int CheckLodgment(TLodgmentOffice& office, const LodgeProxyRequest& req, QStringList& lines) {
  const QString token = req.Token.value_or(QString());
  if (!office.openTokens.contains(token)) return 3010;
  const QString contents = req.Contents.value_or(QString());
  // FileSize counts the hexadecimal characters of Contents, not the bytes they stand for: 16
  // cipher bytes need a FileSize of 32.
  if (req.FileSize != contents.size()) return 3011;
  QByteArray plain;
  try {
    const QByteArray sessionKey = office.DecipherSessionKey(req.SessionKey.value_or(QString()));
    plain = TLodgmentOffice::DecipherContents(contents, sessionKey);
    // Kept as soon as both steps ran without an exception, even if the text is then refused with
    // 3013.
    office.lastSessionKeyText = sessionKey;
  } catch (const std::exception&) {
    return 3012;
  }
  lines = FromWindows1252(plain).split(QStringLiteral("\r\n"));
  // Text ending in a line break splits into a last empty piece. Dropping it lets the end check
  // below see the real last record, and turns empty text into an empty list.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  if (lines.isEmpty() || !lines.first().startsWith(QStringLiteral("^AWRSI")) ||
      !lines.last().endsWith(QStringLiteral("^ZZZ")))
    return 3013;
  return 0;
}

}  // namespace

void TOfficeStandIn::InstallLodgmentOperations() {
  const QString path = QString::fromLatin1(kLodgmentServicePath);

  AddOperation(path, QStringLiteral("GetToken"), [](const TStandInCall& call) {
    TLodgmentOffice& office = call.Office.Lodgment;
    const auto req = call.Request<GetTokenProxyRequest>();
    GetTokenProxyResponse response;
    response.ASID = call.Office.Verification.asid;
    response.ESID = call.Office.Verification.esid;
    const QString token = QStringLiteral("TOKEN-%1").arg(++office.tokensIssued);
    office.openTokens << token;
    response.TFN = req.TFN;
    response.Token = token;
    response.PublicKey = office.PublicKeyText();
    response.KeyVersion = office.keyVersion;
    return call.Reply(response);
  });

  AddOperation(path, QStringLiteral("Lodge"), [](const TStandInCall& call) {
    TLodgmentOffice& office = call.Office.Lodgment;
    const auto req = call.Request<LodgeProxyRequest>();
    LodgeProxyResponse response;
    response.ASID = call.Office.Verification.asid;
    response.ESID = call.Office.Verification.esid;
    response.TFN = req.TFN;
    const QString tfn = req.TFN.value_or(QString());
    // Checked before the token and the contents, so a repeated tax file number gets 3003 whatever
    // else it sends, and its token stays open.
    if (office.lodged.contains(tfn)) {
      response.ErrorCode = 3003;
      response.ErrorMessage = QStringLiteral("A return for this year has already been lodged.");
      return call.Reply(response);
    }
    QStringList lines;
    const int refusal = CheckLodgment(office, req, lines);
    if (refusal != 0) {
      response.ErrorCode = refusal;
      response.ErrorMessage = QStringLiteral("The lodgment could not be accepted (%1).").arg(refusal);
      return call.Reply(response);
    }
    // The token is used up only here, so a Lodge refused by CheckLodgment can be sent again with
    // the same one.
    office.openTokens.removeAll(req.Token.value_or(QString()));
    office.lastText = lines;
    office.lastClientInfo = req.ClientInfo.value_or(QString());
    // A scripted error code is the office's refusal: nothing is lodged.
    if (call.Script.kind != TReplyKind::ErrorCode) office.lodged[tfn] = office.nextLodgmentId;
    // The reply carries the id just stored in lodged, and the counter moves on afterwards: 123456,
    // then 123457. It also moves on for a scripted error code.
    response.LodgementId = office.nextLodgmentId++;
    if (!office.omitDate) response.LodgementDate = office.lodgmentDate;
    return call.Reply(response);
  });
}
