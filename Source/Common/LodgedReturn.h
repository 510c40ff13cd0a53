#pragma once
// The lodged-return lock and the reset of the shared run-time state.
//
// A lodged return keeps its lodgment receipt (fields 1478 date, 1490 time, 1479 reference) and
// the lock marker "999999999" in field 1453; such a return must not be changed or saved again.

#include <QString>
#include <functional>
#include <stdexcept>

// True when the return in memory is lodged and locked. A lock marker left in field 1491 by
// returns of an earlier format is moved to field 1453 first.
bool ReturnLodged();
// Tells the user that the return is lodged and locked (through the message service).
void ShowLodgedMessage();

// The private folder that holds the lodgment work files: a folder of this user only
// (permissions 0700) in the user's runtime folder, or in the temporary folder when there is
// none. Created on first use. Throws ELodgmentWorkFolderError when no private folder can be had
// (the path exists but is not a folder of this user, or cannot be made private, or it or a folder
// above it can be changed by another user: MakeOwnWorkFolder).
class ELodgmentWorkFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
QString LodgmentWorkFolder();
// Places the lodgment work folder under another parent folder (tests); empty restores the default.
void SetLodgmentWorkFolderParent(const QString& parent);
// The names of the lodgment work files, in the order they are removed.
const QStringList& LodgmentWorkFileNames();
// Deletes the lodgment work files from the lodgment work folder; missing files and failures
// to delete are ignored.
void DeleteLodgmentWorkFiles();

// Puts the shared run-time state back to its initial value: the state of other units through
// the callbacks they register (in registration order), then the selected worksheet and the
// worksheet navigator's name list, then DataModified. Called when a new return is started,
// when a return is opened and when the main window closes.
void RegisterSessionReset(std::function<void()> reset);
void ResetSessionGlobals();
