#pragma once
// What a screen reader reads of the program's single-line boxes (the entry box and a table's cell
// editor): an editable text named as the screen names it, whose text is read by characters,
// words, sentences and lines, the box's one line always whole, whatever the caret's place.

#include <QAccessible>

class QLineEdit;

// The accessible interface of a single-line box (Accessibility.cpp's factory makes it).
QAccessibleInterface* MakeAccessibleEntry(QLineEdit* box);

// The piece of `text` of the given kind that holds `offset` (the caret's place or a character's),
// with its start and end; `shift` -1 is the piece before it, 1 the one after. Empty, with start and
// end alike, where there is none. A single line is one line, one paragraph and one piece of no
// boundary.
QString EntryTextPiece(const QString& text, int offset, QAccessible::TextBoundaryType kind, int shift, int* start,
                       int* end);
