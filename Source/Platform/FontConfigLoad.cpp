#include "FontConfigLoad.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <cstdlib>

namespace {
void* ReadFontConfiguration(void*) {
  FcInit();
  return nullptr;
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
  if (std::getenv("QIVO_FONTS_ON_MAIN")) return;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  cpu_set_t others;
  if (!std::getenv("QIVO_FONTS_ANY_PROCESSOR") && OtherProcessors(others))
    pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
  FStarted = pthread_create(&FThread, &attributes, ReadFontConfiguration, nullptr) == 0;
  pthread_attr_destroy(&attributes);
  // Without a thread the toolkit reads the configuration on the window's thread as it first needs it.
}

TFontConfigLoad::~TFontConfigLoad() { Wait(); }

void TFontConfigLoad::Wait() {
  if (!FStarted) return;
  pthread_join(FThread, nullptr);
  FStarted = false;
}
