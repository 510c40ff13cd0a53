#pragma once
// The room a widget's words take in its font: what a caption, a tick box, a round button or a push
// button needs so that every word it shows is shown whole, with the style's frame and mark around
// the words. Sizes follow the words; the places stay where the screen puts them.

#include <QSize>

#include <initializer_list>

class QPushButton;
class QWidget;
class TTextLbl;

// The least size that shows the widget's words whole (a push button's words in its frame, a tick
// box's beside its mark, a label's lines at its width when it wraps them); an empty size for a
// widget that shows no words or is of another kind.
QSize WordsNeed(const QWidget* w);
// Makes the widget at least as large as its words need, never smaller; returns how much wider and
// higher it became.
QSize GrowToWords(QWidget* w);
// Grows each widget of a row to its words; each after the first stays at its place, or stands `gap`
// pixels after the one before where that one now reaches further.
void GrowRowToWords(std::initializer_list<QWidget*> row, int gap = 8);
// A button at the right end of a caption's row, its right edge at `right`, `gap` pixels after the
// caption: the button as large as its words need (`least` wide at least), the caption the rest of
// the row; where the caption needs more room for its words on their line, the button stands after
// it instead (and reaches beyond `right`).
void PlaceButtonAfterCaption(TTextLbl* caption, QPushButton* button, int right, int least, int height, int gap);
