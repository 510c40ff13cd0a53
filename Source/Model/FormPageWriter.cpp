/*
 * Lays out the printed return in inches: a reader fetches section values through the data
 * connections, the format functions turn them into texts, and the writer sets those in labelled
 * boxes down the page. The writer's state is FY, the height of the next row. A row first asks for
 * its space, which may turn the page, then draws at FY, then moves FY down by its own height.
 * Begin has to come before any row, because it prints the header and gives FY its first real
 * value. Page references must be taken after the space is asked for, or they would still point to
 * the page just left.
 */
#include "FormPageWriter.h"

#include "PrintedFormsDataModule.h"
#include "TaxEstimateLines.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kMargin = 0.5;
constexpr double kHeaderTop = 0.3;
constexpr double kBodyTop = 0.75;
// Rows stop 0.7 above the foot, which leaves the page number, set 0.45 above the foot, clear of
// them.
constexpr double kBottomMargin = 0.7;
constexpr double kNumberWidth = 0.42;
// 0.5 + 0.42 + 0.12 = 1.04: labels and captions start here, right of the shaded item number.
constexpr double kLabelLeft = kMargin + kNumberWidth + 0.12;
constexpr double kCodeWidth = 0.42;
constexpr double kAmountWidth = 1.7;
constexpr double kLossWidth = 0.35;
constexpr double kRow = 0.215;
// A box is 0.03 lower than kRow, so boxes in rows of that height do not touch.
constexpr double kBoxHeight = 0.185;
constexpr double kTextSize = 8;

// The widest character advance of the printed fonts for running text, as a share of the font
// size: texts are wrapped by it so that a line never runs out of its box. A word without blanks
// is cut by the advance of the widest letters.
constexpr double kCharWidth = 0.56;
constexpr double kWidestCharWidth = 0.95;
}  // namespace

TReportFont FormFont(double size, bool bold) {
  TReportFont f;
  f.size = size;
  f.bold = bold;
  return f;
}

// Draws on the current page of the output, so a new page must be opened before the call. The body
// begins at 0.75 without a title and at 1.11 with one; the title is set as a single line and is
// not wrapped.
double StartFormPage(TReportOutput& output, const QString& name, const QString& tfn, const QString& title) {
  TReportPage& page = output.Page();
  const double right = page.Width() - kMargin;
  page.AddText(kMargin, kHeaderTop, 1.0, QStringLiteral("Taxpayer Name"), FormFont(8));
  // The name starts at 1.5 and its width of right - 4.2 ends it at right - 2.7, just 0.1 before
  // the tax file number's label. Moving that label means changing the 3.7 as well.
  page.AddText(kMargin + 1.0, kHeaderTop, right - kMargin - 3.7, name, FormFont(8, true)).truncate = false;
  page.AddText(right - 2.6, kHeaderTop, 1.0, QStringLiteral("Tax File Number"), FormFont(8));
  page.AddText(right - 1.6, kHeaderTop, 1.6, tfn, FormFont(8, true));
  page.AddLine(kMargin, kHeaderTop + 0.2, right - kMargin, 0);
  page.AddText(right - 1.0, page.Height() - 0.45, 1.0, QStringLiteral("Page %1").arg(output.PageNumber()), FormFont(7),
               TJustify::Right);
  double y = kBodyTop;
  if (!title.isEmpty()) {
    page.AddText(kMargin, y, right - kMargin, title, FormFont(12, true)).truncate = false;
    y += 0.36;
  }
  return y;
}

// ---- the reader ------------------------------------------------------------------------------

TSectionReader::TTable& TSectionReader::Table(const QString& connection) {
  // Each connection is read once, with all its rows, and kept for the life of the reader; later
  // calls answer from the copy and do not see data that changed since.
  auto it = FTables.find(connection);
  if (it != FTables.end()) return it->second;
  TTable table;
  const TReportConnection c = FData.Connection(connection);
  table.columns = c.GetCols();
  for (int r = 0, rows = c.Open(); r < rows; ++r) table.rows.push_back(c.GetRow(r));
  // Entries of a std::map stay where they are when others are added, so the reference returned
  // here, and the column pointers taken from it, hold until the reader is destroyed.
  return FTables.emplace(connection, std::move(table)).first->second;
}

