#include "MarkupText.h"
#include "VariableManager.h"
#include "WrapReference.h"

#include <gtest/gtest.h>

namespace {

// A canvas with fixed metrics: every character is size-in-points pixels wide, "H" is 10
// pixels high at any size. It records what is drawn.
struct TRecordingCanvas : IMarkupCanvas {
  struct Piece {
    TMarkupFont font;
    int x, y;
    QString text;
  };
  QList<Piece> pieces;
  QList<QPair<TTextLblKind, QPoint>> icons;
  int beeps = 0;
  QSize TextExtent(const TMarkupFont& f, const QString& t) override {
    return QSize(static_cast<int>(t.size()) * f.size, 10);
  }
  void DrawText(const TMarkupFont& f, int x, int y, const QString& t) override { pieces.append({f, x, y, t}); }
  void DrawIcon(TTextLblKind k, int x, int y) override { icons.append({k, QPoint(x, y)}); }
  void Beep() override { ++beeps; }
};

class MarkupTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TVariableManager::SetVariable(QStringLiteral("@TaxYear"), QStringLiteral("2010"));
    TVariableManager::SetVariable(QStringLiteral("@LastYear"), QStringLiteral("2009"));
    TVariableManager::SetVariable(QStringLiteral("@Self"), QStringLiteral("<@Self>"));
  }
  void TearDown() override {
    for (const char* name : {"@TaxYear", "@LastYear", "@Self"}) TVariableManager::SetVariable(QLatin1String(name), {});
  }
  int Run(const QStringList& lines) { return engine.RunPass(lines, QRect(0, 0, 400, 200), true, canvas); }
  TMarkupEngine engine;
  TRecordingCanvas canvas;
};

TEST_F(MarkupTextTest, JumpIsBlueWithoutUnderlineAndResetRestoresFont) {
  Run({QStringLiteral("See <C12;T4;J196>proof of identity<.> here")});
  ASSERT_EQ(canvas.pieces.size(), 3);
  EXPECT_EQ(canvas.pieces[1].font.color, 0x0000FFu);
  EXPECT_EQ(canvas.pieces[1].font.style, 0);  // link: the underline of T4 removed
  EXPECT_EQ(canvas.pieces[2].font, engine.font);
  ASSERT_EQ(engine.jumps.size(), 1);
  EXPECT_EQ(engine.jumps[0].id, 196);
  EXPECT_EQ(engine.jumps[0].text, QStringLiteral("proof of identity"));
  EXPECT_EQ(engine.jumps[0].area, QRect(QPoint(40, 0), QPoint(40 + 17 * 10, 10)));
  // Hovered: underlined while the mouse is on it.
  engine.hovered = {THoverKind::Jump, 196};
  engine.mousePos = QPoint(50, 5);
  engine.mouseLeft = false;
  canvas.pieces.clear();
  engine.ClearHits();
  Run({QStringLiteral("See <C12;T4;J196>proof of identity<.> here")});
  EXPECT_EQ(canvas.pieces[1].font.style, fsUnderline);
}

TEST_F(MarkupTextTest, VisionImpairedIgnoresColourAndStyleButKeepsJumpBlue) {
  engine.mode = tlmVisionImpaired;
  Run({QStringLiteral("<C10;T1;J196>help")});
  ASSERT_EQ(canvas.pieces.size(), 1);
  EXPECT_EQ(canvas.pieces[0].font.color, 0x0000FFu);
  EXPECT_EQ(canvas.pieces[0].font.style, 0);
  EXPECT_EQ(canvas.pieces[0].x, 2);  // the vision-impaired indent
}

TEST_F(MarkupTextTest, BulletSetsMarginForLaterLines) {
  Run({QStringLiteral("<**>First"), QStringLiteral("Second")});
  ASSERT_EQ(canvas.pieces.size(), 3);
  EXPECT_EQ(canvas.pieces[0].text, QStringLiteral("\u2022"));
  EXPECT_EQ(canvas.pieces[0].x, 20);
  EXPECT_EQ(canvas.pieces[1].x, 30);
  EXPECT_EQ(canvas.pieces[2].x, 30);
  EXPECT_EQ(canvas.pieces[2].y, 10);
  Run({QStringLiteral("<*a>x")});
  EXPECT_EQ(canvas.pieces.last().text, QStringLiteral("\u00ABBullets must be declared without other modifiers\u00BBx"));
}

