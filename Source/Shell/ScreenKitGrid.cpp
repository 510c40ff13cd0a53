// The kit's grid panels: captions and columns of controls under their headings, measured from
// their texts (see TKitGridPanel in ScreenKit.h).

#include "ScreenKit.h"

#include "Accessibility.h"
#include "TextLbl.h"
#include "WordRoom.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace {
constexpr int ColumnGap = 6;      // between two columns of controls
constexpr int CaptionGap = 8;     // between the caption column and the first column
constexpr int LineGap = 12;       // between two controls of a line
constexpr int LeadGap = 4;        // between a text's lead control and the text
constexpr int RowGap = 6;         // between two rows
constexpr int TextSlack = 4;      // what a label needs besides its text's advance
constexpr int LeastCaption = 80;  // the caption column never narrows below this

QLabel* MakeLabel(const QString& text, QWidget* parent, Qt::Alignment align) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(align);
  l->setWordWrap(true);
  return l;
}

// The height of a text wrapped into a width, as a label wraps it in that width.
int WrappedTextHeight(const QFontMetrics& fm, const QString& text, int width) {
  if (text.isEmpty()) return 0;
  return fm.boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text).height() + 2;
}

// A font's metrics and the lines measured in it, each line's advance and ink once: the captions
// and headings of a panel repeat their lines ("Real estate" in three parts, "method" under half
// the columns).
struct TFontMeasures {
  explicit TFontMeasures(const QFont& f) : font(f), fm(f) {
    const auto reach = [](qreal bearing) { return bearing < 0 ? static_cast<int>(std::ceil(-bearing)) : 0; };
    overhang = 2 + reach(fm.minLeftBearing()) + reach(fm.minRightBearing());
  }
  int Advance(const QString& line) {
    auto it = advances.constFind(line);
    if (it == advances.cend()) it = advances.insert(line, fm.horizontalAdvance(line));
    return *it;
  }
  // The height of a text wrapped into a width: the same caption is wrapped into the caption column
  // once.
  int Wrapped(const QString& text, int width) {
    auto it = wrapped.constFind({text, width});
    if (it == wrapped.cend()) it = wrapped.insert({text, width}, WrappedTextHeight(fm, text, width));
    return *it;
  }
  // The height of as many lines of the font as a text has, where none of them wraps (measured once
  // a number of lines).
  int LinesHeight(qsizetype count) {
    auto it = linesHeights.constFind(count);
    if (it == linesHeights.cend()) {
      const QStringList lines(count, QStringLiteral("x"));
      it = linesHeights.insert(count, WrappedTextHeight(fm, lines.join(QLatin1Char('\n')), 100000));
    }
    return *it;
  }
  int Ink(const QString& line) {
    auto it = inks.constFind(line);
    if (it == inks.cend()) it = inks.insert(line, fm.boundingRect(line).width());
    return *it;
  }
  QFont font;
  QFontMetrics fm;
  // How far a line's ink or its wrapped width may reach past its advance: the font's ink past
  // the pen on either side and a pixel's rounding each.
  int overhang = 0;
  QHash<QString, int> advances, inks;
  QHash<std::pair<QString, int>, int> wrapped;
  QHash<qsizetype, int> linesHeights;
};

// A caption's or heading's text in its label's font: each line's advance.
struct TMeasured {
  TFontMeasures* font = nullptr;
  QStringList lines;
  std::vector<int> advances;  // each line's
  int widest = 0;             // the widest line's advance
  // Every line non-empty and of Latin-1 characters, which the screens' fonts draw themselves (a
  // character drawn from another font may make its line higher than the font's own lines).
  bool plain = true;
};

TMeasured Measure(const QLabel* l, TFontMeasures& font) {
  TMeasured m{.font = &font, .lines = l->text().split(QLatin1Char('\n'))};
  for (const QString& line : m.lines) {
    m.advances.push_back(font.Advance(line));
    m.widest = std::max(m.widest, m.advances.back());
    m.plain = m.plain && !line.isEmpty() && std::all_of(line.begin(), line.end(), [](QChar c) {
                return (c >= u' ' && c < u'\x7f') || (c >= u'\xa0' && c <= u'\xff' && c != u'\xad');
              });
  }
  return m;
}

