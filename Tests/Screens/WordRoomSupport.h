#pragma once
// The room every word of a window gets: each text, caption, tick box, round button, push button,
// group's title and navigator row measured in the font it is painted in against the room its
// widget gives it (the widget's own size, less what the style draws around the words, cut by every
// parent it stands in up to a scroll box, which scrolls to all of it). One table of rules, one rule
// a kind of widget.

#include "Navigator.h"
#include "TextLbl.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace wordroom {

// The room a widget's words need and the room it gives them, both in the widget's coordinates.
struct TWordRoom {
  QString words;
  QSize needed;  // the words' extent, or (0, 0) for a widget that shows none
  QRect given;
};

inline QString ShownText(const QString& caption) {
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

// The room of a tick box's or a round button's words: beside its mark, as the style lays it out.
template <QStyle::SubElement contents>
TWordRoom BesideMarkRoom(QWidget* w) {
  auto* b = static_cast<QAbstractButton*>(w);
  QStyleOptionButton option;
  option.initFrom(b);
  option.text = b->text();
  const QString words = ShownText(b->text());
  const QFontMetrics fm = b->fontMetrics();
  return {words, words.isEmpty() ? QSize() : QSize(fm.horizontalAdvance(words), fm.height()),
          b->style()->subElementRect(contents, &option, b)};
}

inline TWordRoom PushButtonRoom(QWidget* w) {
  auto* b = static_cast<QPushButton*>(w);
  QStyleOptionButton option;
  option.initFrom(b);
  option.text = b->text();
  if (b->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  if (b->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  const QString words = ShownText(b->text());
  const QFontMetrics fm = b->fontMetrics();
  // The words are drawn centred between the frame's edges, clear of each.
  const int clear = 2;
  return {words, words.isEmpty() ? QSize() : QSize(fm.horizontalAdvance(words) + 2 * clear, fm.height()),
          b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b)};
}

inline TWordRoom LabelRoom(QWidget* w) {
  auto* l = static_cast<QLabel*>(w);
  if (l->text().trimmed().isEmpty() || l->textFormat() == Qt::RichText) return {};
  const QRect given = l->contentsRect();
  const int margins = 2 * l->margin() + std::max(0, l->indent());
  if (l->wordWrap()) return {l->text(), QSize(0, l->heightForWidth(l->width())), l->rect()};
  const QSize words = l->fontMetrics().size(Qt::TextShowMnemonic, l->text());
  return {l->text(), QSize(words.width() + margins, words.height()), given};
}

// A mark-up label draws its pieces where its pass places them: each is measured in its font.
struct TExtentCanvas : IMarkupCanvas {
  QRect drawn;
  QString words;
  QSize TextExtent(const TMarkupFont& font, const QString& text) override {
    const QFontMetrics metrics(MarkupQFont(font));
    return QSize(metrics.horizontalAdvance(text), metrics.height());
  }
  void DrawText(const TMarkupFont& font, int x, int y, const QString& text) override {
    if (text.trimmed().isEmpty()) return;
    const QFontMetrics metrics(MarkupQFont(font));
    drawn |= QRect(x, y, metrics.horizontalAdvance(text), metrics.height());
    words += text;
  }
  void DrawIcon(TTextLblKind, int, int) override {}
  void Beep() override {}
};

// An engine in the label's state, with its tag events, as the label lays its text out.
inline void TakeLabelState(TMarkupEngine& engine, TTextLbl* label) {
  engine.font = engine.loadedFont = label->MarkupFont();
  engine.lineSpacing = label->LineSpacing();
  engine.section = label->Section();
  engine.currentSection = label->CurrentSection();
  engine.alignment = label->Alignment();
  engine.mode = label->Mode();
  engine.kind = label->Kind();
  engine.bevelCount = (label->BevelInner() != bvNone) + (label->BevelOuter() != bvNone);
  engine.bevelWidth = label->BevelWidth();
  engine.events = label->TagEvents();
}

inline TWordRoom MarkupRoom(QWidget* w) {
  auto* label = static_cast<TTextLbl*>(w);
  label->Refresh();
  TMarkupEngine engine;
  TakeLabelState(engine, label);
  TExtentCanvas canvas;
  engine.RunPass(label->PrintText(), label->rect(), true, canvas);
  if (canvas.drawn.isEmpty()) return {};
  // A text laid out from the right or the bottom starts where its pass places it.
  return {canvas.words, QSize(canvas.drawn.right() + 1, canvas.drawn.bottom() + 1), label->rect()};
}

inline TWordRoom GroupTitleRoom(QWidget* w) {
  auto* g = static_cast<QGroupBox*>(w);
  if (g->title().isEmpty()) return {};
  QStyleOptionGroupBox option;
  option.initFrom(g);
  option.text = g->title();
  option.subControls = QStyle::SC_GroupBoxLabel;
  option.lineWidth = 1;
  const QString words = ShownText(g->title());
  const QFontMetrics fm = g->fontMetrics();
  const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
  return {words, QSize(fm.horizontalAdvance(words), fm.height()), QRect(title.topLeft(), g->rect().bottomRight())};
}

// One table of rules: what each kind of widget gives its words.
struct TRoomRule {
  const char* kind;
  bool (*applies)(QWidget*);
  TWordRoom (*measure)(QWidget*);
};
inline const TRoomRule kRules[] = {
    {"mark-up label", [](QWidget* w) { return qobject_cast<TTextLbl*>(w) != nullptr; }, MarkupRoom},
    {"label", [](QWidget* w) { return qobject_cast<QLabel*>(w) != nullptr; }, LabelRoom},
    {"tick box", [](QWidget* w) { return qobject_cast<QCheckBox*>(w) != nullptr; },
     BesideMarkRoom<QStyle::SE_CheckBoxContents>},
    {"round button", [](QWidget* w) { return qobject_cast<QRadioButton*>(w) != nullptr; },
     BesideMarkRoom<QStyle::SE_RadioButtonContents>},
    {"push button", [](QWidget* w) { return qobject_cast<QPushButton*>(w) != nullptr; }, PushButtonRoom},
    {"group title", [](QWidget* w) { return qobject_cast<QGroupBox*>(w) != nullptr; }, GroupTitleRoom},
};

inline const TRoomRule* RuleFor(QWidget* w) {
  for (const TRoomRule& rule : kRules)
    if (rule.applies(w)) return &rule;
  return nullptr;
}

// The part of a widget's rectangle that shows: cut by each parent up to `end` (a scroll box's
// content, which scrolls to every part of itself), in the widget's coordinates.
inline QRect ShownPart(QWidget* w, QRect r, const QWidget* end) {
  for (QWidget* p = w->parentWidget(); p && p != end; p = p->parentWidget())
    r &= QRect(p->mapTo(w->window(), QPoint(0, 0)) - w->mapTo(w->window(), QPoint(0, 0)), p->size());
  if (end)
    r &= QRect(const_cast<QWidget*>(end)->mapTo(w->window(), QPoint(0, 0)) - w->mapTo(w->window(), QPoint(0, 0)),
               end->size());
  return r;
}

// Where a widget's words are short of room, in words; empty where they have it.
inline std::string ShortOfRoom(QWidget* w, const QWidget* end) {
  const TRoomRule* rule = RuleFor(w);
  if (!rule) return {};
  const TWordRoom room = rule->measure(w);
  if (room.needed.isEmpty() && room.needed.height() <= 0 && room.needed.width() <= 0) return {};
  const QRect shown = ShownPart(w, room.given, end);
  if (room.needed.width() <= shown.width() && room.needed.height() <= shown.height()) return {};
  std::ostringstream out;
  out << rule->kind << " " << w->objectName().toStdString() << " \"" << room.words.left(60).toStdString() << "\" needs "
      << room.needed.width() << "x" << room.needed.height() << ", has " << shown.width() << "x" << shown.height();
  return out.str();
}

// Every row of a navigator tree, opened: its caption wraps within its row.
inline void NavigatorRowFaults(QTreeWidget* tree, std::vector<std::string>& faults) {
  QList<QTreeWidgetItem*> closed;
  for (int t = 0; t < tree->topLevelItemCount(); ++t)
    if (!tree->topLevelItem(t)->isExpanded()) closed << tree->topLevelItem(t);
  tree->expandAll();
  QApplication::processEvents();
  const QFontMetrics fm(tree->font());
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    TNavigatorItem* entry = TNavigatorFrame::EntryOf(*it);
    const QRect row = tree->visualItemRect(*it);
    const QRect text = TNavigatorFrame::CaptionRect(*tree, *entry, !(*it)->parent(), row);
    const QRect needed =
        fm.boundingRect(QRect(0, 0, std::max(1, text.width()), 100000), Qt::TextWordWrap, entry->fCaption);
    if (needed.width() > text.width() || needed.height() > row.height() || text.right() > tree->viewport()->width())
      faults.push_back("navigator row \"" + entry->fCaption.toStdString() + "\" needs " +
                       std::to_string(needed.height()) + " px, has " + std::to_string(row.height()));
  }
  for (QTreeWidgetItem* t : closed) t->setExpanded(false);
}

// Runs the tests the filter names in a process of their own, on an offscreen screen of the given
// size and dots an inch (Qt's scaling off: larger dots an inch make larger letters alone, as a
// desktop's larger fonts do), with `child` set in its environment; fails unless they ran and passed.
inline void RunOnScreen(const char* child, QSize size, int dpi, const QString& filter, int tests) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile config(dir.filePath(QStringLiteral("screen.json")));
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,)"
                              R"( "logicalDpi": %3, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(size.width())
                   .arg(size.height())
                   .arg(dpi)
                   .toLatin1());
  config.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
  env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
  env.insert(QString::fromLatin1(child), QStringLiteral("1"));
  // The filter's tests run whole, whichever shard of the tests this one runs in.
  for (const char* shard : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"})
    env.remove(QString::fromLatin1(shard));
  QProcess process;
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(dir.path());  // the tests before may have left a folder since removed
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  ASSERT_TRUE(process.waitForFinished(300000));
  const std::string output = QString::fromLocal8Bit(process.readAll()).right(20000).toStdString();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << output;
  EXPECT_EQ(process.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] " + std::to_string(tests) + " test"), std::string::npos) << output;
}

}  // namespace wordroom
