/*
 * Runs the start-up steps in order: tax tables, worksheet classes, splash, main window, print
 * hooks.
 */
#include "ProgramStart.h"

#include "Print/PrintScreenHooks.h"
#include "ProgramWiring.h"
#include "Splash.h"
#include "TaxBrackets.h"
#include "WorksheetClasses.h"

TMainForm* StartProgramWindow() {
  BuildTaxBracketTables();
  InstallWorksheetClasses();
  ShowSplash();
  TMainForm* form = CreateMainWindow();
  InstallPrintScreenHooks();
  return form;
}
