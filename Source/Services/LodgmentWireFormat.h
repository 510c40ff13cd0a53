#pragma once
// The wire format of the lodgment service: GetToken hands out a one-time token and the public
// key the return is enciphered under; Lodge takes the enciphered return with the taxpayer's
// particulars and answers with the lodgment reference number, date and time. Elements in wire
// order, the header's first (SoapKit.h describes the form); all in the service namespace.

#include "QivoCommunicator.h"

#include <QDateTime>
#include <QString>
#include <optional>

class THTTPReqResp;

struct GetTokenProxyRequest : ProxyRequest {
  std::optional<QString> AppName;
  template <class V>
  void Visit(V& v) {
    ProxyRequest::Visit(v);
    v("AppName", AppName);
  }
};

// FileSize and TaxYear are always sent (0 when never assigned); DOB is sent when assigned.
struct LodgeProxyRequest : ProxyRequest {
  std::optional<QString> FailedTests, FieldType, FirstName, LastName;
  std::optional<QDateTime> DOB;
  int FileSize = 0;
  std::optional<QString> Token, ClientVersion, PrivateKeyVersion, FormType, PostCode, Contents, SessionKey, ClientInfo,
      Download, VirtualMachine;
  int TaxYear = 0;
  std::optional<QString> ChangedPrefill, ReportingStats, TaxEstimate;
  template <class V>
  void Visit(V& v) {
    ProxyRequest::Visit(v);
    v("FailedTests", FailedTests);
    v("FieldType", FieldType);
    v("FirstName", FirstName);
    v("LastName", LastName);
    v.Optional("DOB", DOB);
    v("FileSize", FileSize);
    v("Token", Token);
    v("ClientVersion", ClientVersion);
    v("PrivateKeyVersion", PrivateKeyVersion);
    v("FormType", FormType);
    v("PostCode", PostCode);
    v("Contents", Contents);
    v("SessionKey", SessionKey);
    v("ClientInfo", ClientInfo);
    v("Download", Download);
    v("VirtualMachine", VirtualMachine);
    v("TaxYear", TaxYear);
    v("ChangedPrefill", ChangedPrefill);
    v("ReportingStats", ReportingStats);
    v("TaxEstimate", TaxEstimate);
  }
};

struct GetTokenProxyResponse : ProxyResponse {
  std::optional<QString> TFN, PIC, Token, PublicKey, KeyVersion;
  template <class V>
  void Visit(V& v) {
    ProxyResponse::Visit(v);
    v("TFN", TFN);
    v("PIC", PIC);
    v("Token", Token);
    v("PublicKey", PublicKey);
    v("KeyVersion", KeyVersion);
  }
};

// LodgementDate is empty when the reply has none.
struct LodgeProxyResponse : ProxyResponse {
  std::optional<QString> TFN;
  int LodgementId = 0;
  std::optional<QDateTime> LodgementDate;
  template <class V>
  void Visit(V& v) {
    ProxyResponse::Visit(v);
    v("TFN", TFN);
    v("LodgementId", LodgementId);
    v.Optional("LodgementDate", LodgementDate);
  }
};

// The two operations over one transport, each with its request as the parameter "req".
class QivoLodgementProxySoap {
 public:
  explicit QivoLodgementProxySoap(THTTPReqResp& transport) : FTransport(transport) {}
  GetTokenProxyResponse GetToken(const GetTokenProxyRequest& req);
  LodgeProxyResponse Lodge(const LodgeProxyRequest& req);

 private:
  THTTPReqResp& FTransport;
};