TEST_F(MarkupTextTest, VariablesAndScreenValues) {
  Run({QStringLiteral("<S9;@TaxYear>"), QStringLiteral("<S9;@TaxYear;T1>"), QStringLiteral("<V99999>/<V99998>"),
       QStringLiteral("<@Self>")});
  ASSERT_EQ(canvas.pieces.size(), 4);
  EXPECT_EQ(canvas.pieces[0].text, QStringLiteral("2010"));
  EXPECT_EQ(canvas.pieces[0].font.size, 9);
  EXPECT_EQ(canvas.pieces[1].text, QStringLiteral("\u00ABVariables must be declared without other modifiers\u00BB"));
  EXPECT_EQ(canvas.pieces[2].text + canvas.pieces[3].text, QStringLiteral("2010/2009"));
  // A variable whose value names itself stops after a bounded number of expansions.
  engine.events.onScreenTag = [](int id) { return QStringLiteral("v%1").arg(id); };
  canvas.pieces.clear();
  Run({QStringLiteral("<V7>")});
  EXPECT_EQ(canvas.pieces[0].text, QStringLiteral("v7"));
}

TEST_F(MarkupTextTest, SectionsShowOnlyTheCurrentOne) {
  engine.currentSection = 2;
  const int bottom = Run({QStringLiteral("<s1>One"), QStringLiteral(";"), QStringLiteral("<s2>Two")});
  ASSERT_EQ(canvas.pieces.size(), 1);
  EXPECT_EQ(canvas.pieces[0].text, QStringLiteral("Two"));
  EXPECT_EQ(canvas.pieces[0].y, 0);
  EXPECT_EQ(bottom, 10);
  EXPECT_EQ(engine.section, 2);  // the section read last stays
}

TEST_F(MarkupTextTest, RightAlignmentPersistsAcrossLinesUntilReset) {
  Run({QStringLiteral("<AR;X200>abc"), QStringLiteral("de"), QStringLiteral("<AL>f")});
  ASSERT_EQ(canvas.pieces.size(), 3);
  EXPECT_EQ(canvas.pieces[0].x + 30, 200);
  EXPECT_EQ(canvas.pieces[1].x + 20, 200);
  EXPECT_EQ(canvas.pieces[2].x, 200);
  EXPECT_EQ(engine.alignment, taLeftJustify);
}

TEST_F(MarkupTextTest, BadNumbersBeepAndTheGroupGoesOn) {
  Run({QStringLiteral("<Xab;C10>red")});
  EXPECT_EQ(canvas.beeps, 1);
  ASSERT_EQ(canvas.pieces.size(), 1);
  EXPECT_EQ(canvas.pieces[0].x, 0);
  EXPECT_EQ(canvas.pieces[0].font.color, 0xFF0000u);
}

TEST_F(MarkupTextTest, CheckTagHidesOnlyTheRestOfItsLine) {
  engine.events.onCheckTag = [](int) { return false; };
  const int bottom = Run({QStringLiteral("a<v5>hidden"), QStringLiteral("shown")});
  ASSERT_EQ(canvas.pieces.size(), 2);
  EXPECT_EQ(canvas.pieces[1].text, QStringLiteral("shown"));
  EXPECT_EQ(canvas.pieces[1].y, 0);  // the hidden line did not move the pen down
  EXPECT_EQ(bottom, 10);
}

TEST_F(MarkupTextTest, PositionsIconsAndWords) {
  Run({QStringLiteral("<Y20;x5>a<IAttention>b<iX><bold>c<y-3;L20>d"), QStringLiteral("e")});
  ASSERT_EQ(canvas.icons.size(), 1);
  EXPECT_EQ(canvas.icons[0].first, tlkAttention);
  EXPECT_EQ(canvas.icons[0].second, QPoint(15, 22));
  EXPECT_EQ(canvas.pieces[1].x, 27);
  EXPECT_EQ(canvas.pieces[2].font.style, fsBold);
  EXPECT_EQ(canvas.pieces[3].y, 17);
  EXPECT_EQ(canvas.pieces[4].y, 37);  // line spacing 20: two lines of "H"
}

