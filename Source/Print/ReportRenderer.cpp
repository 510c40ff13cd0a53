/*
 * Draws report pages, whose items are placed in inches, on any device a painter can use.
 * DrawReportPage does all the drawing; the picture, PDF and print functions each prepare a device,
 * pass its dots per inch and call it page by page. Fonts come from ReportQFont, which registers
 * the Liberation files on first use. The PDF and print functions return false with a reason in the
 * optional error string.
 */
#include "ReportRenderer.h"

#include "PrivateFiles.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <map>

namespace {
// The folders of the fonts-liberation2 package (and of its older sibling).
const char* const kFontFolders[] = {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"};
const char* const kFontFiles[] = {"LiberationSans-Regular.ttf",  "LiberationSans-Bold.ttf",
                                  "LiberationSans-Italic.ttf",   "LiberationSans-BoldItalic.ttf",
                                  "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
                                  "LiberationMono-Regular.ttf",  "LiberationMono-Bold.ttf"};

// The cut a text needs to fit its width: whole characters from the end.
QString FitText(const QString& text, const QFontMetricsF& metrics, double width) {
  // A width of zero or less means no limit, not an empty text.
  if (width <= 0 || metrics.horizontalAdvance(text) <= width) return text;
  // Binary search for the longest start of the text that fits; lo is a length known to fit. The
  // middle is rounded up: with lo = 3 and hi = 4 it is 4, while rounding down would give 3 again
  // and lo = mid would never end the loop.
  qsizetype lo = 0, hi = text.size();
  while (lo < hi) {
    const qsizetype mid = (lo + hi + 1) / 2;
    if (metrics.horizontalAdvance(text.left(mid)) <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  return text.left(lo);
}

// Red is in bits 16 to 23: 0xFF8000 gives red 255, green 128, blue 0.
QColor Rgb(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The metrics are held by pointer because QFontMetricsF has no default constructor; they are valid
// for the device they were made for.
struct TFontEntry {
  QFont font;
  std::unique_ptr<QFontMetricsF> metrics;
};

// Zero margins, so the layout itself does not shift items away from the paper's corner.
QPageLayout LayoutOf(const TReportPage& page) {
  return QPageLayout(QPageSize(QPageSize::A4),
                     page.Orientation() == TPageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}
}  // namespace

bool LoadReportFonts() {
  // The result is kept for the life of the process, a failure too: fonts installed later are not
  // seen until the program restarts.
  static const bool loaded = [] {
    bool any = false;
    for (const char* folder : kFontFolders) {
      const QDir dir(QString::fromLatin1(folder));
      if (!dir.exists()) continue;
      for (const char* file : kFontFiles) {
        const QString path = dir.filePath(QString::fromLatin1(file));
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) any = true;
      }
      // One font loaded is enough to end the search, so the second folder is tried only when the
      // first gives nothing.
      if (any) break;
    }
    if (!any)
      qWarning("The Liberation fonts (package fonts-liberation2) were not found; printed forms use other fonts.");
    return any;
  }();
  return loaded;
}

QString ReportFontFamily(const QString& name) {
  if (name.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Serif");
  if (name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Mono");
  // Every other name ends here, Arial and an empty name included.
  return QStringLiteral("Liberation Sans");
}

QFont ReportQFont(const TReportFont& f) {
  LoadReportFonts();
  QFont font(ReportFontFamily(f.name));
  font.setPointSizeF(f.size);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setKerning(false);
  font.setStyleStrategy(QFont::PreferOutline);
  return font;
}

void DrawReportPage(QPainter& painter, const TReportPage& page, double dpiX, double dpiY) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // The cache lives for one page only, as its metrics belong to this painter's device. Arial 10
  // bold has the key "Arial/10bu". References into the map stay valid while more fonts are added.
  std::map<QString, TFontEntry> fonts;
  const auto fontFor = [&](const TReportFont& f) -> TFontEntry& {
    const QString key =
        f.name + QLatin1Char('/') + QString::number(f.size) + (f.bold ? u'b' : u'r') + (f.italic ? u'i' : u'u');
    auto it = fonts.find(key);
    if (it == fonts.end()) {
      TFontEntry entry;
      entry.font = ReportQFont(f);
      entry.metrics = std::make_unique<QFontMetricsF>(entry.font, painter.device());
      it = fonts.emplace(key, std::move(entry)).first;
    }
    return it->second;
  };
  for (const TReportItem& item : page.Items()) {
    const double x = item.left * dpiX, y = item.top * dpiY;
    const double w = item.width * dpiX, h = item.height * dpiY;
    switch (item.kind) {
      case TReportItem::Rect: {
        // Pen widths are in inches and never drop below half a device pixel: 0.005 inch at 72 dpi
        // is 0.36 and becomes 0.5.
        painter.setPen(item.bordered ? QPen(Rgb(item.color), std::max(item.penWidth * dpiX, 0.5)) : Qt::NoPen);
        painter.setBrush(item.filled ? QBrush(Rgb(item.fillColor)) : Qt::NoBrush);
        painter.drawRect(QRectF(x, y, w, h));
        break;
      }
      case TReportItem::Line: {
        painter.setPen(QPen(Rgb(item.color), std::max(item.penWidth * dpiX, 0.5)));
        // Width and height are the offset to the end point, so a height of 0 gives a horizontal
        // line.
        painter.drawLine(QPointF(x, y), QPointF(x + w, y + h));
        break;
      }
      case TReportItem::Text: {
        if (item.framed) {
          painter.setPen(QPen(Qt::black, std::max(dpiX / 96.0, 0.5)));
          painter.setBrush(Qt::NoBrush);
          // A left-justified text gets its 0.03 inch of air on the left, with the frame's right
          // edge still at x + w; for the others the frame starts at x and reaches 0.03 inch past
          // the right edge.
          const double pad = item.justify == TJustify::Left ? 0.03 * dpiX : 0;
          painter.drawRect(QRectF(x - pad, y, w + 0.03 * dpiX, h));
        }
        // Tested after the frame, so an empty field still shows its box.
        if (item.text.isEmpty()) break;
        TFontEntry& f = fontFor(item.font);
        const QString text = item.truncate && item.width > 0 ? FitText(item.text, *f.metrics, w) : item.text;
        double tx = x;  // the text's width is measured only where it places the text
        // Without a width there is nothing to align in, and the text starts at x. With w = 100 and
        // a text 60 wide, right gives x + 40 and centre x + 20.
        if (item.justify == TJustify::Right && w > 0) tx = x + w - f.metrics->horizontalAdvance(text);
        if (item.justify == TJustify::Center && w > 0) tx = x + (w - f.metrics->horizontalAdvance(text)) / 2;
        painter.setFont(f.font);
        painter.setPen(Rgb(item.color));
        // drawText takes the baseline, so the ascent is added to make item.top the top of the
        // text.
        painter.drawText(QPointF(tx, y + f.metrics->ascent()), text);
        break;
      }
    }
  }
  painter.restore();
}

QImage RenderReportPage(const TReportPage& page, double dpi) {
  // At least one pixel each way, since a painter cannot begin on an empty image.
  const QSize size(std::max(1, static_cast<int>(std::lround(page.Width() * dpi))),
                   std::max(1, static_cast<int>(std::lround(page.Height() * dpi))));
  QImage image(size, QImage::Format_RGB32);
  // Fonts are sized in points against the image's resolution, so this must be set before the
  // painter begins, or texts would not scale with the positions. 96 dpi gives 3780 dots per metre.
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  DrawReportPage(painter, page, dpi, dpi);
  return image;
}

bool WriteReportPdf(const TReportDocument& document, const QString& fileName, QString* error) {
  const auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  // Checked before the file is opened, so an empty document touches nothing on disk.
  if (document.pages.empty()) return fail(QStringLiteral("There are no pages to write."));
  // A return's PDF holds its tax file number: it is its user's alone (0600) like the return,
  // written by replacing what is at its name, never through a link.
  TPrivateFileWriter file(fileName);
  QString why;
  if (!file.Open(&why)) return fail(why);
  {
    // Painter and writer live only in this block: both must be finished with the file's device
    // before Commit.
    QPdfWriter writer(&file.Device());
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("qivo 2010"));
    writer.setTitle(document.title);
    // The first page exists as soon as the painter begins, so its layout is set before that; later
    // pages get theirs just before newPage.
    writer.setPageLayout(LayoutOf(document.pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) return fail(QStringLiteral("The file %1 could not be written.").arg(fileName));
    const double dpi = writer.resolution();
    for (size_t i = 0; i < document.pages.size(); ++i) {
      if (i > 0) {
        writer.setPageLayout(LayoutOf(document.pages[i]));
        writer.newPage();
      }
      DrawReportPage(painter, document.pages[i], dpi, dpi);
    }
    painter.end();
  }
  if (!file.Commit(&why)) return fail(why);
  return true;
}

bool PrintReportPages(const TReportDocument& document, QPagedPaintDevice& printer, int from, int to, int copies,
                      bool collate, QString* error) {
  const auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  // The range is cut to the pages there are: 0 to 99 of a 5-page document becomes 1 to 5, and an
  // empty document fails the test below.
  from = std::max(from, 1);
  to = std::min(to, document.PageCount());
  if (from > to) return fail(QStringLiteral("There are no pages to print."));
  printer.setPageLayout(LayoutOf(document.pages[static_cast<size_t>(from - 1)]));
  copies = std::max(1, copies);
  QPainter painter;
  if (!painter.begin(&printer)) return fail(QStringLiteral("The printer could not be opened."));
  bool first = true;
  const auto printPage = [&](int n) {
    const TReportPage& page = document.pages[static_cast<size_t>(n - 1)];
    // begin has already opened the first sheet; calling newPage for it too would put out a blank
    // one.
    if (!first) {
      printer.setPageLayout(LayoutOf(page));
      printer.newPage();
    }
    first = false;
    DrawReportPage(painter, page, printer.logicalDpiX(), printer.logicalDpiY());
  };
  // Pages 1 to 2 in two copies come out as 1 2 1 2 when collated, else as 1 1 2 2.
  if (collate) {
    for (int c = 0; c < copies; ++c)
      for (int n = from; n <= to; ++n) printPage(n);
  } else {
    for (int n = from; n <= to; ++n)
      for (int c = 0; c < copies; ++c) printPage(n);
  }
  painter.end();
  return true;
}
