// The whole return of the rich fixture printed to a PDF file, every item of the print screen
// selected: the model loaded and written as XML, the reports and the generated worksheets and
// schedules laid out (the listings naming their values by the screens' captions, read once),
// the pages drawn and the file written. Also the layout alone, and the
// drawing of the pages alone.

#include "PrintDataPreparation.h"
#include "PrintRun.h"
#include "PrintService.h"
#include "ProgramHeap.h"
#include "ReportRenderer.h"
#include "RichReturn.h"
#include "ScreenFieldCaptions.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

namespace {
TPrintSelection WholeReturn() {
  TPrintSelection s;
  for (const TPrintItem& i : ReturnFormItems()) s.returnForms << QLatin1String(i.name);
  for (const TPrintItem& i : OtherPrintItems()) s.otherItems << QLatin1String(i.name);
  return s;
}

void Prepare() {
  rich_return::BuildRichReturn();
  SetFieldStr(1, QStringLiteral("123456782"));
  PrepareSalaryScheduleList();
}

// What "Save as PDF" does for the whole return.
void BM_WholeReturnToPdf(benchmark::State& state) {
  Prepare();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("return.pdf"));
  int pages = 0;
  for (auto _ : state) {
    TPrintedFormsData data;
    data.QivoRvSystem.DefaultDest = TReportDestination::File;
    data.QivoRvSystem.OutputFileName = file;
    QString error;
    if (!RunPrintScreenJob(data, WholeReturn(), &error)) state.SkipWithError(error.toStdString().c_str());
    pages = data.QivoRvSystem.LastDocument().PageCount();
  }
  state.counters["pages"] = pages;
  state.counters["bytes"] = static_cast<double>(QFileInfo(file).size());
}
BENCHMARK(BM_WholeReturnToPdf)->Unit(benchmark::kMillisecond);

// The pages laid out, nothing drawn.
void BM_WholeReturnLayout(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    TPrintedFormsData data;
    data.QivoRvSystem.DefaultDest = TReportDestination::None;
    RunPrintScreenJob(data, WholeReturn());
    benchmark::DoNotOptimize(data.QivoRvSystem.LastDocument().PageCount());
  }
}
BENCHMARK(BM_WholeReturnLayout)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  PrepareProgramHeap();  // the process set up as the program's main() sets it up
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallPrintingServices();     // the PDF writer, as the program has it
  InstallScreenFieldCaptions();  // the listings' captions, as the program reads them
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