TEST_F(MarkupTextTest, WebLinksAndEscapedText) {
  Run({QStringLiteral("<H") + QStringLiteral("https://example.org>site<.> ") +
       EscapeMarkupText(QStringLiteral("<b>\"x\";"))});
  ASSERT_EQ(engine.links.size(), 1);
  EXPECT_EQ(engine.links[0].link, QStringLiteral("https://example.org"));
  EXPECT_EQ(engine.links[0].id, 1);
  EXPECT_EQ(canvas.pieces.last().text, QStringLiteral(" <b>\"x\";"));
  EXPECT_EQ(engine.PlainText(), QStringLiteral("site <b>\"x\";"));
}

TEST_F(MarkupTextTest, WrapJoinsWordsAndMeasuresTags) {
  // Width 100: 10 pixels a character; a line is kept while narrower than 97.
  const QStringList out = engine.Wrap(
      {QStringLiteral("aaa   bbb ccc"), QStringLiteral("wordlongerthanlabel x"), QStringLiteral("<**>aaa bbbb")}, 100,
      canvas);
  EXPECT_EQ(out, (QStringList{QStringLiteral("aaa bbb"), QStringLiteral("ccc"), QString(),
                              QStringLiteral("wordlongerthanlabel"), QStringLiteral("x"), QStringLiteral("<**>aaa"),
                              QStringLiteral("bbbb")}));
}

// A line is measured as it is drawn: with the blanks between its words, and in the mode for
// vision-impaired users from the mode's indent, so that no line is wider than its label.
TEST_F(MarkupTextTest, WrapMeasuresLinesWithTheirBlanksAndTheModesIndent) {
  const struct {
    TTextLabelMode mode;
    int width;
    QStringList lines;
  } cases[] = {
      // 10 pixels a character: "aaaa bbbbb" is 100 wide, not below 100 - 3 (without its blank, 90).
      {tlmStandard, 100, {QStringLiteral("aaaa"), QStringLiteral("bbbbb")}},
      // "aaaa bbbb" is 90: below 94 - 3, but not from the mode's indent of 2.
      {tlmStandard, 94, {QStringLiteral("aaaa bbbb")}},
      {tlmVisionImpaired, 94, {QStringLiteral("aaaa"), QStringLiteral("bbbb")}},
  };
  for (const auto& c : cases) {
    engine.mode = c.mode;
    const QString text = c.lines.join(QLatin1Char(' '));
    EXPECT_EQ(engine.Wrap({text}, c.width, canvas), c.lines) << c.width << " " << c.mode;
  }
}

}  // namespace

namespace {

// Widths like a real font's: narrow and wide letters, bold a pixel wider a letter, and pairs drawn
// closer than their letters ("Te", "o.", "y,") or a blank drawn a pixel wider after a letter "f", so
// that a line is not the sum of its words.
struct TKernedCanvas : IMarkupCanvas {
  int measures = 0;
  QSize TextExtent(const TMarkupFont& f, const QString& t) override {
    ++measures;
    int w = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
      const QChar c = t[i];
      int cw = QStringLiteral("il.,;:' ").contains(c) ? 3
               : QStringLiteral("mwMW").contains(c)   ? 14
               : c.isUpper()                          ? 11
                                                      : 8;
      if (f.style & fsBold) ++cw;
      w += cw * f.size;
      if (i > 0) {
        const QString pair = t.mid(i - 1, 2);
        if (pair == QLatin1String("Te") || pair == QLatin1String("o.") || pair == QLatin1String("y,")) w -= 20;
        if (pair == QLatin1String("f ")) w += 10;
      }
    }
    return QSize(w / 10, 10);
  }
  void DrawText(const TMarkupFont&, int, int, const QString&) override {}
  void DrawIcon(TTextLblKind, int, int) override {}
  void Beep() override {}
};

