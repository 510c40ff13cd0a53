// The service replies read as the program reads them once they have arrived: the reply's bytes
// through the reader into the message (ReadSoapResult, then the message's members).
//   ReadInterestReply    a pre-fill reply of 1,000, 10,000 and 27,000 interest records (27,000
//                        is near the 16 MB cap on a reply); linear by the complexity report
//   ReadManyAttributes   a reply whose one element carries attributes up to the reply's size
//                        (1 MB to 16 MB): refused, in time linear in the reply's size
//   ReadDeepKeptDocument the documents a return file keeps, nested 8,000, 30,000 and 100,000 levels
//                        deep: the pre-fill configuration's copy and a stored download, refused
//                        in time linear in their size
// Goal: a reply of the sizes returns have read well under 0.1 s, one at the cap under 1 s.

#include "Support/InterestReply.h"

#include "PrefillWireFormat.h"

#include "FieldStore.h"
#include "ProgramConfig.h"
#include "ProgramHeap.h"
#include "SoapKit.h"
#include "SourcePaths.h"
#include "StoredDownload.h"
#include "XMLResources.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDate>

namespace {

void ReadInterestReply(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const QByteArray reply = OfficeInterestReply(count);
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

void ReadDeepKeptDocument(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  const QString text = QStringLiteral("<PrefillConfig><Prefill/><InformationOnly>") +
                       QStringLiteral("<d>").repeated(depth) + QStringLiteral("</d>").repeated(depth) +
                       QStringLiteral("</InformationOnly></PrefillConfig>");
  CreateFieldStore();
  for (auto _ : state) {
    try {
      TQivoXMLResource config(text, false);
      state.SkipWithError("read");
    } catch (const EQivoXMLResourceError&) {
    }
    // The part is read again: the reader's last text is another.
    SetFieldLst(2406, {QStringLiteral("<Root/>")});
    (void)TStoredDownload(2406);
    SetFieldLst(2406, {text});
    try {
      const TStoredDownload stored(2406);
      state.SkipWithError("read");
    } catch (const EStoredDownloadRefused&) {
    }
  }
  state.counters["KB"] = static_cast<double>(text.size()) / 1024.0;
  state.SetComplexityN(depth);
}
BENCHMARK(ReadDeepKeptDocument)
    ->Arg(8000)
    ->Arg(30000)
    ->Arg(100000)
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
