#include "PrefillOffice.h"

#include "ServiceSettings.h"

using namespace prefill;

void TFillEveryElement::operator()(const char* name, std::optional<QString>& v) {
  const int n = ++FCount;
  // Every fifth text carries what must survive the trip as data: mark-up and non-ASCII letters.
  v = n % 5 == 0 ? QStringLiteral("%1 <%2> & Café – Ωmega").arg(QLatin1String(name)).arg(n)
                 : QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(n);
}

void TFillEveryElement::operator()(const char* name, QString& v) {
  ++FCount;
  v = qstrcmp(name, "SeverityCode") == 0 ? QStringLiteral("Warning") : QLatin1String(name);
}

void TFillEveryElement::operator()(const char*, QDateTime& v) {
  v = QDateTime(QDate(2009, 7, 1).addDays(++FCount % 365), QTime(0, 0));
}

void TFillEveryElement::operator()(const char*, TXSDecimal& v) {
  const int n = ++FCount;
  v.text = QStringLiteral("%1.%2").arg(n * 37).arg(n % 100, 2, 10, QLatin1Char('0'));
}

void InstallPrefillOperations(TOfficeStandIn& office, std::shared_ptr<TPrefillOffice> state) {
  office.AddOperation(QString::fromLatin1(kPrefillServicePath), QStringLiteral("GetITRData"),
                      [state](const TStandInCall& call) {
                        state->requests.push_back(call.Request<PrefillProxyRequest>());
                        return call.Reply(state->response);
                      });
}

PrefillProxyResponse FullPrefillResponse() {
  PrefillProxyResponse r;
  r.ASID = QStringLiteral("ASID-STANDIN-0001");
  r.ESID = QStringLiteral("ESID-STANDIN-0001");
  r.PrefillDownloadIds = std::vector<DownloadId>{{QStringLiteral("BI"), 101}, {QStringLiteral("CL"), 102}};
  GetPreFillAdviceResponse advice;
  TFillEveryElement fill;
  fill("Sender", advice.Sender);
  fill("TransInfo", advice.TransInfo);
  fill("ITRData", advice.ITRData);
  // Messages that concern no configured item.
  ProcessMessage info;
  info.MessageCode = QStringLiteral("INF001");
  info.Description = QStringLiteral("Pre-filling report prepared");
  info.CategoryCode = QStringLiteral("Info");
  info.FieldName = QStringLiteral("ITRData");
  info.Location = QStringLiteral("/");
  advice.ProcessMessages = std::vector<ProcessMessage>{info};
  r.ITRResponse = std::move(advice);
  return r;
}

PrefillProxyResponse LargePrefillResponse(int summaries, int rows) {
  PrefillProxyResponse r;
  GetPreFillAdviceResponse advice;
  ITRDataType data;
  TFillEveryElement fill(1);
  IndividualNonBusinessPaymentSummaryType summary;
  summary.Visit(fill);
  BankInterestType interest;
  interest.Visit(fill);
  ShareDividendType dividend;
  dividend.Visit(fill);
  data.IndividualNonBusinessPaymentSummary =
      std::vector<IndividualNonBusinessPaymentSummaryType>(static_cast<size_t>(summaries), summary);
  data.BankInterest = std::vector<BankInterestType>(static_cast<size_t>(rows), interest);
  data.ShareDividend = std::vector<ShareDividendType>(static_cast<size_t>(rows), dividend);
  for (int i = 0; i < summaries; ++i)
    (*data.IndividualNonBusinessPaymentSummary)[static_cast<size_t>(i)].PayerABN =
        StringItem(QStringLiteral("%1").arg(51824753556LL + i));
  data.IndividualNonBusinessLastUpdatedDate = DateItem(QDate(2010, 7, 20));
  data.BankInterestLastUpdatedDate = DateItem(QDate(2010, 7, 21));
  data.ShareDividendLastUpdatedDate = DateItem(QDate(2010, 7, 22));
  advice.ITRData = std::move(data);
  r.ITRResponse = std::move(advice);
  return r;
}
