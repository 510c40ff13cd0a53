// The return-file object and the file globals.

#include "QivoFile.h"
#include "AppMessages.h"
#include "Cipher.h"
#include "Crypto.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "MessageService.h"
#include "ProgramConfig.h"
#include "ProgramHooks.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "VariableManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <exception>
#include <optional>
#include <thread>
#include <utility>

QString FilePassword;
QString TypedFilePassword;
bool FileDataLoaded = false;
bool RolloverMode = false;

namespace {
ISaveOpenHost* g_host = nullptr;

void ResetReturnFileFlags() {
  FilePassword.clear();
  FileDataLoaded = false;
  RolloverMode = false;
  TypedFilePassword.clear();
}
[[maybe_unused]] const bool g_returnFileFlagsReset = (RegisterSessionReset(ResetReturnFileFlags), true);

QString ProgramPrefix() {
  const QString program = QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                                       : QStringLiteral("qivo");
  return GetLeadingLetters(program);
}

QString BackupName(const QString& fileName) {
  const QFileInfo info(fileName);
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf(QChar('.'));
  return info.dir().filePath((dot < 0 ? name : name.left(dot)) + QStringLiteral(".BAK"));
}

// The file a save really replaces: a return opened through a symbolic link is written where
// the link leads (as QSaveFile does), and its backup is made of that file's content.
QString SavedFileTarget(const QString& fileName) {
  QFileInfo info(fileName);
  for (int depth = 0; depth < 128 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
  return info.filePath();
}

QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

QString TooLargeText() {
  return QStringLiteral("the return would be larger than %1 MB.").arg(MAX_RETURN_FILE_SIZE / (1024 * 1024));
}

// The temporary file a save writes beside `target` before it renames it over it: hidden, named
// after the file and ending in a mark no person gives a name, so that it is this program's own
// by its name alone. A save killed half-way leaves it behind; the next save of the same return
// finds it by its name and writes over it, without looking at any other file of the folder.
QString SaveTemporaryName(const QString& target) {
  const QFileInfo info(target);
  return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".qivo-save~"));
}

// A new, empty file of the given name for writing (a file that an earlier save of this program
// left under that name is replaced; a link there is never followed). A return is readable by its
// owner only, whatever the umask: the file is made so, and then given the permissions of the file
// it will replace, if any (a return the user has shared stays shared). -1 with errno set when it
// cannot be made.
int CreateTemporary(const QString& name, const struct stat* replaced) {
  const QByteArray native = QFile::encodeName(name);
  ::unlink(native.constData());
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd >= 0) ::fchmod(fd, replaced ? replaced->st_mode & 07777 : S_IRUSR | S_IWUSR);
  return fd;
}

// Writes all of `size` bytes; false with errno set on a short write (a full disk, a file-size
// limit).
bool WriteAll(int fd, const char* p, qsizetype size) {
  qsizetype left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    p += n;
    left -= n;
  }
  return true;
}
bool WriteAll(int fd, const QByteArray& data) { return WriteAll(fd, data.constData(), data.size()); }

// The old return `target` (an ordinary file) becomes the backup of `fileName`. A copy of it (a
// hard link where the file system allows, else a copy of the content) is made under the backup's
// temporary name first and then renamed over the old backup, so that at every instant some backup
// exists. A backup that cannot be made does not stop the save.
void RotateBackup(const QString& fileName, const QString& target, const struct stat& old) {
  const QString backup = BackupName(fileName);
  const QString fresh = SaveTemporaryName(backup);
  const QByteArray freshName = QFile::encodeName(fresh);
  ::unlink(freshName.constData());  // left by a save that was stopped half-way
  if (::link(QFile::encodeName(target).constData(), freshName.constData()) != 0) {
    QByteArray content;
    try {
      content = ReadReturnFileBytes(target);
    } catch (const std::exception&) {
      return;
    }
    const int fd = CreateTemporary(fresh, &old);
    if (fd < 0) return;
    const bool copied = WriteAll(fd, content);
    if (::close(fd) != 0 || !copied) {
      ::unlink(freshName.constData());
      return;
    }
  }
  // A rename between two names of one file (a save killed after it made the old return the
  // backup) does nothing: the second name goes either way.
  ::rename(freshName.constData(), QFile::encodeName(backup).constData());
  ::unlink(freshName.constData());
}

