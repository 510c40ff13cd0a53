#pragma once
// The system's font configuration read on a thread of its own while the application object
// connects to the display. The first text the program draws (the splash's) needs the font
// configuration: its files parsed and the caches of the installed fonts read, about 28 million
// instructions that the window's thread would otherwise run before the splash can be shown, while
// the application object's connection to the display mostly waits. The configuration is the
// process's own, shared by every thread, so the toolkit finds it loaded and does not read it again.
// StartupBench's pair:3 starts the program both ways (docs/performance.md).

#include <thread>

class TFontConfigLoad {
 public:
  // Starts the thread; with QIVO_FONTS_ON_MAIN set in the environment it does nothing and the
  // toolkit reads the configuration on the window's thread as it first needs it (kept for the
  // benchmark that measures both).
  TFontConfigLoad();
  // Waits for the thread.
  ~TFontConfigLoad();
  TFontConfigLoad(const TFontConfigLoad&) = delete;
  TFontConfigLoad& operator=(const TFontConfigLoad&) = delete;

  // Waits until the configuration is read: called before the first text is measured or drawn, so
  // that the window's thread never reads a second one beside it.
  void Wait();

 private:
  std::thread FThread;
};
