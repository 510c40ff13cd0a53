// The program's start to its first screen shown, as StartupBench's PairedStart measures it: a
// process of its own, with the program's image (its libraries and every screen) and nothing
// else, doing what the program's main() does before its event loop (the heap prepared before the
// static initialisers, the application object and its style, the configuration, the one-program
// claim, the tax tables, the worksheet classes, the splash and the main window shown) followed
// by the first timer tick, which shows the interview's first screen (the update screen). It ends
// as soon as that screen is shown, with exit status 0. The 2 s that the program waits for that
// tick, with its splash up, is its own pause and is not counted. Started with QIVO_START_NS (the
// monotonic clock when the parent started it), it writes the time and the page faults that went
// before main() (StartMarks.h).

#include "FrameWnd.h"
#include "MainForm.h"
#include "ProgramConfig.h"
#include "ProgramHeap.h"
#include "ProgramStyle.h"
#include "ProgramWiring.h"
#include "Screens/Print/PrintScreenHooks.h"
#include "SilentMessages.h"
#include "SingleInstance.h"
#include "SourcePaths.h"
#include "Splash.h"
#include "StartMarks.h"
#include "TaxBrackets.h"
#include "WorksheetClasses.h"

#include <QApplication>
#include <memory>

namespace {
// As the program's main.cpp does; right after the mark of the first initialiser (101).
[[gnu::constructor(102)]] void PrepareHeapBeforeInitialisers() { PrepareProgramHeap(); }
}  // namespace

int main(int argc, char** argv) {
  const qivo_start_marks::TMark atMain = qivo_start_marks::AtMain();
  QApplication app(argc, argv);
  InstallProgramStyle();
  TSilentMessages messages;
  SetMessageService(&messages);
  ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
  auto single = std::make_unique<TSingleInstance>();
  if (single->Claim() != TSingleInstance::TClaim::Claimed) return 2;
  BuildTaxBracketTables();
  InstallWorksheetClasses();
  ShowSplash();
  TMainForm* form = CreateMainWindow();
  InstallPrintScreenHooks();
  form->show();
  QApplication::processEvents();
  form->FirstTimerTick();
  QApplication::processEvents();
  const bool shown = FrameWnd && FrameWnd->CurrentScreen() && FrameWnd->CurrentScreen()->isVisible();
  qivo_start_marks::EndStart(atMain, shown);
}
