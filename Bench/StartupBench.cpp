// Start-up to the main window shown, offscreen: the splash, the main window's creation (field
// store, defaults, navigator), its first showing (the menu built from the menu documents) and
// the first timer tick that shows the interview. Each run starts without the navigator data,
// as the program does.

#include <QMenuBar>
#include "About.h"
#include "FieldStore.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "MessageService.h"
#include "Navigator.h"
#include "SmallWindows.h"
#include "Splash.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

#include "SettingsStore.h"

namespace {
class TSilentMessages : public IMessageService {
 public:
  TModalResult Show(const TMessageRequest& r) override {
    return r.defaultButton == mbYes ? mrYes : r.defaultButton == mbNo ? mrNo : mrOk;
  }
};

void StartToMainWindowShown(benchmark::State& state) {
  for (auto _ : state) {
    TQivoNavigatorData::ReleaseInstance();
    ShowSplash();
    auto* form = new TMainForm();
    form->show();
    QApplication::processEvents();
    form->FirstTimerTick();
    QApplication::processEvents();
    benchmark::DoNotOptimize(form->menuBar()->actions().size());

    state.PauseTiming();
    DataModified = false;
    form->close();
    delete form;
    delete SplashForm.data();
    TUIMenuBars::FreeMRUActions();
    state.ResumeTiming();
  }
}
// The first start of the process pays for fonts, styles and resources once.
BENCHMARK(StartToMainWindowShown)->Name("FirstStart")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartToMainWindowShown)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir settings;
  SetSettingsFolder(settings.path());
  TSilentMessages messages;
  SetMessageService(&messages);
  SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