QString CannotWriteText(const QString& fileName, const QString& reason) {
  return QStringLiteral("Cannot write the file \"%1\": %2").arg(fileName, reason);
}

// The enciphered return a save writes: its temporary file is made beside the return (where a
// symbolic link leads), the image is enciphered and written into it as it comes (Put), and Commit
// makes it durable and renames it over the return, the old file becoming the backup. Anything
// that goes wrong before Commit is told by Commit, in the order a save checks it: the cipher, the
// file's size, the temporary file, its writing. A save that stops before Commit leaves no
// temporary file.
class TSaveFile {
 public:
  TSaveFile(const QString& fileName, const QString& password) : FFileName(fileName) {
    try {
      FKey = CurrentFileKey(password);
      FStart = Crypto::RandomBytes(8);
    } catch (...) {
      FSetUp = std::current_exception();
      return;
    }
    FTarget = SavedFileTarget(FFileName);
    FReplacing = ::stat(QFile::encodeName(FTarget).constData(), &FOld) == 0;
    FTemporaryName = QFile::encodeName(SaveTemporaryName(FTarget));
    FFd = CreateTemporary(QFile::decodeName(FTemporaryName), FReplacing ? &FOld : nullptr);
    if (FFd < 0) {
      FOpenError = errno;
      return;
    }
    try {
      FCipher.emplace(FKey, FStart, [this](const char* data, qsizetype size) {
        if (!WriteAll(FFd, data, size)) throw TWriteError{errno};
      });
    } catch (...) {
      FSetUp = std::current_exception();
    }
  }
  ~TSaveFile() {
    FCipher.reset();  // its worker writes into the file
    if (FFd >= 0) {
      ::close(FFd);
      ::unlink(FTemporaryName.constData());
    }
  }
  TSaveFile(const TSaveFile&) = delete;
  TSaveFile& operator=(const TSaveFile&) = delete;

  // Plain bytes of the image, whole blocks, in order.
  void Put(const char* data, qsizetype size) {
    FPut += size;
    // An image too large to be written is only measured on; Commit refuses it.
    if (FCipher && EncipheredFileSize(FPut) <= MAX_RETURN_FILE_SIZE) FCipher->Put(data, size);
  }
  // The whole image: its bytes after those Put go into the final blocks.
  void Commit(const QByteArray& image) {
    if (FSetUp) std::rethrow_exception(FSetUp);
    // A file too large to be opened again is not written over the old one.
    if (EncipheredFileSize(image.size()) > MAX_RETURN_FILE_SIZE) throw Fail(TooLargeText());
    if (FFd < 0) {
      errno = FOpenError;
      throw Fail(ErrnoText());
    }
    try {
      FCipher->Finish(image.constData() + FPut, image.size() - FPut);
    } catch (const TWriteError& e) {
      throw Abandon(e.error);
    }
    // A file system that cannot sync (EINVAL) still takes the file.
    if (::fdatasync(FFd) != 0 && errno != EINVAL) throw Abandon(errno);
    const int fd = std::exchange(FFd, -1);
    if (::close(fd) != 0) throw Abandon(errno);
    if (FReplacing && S_ISREG(FOld.st_mode)) RotateBackup(FFileName, FTarget, FOld);
    if (::rename(FTemporaryName.constData(), QFile::encodeName(FTarget).constData()) != 0) throw Abandon(errno);
  }

