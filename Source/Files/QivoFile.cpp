// The return-file object and the file globals.

#include "QivoFile.h"
#include "AppMessages.h"
#include "Cipher.h"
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
#include <QRegularExpression>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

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

// A save writes the new file as a temporary one beside the old (its name, a dot and six
// letters or digits) and renames it over the old one; a save killed half-way leaves the
// temporary behind, empty (killed before it wrote) or holding the whole new return (killed
// before the rename). Such a file is removed when it is empty or an enciphered return of this
// program under the same key, never when it is a file of anything else.
void RemoveStaleTemporaries(const QString& fileName, const QByteArray& key) {
  const QFileInfo target(SavedFileTarget(fileName));
  const QDir folder = target.dir();
  const QRegularExpression temporary(QStringLiteral("^") + QRegularExpression::escape(target.fileName()) +
                                     QStringLiteral("\\.[A-Za-z0-9]{6}$"));
  const QString header = QString::fromLatin1(MakeFileHeader(CURRENT_FILE_YEAR));
  for (const QString& name : folder.entryList({target.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
    if (!temporary.match(name).hasMatch()) continue;
    const QString path = folder.filePath(name);
    const QFileInfo info(path);
    if (info.isSymLink() || info.ownerId() != ::geteuid()) continue;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    if (f.size() == 0) {
      f.close();
      QFile::remove(path);
      continue;
    }
    // The chaining block, the blocks that hold the header and one more (the stream's last).
    const QByteArray head = f.read(8 + 64 + 8);
    f.close();
    try {
      if (head.size() < 8 + 64 + 8 ||
          CheckFileHeader(TripleDESCryptStream(head, key, false), CURRENT_FILE_YEAR) != THeaderCheck::Match)
        continue;
    } catch (const std::exception&) {
      continue;
    }
    QFile::remove(path);
  }
}

// The old return becomes the backup. A copy of it (a hard link where the file system allows,
// else a copy of the content) is made under a second name first and then renamed over the old
// backup, so that at every instant some backup exists. A backup that cannot be made does not
// stop the save.
void RotateBackup(const QString& fileName) {
  const QString target = SavedFileTarget(fileName);
  struct stat st {};
  if (::stat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const QString backup = BackupName(fileName);
  const QString fresh = backup + QStringLiteral(".new");
  const QByteArray freshName = QFile::encodeName(fresh);
  ::unlink(freshName.constData());  // left by a save that was stopped half-way
  if (::link(QFile::encodeName(target).constData(), freshName.constData()) != 0 && !QFile::copy(target, fresh)) return;
  // A rename between two names of one file (a save killed after it made the old return the
  // backup) does nothing: the second name goes either way.
  ::rename(freshName.constData(), QFile::encodeName(backup).constData());
  ::unlink(freshName.constData());
}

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

QByteArray ReadReturnFileBytes(const QString& fileName) {
  const auto cannotOpen = [&](const QString& why) {
    return EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, why));
  };
  const QString notOrdinary =
      QStringLiteral("It is not an ordinary file (it is a folder, a device or a pipe), so it cannot be a return.");
  const QString tooLarge = QStringLiteral("It is larger than %1 MB, far larger than any return, so it cannot be one.")
                               .arg(MAX_RETURN_FILE_SIZE / (1024 * 1024));
  const QByteArray native = QFile::encodeName(fileName);
  struct stat st {};
  if (::stat(native.constData(), &st) != 0) throw cannotOpen(ErrnoText());
  if (!S_ISREG(st.st_mode)) throw cannotOpen(notOrdinary);
  if (st.st_size > MAX_RETURN_FILE_SIZE) throw cannotOpen(tooLarge);
  // Opened without waiting, and looked at again once open: the name may have been given to a
  // pipe or a device in between.
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw cannotOpen(ErrnoText());
  struct TCloser {
    int fd;
    ~TCloser() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &st) != 0) throw cannotOpen(ErrnoText());
  if (!S_ISREG(st.st_mode)) throw cannotOpen(notOrdinary);
  if (st.st_size > MAX_RETURN_FILE_SIZE) throw cannotOpen(tooLarge);
  // Read to the end, but never more than the limit: the file may grow while it is read.
  QByteArray data(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
  qsizetype got = 0;
  for (;;) {
    if (got == data.size()) {
      if (data.size() > MAX_RETURN_FILE_SIZE) throw cannotOpen(tooLarge);
      data.resize(std::min<qsizetype>(data.size() * 2, MAX_RETURN_FILE_SIZE + 1));
    }
    const ssize_t n = ::read(fd, data.data() + got, static_cast<size_t>(data.size() - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EFileError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, ErrnoText()));
    }
    if (n == 0) break;
    got += n;
  }
  data.truncate(got);
  return data;
}

qint64 EncipheredFileSize(qint64 plainSize) { return plainSize / 8 * 8 + 16; }