// Two kinds of nothing are told apart: an unknown path leaves the column null, while a known path
// with no such row, or a row too short, gives the column with an invalid value. The column pointer
// refers to the reader's own table.
TSectionReader::TCell TSectionReader::Find(TTable& table, int row, const QString& path) {
  TCell cell;
  for (size_t i = 0; i < table.columns.size(); ++i)
    if (table.columns[i].path == path) {
      cell.column = &table.columns[i];
      if (row >= 0 && static_cast<size_t>(row) < table.rows.size() && i < table.rows[static_cast<size_t>(row)].size())
        cell.value = table.rows[static_cast<size_t>(row)][i];
      break;
    }
  return cell;
}

// A collection keeps its totals under the section's name with "Collection" added, and they are
// read from row 0 there. Rows and RowValue take the plain name, which holds the items.
TSectionReader::TCell TSectionReader::Value(const QString& section, const QString& path) {
  const TReportConnection probe = FData.Connection(section);
  const QString name = probe.IsCollection() ? section + QStringLiteral("Collection") : section;
  return Find(Table(name), 0, path);
}

int TSectionReader::Rows(const QString& section) { return static_cast<int>(Table(section).rows.size()); }

TSectionReader::TCell TSectionReader::RowValue(const QString& section, int row, const QString& path) {
  return Find(Table(section), row, path);
}

// ---- values ------------------------------------------------------------------------------------

QString FormAmountText(const TRvColumn& column, const QVariant& value) {
  // A missing value prints as an empty text, not as 0 or 0.00.
  if (!value.isValid()) return {};
  const bool whole = column.valueClass == QLatin1String("TQivoIntegerField");
  return GroupedAmountText(value.toDouble(), whole ? 0 : 2);
}

QString FormValueText(const TRvColumn& column, const QVariant& value) {
  if (!value.isValid()) return {};
  switch (column.type) {
    case TRvDataType::Boolean: return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case TRvDataType::BCD:
      // An integer field is rounded to the nearest whole number and printed ungrouped, so a year
      // keeps the form 2010. FormAmountText is the one to call for a whole amount that needs its
      // separators.
      if (column.valueClass == QLatin1String("TQivoIntegerField"))
        return QString::number(static_cast<long long>(std::llround(value.toDouble())));
      return FormAmountText(column, value);
    case TRvDataType::DateTime: {
      const QDateTime d = value.toDateTime();
      // 30 December 1899 is day zero of OLE dates; it counts as no date and prints blank.
      if (!d.isValid() || d.date() == QDate(1899, 12, 30)) return {};
      return d.date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    case TRvDataType::String: {
      QString text = value.toString();
      while (text.endsWith(QLatin1Char(' '))) text.chop(1);
      return text;
    }
  }
  return {};
}

// A Boolean decides by itself; anything else is compared as trimmed text, where "-1" and "Y" or
// "y" tick the box. "0", "N", an empty text and a missing value leave it open.
bool FormTicked(const QVariant& value) {
  if (!value.isValid()) return false;
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  const QString text = value.toString().trimmed();
  return text == QLatin1String("-1") || text.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
}

// Works from character counts, not measured text. At 8 points in 2.25 inches a line takes 36
// characters (2.25 / 0.0622), and a word without blanks is cut after 21 (2.25 / 0.1056). An empty
// text gives one empty line, so callers can count on at least one line when they work out heights.
QStringList WrapFormText(const QString& text, double width, double fontSize) {
  const auto fit = std::max<qsizetype>(1, static_cast<qsizetype>(width / (fontSize * kCharWidth / 72.0)));
  // A word longer than a line is cut where even its widest letters ("M", "W") fit.
  const auto wordFit = std::max<qsizetype>(1, static_cast<qsizetype>(width / (fontSize * kWidestCharWidth / 72.0)));
  QStringList lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QString rest = paragraph;
    while (rest.size() > fit) {
      // The search starts at index fit, so a line of exactly fit characters followed by a blank is
      // kept whole.
      qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), fit);
      // No blank was found, or only one at the very start, which would give an empty line. wordFit
      // is at least 1, so the rest gets shorter on each pass and the loop ends.
      if (cut <= 0) cut = wordFit;
      lines << rest.left(cut);
      rest = rest.mid(cut);
      // The blank at the cut is replaced by the line break; further blanks stay at the start of
      // the next line.
      if (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
    }
    lines << rest;
  }
  return lines;
}

