#pragma once
// The return-file object: writes the field store, the interview position and the visited-screen
// history into one enciphered file and reads such a file back.
//
// Saving is atomic: the new file is written beside the old one and renamed over it, so the
// file on disk is always either the old return or the new one, whole; the old file is kept
// as the backup (the same name with the extension ".BAK"), and some backup exists at every
// instant of a save. The return, its backup and a save's temporary file are readable by their
// owner only, whatever the umask; a save keeps the permissions of the return it replaces.
// Opening reads only an ordinary file of a return's size, one version of it whole (a file that
// changes while it is read is read again), and parses the whole of it before anything changes: a
// file that cannot be read, is damaged, belongs to another year or product, or was enciphered
// under another tax file number is refused with a message (on its header alone, before the rest
// is deciphered, when the header does not match), and the return that was open stays exactly as
// it was.

#include "ReturnFileFormat.h"
#include "SaveOpenHost.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <stdexcept>

// How long a file must have been left alone before a read takes it as one version
// (ReadReturnFileBytes).
inline constexpr std::chrono::milliseconds kReturnFileQuietTime{50};

// ---- file globals ---------------------------------------------------------------------------

// Digits of the tax file number under which the current file is enciphered.
extern QString FilePassword;
// The tax file number typed at the open prompt (or set by roll-over); empty when none.
extern QString TypedFilePassword;
// The store holds data read from a file.
extern bool FileDataLoaded;
// Last year's file is being read for roll-over.
extern bool RolloverMode;
// All four go back to empty and false with the rest of the session state (ResetSessionGlobals,
// LodgedReturn.h); an open that succeeds sets FilePassword again from the file it read.

// A read that ended in an exception which has been shown to the user.
constexpr int rfAborted = 0;

// The largest file that is read as a return (the limit of the return file's table). Anything
// larger is refused before it is read, and never written.
constexpr qint64 MAX_RETURN_FILE_SIZE = RETURN_FILE_LIMITS.maxFileSize;

// A file-system failure while reading or writing a return file; the message says what.
class EFileError : public std::runtime_error {
 public:
  explicit EFileError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class TQivoFile {
 public:
  explicit TQivoFile(const QString& fileName);

  // Stamps the store and writes the file, the old one becoming the backup. NoBackup keeps
  // the image in memory only. Throws EFileError (or a cipher error) when the file cannot be
  // written; the old file is then untouched. The save writes only the return, its backup and
  // its own temporary files, named after the return (a save killed half-way leaves one; the
  // next save writes over it); it never looks at, changes or removes any other file of the folder.
  void Save(bool NoBackup);
  // Stamps the store as Save does, and goes no further: no image, no file.
  void Stamp();
  // Reads a current-format file: rfLoaded or a code of ReturnFileFormat.h. Throws EFileError
  // when the file cannot be read (or is no ordinary file, is too large to be a return, or kept
  // changing while it was read) and
  // ECipherException ("Invalid file format") when it cannot be deciphered. Only rfLoaded
  // changes the open return.
  int Load();
  // Reads last year's file for roll-over, likewise.
  int LoadPreviousYear();
  // Puts the return back from the image the last Save of this object made, as Load would from
  // the file that image is written into (the same codes and messages), without reading a file.
  int Reopen();

  // The stamping step of Save: review lists into fields 2031 and 2049, the lodgment lock.
  void PrepareSave();
  static void PauseWithHourglass();
  // Widens a table of a file older than the version stamp (fields 401, 403, 404, 405, 408, 447).
  static void UpgradeUnversionedGrid(int Field);
  // The message for a code returned by a read of last year's file; false for rfLoaded.
  static bool ShowFileLoadMessage(int Code);

  const QString& FileName() const { return FFileName; }
  const QByteArray& Image() const { return FImage; }
  // Runs once a file has been read and accepted, just before it replaces the open return.
  std::function<void()> beforeInstall;
  // How long a file read by Load or LoadPreviousYear must have been left alone before it is
  // taken as one version (ReadReturnFileBytes).
  std::chrono::nanoseconds quietTime = kReturnFileQuietTime;

 private:
  enum class TSaveUpTo { Stamps, Image, File };
  void SaveSteps(TSaveUpTo upTo);
  int Read(TReturnFileVariant variant);
  // The digits of the tax file number a read deciphers with.
  static QString ReadPassword();
  // The year of the header a read takes.
  static int ExpectedYear();
  // Installs the return parsed from FImage (`code` and `parsed` what ParseReturnImage made of it)
  // when it is accepted; `data` is the file's bytes (null when the image comes from a save).
  int Accept(TReturnFileVariant variant, const QString& password, const QByteArray* data, int code,
             TParsedReturn& parsed);
  QString FFileName;
  QByteArray FImage;
  QString FSavedPassword;  // the digits FImage was made to be enciphered under
};

// Why a save of the return as it stands would be refused: the file would be larger than
// MAX_RETURN_FILE_SIZE, or it would break another limit of the file (EReturnFileLimit's reason).
// Empty when a save would write it (data that would break a return file is refused before it is
// stored).
QString ReturnSaveRefusal();
// The size of the enciphered file of a plain image of `plainSize` bytes.
qint64 EncipheredFileSize(qint64 plainSize);

// The file version text stamped into field 2036.
QString ProgramFileVersion();
// The digits of a text (the file password of a tax file number).
QString DigitsOnly(const QString& text);
// The whole of a file that may be a return: only an ordinary file of at most
// MAX_RETURN_FILE_SIZE bytes is read (a pipe, a device or a folder is never opened for
// reading), and only one version of it: its identity, size and times are the same before and
// after the read, and it was left alone for a short quiet time (50 ms) before it (a writer's
// change is stamped as it starts; a file changed later is read again once the quiet time has
// passed). A file that changes while it is read is read again, a few times at most. Throws
// EFileError with the reason. The quiet time is the open's to choose: none reads a file that
// did not change while it was read at once (a caller that wrote it itself, the fuzz target).
QByteArray ReadReturnFileBytes(const QString& fileName, std::chrono::nanoseconds quietTime = kReturnFileQuietTime);
