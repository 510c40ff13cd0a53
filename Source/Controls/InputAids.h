#pragma once
// Small input aids that many screens use: type-ahead in drop-down lists, typing a state by its
// first letter, opening a file or address with the desktop, and the occupation help label.

#include <QChar>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

// Key-press handler of drop-down lists. A printable key extends `typed` and selects the first
// item that begins with it (ignoring case); a miss starts again from the key alone. Backspace
// clears the selection and the text; other control keys close the list. The key is always
// consumed (set to a null character); `onChange` runs after a change when given.
void ComboTypeAhead(QComboBox* combo, QChar& key, QString& typed, const std::function<void()>& onChange = {});
// Typing into the list selects its item by ComboTypeAhead (printable keys and Backspace; other
// keys keep the list's own behaviour); what was typed starts over when the list gets the focus.
void InstallComboTypeAhead(QComboBox* combo);

// Key-press handler of state fields: "A" ACT, "W" WA, "Q" QLD, "V" VIC, "N" NSW (first letter
// selected, so that "S" or "T" after it give NSW or NT), "S" SA, "T" TAS; backspace empties
// the text. Every key is consumed.
void StateKeyPress(QLineEdit* edit, QChar& key);
// Typing into the box goes through StateKeyPress (printable keys and Backspace; Tab, Enter, the
// cursor keys and shortcuts keep their own work).
void InstallStateKeys(QLineEdit* edit);

// Opens a file, or an https or mailto address, with the desktop's default program. True when
// it was opened; on failure with `reportErrors` the user is told why.
bool ShellOpen(const QString& fileName, const QString& parameters, bool reportErrors);
// The opener ShellOpen uses (tests install one that opens nothing); returns the one replaced.
using TShellOpener = std::function<bool(const QString& target)>;
TShellOpener SetShellOpener(TShellOpener opener);

// The occupation help label is visible when the return's occupation has help topics.
void UpdateOccupationHelpLabel(QWidget* label);
