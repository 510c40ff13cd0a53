#include "Accessibility.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform's own screen is 800 x 800; the tests' desktop is a common one, 1280 x
  // 1024 at 96 dots an inch, on which the program's window has its start size (a test that needs
  // another screen names its own configuration).
  QTemporaryDir screens;
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.isValid()) {
    const QString config = screens.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(R"({"screens": [{"name": "tests", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") > 0) {
      file.close();
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
  }
  QApplication app(argc, argv);
  InstallTestSeams();
  InstallAccessibleInterfaces();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