 private:
  struct TWriteError {
    int error;
  };
  EFileError Fail(const QString& reason) const { return EFileError(CannotWriteText(FFileName, reason)); }
  // The temporary file removed, and the reason a write of it failed.
  EFileError Abandon(int error) {
    if (FFd >= 0) ::close(std::exchange(FFd, -1));
    ::unlink(FTemporaryName.constData());
    errno = error;
    // A write cut short without an error of its own is a full disk or a file-size limit.
    return Fail(error == ENOSPC || error == EFBIG ? QStringLiteral("the disk may be full (%1)").arg(ErrnoText())
                                                  : ErrnoText());
  }

  QString FFileName, FTarget;
  QByteArray FKey, FStart, FTemporaryName;
  struct stat FOld {};
  bool FReplacing = false;
  int FFd = -1, FOpenError = 0;
  qsizetype FPut = 0;
  std::exception_ptr FSetUp;
  std::optional<TChainedEncipherment> FCipher;
};

// One table of a file without version stamp: its width before, a column inserted before
// `insertAt` (or -1), the columns appended, and the flag and source values of each row.
// `width` is the row width the table's screen stores today: the upgraded rows are padded to it
// with empty cells (the later columns, such as the row id and "Select to delete", are empty in
// an old file), so that the rows line up when the table is read (0: as upgraded). The item 5
// table (401) stores 9 cells a row: its 8 data columns and the "Select to delete" cell.
struct TGridUpgrade {
  int field, columns, insertAt, appended, flagColumn, sourceColumn;
  bool everyRow;
  int width;
};
constexpr TGridUpgrade kGridUpgrades[] = {
    {401, 5, 4, 0, 5, -1, true, 9},  {403, 2, -1, 2, 2, 3, false, 0},    {404, 8, -1, 2, 8, 9, false, 12},
    {405, 3, -1, 2, 3, 4, false, 7}, {408, 10, -1, 2, 10, 11, false, 0}, {447, 4, -1, 1, 3, 4, false, 0},
};
}  // namespace

ISaveOpenHost* GetSaveOpenHost() { return g_host; }
ISaveOpenHost* SetSaveOpenHost(ISaveOpenHost* host) { return std::exchange(g_host, host); }
const TProgramHookRegistration kSaveOpenHostSeam("SetSaveOpenHost", [] { return g_host != nullptr; });

QString DigitsOnly(const QString& text) {
  QString digits;
  for (QChar c : text)
    if (c >= QChar('0') && c <= QChar('9')) digits += c;
  return digits;
}

QString ProgramFileVersion() {
  if (QCoreApplication::instance() && !QCoreApplication::applicationVersion().isEmpty())
    return QCoreApplication::applicationVersion();
  return QStringLiteral(QIVO_FILE_VERSION);
}

