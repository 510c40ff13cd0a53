// Start-up to the first screen shown, offscreen.
// PairedStart is the start as the user meets it, against a bare Qt window showing the same splash:
// each iteration starts a fresh process of the program's start (Support/StartToFirstScreen.cpp: the
// program's image doing what its main() does up to the first screen shown) and one of
// BareWindowWithSplash (the program's splash, then an empty QMainWindow), in turns, and measures
// the wall time of each from its start to its end. The counters give the medians of both, their
// ratio, the time each spent before main() and the dynamic loader's relocations of each.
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

#include "ProgramHeap.h"
#include "ProgramModules.h"
#include "ProgramStyle.h"
#include "SettingsStore.h"
#include "Support/SilentMessages.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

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

long long MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// One start of a child to its end: the wall time, the time that went before its main() and the
// part of it its own static initialisers took, and the page faults it took before main() and in
// those initialisers.
struct TStart {
  bool ok = false;
  double ms = 0, beforeMainMs = 0, staticInitMs = 0, faultsBeforeMain = 0, faultsStaticInit = 0;
};

TStart Start(const QString& program, const QProcessEnvironment& extra = {}) {
  QProcess child;
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.setStandardErrorFile(QProcess::nullDevice());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
  const long long started = MonotonicNs();
  env.insert(QStringLiteral("QIVO_START_NS"), QString::number(started));
  child.setProcessEnvironment(env);
  child.start(program, QStringList());
  const bool ended = child.waitForFinished(60000);
  TStart s;
  s.ms = static_cast<double>(MonotonicNs() - started) / 1e6;
  s.ok = ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    const qsizetype space = line.indexOf(' ');
    const QByteArray key = line.left(space);
    const double value = line.mid(space + 1).toDouble();
    if (key == "before-main") s.beforeMainMs = value / 1e6;
    if (key == "static-init") s.staticInitMs = value / 1e6;
    if (key == "faults-before-main") s.faultsBeforeMain = value;
    if (key == "faults-static-init") s.faultsStaticInit = value;
  }
  return s;
}

// The dynamic loader's count of relocations of one start (LD_DEBUG=statistics).
double LoaderRelocations(const QString& program) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("statistics"));
  child.setProcessEnvironment(env);
  child.start(program, QStringList());
  child.waitForFinished(60000);
  double relocations = 0;
  for (const QByteArray& line : child.readAllStandardError().split('\n'))
    if (const qsizetype at = line.indexOf("number of relocations:"); at >= 0)
      relocations += line.mid(at + 22).trimmed().toDouble();
  return relocations;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// What PairedStart pairs the program with (its argument).
enum TStartPair {
  kBareWindow,      // a bare Qt window showing the same splash (BareWindowWithSplash)
  kSystemHeap,      // the program with the allocator as the system sets it up (ProgramHeap.h)
  kModulesAtStart,  // the program with its modules (ProgramModules.h) loaded as it starts
};

void PairedStart(benchmark::State& state) {
  const QString program = QString::fromUtf8(QIVO_START_TO_FIRST_SCREEN);
  const auto pair = static_cast<TStartPair>(state.range(0));
  QString reference = QString::fromUtf8(QIVO_BARE_WINDOW_WITH_SPLASH);
  QProcessEnvironment referenceEnv;
  if (pair != kBareWindow) reference = program;
  if (pair == kSystemHeap) referenceEnv.insert(QStringLiteral("QIVO_SYSTEM_HEAP"), QStringLiteral("1"));
  if (pair == kModulesAtStart) {
    QStringList modules;
    for (const char* name : {"network", "printer", "crypto"}) modules << ProgramModuleFile(name);
    referenceEnv.insert(QStringLiteral("LD_PRELOAD"), modules.join(QLatin1Char(' ')));
  }
  std::vector<double> programMs, referenceMs, programBefore, referenceBefore, programInit, referenceInit;
  std::vector<double> programFaults, referenceFaults, programInitFaults, referenceInitFaults;
  bool programFirst = true;
  for (auto _ : state) {
    TStart p, r;
    if (programFirst) {
      p = Start(program);
      r = Start(reference, referenceEnv);
    } else {
      r = Start(reference, referenceEnv);
      p = Start(program);
    }
    programFirst = !programFirst;
    if (!p.ok || !r.ok) {
      state.SkipWithError(p.ok ? "the reference did not show its window" : "the program did not show its first screen");
      return;
    }
    state.SetIterationTime(p.ms / 1000.0);
    programMs.push_back(p.ms);
    referenceMs.push_back(r.ms);
    programBefore.push_back(p.beforeMainMs);
    referenceBefore.push_back(r.beforeMainMs);
    programInit.push_back(p.staticInitMs);
    referenceInit.push_back(r.staticInitMs);
    programFaults.push_back(p.faultsBeforeMain);
    referenceFaults.push_back(r.faultsBeforeMain);
    programInitFaults.push_back(p.faultsStaticInit);
    referenceInitFaults.push_back(r.faultsStaticInit);
  }
  const double ratio = Median(programMs) / Median(referenceMs);
  state.counters["program_ms"] = Median(programMs);
  state.counters["reference_ms"] = Median(referenceMs);
  state.counters["ratio"] = ratio;
  state.counters["program_before_main_ms"] = Median(programBefore);
  state.counters["reference_before_main_ms"] = Median(referenceBefore);
  state.counters["program_static_init_ms"] = Median(programInit);
  state.counters["reference_static_init_ms"] = Median(referenceInit);
  state.counters["program_faults_before_main"] = Median(programFaults);
  state.counters["reference_faults_before_main"] = Median(referenceFaults);
  state.counters["program_faults_static_init"] = Median(programInitFaults);
  state.counters["reference_faults_static_init"] = Median(referenceInitFaults);
  state.counters["program_relocations"] = LoaderRelocations(program);
  state.counters["reference_relocations"] = LoaderRelocations(reference);
  static const char* const kPaired[] = {"bare Qt window showing the same splash", "program on the system's heap",
                                        "program with its modules loaded at start"};
  std::printf("Start to the first screen: program %.1f ms, %s %.1f ms, ratio %.2f\n", Median(programMs), kPaired[pair],
              Median(referenceMs), ratio);
}
// pair:0 against a bare Qt window showing the same splash; pair:1 and pair:2 against the program without its prepared
// heap and with its modules loaded at start (the measure of each).
BENCHMARK(PairedStart)
    ->ArgName("pair")
    ->Arg(kBareWindow)
    ->Arg(kSystemHeap)
    ->Arg(kModulesAtStart)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void UseTemporaryFolders(const QTemporaryDir& dir) {
  SetSettingsFolder(dir.path());
  // The one-program claim keeps its lock in a folder of this run's own.
  qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
}
}  // namespace

int main(int argc, char** argv) {
  PrepareProgramHeap();  // as the program prepares its heap
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallProgramStyle();  // as the program's main() does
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
