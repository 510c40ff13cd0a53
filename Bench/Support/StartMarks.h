#pragma once
// Marks of a started process before its main(), for StartupBench and its bare reference: the
// monotonic clock and the page faults taken when the program's own static initialisers begin
// (the first of them, by priority; the libraries' initialisers have run by then) and when main()
// begins. Included once per program, by the source that holds main().

#include <sys/resource.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace qivo_start_marks {
struct TMark {
  long long ns = 0;
  long faults = 0;  // minor and major
};

inline TMark Now() {
  TMark m;
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  m.ns = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  m.faults = u.ru_minflt + u.ru_majflt;
  return m;
}

inline TMark& AtFirstInitialiser() {
  static TMark mark;  // zero-initialised: set by the constructor below before any other
  return mark;
}

[[gnu::constructor(101)]] inline void MarkFirstInitialiser() { AtFirstInitialiser() = Now(); }

// Writes the marks for a parent that started this process at `startedNs` (its monotonic clock):
// "before-main", "static-init" (ns) and "faults-before-main", "faults-static-init".
inline void PrintMarks(const TMark& atMain, long long startedNs) {
  const TMark& init = AtFirstInitialiser();
  std::printf("before-main %lld\nstatic-init %lld\nfaults-before-main %ld\nfaults-static-init %ld\n",
              atMain.ns - startedNs, atMain.ns - init.ns, atMain.faults, atMain.faults - init.faults);
}

// The mark of main()'s beginning, taken first thing; the window is then shown offscreen unless the
// environment chose a platform.
inline TMark AtMain() {
  const TMark mark = Now();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return mark;
}

// Ends the started process at once, with exit status 0 when its window was `shown` (1 if not),
// after writing its marks for a parent that set QIVO_START_NS. Whatever the process holds goes
// with it.
[[noreturn]] inline void EndStart(const TMark& atMain, bool shown) {
  if (const QByteArray started = qgetenv("QIVO_START_NS"); !started.isEmpty()) PrintMarks(atMain, started.toLongLong());
  std::fflush(nullptr);
  std::_Exit(shown ? 0 : 1);
}
}  // namespace qivo_start_marks
