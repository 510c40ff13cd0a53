/*
 * Builds printed pages as lists of positioned items, measured in inches, and hands them out one at
 * a time to the code that prints. TReportOutput keeps only a reference to its document, so the
 * document must outlive it, and it works on the last page of the list. Starting a page can move
 * the whole list in memory, so a page reference taken earlier must be fetched again through
 * Page().
 */
#include "ReportPages.h"

// 72 points make an inch: an 8 point font gives 8 * 1.149 / 72, about 0.128 inches.
double TextLineHeight(double fontSize) { return fontSize * 1.149 / 72.0; }

TReportPage::TReportPage(TPageOrientation orientation) : FOrientation(orientation) {}

void TReportPage::SetOrientation(TPageOrientation orientation) {
  if (FItems.empty()) FOrientation = orientation;
}

double TReportPage::Width() const {
  return FOrientation == TPageOrientation::Portrait ? kPaperShortSide : kPaperLongSide;
}

double TReportPage::Height() const {
  return FOrientation == TPageOrientation::Portrait ? kPaperLongSide : kPaperShortSide;
}

void TReportPage::RemoveFrom(size_t first) {
  if (first < FItems.size()) FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(first), FItems.end());
}

// The returned reference lets the caller set further fields, such as color or truncate. It holds
// only until the next item is added, since growing the list may move its items.
TReportItem& TReportPage::AddText(double left, double top, double width, const QString& text, const TReportFont& font,
                                  TJustify justify) {
  TReportItem& item = FItems.emplace_back();
  item.kind = TReportItem::Text;
  item.left = left;
  item.top = top;
  item.width = width;
  item.height = TextLineHeight(font.size);
  item.text = text;
  item.font = font;
  item.justify = justify;
  return item;
}

TReportItem& TReportPage::AddLine(double left, double top, double width, double height, double penWidth) {
  TReportItem& item = FItems.emplace_back();
  item.kind = TReportItem::Line;
  item.left = left;
  item.top = top;
  item.width = width;
  item.height = height;
  item.penWidth = penWidth;
  return item;
}

TReportItem& TReportPage::AddRect(double left, double top, double width, double height) {
  TReportItem& item = FItems.emplace_back();
  item.kind = TReportItem::Rect;
  item.left = left;
  item.top = top;
  item.width = width;
  item.height = height;
  return item;
}

QString TReportPage::PlainText() const {
  QString text;
  for (const TReportItem& item : FItems)
    if (item.kind == TReportItem::Text) {
      text += item.text;
      text += QLatin1Char('\n');
    }
  return text;
}

TReportOutput::TReportOutput(TReportDocument& document) : FDocument(document) {}

void TReportOutput::SetOrientation(TPageOrientation orientation) {
  // Remembered even when the current page has content and keeps its own orientation; the next page
  // started then gets it.
  FOrientation = orientation;
  if (!FDocument.pages.empty()) FDocument.pages.back().SetOrientation(orientation);
}

TReportPage& TReportOutput::Page() {
  if (FDocument.pages.empty()) FDocument.pages.emplace_back(FOrientation);
  return FDocument.pages.back();
}

void TReportOutput::NewPage() {
  if (!FDocument.pages.empty() && FDocument.pages.back().Empty()) {
    FDocument.pages.back().SetOrientation(FOrientation);
    return;
  }
  FDocument.pages.emplace_back(FOrientation);
}
