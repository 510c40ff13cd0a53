// What StartupBench measures the program's start against: a bare Qt window showing the program's
// splash. The application object, the program's own splash (its code, as the program shows it),
// then an empty QMainWindow shown in its place and the splash freed, as the program frees it when
// its first screen is shown. Nothing else: no style, no configuration, no content in the window.
// StartupBench ends it as soon as the window is painted (Support/FirstPaintProbe.cpp).

#include "About.h"
#include "Splash.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ShowSplash();
  QMainWindow window;
  window.resize(1000, 700);
  window.show();
  delete SplashForm.data();
  return app.exec();
}
