// Rolling over a rich file of last year (20 rental properties, 50 depreciating assets, payers,
// pools): the whole procedure, from the copy of last year's file to this year's file written
// and read back.

#include "../Tests/Support/PreviousYearWriter.h"
#include "../Tests/Support/RolloverFixture.h"
#include "Support/BenchMain.h"

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "Rollover.h"
#include "SaveOpen.h"
#include "SourcePaths.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

namespace {
struct TBenchSetup {
  QTemporaryDir dir;
  QString lastYear, thisYear;
  std::vector<TFieldCell> newReturn;

  TBenchSetup() {
    // The user's folders of the roll-over (work folder, settings) are temporary ones.
    for (const char* var : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
      qputenv(var, dir.filePath(QString::fromLatin1(var)).toLocal8Bit());
    ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
    CreateFieldStore();
    RegisterReviewItems();
    RolloverFixture::Fill(20, 50);
    lastYear = dir.filePath(QStringLiteral("LAST.TAX"));
    WritePreviousYearFile(lastYear, QString::fromLatin1(kRolloverTfnDigits));
    ClearAllFields();
    SetReturnDefaults();
    SetFieldStr(1, QString::fromLatin1(kRolloverTfn));
    SetFieldStr(21, QStringLiteral("5 New St"));
    for (int f = 1; f <= FIELD_COUNT; ++f) newReturn.push_back(*FieldCell(f));
    thisYear = dir.filePath(QStringLiteral("JANE.TAX"));
  }
  // This year's new return, in the store and on disk.
  void StartNewReturn() {
    for (int f = 1; f <= FIELD_COUNT; ++f) *FieldCell(f) = newReturn[static_cast<size_t>(f - 1)];
    TReviewManager::Clear();
    RegisterReviewItems();
    CurrentFileName = thisYear;
    SaveReturnFile(thisYear, false, false);
  }
};
TBenchSetup& Setup() {
  static TBenchSetup setup;
  return setup;
}
}  // namespace

static void BM_RollOverRichFile(benchmark::State& state) {
  TBenchSetup& setup = Setup();
  for (auto _ : state) {
    state.PauseTiming();
    setup.StartNewReturn();
    state.ResumeTiming();
    if (RunRollover(setup.lastYear) != TRolloverOutcome::Succeeded) state.SkipWithError("not rolled over");
  }
  state.counters["worksheets"] = GetWorksheetCount(4);
}
BENCHMARK(BM_RollOverRichFile)->Unit(benchmark::kMillisecond);

// The rules alone, on last year's return in the store.
static void BM_RolloverReturn(benchmark::State& state) {
  TBenchSetup& setup = Setup();
  for (auto _ : state) {
    state.PauseTiming();
    TypedFilePassword = QString::fromLatin1(kRolloverTfnDigits);
    RolloverMode = true;
    LoadPreviousYearFile(setup.lastYear);
    RolloverMode = false;
    state.ResumeTiming();
    RolloverReturn(QString());
  }
}
BENCHMARK(BM_RolloverReturn)->Unit(benchmark::kMillisecond);

QIVO_BENCHMARK_MAIN();
