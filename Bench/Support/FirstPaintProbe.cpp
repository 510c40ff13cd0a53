// Loaded by StartupBench into the processes whose start it measures (LD_PRELOAD), so that each
// runs its own unchanged main(): the program itself (build/bin/qivo) and the bare window. It ends
// the process, with exit status 0, as soon as the first widget of the class named by
// QIVO_END_AT_PAINT (the program's first interview screen, the bare window's main window), or a
// widget inside one, has been painted, after writing for the parent that started it at QIVO_START_NS (its monotonic
// clock) the time from that start to the end of that painting ("painted"), and the time and the
// page faults that went before the application object was made
// ("before-main", "faults-before-main": the libraries loaded and relocated, the static
// initialisers, main()'s first lines) and the part of them since this library's own initialiser,
// which runs after those of the libraries and before the program's own ("static-init",
// "faults-static-init").
// The program waits two seconds with its splash up before it shows the interview (its first timer
// tick): that pause is its own and is not measured, the tick comes as soon as the main window has
// been painted once (behind the splash, as the program paints it while it waits).

#include <sys/resource.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace {
struct TMark {
  long long ns = 0;
  long faults = 0;  // minor and major
};

TMark Now() {
  TMark m;
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  m.ns = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  m.faults = u.ru_minflt + u.ru_majflt;
  return m;
}

TMark g_atLoad;
TMark g_atApplication;
bool g_painted = false;
bool g_hastened = false;

[[noreturn]] void End() {
  const TMark painted = Now();
  if (const QByteArray started = qgetenv("QIVO_START_NS"); !started.isEmpty())
    std::printf("painted %lld\nbefore-main %lld\nstatic-init %lld\nfaults-before-main %ld\nfaults-static-init %ld\n",
                painted.ns - started.toLongLong(), g_atApplication.ns - started.toLongLong(),
                g_atApplication.ns - g_atLoad.ns, g_atApplication.faults, g_atApplication.faults - g_atLoad.faults);
  std::fflush(nullptr);
  std::_Exit(0);
}

class TProbe : public QObject {
 public:
  explicit TProbe(QByteArray endClass) : FEndClass(std::move(endClass)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The painting round (the window's whole image, flushed) is over when the event loop hands
    // out its next event: the program's work behind its first screen may come next, in the same
    // round of posted events, and is no part of the start.
    if (g_painted && IsFromTheEventLoop(event->type())) End();
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // The program's pause before its interview (its first tick, two seconds) ends as soon as its
    // main window has been painted once: the window is painted behind the splash first, as it is
    // while the program waits, and the interview's first screen after the tick.
    if (!g_hastened)
      if (auto* tick = widget->window()->findChild<QTimer*>(QStringLiteral("Timer1"), Qt::FindDirectChildrenOnly);
          tick && tick->isActive() && tick->interval() == 2000) {
        g_hastened = true;
        QTimer::singleShot(0, tick, [tick] {
          if (tick->isActive() && tick->interval() == 2000) tick->start(0);
        });
      }
    if (!g_painted && IsOrIsInside(widget, FEndClass)) {
      g_painted = true;
      QTimer::singleShot(0, qApp, [] { End(); });  // should nothing be posted after it
    }
    return false;
  }

  // Events only the event loop delivers (posted, timers, the window system's): none comes while a
  // window is painted, which sends its widgets their paint, move and resize events itself.
  static bool IsFromTheEventLoop(QEvent::Type type) {
    switch (type) {
      case QEvent::Timer:
      case QEvent::MetaCall:
      case QEvent::UpdateRequest:
      case QEvent::LayoutRequest:
      case QEvent::DeferredDelete:
      case QEvent::Expose:
      case QEvent::SockAct: return true;
      default: return type >= QEvent::User && type <= QEvent::MaxUser;
    }
  }

  // A screen is covered whole by its own scroll box: what is painted of it is what is inside it.
  static bool IsOrIsInside(const QWidget* widget, const QByteArray& className) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
      if (w->inherits(className.constData())) return true;
    return false;
  }

 private:
  QByteArray FEndClass;
};

void AtApplication() {
  g_atApplication = Now();
  const QByteArray endClass = qgetenv("QIVO_END_AT_PAINT");
  if (endClass.isEmpty()) return;
  auto* probe = new TProbe(endClass);
  probe->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(probe);
}

[[gnu::constructor]] void AtLoad() {
  g_atLoad = Now();
  qAddPreRoutine(AtApplication);
}
}  // namespace
