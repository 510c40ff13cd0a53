#include "MessageService.h"
#include "ProgramConfig.h"
#include "QtFileDialogService.h"
#include "QtMessageService.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TQtMessageService messages;
  SetMessageService(&messages);
  TQtFileDialogService dialogs;
  SetFileDialogService(&dialogs);
  try {
    ProgramConfig::Load();
  } catch (const EProgramConfigError& e) {
    ShowMessageRequest({QString::fromStdString(e.what()), {}, mtError, mbOK, mbOK});
    return 1;
  }
  QMainWindow window;
  window.setWindowTitle(ApplicationTitle());
  window.setCentralWidget(new QLabel(QStringLiteral("qivo 2010")));
  window.show();
  return app.exec();
}
