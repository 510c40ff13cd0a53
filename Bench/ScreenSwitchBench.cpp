// A screen switch as the user makes it, through the program's real window and wiring, on a rich
// return: between every pair of the screen kinds, an entry screen (IT5, 3152), a table (the
// dividends table, 1402), a worksheet screen (a fund's worksheet, 302), a Yes/No question whose
// showing runs the running estimate (item 5, 801) and a summary (the income summary, 2701); and
// between each of those and a screen of each later section: the business expenses table (1708),
// a depreciation worksheet (1751) and the capital gains screens of a property held in the return,
// its entry screen (2035), a detail screen (2036), its summary of calculations (2040) and the
// table of method choices (2103). The first showing of a screen after the program's start
// (`FirstShowing/<screen>`: each kind above, the managed funds question (301), the progressive
// summary (350), the download status (324), the prior year deductions (3511) and the downloaded
// information-only data (360)), each in a fresh process, and its showing again. And the creation
// of each screen of the income items 4 to 8 and 20, the income tests and the message screens. A
// Tab between the fields of the entry screen; the resident size before and after 1,000 switches.

#include "Accessibility.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "JumpSetters.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "MessageService.h"
#include "PrefillConfiguration.h"
#include "ProgramHeap.h"
#include "ProgramStyle.h"
#include "ProgramWiring.h"
#include "RecalcDerivedFields.h"
#include "RichReturn.h"
#include "ScreenTable.h"
#include "Screens/CapitalGains/CGTScreens.h"
#include "SettingsStore.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "Support/SilentMessages.h"
#include "TaxEstimate.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(label)
#define CALLGRIND_START_INSTRUMENTATION
#endif
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

TMainForm* g_form = nullptr;

// The program's window on a rich return, with tables of item 5 that pass their checks.
void OpenWindow() {
  if (g_form) return;
  ShowSplash();
  g_form = CreateMainWindow();
  g_form->show();
  QApplication::processEvents();
  g_form->FirstTimerTick();
  // The work behind the first screen is done (a step a round of the event loop).
  while (!g_form->InterviewStartWorkDone()) QApplication::processEvents();
  rich_return::BuildRichReturn();
  rich_return::Table(401, 9, [](int r) {
    return QStringList{QStringLiteral("Allowance %1").arg(r), rich_return::Amount(r, 900), QStringLiteral("100"),
                       QStringLiteral("N"), QStringLiteral("2")};
  });
  // A property sold this year, held as the capital gains screens leave it, and a share sale in the
  // table of choices whose gain leaves no method to choose (the table keeps the user until a
  // choice is made).
  SelectWorksheet(454, 1);
  SetFieldStr(710, QStringLiteral("Flat"));
  SetFieldStr(714, QStringLiteral("RA"));
  SetFieldStr(726, QStringLiteral("15/05/2003"));
  SetFieldStr(739, QStringLiteral("10/03/2010"));
  SetFieldVal(742, 420000);
  SetFieldLst(737, {"1 – Purchase/Acquisition cost", "15/05/2003", "15/05/2003", "Flat", "350000", "", "", "",
                    "2A – Incidentals to acquire", "15/05/2003", "15/05/2003", "Stamp duty", "12000", "", "", ""});
  StoreWorksheet(454, 1);
  ZeroWorksheetWindow();
  QStringList choice(21);
  choice[1] = QStringLiteral("Shares");
  choice[2] = QStringLiteral("SN");
  choice[4] = QStringLiteral("1000");
  SetFieldLst(1201, choice);
  SetFieldChecked(2668);
  RecalcDerivedFields();
}

