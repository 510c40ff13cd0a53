// Start-up to the first screen painted, offscreen.
// PairedStart is the start as the user meets it, against a bare Qt window showing the same splash:
// each iteration starts a fresh process of the program itself (build/bin/qivo, its own main(), to
// its first interview screen painted) and one of BareWindowWithSplash (the program's splash, then
// an empty QMainWindow, to that window painted), in turns, and measures the wall time of each from
// its start to the end of that painting, as the probe in it reports it on the same clock (the
// process's end comes later, and when this process is woken to see it depends on the machine's
// idle processors, not on the child). Both run their main() unchanged: a probe loaded into each
// (Support/FirstPaintProbe.cpp) ends it at that painting, and lets the program's two-second pause
// before its interview (its own, with its splash up) pass at once. The counters give the medians
// of both, their ratio, the difference of a pair (its median and spread), the load, the time each
// spent before its application object and the dynamic loader's relocations of each.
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

#include <sys/resource.h>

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

// One start of a child to its end: the wall time to its first painting, the processor time it took (user and system: on
// a machine that other work shares, the part of the wall time that is its own), the time that went before its
// application object and the part of it since the probe's initialiser, and the page faults of both
// (Support/FirstPaintProbe.cpp).
struct TStart {
  bool ok = false;
  double ms = 0, cpuMs = 0, beforeMainMs = 0, staticInitMs = 0, faultsBeforeMain = 0, faultsStaticInit = 0;
};

// What a child is started with: the probe preloaded (with `preload`, a list of libraries to load
// before it), the class whose first painting ends it, and the folders of this run.
QProcessEnvironment ChildEnvironment(const char* endAtPaint, const QProcessEnvironment& extra) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
  const QString probe = QString::fromUtf8(QIVO_FIRST_PAINT_PROBE);
  const QString preload = extra.value(QStringLiteral("LD_PRELOAD"));
  env.insert(QStringLiteral("LD_PRELOAD"), preload.isEmpty() ? probe : preload + QLatin1Char(' ') + probe);
  env.insert(QStringLiteral("QIVO_END_AT_PAINT"), QString::fromLatin1(endAtPaint));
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
  s.ms = static_cast<double>(MonotonicNs() - started) / 1e6;  // until the probe says when it painted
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
      s.ms = value / 1e6;
      painted = true;
    }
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
  kBareWindow,      // a bare Qt window showing the same splash (BareWindowWithSplash)
  kSystemHeap,      // the program with the allocator as the system sets it up (ProgramHeap.h)
  kModulesAtStart,  // the program with its modules (ProgramModules.h) loaded as it starts
};

// The program's folders (settings, data, the one-program lock) in a folder of this run's own.
QProcessEnvironment ProgramFolders() {
  static QTemporaryDir folders;
  QProcessEnvironment env;
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
    env.insert(QString::fromLatin1(name), folders.path());
  return env;
}

void PairedStart(benchmark::State& state) {
  // The program as it is installed, its own main() to its first interview screen painted.
  const QString program = QString::fromUtf8(QIVO_PROGRAM);
  const auto pair = static_cast<TStartPair>(state.range(0));
  const QProcessEnvironment programEnv = ChildEnvironment("TChildForm", ProgramFolders());
  QString reference = QString::fromUtf8(QIVO_BARE_WINDOW_WITH_SPLASH);
  QProcessEnvironment referenceExtra;
  const char* referenceEnd = "QMainWindow";
  if (pair != kBareWindow) {
    reference = program;
    referenceExtra = ProgramFolders();
    referenceEnd = "TChildForm";
  }
  if (pair == kSystemHeap) referenceExtra.insert(QStringLiteral("QIVO_SYSTEM_HEAP"), QStringLiteral("1"));
  if (pair == kModulesAtStart) {
    QStringList modules;
    for (const char* name : {"network", "printer", "crypto"}) modules << ProgramModuleFile(name);
    referenceExtra.insert(QStringLiteral("LD_PRELOAD"), modules.join(QLatin1Char(' ')));
  }
  const QProcessEnvironment referenceEnv = ChildEnvironment(referenceEnd, referenceExtra);
  std::vector<double> programCpu, referenceCpu, cpuDifference;
  std::vector<double> programMs, referenceMs, differenceMs, programBefore, referenceBefore, programInit, referenceInit;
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
    state.SetIterationTime(p.ms / 1000.0);
    programMs.push_back(p.ms);
    referenceMs.push_back(r.ms);
    differenceMs.push_back(p.ms - r.ms);
    programCpu.push_back(p.cpuMs);
    referenceCpu.push_back(r.cpuMs);
    cpuDifference.push_back(p.cpuMs - r.cpuMs);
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
  const double ratio = Median(programMs) / Median(referenceMs);
  state.counters["program_ms"] = Median(programMs);
  state.counters["reference_ms"] = Median(referenceMs);
  state.counters["ratio"] = ratio;
  // The difference of each pair: its median, and the spread (the lowest, the quartiles, the highest).
  state.counters["difference_ms"] = Median(differenceMs);
  state.counters["difference_min_ms"] = Quantile(differenceMs, 0);
  state.counters["difference_q1_ms"] = Quantile(differenceMs, 0.25);
  state.counters["difference_q3_ms"] = Quantile(differenceMs, 0.75);
  state.counters["difference_max_ms"] = Quantile(differenceMs, 1);
  state.counters["load"] = (loadBefore + loadAfter) / 2;
  state.counters["program_cpu_ms"] = Median(programCpu);
  state.counters["reference_cpu_ms"] = Median(referenceCpu);
  state.counters["cpu_difference_ms"] = Median(cpuDifference);
  state.counters["cpu_difference_q1_ms"] = Quantile(cpuDifference, 0.25);
  state.counters["cpu_difference_q3_ms"] = Quantile(cpuDifference, 0.75);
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
                                        "program with its modules loaded at start"};
  std::printf(
      "Start to the first screen painted, %zu pairs at load %.1f to %.1f: program %.1f ms, %s %.1f ms, ratio %.2f; "
      "the difference of a pair: median %.1f ms, quartiles %.1f to %.1f ms, lowest %.1f, highest %.1f ms; processor "
      "time: "
      "program %.1f ms, the other %.1f ms, the difference of a pair: median %.1f ms, quartiles %.1f to %.1f ms\n",
      programMs.size(), loadBefore, loadAfter, Median(programMs), kPaired[pair], Median(referenceMs), ratio,
      Median(differenceMs), Quantile(differenceMs, 0.25), Quantile(differenceMs, 0.75), Quantile(differenceMs, 0),
      Quantile(differenceMs, 1), Median(programCpu), Median(referenceCpu), Median(cpuDifference),
      Quantile(cpuDifference, 0.25), Quantile(cpuDifference, 0.75));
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
