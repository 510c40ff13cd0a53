#pragma once
// The file commands of the main window: File > New, Open, Save, Save as and the recent files,
// the save questions that come before them and before closing, the tax-file-number prompt of
// opening, and the autosave of the window's timer. They reach the return files through
// Source/Files/SaveOpen.h and the window and its interview frame through the main window
// (MainForm()); with no main window they do nothing and report false.
//
// Nothing typed is lost: whatever the shown screen's controls hold reaches the field store
// before a command looks at the modified flag or writes the file.

#include <QString>

// ---- routines the rest of the program calls ---------------------------------------------------

// File > Save as (AskName) and the save-before questions; true when the return was saved. A
// return that has no name yet is saved under one the user chooses.
bool SaveReturn(bool AskName);
// The Save as dialog; true when the caller should save under FileName (empty: do not save).
// It opens in the folder of the open return, or in the documents folder for a new one.
bool SaveAsDialog(QString& FileName);
// File > Open: the open dialog, then the return.
bool OpenReturnFileDialog();
// Chooses the file (the open dialog unless FileName is given) and opens it.
bool SelectAndOpenReturnFile(const QString& FileName, bool ShowScreenOnFailure);
// Asks for the tax file number and opens the file; true when it is the open return afterwards.
// The shown screen is dropped, not stored: callers store it into the open return (and offer that
// for saving) first, as Open and the recent files do.
bool OpenReturnFile(const QString& FileName, bool ShowScreenOnFailure);

// The autosave timer's tick (once a minute): saves a modified return every fifth tick; a tick
// whose save was declined leaves the next tick to try again.
void AutosaveTimerTick();
// Saves the return under FileName without any dialog or message; a return without a name, and
// one whose shown screen has a check or is incomplete, is not saved. True when it was written.
bool AutoSave(const QString& FileName);

// ---- the main window's commands ---------------------------------------------------------------

// Writes the shown screen's controls (and a worksheet being edited) into the field store.
void StoreShownScreen();
// The save question of Open and the recent files ("Do you wish to save your current file?"),
// asked when the return has unsaved changes; false when the user cancels or the save fails.
bool AskSaveFirst();
void NewFileCommand();
void OpenFileCommand();
void SaveFileCommand();
// A recent-file entry: the save question, then that file; a file that cannot be opened leaves
// the return that was open (read again from its file) at the position it had.
void OpenRecentFileCommand(const QString& FileName);
// The save question of closing, after the refusals of the close query: true when the window
// may close (nothing to save, No, or saved).
bool AskSaveOnClose();