void Show(int screen) {
  // The capital gains screens after an asset's entry screen show the asset it handed on.
  if (screen > 2035 && screen < 2045) {
    CGTWorksheetKind = 454;
    CGTWorksheetNumber = 1;
    ReopenCGTWorksheet = true;
  }
  JumpToScreen(screen);
  QApplication::processEvents();
  // The shown screen's layout and painting, posted while it was shown (a move the screen posted
  // waits for the next round of events).
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void Switch(benchmark::State& state, int from, int to) {
  OpenWindow();
  for (auto _ : state) {
    state.PauseTiming();
    Show(from);
    // A screen that moves on by itself as it is shown (the table of choices with no choice to
    // make) has posted its move: it runs before the switch, as it does before a user can act.
    QApplication::processEvents();
    state.ResumeTiming();
    // Under `valgrind --tool=callgrind --collect-atstart=no` only the switch itself is counted,
    // one profile a switch (nothing without valgrind).
    CALLGRIND_TOGGLE_COLLECT;
    Show(to);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT("switch");
    if (CurrentScreenNo != to) {
      state.SkipWithError("the switch did not land");
      break;
    }
  }
}

// In a process of its own (started with --first-showing=<screen>): the program's window on the
// rich return, as after its start, then the screen shown for the first time and, after another
// screen, again; each switch's time is written ("first <ms>", "again <ms>").
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One showing: its wall time and the processor time of the interview's thread (on a machine that
// other work shares, the part of the wall time that is its own). (Under
// `valgrind --tool=callgrind --collect-atstart=no`, one profile of each.)
std::pair<double, double> TimedShow(int screen, bool dumpProfile = true) {
  QElapsedTimer timer;
  const double cpu = ThreadCpuMs();
  timer.start();
  CALLGRIND_TOGGLE_COLLECT;
  Show(screen);
  CALLGRIND_TOGGLE_COLLECT;
  if (dumpProfile) {
    CALLGRIND_DUMP_STATS_AT("showing");
  }
  return {static_cast<double>(timer.nsecsElapsed()) / 1e6, ThreadCpuMs() - cpu};
}

[[noreturn]] void FirstShowingProcess(int screen) {
  OpenWindow();
  // The download status is shown once a download was attempted.
  if (screen == 324) SetPrefillAttemptDateTime(QDateTime(QDate(2010, 8, 2), QTime(9, 30)));
  if (qEnvironmentVariableIsSet("QIVO_FIRST_SHOWING_ONLY")) {
    // Under `valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no` (FirstShowing/EveryScreen), the
    // start runs uninstrumented and only the showing is counted.
    CALLGRIND_START_INSTRUMENTATION;
    // (Its one profile is written as the process ends.)
    const auto [ms, cpu] = TimedShow(screen, false);
    std::printf("first %.3f\nfirst-cpu %.3f\nlanded %d\n", ms, cpu, CurrentScreenNo);
    std::fflush(nullptr);
    QDir(SettingsFolder()).removeRecursively();  // this process's own, which its end leaves
    std::_Exit(FrameWnd && FrameWnd->CurrentScreen() ? 0 : 1);
  }
  const auto [first, firstCpu] = TimedShow(screen);
  const bool landed = CurrentScreenNo == screen;
  Show(screen == 3152 ? 2701 : 3152);
  const auto [again, againCpu] = TimedShow(screen);
  std::printf("first %.3f\nagain %.3f\nfirst-cpu %.3f\nagain-cpu %.3f\n", first, again, firstCpu, againCpu);
  std::fflush(nullptr);
  QDir(SettingsFolder()).removeRecursively();
  std::_Exit(landed && CurrentScreenNo == screen ? 0 : 1);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The first showing of a screen after the start, in fresh processes (the median and the highest of
// ten), and its showing again.
void FirstShowing(benchmark::State& state, int screen, const QString& self, bool fontsPrepared) {
  std::vector<double> first, again, firstCpu, againCpu;
  for (auto _ : state) {
    for (int run = 0; run < 10; ++run) {
      QProcess child;
      child.setStandardErrorFile(QProcess::nullDevice());
      if (!fontsPrepared) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QIVO_SCREEN_FONTS_UNPREPARED"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
      }
      child.start(self, {QStringLiteral("--first-showing=%1").arg(screen)});
      if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        state.SkipWithError("the screen was not shown");
        return;
      }
      for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("first ")) first.push_back(line.mid(6).toDouble());
        if (line.startsWith("again ")) again.push_back(line.mid(6).toDouble());
        if (line.startsWith("first-cpu ")) firstCpu.push_back(line.mid(10).toDouble());
        if (line.startsWith("again-cpu ")) againCpu.push_back(line.mid(10).toDouble());
      }
    }
    state.SetIterationTime(Median(first) / 1000.0);
  }
  state.counters["first_ms"] = Median(first);
  state.counters["first_max_ms"] = first.empty() ? 0 : *std::max_element(first.begin(), first.end());
  state.counters["again_ms"] = Median(again);
  state.counters["first_cpu_ms"] = Median(firstCpu);
  state.counters["again_cpu_ms"] = Median(againCpu);
  double load[1] = {0};
  if (getloadavg(load, 1) == 1) state.counters["load"] = load[0];
}