// ---- the writer --------------------------------------------------------------------------------

TFormPageWriter::TFormPageWriter(TReportContext& context, QString title) : FContext(context), FTitle(std::move(title)) {
  // The reader lives only as long as this constructor. That is enough, since name and number are
  // turned into texts before it goes, and no cell is kept.
  TSectionReader reader(context.data);
  const auto text = [&](const char* section, const char* path) {
    const TSectionReader::TCell c = reader.Value(QLatin1String(section), QLatin1String(path));
    return c.column ? FormValueText(*c.column, c.value).trimmed() : QString();
  };
  FName = text("PersonalDetails", "FullName");
  FTFN = text("GeneralTaxPayerInfo", "TaxFileNumber");
}

double TFormPageWriter::Right() { return FContext.output.Page().Width() - kMargin; }

void TFormPageWriter::Begin(const QString& bookmark) {
  TReportOutput& out = FContext.output;
  // A page with nothing on it yet is used as it is, so the first form does not leave a blank sheet
  // before it. The bookmark is set after this, so that it lands on the page the form really starts
  // on.
  if (!out.Page().Empty()) out.NewPage();
  out.Page().bookmark = bookmark;
  StartPage(true);
}

void TFormPageWriter::StartPage(bool first) {
  FY = StartFormPage(FContext.output, FName, FTFN, first ? FTitle : FTitle + QStringLiteral(" (continued)"));
}

// Turns at most one page and splits nothing: the caller passes the height of the whole block. On a
// page 11 inches high the limit is 10.3, so a block of 0.24 at 10.0 stays and one at 10.1 moves to
// the next page, where FY starts afresh below the title.
void TFormPageWriter::NeedSpace(double height) {
  if (FY + height <= FContext.output.Page().Height() - kBottomMargin) return;
  FContext.output.NewPage();
  StartPage(false);
}

TReportItem& TFormPageWriter::Box(double left, double top, double width, double height) {
  TReportItem& box = FContext.output.Page().AddRect(left, top, width, height);
  box.color = 0x404040;
  return box;
}

// Does not move FY. The caller draws its boxes beside the label at the same FY and then adds the
// returned height, 0.24 for one line and 0.40 for two.
double TFormPageWriter::Label(const QString& label, double width) {
  const QStringList labels = WrapFormText(label, width, kTextSize);
  const double height = std::max(kRow, 0.16 * static_cast<double>(labels.size()) + 0.08);
  NeedSpace(height);
  double y = FY + 0.03;
  for (const QString& line : labels) {
    FContext.output.Page().AddText(kLabelLeft, y, width, line, FormFont(kTextSize)).truncate = false;
    y += 0.16;
  }
  return height;
}

void TFormPageWriter::Item(const QString& number, const QString& caption) {
  NeedSpace(0.26 + kRow);
  FY += 0.05;
  TReportPage& page = FContext.output.Page();
  // Wrapped for 9 points, the size the caption is drawn in; the two sizes must change together.
  const QStringList lines = WrapFormText(caption, Right() - kLabelLeft, 9);
  if (!number.isEmpty()) {
    TReportItem& shade = Box(kMargin, FY - 0.02, kNumberWidth, 0.22);
    shade.filled = true;
    shade.fillColor = 0xE6E6E6;
    page.AddText(kMargin, FY + 0.02, kNumberWidth, number, FormFont(9, true), TJustify::Center);
  }
  for (const QString& line : lines) {
    page.AddText(kLabelLeft, FY + 0.02, Right() - kLabelLeft, line, FormFont(9, true)).truncate = false;
    FY += 0.19;
  }
  FY += 0.04;
}

