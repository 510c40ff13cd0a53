#pragma once
// What a screen reader hears of the program's own widgets, through Qt's accessibility interfaces
// (which the desktop's accessibility bus hands to a screen reader):
// - a mark-up text (TTextLbl) is static text whose name and text are the words it shows, its
//   mark-up resolved, and whose description names the links among them;
// - a table (TXGrid) has a name (its heading or the screen's question), its headings are spoken
//   as one line, and its current cell is announced as "<heading>, row N: <text>", as is the cell
//   editor, whose name follows the cursor;
// - the boxes of a screen are named after their captions (NameAfter), with the note beside them
//   as their description, and read their one line whole (AccessibleEntry.h);
// - a drop-down list keeps its question as its name, the entry chosen its value;
// - what happens is told: a note shown beside a box or cell is spoken at once (SpeakNote), and
//   a control that stays focused while what it stands for changes (a table's editor moved to
//   another cell, a list that took another entry, a box that moved its caret as it took the
//   focus) is told as a new focus (TellFocusAnew).
// Nothing here runs until a screen reader asks or listens, but the names the screens give as they
// lay their rows out.

#include <QRect>
#include <QString>

class QAbstractItemView;
class QObject;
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
// A caption, button text or menu title as it shows: its mnemonic marks gone ("&&" an ampersand).
QString WithoutMnemonics(const QString& text);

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
// Tells a screen reader of the cell the table's cursor moved to, while the focus stays in the
// table: the editor (or, on a tick box, the table's current cell) as a new focus.
void TellCellFocus(TXGrid* grid);
// The focus left the table: the next cell it comes to is told as the toolkit tells it.
void ForgetCellFocus(TXGrid* grid);

// A screen reader (an accessibility client) listens: what follows does nothing otherwise.
bool ReaderListens();
// Tests stand in for a listening reader (offscreen there is no accessibility bus).
void SetReaderListensForTests(bool listens);

// Speaks a note shown beside `beside` (a refusal, a limit reached) at once: the window's spoken
// note, an object a screen reader presents as a notification as it shows, takes the words and
// shows at `where` (global coordinates, where the note is drawn) for as long as the note.
void SpeakNote(QWidget* beside, const QString& text, const QRect& where);
// The spoken note of a window; null when none was shown there yet.
QWidget* SpokenNoteOf(const QWidget* window);

// A screen reader announces a focus only when the focused object changes. A control that keeps
// the focus while what it stands for changes is made a new object for the reader (the object it
// was is dropped), and when it has the focus the reader is told of it.
void RenewAccessibleObject(QObject* control);
void TellFocusAnew(QWidget* control);
// A screen is shown: the control in `area` (the frame of the screens, the buttons and the
// navigator) that has the focus is told as a new focus (so a button that kept the focus from the
// screen before is told too), with the screen's question leading its description until the focus
// moves on, so that a reader says the stop and the question together. Where the focus is on the
// question itself (a text made a stop) the question is not said twice.
void TellArrival(QWidget* area, const QWidget* screen);
// The question of a screen: the words of its first text from the top, where it has one.
QString QuestionOf(const QWidget* screen);

// A list whose entry is chosen before it takes the focus: as it takes the focus, a screen reader
// is told of its current entry as the focus (the list alone tells only its size).
void TellCurrentEntryOnEntry(QAbstractItemView* list);
