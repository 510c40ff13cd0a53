/*
 * Lets a screen reader read, select and edit a QLineEdit through Qt's text interfaces. The
 * accessible object keeps no text of its own: each call asks the box, so answers follow its
 * present content, caret and selection. Offsets count in the text as displayed and are brought
 * into range before they reach the box. Requests for the character, word or sentence around an
 * offset go to EntryTextPiece, which cuts the text at the starts PieceStarts finds and picks one
 * piece.
 */
#include "AccessibleEntry.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// Where the pieces of a kind start, 0 first and the text's length last.
QList<int> PieceStarts(const QString& text, QAccessible::TextBoundaryType kind) {
  // For words, "ab cd" gives 0, 3, 5: position 2 is a boundary too, but only ends a word, so it is
  // passed over.
  const int length = static_cast<int>(text.size());
  QList<int> starts{0};
  auto boundaries = [&](QTextBoundaryFinder::BoundaryType type, bool wordStartsOnly) {
    QTextBoundaryFinder finder(type, text);
    for (int at = static_cast<int>(finder.toNextBoundary()); at > 0 && at < length;
         at = static_cast<int>(finder.toNextBoundary()))
      if (!wordStartsOnly || finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem)) starts << at;
  };
  switch (kind) {
    case QAccessible::CharBoundary: boundaries(QTextBoundaryFinder::Grapheme, false); break;
    // A word runs from its first character to the next word's (the blanks after it its own).
    case QAccessible::WordBoundary: boundaries(QTextBoundaryFinder::Word, true); break;
    case QAccessible::SentenceBoundary: boundaries(QTextBoundaryFinder::Sentence, false); break;
    default: break;  // one line, one paragraph: the whole text
  }
  // An empty text keeps the single 0, which EntryTextPiece counts as no pieces at all.
  if (length > 0) starts << length;
  return starts;
}

// A single-line box: an editable text with the box's caret, selection and one line.
class TAccessibleEntry : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
 public:
  explicit TAccessibleEntry(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  QString text(QAccessible::Text t) const override {
    // With any echo mode but Normal the value is empty, while the text interface still gives the
    // marks the box displays.
    if (t == QAccessible::Value) return Box()->echoMode() == QLineEdit::Normal ? Box()->text() : QString();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value && !Box()->isReadOnly())
      Box()->setText(text);
    else
      QAccessibleWidget::setText(t, text);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = Box()->isReadOnly();
    s.editable = !s.readOnly;
    s.selectableText = true;
    s.passwordEdit = Box()->echoMode() != QLineEdit::Normal;
    if (Box()->hasSelectedText()) s.selected = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // Each interface is a separate base with its own address within the object, so the cast must
    // come before the pointer turns into void*; a plain `this` would be read as the wrong type.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The text interface.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // Both ends are 0 by now, so an unknown index or a box without a selection reads as an empty
    // range.
    if (index != 0 || !Box()->hasSelectedText()) return;
    *start = Box()->selectionStart();
    *end = Box()->selectionEnd();
  }
  int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
  // A box has one selection at most, so adding one replaces what was selected.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Box()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    start = Clamped(start);
    end = Clamped(end);
    Box()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return Box()->cursorPosition(); }
  void setCursorPosition(int position) override { Box()->setCursorPosition(Clamped(position)); }
  QString text(int start, int end) const override {
    const QString shown = Shown();
    start = Clamped(start);
    // A negative end means up to the text's end; an end before the start gives an empty text.
    end = end < 0 ? static_cast<int>(shown.size()) : std::max(start, Clamped(end));
    return shown.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Shown().size()); }
  QRect characterRect(int offset) const override {
    // From the caret, which the box draws where its text stands however far it has scrolled.
    const QString shown = Shown();
    // No character stands at the text's end, so that offset gets an empty rectangle.
    if (offset < 0 || offset >= shown.size()) return {};
    const QRect caret = Box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(Box()->font());
    const int caretAt = Box()->cursorPosition();
    // The width of the text between caret and character is added or taken away. With the caret at
    // 3, offset 5 adds the widths of characters 3 and 4, and offset 1 takes away those of 1 and 2.
    const int x = caret.x() + (offset >= caretAt ? metrics.horizontalAdvance(shown.mid(caretAt, offset - caretAt))
                                                 : -metrics.horizontalAdvance(shown.mid(offset, caretAt - offset)));
    const QRect r(x, caret.y(), metrics.horizontalAdvance(shown.at(offset)), caret.height());
    return QRect(Box()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint at = Box()->mapFromGlobal(point);
    if (!Box()->rect().contains(at)) return -1;
    return Box()->cursorPositionAt(at);
  }
  // Moving the caret is what brings the text into view, so the caret stays at `start` afterwards.
  void scrollToSubstring(int start, int) override { setCursorPosition(start); }
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    // No attributes, reported as one run over the whole text.
    return {};
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
    return EntryTextPiece(Shown(), Offset(offset), kind, -1, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
    return EntryTextPiece(Shown(), Offset(offset), kind, 1, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
    return EntryTextPiece(Shown(), Offset(offset), kind, 0, start, end);
  }

  // The editable text interface: as if typed, within the box's limits.
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    if (Box()->isReadOnly()) return;
    start = Clamped(start);
    // An end before the start is raised to it, so nothing is removed and the text is only
    // inserted: 2, 2 and "x" turn "abcd" into "abxcd".
    end = std::max(start, Clamped(end));
    Box()->setText(Box()->text().left(start) + text + Box()->text().mid(end));
  }

  using QAccessibleTextInterface::text;
  using QAccessibleWidget::text;

 private:
  // The cast holds because the constructor takes nothing but a QLineEdit.
  QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }
  // What the box shows: its text, or a password's marks.
  QString Shown() const { return Box()->displayText(); }
  int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
  // -2 asks at the caret, -1 at the end.
  int Offset(int offset) const {
    // Both special values must be caught before clamping, which would turn them into 0.
    if (offset == -2) return cursorPosition();
    if (offset == -1) return characterCount();
    return Clamped(offset);
  }
};

}  // namespace

// The new object is not kept here; it belongs to whoever receives it.
QAccessibleInterface* MakeAccessibleEntry(QLineEdit* box) { return new TAccessibleEntry(box); }

QString EntryTextPiece(const QString& text, int offset, QAccessible::TextBoundaryType kind, int shift, int* start,
                       int* end) {
  const int length = static_cast<int>(text.size());
  offset = std::clamp(offset, 0, length);
  const QList<int> starts = PieceStarts(text, kind);
  const int pieces = static_cast<int>(starts.size()) - 1;
  // The piece that holds the offset; at the text's end the last (no character stands there).
  int piece = static_cast<int>(std::upper_bound(starts.cbegin(), starts.cend(), offset) - starts.cbegin()) - 1;
  // For characters the piece at the end is one past the last, so asking there finds nothing and
  // asking before it finds the last character. For "ab cd" by words, offset 5 would land on piece
  // 2 and is set back to 1, "cd".
  if (offset == length) piece = kind == QAccessible::CharBoundary ? pieces : pieces - 1;
  piece += shift;
  // Past either side the result is empty, with both ends at the side that was overrun; an empty
  // text comes here too, with 0 and 0.
  if (pieces <= 0 || piece < 0 || piece >= pieces) {
    *start = *end = piece < 0 ? 0 : length;
    return {};
  }
  *start = starts[piece];
  *end = starts[piece + 1];
  return text.mid(*start, *end - *start);
}
