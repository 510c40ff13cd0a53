#pragma once
// How readable a widget's text is as painted: the widget is grabbed, the commonest colour inside
// its frame is taken for the background and the pixel that stands out most from it for the text;
// the contrast of the two is the ratio of their relative luminances (each + 0.05), as the
// accessibility guidelines measure it (4.5 : 1 is the least for ordinary text).

#include <QColor>
#include <QHash>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>

inline double RelativeLuminance(const QColor& c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TPaintedText {
  QColor background, text;
  double contrast = 1;  // 1 when no pixel differs from the background
};

// The background and the text of `widget` as painted, `inset` pixels inside its edges (its frame
// left out).
inline TPaintedText MeasurePaintedText(QWidget* widget, int inset = 3) {
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect inner = image.rect().adjusted(inset, inset, -inset, -inset);
  QHash<QRgb, int> counts;
  for (int y = inner.top(); y <= inner.bottom(); ++y)
    for (int x = inner.left(); x <= inner.right(); ++x) ++counts[image.pixel(x, y)];
  TPaintedText painted;
  if (counts.isEmpty()) return painted;
  const auto commonest = std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
  painted.background = QColor((*commonest).first);
  painted.text = painted.background;
  for (auto it = counts.constKeyValueBegin(); it != counts.constKeyValueEnd(); ++it) {
    const double contrast = ContrastRatio(QColor((*it).first), painted.background);
    if (contrast > painted.contrast) {
      painted.contrast = contrast;
      painted.text = QColor((*it).first);
    }
  }
  return painted;
}
