#pragma once
// Roll-over: last year's return file becomes the starting point of this year's return. Last
// year's file is read into the field store; every field that must not carry over is cleared,
// the tables are converted to this year's layouts with their rows marked as rolled over, the
// worksheets are carried over and recalculated (RolloverWorksheets.h), the screens whose data
// came over are marked for review, and what the user had already entered this year is merged
// back on top (RolloverMergeStore.h).
//
// Nothing is lost: last year's file is only read (through a copy in the private work folder),
// and this year's file is written only once the whole roll-over has succeeded. On any failure
// this year's return is put back in the store as it was and its file on disk is untouched.

#include <QString>
#include <QStringList>
#include <functional>

// The year of the files rolled over.
constexpr int ROLLOVER_LAST_YEAR = 2009;

// ---- the engine -----------------------------------------------------------------------------------

// Applies the roll-over's field rules to the store, which holds last year's return, and stamps
// it for saving under FileName (the review marks go into fields 2031 and 2049); the file is
// not written.
void RolloverReturn(const QString& FileName);
// The table conversion of one list field.
void RollOverListField(int Field);
// False for the fields that carry over; true for every other field.
bool RolloverClearsField(int Field);

// The tables of the rules, for their tests: the carried-over fields, the review marks of
// carried-over fields (field, screen), and the list fields with a conversion of their own.
const QList<int>& RolloverCarriedFields();
const QList<std::pair<int, const char*>>& RolloverFieldReviewMarks();
QList<int> RolloverConvertedListFields();

// ---- the procedure (Yes on the file-selection screen) ------------------------------------------------

enum class TRolloverOutcome {
  Succeeded,     // this year's file holds the result; the interview moves to screen 14
  Mismatch,      // last year's file is not this taxpayer's (or unreadable): screen 15
  NotLastYear,   // the file is of another income year: the user stays on screen 13
  Unsuccessful,  // an unexpected error, or a lodged return (said, nothing changed): screen 13
};

TRolloverOutcome RunRollover(const QString& PreviousFile);

// The private work folder of the roll-over's copy of last year's file (created 0700).
QString RolloverWorkFolder();
// The folders searched for last year's return files: where last year's program kept them.
// Tests point the search elsewhere.
QStringList LastYearSearchFolders();
void SetLastYearSearchFolders(std::function<QStringList()> folders);
// The files "*.tax" in the search folders, each as a full name, folder by folder.
QStringList SearchLastYearFiles();
// The per-user folder that files chosen with Browse are copied into ("qivo2010 data files").
QString BrowsedFilesFolder();
// Keeps a copy of a file chosen with Browse in BrowsedFilesFolder() under the file's own name, and
// gives the copy's name (the chosen file's when it is that copy already). The folder is the user's
// alone, made 0700 with no link followed from the user's data folder down to it; the copy is 0600,
// written by replacing what is at its name, of a file read within the size of a return file.
// Throws std::runtime_error with the message for the user, nothing changed, when it cannot.
QString KeepBrowsedFile(const QString& chosen);
