/*
 * Draws the pages of one generated section, worksheets or additional information, straight from
 * the field store, its lists and its worksheets. Generate resets the report to one page, works out
 * the printable area and takes each configured item that has data through title, rows and totals,
 * in that order. The three steps share the page and totals cursors, each starting where the one
 * before ended. Titles and totals are measured by drawing them: a block that passes the page
 * bottom is removed and drawn again on a new page. Totals of list columns are summed from the cell
 * texts as printed.
 */
#include "PrintedFormsGenerator.h"

#include "FieldStore.h"
#include "ItemTotals.h"
#include "Money.h"
#include "PrintDataPreparation.h"
#include "QivoFields.h"
#include "TableLayouts.h"
#include "TaxEstimateLines.h"
#include "WorksheetView.h"
#include "Worksheets.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace {
constexpr double kDataSize = 8;
constexpr double kColumnStart = 0.15;
constexpr double kHeaderLineStep = 0.12;
constexpr double kHeadingLineStep = 0.1;
constexpr double kBlockGap = 0.2;
constexpr double kTitleBarHeight = 0.392;
constexpr uint32_t kTitleGrey = 0x808080;

TReportFont Font(double size, bool bold) {
  TReportFont f;
  f.size = size;
  f.bold = bold;
  return f;
}

// Reads a number with a decimal point whatever the user's locale. Text that is no number, and
// infinite or NaN values, count as 0.
double CellToFloat(const QString& cell) {
  bool ok = false;
  const double v = QLocale::c().toDouble(cell.trimmed(), &ok);
  return ok && std::isfinite(v) ? v : 0.0;
}

// An amount as every printed page shows it: thousands separators, and cents when the text has
// them; a loss written "1234/L" keeps its mark. Any other text is left as it is.
QString GroupedText(const QString& text) {
  // A text that already has separators does not match and comes back unchanged, so grouping twice
  // does no harm. "1234.5" becomes "1,234.50", and "1234/L" becomes "1,234/L".
  static const QRegularExpression amount(QStringLiteral("^(-?)(\\d+)(\\.\\d+)?(/L)?$"));
  const QRegularExpressionMatch m = amount.match(text.trimmed());
  if (!m.hasMatch()) return text;
  const double value = QLocale::c().toDouble(m.captured(1) + m.captured(2) + m.captured(3));
  return GroupedAmountText(value, m.captured(3).isEmpty() ? 0 : 2) + m.captured(4);
}

// The figures the program works out for a printed table rather than reading them from it.
double WorkedCell(const QString& calc, const QStringList& row) {
  // The last row of a list can be short; its absent cells read as empty text and so as 0.
  const auto cell = [&](int i) { return i < row.size() ? row[i] : QString(); };
  using C = TCarCentsPerKmTable;
  if (calc == QLatin1String("carCentsPerKm") || calc == QLatin1String("carCentsPerKmClaim")) {
    const int rate = CarCentsPerKmRate(cell(C::EngineType), static_cast<int>(CellToFloat(cell(C::EngineCapacity))));
    if (calc == QLatin1String("carCentsPerKm")) return rate;
    // The rate is in cents for each kilometre, hence the division by 100 below. Kilometres over
    // the limit earn nothing: a rate of 60 over 1,250 km, if within the limit, gives 60 * 1250 /
    // 100 = 750.
    const double km = std::min<double>(CellToFloat(cell(C::BusinessKm)), kCarKilometreLimit);
    return RoundEven(rate * km / 100.0);
  }
  // Generate catches this, so a wrong name in the configuration ends that item and the others
  // still print.
  throw std::invalid_argument("no such worked figure");
}

// A figure of the return that no field holds, for a footer ("#calc=name#").
QString WorkedFooterFigure(const QString& name) {
  // Unlike WorkedCell, an unknown name gives empty text here, so the marker disappears from the
  // footer and the item goes on.
  if (name != QLatin1String("selfEducationReduction")) return {};
  const double reduction = FromUnits(SelfEducationReduction());
  return GroupedAmountText(reduction, reduction == std::round(reduction) ? 0 : 2);
}

// A configured text as printed: "#calc=name#" and "#tag=N#" markers replaced (amounts as
// every page shows them), "@" shown as a blank.
QString ConfiguredText(const QString& text) {
  // Text between markers is copied through unchanged. "#tag=12#" becomes the text of field 12,
  // while a tag marker whose number cannot be read stays in the output as written.
  static const QRegularExpression marker(QStringLiteral("#(calc|tag)=([^#]*)#"));
  QString out;
  qsizetype from = 0;
  for (auto it = marker.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += text.mid(from, m.capturedStart() - from);
    bool ok = true;
    if (m.captured(1) == QLatin1String("calc"))
      out += WorkedFooterFigure(m.captured(2).trimmed());
    else if (const int field = m.captured(2).trimmed().toInt(&ok); ok)
      out += GroupedText(GetFieldAsText(field));
    else
      out += m.captured();
    from = m.capturedEnd();
  }
  out += text.mid(from);
  return out.replace(QLatin1Char('@'), QLatin1Char(' '));
}

