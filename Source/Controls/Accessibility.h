#pragma once
// What a screen reader hears of the program's own widgets, through Qt's accessibility interfaces
// (which the desktop's accessibility bus hands to a screen reader):
// - a mark-up text (TTextLbl) is static text whose name and text are the words it shows, its
//   mark-up resolved, and whose description names the links among them;
// - a table (TXGrid) has a name (its heading or the screen's question), its headings are spoken
//   as one line, and its current cell is announced as "<heading>, row N: <text>", as is the cell
//   editor, whose name follows the cursor;
// - the boxes of a screen are named after their captions (NameAfter), with the note beside them
//   as their description.
// Nothing here runs until a screen reader asks, but the names the screens give as they lay their
// rows out.

#include <QString>

class QWidget;
class TTextLbl;
class TXGrid;

// Registers the interfaces of the program's own widgets with Qt's accessibility factory. Called
// once by the program's start-up (and by the tests' start); a second call does nothing.
void InstallAccessibleInterfaces();

// The words a mark-up text shows, as one line.
QString SpokenWords(const TTextLbl* label);
// A caption or heading as one line: its line breaks and runs of blanks a single blank.
QString SpokenCaption(const QString& caption);

// Names a control after its caption (the words shown beside it, or a caption given to screen
// readers alone) and describes it with its note; an empty text leaves that part as it is. A box
// or option with its own text keeps that as its name, and the caption (the question it answers)
// describes it where it has no note.
void NameAfter(QWidget* control, const QString& caption, const QString& note = QString());
void NameAfter(QWidget* control, const TTextLbl* caption, const TTextLbl* note = nullptr);

// Names a table after a text beside it (the screen's question over it): the table reads as the
// words the text shows when a screen reader asks, whatever the screen has put into the text by
// then. The text is found among the table's siblings by its object name.
void NameAfterText(TXGrid* grid, const TTextLbl* text);

// The announcement of a cell of a table: "<column heading>, row N: <text>" (a tick box's text
// "ticked" or "not ticked").
QString CellAnnouncement(const TXGrid* grid, int col, int row);
// Gives the table's cell editor the announcement of the current cell as its name; the table
// calls it whenever its cursor moves.
void NameCellEditor(TXGrid* grid);
