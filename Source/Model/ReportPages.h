#pragma once
// The pages of a printed output, measured in inches: positioned texts, lines and rectangles on
// pages of A4 paper, portrait or landscape. Reports lay their pages out here; one renderer
// (Source/Print) draws the same pages to the preview, the printer and PDF files, so every
// destination shows the same thing.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

enum class TPageOrientation : uint8_t { Portrait, Landscape };
enum class TJustify : uint8_t { Left, Center, Right };

// A4 paper in inches.
inline constexpr double kPaperShortSide = 210.0 / 25.4;
inline constexpr double kPaperLongSide = 297.0 / 25.4;

struct TReportFont {
  // The font names of the printed forms: "Arial", "Times New Roman" or "Courier New"; the
  // renderer draws them with the metric-compatible Liberation fonts.
  QString name = QStringLiteral("Arial");
  double size = 8;  // points
  bool bold = false;
  bool italic = false;
};

// The height of one line of text of a font size, in inches (the Liberation fonts' ascent and
// descent with the usual line gap).
double TextLineHeight(double fontSize);

struct TReportItem {
  enum TKind : uint8_t { Text, Line, Rect };
  TKind kind = Text;
  // Text: the text's box (the height is that of one line of its font); right- and
  // centre-justified texts align within the width. Line: from (left, top) to (left + width,
  // top + height). Rect: its box.
  double left = 0, top = 0, width = 0, height = 0;
  QString text;
  TReportFont font;
  TJustify justify = TJustify::Left;
  // A text wider than its width is cut to the characters that fit.
  bool truncate = true;
  // A value read from a data connection; drawn with a frame when its report's data texts are
  // boxed.
  bool dataText = false;
  bool framed = false;
  uint32_t color = 0x000000;  // RGB of the text, the line or the border
  uint32_t fillColor = 0xFFFFFF;
  bool filled = false;         // Rect: filled with fillColor
  bool bordered = true;        // Rect: a border in color
  double penWidth = 1.0 / 96;  // inches

  double Bottom() const { return top + height; }
};

class TReportPage {
 public:
  explicit TReportPage(TPageOrientation orientation = TPageOrientation::Portrait);

  TPageOrientation Orientation() const { return FOrientation; }
  // Turns an empty page; a page with content keeps its orientation.
  void SetOrientation(TPageOrientation orientation);
  double Width() const;
  double Height() const;

  const std::vector<TReportItem>& Items() const { return FItems; }
  std::vector<TReportItem>& Items() { return FItems; }
  bool Empty() const { return FItems.empty(); }
  size_t ItemCount() const { return FItems.size(); }
  // Removes the items from index `first` on (a block laid out and taken back).
  void RemoveFrom(size_t first);
  void Clear() { FItems.clear(); }

  TReportItem& AddText(double left, double top, double width, const QString& text, const TReportFont& font,
                       TJustify justify = TJustify::Left);
  TReportItem& AddLine(double left, double top, double width, double height, double penWidth = 1.0 / 96);
  TReportItem& AddRect(double left, double top, double width, double height);
  // Every text of the page joined by line breaks, in the order placed (for tests and search).
  QString PlainText() const;

  // A name that marks where a part of a report begins (the form pages of the return).
  QString bookmark;

 private:
  TPageOrientation FOrientation;
  std::vector<TReportItem> FItems;
};

// A whole output: the pages in order.
struct TReportDocument {
  QString title;
  // The titles of the reports printed into the document, in order, each once.
  QStringList reports;
  std::vector<TReportPage> pages;
  int PageCount() const { return static_cast<int>(pages.size()); }
};

// The output a report run prints into: the current page, the orientation of the pages started
// from now on, and new pages on request.
class TReportOutput {
 public:
  explicit TReportOutput(TReportDocument& document);

  // The orientation that pages started from now on get; an empty current page turns too.
  void SetOrientation(TPageOrientation orientation);
  TPageOrientation Orientation() const { return FOrientation; }
  // The page being printed; the first page is started on first use.
  TReportPage& Page();
  // Starts a new page. A current page that is still empty is kept (and turned to the current
  // orientation) rather than left blank in the output.
  void NewPage();
  int PageNumber() const { return static_cast<int>(FDocument.pages.size()); }
  TReportDocument& Document() { return FDocument; }

 private:
  TReportDocument& FDocument;
  TPageOrientation FOrientation = TPageOrientation::Portrait;
};