// The cell at `index` of a list; a cell beyond the list ends the item.
const QString& CellAt(const QStringList* list, qsizetype index) {
  if (!list || index < 0 || index >= list->size()) throw std::out_of_range("a column points past the end of the list");
  return list->at(index);
}
}  // namespace

// Returns whether the section had an item with data. The page header and footer are drawn before
// that is known, so the report has one page even when the result is false. Throws when the project
// lacks the section's report.
bool TPrintedFormsGenerator::Generate(TReportProject& project, bool worksheetsSection, TPrinterMargins printer) {
  FWorksheets = worksheetsSection;
  const QString section = QLatin1String(worksheetsSection ? kWorksheetsSection : kAdditionalInformationSection);
  FReport = project.FindReport(section);
  if (!FReport) throw std::runtime_error(("the report project has no report " + section).toStdString());
  project.SelectReport(section);

  // A margin is never less than 0.5, even if the printer allows less, and the top gets 0.05 more:
  // a printer top of 0.25 gives FTop 0.55. The header and footer are drawn outside the area these
  // margins leave for items.
  FLeft = std::max(0.5, printer.left);
  FTop = std::max(0.5, printer.top) + 0.05;
  FRight = std::max(0.5, printer.right);
  FBottom = std::max(0.5, printer.bottom);
  FReport->pages.assign(1, TReportPage(TPageOrientation::Portrait));
  FPage = 0;
  FWidth = Page().Width() - (FLeft + FRight);
  FHeight = Page().Height() - (FTop + FBottom);
  FPageCursor = FTotalsCursor = FTop;

  const std::vector<TPrintedFormsItem>& config = FConfig ? *FConfig : PrintedFormsConfig();
  PrintPageHeader();
  PrintPageFooter();

  bool placed = false;
  for (const TPrintedFormsItem& item : config) {
    if (item.printInSection.compare(section, Qt::CaseInsensitive) != 0) continue;
    // An item needs a source, and when both are set the worksheet wins over the list. Sources
    // without entries are skipped before the title, so no title stands over an empty table.
    if (item.worksheetId == 0 && item.gridTag == 0) continue;
    if (item.worksheetId != 0) {
      if (!HasWorksheets(item.worksheetId)) continue;
    } else {
      const QStringList* list = ListOf(item.gridTag);
      if (!list || list->isEmpty()) continue;
    }
    // Set before drawing, so an item that ends early through an exception still counts as placed.
    placed = true;
    try {
      PrintItemTitle(item);
      PrintItemRows(item);
      PrintItemTotals(item);
    } catch (const std::exception&) {
      // A number that is not a number or a cell beyond the list ends this item only.
    }
  }
  return placed;
}

void TPrintedFormsGenerator::PrintPageHeader() {
  TReportPage& page = Page();
  page.AddText(FLeft, 0.17, 1.0, QStringLiteral("Taxpayer Name "), Font(kDataSize, false));
  TReportItem& name = page.AddText(FLeft + 1.0, 0.17, 0, GetFieldAsText(8) + QLatin1Char(' ') + GetFieldAsText(7),
                                   Font(kDataSize, true));
  // The name is added with width 0 because its length is unknown, so it must not be cut to its
  // box.
  name.truncate = false;
  page.AddText(FLeft, 0.33, 1.0, QStringLiteral("Tax File Number "), Font(kDataSize, false));
  page.AddText(FLeft + 1.0, 0.33, 3.1, GetFieldAsText(1), Font(kDataSize, true));
  page.AddText(FLeft + 4.15, 0.33, 0.6, QStringLiteral("Signature "), Font(kDataSize, false));
  QString dots;
  for (int i = 0; i < 52; ++i) dots += i < 51 ? QStringLiteral(". ") : QStringLiteral(".");
  page.AddText(FLeft + 4.75, 0.33, FWidth - (FLeft + 4.75), dots, Font(kDataSize, false));
  page.AddLine(FLeft, 0.5, FWidth, 0);
}

