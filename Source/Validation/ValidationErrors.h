#pragma once
// The validation error list: every check of the return reports by appending an entry, a text
// for the user with the screen where the problem is corrected and the help topic that explains
// it. At most 100 entries are kept; further ones are dropped. Every run of the checks rebuilds it.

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

void ClearValidationErrors();
void AddErrorEntry(const QString& text, int screenId, int helpId);
// The text of altMsgId (when not 0) or of msgId from the message catalogue; the item replaces
// the first "<<Item>>" or is appended in brackets; then "%s" and "%d" take the arguments.
void AddValidationError(int msgId, int screenId, int helpId, int altMsgId, const QString& item,
                        const QStringList& args);
void AddError(int msgId, int screenId, int helpId, const QString& item = QString(), int altMsgId = 0);
// EditId + " - " + the message of that edit in the edit-rule table.
void AddEditError(const QString& editId, int screenId, int helpId);
// Some entry begins with name + " " (letter case ignored).
bool ValidationErrorListed(const QString& name);
bool IsUntaxedElementSuspect();

// The message catalogue of the checks: numbered texts, each beginning with its label padded to
// seven characters and "- ". Texts come from the compiled-in documents CheckMessages*.txt (lines
// "<id><tab><text>", "\r" and "\n" written as such escapes) and from RegisterCheckMessages.
// An id without a text gives an empty text.
QString CheckMessageText(int id);
void RegisterCheckMessages(const std::vector<std::pair<int, QString>>& texts);
