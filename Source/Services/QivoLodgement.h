#pragma once
// The client of the lodgment service. The transmit screen makes two of them for one attempt:
//
//   TQivoLodgement token;
//   SetupCommunicator(token);
//   token.GetToken(GetTFN(), pic, appName);       // the token and the office's public key
//   if (!token.Succeeded) return;                 // the user has been told (one error box)
//   ... token.Contents, token.SessionKey := the enciphered payload ...
//   TQivoLodgement lodge(&token);                 // copies token, key and payload
//   SetupCommunicator(lodge);
//   lodge.Lodge(GetTFN(), pic, input, appName);
//   if (lodge.Succeeded && lodge.ErrorCode == 0) ... lodge.LodgementId, LodgementDate, LodgementTime
//
// Neither call raises: a failure of the call is reported through ReportServerException
// (process "lodgement") and leaves Succeeded false and the own fields as they were. A non-zero
// ErrorCode is an answered call. A Lodge whose request went out whole but whose reply never
// came (a time-out or a dropped connection) sets ResultUnknown: the return may or may not have
// been lodged, and the user is told that lodging again is safe.

#include "QivoCommunicator.h"

#include <QString>

class QivoLodgementProxySoap;
struct LodgeProxyRequest;

// The particulars of a Lodge request that the transmit screen gathers, one text each.
struct TLodgementInput {
  QString FirstName, LastName;
  QString DOB;       // "dd/mm/yyyy"
  QString FileSize;  // decimal
  QString PrivateKeyVersion, Token, FormType, PostCode, Contents, SessionKey, ClientInfo, Download, ReportingStats;
  QString TaxYear;  // decimal
  QString ChangedPrefill, TaxEstimate, VirtualMachine, FailedTests;
};

// The text shown when a Lodge request went out and no reply came back.
extern const QString kLodgmentResultUnknownText;

class TQivoLodgement : public TQivoCommunicator {
 public:
  // With source, its token, key and payload are copied.
  explicit TQivoLodgement(const TQivoLodgement* source = nullptr);

  QString PublicKey;
  QString KeyVersion;
  QString Token;
  QString LodgementId;
  QString LodgementDate;  // "dddd, d mmmm yyyy"
  QString LodgementTime;  // "hh:mm:ss AM/PM"
  QString Contents;
  QString SessionKey;

  bool Succeeded = false;
  bool ResultUnknown = false;

  void GetToken(const QString& tfn, const QString& pic, const QString& appName);
  void Lodge(const QString& tfn, const QString& pic, const TLodgementInput& input, const QString& appName);

  // The request builders, public for the tests.
  void FillLodgmentHeader(ProxyRequest& request, const QString& tfn) const;
  LodgeProxyRequest BuildLodgeRequest(const QString& tfn, const QString& pic, const TLodgementInput& input) const;
};

// The receipt texts of a lodgment date and time.
QString LodgmentDateText(const QDateTime& when);
QString LodgmentTimeText(const QDateTime& when);
