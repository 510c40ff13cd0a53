#include "ControlTestSupport.h"
#include "TextLbl.h"

#include <QMouseEvent>

namespace {

class TextLblTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 300);
    label = new TTextLbl(&window);
    label->setGeometry(10, 10, 300, 40);
    ShowAndActivate(window);
  }
  void TearDown() override { ControlSeams().openUrl = nullptr; }
  // Sends a mouse move and a press straight to the label.
  void MoveAndPress(const QPoint& p, Qt::MouseButton button) {
    QMouseEvent move(QEvent::MouseMove, p, label->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    QMouseEvent press(QEvent::MouseButtonPress, p, label->mapToGlobal(p), button, button, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
  }
  QWidget window;
  TTextLbl* label;
};

TEST_F(TextLblTest, WrapsToWidthAndGrowsWithCalculateHeight) {
  label->SetCalculateHeight(true);
  label->SetText(QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen"));
  const int oneLineWidth = 300;
  ASSERT_GT(label->PrintText().size(), 1);
  for (const QString& line : label->PrintText())
    EXPECT_LT(QFontMetrics(MarkupQFont(label->MarkupFont())).horizontalAdvance(line), oneLineWidth - 3);
  const int lineHeight = QFontMetrics(MarkupQFont(label->MarkupFont())).height();
  EXPECT_EQ(label->height(), static_cast<int>(label->PrintText().size()) * lineHeight + 3);
  // Without resizing the lines stay as written.
  label->SetAllowResizing(false);
  label->Refresh();
  EXPECT_EQ(label->PrintText().size(), 1);
}

TEST_F(TextLblTest, AttentionKindIsAtLeastThePictureHigh) {
  label->SetCalculateHeight(true);
  label->SetKind(tlkAttention);
  label->SetText(QStringLiteral("<S6>Note"));
  EXPECT_GE(label->height(), 20);
  EXPECT_TRUE(label->DrawTextBox());
  EXPECT_EQ(label->Color(), QColor(Qt::white));
  EXPECT_EQ(label->GetPlainText(), QStringLiteral("Note"));
}

TEST_F(TextLblTest, JumpAndScreenLinkClicksWithEitherButton) {
  label->SetText(QStringLiteral("<J196>help<.> and <G12>screen<.>"));
  ASSERT_EQ(label->GetJumpCount(), 1);
  int jump = 0, screen = 0;
  label->OnJumpClick = [&](TTextLbl*, int id, const QString& url) {
    jump = id;
    EXPECT_TRUE(url.isEmpty());
  };
  label->OnScreenClick = [&](TTextLbl*, int id) { screen = id; };
  const QRect jumpArea = label->GetJump(0).area;
  MoveAndPress(jumpArea.center(), Qt::RightButton);
  EXPECT_EQ(jump, 196);
  EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
  MoveAndPress(QPoint(jumpArea.right() + 60, jumpArea.center().y()), Qt::LeftButton);
  EXPECT_EQ(screen, 12);
  MoveAndPress(QPoint(290, 35), Qt::LeftButton);  // beside the text: nothing
  EXPECT_NE(label->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(TextLblTest, OnlyHttpsAndMailtoLinksOpen) {
  QList<QUrl> opened;
  ControlSeams().openUrl = [&](const QUrl& u) { opened << u; };
  label->SetText(QStringLiteral("<Hhttps://revenue.example/help>safe<.> <Hfile:///etc/passwd>unsafe<.>"));
  ASSERT_EQ(label->GetLinkCount(), 2);
  MoveAndPress(label->GetLink(0).area.center(), Qt::LeftButton);
  MoveAndPress(label->GetLink(1).area.center(), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://revenue.example/help")));
  EXPECT_TRUE(OpenWebLink(QStringLiteral("mailto:help@revenue.example")));
  EXPECT_FALSE(OpenWebLink(QStringLiteral("http://revenue.example")));
}

TEST(ReviewLabelTest, KeepsTheStandardSentenceUnlessTurnedOff) {
  QWidget panel;
  panel.resize(400, 60);
  auto* review = new TReviewLabel(&panel);
  review->resize(380, 20);
  review->SetText(QStringLiteral("<X8>Own text"));
  review->Refresh();
  EXPECT_EQ(review->GetPlainText(), QStringLiteral("Data exists for this item that must be reviewed before lodgment."));
  EXPECT_EQ(review->Kind(), tlkDirection);
  EXPECT_EQ(review->x(), 8);
  review->SetUseDefaultText(false);
  review->SetText(QStringLiteral("<X8>Own text"));
  review->Refresh();
  EXPECT_EQ(review->GetPlainText(), QStringLiteral("Own text"));
}

}  // namespace
