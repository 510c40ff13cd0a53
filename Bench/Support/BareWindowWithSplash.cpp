// What StartupBench measures the program's start against: a bare Qt window showing the program's
// splash. The application object, the program's own splash (its code, as the program shows it),
// then an empty QMainWindow shown in its place and the splash freed, as the program frees it when
// its first screen is shown. Nothing else: no style, no configuration, no content in the window.
// It ends as soon as the window is shown. Started with QIVO_START_NS (the monotonic clock when the
// parent started it), it writes the time and the page faults that went before main()
// (Support/StartMarks.h).

#include "About.h"
#include "Splash.h"
#include "StartMarks.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  const qivo_start_marks::TMark atMain = qivo_start_marks::AtMain();
  QApplication app(argc, argv);
  ShowSplash();
  QMainWindow window;
  window.resize(1000, 700);
  window.show();
  QApplication::processEvents();
  delete SplashForm.data();
  QApplication::processEvents();
  const bool shown = window.isVisible();
  qivo_start_marks::EndStart(atMain, shown);
}
