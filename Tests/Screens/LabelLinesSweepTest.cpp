// Every mark-up label of every screen, in the program's window with its real fonts, in both modes:
// its text wrapped at the width the screen gives it (and at a narrower one) has the lines of the
// plain way, the line measured again at every word.

#include "ScreenSweepSupport.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "WordRoomSupport.h"
#include "WrapReference.h"

#include <QFontMetrics>
#include <iostream>

namespace {

// Measures as a label does, in the font a mark-up font stands for.
struct TFontCanvas : IMarkupCanvas {
  QSize TextExtent(const TMarkupFont& font, const QString& text) override {
    const QFontMetrics metrics(MarkupQFont(font));
    return QSize(metrics.horizontalAdvance(text), metrics.height());
  }
  void DrawText(const TMarkupFont&, int, int, const QString&) override {}
  void DrawIcon(TTextLblKind, int, int) override {}
  void Beep() override {}
};

class LabelLinesSweep : public sweep::TModeScreenSweep {};

TEST_P(LabelLinesSweep, EveryLabelKeepsTheLinesOfThePlainWrap) {
  int labels = 0, wrapped = 0;
  for (const int number : sweep::EveryScreenNumber()) {
    if (number == 50 || !ShowAfresh(number)) continue;
    for (TTextLbl* label : FrameWnd->CurrentScreen()->findChildren<TTextLbl*>()) {
      if (!label->isVisible() || !label->AllowResizing() || label->Text().isEmpty()) continue;
      ++labels;
      for (const int width : {label->width(), label->width() * 2 / 3}) {
        TMarkupEngine reference, quick;
        wordroom::TakeLabelState(reference, label);
        wordroom::TakeLabelState(quick, label);
        TFontCanvas canvas;
        const QStringList expected = GreedyWrap(reference, label->Text(), width, canvas);
        EXPECT_EQ(quick.Wrap(label->Text(), width, canvas), expected)
            << number << " " << label->objectName().toStdString() << " at " << width;
        wrapped += expected.size() > label->Text().size();
      }
    }
  }
  std::cout << labels << " labels, " << wrapped << " wraps that broke a line\n";
  EXPECT_GE(labels, 1000);
  EXPECT_GE(wrapped, 500);
}

INSTANTIATE_TEST_SUITE_P(BothModes, LabelLinesSweep, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "VisionImpaired" : "Standard"; });

}  // namespace
