#pragma once
// Return files on disk: the return-file object that writes the field store, the interview
// position and the visited-screen history into one enciphered file and reads it back, and
// the save and open commands of the File menu, the autosave timer, the welcome screens and
// the roll-over.
//
// Saving is atomic: the new file is written beside the old one and renamed over it, so the
// file on disk is always either the old return or the new one, whole; the old file is kept
// as the backup (the same name with the extension ".BAK"). Opening parses the whole file
// before anything changes: a file that cannot be read, is damaged, belongs to another year
// or product, or was enciphered under another tax file number is refused with a message,
// and the return that was open stays exactly as it was.

#include "ProgramIdentity.h"  // CurrentFileName
#include "ReturnFileFormat.h"
#include "SaveOpenHost.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <stdexcept>

// ---- file globals ---------------------------------------------------------------------------

// Digits of the tax file number under which the current file is enciphered.
extern QString FilePassword;
// The tax file number typed at the open prompt (or set by roll-over); empty when none.
extern QString TypedFilePassword;
// The store holds data read from a file.
extern bool FileDataLoaded;
// Last year's file is being read for roll-over.
extern bool RolloverMode;
// FileDataLoaded, RolloverMode and TypedFilePassword go back to false and empty with the rest
// of the session state (ResetSessionGlobals, LodgedReturn.h).
// Autosave timer ticks since the last autosave (wraps from 255 to 0).
extern uint8_t AutosaveTicks;

// A read that ended in an exception which has been shown to the user.
constexpr int rfAborted = 0;

// A file-system failure while reading or writing a return file; the message says what.
class EFileError : public std::runtime_error {
 public:
  explicit EFileError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// ---- return-file object -----------------------------------------------------------------------

class TQivoFile {
 public:
  explicit TQivoFile(const QString& fileName);

  // Stamps the store and writes the file, the old one becoming the backup. NoBackup keeps
  // the image in memory only. Throws EFileError (or a cipher error) when the file cannot be
  // written; the old file is then untouched.
  void Save(bool NoBackup);
  // Reads a current-format file: rfLoaded or a code of ReturnFileFormat.h. Throws EFileError
  // when the file cannot be read and ECipherException ("Invalid file format") when it cannot
  // be deciphered. Only rfLoaded changes the open return.
  int Load();
  // Reads last year's file for roll-over, likewise.
  int LoadPreviousYear();

  // The stamping step of Save: review lists into fields 2031 and 2049, the lodgment lock.
  void PrepareSave();
  // Enciphers the image under the key of Password and writes it atomically, keeping the
  // old file as the backup.
  void WriteEncrypted(const QString& Password);
  static void PauseWithHourglass();
  // Widens a table of a file older than the version stamp (fields 401, 403, 404, 405, 408, 447).
  static void UpgradeUnversionedGrid(int Field);
  // The message for a code returned by a read of last year's file; false for rfLoaded.
  static bool ShowFileLoadMessage(int Code);

  const QString& FileName() const { return fileName_; }
  const QByteArray& Image() const { return image_; }
  // Runs once a file has been read and accepted, just before it replaces the open return.
  std::function<void()> beforeInstall;

 private:
  int Read(TReturnFileVariant variant);
  QString fileName_;
  QByteArray image_;
};

// The product check: the program's own name and field 2281 begin with the same letters.
bool IsSameProductFile();
// The file version text stamped into field 2036.
QString ProgramFileVersion();
// The digits of a text (the file password of a tax file number).
QString DigitsOnly(const QString& text);

// ---- commands ----------------------------------------------------------------------------------

// File > Save as (AskName) and the save-before questions; true when the return was saved.
bool SaveReturn(bool AskName);
// Writes the return to FileName; true when written. Failures are shown ("Error saving data: %s").
bool SaveReturnFile(const QString& FileName, bool NoBackup, bool ShowProgress);
// Reads a current-format file: rfLoaded (the file then heads the recent files), a code, or
// rfAborted after an exception was shown.
int LoadReturnFile(const QString& FileName, const std::function<void()>& beforeInstall = {});
// Reads last year's file for roll-over; not put on the recent-files list.
int LoadPreviousYearFile(const QString& FileName);
// File > Open.
bool OpenReturnFileDialog();
// Chooses the file (the open dialog unless FileName is given) and opens it.
bool SelectAndOpenReturnFile(const QString& FileName, bool ShowScreenOnFailure);
// Asks for the tax file number and opens the file; true when it is the open return afterwards.
bool OpenReturnFile(const QString& FileName, bool ShowScreenOnFailure);
// The Save as dialog; true when the caller should save under FileName (empty: do not save).
bool SaveAsDialog(QString& FileName);
// Checks and completes a return file name (folder kept, ".tax" added, case preserved).
void CheckReturnFileName(const QString& Name, bool& Invalid, bool& WrongExtension, QString& FullName);
// Puts FileName at the top of the recent-files list (at most four names).
void AddToRecentFiles(const QString& FileName);
// The settings group of the recent-files list ("File1" .. "File4"): the registry key of the
// list written as a settings path.
QString RecentFilesGroup();
// The user's documents folder; throws "Could not find MyDocuments folder location.".
QString GetMyDocumentsFolder();
// The per-user work folder of downloads, with a trailing "/".
QString GetTempWorkFolder();

// The autosave timer's tick (once a minute): saves a modified return every fifth tick.
void AutosaveTimerTick();
// Saves the return under FileName without any dialog; a return without a name is not saved.
void AutoSave(const QString& FileName);
