// qivo 2010: prepare, check, print, save and lodge an individual income tax return.

#include "About.h"
#include "Accessibility.h"
#include "AppMessages.h"
#include "ComputerInfo.h"
#include "ExeVersion.h"
#include "FontConfigLoad.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "MessageService.h"
#include "Navigator.h"
#include "ProgramConfig.h"
#include "ProgramHeap.h"
#include "ProgramStart.h"
#include "ProgramStyle.h"
#include "QtFileDialogService.h"
#include "QtMessageService.h"
#include "ShortcutsInTurn.h"
#include "SingleInstance.h"
#include "Splash.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {
// Exceptions that reach the event loop are shown and logged, never dropped.
class TQivoApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (...) {
      TQivoExceptionHandler::HandleCurrentException();
      return false;
    }
  }
};

// The heap is prepared before the program's own static initialisers run, so that what they
// allocate comes from it too (ProgramHeap.h).
[[gnu::constructor(101)]] void PrepareHeapBeforeInitialisers() { PrepareProgramHeap(); }

void PrintUsage() {
  std::printf(
      "Usage: qivo [/S] [/V] [--help] [--version]\n"
      "Prepare, check, print, save and lodge an individual income tax return for 2009-10.\n\n"
      "  /V         vision-impaired mode\n"
      "  /S         switch the helpdesk mode off (helpdesk build)\n"
      "  --help     show this text and end\n"
      "  --version  show the program's version and end\n");
}
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintUsage();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      QCoreApplication core(argc, argv);  // the program's own file is known through it
      std::printf("qivo 2010 %s\n", qPrintable(TExeVersion(TExeVersion::OwnFileName()).FileVersion));
      return 0;
    }
  }

  // Read beside the application object's connection to the display (FontConfigLoad.h).
  TFontConfigLoad fontConfig;
  TQivoApplication app(argc, argv);
  // Before anything lets the events run: the screen reader's own key filter, installed as a reader
  // is found, must come before this rule's (ShortcutsInTurn.h).
  MatchShortcutsInTurn();
  // The program's style, before any window.
  InstallProgramStyle();
  // What a screen reader hears of the program's own widgets.
  InstallAccessibleInterfaces();
  TQtMessageService messages;
  SetMessageService(&messages);
  TQtFileDialogService dialogs;
  SetFileDialogService(&dialogs);
  // The configuration is checked whole before anything else: a missing key refuses the start,
  // not every save of a return typed in full.
  try {
    ProgramConfig::Load();
  } catch (const EProgramConfigError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    ShowMessageRequest({QString::fromStdString(e.what()), {}, mtError, mbOK, mbOK});
    return 1;
  }
  // One program per user: a second start raises the running program's window, and a start that
  // can do neither says why.
  TSingleInstance single;
  switch (single.Claim()) {
    case TSingleInstance::TClaim::Claimed: break;
    case TSingleInstance::TClaim::RaisedRunning: return 0;
    case TSingleInstance::TClaim::Failed:
      std::fprintf(stderr, "%s\n", qPrintable(single.ErrorText()));
      ShowMessageRequest({single.ErrorText(), {}, mtError, mbOK, mbOK});
      return 1;
  }

  fontConfig.Wait();
  TMainForm* form = StartProgramWindow();
  single.SetRaiseHandler([form] {
    form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    form->show();
    form->raise();
    form->activateWindow();
  });
  form->show();
  const int result = app.exec();
  delete form;

  // Finalisations.
  delete SplashForm.data();
  TUIMenuBars::FreeMRUActions();
  TQivoNavigatorData::ReleaseInstance();
  TCGTNavigatorData::ReleaseInstance();
  WindowsVersionText.clear();
  PhysicalMemoryKB.clear();
  return result;
}
