// The service replies read as the program reads them once they have arrived: the reply's bytes
// through the reader into the message (ReadSoapResult, then the message's members).
//   ReadInterestReply    a pre-fill reply of 1,000, 10,000 and 27,000 interest records (27,000
//                        is near the 16 MB cap on a reply); linear by the complexity report
//   ReadManyAttributes   a reply whose one element carries attributes up to the reply's size
//                        (1 MB to 16 MB): refused, in time linear in the reply's size
// Goal: a reply of the sizes returns have read well under 0.1 s, one at the cap under 1 s.

#include "PrefillService.h"

#include "ProgramConfig.h"
#include "ProgramHeap.h"
#include "SoapKit.h"
#include "SourcePaths.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDate>

namespace {

// The interest of `count` bank accounts, each with its own account number, written as the
// office writes its reply.
QByteArray InterestReply(int count) {
  using namespace prefill;
  PrefillProxyResponse r;
  ITRDataType data;
  std::vector<BankInterestType> accounts(static_cast<size_t>(count));
  for (int n = 0; n < count; ++n) {
    BankInterestType& b = accounts[static_cast<size_t>(n)];
    const QString gross = QStringLiteral("%1.%2").arg(100 + n % 900).arg(n % 100, 2, 10, QLatin1Char('0'));
    b.FinancialInstitutionName = StringItem(QStringLiteral("Coastal Savings Bank"));
    b.BankDetail = BankAccountType{StringItem(QStringLiteral("062000")), StringItem(QString::number(10000000 + n)),
                                   StringItem(QStringLiteral("J CITIZEN"))};
    b.NumberOfInvestors = PositiveInt(n % 3 ? 1 : 2);
    b.TFNWithheldCreditAmt = MonetaryItem(QStringLiteral("0.00"));
    b.ApportionedTFNWithheldCreditAmt = MonetaryItem(QStringLiteral("0.00"));
    b.GrossInterestAmt = MonetaryItem(gross);
    b.ApportionedInterestAmt = MonetaryItem(gross);
  }
  data.BankInterest = std::move(accounts);
  data.BankInterestLastUpdatedDate = DateItem(QDate(2010, 7, 21));
  GetPreFillAdviceResponse advice;
  advice.ITRData = std::move(data);
  r.ITRResponse = std::move(advice);
  TSoapWriter w;
  const QString ns = ServiceNamespace();
  w.BeginOperation(ns, QStringLiteral("GetITRDataResponse"));
  WriteSoapMessage(w, ns, QStringLiteral("GetITRDataResult"), r);
  return w.Finish();
}

void ReadInterestReply(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const QByteArray reply = InterestReply(count);
  for (auto _ : state) {
    const auto response =
        ReadSoapResult(reply, ServiceNamespace(), QStringLiteral("GetITRData")).Read<prefill::PrefillProxyResponse>();
    if (static_cast<int>(response.ITRResponse->ITRData->BankInterest->size()) != count)
      state.SkipWithError("records lost");
  }
  state.counters["reply MB"] = static_cast<double>(reply.size()) / (1024.0 * 1024.0);
  state.SetComplexityN(count);
}
BENCHMARK(ReadInterestReply)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(27000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A reply of `bytes` bytes whose result element carries as many attributes as fit.
QByteArray ManyAttributesReply(qint64 bytes) {
  const QString ns = ServiceNamespace();
  QByteArray reply = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"" +
                     kSoapEnvelopeNamespace.toUtf8() + "\"><soap:Body><GetITRDataResponse xmlns=\"" + ns.toUtf8() +
                     "\"><GetITRDataResult";
  const QByteArray end = "/></GetITRDataResponse></soap:Body></soap:Envelope>";
  for (int n = 0; reply.size() + 16 + end.size() < bytes; ++n) reply += " a" + QByteArray::number(n) + "=\"1\"";
  return reply + end;
}

void ReadManyAttributes(benchmark::State& state) {
  const QByteArray reply = ManyAttributesReply(state.range(0));
  for (auto _ : state) {
    try {
      ReadSoapResult(reply, ServiceNamespace(), QStringLiteral("GetITRData"));
      state.SkipWithError("read");
    } catch (const ESoapReadError&) {
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadManyAttributes)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  PrepareProgramHeap();
  QCoreApplication app(argc, argv);
  ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
