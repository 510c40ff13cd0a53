// Start-up to what a person sees and can use.
// PairedStart is the start as the user meets it, on a real X server, against a bare Qt window
// showing the same splash: each iteration starts a fresh process of the program itself
// (build/bin/qivo, its own main(), to its first interview screen) and one of BareWindowWithSplash
// (the program's splash on the screen, an empty QMainWindow shown behind it, the splash freed once the window is
// painted), in turns, and takes from the probe in each (Support/FirstPaintProbe.cpp), on the same clock: the time to
// its first screen's final picture on the server (no later painting of that window, the splash gone), the time to the
// first idle of its event loop, the longest stretch of work its event loop ran between the first painting and that idle
// (what a key or a click made then waits for), and the time to the first painting. Both run their main() unchanged: the
// probe ends each once its event loop has been idle a while, and lets the program's two-second pause before its
// interview (its own, with its splash up) pass at once. The X server is an Xvfb with a window manager (openbox) that
// the benchmark starts and ends itself (the screen QIVO_BENCH_SCREEN, 1280x1024x24 unless set), or the display named by
// QIVO_BENCH_DISPLAY. The counters give the medians of both, their ratio, the difference of a pair
// (its median and spread), the load, the time each spent before its application object and the
// dynamic loader's relocations of each.
// FirstStart and StartToFirstScreenShown do the window part inside this process, offscreen: the
// first time (fonts, styles and resources paid once) and again. StartWork runs the work behind the
// first screen step by step, each step timed (and, under `valgrind --tool=callgrind
// --collect-atstart=no`, one profile a step).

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
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(label)
#endif
#include <QApplication>
#include <QTemporaryDir>

#include "ProgramHeap.h"
#include "ProgramModules.h"
#include "ProgramStyle.h"
#include "SettingsStore.h"
#include "Support/SilentMessages.h"
#include "XServer.h"

#include <sys/resource.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {
// The main window, its splash and its recent-file entries gone, as the program leaves them.
void CloseProgramWindow(TMainForm* form) {
  DataModified = false;
  form->close();
  delete form;
  delete SplashForm.data();
  TUIMenuBars::FreeMRUActions();
}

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
    // The work behind the first screen, done before the window goes.
    while (!form->InterviewStartWorkDone()) QApplication::processEvents();
    CloseProgramWindow(form);
    state.ResumeTiming();
  }
}
// The first start of the process pays for fonts, styles and resources once.
BENCHMARK(StartToFirstScreenShown)->Name("FirstStart")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartToFirstScreenShown)->Unit(benchmark::kMillisecond);

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The work behind the first screen of the program's first start in this process, step by step as
// the event loop runs it: the wall time and the processor time of each step, and the longest.
// Under `valgrind --tool=callgrind --collect-atstart=no` each step is one profile, named for it.
void StartWork(benchmark::State& state) {
  struct TStep {
    std::string name;
    double ms = 0, cpuMs = 0;
  };
  std::vector<TStep> steps;
  QElapsedTimer clock;
  double cpuAtStart = 0;
  TMainForm::StartStepObserver = [&](const char* name, bool done) {
    if (!done) {
      CALLGRIND_TOGGLE_COLLECT;
      cpuAtStart = ThreadCpuMs();
      clock.start();
      return;
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const double cpuMs = ThreadCpuMs() - cpuAtStart;
    CALLGRIND_TOGGLE_COLLECT;
    const std::string label = std::to_string(steps.size() + 1) + " " + name;
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    steps.push_back({label, ms, cpuMs});
  };
  for (auto _ : state) {
    ShowSplash();
    TMainForm* form = CreateMainWindow();
    form->show();
    QApplication::processEvents();
    form->FirstTimerTick();
    while (!form->InterviewStartWorkDone()) QApplication::processEvents();
    state.PauseTiming();
    CloseProgramWindow(form);
    state.ResumeTiming();
  }
  TMainForm::StartStepObserver = nullptr;
  double longest = 0, total = 0;
  for (const TStep& step : steps) {
    std::printf("  step %-28s %7.3f ms, processor %7.3f ms\n", step.name.c_str(), step.ms, step.cpuMs);
    longest = std::max(longest, step.ms);
    total += step.ms;
  }
  state.counters["steps"] = static_cast<double>(steps.size());
  state.counters["longest_step_ms"] = longest;
  state.counters["all_steps_ms"] = total;
}
// In a fresh process (run it alone: a start before it in the process pays for the fonts).
BENCHMARK(StartWork)->Iterations(1)->Unit(benchmark::kMillisecond);

long long MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The X server the children are started on: an Xvfb with openbox as its window manager, started
// here and ended with this process (QIVO_BENCH_SCREEN its screen), or the display QIVO_BENCH_DISPLAY
// names.
QString BenchDisplay(TXServer& server) {
  static bool tried = false;
  static QString display;
  if (tried) return display;
  tried = true;
  if (const QString given = qEnvironmentVariable("QIVO_BENCH_DISPLAY"); !given.isEmpty()) return display = given;
  QString screen = qEnvironmentVariable("QIVO_BENCH_SCREEN");
  if (screen.isEmpty()) screen = QStringLiteral("1280x1024x24");
  return display = server.Start(screen, {QStringLiteral("-noreset")});
}
TXServer* g_xServer = nullptr;

// One start of a child to its end, each time from its start: to the end of its first painting, to
// its first screen's final picture on the server, to the first idle of its event loop; the longest
// stretch of work of its event loop from the first painting to that idle; the processor time it
// took (user and system: on a machine that other work shares, the part of the wall time that is
// its own), the time that went before its application object and the part of it since the
// probe's initialiser, and the page faults of both (Support/FirstPaintProbe.cpp).
struct TStart {
  bool ok = false;
  double paintedMs = 0, finalMs = 0, idleMs = 0, longestMs = 0, cpuMs = 0, beforeMainMs = 0, staticInitMs = 0,
         faultsBeforeMain = 0, faultsStaticInit = 0;
};

// What a child is started with: the probe preloaded (with `preload`, a list of libraries to load
// before it), the class whose first painting it watches for, the display, and the folders of this
// run.
QProcessEnvironment ChildEnvironment(const char* endAtPaint, const QProcessEnvironment& extra, const QString& display) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
  const QString probe = QString::fromUtf8(QIVO_FIRST_PAINT_PROBE);
  const QString preload = extra.value(QStringLiteral("LD_PRELOAD"));
  env.insert(QStringLiteral("LD_PRELOAD"), preload.isEmpty() ? probe : preload + QLatin1Char(' ') + probe);
  env.insert(QStringLiteral("QIVO_END_AT_PAINT"), QString::fromLatin1(endAtPaint));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("DISPLAY"), display);
  return env;
}

