/*
 * Turns named reports into one finished document and delivers it. The project file's name picks
 * the set of report definitions; TReportSystem::Execute opens an output, lets its callbacks print,
 * then trims, titles and stores the document before passing it to the chosen destination.
 * ExecuteReport prints into the engine's running output and throws if a known report is asked for
 * when there is none.
 */
#include "ReportSystem.h"

#include "FieldStore.h"
#include "ProgramHooks.h"
#include "ReportLayouts.h"
#include "YearConstants.h"

#include <QFileInfo>
#include <stdexcept>

TReportProject::TReportProject(TPrintedFormsData& data) : FData(data) {}

void TReportProject::SetProjectFile(const QString& file) {
  FProjectFile = file;
  // The selection points into FReports, so it must be dropped before that list is replaced, or it
  // would dangle.
  FSelected = nullptr;
  // Only the file name counts, in any letter case and whatever its folder. Any other name leaves
  // the project without reports, so every later lookup fails.
  const QString name = QFileInfo(file).fileName();
  if (name.compare(QLatin1String("PrintScreen.rav"), Qt::CaseInsensitive) == 0)
    FReports = BuildReturnProjectReports();
  else if (name.compare(QLatin1String("PrintScreen_InformationOnly.rav"), Qt::CaseInsensitive) == 0)
    FReports = BuildInformationOnlyProjectReports();
  else
    FReports.clear();
}

TReportDefinition* TReportProject::FindReport(const QString& name) {
  for (TReportDefinition& r : FReports)
    if (r.name.compare(name, Qt::CaseInsensitive) == 0) return &r;
  return nullptr;
}

bool TReportProject::SelectReport(const QString& name) {
  TReportDefinition* report = FindReport(name);
  // An unknown name leaves the earlier selection in place.
  if (!report) return false;
  FSelected = report;
  return true;
}

QStringList TReportProject::ReportNames() const {
  QStringList names;
  for (const TReportDefinition& r : FReports) names << r.name;
  return names;
}

void TReportProject::ExecuteReport(const QString& name) {
  TReportDefinition* report = FindReport(name);
  // An unknown name is skipped silently, even outside a run, because this test comes before the
  // one for a running output.
  if (!report) return;
  TReportOutput* out = Engine ? Engine->RunningOutput() : nullptr;
  if (!out) throw std::logic_error("a report was executed outside a print run");
  // Every report begins at the top of a page.
  if (!out->Page().Empty()) out->NewPage();
  // Listed by title, so a report run twice counts once; PrintedDocumentTitle depends on that
  // count.
  if (!out->Document().reports.contains(report->title)) out->Document().reports << report->title;
  if (report->generated) {
    for (size_t i = 0; i < report->pages.size(); ++i) {
      if (i > 0) out->NewPage();
      std::vector<TReportItem>& items = out->Page().Items();
      const std::vector<TReportItem>& source = report->pages[i].Items();
      // The items are copied, so the definition keeps its pages and can be printed again.
      items.insert(items.end(), source.begin(), source.end());
      // Laid out before the run, the pages learn their numbers here.
      TReportPage& page = out->Page();
      TReportFont font;
      font.size = 7;
      // A negative pageNumberTop means the report reserves no place for the number. It then goes
      // to the bottom right: on portrait paper the box starts at 8.27 - 1.5 = 6.77 inches and ends
      // half an inch from the edge.
      const bool slot = report->pageNumberTop >= 0;
      page.AddText(slot ? report->pageNumberLeft : page.Width() - 1.5,
                   slot ? report->pageNumberTop : page.Height() - 0.35, 1.0,
                   QStringLiteral("Page %1").arg(out->PageNumber()), font, TJustify::Right);
    }
    return;
  }
  if (report->print) {
    TReportContext context{FData, *out, *report};
    report->print(context);
  }
}

void BoxReportDataTexts(TReportProject& project, const QString&) {
  if (TReportDefinition* report = project.SelectedReport()) report->boxDataTexts = true;
}

QString PrintedDocumentTitle(const QStringList& reports) {
  if (reports.isEmpty()) return {};
  // One report names the papers; several are the return and what goes with it.
  const QString what = reports.size() == 1 ? reports.first() : QStringLiteral("Tax return");
  // The outer trim removes the joining space when either field is blank, and leaves an empty name
  // when both are.
  const QString name = (GetFieldStr(8).trimmed() + QLatin1Char(' ') + GetFieldStr(7).trimmed()).trimmed();
  QString title =
      QStringLiteral("%1 %2–%3").arg(what).arg(INCOME_YEAR_START).arg(TAX_YEAR % 100, 2, 10, QLatin1Char('0'));
  if (!name.isEmpty()) title += QStringLiteral(" – ") + name;
  return title;
}

bool TReportSystem::Execute(QString* error) {
  TReportDocument document;
  document.title = SystemPrinterTitle;
  TReportOutput output(document);
  FOutput = &output;
  // Clears FOutput even if a callback throws, so it never keeps pointing at the local output after
  // this function ends.
  struct TEnd {
    TReportOutput*& output;
    ~TEnd() { output = nullptr; }
  } end{FOutput};
  if (OnBeforePrint) OnBeforePrint(output);
  if (OnPrint) OnPrint(output);
  // A page started for an item that printed nothing is not left blank at the end.
  while (document.pages.size() > 1 && document.pages.back().Empty()) document.pages.pop_back();
  if (document.pages.empty()) output.Page();  // a run always gives at least one page
  if (const QString title = PrintedDocumentTitle(document.reports); !title.isEmpty()) document.title = title;
  // The move takes the document's contents, so trimming and titling must come first. FLast is set
  // before delivery and therefore keeps the pages even when writing the PDF fails.
  FLast = std::move(document);
  FOutput = nullptr;
  switch (DefaultDest) {
    case TReportDestination::Preview:
      if (ReportDestinations().preview) ReportDestinations().preview(FLast);
      return true;
    case TReportDestination::File:
      if (!ReportDestinations().writePdf) {
        if (error) *error = QStringLiteral("PDF files cannot be written by this program.");
        return false;
      }
      return ReportDestinations().writePdf(FLast, OutputFileName, error);
    case TReportDestination::None: return true;
  }
  return true;
}

TReportDestinations& ReportDestinations() {
  // Built on the first call, so code that runs during static initialisation can use it whatever
  // the order of the source files.
  static TReportDestinations destinations;
  return destinations;
}
const TProgramHookRegistration kDestinationsSeam("ReportDestinations", [] {
  return ReportDestinations().preview && ReportDestinations().writePdf;
});