// Every screen number the program can show: each number of the screen table whose class is
// registered, and each number the capital gains factory makes a screen for.
std::vector<std::pair<int, QString>> EveryScreen() {
  std::vector<std::pair<int, QString>> screens;
  for (const TScreenTableEntry& entry : ScreenTableEntries())
    for (const QString& className : entry.classes)
      if (IsScreenClassRegistered(className)) {
        screens.emplace_back(entry.number, entry.classes.join(QLatin1Char('/')));
        break;
      }
  for (int n = 2000; n < 2200; ++n)
    if (IsCGTFactoryScreen(n) && !FindScreenTableEntry(n))
      if (const QString className = CGTScreenClassName(n); !className.isEmpty()) screens.emplace_back(n, className);
  std::sort(screens.begin(), screens.end());
  return screens;
}

// The first showing of every screen number in a fresh process of its own, once each: the wall time
// and the processor time of the interview's thread, and which screen was shown (a screen may move
// on as it is shown, or be redirected). With QIVO_BENCH_CALLGRIND set, each process runs under
// callgrind (QIVO_BENCH_JOBS at a time, 4 unless set), the start uninstrumented, and its
// instructions are counted: the showing alone (the wall times are then callgrind's, not the
// program's). The whole list is written slowest first, the counters name the slowest.
void FirstShowingEveryScreen(benchmark::State& state, const QString& self) {
  struct TShowing {
    int screen = 0;
    QString className;
    double ms = -1, cpuMs = -1, instructions = -1;
    int landed = 0;
  };
  const bool callgrind = qEnvironmentVariableIsSet("QIVO_BENCH_CALLGRIND");
  const int jobs = qEnvironmentVariableIntValue("QIVO_BENCH_JOBS");
  const int parallel = callgrind ? (jobs > 0 ? jobs : 4) : 1;
  QTemporaryDir outputs;
  std::vector<TShowing> showings;
  for (const auto& [screen, className] : EveryScreen()) showings.push_back({screen, className});
  for (auto _ : state) {
    struct TRunning {
      QProcess* process;
      TShowing* showing;
    };
    std::vector<TRunning> running;
    size_t next = 0;
    const auto startNext = [&] {
      TShowing& showing = showings[next++];
      auto* child = new QProcess;
      child->setStandardErrorFile(QProcess::nullDevice());
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("QIVO_FIRST_SHOWING_ONLY"), QStringLiteral("1"));
      child->setProcessEnvironment(env);
      const QString argument = QStringLiteral("--first-showing=%1").arg(showing.screen);
      if (callgrind)
        child->start(QStringLiteral("valgrind"),
                     {QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
                      QStringLiteral("--collect-atstart=no"),
                      QStringLiteral("--callgrind-out-file=") + outputs.filePath(QString::number(showing.screen)), self,
                      argument});
      else
        child->start(self, {argument});
      running.push_back({child, &showing});
    };
    while (next < showings.size() || !running.empty()) {
      while (next < showings.size() && static_cast<int>(running.size()) < parallel) startNext();
      for (auto it = running.begin(); it != running.end();) {
        if (!it->process->waitForFinished(callgrind ? 20 : 60000) && it->process->state() != QProcess::NotRunning) {
          ++it;
          continue;
        }
        TShowing& showing = *it->showing;
        for (const QByteArray& line : it->process->readAllStandardOutput().split('\n')) {
          if (line.startsWith("first ")) showing.ms = line.mid(6).toDouble();
          if (line.startsWith("first-cpu ")) showing.cpuMs = line.mid(10).toDouble();
          if (line.startsWith("landed ")) showing.landed = line.mid(7).toInt();
        }
        if (callgrind) {
          QFile profile(outputs.filePath(QString::number(showing.screen)));
          if (profile.open(QIODevice::ReadOnly))
            for (const QByteArray& line : profile.readAll().split('\n'))
              if (line.startsWith("totals: ") || line.startsWith("summary: "))
                showing.instructions = line.mid(line.indexOf(' ') + 1).split(' ').value(0).toDouble();
          profile.remove();  // several megabytes each
        }
        delete it->process;
        it = running.erase(it);
      }
    }
  }
  std::sort(showings.begin(), showings.end(), [callgrind](const TShowing& a, const TShowing& b) {
    return callgrind ? a.instructions > b.instructions : a.ms > b.ms;
  });
  std::vector<double> times;
  int overFrame = 0, notShown = 0;
  for (const TShowing& s : showings) {
    if (s.ms < 0) {
      ++notShown;
      std::printf("  %4d %-44s not shown\n", s.screen, qPrintable(s.className));
      continue;
    }
    times.push_back(s.ms);
    if (!callgrind && s.ms > 16) ++overFrame;
    std::printf("  %4d %-44s %8.3f ms, processor %8.3f ms", s.screen, qPrintable(s.className), s.ms, s.cpuMs);
    if (callgrind) std::printf(", %7.1f million instructions", s.instructions / 1e6);
    if (s.landed != s.screen) std::printf(" (showed %d)", s.landed);
    std::printf("\n");
  }
  state.counters["screens"] = static_cast<double>(showings.size());
  state.counters["not_shown"] = notShown;
  state.counters["median_ms"] = Median(times);
  if (!showings.empty()) {
    state.counters["slowest_screen"] = showings.front().screen;
    state.counters[callgrind ? "slowest_instructions_M" : "slowest_ms"] =
        callgrind ? showings.front().instructions / 1e6 : showings.front().ms;
  }
  if (!callgrind) state.counters["over_16ms"] = overFrame;
  double load[1] = {0};
  if (getloadavg(load, 1) == 1) state.counters["load"] = load[0];
}