namespace {
// The clock file times are taken from: a change made from now on is stamped no earlier than it.
timespec FileClock() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}
bool Earlier(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}
bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
// A writer's change is stamped as it starts, so a file changed shortly before it is read may still
// be being written: it is taken once it has been left alone for the quiet time.
// The time `quiet` before `t`.
timespec QuietBefore(timespec t, std::chrono::nanoseconds quiet) {
  const long long at = static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec - quiet.count();
  t.tv_sec = static_cast<time_t>(at / 1'000'000'000LL);
  t.tv_nsec = static_cast<long>(at % 1'000'000'000LL);
  return t;
}
// One version of a file: the same file, of the same size, last changed at the same time.
bool SameVersion(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && SameTime(a.st_mtim, b.st_mtim) &&
         SameTime(a.st_ctim, b.st_ctim);
}

// A file that may be a return, open for reading: an ordinary file of at most MAX_RETURN_FILE_SIZE
// bytes (a pipe, a device or a folder is never opened for reading). Throws EFileError with the
// reason.
class TReturnFileReader {
 public:
  // What a read of the whole file holds.
  enum class TVersion {
    Whole,    // the one version the file had when it was opened
    Changed,  // the file changed while it was read: a mix of versions, perhaps
    Recent,   // the file changed so shortly before it was opened that it may still have been being
              // written, or a change while it was read may have left its times as they were
  };

  TReturnFileReader(const QString& fileName, std::chrono::nanoseconds quiet)
      : FFileName(fileName), FNative(QFile::encodeName(fileName)), FQuiet(quiet) {
    FQuietSince = QuietBefore(FileClock(), FQuiet);
    struct stat st {};
    if (::stat(FNative.constData(), &st) != 0) throw CannotOpen(ErrnoText());
    if (!S_ISREG(st.st_mode)) throw CannotOpen(NotOrdinaryText());
    if (st.st_size > MAX_RETURN_FILE_SIZE) throw CannotOpen(TooLargeToReadText());
    // Opened without waiting, and looked at again once open: the name may have been given to a
    // pipe or a device in between.
    FFd = ::open(FNative.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (FFd < 0) throw CannotOpen(ErrnoText());
    if (::fstat(FFd, &FStat) != 0) throw CannotOpen(ErrnoText());
    if (!S_ISREG(FStat.st_mode)) throw CannotOpen(NotOrdinaryText());
    if (FStat.st_size > MAX_RETURN_FILE_SIZE) throw CannotOpen(TooLargeToReadText());
  }
  ~TReturnFileReader() {
    if (FFd >= 0) ::close(FFd);
  }
  TReturnFileReader(const TReturnFileReader&) = delete;
  TReturnFileReader& operator=(const TReturnFileReader&) = delete;

  // The whole file, read to its end but never beyond the limit (it may grow while it is read).
  QByteArray ReadAll() const {
    QByteArray data(static_cast<qsizetype>(FStat.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
      if (got == data.size()) {
        if (data.size() > MAX_RETURN_FILE_SIZE) throw CannotOpen(TooLargeToReadText());
        data.resize(std::min<qsizetype>(data.size() * 2, MAX_RETURN_FILE_SIZE + 1));
      }
      const ssize_t n = ::pread(FFd, data.data() + got, static_cast<size_t>(data.size() - got), got);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw EFileError(QStringLiteral("Cannot read file \"%1\". %2").arg(FFileName, ErrnoText()));
      }
      if (n == 0) break;
      got += n;
    }
    data.truncate(got);
    return data;
  }

  // What `read`, read by ReadAll just now, holds: the file is looked at again, open and by its name.
  TVersion VersionRead(const QByteArray& read) const {
    struct stat now {
    }, named{};
    if (::fstat(FFd, &now) != 0 || ::stat(FNative.constData(), &named) != 0 || !SameVersion(FStat, now) ||
        !SameVersion(FStat, named) || read.size() != FStat.st_size)
      return TVersion::Changed;
    return FQuiet.count() <= 0 || Earlier(FStat.st_ctim, FQuietSince) ? TVersion::Whole : TVersion::Recent;
  }

  // Waits until the file has been left alone since its last change for the quiet time (a change
  // from then on shows in its times). False when the file's time lies further ahead of the clock
  // than a short wait (a clock of another machine).
  bool WaitPastLastChange() const {
    for (int waited = 0; waited < 100; ++waited) {
      if (Earlier(FStat.st_ctim, QuietBefore(FileClock(), FQuiet))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  EFileError CannotOpen(const QString& why) const {
    return EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(FFileName, why));
  }

 private:
  static QString NotOrdinaryText() {
    return QStringLiteral("It is not an ordinary file (it is a folder, a device or a pipe), so it cannot be a return.");
  }
  static QString TooLargeToReadText() {
    return QStringLiteral("It is larger than %1 MB, far larger than any return, so it cannot be one.")
        .arg(MAX_RETURN_FILE_SIZE / (1024 * 1024));
  }
  QString FFileName;
  QByteArray FNative;
  int FFd = -1;
  std::chrono::nanoseconds FQuiet;
  timespec FQuietSince{};  // the quiet time before the file was looked at
  struct stat FStat {};    // the file as it was opened
};

// How often a file that changes while it is read is read again before it is refused.
constexpr int kReadAttempts = 5;
}  // namespace

QByteArray ReadReturnFileBytes(const QString& fileName, std::chrono::nanoseconds quietTime) {
  // A read of a file stamped ahead of this machine's clock: its times cannot tell whether it
  // changed while it was read, so two reads alike are taken as one version.
  std::optional<QByteArray> unsure;
  for (int attempt = 1;; ++attempt) {
    const TReturnFileReader file(fileName, quietTime);
    QByteArray data = file.ReadAll();
    switch (file.VersionRead(data)) {
      case TReturnFileReader::TVersion::Whole: return data;
      case TReturnFileReader::TVersion::Recent:
        if (file.WaitPastLastChange()) break;
        if (unsure == data) return data;
        unsure = std::move(data);
        break;
      case TReturnFileReader::TVersion::Changed: break;
    }
    if (attempt == kReadAttempts)
      throw file.CannotOpen(QStringLiteral("It changed while it was read: another program may be writing it."));
  }
}

qint64 EncipheredFileSize(qint64 plainSize) { return plainSize / 8 * 8 + 16; }

QString ReturnSaveRefusal() {
  try {
    // Measured, not written: the image of a large return is megabytes.
    if (EncipheredFileSize(ReturnImageSize(CurrentPage, CurrentSubScreen, ScreenHistory)) > MAX_RETURN_FILE_SIZE)
      return TooLargeText();
  } catch (const EReturnFileLimit& e) {
    return e.Reason();
  }
  return {};
}

// ---- TQivoFile ---------------------------------------------------------------------------------

TQivoFile::TQivoFile(const QString& fileName) : FFileName(fileName) {}

void TQivoFile::PrepareSave() {
  QStringList reviews;
  TReviewManager::SaveReviewList(reviews);
  SetFieldLst(2031, reviews);
  QStringList lookups;
  TReviewManager::SaveLookups(lookups);
  SetFieldLst(2049, lookups);
  if (GetFieldStr(1453) != QStringLiteral("999999999") && FieldNotEmpty(1479) && FieldNotEmpty(1478) &&
      FieldNotEmpty(1490)) {
    ClearField(1453);
    SetFieldStr(1453, QStringLiteral("999999999"));
  }
}

void TQivoFile::Save(bool NoBackup) { SaveSteps(NoBackup ? TSaveUpTo::Image : TSaveUpTo::File); }

void TQivoFile::Stamp() { SaveSteps(TSaveUpTo::Stamps); }

void TQivoFile::SaveSteps(TSaveUpTo upTo) {
  SetFieldStr(2281, ProgramPrefix(), true);
  SetFieldStr(2036, ProgramFileVersion());
  // The lock goes into the image that holds the receipt; the return in memory keeps it only when
  // that image reaches the disk, so that a failed save leaves the return open to Save and Save As.
  const QString lockBefore = GetFieldStr(1453);
  bool written = false;
  struct TUndoLock {
    const QString& before;
    const bool& written;
    ~TUndoLock() {
      if (!written && GetFieldStr(1453) != before) SetFieldStr(1453, before, false);
    }
  } undoLock{lockBefore, written};
  PrepareSave();
  if (FFileName.isEmpty()) {
#ifdef QIVO_HELPDESK
    throw EFileError(QStringLiteral("SaveOpen - Trying to save a file with no name"));
#else
    return;
#endif
  }
  SetFieldStr(1482, QString());
  SetFieldStr(1300, QStringLiteral("EI"));
  FilePassword = DigitsOnly(GetFieldStr(1));
  FSavedPassword = FilePassword;
  SetFieldInt(960, 60012);
  if (upTo == TSaveUpTo::Stamps) return;
  if (upTo == TSaveUpTo::Image) {
    FImage = WriteReturnImage(CurrentPage, CurrentSubScreen, ScreenHistory);
    return;
  }
  // The image is enciphered and written as it is made.
  TSaveFile file(FFileName, FilePassword);
  FImage = WriteReturnImage(CurrentPage, CurrentSubScreen, ScreenHistory, TChainedEncipherment::kChunk,
                            [&file](const char* data, qsizetype size) { file.Put(data, size); });
  file.Commit(FImage);
  written = true;
}

void TQivoFile::PauseWithHourglass() {
  if (ISaveOpenHost* host = GetSaveOpenHost()) host->PauseWithHourglass();
}

int TQivoFile::Load() { return Read(TReturnFileVariant::Current); }
int TQivoFile::LoadPreviousYear() { return Read(TReturnFileVariant::PreviousYear); }

QString TQivoFile::ReadPassword() {
  const QString seed = (!TypedFilePassword.isEmpty() || !FileDataLoaded) ? TypedFilePassword : GetFieldStr(1);
  return DigitsOnly(seed);
}

int TQivoFile::Read(TReturnFileVariant variant) {
  const bool previous = variant == TReturnFileVariant::PreviousYear;
  const QString password = ReadPassword();
  // One version of the file, whole, whatever another program does to it meanwhile.
  QByteArray data = ReadReturnFileBytes(FFileName, quietTime);
  const QByteArray key = previous ? PreviousYearFileKey(password) : CurrentFileKey(password);
  FImage.clear();
  TParsedReturn parsed;
  // A file of another kind, year or tax file number is refused on its header, before the rest of
  // it is deciphered; last year's file is then kept as it was read, for a second decipherment.
  switch (CheckFileHeader(TripleDESDecipherHead(data, key, FILE_HEADER_SIZE), ExpectedYear())) {
    case THeaderCheck::OtherYear: return Accept(variant, password, &data, rfOtherYear, parsed);
    case THeaderCheck::Foreign: return Accept(variant, password, &data, rfNotThisProgram, parsed);
    case THeaderCheck::Match: break;
  }
  FImage = TripleDESDecipherStream(std::move(data), key);
  const int code = ParseReturnImage(FImage, variant, ExpectedYear(), parsed);
  return Accept(variant, password, nullptr, code, parsed);
}

int TQivoFile::Reopen() {
  const QString password = ReadPassword();
  // Under another tax file number the file would decipher to bytes of no return of this program.
  if (password != FSavedPassword) FImage.clear();
  TParsedReturn parsed;
  const int code = ParseReturnImage(FImage, TReturnFileVariant::Current, ExpectedYear(), parsed);
  return Accept(TReturnFileVariant::Current, password, nullptr, code, parsed);
}

int TQivoFile::ExpectedYear() { return RolloverMode ? PREVIOUS_FILE_YEAR : CURRENT_FILE_YEAR; }

int TQivoFile::Accept(TReturnFileVariant variant, const QString& password, const QByteArray* data, int code,
                      TParsedReturn& parsed) {
  const bool previous = variant == TReturnFileVariant::PreviousYear;
  const int expectedYear = ExpectedYear();
  if (code == rfNotThisProgram && previous && data) {
    // Older files of last year were made with Blowfish: a second decipherment only chooses
    // between "another year" and "not this program"; it never loads a file.
    try {
      const QByteArray older = BlowfishDecipherHead(*data, OlderFileKey(password), FILE_HEADER_SIZE);
      if (CheckFileHeader(older, expectedYear) == THeaderCheck::OtherYear) code = rfOtherYear;
    } catch (const std::exception&) {
      // Unreadable the older way too: not this program's file.
    }
  }
  if (code == rfNotThisProgram || code == rfOtherYear) {
    if (!RolloverMode) {
      if (!previous) PauseWithHourglass();
      ShowAppError(QStringLiteral("Unable to open file - ") + FFileName);
    }
    return code;
  }
  // Last year's file read by the roll-over is refused quietly: the roll-over shows one message.
  if (code == rfBadRecord && RolloverMode) return code;
  if (code == rfBadRecord && parsed.fault == TParseFault::WorksheetLimit) {
    // Not damaged: a return with more worksheets of a kind than this program holds.
    ShowAppError(QStringLiteral("Unable to open file - ") + FFileName + QStringLiteral("\r\r") +
                 WorksheetLimitMessage());
    return code;
  }
  if (code == rfBadRecord) {
    QString text;
    if (parsed.fault == TParseFault::DamagedPosition)
      text = QStringLiteral("Unable to open file - ") + FFileName;
    else
      text =
          QStringLiteral("Error reading file, field tag = %1 last tag = %2").arg(parsed.faultTag).arg(parsed.lastTag);
    ShowAppError(text + QStringLiteral("\r\rThe file is damaged or incomplete and has not been opened."));
    return code;
  }

  // Product check.
  const TFieldCell* product = parsed.Find(2281);
  const QString prefix =
      product && (product->type == dtSmallStr || product->type == dtString) ? product->text : QString();
  if (!RolloverMode && GetLeadingLetters(prefix) != ProgramPrefix()) {
    const QString a = ApplicationNameFromPrefix(prefix);
    const QString b = ApplicationNameFromPrefix(ProgramPrefix());
    ShowAppError(QStringLiteral("Unable to open file - ") + FFileName +
                 QStringLiteral("\r\rThe file was created using ") + a + QStringLiteral(" and cannot be opened in ") +
                 b + QStringLiteral(".\r\nTry opening the file in ") + a + QStringLiteral("."));
    return rfOtherProduct;
  }

  // Accepted: the file replaces the open return.
  if (beforeInstall) beforeInstall();
  FileDataLoaded = !parsed.fields.empty();
  CurrentFileName = FFileName;
  FilePassword = password;
  InstallParsedReturn(std::move(parsed));
  if (FieldEmpty(2036))
    for (const TGridUpgrade& u : kGridUpgrades) UpgradeUnversionedGrid(u.field);
  if (ISaveOpenHost* host = GetSaveOpenHost()) host->UpdateCaption();
  if (const QStringList* lookups = GetFieldLst(2049)) TReviewManager::LoadLookups(*lookups);
  TReviewManager::LoadReviewList(GetFieldLst(2031));
  TReviewManager::ClearRequiresReview(QStringLiteral("TQSTS_01a"));
  return rfLoaded;
}

void TQivoFile::UpgradeUnversionedGrid(int Field) {
  const TGridUpgrade* u = nullptr;
  for (const TGridUpgrade& g : kGridUpgrades)
    if (g.field == Field) u = &g;
  QStringList* list = GetFieldLst(Field);
  if (!u || !list || list->isEmpty()) return;
  QStringList out;
  const qsizetype rows = (list->size() + u->columns - 1) / u->columns;
  for (qsizetype r = 0; r < rows; ++r) {
    QStringList row = list->mid(r * u->columns, u->columns);
    while (row.size() < u->columns) row.append(QString());  // a short last row
    if (u->insertAt >= 0) row.insert(u->insertAt, QString());
    for (int i = 0; i < u->appended; ++i) row.append(QString());
    while (row.size() < u->width) row.append(QString());
    if (u->everyRow || !row.at(0).isEmpty()) {
      row[u->flagColumn] = QStringLiteral("N");
      if (u->sourceColumn >= 0) row[u->sourceColumn] = QStringLiteral("2");
    }
    out += row;
  }
  *list = std::move(out);
}

bool TQivoFile::ShowFileLoadMessage(int Code) {
  if (Code == rfLoaded) return false;
  if (Code == rfNotThisProgram)
    ShowAppError(QStringLiteral("The data file you are opening is not for this return type. Error code %1.").arg(Code));
  else
    ShowAppError(QStringLiteral("An error has occurred while opening this file.\rContact the qivo help desk on ") +
                 HelpDeskPhoneText() + QStringLiteral(" and quote error code %1.").arg(Code));
  return true;
}
