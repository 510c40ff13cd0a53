#pragma once
// Pasting into an entry box or a table cell. Typed characters are filtered one by one (a refused
// character is named in a note beside the entry that says why); a pasted text goes in as if its
// characters were typed: the separators an amount or an identifier is copied with ("$21,400.00",
// "123 456 782") are not kept, and a note says so, as it does when they are typed; a text holding
// other characters the entry does not accept, or one that does not fit, is refused whole: the
// user is told which characters (or how many) and the entry keeps what it had. Every way of
// pasting goes through here: the paste keys, the context menu and the middle mouse button; the
// entries take no dropped text.
//
// No entry takes a character that a return file cannot keep (Windows1252.h): a save would keep
// it as "?". A pasted text holding one is refused as above; a typed one is refused with a beep
// and a note beside the entry that names it.

#include <QInputMethodEvent>
#include <QString>
#include <functional>
#include <memory>

class QLineEdit;
class QMenu;
class QWidget;

struct TPasteRules {
  // A character the entry takes (after `convert`).
  std::function<bool(QChar)> accepts;
  // Applied to each character first (a column that keeps upper case); none: as pasted.
  std::function<QChar(QChar)> convert;
  // The most characters the entry holds; 0: no limit.
  int maxLength = 0;
  // Tells the user that a text does not fit (the entry's own note); none: a message box says so.
  std::function<void()> tooLong;
};

// Inserts `text` (line breaks and tabs at either end dropped) into the edit in place of its
// selection when the rules allow all of it; otherwise shows why through the message service and
// changes nothing. True when the text was inserted.
bool PasteIntoEntry(QLineEdit* edit, const QString& text, const TPasteRules& rules);

// The message shown for a pasted text holding characters the entry does not accept, naming them.
QString RefusedPasteMessage(const QString& refused);

// A character as a note names it: "a space", or the character in double quotes.
QString TypedCharacterName(QChar c);
// Characters as a note names them, each once, in the order they come: "\"$\" and \",\"", "\"$\", \",\" and a
// space", followed by " is" or " are" as one or more are named.
QString TypedCharacterNamesWithVerb(const QString& chars);
// The separators an amount is written with ("$21,400.00", "21 400"), which an amount entry does not keep:
// "$", "," and the blank.
bool IsAmountSeparator(QChar c);
// The separators an identifier is written with ("123 456 782", "062-000"): the blank and "-".
bool IsIdentifierSeparator(QChar c);
// `text` without the characters for which `dropped` holds; `droppedChars` gets them.
QString WithoutCharacters(const QString& text, const std::function<bool(QChar)>& dropped, QString& droppedChars);

// A note beside an entry, under its left edge, as the table cells show theirs: it goes after a few
// seconds, or when the focus moves or the mouse is pressed. A screen reader speaks its words at
// once (Accessibility.h, SpeakNote). (It makes no sound: a refusal beeps first.)
void ShowEntryNote(QWidget* entry, const QString& text);

// Refuses characters typed into `entry` that a return file cannot keep: a beep, and a note beside
// the entry naming them.
void RefuseUnkeptCharacters(QWidget* entry, const QString& chars);
// The note's text.
QString UnkeptCharactersText(const QString& chars);
// An input method's composed text is typed too: when it holds characters a return cannot keep,
// they are refused as typed ones are, and the event to hand on without them is returned (null
// when it holds none).
std::unique_ptr<QInputMethodEvent> WithoutUnkeptCharacters(QWidget* entry, const QInputMethodEvent& event);

// A plain edit made by hand (outside the screen kit) refuses in words, as the kit's boxes do: every
// key it does not take beeps and shows a note beside it that says why (ShowEntryNote: spoken too).
// It takes the characters of `characterClass` ("[0-9]"; empty: any a return keeps) up to its
// maxLength. A box of digits only drops the separators a number is written with ("0412 345 678"),
// says so, and takes the digits after them. A paste goes in as if typed (PasteIntoEntry): what
// typing drops a paste drops with the same note; one holding a refused character, or one that would
// go past the width, is refused whole. A secret box never names what was typed or pasted: its notes
// say only the width, or that a character was refused. The paste keys, the context menu and the
// middle button all paste through here; the box takes no dropped text.
enum class TEntrySecrecy { Shown, Secret };
void RefuseInWords(QLineEdit* edit, const QString& characterClass = QString(),
                   TEntrySecrecy secrecy = TEntrySecrecy::Shown);

// Routes the paste command of an edit's standard context menu to `paste`.
void RoutePasteAction(QMenu* menu, const std::function<void()>& paste);
