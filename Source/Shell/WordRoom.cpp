/*
 * Measures the space a widget's text takes and enlarges or moves widgets until the text fits.
 * WordsNeed does the measuring and changes nothing; the sizing routines act on its answer. Places
 * change only sideways, to keep clear of a neighbour that has grown.
 */
#include "WordRoom.h"

#include "TextLbl.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace {
// The words of a push button, 4 pixels clear of its frame either side, in the frame the style draws.
QSize PushButtonNeeds(const QPushButton* b) {
  QStyleOptionButton option;
  option.initFrom(b);
  option.text = b->text();
  if (b->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  if (b->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
  // What the style takes at the button's present size; it is added back around the measured words
  // below.
  const QSize frame = b->size() - contents.size();
  QSize words = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
  if (!b->icon().isNull()) words += QSize(b->iconSize().width() + 4, 0);
  return QSize(words.width() + 8 + frame.width(), words.height() + frame.height());
}
}  // namespace

QSize WordsNeed(const QWidget* w) {
  if (const auto* b = qobject_cast<const QPushButton*>(w)) return b->text().isEmpty() ? QSize() : PushButtonNeeds(b);
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    const auto* b = static_cast<const QAbstractButton*>(w);
    return b->text().isEmpty() ? QSize() : b->sizeHint();
  }
  if (const auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->text().isEmpty()) return {};
    if (l->wordWrap()) return QSize(w->width(), l->heightForWidth(w->width()));
    return l->sizeHint();
  }
  return {};
}

QSize GrowToWords(QWidget* w) {
  // A widget without words gives the invalid size -1 by -1, which expandedTo overrides, so it
  // keeps its size.
  const QSize need = WordsNeed(w).expandedTo(w->size());
  const QSize grown = need - w->size();
  if (!grown.isNull()) w->resize(need);
  return grown;
}

void GrowRowToWords(std::initializer_list<QWidget*> row, int gap) {
  const QWidget* before = nullptr;
  for (QWidget* w : row) {
    GrowToWords(w);
    // With a gap of 8, a widget at 10 that is 50 wide pushes a follower standing left of 68 to 68.
    if (before && w->x() < before->x() + before->width() + gap) w->move(before->x() + before->width() + gap, w->y());
    before = w;
  }
}

void PlaceButtonAfterCaption(TTextLbl* caption, QPushButton* button, int right, int least, int height, int gap) {
  const QSize words = WordsNeed(button);
  const int width = std::max(least, words.width());
  // The caption's height at 4000 pixels stands for its words unwrapped; the loop widens the room
  // by 8 until the height comes down to that, or the room reaches 4000.
  const int oneLine = caption->heightForWidth(4000);
  int room = right - width - gap - caption->x();
  while (room < 4000 && caption->heightForWidth(room) > oneLine) room += 8;
  button->setGeometry(caption->x() + room + gap, button->y(), width, std::max(height, words.height()));
  caption->resize(room, caption->height());
  caption->SetAllowResizing(false);
}