TStart Start(const QString& program, QProcessEnvironment env) {
  QProcess child;
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.setStandardErrorFile(QProcess::nullDevice());
  rusage before{}, after{};
  getrusage(RUSAGE_CHILDREN, &before);
  const long long started = MonotonicNs();
  env.insert(QStringLiteral("QIVO_START_NS"), QString::number(started));
  child.setProcessEnvironment(env);
  child.start(program, QStringList());
  const bool ended = child.waitForFinished(60000);
  TStart s;
  getrusage(RUSAGE_CHILDREN, &after);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  s.cpuMs = ms(after.ru_utime) - ms(before.ru_utime) + ms(after.ru_stime) - ms(before.ru_stime);
  s.ok = ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
  if (!ended) {
    child.kill();
    child.waitForFinished();
  }
  bool painted = false;
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    const qsizetype space = line.indexOf(' ');
    const QByteArray key = line.left(space);
    const double value = line.mid(space + 1).toDouble();
    if (key == "painted") {
      s.paintedMs = value / 1e6;
      painted = true;
    }
    if (key == "final") s.finalMs = value / 1e6;
    if (key == "idle") s.idleMs = value / 1e6;
    if (key == "longest") s.longestMs = value / 1e6;
    if (key == "before-main") s.beforeMainMs = value / 1e6;
    if (key == "static-init") s.staticInitMs = value / 1e6;
    if (key == "faults-before-main") s.faultsBeforeMain = value;
    if (key == "faults-static-init") s.faultsStaticInit = value;
  }
  s.ok = s.ok && painted;
  return s;
}

