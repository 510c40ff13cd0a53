#pragma once
// The system's font configuration read on a thread of its own while the application object
// connects to the display. The first text the program draws (the splash's) needs the font
// configuration: its files parsed and the caches of the installed fonts read, about 28 million
// instructions that the window's thread would otherwise run before the splash can be shown, while
// the application object's connection to the display mostly waits. The configuration is the
// process's own, shared by every thread, so the toolkit finds it loaded and does not read it again.
// The thread is kept off the processor the window's thread runs on as it starts: a new thread is
// often put beside the thread that made it, and the two would then take turns on one processor
// while others stand idle. StartupBench's pair:3 starts the program with the configuration read on
// the window's thread, pair:4 with the thread wherever the system puts it (docs/performance.md).

#include <pthread.h>

class TFontConfigLoad {
 public:
  // Starts the thread; with QIVO_FONTS_ON_MAIN set in the environment it does nothing and the
  // toolkit reads the configuration on the window's thread as it first needs it; with
  // QIVO_FONTS_ANY_PROCESSOR the thread goes wherever the system puts it (both kept for the
  // benchmark that measures each way).
  TFontConfigLoad();
  // Waits for the thread.
  ~TFontConfigLoad();
  TFontConfigLoad(const TFontConfigLoad&) = delete;
  TFontConfigLoad& operator=(const TFontConfigLoad&) = delete;

  // Waits until the configuration is read: called before the first text is measured or drawn, so
  // that the window's thread never reads a second one beside it.
  void Wait();

 private:
  pthread_t FThread{};
  bool FStarted = false;
};
