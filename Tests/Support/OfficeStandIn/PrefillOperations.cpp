/*
 * Serves GetITRData from a response held in memory and builds the responses to put there. The
 * filler walks a message through its Visit methods and draws on one running count, so the same
 * walk gives the same values again. The full response comes mostly from that walk, the large one
 * from copies of three filled records, and the try-out one from values written by hand.
 */
#include "PrefillOffice.h"

#include "ServiceSettings.h"

using namespace prefill;

// The count is shared with numbers, dates and decimals, so n is the element's place in the whole
// walk: PayerName visited third becomes "PayerName 3", visited tenth "PayerName <10> & Café –
// Ωmega".
void TFillEveryElement::operator()(const char* name, std::optional<QString>& v) {
  const int n = ++FCount;
  // Every fifth text carries what must survive the trip as data: mark-up and non-ASCII letters.
  v = n % 5 == 0 ? QStringLiteral("%1 <%2> & Café – Ωmega").arg(QLatin1String(name)).arg(n)
                 : QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(n);
}

void TFillEveryElement::operator()(const char* name, QString& v) {
  // The count moves on although the stored text does not show it.
  ++FCount;
  v = qstrcmp(name, "SeverityCode") == 0 ? QStringLiteral("Warning") : QLatin1String(name);
}

void TFillEveryElement::operator()(const char*, QDateTime& v) {
  // The remainder keeps dates from 1 July 2009 to 30 June 2010: count 1 gives 2 July 2009, 364
  // gives 30 June 2010, and 365 is back at 1 July 2009.
  v = QDateTime(QDate(2009, 7, 1).addDays(++FCount % 365), QTime(0, 0));
}

void TFillEveryElement::operator()(const char*, TXSDecimal& v) {
  const int n = ++FCount;
  // Cents are padded to two digits: count 7 gives 259.07, count 123 gives 4551.23.
  v.text = QStringLiteral("%1.%2").arg(n * 37).arg(n % 100, 2, 10, QLatin1Char('0'));
}

// The handler keeps its own shared pointer, so the state lives as long as the handler does. It
// reads the response at each call, so one put in after installation is what the next call sends.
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
  // One filler serves all three blocks, so the count runs on between them and reordering the calls
  // changes the values.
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
  // A count of zero gives a list that is present but empty, not an absent one. A negative count
  // would convert to a huge size, so callers must pass zero or more.
  data.IndividualNonBusinessPaymentSummary =
      std::vector<IndividualNonBusinessPaymentSummaryType>(static_cast<size_t>(summaries), summary);
  data.BankInterest = std::vector<BankInterestType>(static_cast<size_t>(rows), interest);
  data.ShareDividend = std::vector<ShareDividendType>(static_cast<size_t>(rows), dividend);
  // The copies are otherwise alike, so each summary gets its own payer number: 51824753556, then
  // 51824753557 and so on.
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

PrefillProxyResponse TryOutPrefillResponse() {
  PrefillProxyResponse r;
  r.ASID = QStringLiteral("ASID-STANDIN-0001");
  r.ESID = QStringLiteral("ESID-STANDIN-0001");
  r.PrefillDownloadIds = std::vector<DownloadId>{{QStringLiteral("BI"), 201}, {QStringLiteral("SD"), 202}};
  const auto account = [](const char* institution, const char* bsb, const char* number, const char* gross,
                          const char* withheld) {
    BankInterestType b;
    b.FinancialInstitutionName = StringItem(QString::fromLatin1(institution));
    b.BankDetail = BankAccountType{StringItem(QString::fromLatin1(bsb)), StringItem(QString::fromLatin1(number)),
                                   StringItem(QStringLiteral("J CITIZEN"))};
    // With one investor the apportioned amounts equal the whole ones, so each amount fills two
    // fields: 412.37 is both gross and apportioned interest.
    b.NumberOfInvestors = PositiveInt(1);
    b.TFNWithheldCreditAmt = MonetaryItem(QString::fromLatin1(withheld));
    b.ApportionedTFNWithheldCreditAmt = MonetaryItem(QString::fromLatin1(withheld));
    b.GrossInterestAmt = MonetaryItem(QString::fromLatin1(gross));
    b.ApportionedInterestAmt = MonetaryItem(QString::fromLatin1(gross));
    return b;
  };
  ShareDividendType dividend;
  dividend.FinancialInstitutionName = StringItem(QStringLiteral("Harbour Mining Ltd"));
  dividend.NumberOfInvestors = PositiveInt(1);
  dividend.TFNWithheldCreditAmt = MonetaryItem(QStringLiteral("0.00"));
  dividend.ApportionedTFNWithheldCreditAmt = MonetaryItem(QStringLiteral("0.00"));
  dividend.UnfrankedDividend = MonetaryItem(QStringLiteral("40.00"));
  dividend.ApportUnfrankedDividend = MonetaryItem(QStringLiteral("40.00"));
  dividend.FrankedDividend = MonetaryItem(QStringLiteral("350.00"));
  dividend.ApportFrankedDividend = MonetaryItem(QStringLiteral("350.00"));
  // Matches the franked amount at a 30% company tax rate: 350.00 × 30 / 70 = 150.00, so the two
  // change together.
  dividend.TotalFranking = MonetaryItem(QStringLiteral("150.00"));
  dividend.ApportFranking = MonetaryItem(QStringLiteral("150.00"));
  ITRDataType data;
  data.BankInterest =
      std::vector<BankInterestType>{account("Coastal Savings Bank", "062000", "10203040", "412.37", "0.00"),
                                    account("Northern Credit Union", "633000", "55667788", "85.10", "0.00")};
  data.BankInterestLastUpdatedDate = DateItem(QDate(2010, 7, 21));
  data.ShareDividend = std::vector<ShareDividendType>{dividend};
  data.ShareDividendLastUpdatedDate = DateItem(QDate(2010, 7, 22));
  // The client as the office holds them: their details (a family name) are what the program
  // offers the alerts service on.
  PersonType client;
  client.FamilyName = StringItem(QStringLiteral("CITIZEN"));
  client.GivenName = StringItem(QStringLiteral("J"));
  // The client has to exist before its detail can be set through the arrow.
  data.Client = ClientType{};
  data.Client->ClientDetail = std::move(client);
  GetPreFillAdviceResponse advice;
  advice.ITRData = std::move(data);
  r.ITRResponse = std::move(advice);
  return r;
}
