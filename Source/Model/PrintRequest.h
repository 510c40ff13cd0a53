#pragma once
// One entry point for the screens that print a few reports of the printed forms (the lodgment
// receipt, the pre-fill previews, the capital gains worksheets): they describe what to print
// and call PrintForms; the pages open in the preview window, from which the user prints them,
// or go to a PDF file.
//
//   // The lodgment receipt:
//   PrintForms({.reports = {"LodgmentConf"}});
//   // The preview of downloaded data, with the screen's own choice of reports:
//   PrintForms({.loadAll = false, .downloaded = classes,
//               .onPrint = [&](TPrintedFormsData& data, TReportOutput& out) { ... }});
//
// A screen with bound controls stores them first (the interview frame's SaveScreenFields), so
// that what is printed is what the user typed. The printing layer installs the function with
// the program's wiring; without it (a program built without printing) PrintForms reports that
// nothing can be printed.

#include <QString>
#include <QStringList>
#include <functional>

class TPrintedFormsData;
class TReportOutput;

struct TPrintRequest {
  // 0: the return's reports ("PrintScreen.rav"); 1: the information-only reports.
  int project = 0;
  // What the reports read: the whole return, the capital gains sections, and the sections of
  // these pre-fill classes (with the personal details).
  bool loadAll = true;
  bool loadCGT = false;
  QStringList downloaded;
  // The reports printed in order, each from the top of a new page, with framed data texts.
  QStringList reports;
  // Instead of `reports`: the caller prints (select and execute reports of
  // data.QivoRvProject into the output).
  std::function<void(TPrintedFormsData& data, TReportOutput& output)> onPrint;
  // Landscape pages from the first.
  bool landscape = false;
  // Not empty: the pages are written to this PDF file instead of the preview.
  QString pdfFile;
};

// Prints a request; false with the reason (already shown to the user when the preview was to
// open) when it could not.
using TPrintFormsFunction = std::function<bool(const TPrintRequest& request, QString* error)>;
TPrintFormsFunction& PrintFormsFunction();
bool PrintForms(const TPrintRequest& request, QString* error = nullptr);

// Runs a request on a data module (the work PrintForms does): loads, selects the project,
// prints and sends the pages to the destination. The module's report system keeps the pages.
bool RunPrintRequest(TPrintedFormsData& data, const TPrintRequest& request, QString* error = nullptr);
