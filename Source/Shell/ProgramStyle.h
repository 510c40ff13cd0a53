#pragma once
// The program's widget style: the style the platform gives (or -style / QT_STYLE_OVERRIDE names),
// with the same look, changed in two ways of working:
// - The arrow of the menu bar's extension button is read from its image when it is first drawn or
//   measured, not when the menu bar is made. The menu bar asks for that arrow as it is created,
//   and reading an image the first time loads every image-format plugin of the toolkit: work of
//   the start that the first screen does not show (the button is shown only when the menus do
//   not fit the window).
// - A long scroll bar is drawn in strips, and copied when drawn again unchanged (see
//   DrawScrollBarInStrips).
// Kept in this header alone: the program's main() and the benchmarks install it.

#include <QApplication>
#include <QIconEngine>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <vector>

class TProgramStyle : public QProxyStyle {
 public:
  // Over the given style (taken over), or with none over the style the application would take.
  explicit TProgramStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;

  // The raster engine hands every fill of 96 lines or more (a line: one row, or one pixel of a
  // drawn line) to the toolkit's thread pool and waits for the pool to finish it. A scroll bar
  // as tall as a screen makes a dozen such fills each time it is drawn (its groove, slider and
  // edges), each a round of thread switches that takes longer than the fill; a screen switch
  // draws several scroll bars. Drawn in strips across its length, each of kScrollBarStripLines
  // pixels at most, every fill stays under that size and runs where it is asked for: the same
  // pixels, drawn without the waits. Only into an image at one pixel a unit and a whole-pixel
  // offset, opaque and drawn over (as a window's backing store is painted); otherwise, and for a
  // bar shorter than the fills that go to the pool, the bar is drawn whole. False when it was
  // not drawn here.
  static constexpr int kThreadedFillLines = 96;
  static constexpr int kScrollBarStripLines = 88;
  bool DrawScrollBarInStrips(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;

  // A bar drawn in strips is kept (its option, what the style reads of its widget, and its pixels
  // before and after), so that the same bar drawn again over the same pixels is copied: most
  // screens show the same bar down their side, with nothing to scroll. Only over the toolkit's own
  // Fusion and Windows styles, which read nothing else of the widget, and never for bars that
  // fade in and out.
  static constexpr int kKeptScrollBars = 8;

  // Off, scroll bars are drawn whole by the base style, or drawn in strips and never copied (the
  // benchmarks measure each way).
  static bool& ScrollBarStripsUsed() {
    static bool used = true;
    return used;
  }
  static bool& ScrollBarCopiesUsed() {
    static bool used = true;
    return used;
  }

  // The icons handed out before they were read that have been read since (for the tests).
  static int DeferredIconsRead() { return DeferredIconsReadCount(); }
  static int& DeferredIconsReadCount() {
    static int count = 0;
    return count;
  }
  // The scroll bars drawn in strips, and those copied (for the tests).
  static int ScrollBarsDrawnInStrips() { return ScrollBarsDrawnInStripsCount(); }
  static int& ScrollBarsDrawnInStripsCount() {
    static int count = 0;
    return count;
  }
  static int ScrollBarsCopied() { return ScrollBarsCopiedCount(); }
  static int& ScrollBarsCopiedCount() {
    static int count = 0;
    return count;
  }

 private:
  struct TKeptScrollBar {
    QStyleOptionSlider option;
    QColor areaBase;
    QRect area;  // in the painter's coordinates
    QImage before, after;
  };
  static bool SameBar(const QStyleOptionSlider& a, const QStyleOptionSlider& b) {
    return a.rect == b.rect && a.state == b.state && a.direction == b.direction && a.subControls == b.subControls &&
           a.activeSubControls == b.activeSubControls && a.minimum == b.minimum && a.maximum == b.maximum &&
           a.orientation == b.orientation && a.pageStep == b.pageStep && a.singleStep == b.singleStep &&
           a.sliderPosition == b.sliderPosition && a.sliderValue == b.sliderValue && a.upsideDown == b.upsideDown &&
           a.tickPosition == b.tickPosition && a.tickInterval == b.tickInterval &&
           a.palette.currentColorGroup() == b.palette.currentColorGroup() &&
           (a.palette.isCopyOf(b.palette) || a.palette == b.palette);
  }
  // The base colour of the scroll area a bar belongs to: the styles read it of the bar's widget.
  static QColor AreaBase(const QStyleOption& option, const QWidget* widget) {
    if (widget && widget->parentWidget())
      if (const QWidget* area = widget->parentWidget()->parentWidget(); area && area->inherits("QAbstractScrollArea"))
        return area->palette().color(QPalette::Base);
    return option.palette.color(QPalette::Base);
  }
  mutable std::vector<TKeptScrollBar> FKeptBars;  // the latest first
};

namespace qivo_program_style {
// A standard icon of the style, asked of it when first drawn or measured; from then on it is the
// style's own icon, and every request goes to it as the style's icon would answer it.
class TDeferredStyleIconEngine : public QIconEngine {
 public:
  TDeferredStyleIconEngine(const TProgramStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
      : FStyle(style), FWhich(which), FWidget(widget) {}

  // As the style's icon paints itself: its pixmap for the device's pixels, drawn into the rectangle.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPaintDevice* device = painter->device();
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
  }
  // The sizes asked here are the device's pixels: the icon answers at a device pixel ratio of 1.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().pixmap(size, 1.0, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const QIcon& icon = Loaded();
    if (qApp->devicePixelRatio() <= 1.0) return icon.actualSize(size, mode, state);
    // QIcon::actualSize scales by the application's ratio; the pixmap of that size is the size.
    return icon.pixmap(size, 1.0, mode, state).size();
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Loaded().availableSizes(mode, state);
  }
  QString iconName() override { return Loaded().name(); }
  bool isNull() override { return Loaded().isNull(); }
  QString key() const override { return QStringLiteral("TDeferredStyleIconEngine"); }
  QIconEngine* clone() const override {
    auto* copy = new TDeferredStyleIconEngine(FStyle, FWhich, FWidget);
    copy->FIcon = FIcon;
    copy->FRead = FRead;
    return copy;
  }