// A Tab from one field of the entry screen to the next, as the keyboard sends it.
void Tab(benchmark::State& state) {
  OpenWindow();
  Show(3152);
  g_form->activateWindow();
  QApplication::processEvents();
  QWidget* first = QApplication::focusWidget();
  if (!first) {
    state.SkipWithError("no field has the focus");
    return;
  }
  for (auto _ : state) {
    QWidget* from = QApplication::focusWidget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(from, &press);
    QApplication::sendEvent(from, &release);
    QApplication::processEvents();
    if (QApplication::focusWidget() == from) {
      state.SkipWithError("the Tab did not move the focus");
      break;
    }
  }
}

long ResidentKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

// The resident size after 1,000 switches round the three screens, against the size before: a
// screen left gives back what it took.
void ResidentSize(benchmark::State& state) {
  OpenWindow();
  const int screens[] = {3152, 801, 802};
  for (int i = 0; i < 30; ++i) Show(screens[i % 3]);
  const long before = ResidentKilobytes();
  const size_t heapBefore = mallinfo2().uordblks;
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i) Show(screens[i % 3]);
  const long after = ResidentKilobytes();
  const size_t heapAfter = mallinfo2().uordblks;
  const double switches = 1000.0 * static_cast<double>(state.iterations());
  state.counters["rss_before_MB"] = before / 1024.0;
  state.counters["rss_after_MB"] = after / 1024.0;
  state.counters["growth_kB_per_switch"] = (after - before) / switches;
  // The bytes the program holds on the heap (the resident size also counts the allocator's free
  // pages it has not handed back).
  state.counters["heap_growth_B_per_switch"] =
      (static_cast<double>(heapAfter) - static_cast<double>(heapBefore)) / switches;
}

// The running estimate alone, as the frame runs it on a question screen.
void RunningEstimate(benchmark::State& state) {
  OpenWindow();
  for (auto _ : state) {
    RecalcDerivedFields();
    CalcTaxEstimate();
    benchmark::DoNotOptimize(GetFieldVal(91));
  }
}

void CreateScreen(benchmark::State& state, const QString& className) {
  OpenWindow();
  for (auto _ : state) {
    TChildForm* screen = CreateScreenByClassName(className, g_form);
    if (!screen) {
      state.SkipWithError("no such screen");
      break;
    }
    state.PauseTiming();
    delete screen;
    state.ResumeTiming();
  }
}

