/*
 * Passes a print request to whichever function the program has installed, and in RunPrintRequest
 * carries one out on a data module. The data is loaded first, then the report system gets
 * callbacks and a destination, and its Execute calls back to print the pages.
 */
#include "PrintRequest.h"

#include "PrintedFormsDataModule.h"
#include "ProgramHooks.h"

// Held in a function-local static, so it is constructed on first use, whatever order the files are
// initialised in.
TPrintFormsFunction& PrintFormsFunction() {
  static TPrintFormsFunction function;
  return function;
}
const TProgramHookRegistration kPrintFormsSeam("PrintFormsFunction", [] { return bool(PrintFormsFunction()); });

bool PrintForms(const TPrintRequest& request, QString* error) {
  if (!PrintFormsFunction()) {
    if (error) *error = QStringLiteral("Printing is not available in this program.");
    return false;
  }
  return PrintFormsFunction()(request, error);
}

bool RunPrintRequest(TPrintedFormsData& data, const TPrintRequest& request, QString* error) {
  if (request.loadAll) data.LoadAllData();
  if (request.loadCGT) data.LoadCGTData();
  if (!request.downloaded.isEmpty()) data.LoadDownloadedData(request.downloaded);
  data.SetReportProject(request.project == 1 ? 1 : 0);
  TReportSystem& system = data.QivoRvSystem;
  system.OnBeforePrint = [&request](TReportOutput& out) {
    if (request.landscape) out.SetOrientation(TPageOrientation::Landscape);
  };
  system.OnPrint = [&](TReportOutput& out) {
    if (request.onPrint) {
      request.onPrint(data, out);
      return;
    }
    for (const QString& report : request.reports) {
      if (!data.QivoRvProject.SelectReport(report)) continue;
      BoxReportDataTexts(data.QivoRvProject, report);
      data.QivoRvProject.ExecuteReport(report);
    }
  };
  data.RefreshXMLData();
  const TReportDestination dest = system.DefaultDest;
  const QString file = system.OutputFileName;
  if (!request.pdfFile.isEmpty()) {
    system.DefaultDest = TReportDestination::File;
    system.OutputFileName = request.pdfFile;
  }
  // Also runs when Execute throws. The callbacks refer to the request and the data of this call,
  // so they must not outlive it.
  struct TRestore {
    TReportSystem& system;
    TReportDestination dest;
    QString file;
    ~TRestore() {
      system.OnBeforePrint = nullptr;
      system.OnPrint = nullptr;
      system.DefaultDest = dest;
      system.OutputFileName = file;
    }
  } restore{system, dest, file};
  return system.Execute(error);
}