 private:
  const QIcon& Loaded() {
    if (!FRead) {
      FRead = true;
      ++TProgramStyle::DeferredIconsReadCount();
      if (FStyle) FIcon = FStyle->QProxyStyle::standardIcon(FWhich, nullptr, FWidget);
    }
    return FIcon;
  }

  QPointer<const TProgramStyle> FStyle;
  QStyle::StandardPixmap FWhich;
  QPointer<const QWidget> FWidget;
  bool FRead = false;
  QIcon FIcon;
};
}  // namespace qivo_program_style

inline QIcon TProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                         const QWidget* widget) const {
  // Only the menu bar's extension arrow, which the menu bar asks for without an option.
  if (standardIcon == SP_ToolBarHorizontalExtensionButton && !option)
    return QIcon(new qivo_program_style::TDeferredStyleIconEngine(this, standardIcon, widget));
  return QProxyStyle::standardIcon(standardIcon, option, widget);
}

inline void TProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const {
  if (control == CC_ScrollBar && ScrollBarStripsUsed() && DrawScrollBarInStrips(option, painter, widget)) return;
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

inline bool TProgramStyle::DrawScrollBarInStrips(const QStyleOptionComplex* option, QPainter* painter,
                                                 const QWidget* widget) const {
  if (!option || !painter || !painter->isActive()) return false;
  QPaintEngine* engine = painter->paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
      engine->paintDevice()->devType() != QInternal::Image)
    return false;
  auto* image = static_cast<QImage*>(engine->paintDevice());
  if (image->depth() != 32 || image->devicePixelRatio() != 1.0 || painter->opacity() != 1.0 ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  const QTransform device = painter->deviceTransform();
  if (device.type() > QTransform::TxTranslate || device.dx() != std::floor(device.dx()) ||
      device.dy() != std::floor(device.dy()))
    return false;
  const QPoint offset(static_cast<int>(device.dx()), static_cast<int>(device.dy()));

  // Where the style draws, in the image: the bar's rectangle and its parts' (a style may place the
  // parts from the origin, as a scroll bar widget's rectangle starts there), as far as the image
  // and the painter's clip let it.
  QRect drawn = option->rect;
  for (const SubControl part : {SC_ScrollBarGroove, SC_ScrollBarAddLine, SC_ScrollBarSubLine, SC_ScrollBarAddPage,
                                SC_ScrollBarSubPage, SC_ScrollBarFirst, SC_ScrollBarLast, SC_ScrollBarSlider})
    drawn |= proxy()->subControlRect(CC_ScrollBar, option, part, widget);
  QRect area = drawn.translated(offset) & image->rect();
  if (painter->hasClipping()) area &= painter->clipBoundingRect().toAlignedRect().translated(offset);
  const QRegion system = engine->systemClip();
  if (!system.isEmpty()) area &= system.boundingRect();
  const bool vertical = option->rect.height() >= option->rect.width();
  const int length = vertical ? area.height() : area.width();
  if (length < kThreadedFillLines) return false;

  const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
  const QString base = baseStyle() ? baseStyle()->name().toLower() : QString();
  const bool keepable = ScrollBarCopiesUsed() && slider &&
                        (base == QLatin1String("fusion") || base == QLatin1String("windows")) &&
                        !proxy()->styleHint(SH_ScrollBar_Transient, option, widget);
  const QRect logicalArea = area.translated(-offset);
  QImage before;
  QColor areaBase;
  if (keepable) {
    before = image->copy(area);
    areaBase = AreaBase(*option, widget);
    for (auto kept = FKeptBars.begin(); kept != FKeptBars.end(); ++kept) {
      if (kept->area != logicalArea || kept->areaBase != areaBase || !SameBar(kept->option, *slider) ||
          kept->before != before)
        continue;
      painter->save();
      painter->setCompositionMode(QPainter::CompositionMode_Source);
      painter->drawImage(area.topLeft() - offset, kept->after);
      painter->restore();
      std::rotate(FKeptBars.begin(), kept, kept + 1);
      ++ScrollBarsCopiedCount();
      return true;
    }
  }

  // Each strip is drawn under a clip to it into a copy of the pixels the bar covers: the style's
  // strokes meet as they do when the bar is drawn whole, and what the style draws under clips of
  // its own stays in the copy. The strip then goes back in place of its pixels, under the
  // painter's clip.
  painter->save();
  painter->setCompositionMode(QPainter::CompositionMode_Source);
  for (int start = 0; start < length; start += kScrollBarStripLines) {
    const int size = std::min(kScrollBarStripLines, length - start);
    const QRect strip = vertical ? QRect(area.left(), area.top() + start, area.width(), size)
                                 : QRect(area.left() + start, area.top(), size, area.height());
    QImage copy = image->copy(area);
    {
      QPainter stripPainter(&copy);
      stripPainter.setRenderHints(painter->renderHints());
      stripPainter.translate(offset - area.topLeft());
      stripPainter.setClipRect(strip.translated(-offset));
      QProxyStyle::drawComplexControl(CC_ScrollBar, option, &stripPainter, widget);
    }
    painter->drawImage(strip.topLeft() - offset, copy, strip.translated(-area.topLeft()));
  }
  painter->restore();
  ++ScrollBarsDrawnInStripsCount();

  // Kept only when every pixel of the area was drawn (no clip held any back).
  if (keepable && !painter->hasClipping() && (system.isEmpty() || system.intersected(area) == QRegion(area))) {
    if (static_cast<int>(FKeptBars.size()) == kKeptScrollBars) FKeptBars.pop_back();
    FKeptBars.insert(FKeptBars.begin(), TKeptScrollBar{*slider, areaBase, logicalArea, before, image->copy(area)});
  }
  return true;
}

// Makes a TProgramStyle the application's style; the program calls it before its first window.
// Does nothing when the application's style is one already.
inline void InstallProgramStyle() {
  if (dynamic_cast<TProgramStyle*>(QApplication::style())) return;
  // With no base given, the proxy takes the style the application would take itself.
  QApplication::setStyle(new TProgramStyle());
}
