#include "FontConfigLoad.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

namespace {
// Whether the application object has been made, and whether it draws (a QGuiApplication).
enum class TApplication { Awaited, Drawing, None };

// The one font thread of the process and what it waits for.
struct TFontThread {
  std::mutex mutex;
  std::condition_variable applicationMade;
  TApplication application = TApplication::Awaited;
  pthread_t thread{};
  bool started = false;
};

TFontThread& FontThread() {
  static TFontThread fontThread;
  return fontThread;
}

void SetApplication(TApplication application) {
  TFontThread& t = FontThread();
  {
    std::lock_guard lock(t.mutex);
    if (t.application != TApplication::Awaited) return;
    t.application = application;
  }
  t.applicationMade.notify_one();
}

// Called by the application object as it is made, once its connection to the display (and with it
// the toolkit's font database) exists, before the rest of its making.
void AtApplication() {
  SetApplication(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? TApplication::Drawing
                                                                              : TApplication::None);
}

void* ReadFonts(void*) {
  FcInit();
  TFontThread& t = FontThread();
  std::unique_lock lock(t.mutex);
  t.applicationMade.wait(lock, [&t] { return t.application != TApplication::Awaited; });
  const bool drawing = t.application == TApplication::Drawing;
  lock.unlock();
  // The toolkit fills its font database from the configuration once, for every thread, the first
  // time anything asks it for a font.
  if (drawing) QFontDatabase::families();
  return nullptr;
}

// Waits for the thread; called before the application object goes too, so that the thread never
// fills a font database that is being taken down.
void JoinFontThread() {
  TFontThread& t = FontThread();
  if (!t.started) return;
  SetApplication(TApplication::None);  // no application object made by now: none to wait for
  pthread_join(t.thread, nullptr);
  t.started = false;
}

// Every processor this process may run on but the one the window's thread runs on now; false
// where there is no other.
bool OtherProcessors(cpu_set_t& others) {
  CPU_ZERO(&others);
  const int own = sched_getcpu();
  if (own < 0 || sched_getaffinity(0, sizeof others, &others) != 0) return false;
  CPU_CLR(own, &others);
  return CPU_COUNT(&others) > 0;
}
}  // namespace

TFontConfigLoad::TFontConfigLoad() {
  TFontThread& t = FontThread();
  if (t.started || std::getenv("QIVO_FONTS_ON_MAIN")) return;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  cpu_set_t others;
  if (!std::getenv("QIVO_FONTS_ANY_PROCESSOR") && OtherProcessors(others))
    pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
  t.started = pthread_create(&t.thread, &attributes, ReadFonts, nullptr) == 0;
  pthread_attr_destroy(&attributes);
  // Without a thread the toolkit reads the configuration on the window's thread as it first needs it.
  if (!t.started) return;
  qAddPreRoutine(AtApplication);  // at once where the application object exists already
  qAddPostRoutine(JoinFontThread);
}

TFontConfigLoad::~TFontConfigLoad() { Wait(); }

void TFontConfigLoad::Wait() { JoinFontThread(); }
