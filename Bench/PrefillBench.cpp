// A large pre-fill download as the user's Next on the download screen takes it in once the reply
// has arrived: the reply read into the response (200 payment summaries, 100 interest and 100
// dividend records), the snapshot of the return, the attempt time, then the download order
// storing the whole response, the latest data and every item's status into the return, each
// registered section writing its item into the return's tables and worksheets. The second case
// is a download repeated from the overwrite question: the previous download is read back from the
// return as well.

#include "PrefillDownload.h"
#include "PrefillOffice.h"
#include "PrefillSections.h"

#include "Clock.h"
#include "FieldStore.h"
#include "ProgramConfig.h"
#include "ProgramHeap.h"
#include "SettingsStore.h"
#include "SoapKit.h"
#include "SourcePaths.h"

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

// What the download screen does with the reply: read, snapshot, attempt time, download order.
void DownloadReply(const QByteArray& reply) {
  const auto response =
      ReadSoapResult(reply, ServiceNamespace(), QStringLiteral("GetITRData")).Read<prefill::PrefillProxyResponse>();
  const TReturnSnapshot snapshot;
  benchmark::DoNotOptimize(&snapshot);
  SetPrefillAttemptDateTime(Now());
  RunPrefillDownloadOrder(response);
}

// The download that is timed, and the one before it that a repeated download finds in the return,
// apart, so that an instruction count can take the first alone:
//   valgrind --tool=callgrind --toggle-collect='*TakeInReply*' bench/PrefillBench
// (Neither is inlined nor folded into the other.)
[[gnu::noipa]] void TakeInReply(const QByteArray& reply) { DownloadReply(reply); }
[[gnu::noipa]] void StorePreviousDownload(const QByteArray& reply) { DownloadReply(reply); }

void ReadAndStoreLargeResponse(benchmark::State& state) {
  const QByteArray reply = LargeReply();
  const bool again = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetField(PREFILL_CONFIG_FIELD, dtNone);
    ResetField(PREFILL_RESPONSE_FIELD, dtNone);
    if (again) StorePreviousDownload(reply);
    state.ResumeTiming();
    TakeInReply(reply);
    benchmark::DoNotOptimize(GetFieldLst(PREFILL_RESPONSE_FIELD));
  }
  state.counters["reply KB"] = static_cast<double>(reply.size()) / 1024.0;
}
BENCHMARK(ReadAndStoreLargeResponse)->ArgName("again")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  PrepareProgramHeap();  // as the program's main() does
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  SetSettingsFolder(dir.filePath("user"));
  ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
  CreateFieldStore();
  // The sections the program registers at start-up, so that each item is written into the return.
  RegisterPrefillSections();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
