#pragma once
// The validation error list: every check of the return reports by appending an entry, a text
// for the user with the place where the problem is corrected (its screen and, where the fault
// is in one box there, that box's field) and the help topic that explains it. At most 100
// entries are kept; further ones are dropped. Every run of the checks rebuilds it.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

constexpr int MAX_VALIDATION_ERRORS = 100;

extern QStringList ValidationErrors;
extern std::array<int32_t, MAX_VALIDATION_ERRORS> ValidationErrorScreens;  // page x 100 + sub-screen
extern std::array<int32_t, MAX_VALIDATION_ERRORS> ValidationErrorHelpIds;  // 0: no help page
extern std::array<int32_t, MAX_VALIDATION_ERRORS> ValidationErrorFields;   // the box's field; 0: none

// Where an entry is corrected: the screen (page x 100 + sub-screen) and, where the fault is in
// one box of that screen, the field the box is bound to; following the entry puts the focus
// there. A screen number alone is a place without a box: the entry leads to the screen.
struct TEntryPlace {
  constexpr TEntryPlace(int screenNumber, int boxField = 0) : screen(screenNumber), field(boxField) {}
  int screen;
  int field;
};

void ClearValidationErrors();
void AddErrorEntry(const QString& text, TEntryPlace place, int helpId);
// The text of altMsgId (when not 0) or of msgId from the message catalogue; the item replaces
// the first "<<Item>>" or is appended in brackets; then "%s" and "%d" take the arguments.
void AddValidationError(int msgId, TEntryPlace place, int helpId, int altMsgId, const QString& item,
                        const QStringList& args);
void AddError(int msgId, TEntryPlace place, int helpId, const QString& item = QString(), int altMsgId = 0);
// EditId + " - " + the message of that edit in the edit-rule table.
void AddEditError(const QString& editId, TEntryPlace place, int helpId);
// Some entry begins with name + " " (letter case ignored).
bool ValidationErrorListed(const QString& name);
bool IsUntaxedElementSuspect();

// The message catalogue of the checks: numbered texts, each beginning with its label padded to
// seven characters and "- ". Texts come from the compiled-in documents CheckMessages*.txt (lines
// "<id><tab><text>", "\r" and "\n" written as such escapes) and from RegisterCheckMessages.
// An id without a text gives an empty text.
QString CheckMessageText(int id);
void RegisterCheckMessages(const std::vector<std::pair<int, QString>>& texts);