void TPrintedFormsGenerator::PrintPageFooter() {
  TReportPage& page = Page();
  // The box starts 0.2 below the area for items, so rows and totals that keep within the page
  // bottom do not reach it.
  TReportItem& box = page.AddRect(FLeft, FTop + FHeight + 0.2, FWidth, 0.3);
  box.filled = true;
  box.fillColor = 0xFFFFFF;
  page.AddText(FLeft + 0.15, FTop + FHeight + 0.25, FWidth - 2.2,
               FWorksheets ? QStringLiteral("Retain this page for your records - the information on this page is NOT "
                                            "sent to the ZRV")
                           : QStringLiteral("Attach this page to your tax return - the information on this page is "
                                            "sent to the ZRV."),
               Font(kDataSize, true));
  // The page's number goes in the box, right of the notice.
  FReport->pageNumberLeft = FLeft + FWidth - 1.15;
  FReport->pageNumberTop = FTop + FHeight + 0.27;
}

// Page() means the new page from here on. A caller holding a page reference must finish with it
// first, which is why the title and totals remove their items before this call.
void TPrintedFormsGenerator::StartNewPage() {
  FReport->pages.emplace_back(TPageOrientation::Portrait);
  FPage = FReport->pages.size() - 1;
  PrintPageHeader();
  PrintPageFooter();
  FPageCursor = FTotalsCursor = FTop;
}

// An item can share the heading of an earlier one. Its own bar is left out while that earlier
// source has entries, and drawn when the source is empty, since the shared heading was then not
// printed. usePrevHeading is a worksheet id or a list tag, according to the item's own kind.
bool TPrintedFormsGenerator::TitleBarDrawn(const TPrintedFormsItem& item) const {
  if (!item.hasPrevHeading) return true;
  if (item.worksheetId != 0) return !HasWorksheets(item.usePrevHeading);
  const QStringList* list = ListOf(item.usePrevHeading);
  return !list || list->isEmpty();
}

void TPrintedFormsGenerator::PrintItemTitle(const TPrintedFormsItem& item) {
  const size_t first = Page().ItemCount();
  // Remembered so that PrintItemRows can take the title off again when not even the first row fits
  // under it.
  FTitlePage = FPage;
  FTitleFirst = first;
  const double top = FPageCursor;
  TReportPage& page = Page();
  if (TitleBarDrawn(item)) {
    TReportItem& bar = page.AddRect(FLeft, top, FWidth, kTitleBarHeight);
    bar.filled = true;
    bar.fillColor = kTitleGrey;
    TReportItem& title =
        page.AddText(FLeft, top + 0.075, FWidth, item.titleText, Font(item.titleSize, false), TJustify::Center);
    title.color = 0xFFFFFF;
    // Line positions are offsets from the block's top: the bar's height of 0.392 plus a gap of
    // 0.1.
    FLineCursor = 0.492;
  } else {
    FLineCursor = 0.1;
  }
  FColumnCursor = kColumnStart;
  FTallestHeading = 0;
  for (const TPrintedFormsText& header : item.headerTexts) {
    const QStringList lines = SplitAtDelimiter(ConfiguredText(header.text));
    double y = FLineCursor + 0.08;
    for (const QString& line : lines) {
      const TReportItem& t =
          page.AddText(FLeft + kColumnStart, top + y, FWidth - kColumnStart, line, Font(header.size, header.bold));
      FLineCursor = y + t.height;
      y += kHeaderLineStep;
    }
  }
  for (const TPrintedFormsColumn& column : item.columns) {
    if (FColumnCursor < FLeft + FWidth) {
      const QStringList lines = SplitAtDelimiter(ConfiguredText(column.heading));
      double y = FLineCursor;
      for (const QString& line : lines) {
        const TReportItem& t =
            page.AddText(FLeft + FColumnCursor, top + y, column.width, line, Font(kDataSize, true), column.justify);
        // The headings share one top line, so the deepest one decides where the rows begin. A
        // second line with a text height of 0.15 reaches 0.1 + 0.15 = 0.25.
        FTallestHeading = std::max(FTallestHeading, y + t.height - FLineCursor);
        y += kHeadingLineStep;
      }
    }
    // Advances for a heading that was not drawn as well, so column positions depend on the
    // configured widths alone.
    FColumnCursor += column.width;
  }
  const double height = FLineCursor + FTallestHeading;
  // A block taller than a page is printed at the top of the page.
  if (top + height > PageBottom() && top > FTop) {
    // The second attempt starts at FTop, where the test above cannot succeed again, so the
    // recursion ends after one step.
    page.RemoveFrom(first);
    StartNewPage();
    PrintItemTitle(item);
    return;
  }
  FPageCursor += height;
  // Both cursors move, because totals that are carried to a new page start at FTotalsCursor,
  // directly under the repeated title.
  FTotalsCursor += height;
}

