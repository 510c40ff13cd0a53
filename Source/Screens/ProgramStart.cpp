#include "ProgramStart.h"

#include "Print/PrintScreenHooks.h"
#include "ProgramWiring.h"
#include "Splash.h"
#include "StartDocuments.h"
#include "TaxBrackets.h"
#include "WorksheetClasses.h"

TMainForm* StartProgramWindow() {
  BuildTaxBracketTables();
  InstallWorksheetClasses();
  {
    const TStartDocumentsReader documents;
    ShowSplash();
  }
  TMainForm* form = CreateMainWindow();
  InstallPrintScreenHooks();
  return form;
}
