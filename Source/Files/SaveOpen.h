#pragma once
// Return files on disk, as the rest of the program reaches them: writing and reading a return
// file with the user told of any failure, the check of return-file names, the recent-files
// list and the user's folders. The commands of the File menu, the autosave and the
// tax-file-number prompt that use them belong to the main window (Source/Shell/FileCommands.h).

#include "ProgramIdentity.h"  // CurrentFileName
#include "QivoFile.h"

#include <QString>
#include <functional>

// Writes the return to FileName; true when written. Failures are shown ("Error saving data: %s").
// A lodged return is never written (the lodged message is shown): only the save that stores the
// lodgment's receipt, which locks the return as it writes it, writes the file of a lodged return.
bool SaveReturnFile(const QString& FileName, bool NoBackup, bool ShowProgress);
// What a save of the return to FileName followed by an open of that file leaves in memory, with
// no file written or read: the return is stamped and written into an image as the save does
// (false, the failure shown as SaveReturnFile shows it, when that fails), then put back from the
// image as the open does; `opened` is the open's code (rfLoaded puts FileName at the head of the
// recent files, as LoadReturnFile does).
bool SaveAndReopenInMemory(const QString& FileName, int& opened);
// Reads a current-format file: rfLoaded (the file then heads the recent files), a code, or
// rfAborted after an exception was shown.
int LoadReturnFile(const QString& FileName, const std::function<void()>& beforeInstall = {});
// Reads last year's file for roll-over; not put on the recent-files list.
int LoadPreviousYearFile(const QString& FileName);
// Checks and completes a return file name (folder kept, ".tax" added, case preserved).
void CheckReturnFileName(const QString& Name, bool& Invalid, bool& WrongExtension, QString& FullName);
// Puts FileName at the top of the recent-files list (at most four names).
void AddToRecentFiles(const QString& FileName);
// The settings group of the recent-files list (entries "File1" .. "File4").
QString RecentFilesGroup();
// The user's documents folder; throws "Could not find MyDocuments folder location.".
QString GetMyDocumentsFolder();
// The per-user work folder of downloads, with a trailing "/".
QString GetTempWorkFolder();
// Makes a folder inside the work folder for work no one else may see or change: the user's cache
// folder that holds it is made when missing and may be a link, but no one else may change it or
// any folder above it, and each folder below it is a real folder of the user's, made or made 0700
// (MakeOwnWorkFolder). False with the reason when it cannot be had.
bool MakeTempWorkFolder(const QString& folder, QString* why);
