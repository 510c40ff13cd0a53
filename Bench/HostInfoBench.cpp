// The computer information as the start-up thread gathers it from this machine's own files
// (operating system, firmware, processor, disks, display and network adapters), and the
// snapshot tables and machine indicators a lodgment works out.

#include "EncipheredComputerInfo.h"
#include "HostInfo.h"
#include "ProgramConfig.h"
#include "ProgramHeap.h"
#include "SourcePaths.h"
#include "VirtualMachineIndicators.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

namespace {

void BM_GatherComputerInformation(benchmark::State& state) {
  for (auto _ : state) {
    TEncryptURL info(RealHostFiles());
    info.Gather();
    QString nonSSID, computer, plainNonSSID, plainComputer;
    info.Encrypt(nonSSID, computer, plainNonSSID, plainComputer);
    benchmark::DoNotOptimize(computer);
  }
}
BENCHMARK(BM_GatherComputerInformation)->Unit(benchmark::kMillisecond);

void BM_MachineIndicators(benchmark::State& state) {
  for (auto _ : state) {
    QString code, flags;
    GetMachineIndicators(code, flags);
    benchmark::DoNotOptimize(code);
  }
}
BENCHMARK(BM_MachineIndicators)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  PrepareProgramHeap();  // the process set up as the program's main() sets it up
  QCoreApplication app(argc, argv);
  ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
