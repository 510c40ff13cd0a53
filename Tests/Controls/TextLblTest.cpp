#include "ControlTestSupport.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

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

  // A press with no move before it (a touch; a pointer back where it was) follows what is under it.
  jump = screen = 0;
  for (const QPoint& p : {jumpArea.center(), QPoint(jumpArea.right() + 60, jumpArea.center().y())}) {
    QMouseEvent press(QEvent::MouseButtonPress, p, label->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(label, &press);
  }
  EXPECT_EQ(jump, 196);
  EXPECT_EQ(screen, 12);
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

// A label keeps the wraps it has done and takes one again only when nothing it read has
// changed: each change below must give a fresh wrap, and the beeps of a bad item come on
// every wrap, kept or not.
TEST_F(TextLblTest, AKeptWrapIsTakenAgainOnlyWhenNothingItReadChanged) {
  const QString words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu");
  label->SetCalculateHeight(true);
  TVariableManager::SetVariable(QStringLiteral("@WrapTestName"), QStringLiteral("short"));
  label->SetText(QStringLiteral("<@WrapTestName> ") + words);
  label->Refresh();
  const QStringList shortLines = label->PrintText();
  ASSERT_EQ(shortLines.size(), 2);

  // The variables.
  TVariableManager::SetVariable(QStringLiteral("@WrapTestName"), words);
  label->Refresh();
  EXPECT_GT(label->PrintText().size(), shortLines.size());
  TVariableManager::SetVariable(QStringLiteral("@WrapTestName"), QStringLiteral("short"));
  label->Refresh();
  EXPECT_EQ(label->PrintText(), shortLines);

  // The width.
  label->resize(150, label->height());
  label->Refresh();
  EXPECT_GT(label->PrintText().size(), shortLines.size());
  label->resize(300, label->height());
  label->Refresh();
  EXPECT_EQ(label->PrintText(), shortLines);

  // The state: the section shown.
  label->SetText(QStringLiteral("<s2>") + words);
  EXPECT_EQ(label->PrintText(), QStringList{QStringLiteral("<s2>") + words});  // not shown: measured as nothing
  label->SetCurrentSection(2);
  EXPECT_GT(label->PrintText().size(), 1);

  // A tag event's answer is not part of what is kept: its label is wrapped every time, and a wrap
  // kept from before the label answered the tag is not taken once it does.
  label->SetCurrentSection(1);
  label->SetSection(1);
  label->SetText(QStringLiteral("<V7> ") + words);
  const qsizetype unanswered = label->PrintText().size();
  QString answer = words;
  label->TagEvents().onScreenTag = [&answer](int) { return answer; };
  label->Refresh();
  const qsizetype withLongAnswer = label->PrintText().size();
  EXPECT_GT(withLongAnswer, unanswered);
  answer = QStringLiteral("x");
  label->Refresh();
  EXPECT_LT(label->PrintText().size(), withLongAnswer);
  label->TagEvents().onScreenTag = nullptr;

  // What the wrap leaves: a help jump left open in a line holds from the start of the pass that
  // follows, so the words before it are part of the jump too, on every refresh.
  label->SetText(QStringLiteral("before <J5>after"));
  ASSERT_EQ(label->GetJumpCount(), 2);
  label->Refresh();
  label->Refresh();
  EXPECT_EQ(label->GetJumpCount(), 2);
  EXPECT_EQ(label->GetJump(0).text, QStringLiteral("before "));

  // Beeps.
  int beeps = 0;
  ControlSeams().beep = [&beeps] { ++beeps; };
  label->SetText(QStringLiteral("<S>bad size"));
  const int firstRefresh = beeps;
  ASSERT_GT(firstRefresh, 0);
  label->Refresh();
  EXPECT_EQ(beeps, 2 * firstRefresh);
  ControlSeams().beep = nullptr;
  TVariableManager::SetVariable(QStringLiteral("@WrapTestName"), QString());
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

// A mouse move over a label, as the window sends it.
void MoveMouse(TTextLbl& label, const QPoint& p) {
  QMouseEvent move(QEvent::MouseMove, p, label.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&label, &move);
}

}  // namespace

// A label keeps its layout and drawing passes and shares its wraps with other labels, and so does
// one with a tag event its texts never reach; one whose texts reach its tag event (here one that
// answers the colour it is given) keeps nothing and lays out every time. Through the same
// refreshes, resizes, paints and mouse moves over its links all three give the same lines,
// height, plain text, links, beeps and pixels, whatever state the texts' items carry from one
// pass to the next, with a line placed from the label's bottom as it grows and shrinks.
TEST(TextLblKeptPassTest, KeptPassesAndSharedWrapsLayOutAsFreshOnes) {
  const QString words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu");
  const QString texts[] = {
      words,
      QStringLiteral("left ") + words + QStringLiteral(" <AR>right"),
      QStringLiteral("<s2>hidden ") + words + QStringLiteral(" <s1>shown"),
      QStringLiteral("before <J5>after ") + words + QStringLiteral(" <H https://example.org>web<.> <G12>screen"),
      QStringLiteral("<S>bad size ") + words,
      QStringLiteral("<c7>") + words + QStringLiteral(" <c0>back"),
      QStringLiteral("top <J7>") + words + QStringLiteral("<.> <Y-4>from the bottom <G3>link"),
  };
  int beeps = 0;
  ControlSeams().beep = [&beeps] { ++beeps; };
  for (const QString& shown : texts) {
    SCOPED_TRACE(shown.toStdString());
    const QString text = QStringLiteral("<c9>") + shown;
    QWidget window;
    window.resize(700, 300);
    TTextLbl kept(&window), unreached(&window), fresh(&window);
    unreached.TagEvents().onScreenTag = [](int) { return QStringLiteral("never asked"); };
    fresh.TagEvents().onColorTag = [](int, uint32_t current) { return current; };
    struct TLaidOut {
      QStringList lines;
      int height;
      QString plain;
      QList<TJump> jumps;
      QList<THLink> links;
      int beeps;
      QImage pixels;
      bool operator==(const TLaidOut&) const = default;
    };
    const auto step = [&](TTextLbl& label, const std::function<void(TTextLbl&)>& change) {
      const int before = beeps;
      change(label);
      QImage pixels = label.grab().toImage();
      QList<TJump> jumps;
      for (int i = 0; i < label.GetJumpCount(); ++i) jumps << label.GetJump(i);
      QList<THLink> links;
      for (int i = 0; i < label.GetLinkCount(); ++i) links << label.GetLink(i);
      return TLaidOut{label.PrintText(), label.height(), label.GetPlainText(), jumps, links, beeps - before, pixels};
    };
    const std::function<void(TTextLbl&)> changes[] = {
        [&](TTextLbl& l) {
          l.setGeometry(0, 0, 300, 40);
          l.SetCalculateHeight(true);
          l.SetText(text);
        },
        [](TTextLbl& l) { l.Refresh(); },
        [](TTextLbl& l) { l.resize(180, l.height()); },
        [](TTextLbl& l) { l.Refresh(); },
        [](TTextLbl& l) { l.resize(300, l.height()); },
        [](TTextLbl& l) { l.SetCurrentSection(2); },
        [](TTextLbl& l) { l.SetCurrentSection(1); },
        [](TTextLbl& l) { l.Refresh(); },
        [](TTextLbl& l) { l.SetCalculateHeight(false); },
        [](TTextLbl& l) { l.resize(l.width(), l.height() + 25); },
        [](TTextLbl& l) { l.resize(l.width(), l.height() - 10); },
        [](TTextLbl& l) {
          if (l.GetJumpCount() > 0) MoveMouse(l, l.GetJump(0).area.center());
        },
        [](TTextLbl& l) {
          if (l.GetJumpCount() > 0) MoveMouse(l, l.GetJump(l.GetJumpCount() - 1).area.center());
        },
        [](TTextLbl& l) { MoveMouse(l, QPoint(1, 1)); },
        [](TTextLbl& l) {
          if (l.GetJumpCount() > 0) MoveMouse(l, l.GetJump(0).area.center());
        },
        [](TTextLbl& l) {
          QEvent leave(QEvent::Leave);
          QApplication::sendEvent(&l, &leave);
        },
        [](TTextLbl& l) { l.Refresh(); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
      const TLaidOut laidOut = step(fresh, changes[i]);
      EXPECT_TRUE(step(kept, changes[i]) == laidOut) << "step " << i;
      EXPECT_TRUE(step(unreached, changes[i]) == laidOut) << "step " << i;
    }
  }
  ControlSeams().beep = nullptr;
}

// A label draws its texts from glyphs shaped once and kept: every pixel is the one that
// QPainter::drawText draws, for plain, bold, italic and underlined fonts, texts with kerning,
// dashes, symbols from another font and spaces at their ends, drawn again from the kept glyphs,
// at whole-pixel offsets and on a scaled painter.
TEST(TextLblGlyphs, KeptGlyphsDrawThePixelsOfDrawText) {
  auto font = [](const char* name, int size, int style, uint32_t color) {
    TMarkupFont f;
    f.name = QString::fromLatin1(name);
    f.size = size;
    f.style = style;
    f.color = color;
    return f;
  };
  const TMarkupFont fonts[] = {font("Arial", 9, 0, 0x000000), font("Arial", 9, fsBold, 0x0000FF),
                               font("Tahoma", 8, fsItalic, 0x800000), font("Arial", 12, fsUnderline, 0x008000),
                               font("Courier New", 10, fsBold | fsItalic, 0x202020)};
  const QString texts[] = {
      QStringLiteral("Salary or wages"),          QStringLiteral("1,234,567.89"),
      QStringLiteral("  Total tax withheld  "),   QString::fromUtf8("Kelvandian annuities – income streams"),
      QString::fromUtf8("AV To fi ffl Wa € ½ ✓"), QStringLiteral("24.")};
  struct TPlacing {
    int dx, dy;
    qreal scale;
  };
  const TPlacing placings[] = {{0, 0, 1.0}, {13, 7, 1.0}, {5, 3, 1.5}};
  for (const TPlacing& at : placings)
    for (const TMarkupFont& f : fonts)
      for (const QString& text : texts)
        for (int pass = 0; pass < 2; ++pass) {
          SCOPED_TRACE(QStringLiteral("%1 %2 %3 +%4+%5 x%6 pass %7")
                           .arg(f.name)
                           .arg(f.size)
                           .arg(text)
                           .arg(at.dx)
                           .arg(at.dy)
                           .arg(at.scale)
                           .arg(pass)
                           .toStdString());
          QImage kept(420, 60, QImage::Format_ARGB32_Premultiplied);
          kept.fill(QColor(0xEF, 0xEF, 0xEF));
          QImage drawn = kept;
          {
            QPainter p(&kept);
            p.translate(at.dx, at.dy);
            p.scale(at.scale, at.scale);
            DrawMarkupText(p, f, 4, 6, text);
          }
          {
            QPainter p(&drawn);
            p.translate(at.dx, at.dy);
            p.scale(at.scale, at.scale);
            const QFont qf = MarkupQFont(f);
            p.setFont(qf);
            p.setPen(QColor::fromRgb(static_cast<QRgb>(f.color | 0xFF000000u)));
            p.drawText(4, 6 + QFontMetrics(qf).ascent(), text);
          }
          EXPECT_EQ(kept, drawn);
        }
}

// A label whose tag events answer from what stays while its text stands keeps its passes: a paint
// draws what the last refresh laid out without asking the events, and paints the pixels, links
// and plain text of a label that asks them at every pass; a refresh asks them again, so a changed
// answer shows after it. Under the mouse it underlines the link as the other label does.
TEST(TextLblKeptPassTest, KeptTagAnswersPaintAsAnswersAskedAtEveryPass) {
  const QString text = QStringLiteral(
      "<AR;X40;C12;fItem-Number;J5>1.<J;.><fItem-Caption;X60;AL;G12>Salary or wages<G;AR;X300;V7><.>|"
      "<iItem><AL;X60;T1>Total<T0;AR;X300;V8><.>");
  QString amount = QStringLiteral("52,000.00");
  int status = 2;
  int asked = 0;
  const auto answer = [&](TTextLbl& label) {
    TMarkupEvents& events = label.TagEvents();
    events.onScreenTag = [&](int field) {
      ++asked;
      return field == 7 ? amount : QStringLiteral("61,000.00");
    };
    events.onFontTag = [&](const QString& tag, TMarkupFont font) {
      ++asked;
      if (status == 2) font.style |= fsBold;
      if (tag.endsWith(QLatin1String("Caption"))) font.color = 0x800000;
      return font;
    };
    events.onIconTag = [&](const QString&) {
      ++asked;
      return status == 1 ? tlkAttention : tlkNone;
    };
  };
  QWidget window;
  window.resize(400, 200);
  TTextLbl kept(&window), asking(&window);
  for (TTextLbl* label : {&kept, &asking}) {
    answer(*label);
    label->setGeometry(0, 0, 360, 60);
    label->SetAllowResizing(false);
    label->SetBevelInner(bvRaised);
  }
  kept.SetKeepsTagAnswers(true);
  const auto laidOut = [](TTextLbl& label) {
    QStringList hits{label.GetPlainText()};
    for (int i = 0; i < label.GetJumpCount(); ++i) hits << QString::number(label.GetJump(i).id);
    return std::make_pair(hits, label.grab().toImage());
  };
  const auto setText = [&](TTextLbl& label) {
    label.SetCalculateHeight(true);
    label.SetText(text.split(QLatin1Char('|')));
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    setText(kept);
    setText(asking);
    const auto shown = laidOut(kept);
    EXPECT_EQ(shown, laidOut(asking));
    EXPECT_TRUE(shown.first.join(' ').contains(amount));
    // Painted again without a refresh, it asks nothing.
    asked = 0;
    kept.grab();
    kept.repaint();
    EXPECT_EQ(asked, 0);
    // Under the mouse, on the caption's link.
    for (TTextLbl* label : {&kept, &asking}) MoveMouse(*label, QPoint(80, 8));
    const auto hovered = laidOut(kept);
    EXPECT_EQ(hovered, laidOut(asking));
    EXPECT_NE(hovered.second, shown.second);
    for (TTextLbl* label : {&kept, &asking}) MoveMouse(*label, QPoint(1, 50));
    EXPECT_EQ(laidOut(kept), shown);
    // The answers change: the kept label shows them after its refresh.
    amount = QStringLiteral("7.50");
    status = 1;
    kept.Refresh();
    asking.Refresh();
    const auto changed = laidOut(kept);
    EXPECT_EQ(changed, laidOut(asking));
    EXPECT_TRUE(changed.first.join(' ').contains(amount));
    EXPECT_NE(changed.second, shown.second);
    amount = QStringLiteral("52,000.00");
    status = 2;
  }
}

// The figures of a label whose tag events answer from the return (an amount, a line shown only
// while its field holds something): painted again without a refresh after the return changed, the
// label shows what the events answer now, wrapped and laid out as a label given those words as its
// text; when the answers come back, so do the first lines. Its kept wraps and passes are taken
// only while the events answer as they did.
TEST(TextLblKeptPassTest, WrapsAndPassesThatAskedTheEventsShowTheEventsAnswersOfNow) {
  const QStringList lines = {
      QStringLiteral("<AL;X8>Taxable income <V695><.>"), QStringLiteral("<v680><AL;X8>Medical expenses <V680><.>"),
      QStringLiteral("<AL;X8>Tax on it is worked out from the rates of the year, then the offsets come off it.")};
  QString income = QStringLiteral("52,000");
  bool medical = true;
  QWidget window;
  window.resize(400, 300);
  TTextLbl figures(&window);
  figures.setGeometry(0, 0, 220, 120);
  figures.TagEvents().onScreenTag = [&](int field) { return field == 695 ? income : QStringLiteral("1,250.00"); };
  figures.TagEvents().onCheckTag = [&](int field) { return field != 680 || medical; };
  figures.SetText(lines);
  // The same words as a label's own text, without events.
  const auto expected = [&] {
    QStringList text = lines;
    text[0].replace(QLatin1String("<V695>"), income);
    text[1].replace(QLatin1String("<v680>"), QString()).replace(QLatin1String("<V680>"), QLatin1String("1,250.00"));
    if (!medical) text[1].clear();  // a hidden line is read as an empty one
    TTextLbl plain(&window);
    plain.setGeometry(0, 0, 220, 120);
    plain.SetText(text);
    plain.grab();
    return plain.GetPlainText();
  };
  const auto painted = [&] {
    figures.grab();
    return figures.GetPlainText();
  };
  const QString first = expected();
  ASSERT_EQ(painted(), first);
  EXPECT_EQ(painted(), first);
  // A longer amount, wrapped onto lines of its own; then the line of a field emptied.
  income = QStringLiteral("52,000 as the return holds it after the print run's estimate of every amount");
  const QString longer = expected();
  ASSERT_NE(longer, first);
  EXPECT_EQ(painted(), longer);
  medical = false;
  const QString withoutMedical = expected();
  ASSERT_NE(withoutMedical, longer);
  EXPECT_EQ(painted(), withoutMedical);
  income = QStringLiteral("52,000");
  medical = true;
  EXPECT_EQ(painted(), first);
  // A refresh and a resize ask them again as well.
  income = QStringLiteral("61,500");
  figures.Refresh();
  EXPECT_EQ(figures.GetPlainText(), expected());
  figures.resize(160, 120);
  income = QStringLiteral("7");
  figures.grab();
  TTextLbl narrow(&window);
  narrow.setGeometry(0, 0, 160, 120);
  narrow.SetText(
      {QStringLiteral("<AL;X8>Taxable income 7<.>"), QStringLiteral("<AL;X8>Medical expenses 1,250.00<.>"), lines[2]});
  narrow.grab();
  EXPECT_EQ(figures.GetPlainText(), narrow.GetPlainText());
}
