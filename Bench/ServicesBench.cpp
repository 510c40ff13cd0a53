// The verification request: built, signed and written as a SOAP envelope; and one whole round
// trip of VerifyTFN to the revenue office's stand-in over TLS on the loopback, with a fresh
// network client and TLS handshake as every operation has.

#include "OfficeStandIn.h"
#include "ProgramHeap.h"

#include "DownloadFileDetails.h"
#include "FieldStore.h"
#include "InstallationId.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"
#include "QivoVerify.h"
#include "SettingsStore.h"
#include "SoapKit.h"
#include "SourcePaths.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

QTemporaryDir* g_dir = nullptr;

void Configure() {
  ProgramConfig::SetValue(QStringLiteral("Services/MachineSettingsFile"), g_dir->filePath("machine.ini"));
  ProgramConfig::SetValue(QStringLiteral("Services/SystemAsidFile"), g_dir->filePath("ao2010e.dll"));
  TAsid::SetProgramFolder(g_dir->path());
  SetComputerInfoText(QStringLiteral("Linux 6.1; 16 GB; x86_64"), false);
  SetComputerInfoText(QStringLiteral("ENCIPHERED-COMPUTER-INFORMATION"), true);
  SetNonSSIDInfoText(QStringLiteral("eth0 00:11:22:33:44:55"), false);
  SetNonSSIDInfoText(QStringLiteral("ENCIPHERED-NETWORK-INFORMATION"), true);
}

void BuildAndSignVerificationRequest(benchmark::State& state) {
  TQivoVerify verify;
  SetupCommunicator(verify);
  TRegistrationInput input;
  input.TFN = QStringLiteral("123456782");
  input.DateOfBirth = QStringLiteral("10/12/1975");
  input.FamilyName = QStringLiteral("Lovelace");
  input.GivenName = QStringLiteral("Ada");
  for (auto _ : state) {
    POIMatchRequest request;
    verify.FillVerificationHeader(request, input.TFN);
    request.ADTRequest = AuthDataTypeRequest{PositiveInt(2010), TQivoVerify::BuildTaxpayerDetails(input)};
    TSoapWriter w;
    w.BeginOperation(ServiceNamespace(), QStringLiteral("POIMatch"));
    WriteSoapMessage(w, ServiceNamespace(), QStringLiteral("req"), request);
    benchmark::DoNotOptimize(w.Finish());
  }
}
BENCHMARK(BuildAndSignVerificationRequest)->Unit(benchmark::kMicrosecond);

void VerifyTFNRoundTripOverTls(benchmark::State& state) {
  TOfficeStandIn office;
  office.plainComputerInfo = GetComputerInfoText(false);
  office.plainNonSSIDInfo = GetNonSSIDInfoText(false);
  office.Start();
  ProgramConfig::SetValue(QStringLiteral("Services/Host"), office.BaseUrl());
  ProgramConfig::SetValue(QStringLiteral("Services/TrustedCAFile"), SharedTestPki().TrustedCAFile());
  for (auto _ : state) {
    TQivoVerify verify;
    SetupCommunicator(verify);
    verify.VerifyTFN(QStringLiteral("123456782"));
    if (!verify.Succeeded || verify.ErrorCode != 0) state.SkipWithError("the round trip failed");
  }
}
BENCHMARK(VerifyTFNRoundTripOverTls)->Unit(benchmark::kMillisecond);

// A line of the update control file made of commas: the time grows with the line's length, not
// with its square.
void ReadAControlFileLineOfCommas(benchmark::State& state) {
  const QString line =
      QStringLiteral("QIVO, qivo, 1, 1.2.3.4, 10, p.bin, x, ") + QString(state.range(0), QLatin1Char(','));
  for (auto _ : state) {
    TDownloadFileDetails record;
    TInternetUpdateControlFileHandler::ParseLine(line, record);
    benchmark::DoNotOptimize(record);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadAControlFileLineOfCommas)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  PrepareProgramHeap();  // the process set up as the program's main() sets it up
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  g_dir = &dir;
  SetSettingsFolder(dir.filePath("user"));
  ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
  CreateFieldStore();
  Configure();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
