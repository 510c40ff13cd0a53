#pragma once
// The system's font configuration read, and the toolkit's font database filled from it, on a
// thread of its own while the application object is made. The first text the program draws (the
// splash's) needs both: the configuration's files parsed and the caches of the installed fonts
// read (about 28 million instructions), then every installed font listed into the toolkit's
// database (about 7 million), work the window's thread would otherwise do before the splash can be
// shown. The configuration is the process's own and the database the toolkit's one for every
// thread, so the window's thread finds both ready and reads neither again. The database is filled
// once the application object has connected to the display (the toolkit's database belongs to
// that connection), while the application object's making goes on.
//
// The thread is kept off the processor the window's thread runs on as it starts: a new thread is
// often put beside the thread that made it, and the two would then take turns on one processor
// while others stand idle. StartupBench's pair:3 starts the program with all of it done on the
// window's thread, pair:4 with the thread wherever the system puts it (docs/performance.md).

#include <pthread.h>

class TFontConfigLoad {
 public:
  // Starts the thread; with QIVO_FONTS_ON_MAIN set in the environment it does nothing and the
  // toolkit reads the configuration on the window's thread as it first needs it; with
  // QIVO_FONTS_ANY_PROCESSOR the thread goes wherever the system puts it (both kept for the
  // benchmark that measures each way). One thread a process: a second loader does nothing.
  TFontConfigLoad();
  // Waits for the thread.
  ~TFontConfigLoad();
  TFontConfigLoad(const TFontConfigLoad&) = delete;
  TFontConfigLoad& operator=(const TFontConfigLoad&) = delete;

  // Waits until the configuration is read and the database filled: called before the first text
  // is measured or drawn, so that the window's thread never reads a second configuration beside
  // it. The application object waits for the thread too as it goes, whatever way the program ends.
  void Wait();
};
