// Loading every section of the typed model from a rich return and writing its XML document:
// the family, business and investor fixtures together, tables of 20 rows and ten worksheets of
// each kind the model reads, with every kind of downloaded data.

#include "../Tests/Model/ModelFixtures.h"
#include "QivoConverter.h"
#include "Support/BenchMain.h"
#include "XMLSerializer.h"

#include <benchmark/benchmark.h>

namespace {
const QStringList kDownloaded = ModelFixtures::AllDownloadedClasses();

void BuildRichReturn() {
  CreateFieldStore();
  ClearAllFields();
  SetReturnDefaults();
  ModelFixtures::RichReturn();
}

// What a print refresh does: a new model, every load, a new document.
void BM_LoadAndWriteModel(benchmark::State& state) {
  BuildRichReturn();
  int elements = 0;
  for (auto _ : state) {
    TQivoData data;
    TQivoConvert::LoadAllSections(data);
    TQivoConvert::LoadCGTSections(data);
    TQivoConvert::LoadDownloadedSections(data, kDownloaded);
    TXMLSerializer serializer;
    const TXmlElement* root = serializer.SaveObject(&data);
    elements = static_cast<int>(root->Children().size());
    benchmark::DoNotOptimize(root);
  }
  state.counters["sections"] = elements;
}
BENCHMARK(BM_LoadAndWriteModel)->Unit(benchmark::kMicrosecond);

// The same on a model that a print screen keeps: loads and a new document only.
void BM_ReloadAndWriteModel(benchmark::State& state) {
  BuildRichReturn();
  TQivoData data;
  for (auto _ : state) {
    TQivoConvert::LoadAllSections(data);
    TQivoConvert::LoadCGTSections(data);
    TQivoConvert::LoadDownloadedSections(data, kDownloaded);
    TXMLSerializer serializer;
    benchmark::DoNotOptimize(serializer.SaveObject(&data));
  }
}
BENCHMARK(BM_ReloadAndWriteModel)->Unit(benchmark::kMicrosecond);

// The document alone.
void BM_WriteModel(benchmark::State& state) {
  BuildRichReturn();
  TQivoData data;
  TQivoConvert::LoadAllSections(data);
  for (auto _ : state) {
    TXMLSerializer serializer;
    benchmark::DoNotOptimize(serializer.SaveObject(&data));
  }
}
BENCHMARK(BM_WriteModel)->Unit(benchmark::kMicrosecond);
}  // namespace

QIVO_BENCHMARK_MAIN();
