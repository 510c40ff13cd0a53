// The bare window that StartupBench measures the program's start against: the program's splash,
// then a QMainWindow holding a table of 100 rows shown in its place. It ends as soon as the window
// is shown. Started with QIVO_START_NS (the monotonic clock when the parent started it), it writes
// the time and the page faults that went before main() (Support/StartMarks.h).

#include "About.h"
#include "Splash.h"
#include "StartMarks.h"

#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableWidget>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const qivo_start_marks::TMark atMain = qivo_start_marks::Now();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ShowSplash();
  QMainWindow window;
  auto* table = new QTableWidget(100, 5, &window);
  for (int r = 0; r < 100; ++r)
    for (int c = 0; c < 5; ++c)
      table->setItem(r, c, new QTableWidgetItem(QStringLiteral("Row %1 column %2").arg(r).arg(c)));
  window.setCentralWidget(table);
  window.resize(1000, 700);
  window.show();
  QApplication::processEvents();
  // The program frees its splash when its first screen is shown.
  delete SplashForm.data();
  QApplication::processEvents();
  const bool shown = window.isVisible() && table->isVisible();
  if (const QByteArray started = qgetenv("QIVO_START_NS"); !started.isEmpty())
    qivo_start_marks::PrintMarks(atMain, started.toLongLong());
  std::fflush(nullptr);
  std::_Exit(shown ? 0 : 1);
}
