// Lodging a rich return as the lodgment screen's button does it, against the revenue office's
// stand-in over TLS on the loopback: the lodgment text, the envelope, GetToken, Lodge and the
// receipt kept (the receipt log and the save of the return). Also the text and the envelope
// alone, the program's own share of the work.

#include "OfficeStandIn.h"
#include "ProgramHeap.h"
#include "RichReturn.h"

#include "ELSText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InstallationId.h"
#include "LodgedReturn.h"
#include "LodgmentPrefill.h"
#include "LodgmentReceipt.h"
#include "LodgmentRun.h"
#include "PrefillSections.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"
#include "ServerCommunicationCommon.h"
#include "SettingsStore.h"
#include "SourcePaths.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

QTemporaryDir* g_dir = nullptr;

void PrepareReturn() {
  rich_return::BuildRichReturn();
  SetFieldStr(1, QStringLiteral("123 456 782"));
  SetFieldStr(27, QStringLiteral("10/12/1975"));
  CurrentFileName = g_dir->filePath(QStringLiteral("rich.tax"));
}

void LodgmentTextAndEnvelope(benchmark::State& state) {
  PrepareReturn();
  const Crypto::TRsaKeyPair key = Crypto::GenerateRsaKeyPair(1024);
  const QString publicKey = QString::fromLatin1(key.publicKeyDer.toHex()) + QStringLiteral("0D");
  QString contents, sessionKey;
  for (auto _ : state) {
    PrepareELSText();
    EncryptLodgmentPayload(GetTFN(), publicKey, contents, sessionKey);
    benchmark::DoNotOptimize(contents);
  }
}
BENCHMARK(LodgmentTextAndEnvelope)->Unit(benchmark::kMillisecond);

void LodgmentRoundTripOverTls(benchmark::State& state) {
  TOfficeStandIn office;
  office.Start();
  ProgramConfig::SetValue(QStringLiteral("Services/Host"), office.BaseUrl());
  ProgramConfig::SetValue(QStringLiteral("Services/TrustedCAFile"), SharedTestPki().TrustedCAFile());
  PrepareReturn();
  // As the program's wiring: the lodgment reports the return's downloaded data.
  RegisterPrefillSections();
  InstallLodgmentPrefillReader();
  for (auto _ : state) {
    const TLodgmentOutcome outcome = TransmitReturn(QStringLiteral("ABCDEF0123456789"), QStringLiteral("SI|"));
    if (!outcome.lodged || !outcome.saved) state.SkipWithError("the lodgment failed");
    state.PauseTiming();
    office.Lodgment.lodged.clear();  // the office takes the same return again
    state.ResumeTiming();
  }
}
BENCHMARK(LodgmentRoundTripOverTls)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  PrepareProgramHeap();  // the process set up as the program's main() sets it up
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  g_dir = &dir;
  SetSettingsFolder(dir.filePath("user"));
  ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
  ProgramConfig::SetValue(QStringLiteral("Services/MachineSettingsFile"), dir.filePath("machine.ini"));
  ProgramConfig::SetValue(QStringLiteral("Services/SystemAsidFile"), dir.filePath("ao2010e.dll"));
  TAsid::SetProgramFolder(dir.path());
  SetReceiptLogFolder(dir.filePath("data"));
  CreateFieldStore();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
