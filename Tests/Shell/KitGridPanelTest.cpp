// The kit's grid panel lays out captions, headings, titles and lines of controls from their texts:
// at any width the screen gives, every text shows whole and no two parts overlap.

#include "ScreenKit.h"
#include "TaxEdit.h"
#include "TextLbl.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

TTaxEdit* AmountEdit(int width = 110) {
  auto* e = new TTaxEdit;
  e->setFixedWidth(width);
  return e;
}

// Every label's text fits its rectangle, every control lies inside the panel and no two overlap.
void ExpectArrangedWhole(const TKitGridPanel& panel) {
  QList<QWidget*> parts;
  for (QObject* o : panel.children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->testAttribute(Qt::WA_WState_ExplicitShowHide)) parts << w;
  for (QWidget* w : parts) {
    EXPECT_TRUE(panel.rect().contains(w->geometry())) << w->metaObject()->className();
    if (auto* l = qobject_cast<QLabel*>(w)) {
      const QRect needed =
          QFontMetrics(l->font()).boundingRect(QRect(0, 0, l->width(), 100000), Qt::TextWordWrap, l->text());
      EXPECT_LE(needed.width(), l->width()) << l->text().toStdString();
      EXPECT_LE(needed.height(), l->height()) << l->text().toStdString();
    }
  }
  for (int i = 0; i < parts.size(); ++i)
    for (int j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
          << parts[i]->metaObject()->className() << " overlaps " << parts[j]->metaObject()->className();
}

TEST(KitGridPanel, EveryTextShowsWholeAndNothingOverlapsAtAnyWidth) {
  for (int width : {624, 480, 360}) {
    SCOPED_TRACE(width);
    TKitGridPanel panel("Panel", nullptr);
    panel.AddTitle(QStringLiteral("Cost bases carried forward for the part of the asset you still hold:"));
    panel.AddHeadings(
        {QStringLiteral("Discount/non-indexed"), QStringLiteral("Indexed"), QStringLiteral("Reduced cost base")});
    TTaxEdit* first = AmountEdit();
    panel.AddRow(QStringLiteral("Adjusted cost base / reduced cost base"), {first, nullptr, AmountEdit()});
    panel.AddRow(QStringLiteral("Cost base"), {AmountEdit(), AmountEdit(), AmountEdit()});
    panel.AddLine({new QRadioButton(QStringLiteral("Active")), new QRadioButton(QStringLiteral("Non-active"))});
    const int height = panel.Arrange(width);
    EXPECT_EQ(panel.height(), height);
    // Wrapped headings and captions make room down to the controls' own widths; only a width
    // narrower than the controls together leaves the panel wider than it.
    if (width >= 480) {
      EXPECT_EQ(panel.width(), width);
    } else {
      EXPECT_GT(panel.width(), width);
    }
    ExpectArrangedWhole(panel);
    // The columns stand under their headings, the first beside its caption.
    auto* heading = panel.findChildren<QLabel*>().at(1);
    EXPECT_EQ(heading->text(), QStringLiteral("Discount/non-indexed"));
    EXPECT_EQ(heading->x(), first->x());
    EXPECT_GE(heading->width(), first->width());
  }
}

// A control of a line hidden on purpose gives its room to the next once arranged again.
TEST(KitGridPanel, AHiddenControlOfALineTakesNoRoom) {
  TKitGridPanel panel("Panel", nullptr);
  auto* a = new QRadioButton(QStringLiteral("Print CGT worksheet"));
  auto* b = new QRadioButton(QStringLiteral("Print asset register"));
  auto* c = new QRadioButton(QStringLiteral("Print non-assessable payments worksheet"));
  panel.AddLine({a, b, c});
  panel.Arrange(600);
  const int third = c->x();
  b->hide();
  panel.Arrange(600);
  EXPECT_LT(c->x(), third);
  EXPECT_GT(c->x(), a->x() + a->width());
}

// A caption with the room for its line stays on one line, whatever its words.
TEST(KitGridPanel, ACaptionWithRoomKeepsOneLine) {
  const QStringList captions = {QStringLiteral("Net capital gain"), QStringLiteral("Total current year capital gains"),
                                QStringLiteral("Net capital losses carried forward to later income years"),
                                QStringLiteral("Small business 15-year exemption – exempt capital gains"),
                                QStringLiteral("Forestry managed investment scheme interest")};
  for (int points : {8, 9, 10, 11}) {
    SCOPED_TRACE(points);
    TKitGridPanel panel("Panel", nullptr);
    panel.setFont(QFont(QStringLiteral("Sans Serif"), points));
    QList<QLabel*> labels;
    for (const QString& caption : captions) labels << panel.AddRow(caption, {AmountEdit(60)});
    panel.Arrange(624);
    const int oneLine = QFontMetrics(labels[0]->font()).height();
    for (QLabel* l : labels) EXPECT_LT(l->height(), 2 * oneLine) << l->text().toStdString();
    ExpectArrangedWhole(panel);
  }
}

// A heading that breaks its own lines is as wide as its widest line, not as the whole text.
TEST(KitGridPanel, AHeadingKeepsItsOwnLineBreaks) {
  TKitGridPanel panel("Panel", nullptr);
  panel.AddHeadings({QStringLiteral("Other\ncapital\ngains"), QStringLiteral("Total")});
  TTaxEdit* first = AmountEdit(40);
  TTaxEdit* second = AmountEdit(40);
  panel.AddRow(QStringLiteral("Net capital gain"), {first, second});
  panel.Arrange(600);
  auto* heading = panel.findChildren<QLabel*>().at(0);
  const QFontMetrics fm(heading->font());
  EXPECT_GE(heading->width(), fm.horizontalAdvance(QStringLiteral("capital")));
  EXPECT_LT(heading->width(), fm.horizontalAdvance(QStringLiteral("Other capital gains")));
  EXPECT_GE(heading->height(), 3 * fm.height());
  EXPECT_GT(second->x(), heading->x() + heading->width());
  ExpectArrangedWhole(panel);
}

// Each caption and heading is exactly as high as its text wrapped in the width it is given, and
// the caption column as wide as the widest caption's line, its ink included, where the width
// allows: in plain, bold and italic faces (whose ink reaches past the pen), with accented letters,
// characters another font draws, lines of their own and words that wrap.
TEST(KitGridPanel, EachTextIsAsHighAsItsWrappedLinesAndTheCaptionsAsWideAsTheirInk) {
  const QStringList headings = {QStringLiteral("Index\nmethod"), QStringLiteral("Other\ncapital\ngains"),
                                QStringLiteral("Àçcént"), QStringLiteral("Ωμέγα\n日本語"), QStringLiteral("Total")};
  const QStringList captions = {QStringLiteral("Net capital gain"), QStringLiteral("Café crème, ÿ and ß"),
                                QStringLiteral("Shares held – en dash"), QStringLiteral("Ωμέγα and 日本語 capital"),
                                QStringLiteral("fffff jjjj")};
  const QString wrapping = QStringLiteral(
      "Shares and units (in unit trusts) and forestry managed investment scheme interests held at the end of the "
      "year");
  for (const bool bold : {false, true})
    for (const bool italic : {false, true})
      for (const int width : {624, 300}) {
        SCOPED_TRACE(QStringLiteral("bold %1 italic %2 width %3").arg(bold).arg(italic).arg(width).toStdString());
        TKitGridPanel panel("Panel", nullptr);
        QFont font(QStringLiteral("Sans Serif"), 9);
        font.setBold(bold);
        font.setItalic(italic);
        panel.setFont(font);
        const auto cell = [] {
          auto* w = new QWidget;
          w->setFixedSize(30, 1);
          return w;
        };
        for (const QString& h : headings) {
          panel.AddHeadings({h});
          panel.AddRow(QString(), {cell()});
        }
        QList<QLabel*> rows;
        for (const QString& c : captions) rows << panel.AddRow(c, {cell()});
        if (width < 600) rows << panel.AddRow(wrapping, {cell()});
        panel.Arrange(width);
        const QFontMetrics fm(font);
        int widest = 0;
        for (QLabel* l : rows)
          for (const QString& line : l->text().split(QLatin1Char('\n')))
            widest = std::max({widest, fm.horizontalAdvance(line), fm.boundingRect(line).width()});
        // The room the column of cells leaves (its width: its headings').
        const int room = width - panel.findChildren<QLabel*>().at(0)->width() - 8;
        for (QLabel* l : rows) EXPECT_EQ(l->width(), std::max(std::min(widest + 4, room), 80));
        for (QLabel* l : panel.findChildren<QLabel*>())
          EXPECT_EQ(l->height(),
                    fm.boundingRect(QRect(0, 0, l->width(), 100000), Qt::TextWordWrap, l->text()).height() + 2)
              << l->text().toStdString();
        EXPECT_GT(rows.last()->height(), 2 * fm.height() * (width < 600 ? 1 : 0));
      }
}

// Captions and headings repeat their lines across a panel ("method" under many columns, a caption
// in several parts), some in a bold face a screen gives them: each is as wide and high as its own
// text in its own face, a repeated line in one face as in the other.
TEST(KitGridPanel, ARepeatedTextInAnotherFaceIsMeasuredInItsOwnFace) {
  const QString caption = QStringLiteral("Other CGT assets and any other CGT events");
  const QString longer = QStringLiteral(
      "Shares and units (in unit trusts) and forestry managed investment scheme interests held at the end of the "
      "year");
  for (const int width : {624, 300}) {
    SCOPED_TRACE(width);
    TKitGridPanel panel("Panel", nullptr);
    const auto cell = [] {
      auto* w = new QWidget;
      w->setFixedSize(30, 1);
      return w;
    };
    QList<QLabel*> bold;
    for (int part = 0; part < 2; ++part) {
      panel.AddHeadings({QStringLiteral("Index\nmethod"), QStringLiteral("Discount\nmethod")});
      panel.AddRow(caption, {cell(), cell()});
      if (width < 600) panel.AddRow(longer, {cell(), cell()});
      panel.AddHeadings({QStringLiteral("Discount\nmethod")});
      bold << panel.AddRow(caption, {cell()});
      if (width < 600) bold << panel.AddRow(longer, {cell()});
    }
    for (QLabel* l : bold) {
      QFont font = l->font();
      font.setBold(true);
      l->setFont(font);
    }
    bold << panel.findChildren<QLabel*>().at(0);  // a heading too
    bold.last()->setFont(bold.first()->font());
    panel.Arrange(width);
    const QFontMetrics boldMetrics(bold.first()->font());
    for (QLabel* l : panel.findChildren<QLabel*>()) {
      const QFontMetrics fm(l->font());
      EXPECT_EQ(l->height(), fm.boundingRect(QRect(0, 0, l->width(), 100000), Qt::TextWordWrap, l->text()).height() + 2)
          << l->text().toStdString() << (l->font().bold() ? " bold" : "");
    }
    // The caption column takes the bold caption's width, the widest, where the width allows.
    if (width > 600) {
      EXPECT_GE(bold.first()->width(), boldMetrics.horizontalAdvance(caption) + 4);
    }
    ExpectArrangedWhole(panel);
  }
}

// A mark-up text wraps over the panel's width, beside its lead control where it has one, and the
// rows below it follow its height at every width.
TEST(KitGridPanel, AMarkupTextWrapsBesideItsLeadControl) {
  const QString markup = QStringLiteral(
      "<T1>Shares<.> in a company listed on a stock exchange, or units in a unit trust, that you sold, gave away or "
      "otherwise stopped owning during the year");
  int narrowHeight = 0, wideHeight = 0;
  for (int width : {600, 300}) {
    SCOPED_TRACE(width);
    TKitGridPanel panel("Panel", nullptr);
    auto* box = new QCheckBox;
    TTextLbl* text = panel.AddText(markup, "SharesLbl", box);
    TTaxEdit* below = AmountEdit();
    panel.AddRow(QStringLiteral("Cost base"), {below});
    panel.Arrange(width);
    EXPECT_EQ(text->objectName(), QStringLiteral("SharesLbl"));
    EXPECT_EQ(box->parentWidget(), &panel);
    EXPECT_EQ(box->x(), 0);
    EXPECT_GT(text->x(), box->x() + box->width() - 1);
    EXPECT_EQ(text->x() + text->width(), width);
    EXPECT_EQ(text->GetPlainText().simplified(), QStringLiteral("Shares in a company listed on a stock exchange, "
                                                                "or units in a unit trust, that you sold, gave "
                                                                "away or otherwise stopped owning during the "
                                                                "year"));
    EXPECT_GE(below->y(), text->y() + text->height());
    EXPECT_EQ(panel.width(), width);
    ExpectArrangedWhole(panel);
    (width == 600 ? wideHeight : narrowHeight) = text->height();
  }
  EXPECT_GT(narrowHeight, wideHeight);  // wrapped into more lines
}

// A lead control is heard by the words of the text beside it, its mark-up resolved, as the text
// shows them at the panel's width; a control the screen named keeps its name, whenever it named it.
TEST(KitGridPanel, ALeadControlIsNamedAfterItsTextUnlessTheScreenNamedIt) {
  TKitGridPanel panel("Panel", nullptr);
  auto* shares = new QCheckBox;
  auto* named = new QCheckBox;
  auto* later = new QCheckBox;
  named->setAccessibleName(QStringLiteral("Named first"));
  TTextLbl* text = panel.AddText(
      QStringLiteral("<T1>Shares<.> in a company listed on a stock exchange (non-assessable-payments-included)"),
      "SharesLbl", shares);
  panel.AddText(QStringLiteral("Real estate"), "EstateLbl", named);
  panel.AddText(QStringLiteral("Collectables"), "CollectablesLbl", later);
  later->setAccessibleName(QStringLiteral("Named after"));
  panel.Arrange(500);
  EXPECT_EQ(shares->accessibleName(),
            QStringLiteral("Shares in a company listed on a stock exchange (non-assessable-payments-included)"));
  EXPECT_EQ(shares->accessibleName(), text->GetSpokenText().simplified());
  EXPECT_EQ(named->accessibleName(), QStringLiteral("Named first"));
  EXPECT_EQ(later->accessibleName(), QStringLiteral("Named after"));
  // Arranged again at another width, the texts and names stay.
  panel.Arrange(200);
  EXPECT_EQ(text->GetPlainText().simplified(),
            QStringLiteral("Shares in a company listed on a stock exchange (non-assessable-payments-included)"));
  EXPECT_EQ(shares->accessibleName(),
            QStringLiteral("Shares in a company listed on a stock exchange (non-assessable-payments-included)"));
  EXPECT_EQ(later->accessibleName(), QStringLiteral("Named after"));
}

// The two screens of the grid panel's guide, whose code the guide quotes: figures under column
// headings, and a screen whose whole body is one panel of texts, a line of buttons and a framed
// panel of tick boxes.
constexpr int Margin = 8;
constexpr int FormWidth = 640;

class TGuideFiguresScreen : public QWidget {
 public:
  explicit TGuideFiguresScreen(int width) {
    TTaxEdit *proceedsIndexed = AmountEdit(), *proceedsDiscount = AmountEdit(), *proceedsOther = AmountEdit(),
             *proceedsLoss = AmountEdit();
    TTaxEdit *costIndexed = AmountEdit(), *costOther = AmountEdit(), *costLoss = AmountEdit();
    auto* activeButton = new QRadioButton(QStringLiteral("Active"));
    auto* nonActiveButton = new QRadioButton(QStringLiteral("Non-active"));
    auto* panel = new TKitGridPanel("TaxpayerPanel", this);
    panel->AddHeadings({"Indexation method", "Discount method", "Other method", "Capital loss"});
    panel->AddRow("Capital proceeds", {proceedsIndexed, proceedsDiscount, proceedsOther, proceedsLoss});
    panel->AddRow("Cost base", {costIndexed, nullptr, costOther, costLoss});  // null: an empty cell
    panel->AddTitle("Cost bases carried forward for the part of the asset you still hold:");
    panel->AddLine({activeButton, nonActiveButton});
    panel->Arrange(width);  // lays it out; panel->height() is the room it takes
  }
};

class TGuideSelectionScreen : public QWidget {
 public:
  TGuideSelectionScreen() {
    const int width = FormWidth - 2 * Margin;
    auto* selectAll = new QPushButton(QStringLiteral("Select all"));
    auto* selectNone = new QPushButton(QStringLiteral("Select none"));
    auto* sharesBox = new QCheckBox;
    const QString eventLabel = QStringLiteral("<T1>Shares<.> in a company listed on a stock exchange");
    auto* page = new TKitGridPanel("SelectionPanel", this);
    page->AddText("Select the items that apply to you ...", "IntroLbl");
    page->AddLine({selectAll, selectNone});
    auto* events = new TKitGridPanel("EventsPanel", page);
    events->AddText("<T1>Simple worksheets<.>", "SimpleHeadingLbl");
    events->AddText(eventLabel, "tlbShares", sharesBox);
    page->AddLine({FramedGridPanel(events, QString(), "CheckBoxPanel", width)});
    page->move(Margin, Margin);
    resize(FormWidth, Margin + page->Arrange(width) + Margin);
  }
};

TEST(KitGridPanel, TheGuidesScreensAreLaidOutWhole) {
  for (int width : {624, 420}) {
    SCOPED_TRACE(width);
    TGuideFiguresScreen figures(width);
    const auto* panel = figures.findChild<TKitGridPanel*>(QStringLiteral("TaxpayerPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->height(), 0);
    ExpectArrangedWhole(*panel);
  }
  TGuideSelectionScreen selection;
  const auto* page = selection.findChild<TKitGridPanel*>(QStringLiteral("SelectionPanel"));
  ASSERT_NE(page, nullptr);
  ExpectArrangedWhole(*page);
  EXPECT_EQ(selection.height(), page->y() + page->height() + Margin);
  const auto* events = selection.findChild<TKitGridPanel*>(QStringLiteral("EventsPanel"));
  ASSERT_NE(events, nullptr);
  ExpectArrangedWhole(*events);
  EXPECT_NE(selection.findChild<TTextLbl*>(QStringLiteral("tlbShares")), nullptr);
}

}  // namespace
