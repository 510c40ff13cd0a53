// A large pre-fill download as the user's Next on the download screen takes it in once the reply
// has arrived: the reply read into the response (200 payment summaries, 100 interest and 100
// dividend records), then the download order storing the whole response, the latest data and
// every item's status into the return. Target: under 20 ms.

#include "PrefillDownload.h"
#include "PrefillOffice.h"

#include "FieldStore.h"
#include "ProgramConfig.h"
#include "SettingsStore.h"
#include "SoapKit.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

QByteArray LargeReply() {
  TSoapWriter w;
  const QString ns = ServiceNamespace();
  w.BeginOperation(ns, QStringLiteral("GetITRDataResponse"));
  WriteSoapMessage(w, ns, QStringLiteral("GetITRDataResult"), LargePrefillResponse(200, 100));
  return w.Finish();
}

void ReadAndStoreLargeResponse(benchmark::State& state) {
  const QByteArray reply = LargeReply();
  const QString ns = ServiceNamespace();
  for (auto _ : state) {
    ResetField(PREFILL_CONFIG_FIELD, dtNone);
    ResetField(PREFILL_RESPONSE_FIELD, dtNone);
    const TSoapNode body = ReadSoapBody(reply);
    const TSoapNode* result = body.Child(ns, QStringLiteral("GetITRDataResult"));
    if (!result) state.SkipWithError("no result");
    const prefill::PrefillProxyResponse response = ReadSoapMessage<prefill::PrefillProxyResponse>(*result);
    RunPrefillDownloadOrder(response);
    benchmark::DoNotOptimize(GetFieldLst(PREFILL_RESPONSE_FIELD));
  }
  state.counters["reply KB"] = static_cast<double>(reply.size()) / 1024.0;
}
BENCHMARK(ReadAndStoreLargeResponse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  SetSettingsFolder(dir.filePath("user"));
  ProgramConfig::LoadFile(QStringLiteral(QIVO_SOURCE_CONFIG));
  CreateFieldStore();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
