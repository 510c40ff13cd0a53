#pragma once
// The report engine of the printed forms: a project of named reports, a report system that
// runs a print job into one output, and the destinations the output goes to.
//
// A print path sets its handlers on the report system and runs it. The system starts a new
// output, calls OnBeforePrint (the first page's orientation) and OnPrint, in which the caller
// selects reports of the project by name and executes them one after another into the
// running output, turning pages and starting new ones between them. The finished pages then
// go to the destination: the preview window (from which the user prints), or a PDF file.
// Drawing the pages is the printing layer's work (Source/Print); it installs the destinations
// at start-up.

#include "ReportPages.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TPrintedFormsData;
class TReportSystem;
struct TReportDefinition;

// What a report's layout works with while it prints.
struct TReportContext {
  TPrintedFormsData& data;
  TReportOutput& output;
  const TReportDefinition& report;
};

struct TReportDefinition {
  QString name;
  QString title;
  // The layout: prints the report into the context's output.
  std::function<void(TReportContext&)> print;
  // Pages laid out before the run (the generated worksheets and schedules); printed as they are.
  bool generated = false;
  std::vector<TReportPage> pages;
  // Where the pages laid out before the run take their number (a text 1 inch wide, right
  // aligned); a negative top puts it at the foot of the page.
  double pageNumberLeft = 0, pageNumberTop = -1;
  // The report's data texts are drawn with a frame (BoxReportDataTexts).
  bool boxDataTexts = false;
};

class TReportProject {
 public:
  explicit TReportProject(TPrintedFormsData& data);

  // The project file; setting it makes the reports of that project available (the reports of
  // "PrintScreen.rav" or of "PrintScreen_InformationOnly.rav"; any other file has none).
  const QString& ProjectFile() const { return FProjectFile; }
  void SetProjectFile(const QString& file);

  // The report of that name (letter case ignored); null when the project has none.
  TReportDefinition* FindReport(const QString& name);
  // Selects the report of that name; false when the project has none (the selection stays).
  bool SelectReport(const QString& name);
  TReportDefinition* SelectedReport() const { return FSelected; }
  // Prints the report of that name into the engine's running output. A report the project
  // does not hold prints nothing. Outside a run it is an error.
  void ExecuteReport(const QString& name);
  QStringList ReportNames() const;

  TReportSystem* Engine = nullptr;

 private:
  TPrintedFormsData& FData;
  QString FProjectFile;
  std::vector<TReportDefinition> FReports;
  TReportDefinition* FSelected = nullptr;
};

// Frames every data text of the project's selected report.
void BoxReportDataTexts(TReportProject& project, const QString& name = QString());

// The title of a document of printed papers: what its reports are (one report's own title, else
// the tax return), the income year and the taxpayer ("Tax return 2009–10 – Jane Citizen"); empty
// when no report printed.
QString PrintedDocumentTitle(const QStringList& reports);

enum class TReportDestination : uint8_t { Preview, File, None };

class TReportSystem {
 public:
  // Settings of the report system.
  QString SystemSetupTitle = QStringLiteral("Output Options");
  QString SystemStatusTitle = QStringLiteral("Report Status");
  QString SystemPreviewTitle = QStringLiteral("Report Preview");
  QString SystemPrinterTitle = QStringLiteral("ReportPrinter Report");
  QString SystemPrinterStatusText = QStringLiteral("Printing page %p");
  QString SystemFilerStatusText = QStringLiteral("Generating page %p");
  int SystemPreviewZoom = 100;
  bool SystemPreviewMaximised = true;

  // Where the output goes; the file name of a PDF file.
  TReportDestination DefaultDest = TReportDestination::Preview;
  QString OutputFileName;

  std::function<void(TReportOutput&)> OnBeforePrint;
  std::function<void(TReportOutput&)> OnPrint;

  // Runs the job: a new output, the handlers, then the destination. An exception of a handler
  // ends the run and reaches the caller; nothing is shown then. Returns false (with the
  // reason) when the destination could not take the pages.
  bool Execute(QString* error = nullptr);

  // The output being printed (null outside a run) and the pages of the last run.
  TReportOutput* RunningOutput() const { return FOutput; }
  const TReportDocument& LastDocument() const { return FLast; }

 private:
  TReportOutput* FOutput = nullptr;
  TReportDocument FLast;
};

// The destinations of finished pages, installed by the printing layer with the program's
// wiring. Without them a run keeps its pages (LastDocument) and shows nothing.
struct TReportDestinations {
  // Shows the pages in the preview window, from which the user prints them.
  std::function<void(const TReportDocument& pages)> preview;
  // Writes the pages as a PDF file; false with the reason when it cannot.
  std::function<bool(const TReportDocument& pages, const QString& fileName, QString* error)> writePdf;
};
TReportDestinations& ReportDestinations();
