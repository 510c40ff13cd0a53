// Loaded by StartupBench into the processes whose start it measures (LD_PRELOAD), so that each
// runs its own unchanged main(): the program itself (build/bin/qivo) and the bare window. It
// watches the start to what a person sees and can use, and ends the process, with exit status 0,
// once the event loop has been idle for a while (QIVO_SETTLE_MS, 300 ms unless set) after the
// first painting of a widget of the class named by QIVO_END_AT_PAINT (the program's first
// interview screen, the bare window's main window) or of a widget inside one. It writes for the
// parent that started it at QIVO_START_NS (its monotonic clock), each from that start:
// - "painted": the end of that first painting (the next event the event loop hands out);
// - "final": the first screen's final picture on the X server: the end of the last round of the
//   event loop after the first painting that painted anything of that window, exposed it or hid
//   the splash (a widget of the class QIVO_SPLASH_CLASS), followed by a round trip to the server,
//   so that what was sent is on it;
// - "idle": the first time after the first painting that the event loop waits for events (it
//   polls with a timeout, nothing left to do);
// - "longest": the longest stretch of work between two polls of the event loop from the end of the
//   first painting to that idle, in which a key or a click waits ("stretches": how many there were);
// and the time and the page faults that went before the application object was made
// ("before-main", "faults-before-main": the libraries loaded and relocated, the static
// initialisers, main()'s first lines) and the part of them since this library's own initialiser,
// which runs after those of the libraries and before the program's own ("static-init",
// "faults-static-init").
// Under `valgrind --tool=callgrind --collect-atstart=no` the work from the end of the first
// painting to that idle is counted, one profile a stretch ("stretch <n>").
// The polls are seen through the poll function of the main thread's GLib context, on which Qt's
// event dispatcher runs (Qt's default on this system; without it the process ends at once with
// status 2).
// The program waits two seconds with its splash up before it shows the interview (its first timer
// tick): that pause is its own and is not measured, the tick comes as soon as the main window has
// been painted once (behind the splash, as the program paints it while it waits).

