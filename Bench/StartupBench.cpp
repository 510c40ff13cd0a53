// Start-up to the first screen shown, offscreen.
// ProcessStart is the start as the user meets it: each iteration starts a fresh process (this
// benchmark in its child mode) that does what the program's main() does before its event loop
// (the application object, the configuration, the one-program claim, the tax tables, the
// worksheet classes, the splash and the main window shown) followed by the first timer tick,
// which shows the interview's first screen (the update screen); the process ends as soon as that
// screen is shown. The wall time from starting the process to its end is measured. The 2 s that
// the program waits for that tick, with its splash up, is its own pause and is not counted.
// FirstStart and StartToFirstScreenShown do the window part inside this process: the first
// time (fonts, styles and resources paid once) and again.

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

#include "ProgramConfig.h"
#include "Screens/Print/PrintScreenHooks.h"
#include "SettingsStore.h"
#include "SingleInstance.h"
#include "SourcePaths.h"
#include "TaxBrackets.h"
#include "WorksheetClasses.h"

#include <QElapsedTimer>
#include <QProcess>
#include <cstdlib>
#include <cstring>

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

constexpr const char* kChildMode = "--start-to-first-screen";

void ProcessStart(benchmark::State& state) {
  for (auto _ : state) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildMode)});
    const bool ended = child.waitForFinished(60000);
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    if (!ended || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
      state.SkipWithError("the started program did not show its first screen");
      break;
    }
  }
}
BENCHMARK(ProcessStart)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void UseTemporaryFolders(const QTemporaryDir& dir) {
  SetSettingsFolder(dir.path());
  // The one-program claim keeps its lock in a folder of this run's own.
  qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
}

// The child: the program's start up to its first screen shown; ends at once after it.
int StartToFirstScreen(int argc, char** argv) {
  QApplication app(argc, argv);
  TSilentMessages messages;
  SetMessageService(&messages);
  ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
  auto single = std::make_unique<TSingleInstance>();
  if (single->Claim() != TSingleInstance::TClaim::Claimed) return 2;
  BuildTaxBracketTables();
  InstallWorksheetClasses();
  ShowSplash();
  TMainForm* form = CreateMainWindow();
  InstallPrintScreenHooks();
  form->show();
  QApplication::processEvents();
  form->FirstTimerTick();
  QApplication::processEvents();
  const bool shown = FrameWnd && FrameWnd->CurrentScreen() && FrameWnd->CurrentScreen()->isVisible();
  single.reset();
  std::fflush(nullptr);
  std::_Exit(shown ? 0 : 1);
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 2 && std::strcmp(argv[1], kChildMode) == 0) return StartToFirstScreen(argc, argv);
  QApplication app(argc, argv);
  QTemporaryDir folders;
  UseTemporaryFolders(folders);
  TSilentMessages messages;
  SetMessageService(&messages);
  SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