int TPrintedFormsGenerator::RowCount(const TPrintedFormsItem& item) const {
  if (item.worksheetId != 0) return GetWorksheetCount(item.worksheetId);
  const QStringList* list = ListOf(item.gridTag);
  if (!list || item.gridColumns <= 0) return 0;
  // A list is one flat run of cells, gridColumns to a row, rounded up so that an incomplete last
  // row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
  return static_cast<int>((list->size() + item.gridColumns - 1) / item.gridColumns);
}

QString TPrintedFormsGenerator::CellText(const TPrintedFormsItem& item, const TPrintedFormsColumn& column,
                                         int row) const {
  // Worked columns exist for lists only; on a worksheet item the calc name is ignored and the
  // column's field is read.
  if (!column.calc.isEmpty() && item.worksheetId == 0) {
    const QStringList* list = ListOf(item.gridTag);
    const qsizetype start = static_cast<qsizetype>(row) * item.gridColumns;
    return GroupedAmountText(WorkedCell(column.calc, list ? list->mid(start, item.gridColumns) : QStringList()), 0);
  }
  if (!column.hasId) return {};
  if (item.worksheetId != 0) {
    // Worksheets are numbered from 1 and rows from 0. The view has to stay alive while the field
    // is read.
    const TWorksheetView view(item.worksheetId, row + 1);
    return GetFieldAsText(column.id);
  }
  // With 5 columns, row 2 and column id 3 give cell 2 * 5 + 3 = 13. An id past the end of the list
  // throws and ends the item.
  const QString& cell = CellAt(ListOf(item.gridTag), static_cast<qsizetype>(row) * item.gridColumns + column.id);
  // The figures of a summed or right-aligned column (amounts, kilometres, days) read as every
  // other amount does, with thousands separators; where the column's total shows cents, its rows
  // do too ("1,200.00" over a total of "1,200.00", never "1,200").
  if (column.format && column.total) {
    // A loss marked "/L" does not match and goes on to GroupedText, which keeps the mark.
    static const QRegularExpression amount(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    if (amount.match(cell.trimmed()).hasMatch()) return GroupedAmountText(CellToFloat(cell), 2);
  }
  return column.total || column.justify == TJustify::Right ? GroupedText(cell) : cell;
}

void TPrintedFormsGenerator::PrintItemRows(const TPrintedFormsItem& item) {
  double rowCursor = FPageCursor;
  const int rows = RowCount(item);
  for (int r = 0; r < rows; ++r) {
    // The test looks at where a row starts, not where it ends, and runs before the row is drawn,
    // so a page break falls between rows and never inside one.
    if (rowCursor > PageBottom()) {
      // A title with no row under it moves to the new page with its first row.
      if (r == 0 && FTitlePage == FPage) Page().RemoveFrom(FTitleFirst);
      StartNewPage();
      // Each further page repeats the title and column headings. This moves FPageCursor, so the
      // row position must be taken from it again.
      PrintItemTitle(item);
      rowCursor = FPageCursor;
    }
    double column = FLeft + kColumnStart;
    double bottom = rowCursor;
    for (const TPrintedFormsColumn& c : item.columns) {
      const QString text = CellText(item, c, r);
      const TReportItem& t = Page().AddText(column, rowCursor + 0.02, c.width, text, Font(kDataSize, false), c.justify);
      bottom = t.Bottom();
      column += c.width;
    }
    rowCursor = bottom;
  }
  FPageCursor = FTotalsCursor = rowCursor;
}

QString TPrintedFormsGenerator::ColumnTotalText(const TPrintedFormsItem& item,
                                                const TPrintedFormsColumn& column) const {
  const int id = column.hasId ? column.id : 0;
  // Summed in units, each row as it is printed above the total ("1,234.57", "88"), so that the
  // total is the sum of the figures shown; a text that is no number adds nothing.
  const auto shownUnits = [](QString text) { return TextUnits(text.remove(QLatin1Char(','))); };
  TMoneyUnits sum;
  // A column left blank in every row has a blank total, not a 0 the return never held.
  bool any = false;
  // Rows printed with cents have a total printed with cents ("640.00" under "600.00" and
  // "40.00", never "640").
  bool cents = false;
  if (item.worksheetId != 0) {
    const int count = GetWorksheetCount(item.worksheetId);
    for (int n = 1; n <= count; ++n) {
      const TWorksheetView view(item.worksheetId, n);
      // Worksheet rows are summed from the field values; their texts only decide whether the total
      // shows cents.
      sum += ToUnits(GetFieldVal(id, true));
      any = any || FieldNotEmpty(id);
      cents = cents || GetFieldAsText(id).contains(QLatin1Char('.'));  // the row as printed above
    }
  } else {
    const QStringList* list = ListOf(item.gridTag);
    if (list && item.gridColumns > 0)
      for (qsizetype start = 0, row = 0; start < list->size(); start += item.gridColumns, ++row) {
        // Blank cells are passed over so that they do not set `any`. A worked column has no cell
        // of its own to test, so each of its rows counts.
        if (column.calc.isEmpty() && CellAt(list, start + id).trimmed().isEmpty()) continue;
        const QString shown = CellText(item, column, static_cast<int>(row));
        sum += shownUnits(shown);
        cents = cents || shown.contains(QLatin1Char('.'));
        any = true;
      }
  }
  if (!any) return {};
  double total = FromUnits(sum);
  // Despite the field's name this rounds to the nearest whole number, with halves going to the
  // even one in the default rounding mode: 12.5 gives 12 and 13.5 gives 14. It applies to lists
  // only.
  if (item.worksheetId == 0 && column.roundUp) total = std::nearbyint(total);
  // Amounts with thousands separators, as on every other page.
  if (column.format || (cents && !(item.worksheetId == 0 && column.roundUp))) return GroupedAmountText(total, 2);
  return GroupedText(FormatGeneral(total));
}

// `moved` is true on the second attempt, after a page change, and stops a block taller than a page
// from being moved again and again.
void TPrintedFormsGenerator::PrintItemTotals(const TPrintedFormsItem& item, bool moved) {
  const size_t first = Page().ItemCount();
  const double top = FTotalsCursor;
  TReportPage& page = Page();
  FFooterCursor = 0;
  FColumnCursor = kColumnStart;
  FLastTotalHeight = 0;
  double totalsLine = 0;
  bool anyTotal = false, noted = false;
  for (const TPrintedFormsColumn& column : item.columns) {
    if (column.drawLine) page.AddLine(FLeft + FColumnCursor, top + FFooterCursor, column.width, 0);
    if (column.total && FColumnCursor < FLeft + FWidth) {
      totalsLine = FFooterCursor;
      QString text = ColumnTotalText(item, column);
      // Only a total that shows cents is starred: "640.00" becomes "640.00*" and "640" stays as it
      // is. The explaining note is printed once for the item, however many totals have a star.
      const bool star = column.asterisk && text.contains(QLatin1Char('.'));
      if (star) text += QLatin1Char('*');
      // A column that may carry an asterisk gets 0.045 more width to make room for it.
      const TReportItem& t =
          page.AddText(FLeft + FColumnCursor, top + FFooterCursor, column.width + (column.asterisk ? 0.045 : 0), text,
                       Font(kDataSize, true), column.justify);
      FLastTotalHeight = t.height;
      anyTotal = true;
      if (star && !noted) {
        page.AddText(FLeft + kColumnStart, top + totalsLine + FLastTotalHeight, 10,
                     QStringLiteral("* The cent values will not be displayed on your tax return."),
                     Font(kDataSize, false));
        noted = true;
      }
    }
    FColumnCursor += column.width;
  }
  // The label is drawn after the columns, once it is known that at least one total was printed; a
  // table without totals gets none.
  if (anyTotal)
    page.AddText(FLeft + kColumnStart + item.indentTotal, top + totalsLine, 1.0, QStringLiteral("Total"),
                 Font(kDataSize, true));
  // Footer texts start below the total, or at the top of the block when there is no total.
  FFooterCursor += FLastTotalHeight;
  for (const TPrintedFormsText& footer : item.footerTexts) {
    const QStringList lines = SplitAtDelimiter(ConfiguredText(footer.text));
    double y = FFooterCursor + 0.08;
    for (const QString& line : lines) {
      const TReportItem& t =
          page.AddText(FLeft + kColumnStart, top + y, FWidth - kColumnStart, line, Font(footer.size, footer.bold));
      FFooterCursor = y + t.height;
      y += kHeaderLineStep;
    }
  }
  const double height = FFooterCursor;
  // A block taller than a page stays where it is once it has been moved to a new page.
  if (height > 0 && top + height > PageBottom() && !moved) {
    page.RemoveFrom(first);
    StartNewPage();
    // The title comes first because it moves FTotalsCursor to the place where the totals are then
    // drawn.
    PrintItemTitle(item);
    PrintItemTotals(item, true);
    return;
  }
  // The next item's title starts here. A block at 3.0 with a height of 0.4 leaves both cursors at
  // 3.6; an item with neither totals nor footers still gets the gap.
  FPageCursor = FTotalsCursor = top + height + kBlockGap;
}