// Set as a single line without wrapping, so the text has to fit between the label edge and the
// right margin.
void TFormPageWriter::Heading(const QString& text) {
  NeedSpace(kRow * 2);
  FContext.output.Page().AddText(kLabelLeft, FY, Right() - kLabelLeft, text, FormFont(kTextSize, true)).truncate =
      false;
  FY += 0.2;
}

void TFormPageWriter::AmountBox(const QString& label, const QString& code, const QString& text, bool loss) {
  // Room is kept right of every amount box for the loss mark, inside the margin.
  const double boxLeft = Right() - kAmountWidth - kLossWidth;
  const double codeLeft = boxLeft - kCodeWidth - 0.05;
  // Label comes before any drawing, since it may turn the page and reset FY. Its width ends 0.1
  // before the code, which itself stands left of the box.
  const double height = Label(label, codeLeft - kLabelLeft - 0.1);
  TReportPage& page = FContext.output.Page();
  if (!code.isEmpty()) {
    TReportItem& c = page.AddText(codeLeft, FY + 0.03, kCodeWidth, code, FormFont(7, true), TJustify::Right);
    c.color = 0x505050;
  }
  Box(boxLeft, FY, kAmountWidth, kBoxHeight);
  TReportItem& value =
      page.AddText(boxLeft + 0.05, FY + 0.03, kAmountWidth - 0.1, text, FormFont(kTextSize, true), TJustify::Right);
  value.dataText = true;
  value.truncate = false;
  if (loss) {
    TReportItem& l = page.AddText(boxLeft + kAmountWidth + 0.03, FY + 0.03, kLossWidth - 0.03, QStringLiteral("LOSS"),
                                  FormFont(6, true));
    l.truncate = false;
  }
  FY += height;
}

void TFormPageWriter::TextBox(const QString& label, const QString& code, const QString& text) {
  const double labelWidth = 2.3;
  const double boxLeft = kLabelLeft + labelWidth + kCodeWidth + 0.05;
  const double boxWidth = Right() - boxLeft;
  const QStringList lines = WrapFormText(text, boxWidth - 0.1, kTextSize);
  const QStringList labels = WrapFormText(label, labelWidth - 0.05, kTextSize);
  // Both texts are wrapped before anything is drawn, because the space asked for depends on the
  // taller one. Three lines of text beside a one-line label give a box of 0.53 and a row of 0.56.
  const double boxHeight = std::max(kBoxHeight, 0.16 * static_cast<double>(lines.size()) + 0.05);
  const double height = std::max(boxHeight, 0.16 * static_cast<double>(labels.size()) + 0.02) + 0.03;
  NeedSpace(height);
  TReportPage& page = FContext.output.Page();
  double y = FY + 0.03;
  for (const QString& line : labels) {
    page.AddText(kLabelLeft, y, labelWidth - 0.05, line, FormFont(kTextSize)).truncate = false;
    y += 0.16;
  }
  if (!code.isEmpty()) {
    TReportItem& c =
        page.AddText(kLabelLeft + labelWidth, FY + 0.03, kCodeWidth, code, FormFont(7, true), TJustify::Right);
    c.color = 0x505050;
  }
  Box(boxLeft, FY, boxWidth, boxHeight);
  y = FY + 0.03;
  for (const QString& line : lines) {
    TReportItem& value = page.AddText(boxLeft + 0.05, y, boxWidth - 0.1, line, FormFont(kTextSize, true));
    value.dataText = true;
    value.truncate = false;
    y += 0.16;
  }
  FY += height;
}

