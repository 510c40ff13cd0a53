#pragma once
// The writer of the printed return's own pages: a header with the taxpayer's name and tax file
// number, a title, then the return's items one under another, each under its number and
// caption, each value in a labelled box with its lodgment code; answers as ticked boxes; long
// texts wrapped inside their box. A page that is full continues on the next one; every page
// carries its number.

#include "ReportConnections.h"
#include "ReportSystem.h"

#include <map>

// The values of the report's sections, read through the data connections: a section's first
// row (a collection's totals) and the rows of a collection, by column path.
class TSectionReader {
 public:
  explicit TSectionReader(TPrintedFormsData& data) : FData(data) {}

  struct TCell {
    const TRvColumn* column = nullptr;  // null: the section has no such value
    QVariant value;
  };
  // The value of `path` in a plain section, or in a collection's totals.
  TCell Value(const QString& section, const QString& path);
  // The number of items of a collection section, and a value of one of them.
  int Rows(const QString& section);
  TCell RowValue(const QString& section, int row, const QString& path);

 private:
  struct TTable {
    std::vector<TRvColumn> columns;
    std::vector<std::vector<QVariant>> rows;
  };
  TTable& Table(const QString& connection);
  static TCell Find(TTable& table, int row, const QString& path);

  TPrintedFormsData& FData;
  std::map<QString, TTable> FTables;
};

TReportFont FormFont(double size, bool bold = false);
// Starts a page of the return's own layouts: the taxpayer's name and tax file number at the
// top, the page's number at the foot, then the title; the height where the body begins.
double StartFormPage(TReportOutput& output, const QString& name, const QString& tfn, const QString& title);

// Texts of values as the printed return shows them.
// An amount: thousands separators, cents for a field that holds cents.
QString FormAmountText(const TRvColumn& column, const QVariant& value);
// Any value: amounts as above, dates dd/mm/yyyy, whole numbers and years without separators,
// texts without their trailing blanks; empty for no value.
QString FormValueText(const TRvColumn& column, const QVariant& value);
// Whether an answer box is ticked: a "-1" text or a true Boolean.
bool FormTicked(const QVariant& value);

// Splits a text into lines that fit `width` inches in a font of `fontSize` points, at blanks
// where it can; no character is lost.
QStringList WrapFormText(const QString& text, double width, double fontSize);

class TFormPageWriter {
 public:
  TFormPageWriter(TReportContext& context, QString title);

  // Starts the form page on a page of its own, with that bookmark.
  void Begin(const QString& bookmark = QString());

  // An item: its number in a box, its caption in bold.
  void Item(const QString& number, const QString& caption);
  // A sub-heading inside an item.
  void Heading(const QString& text);
  // A labelled value box: amounts right-aligned in the amount column, texts in a wide box
  // wrapped as they need; `code` is the lodgment code printed before the box.
  void AmountBox(const QString& label, const QString& code, const QString& text, bool loss = false);
  void TextBox(const QString& label, const QString& code, const QString& text);
  // A question answered by ticking one of its choices; `ticked` is the index ticked, or -1.
  void Choice(const QString& label, const QStringList& choices, int ticked, const QString& code = QString());
  // Amounts in columns (primary production, non-primary production, total): the headings once,
  // then rows of a label and one box a column.
  void ColumnHeads(const QStringList& heads);
  void AmountColumns(const QString& label, const QStringList& codes, const QStringList& texts,
                     const std::vector<bool>& losses);
  // A line for a signature or a date.
  void SignatureLine(const QString& label);
  // A paragraph of plain text over the width of the page.
  void Paragraph(const QString& text, bool bold = false);
  // Vertical space.
  void Gap(double inches) { FY += inches; }

  TReportContext& Context() { return FContext; }

 private:
  double Right();
  void StartPage(bool first);
  void NeedSpace(double height);
  // Places a label, wrapped to `width`, on a new row (turning the page when it must); the
  // row's height.
  double Label(const QString& label, double width);
  TReportItem& Box(double left, double top, double width, double height);

  TReportContext& FContext;
  QString FTitle;
  QString FName, FTFN;
  double FY = 0;
};
