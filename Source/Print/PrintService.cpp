/*
 * Wires the report system to its outputs. InstallPrintingServices fills the preview and PDF
 * destinations and the print entry point; from then on each request runs on a data module of its
 * own, and a failure ends in one message box.
 */
#include "PrintService.h"

#include "MessageService.h"
#include "PrintPreview.h"
#include "PrintedFormsDataModule.h"
#include "ReportRenderer.h"

#include <exception>

bool PrintFormsWithMessages(const TPrintRequest& request, QString* error) {
  QString why;
  bool ok = false;
  try {
    TPrintedFormsData data;
    ok = RunPrintRequest(data, request, &why);
  } catch (const std::exception& e) {
    // An exception leaves ok false, so it reaches the user through the same message as a refused
    // request.
    why = QString::fromLocal8Bit(e.what());
  }
  if (!ok) {
    ShowMessageRequest({QStringLiteral("The printed forms could not be prepared: ") + why, {}, mtError, mbOK, mbOK});
    if (error) *error = why;
  }
  return ok;
}

void PrintNonLodgmentAdvice() {
  TPrintRequest request;
  request.reports = {QStringLiteral("NonLodgment")};
  PrintFormsWithMessages(request, nullptr);
}

void InstallPrintingServices() {
  // The forms' fonts are registered when a form is first drawn (ReportQFont), not at start-up.
  ReportDestinations().preview = [](const TReportDocument& pages) { ShowPreview(pages); };
  ReportDestinations().writePdf = [](const TReportDocument& pages, const QString& file, QString* error) {
    return WriteReportPdf(pages, file, error);
  };
  PrintFormsFunction() = PrintFormsWithMessages;
}