void TFormPageWriter::Choice(const QString& label, const QStringList& choices, int ticked, const QString& code) {
  // Each choice takes 0.75: 0.45 for its text, a gap of 0.05 and a square of 0.18. With two
  // choices the last square runs from 0.25 to 0.07 left of the right margin.
  const double choicesLeft = Right() - 0.75 * static_cast<double>(choices.size());
  const double codeLeft = choicesLeft - kCodeWidth - 0.05;
  const double height = Label(label, codeLeft - kLabelLeft - 0.1);
  TReportPage& page = FContext.output.Page();
  if (!code.isEmpty())
    page.AddText(codeLeft, FY + 0.03, kCodeWidth, code, FormFont(7, true), TJustify::Right).color = 0x505050;
  for (qsizetype i = 0; i < choices.size(); ++i) {
    const double x = choicesLeft + 0.75 * static_cast<double>(i);
    page.AddText(x, FY + 0.03, 0.45, choices[i], FormFont(kTextSize), TJustify::Right).truncate = false;
    Box(x + 0.5, FY + 0.01, 0.18, 0.18);
    // An index outside the list, such as -1, matches no choice and leaves all squares open.
    if (i == ticked) {
      TReportItem& mark =
          page.AddText(x + 0.5, FY + 0.03, 0.18, QStringLiteral("X"), FormFont(kTextSize, true), TJustify::Center);
      mark.dataText = true;
    }
  }
  FY += height;
}

void TFormPageWriter::Paragraph(const QString& text, bool bold) {
  const QStringList lines = WrapFormText(text, Right() - kLabelLeft, kTextSize);
  for (const QString& line : lines) {
    // Space is asked for line by line, so a long paragraph may run on over a page end, and the
    // page is fetched anew for each line.
    NeedSpace(0.17);
    FContext.output.Page().AddText(kLabelLeft, FY, Right() - kLabelLeft, line, FormFont(kTextSize, bold)).truncate =
        false;
    FY += 0.17;
  }
  FY += 0.05;
}

namespace {
// A column: its lodgment code, then its box.
constexpr double kColumnWidth = 1.45;
constexpr double kColumnCode = 0.36;
}  // namespace

void TFormPageWriter::ColumnHeads(const QStringList& heads) {
  NeedSpace(kRow * 2);
  TReportPage& page = FContext.output.Page();
  // Columns are counted back from the right margin: three start 4.35 left of it. AmountColumns
  // does the same sum with its texts, so headings stand over their boxes only when both lists have
  // the same length.
  const double first = Right() - kColumnWidth * static_cast<double>(heads.size());
  for (qsizetype i = 0; i < heads.size(); ++i)
    page.AddText(first + kColumnWidth * static_cast<double>(i) + kColumnCode, FY, kColumnWidth - kColumnCode - 0.05,
                 heads[i], FormFont(7, true), TJustify::Right)
        .truncate = false;
  FY += 0.18;
}

void TFormPageWriter::AmountColumns(const QString& label, const QStringList& codes, const QStringList& texts,
                                    const std::vector<bool>& losses) {
  const double first = Right() - kColumnWidth * static_cast<double>(texts.size());
  const double height = Label(label, first - kLabelLeft - 0.1);
  TReportPage& page = FContext.output.Page();
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const double x = first + kColumnWidth * static_cast<double>(i);
    // The texts decide the number of columns. Codes and losses may be shorter; a column beyond
    // their end gets no code and no loss mark.
    if (i < codes.size() && !codes[i].isEmpty())
      page.AddText(x, FY + 0.04, kColumnCode - 0.04, codes[i], FormFont(6, true), TJustify::Right).color = 0x505050;
    Box(x + kColumnCode, FY, kColumnWidth - kColumnCode - 0.05, kBoxHeight);
    const bool loss = static_cast<size_t>(i) < losses.size() && losses[static_cast<size_t>(i)];
    TReportItem& value =
        page.AddText(x + kColumnCode + 0.03, FY + 0.03, kColumnWidth - kColumnCode - 0.11,
                     loss ? texts[i] + QStringLiteral(" L") : texts[i], FormFont(kTextSize, true), TJustify::Right);
    value.dataText = true;
    value.truncate = false;
  }
  FY += height;
}

void TFormPageWriter::SignatureLine(const QString& label) {
  // 0.45 is the whole block: 0.2 of room to sign above the label and 0.25 for the label with its
  // line.
  NeedSpace(0.45);
  FY += 0.2;
  TReportPage& page = FContext.output.Page();
  page.AddText(kLabelLeft, FY, 1.6, label, FormFont(kTextSize)).truncate = false;
  page.AddLine(kLabelLeft + 1.6, FY + 0.15, 3.0, 0);
  FY += 0.25;
}