QString ReturnSaveRefusal() {
  try {
    const QByteArray image = WriteReturnImage(CurrentPage, CurrentSubScreen, ScreenHistory);
    if (EncipheredFileSize(image.size()) > MAX_RETURN_FILE_SIZE) return TooLargeText();
  } catch (const EWorksheetLimit& e) {
    return QString::fromStdString(e.what());
  }
  return {};
}

// ---- TQivoFile ---------------------------------------------------------------------------------

TQivoFile::TQivoFile(const QString& fileName) : fileName_(fileName) {}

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

void TQivoFile::Save(bool NoBackup) {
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
  if (fileName_.isEmpty()) {
#ifdef QIVO_HELPDESK
    throw EFileError(QStringLiteral("SaveOpen - Trying to save a file with no name"));
#else
    return;
#endif
  }
  SetFieldStr(1482, QString());
  SetFieldStr(1300, QStringLiteral("EI"));
  FilePassword = DigitsOnly(GetFieldStr(1));
  SetFieldInt(960, 60012);
  image_ = WriteReturnImage(CurrentPage, CurrentSubScreen, ScreenHistory);
  if (NoBackup) return;
  WriteEncrypted(FilePassword);
  written = true;
}

void TQivoFile::WriteEncrypted(const QString& Password) {
  const QByteArray key = CurrentFileKey(Password);
  const QByteArray data = TripleDESCryptStream(image_, key, true);
  // A file too large to be opened again is not written over the old one.
  if (data.size() > MAX_RETURN_FILE_SIZE)
    throw EFileError(QStringLiteral("Cannot write the file \"%1\": %2").arg(fileName_, TooLargeText()));
  RemoveStaleTemporaries(fileName_, key);
  QSaveFile out(fileName_);
  // Unbuffered, so that a short write (a full disk, a file-size limit) is seen here: a
  // buffered write may report success and leave a cut-off file to be committed.
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(data) != data.size() ||
      out.size() != data.size()) {
    const QString reason =
        out.error() != QFileDevice::NoError ? out.errorString() : QStringLiteral("the disk may be full");
    out.cancelWriting();
    throw EFileError(QStringLiteral("Cannot write the file \"%1\": %2").arg(fileName_, reason));
  }
  RotateBackup(fileName_);
  if (!out.commit())
    throw EFileError(QStringLiteral("Cannot write the file \"%1\": %2").arg(fileName_, out.errorString()));
}

void TQivoFile::PauseWithHourglass() {
  if (ISaveOpenHost* host = GetSaveOpenHost()) host->PauseWithHourglass();
}

int TQivoFile::Load() { return Read(TReturnFileVariant::Current); }
int TQivoFile::LoadPreviousYear() { return Read(TReturnFileVariant::PreviousYear); }

int TQivoFile::Read(TReturnFileVariant variant) {
  const bool previous = variant == TReturnFileVariant::PreviousYear;
  const QString seed = (!TypedFilePassword.isEmpty() || !FileDataLoaded) ? TypedFilePassword : GetFieldStr(1);
  const QString password = DigitsOnly(seed);

  const QByteArray data = ReadReturnFileBytes(fileName_);
  image_ = TripleDESCryptStream(data, previous ? PreviousYearFileKey(password) : CurrentFileKey(password), false);

  const int expectedYear = RolloverMode ? PREVIOUS_FILE_YEAR : CURRENT_FILE_YEAR;
  TParsedReturn parsed;
  int code = ParseReturnImage(image_, variant, expectedYear, parsed);
  if (code == rfNotThisProgram && previous) {
    // Older files of last year were made with Blowfish: a second decipherment only chooses
    // between "another year" and "not this program"; it never loads a file.
    try {
      const QByteArray older = BlowfishCryptStream(data, OlderFileKey(password), false);
      if (CheckFileHeader(older, expectedYear) == THeaderCheck::OtherYear) code = rfOtherYear;
    } catch (const std::exception&) {
      // Unreadable the older way too: not this program's file.
    }
  }
  if (code == rfNotThisProgram || code == rfOtherYear) {
    if (!RolloverMode) {
      if (!previous) PauseWithHourglass();
      ShowAppError(QStringLiteral("Unable to open file - ") + fileName_);
    }
    return code;
  }
  if (code == rfBadRecord) {
    QString text;
    if (parsed.fault == TParseFault::DamagedPosition)
      text = QStringLiteral("Unable to open file - ") + fileName_;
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
    ShowAppError(QStringLiteral("Unable to open file - ") + fileName_ +
                 QStringLiteral("\r\rThe file was created using ") + a + QStringLiteral(" and cannot be opened in ") +
                 b + QStringLiteral(".\r\nTry opening the file in ") + a + QStringLiteral("."));
    return rfOtherProduct;
  }

  // Accepted: the file replaces the open return.
  if (beforeInstall) beforeInstall();
  FileDataLoaded = !parsed.fields.empty();
  CurrentFileName = fileName_;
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