// The lines placed by the estimate are the lines of the plain way, and the wrap leaves the label's
// state as the plain way leaves it, for texts with every kind of item, at widths from one word to
// the whole text, in both modes, with and without a kind's picture and bevels.
TEST_F(MarkupTextTest, WrapGivesTheLinesOfTheLineMeasuredAtEveryWord) {
  const QString paragraph = QStringLiteral(
      "Make sure you have the latest version of the program. Updates may follow changes announced in the "
      "Budget or changes to the lodgment system, of which some take effect before you lodge.");
  const QStringList texts[] = {
      {paragraph},
      {QStringLiteral("<bold>Bold words lead</bold> then plain words run on, <italic>italic ones follow here "
                      "and</italic> the plain ones end it all off.")},
      {QStringLiteral("<T1>Updates to qivo<T0>"), paragraph,
       QStringLiteral("To look for updates now, click "
                      "<T1>Check for updates<T0>.")},
      {QStringLiteral("See <C12;T4;J196>proof of identity<.> and the site <Hhttps://example.org>example dot "
                      "org<.> for details of the offset, or go to <G5001>the screen<.> before you lodge it.")},
      {QStringLiteral("For the <@TaxYear> income year and <@LastYear> before it, <V99999> and <V99998> are "
                      "the years of the return you prepare.")},
      {QStringLiteral("\"A quoted phrase\" stays one word, and \"so \"\"does\"\" this\" one in a long line of "
                      "words.")},
      {QStringLiteral("Short averyveryverylongwordthatisfarwiderthananylabelhere then short words after it."),
       QStringLiteral("averyveryverylongwordthatisfarwiderthananylabelhere first")},
      {QString(), QStringLiteral("   "), paragraph, QString()},
      {QStringLiteral("<S9><Y2><X8>Data exists for this item that must be reviewed before lodgment of the "
                      "return.")},
      {QStringLiteral("<*>A bullet of several words that runs over more than one line of the label."),
       QStringLiteral("<X40>After a tab stop the words go on and on <X120>to another one and more words.")},
      {QStringLiteral("<s2>Words of the second section, hidden <s1>and words of the first, shown in a line "
                      "long enough to wrap.")},
      {QStringLiteral("<x5>Words moved along <I Attention> with an icon and <v0>a check item in a line long "
                      "enough to wrap.")},
      {QStringLiteral(";a comment line of many words that is never measured at all by any wrap"),
       QStringLiteral("Tea of coffee, the day. Toy, Tea and so on. Off of it.")},
  };
  struct TLook {
    TTextLabelMode mode;
    TTextLblKind kind;
    int bevels;
    TMarkupFont font;
  };
  TMarkupFont bold;
  bold.style = fsBold;
  bold.size = 9;
  const TLook looks[] = {{tlmStandard, tlkNone, 0, {}},
                         {tlmVisionImpaired, tlkNone, 0, {}},
                         {tlmStandard, tlkAttention, 2, bold},
                         {tlmVisionImpaired, tlkDirection, 1, {}}};
  for (const QStringList& text : texts)
    for (const TLook& look : looks)
      for (const int width : {40, 97, 100, 150, 233, 301, 400, 584, 2000}) {
        TMarkupEngine reference, quick;
        for (TMarkupEngine* e : {&reference, &quick}) {
          e->mode = look.mode;
          e->kind = look.kind;
          e->bevelCount = look.bevels;
          e->font = look.font;
          e->loadedFont = look.font;
        }
        TKernedCanvas canvas;
        const QStringList expected = GreedyWrap(reference, text, width, canvas);
        EXPECT_EQ(quick.Wrap(text, width, canvas), expected) << text.join('|').toStdString() << " at " << width;
        EXPECT_TRUE(static_cast<const TMarkupState&>(quick) == static_cast<const TMarkupState&>(reference))
            << text.join('|').toStdString();
        // The working fields too, but those each measure sets before it reads them.
        TMarkupScratch left = quick.Scratch();
        left.measureSum = reference.Scratch().measureSum;
        left.insertBudget = reference.Scratch().insertBudget;
        left.lineVisible = reference.Scratch().lineVisible;
        EXPECT_TRUE(left == reference.Scratch()) << text.join('|').toStdString() << " at " << width;
      }
}

}  // namespace
