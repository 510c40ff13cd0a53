#pragma once
// Whether a mark-up label of a window shows its text to the eye: as high as its wrapped lines,
// inside its window, under no other control, and drawn down to its last line.

#include "TextLbl.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>

inline void ExpectLabelTextShown(TTextLbl* label) {
  ASSERT_NE(label, nullptr);
  QApplication::processEvents();
  ASSERT_TRUE(label->isVisible());
  const QFontMetrics fm(MarkupQFont(label->MarkupFont()));
  const auto lines = label->PrintText().size();
  ASSERT_GT(lines, 0);
  EXPECT_GE(label->height(), lines * fm.capHeight()) << label->PrintText().join('|').toStdString();
  QWidget* parent = label->parentWidget();
  EXPECT_TRUE(parent->rect().contains(label->geometry())) << "the label reaches beyond its window";
  for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == label || !other->isVisible() || other->isWindow()) continue;
    EXPECT_FALSE(other->geometry().intersects(label->geometry()))
        << other->metaObject()->className() << " lies over the label";
  }
  // The text is drawn: dark pixels in the lower half of the label, where its last lines are.
  const QImage image = label->grab().toImage();
  int dark = 0;
  for (int y = image.height() / 2; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  EXPECT_GT(dark, 0) << "nothing is drawn in the lower half of the label";
}
