// What StartupBench measures the program's start against: a bare Qt window showing the program's
// splash. The application object, the program's own splash (its code, as the program shows it),
// then an empty QMainWindow shown behind it, and the splash freed once the window has been
// painted, as the program frees it at its first tick after its window has been painted behind the
// splash. So the splash is on the screen as the program's is, not shown and freed before the event
// loop ever puts it there. Nothing else: no style, no configuration, no content in the window.
// StartupBench ends it as soon as the window is painted (Support/FirstPaintProbe.cpp).

#include "About.h"
#include "Splash.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

namespace {
// Frees the splash in the round of the event loop after the window's first painting.
class TFreeSplashWhenPainted : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, [] {
        SplashForm->hide();
        delete SplashForm.data();
      });
    }
    return false;
  }
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ShowSplash();
  QMainWindow window;
  window.resize(1000, 700);
  TFreeSplashWhenPainted freeSplash;
  window.installEventFilter(&freeSplash);
  window.show();
  return app.exec();
}
