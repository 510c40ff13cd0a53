// Start-up to the first screen shown, offscreen: the splash, the main window's creation with
// its interview frame (field store, defaults, navigator), its first showing (the menu built
// from the menu documents) and the first timer tick, which shows the interview's first screen
// (the update screen). Each run starts without the navigator data, as the program does.

#include <QMenuBar>
#include "About.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "MessageService.h"
#include "Navigator.h"
#include "ProgramWiring.h"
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

void StartToFirstScreenShown(benchmark::State& state) {
  for (auto _ : state) {
    TQivoNavigatorData::ReleaseInstance();
    ShowSplash();
    TMainForm* form = CreateMainWindow();
    form->show();
    QApplication::processEvents();
    form->FirstTimerTick();
    QApplication::processEvents();
    if (!FrameWnd || !FrameWnd->CurrentScreen()) {
      state.SkipWithError("the first screen was not shown");
      break;
    }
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
BENCHMARK(StartToFirstScreenShown)->Name("FirstStart")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartToFirstScreenShown)->Unit(benchmark::kMillisecond);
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
