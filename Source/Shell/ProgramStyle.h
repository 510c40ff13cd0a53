#pragma once
// The program's widget style: the style the platform gives (or -style / QT_STYLE_OVERRIDE names),
// with the same look. The arrow of the menu bar's extension button is read from its image when it
// is first drawn or measured, not when the menu bar is made. The menu bar asks for that arrow as it
// is created, and reading an image the first time loads every image-format plugin of the toolkit:
// work of the start that the first screen does not show (the button is shown only when the menus
// do not fit the window).
// Kept in this header alone: the program's main() and the benchmarks install it.

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

class TProgramStyle : public QProxyStyle {
 public:
  // Over the given style (taken over), or with none over the style the application would take.
  explicit TProgramStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

  // The icons handed out before they were read that have been read since (for the tests).
  static int DeferredIconsRead() { return DeferredIconsReadCount(); }
  static int& DeferredIconsReadCount() {
    static int count = 0;
    return count;
  }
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

// Makes a TProgramStyle the application's style; the program calls it before its first window.
// Does nothing when the application's style is one already.
inline void InstallProgramStyle() {
  if (dynamic_cast<TProgramStyle*>(QApplication::style())) return;
  // With no base given, the proxy takes the style the application would take itself.
  QApplication::setStyle(new TProgramStyle());
}