#include <dlfcn.h>
#include <sys/resource.h>
#include <xcb/xcb.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(label) ((void)(label))
#endif

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace {
struct TMark {
  long long ns = 0;
  long faults = 0;  // minor and major
};

long long NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

TMark Now() {
  TMark m;
  m.ns = NowNs();
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  m.faults = u.ru_minflt + u.ru_majflt;
  return m;
}

// GLib's main loop, reached through the library Qt has loaded (opaque: the probe passes its
// arguments on untouched).
struct GMainContext;
struct GPollFD;
using TPollFunc = int (*)(GPollFD* fds, unsigned int count, int timeout);

TMark g_atLoad;
TMark g_atApplication;
long long g_settleNs = 300 * 1000000LL;
bool g_hastened = false;
// The first painting, and its end.
bool g_painted = false;
long long g_paintedNs = 0;
// The first screen's window, once painted, and the splash while it shows.
QPointer<QWidget> g_window;
// Something of the window was painted or exposed, or the splash went, in this round.
bool g_pictureChanged = false;
long long g_finalNs = 0;
// The polls: when the last one returned, the stretches between them since the first painting.
TPollFunc g_poll = nullptr;
long long g_polledNs = 0;
long long g_idleNs = 0;
long long g_longestNs = 0;
int g_stretches = 0;
long long g_quietSinceNs = 0;
// An event was handed out since the last poll.
bool g_worked = false;

// A round trip to the X server: every request sent before it has been carried out.
void SyncWithServer() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* connection = x11->connection();
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

[[noreturn]] void Report() {
  const long long started = qgetenv("QIVO_START_NS").toLongLong();
  if (started)
    std::printf(
        "painted %lld\nfinal %lld\nidle %lld\nlongest %lld\nstretches %d\nbefore-main %lld\nstatic-init %lld\n"
        "faults-before-main %ld\nfaults-static-init %ld\n",
        g_paintedNs - started, std::max(g_finalNs, g_paintedNs) - started, g_idleNs - started, g_longestNs, g_stretches,
        g_atApplication.ns - started, g_atApplication.ns - g_atLoad.ns, g_atApplication.faults,
        g_atApplication.faults - g_atLoad.faults);
  std::fflush(nullptr);
  std::_Exit(0);
}

// The end of the round of the event loop in which the first painting was: the next event the
// event loop hands out, or its next poll.
void EndFirstPainting() {
  if (g_paintedNs) return;
  g_paintedNs = NowNs();
  g_polledNs = g_paintedNs;
  CALLGRIND_TOGGLE_COLLECT;
}

int Poll(GPollFD* fds, unsigned int count, int timeout) {
  long long now = NowNs();
  if (g_painted) {
    EndFirstPainting();
    if (!g_idleNs) {
      g_longestNs = std::max(g_longestNs, now - g_polledNs);
      ++g_stretches;
      const QByteArray label = "stretch " + QByteArray::number(g_stretches);
      CALLGRIND_DUMP_STATS_AT(label.constData());
      if (timeout != 0) CALLGRIND_TOGGLE_COLLECT;  // the first idle: counted no further
    }
    if (g_pictureChanged) {
      g_pictureChanged = false;
      SyncWithServer();
      now = g_finalNs = NowNs();
    }
    if (g_worked) {
      g_worked = false;
      g_quietSinceNs = 0;
    }
    if (timeout != 0) {
      if (!g_idleNs) g_idleNs = now;
      if (!g_quietSinceNs) g_quietSinceNs = now;
      if (now - g_quietSinceNs >= g_settleNs) Report();
      // Waits no longer than the rest of the quiet time.
      const int rest = static_cast<int>((g_settleNs - (now - g_quietSinceNs)) / 1000000) + 1;
      timeout = timeout < 0 ? rest : std::min(timeout, rest);
    } else {
      g_quietSinceNs = 0;
    }
  }
  const int ready = g_poll(fds, count, timeout);
  g_polledNs = NowNs();
  if (ready != 0) g_quietSinceNs = 0;  // something to do: the quiet starts again at the next wait
  return ready;
}

bool InstallPoll() {
  using TDefault = GMainContext* (*)();
  using TGet = TPollFunc (*)(GMainContext*);
  using TSet = void (*)(GMainContext*, TPollFunc);
  const auto contextDefault = reinterpret_cast<TDefault>(dlsym(RTLD_DEFAULT, "g_main_context_default"));
  const auto getPoll = reinterpret_cast<TGet>(dlsym(RTLD_DEFAULT, "g_main_context_get_poll_func"));
  const auto setPoll = reinterpret_cast<TSet>(dlsym(RTLD_DEFAULT, "g_main_context_set_poll_func"));
  if (!contextDefault || !getPoll || !setPoll) return false;
  GMainContext* context = contextDefault();
  g_poll = getPoll(context);
  if (!g_poll) return false;
  setPoll(context, Poll);
  return true;
}

class TProbe : public QObject {
 public:
  TProbe(QByteArray endClass, QByteArray splashClass)
      : FEndClass(std::move(endClass)), FSplashClass(std::move(splashClass)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    g_worked = true;
    // The painting round (the window's whole image, flushed) is over when the event loop hands
    // out its next event: the program's work behind its first screen may come next, in the same
    // round of posted events, and is no part of the painting.
    if (g_painted && IsFromTheEventLoop(type)) EndFirstPainting();
    if (g_painted && type == QEvent::Expose && g_window && watched == g_window->windowHandle()) g_pictureChanged = true;
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (type == QEvent::Show && widget->isWindow() && widget->inherits(FSplashClass.constData()))
      connect(widget, &QObject::destroyed, this, [] { g_pictureChanged = g_painted; });
    if (type == QEvent::Hide && widget->isWindow() && widget->inherits(FSplashClass.constData()))
      g_pictureChanged = g_painted;
    if (type != QEvent::Paint) return false;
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
    if (g_painted && widget->window() == g_window) g_pictureChanged = true;
    if (!g_painted && IsOrIsInside(widget, FEndClass)) {
      g_painted = true;
      g_window = widget->window();
      g_pictureChanged = true;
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
  QByteArray FSplashClass;
};

void AtApplication() {
  g_atApplication = Now();
  const QByteArray endClass = qgetenv("QIVO_END_AT_PAINT");
  if (endClass.isEmpty()) return;
  if (const int settle = qEnvironmentVariableIntValue("QIVO_SETTLE_MS"); settle > 0) g_settleNs = settle * 1000000LL;
  if (!InstallPoll()) {
    std::fprintf(stderr, "the probe needs Qt's event dispatcher on GLib's main loop\n");
    std::_Exit(2);
  }
  QByteArray splashClass = qgetenv("QIVO_SPLASH_CLASS");
  if (splashClass.isEmpty()) splashClass = "TAboutForm";
  auto* probe = new TProbe(endClass, splashClass);
  probe->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(probe);
}

[[gnu::constructor]] void AtLoad() {
  g_atLoad = Now();
  qAddPreRoutine(AtApplication);
}
}  // namespace
