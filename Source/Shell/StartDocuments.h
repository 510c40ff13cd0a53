#pragma once
// The compiled-in documents that the main window and its first screen read whole before the first
// paint (the two menu documents and the screen table) are read on a thread of their own while the
// splash is made and shown: the splash keeps the program's own thread busy with the fonts for
// several times as long as the reading takes. Each document is still read once, by whoever comes
// first: one that the main window asks for while the thread reads it waits for it, and one that
// the thread could not read is read again where it is asked for, which reports why.
//
//   { TStartDocumentsReader reading;  ShowSplash(); }   // the reading has ended here
//
// With QIVO_DOCUMENTS_IN_LINE set in the environment nothing is read ahead: StartupBench's pair:3
// starts the program both ways (docs/performance.md).

#include <thread>

class TStartDocumentsReader {
 public:
  TStartDocumentsReader();
  // Waits for the reading to end.
  ~TStartDocumentsReader();
  TStartDocumentsReader(const TStartDocumentsReader&) = delete;
  TStartDocumentsReader& operator=(const TStartDocumentsReader&) = delete;

 private:
  std::thread FThread;
};
