// Saving and opening a rich return: the whole path from the field store to the enciphered
// file on disk and back.

#include "Cipher.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "ProgramConfig.h"
#include "SaveOpen.h"
#include "SourcePaths.h"
#include "Support/BenchMain.h"
#include "Worksheets.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
const QString kTfn = QStringLiteral("123 456 782");

// About what a busy return holds: 150 filled fields, a 100-row payment table, 12 rental
// schedules and 12 super lump sums with a dozen records each.
void FillRichReturn() {
  CreateFieldStore();
  SetFieldStr(1, kTfn);
  for (int f = 2; f < 150; ++f) {
    if (f % 3 == 0)
      SetFieldVal(f, f * 101.25);
    else if (f % 3 == 1)
      SetFieldStr(f, QStringLiteral("Text of field %1").arg(f));
    else
      SetFieldChecked(f + 2000);
  }
  QStringList rows;
  for (int i = 0; i < 100; ++i)
    rows << QStringLiteral("Payer %1 Pty Ltd").arg(i) << QStringLiteral("51 824 753 556") << QString::number(i * 1000.5)
         << QString::number(i * 300.25) << QString() << QString() << QString() << QString() << QStringLiteral("N")
         << QStringLiteral("2");
  SetFieldLst(404, rows);
  for (int kind : {4, 1682}) {
    for (int n = 1; n <= 12; ++n) {
      SelectWorksheet(kind, n);
      SetFieldStr(710, QStringLiteral("Worksheet %1 with a long name").arg(n));
      for (int f = 711; f < 720; ++f) SetFieldVal(f, n * f * 1.5);
      SetFieldChecked(721);
      SetFieldLst(1101, QStringList{QStringLiteral("line one"), QStringLiteral("line two")});
      StoreWorksheet(kind, n);
    }
  }
  CurrentPage = 14;
  CurrentSubScreen = 3;
  ScreenHistory = {1, 2, 101, 205, 310, 1401, 1403};
}

struct TBenchSetup {
  QTemporaryDir dir;
  QString path;
  TBenchSetup() {
    ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
    FillRichReturn();
    path = dir.filePath(QStringLiteral("bench.tax"));
    TQivoFile(path).Save(false);
  }
};
TBenchSetup& Setup() {
  static TBenchSetup setup;
  return setup;
}

// A folder holding the return beside `others` files of other kinds (a downloads folder), some
// of them named after the return as a person names copies.
struct TBusyFolder {
  QTemporaryDir dir;
  QString path;
  explicit TBusyFolder(int others) {
    path = dir.filePath(QStringLiteral("bench.tax"));
    for (int i = 0; i < others; ++i) {
      const QString name =
          i % 100 == 0 ? QStringLiteral("bench.tax.copy%1").arg(i / 100) : QStringLiteral("download %1.pdf").arg(i);
      QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    }
    TQivoFile(path).Save(false);
  }
};
}  // namespace

// The save of the rich return: the image, its encipherment, the write and the disk sync, the
// backup; with 0, 1,000 and 10,000 other files in the folder (a save costs the same whatever
// else the folder holds).
static void BM_SaveReturnFile(benchmark::State& state) {
  Setup();
  TBusyFolder folder(static_cast<int>(state.range(0)));
  for (auto _ : state) TQivoFile(folder.path).Save(false);
  state.counters["bytes"] = static_cast<double>(QFileInfo(folder.path).size());
}
BENCHMARK(BM_SaveReturnFile)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

static void BM_OpenReturnFile(benchmark::State& state) {
  const QString path = Setup().path;
  for (auto _ : state) {
    TypedFilePassword = QStringLiteral("123456782");
    if (TQivoFile(path).Load() != rfLoaded) state.SkipWithError("not loaded");
  }
}
BENCHMARK(BM_OpenReturnFile)->Unit(benchmark::kMillisecond);

// The parts: building the image, enciphering it, parsing it.
static void BM_WriteImage(benchmark::State& state) {
  Setup();
  for (auto _ : state) benchmark::DoNotOptimize(WriteReturnImage(CurrentPage, CurrentSubScreen, ScreenHistory));
}
BENCHMARK(BM_WriteImage)->Unit(benchmark::kMicrosecond);

static void BM_EncipherImage(benchmark::State& state) {
  Setup();
  const QByteArray image = WriteReturnImage(CurrentPage, CurrentSubScreen, ScreenHistory);
  const QByteArray key = CurrentFileKey(QStringLiteral("123456782"));
  for (auto _ : state) benchmark::DoNotOptimize(TripleDESCryptStream(image, key, true));
  state.SetBytesProcessed(state.iterations() * image.size());
}
BENCHMARK(BM_EncipherImage)->Unit(benchmark::kMicrosecond);

static void BM_ParseImage(benchmark::State& state) {
  Setup();
  const QByteArray image = WriteReturnImage(CurrentPage, CurrentSubScreen, ScreenHistory);
  for (auto _ : state) {
    TParsedReturn parsed;
    benchmark::DoNotOptimize(ParseReturnImage(image, TReturnFileVariant::Current, 2010, parsed));
  }
}
BENCHMARK(BM_ParseImage)->Unit(benchmark::kMicrosecond);

QIVO_BENCHMARK_MAIN();