void RegisterAll(const QString& self) {
  const std::pair<const char*, int> kinds[] = {
      {"Entry", 3152}, {"Table", 1402}, {"Worksheet", 302}, {"YesNo", 801}, {"Summary", 2701}};
  for (const auto& [fromName, from] : kinds)
    for (const auto& [toName, to] : kinds)
      if (from != to)
        benchmark::RegisterBenchmark((std::string("Switch/") + fromName + "To" + toName).c_str(), Switch, from, to)
            ->Unit(benchmark::kMillisecond);
  // A screen of each later section, to and from each kind: the largest table screen of the
  // business items (the business expenses), a depreciation worksheet, and the capital gains
  // screens of an asset (its entry screen, a detail screen, the summary of calculations) and the
  // table of method choices.
  const std::pair<const char*, int> sections[] = {{"BusinessExpenses", 1708}, {"Depreciation", 1751},
                                                  {"CGTAssetEntry", 2035},    {"CGTDetail", 2036},
                                                  {"CGTCalculation", 2040},   {"CGTChoiceTable", 2103}};
  for (const auto& [sectionName, section] : sections)
    for (const auto& [kindName, kind] : kinds) {
      benchmark::RegisterBenchmark((std::string("Switch/") + kindName + "To" + sectionName).c_str(), Switch, kind,
                                   section)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((std::string("Switch/") + sectionName + "To" + kindName).c_str(), Switch, section,
                                   kind)
          ->Unit(benchmark::kMillisecond);
    }
  // The first showing after the start: each kind, the managed funds question (301), the progressive summary
  // (350), the download status (324), the prior year deductions (3511) and the downloaded information-only
  // data (360).
  for (const auto& [name, screen] :
       std::initializer_list<std::pair<const char*, int>>{{"Entry", 3152},
                                                          {"Table", 1402},
                                                          {"Worksheet", 302},
                                                          {"YesNo", 801},
                                                          {"Summary", 2701},
                                                          {"ManagedFunds301", 301},
                                                          {"ProgressiveSummary350", 350},
                                                          {"DownloadStatus324", 324},
                                                          {"PriorYearDeductions3511", 3511},
                                                          {"InformationOnly360", 360}})
    benchmark::RegisterBenchmark((std::string("FirstShowing/") + name).c_str(), FirstShowing, screen, self, true)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  // The same without the fonts prepared behind the first screen (PrepareScreenFonts), the measure
  // of that preparation.
  for (const auto& [name, screen] : std::initializer_list<std::pair<const char*, int>>{
           {"Entry", 3152}, {"Table", 1402}, {"Summary", 2701}, {"ProgressiveSummary350", 350}})
    benchmark::RegisterBenchmark((std::string("FirstShowingFontsUnprepared/") + name).c_str(), FirstShowing, screen,
                                 self, false)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  // Every number of the screen table and of the capital gains factory, a process each.
  benchmark::RegisterBenchmark("FirstShowing/EveryScreen", FirstShowingEveryScreen, self)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Tab/EntryScreen", Tab)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ResidentSize/1000Switches", ResidentSize)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("RunningEstimate", RunningEstimate)->Unit(benchmark::kMillisecond);
  for (const char* name : {"TQ03_08",
                           "TQ03_08a",
                           "TQ03_09",
                           "TQ01_02",
                           "TQ01_03",
                           "TQ01_05",
                           "TQ02_01",
                           "TQ02_02",
                           "TQ02_03a",
                           "TQ06_01",
                           "TQ06_03",
                           "TQ06_06",
                           "TQ06_08",
                           "TQSuperLumpSum01",
                           "TQSuperLumpSum02",
                           "TQSuperLumpSum03",
                           "TQ15_09",
                           "TQ15_14",
                           "TQ09_02",
                           "TQ17_02",
                           "TQ10_05",
                           "TQ10_08",
                           "TQManagedFunds02",
                           "TEmployeeShareSchemes_02",
                           "TQ14_08",
                           "TQForeignIncome_01",
                           "TQ19_02",
                           "TQ19_04",
                           "TQIncomeTestsIntro_01",
                           "TQTotalFringeBenefitAmount_01",
                           "TQTotalFringeBenefitAmount_02",
                           "TQEmployerSuperContributions_02",
                           "TQTaxFreeGovernmentPensions_02",
                           "TQTargetForeignIncome_02",
                           "TQNetFinancialInvestmentLoss_02",
                           "TQNetRentalPropertyLoss_02",
                           "TQChildSupportYouPaid_02",
                           "TQIncomeTestsSummary_01",
                           "TQIncomeTestReview_01",
                           "TQIncomeTestReview_02",
                           "TSecurityLockout",
                           "TDividends_NonResident",
                           "TQFTBCGTWrongVersion"}) {
    const QString className = QString::fromLatin1(name);
    const std::string label = "Create/" + className.toStdString();
    benchmark::RegisterBenchmark(label.c_str(), [className](benchmark::State& state) {
      CreateScreen(state, className);
    })->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  PrepareProgramHeap();  // the program's heap, as its main() prepares it
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallProgramStyle();          // the program's own style, as its main() installs it
  InstallAccessibleInterfaces();  // and what a screen reader hears of its widgets
  QTemporaryDir settings;
  SetSettingsFolder(settings.path());
  TSilentMessages messages;
  SetMessageService(&messages);
  SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--first-showing=", 16) == 0) FirstShowingProcess(std::atoi(argv[i] + 16));
  RegisterAll(QCoreApplication::applicationFilePath());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_form) {
    DataModified = false;
    g_form->close();
    delete g_form;
  }
  return 0;
}