// The width of a text on one line (its widest line where it breaks its lines itself), as the
// wrapping measures it: the advance alone may fall a pixel short of the line's laid-out width, so
// the ink's width counts too, measured only where it may pass `floor` (a width the caller takes
// anyway) or the widest advance.
int LineWidth(const TMeasured& m, int floor) {
  int widest = m.widest;
  for (qsizetype i = 0; i < m.lines.size(); ++i)
    if (m.advances[static_cast<size_t>(i)] + m.font->overhang > std::max(floor - TextSlack, widest))
      widest = std::max(widest, m.font->Ink(m.lines[i]));
  return widest + TextSlack;
}
int WordWidth(const QLabel* l) {
  const QFontMetrics fm(l->font());
  int widest = 0;
  for (const QString& word : l->text().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    widest = std::max(widest, fm.horizontalAdvance(word));
  return widest + TextSlack;
}
// The height of a label's text wrapped into a width, as the label wraps it in that width.
int WrappedHeight(const QLabel* l, int width) { return WrappedTextHeight(QFontMetrics(l->font()), l->text(), width); }
// The size a control takes: its fixed width where it has one, else what it asks for and what its
// words need.
int ControlWidth(const QWidget* w) {
  return w->minimumWidth() == w->maximumWidth()
             ? w->maximumWidth()
             : std::max({w->minimumWidth(), w->sizeHint().width(), WordsNeed(w).width()});
}
int ControlHeight(const QWidget* w) {
  return w->minimumHeight() == w->maximumHeight()
             ? w->maximumHeight()
             : std::max({w->minimumHeight(), w->sizeHint().height(), WordsNeed(w).height()});
}
}  // namespace

TKitGridPanel::TKitGridPanel(const char* objectName, QWidget* parent) : QWidget(parent) {
  setObjectName(QLatin1String(objectName));
}

QLabel* TKitGridPanel::AddTitle(const QString& text, const char* objectName) {
  QLabel* l = MakeLabel(text, this, Qt::AlignLeft | Qt::AlignVCenter);
  if (objectName) l->setObjectName(QLatin1String(objectName));
  FItems.push_back({.part = TPart::Title, .label = l});
  return l;
}

TTextLbl* TKitGridPanel::AddText(const QString& markup, const char* objectName, QWidget* lead) {
  auto* l = new TTextLbl(this);
  l->setObjectName(QLatin1String(objectName));
  l->SetCalculateHeight(true);
  // Laid out first where the panel is arranged, at its width there (not at the label's first one).
  TItem item{.part = TPart::Text, .text = l, .markup = markup.split(QLatin1Char('\n'))};
  if (lead) {
    lead->setParent(this);
    item.controls << lead;
  }
  FItems.push_back(item);
  return l;
}

void TKitGridPanel::AddHeadings(const QStringList& headings) {
  TItem item{.part = TPart::Headings};
  for (const QString& h : headings) item.headings << (h.isEmpty() ? nullptr : MakeLabel(h, this, Qt::AlignCenter));
  FItems.push_back(item);
}

QLabel* TKitGridPanel::AddRow(const QString& caption, const QList<QWidget*>& controls) {
  TItem item{.part = TPart::Row, .controls = controls};
  if (!caption.isEmpty()) item.label = MakeLabel(caption, this, Qt::AlignLeft | Qt::AlignVCenter);
  const TItem* headings = nullptr;
  for (const TItem& before : FItems)
    if (before.part == TPart::Headings) headings = &before;
  // The heading of the block the row stands in tells its controls apart from those of a row with
  // the same caption in another block: the last line above without controls ("Active assets:"),
  // or the last title.
  QString block;
  for (auto before = FItems.crbegin(); before != FItems.crend() && block.isEmpty(); ++before) {
    const bool heading = before->part == TPart::Row && before->label &&
                         std::none_of(before->controls.begin(), before->controls.end(), [](QWidget* w) { return w; });
    if (before->part == TPart::Title || heading) block = before->label->text();
  }
  for (qsizetype c = 0; c < controls.size(); ++c) {
    QWidget* w = controls[c];
    if (!w) continue;
    w->setParent(this);
    if (!block.isEmpty()) FBlocks.insert(w, block);
    // A screen reader hears each control by its row's caption and its column's heading ("Cost
    // base, Discount method"), unless the screen named it; a value shown is described by them.
    if (!w->accessibleName().isEmpty()) continue;
    const QLabel* heading = headings && c < headings->headings.size() ? headings->headings[c] : nullptr;
    QStringList parts;
    if (!caption.isEmpty()) parts << caption;
    if (heading) parts << heading->text();
    const QString name = parts.join(QStringLiteral(", "));
    if (qobject_cast<QLabel*>(w))
      NameAfter(w, QString(), name);
    else
      NameAfter(w, name);
  }
  FItems.push_back(item);
  return item.label;
}

