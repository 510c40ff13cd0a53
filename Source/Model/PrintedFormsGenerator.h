#pragma once
// Lays out the worksheets ("Worksheets") and the schedules of additional information
// ("AdditionalInformationSchedules") from the printed-forms configuration: for each configured
// table of the section whose list field holds rows (or whose worksheet kind has worksheets), a
// grey title bar, header texts, column headings, one line per row, totals and footer texts,
// flowing over as many pages as needed. Every page has the taxpayer's name, tax file number
// and a signature line at the top and a boxed notice at the bottom. The pages become the
// pages of the project's report named after the section, which the print run then executes.

#include "ReportSystem.h"
#include "XMLInterfaceToPrintedFormsConfig.h"

// A printer's unprintable margins in inches (none for PDF files and the preview).
struct TPrinterMargins {
  double left = 0, top = 0, right = 0, bottom = 0;
};

class TPrintedFormsGenerator {
 public:
  TPrintedFormsGenerator() = default;
  explicit TPrintedFormsGenerator(const std::vector<TPrintedFormsItem>& config) : FConfig(&config) {}

  // Lays out one section on the project's report of that name; true when at least one item
  // was placed. A project without the section's report is an error (std::runtime_error).
  bool Generate(TReportProject& project, bool worksheetsSection, TPrinterMargins printer = TPrinterMargins());

  // The margins and usable area of the last generation (inches).
  double LeftMargin() const { return FLeft; }
  double TopMargin() const { return FTop; }
  double UsableWidth() const { return FWidth; }
  double UsableHeight() const { return FHeight; }

 private:
  void PrintPageHeader();
  void PrintPageFooter();
  void StartNewPage();
  void PrintItemTitle(const TPrintedFormsItem& item);
  void PrintItemRows(const TPrintedFormsItem& item);
  void PrintItemTotals(const TPrintedFormsItem& item, bool moved = false);
  bool TitleBarDrawn(const TPrintedFormsItem& item) const;
  QString ColumnTotalText(const TPrintedFormsItem& item, const TPrintedFormsColumn& column) const;
  QString CellText(const TPrintedFormsItem& item, const TPrintedFormsColumn& column, int row) const;
  int RowCount(const TPrintedFormsItem& item) const;
  double PageBottom() const { return FTop + FHeight; }
  TReportPage& Page() { return FReport->pages[FPage]; }

  const std::vector<TPrintedFormsItem>* FConfig = nullptr;
  TReportDefinition* FReport = nullptr;
  bool FWorksheets = true;
  size_t FPage = 0;
  double FLeft = 0.5, FRight = 0.5, FTop = 0.55, FBottom = 0.5, FWidth = 0, FHeight = 0;
  double FPageCursor = 0, FTotalsCursor = 0;
  size_t FTitlePage = 0, FTitleFirst = 0;  // where the item's last title block begins
  double FLineCursor = 0, FColumnCursor = 0, FTallestHeading = 0, FFooterCursor = 0, FLastTotalHeight = 0;
};