// The dynamic loader's count of relocations of one start (LD_DEBUG=statistics).
double LoaderRelocations(const QString& program, QProcessEnvironment env) {
  QProcess child;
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

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

double LoadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// What PairedStart pairs the program with (its argument).
enum TStartPair {
  kBareWindow,         // a bare Qt window showing the same splash (BareWindowWithSplash)
  kSystemHeap,         // the program with the allocator as the system sets it up (ProgramHeap.h)
  kModulesAtStart,     // the program with its modules (ProgramModules.h) loaded as it starts
  kFontsOnMain,        // the program with the font configuration read on the window's thread (FontConfigLoad.h)
  kFontsAnyProcessor,  // the program with the font thread on whichever processor the system gives it
};

// The program's folders (settings, data, the one-program lock) in a folder of this run's own.
QProcessEnvironment ProgramFolders() {
  static QTemporaryDir folders;
  QProcessEnvironment env;
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
    env.insert(QString::fromLatin1(name), folders.path());
  return env;
}

// The medians of one measure of the pairs, and the difference of each pair.
struct TPaired {
  std::vector<double> program, reference, difference;
  void Add(double p, double r) {
    program.push_back(p);
    reference.push_back(r);
    difference.push_back(p - r);
  }
};

void PairedStart(benchmark::State& state) {
  if (!g_xServer) g_xServer = new TXServer;
  const QString display = BenchDisplay(*g_xServer);
  if (display.isEmpty()) {
    state.SkipWithError(g_xServer->Why());
    return;
  }
  // The program as it is installed, its own main() to its first interview screen.
  const QString program = QString::fromUtf8(QIVO_PROGRAM);
  const auto pair = static_cast<TStartPair>(state.range(0));
  const QProcessEnvironment programEnv = ChildEnvironment("TChildForm", ProgramFolders(), display);
  QString reference = QString::fromUtf8(QIVO_BARE_WINDOW_WITH_SPLASH);
  QProcessEnvironment referenceExtra;
  const char* referenceEnd = "QMainWindow";
  if (pair != kBareWindow) {
    reference = program;
    referenceExtra = ProgramFolders();
    referenceEnd = "TChildForm";
  }
  if (pair == kSystemHeap) referenceExtra.insert(QStringLiteral("QIVO_SYSTEM_HEAP"), QStringLiteral("1"));
  if (pair == kFontsOnMain) referenceExtra.insert(QStringLiteral("QIVO_FONTS_ON_MAIN"), QStringLiteral("1"));
  if (pair == kFontsAnyProcessor)
    referenceExtra.insert(QStringLiteral("QIVO_FONTS_ANY_PROCESSOR"), QStringLiteral("1"));
  if (pair == kModulesAtStart) {
    QStringList modules;
    for (const char* name : {"network", "printer", "crypto"}) modules << ProgramModuleFile(name);
    referenceExtra.insert(QStringLiteral("LD_PRELOAD"), modules.join(QLatin1Char(' ')));
  }
  const QProcessEnvironment referenceEnv = ChildEnvironment(referenceEnd, referenceExtra, display);
  TPaired finalMs, idleMs, longestMs, paintedMs, cpuMs;
  std::vector<double> programBefore, referenceBefore, programInit, referenceInit;
  std::vector<double> programFaults, referenceFaults, programInitFaults, referenceInitFaults;
  const double loadBefore = LoadAverage();
  bool programFirst = true;
  for (auto _ : state) {
    TStart p, r;
    if (programFirst) {
      p = Start(program, programEnv);
      r = Start(reference, referenceEnv);
    } else {
      r = Start(reference, referenceEnv);
      p = Start(program, programEnv);
    }
    programFirst = !programFirst;
    if (!p.ok || !r.ok) {
      state.SkipWithError(p.ok ? "the reference did not show its window" : "the program did not show its first screen");
      return;
    }
    state.SetIterationTime(p.finalMs / 1000.0);
    finalMs.Add(p.finalMs, r.finalMs);
    idleMs.Add(p.idleMs, r.idleMs);
    longestMs.Add(p.longestMs, r.longestMs);
    paintedMs.Add(p.paintedMs, r.paintedMs);
    cpuMs.Add(p.cpuMs, r.cpuMs);
    programBefore.push_back(p.beforeMainMs);
    referenceBefore.push_back(r.beforeMainMs);
    programInit.push_back(p.staticInitMs);
    referenceInit.push_back(r.staticInitMs);
    programFaults.push_back(p.faultsBeforeMain);
    referenceFaults.push_back(r.faultsBeforeMain);
    programInitFaults.push_back(p.faultsStaticInit);
    referenceInitFaults.push_back(r.faultsStaticInit);
  }
  const double loadAfter = LoadAverage();
  const double ratio = Median(finalMs.program) / Median(finalMs.reference);
  // The final picture: the medians, their ratio, and the difference of each pair (its median and
  // spread: the lowest, the quartiles, the highest).
  state.counters["program_ms"] = Median(finalMs.program);
  state.counters["reference_ms"] = Median(finalMs.reference);
  state.counters["ratio"] = ratio;
  state.counters["difference_ms"] = Median(finalMs.difference);
  state.counters["difference_min_ms"] = Quantile(finalMs.difference, 0);
  state.counters["difference_q1_ms"] = Quantile(finalMs.difference, 0.25);
  state.counters["difference_q3_ms"] = Quantile(finalMs.difference, 0.75);
  state.counters["difference_max_ms"] = Quantile(finalMs.difference, 1);
  // The first idle of the event loop and the longest stretch of work before it.
  state.counters["program_idle_ms"] = Median(idleMs.program);
  state.counters["reference_idle_ms"] = Median(idleMs.reference);
  state.counters["idle_difference_ms"] = Median(idleMs.difference);
  state.counters["program_longest_ms"] = Median(longestMs.program);
  state.counters["program_longest_max_ms"] = Quantile(longestMs.program, 1);
  state.counters["reference_longest_ms"] = Median(longestMs.reference);
  state.counters["program_painted_ms"] = Median(paintedMs.program);
  state.counters["reference_painted_ms"] = Median(paintedMs.reference);
  state.counters["load"] = (loadBefore + loadAfter) / 2;
  state.counters["program_cpu_ms"] = Median(cpuMs.program);
  state.counters["reference_cpu_ms"] = Median(cpuMs.reference);
  state.counters["cpu_difference_ms"] = Median(cpuMs.difference);
  state.counters["program_before_main_ms"] = Median(programBefore);
  state.counters["reference_before_main_ms"] = Median(referenceBefore);
  state.counters["program_static_init_ms"] = Median(programInit);
  state.counters["reference_static_init_ms"] = Median(referenceInit);
  state.counters["program_faults_before_main"] = Median(programFaults);
  state.counters["reference_faults_before_main"] = Median(referenceFaults);
  state.counters["program_faults_static_init"] = Median(programInitFaults);
  state.counters["reference_faults_static_init"] = Median(referenceInitFaults);
  state.counters["program_relocations"] = LoaderRelocations(program, programEnv);
  state.counters["reference_relocations"] = LoaderRelocations(reference, referenceEnv);
  static const char* const kPaired[] = {"bare Qt window showing the same splash", "program on the system's heap",
                                        "program with its modules loaded at start",
                                        "program reading the font configuration on the window's thread",
                                        "program with its font thread on whichever processor the system gives it"};
  std::printf(
      "%zu pairs on the X server %s at load %.1f to %.1f, the program and the %s (medians):\n"
      "  the first screen's final picture: %.1f and %.1f ms, ratio %.2f; the difference of a pair: median %.1f ms, "
      "quartiles %.1f to %.1f ms, lowest %.1f, highest %.1f ms\n"
      "  the first idle of the event loop: %.1f and %.1f ms; the difference of a pair: median %.1f ms\n"
      "  the longest stretch of work from the first painting to that idle: %.1f and %.1f ms (the program's highest "
      "%.1f ms)\n"
      "  the first painting: %.1f and %.1f ms; processor time %.1f and %.1f ms\n",
      finalMs.program.size(), qPrintable(display), loadBefore, loadAfter, kPaired[pair], Median(finalMs.program),
      Median(finalMs.reference), ratio, Median(finalMs.difference), Quantile(finalMs.difference, 0.25),
      Quantile(finalMs.difference, 0.75), Quantile(finalMs.difference, 0), Quantile(finalMs.difference, 1),
      Median(idleMs.program), Median(idleMs.reference), Median(idleMs.difference), Median(longestMs.program),
      Median(longestMs.reference), Quantile(longestMs.program, 1), Median(paintedMs.program),
      Median(paintedMs.reference), Median(cpuMs.program), Median(cpuMs.reference));
}
// The pairs of a run: 20, or QIVO_BENCH_PAIRS (a difference of a few milliseconds needs a hundred).
int PairCount() {
  const int given = qEnvironmentVariableIntValue("QIVO_BENCH_PAIRS");
  return given > 0 ? given : 20;
}

// pair:0 against a bare Qt window showing the same splash; pair:1 to pair:4 against the program without its prepared
// heap, with its modules loaded at start, with the font configuration read on the window's thread and with the font
// thread on whichever processor the system gives it (the measure of each).
BENCHMARK(PairedStart)
    ->ArgName("pair")
    ->Arg(kBareWindow)
    ->Arg(kSystemHeap)
    ->Arg(kModulesAtStart)
    ->Arg(kFontsOnMain)
    ->Arg(kFontsAnyProcessor)
    ->UseManualTime()
    ->Iterations(PairCount())
    ->Unit(benchmark::kMillisecond);

void UseTemporaryFolders(const QTemporaryDir& dir) {
  SetSettingsFolder(dir.path());
  // The one-program claim keeps its lock in a folder of this run's own.
  qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
}
}  // namespace

int main(int argc, char** argv) {
  PrepareProgramHeap();  // as the program prepares its heap
  // This process's own windows (FirstStart, StartWork) are offscreen; the children of PairedStart
  // go to the X server.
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
  delete g_xServer;
  return 0;
}