void TKitGridPanel::AddLine(const QList<QWidget*>& controls) {
  for (QWidget* w : controls) w->setParent(this);
  FItems.push_back({.part = TPart::Line, .controls = controls});
}

int TKitGridPanel::Arrange(int width) {
  // Each caption and heading measured once, the first time it is asked for, in the measures of
  // its font.
  std::deque<TFontMeasures> fonts;
  std::unordered_map<const QLabel*, TMeasured> measured;
  const auto measure = [&](const QLabel* l) -> const TMeasured& {
    auto it = measured.find(l);
    if (it == measured.end()) {
      const QFont font = l->font();
      auto known = std::find_if(fonts.begin(), fonts.end(), [&](const TFontMeasures& f) { return f.font == font; });
      TFontMeasures& f = known != fonts.end() ? *known : fonts.emplace_back(font);
      it = measured.emplace(l, Measure(l, f)).first;
    }
    return it->second;
  };
  // The columns: as wide as their widest control, and their headings on one line or at least
  // their longest word.
  std::vector<int> controls, oneLine, least;
  const auto widen = [](std::vector<int>& v, size_t c, int w) {
    if (v.size() <= c) v.resize(c + 1, 0);
    v[c] = std::max(v[c], w);
  };
  // The caption column as wide as the widest caption on one line.
  int caption = 0;
  bool captions = false;
  for (const TItem& item : FItems)
    if (item.part == TPart::Row) {
      if (item.label) {
        captions = true;
        caption = std::max(caption, measure(item.label).widest + TextSlack);
      }
      for (qsizetype c = 0; c < item.controls.size(); ++c)
        widen(controls, static_cast<size_t>(c), item.controls[c] ? ControlWidth(item.controls[c]) : 0);
    }
  for (const TItem& item : FItems)
    if (item.part == TPart::Row && item.label) caption = std::max(caption, LineWidth(measure(item.label), caption));
  for (const TItem& item : FItems)
    if (item.part == TPart::Headings)
      for (qsizetype c = 0; c < item.headings.size(); ++c)
        if (const QLabel* h = item.headings[c]) {
          const size_t column = static_cast<size_t>(c);
          widen(oneLine, column, 0);
          widen(oneLine, column,
                LineWidth(measure(h), std::max(oneLine[column], controls.size() > column ? controls[column] : 0)));
        }
  const size_t columns = std::max(controls.size(), oneLine.size());
  controls.resize(columns, 0);
  oneLine.resize(columns, 0);
  least.resize(columns, 0);
  std::vector<int> widths(columns);
  for (size_t c = 0; c < columns; ++c) widths[c] = std::max(controls[c], oneLine[c]);
  const auto total = [&] {
    return std::accumulate(widths.begin(), widths.end(), 0) +
           static_cast<int>(columns > 0 ? columns - 1 : 0) * ColumnGap;
  };
  const int captionRoom = captions ? std::min(caption, LeastCaption) + CaptionGap : 0;
  if (captionRoom + total() > width) {  // the headings wrap between their words
    for (const TItem& item : FItems)
      if (item.part == TPart::Headings)
        for (qsizetype c = 0; c < item.headings.size(); ++c)
          if (item.headings[c]) widen(least, static_cast<size_t>(c), WordWidth(item.headings[c]));
    for (size_t c = 0; c < columns; ++c) widths[c] = std::max(controls[c], least[c]);
  }
  const int captionWidth = captions ? std::max(std::min(caption, width - total() - CaptionGap), LeastCaption) : 0;
  std::vector<int> lefts(columns);
  for (size_t c = 0; c < columns; ++c)
    lefts[c] = (c == 0 ? (captions ? captionWidth + CaptionGap : 0) : lefts[c - 1] + widths[c - 1] + ColumnGap);

  // A caption or heading whose lines each fit the width does not wrap: it is as high as as many
  // lines of its font (measured once a font and number of lines).
  const auto textHeight = [&](const QLabel* l, int w) {
    const auto it = measured.find(l);
    if (it == measured.end()) return WrappedHeight(l, w);
    const TMeasured& m = it->second;
    if (!m.plain || std::any_of(m.advances.begin(), m.advances.end(), [&](int a) { return a + m.font->overhang > w; }))
      return m.font->Wrapped(l->text(), w);
    return m.font->LinesHeight(m.lines.size());
  };

  int y = 0;
  for (TItem& item : FItems) {
    int height = 0;
    switch (item.part) {
      case TPart::Title:
        height = WrappedHeight(item.label, width);
        item.label->setGeometry(0, y, width, height);
        break;
      case TPart::Text: {
        QWidget* lead = item.controls.value(0);
        const int x = lead ? ControlWidth(lead) + LeadGap : 0;
        // The label works out its height for the width it is given.
        item.text->setGeometry(x, y, std::max(1, width - x), std::max(1, item.text->height()));
        if (item.markup.isEmpty()) {
          item.text->Refresh();
        } else {
          item.text->SetText(std::exchange(item.markup, {}));
          // The text beside it is what a screen reader hears of it, unless the screen named it.
          if (lead && lead->accessibleName().isEmpty()) NameAfter(lead, item.text);
        }
        height = item.text->height();
        if (lead) {
          height = std::max(height, ControlHeight(lead));
          lead->setGeometry(0, y, ControlWidth(lead), ControlHeight(lead));
        }
        break;
      }
      case TPart::Headings:
        for (qsizetype c = 0; c < item.headings.size(); ++c)
          if (item.headings[c]) height = std::max(height, textHeight(item.headings[c], widths[static_cast<size_t>(c)]));
        for (qsizetype c = 0; c < item.headings.size(); ++c)
          if (QLabel* h = item.headings[c])
            h->setGeometry(lefts[static_cast<size_t>(c)], y, widths[static_cast<size_t>(c)], height);
        break;
      case TPart::Row: {
        if (item.label) height = textHeight(item.label, captionWidth);
        std::vector<int> heights(static_cast<size_t>(item.controls.size()), 0);
        for (qsizetype c = 0; c < item.controls.size(); ++c)
          if (const QWidget* w = item.controls[c]) {
            heights[static_cast<size_t>(c)] = ControlHeight(w);
            height = std::max(height, heights[static_cast<size_t>(c)]);
          }
        if (item.label) item.label->setGeometry(0, y, captionWidth, height);
        for (qsizetype c = 0; c < item.controls.size(); ++c)
          if (QWidget* w = item.controls[c]) {
            const int h = heights[static_cast<size_t>(c)];
            w->setGeometry(lefts[static_cast<size_t>(c)], y + (height - h) / 2, ControlWidth(w), h);
          }
        break;
      }
      case TPart::Line: {
        // A control hidden on purpose takes no room (one never shown yet is laid out).
        const auto hidden = [](const QWidget* w) {
          return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        };
        for (const QWidget* w : item.controls)
          if (!hidden(w)) height = std::max(height, ControlHeight(w));
        int x = 0;
        for (QWidget* w : item.controls) {
          if (hidden(w)) continue;
          const int h = ControlHeight(w);
          w->setGeometry(x, y + (height - h) / 2, ControlWidth(w), h);
          x += ControlWidth(w) + LineGap;
        }
        break;
      }
    }
    y += height + RowGap;
  }
  // Controls that cannot fit a narrower width keep their size: the panel is then as wide as they
  // reach (and the screen shows it cut, which its fit test reports).
  int reach = width;
  for (const QObject* o : children())
    if (const auto* w = qobject_cast<const QWidget*>(o); w && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
      reach = std::max(reach, w->x() + w->width());
  const int height = std::max(1, y - RowGap);
  setFixedSize(reach, height);
  return height;
}

QWidget* FramedGridPanel(TKitGridPanel* panel, const QString& title, const char* objectName, int width) {
  auto* box = new QGroupBox(title, panel->parentWidget());
  box->setObjectName(QLatin1String(objectName));
  constexpr int edge = 8;
  const int top = QFontMetrics(box->font()).height() + edge;
  panel->setParent(box);
  panel->move(edge, top);
  const int height = panel->Arrange(width - 2 * edge);
  box->setFixedSize(width, top + height + edge);
  return box;
}
