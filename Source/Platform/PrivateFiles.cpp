#include "PrivateFiles.h"

#include "ProgramHooks.h"

#include <QDir>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool Fail(QString* error, const QString& why) {
  if (error) *error = why;
  return false;
}

// Whether others may write in the folder: anyone may, or its group may and another user belongs
// to that group (a group not the user's own is taken to have others).
bool OthersMayWrite(const struct stat& folder) {
  return (folder.st_mode & S_IWOTH) ||
         ((folder.st_mode & S_IWGRP) && (folder.st_gid != ::getegid() || GroupHasOtherMembers(folder.st_gid)));
}

std::function<bool(gid_t)>& GroupMembersStandIn() {
  static std::function<bool(gid_t)> standIn;
  return standIn;
}

// A buffer of the size the system suggests for its user and group records, grown while it is too
// small for one.
template <class Call>
int WithRecordBuffer(int sizeName, Call&& call) {
  const long suggested = ::sysconf(sizeName);
  std::vector<char> buffer(static_cast<size_t>(suggested > 0 ? suggested : 16384));
  for (;;) {
    const int result = call(buffer);
    if (result != ERANGE || buffer.size() >= (size_t{1} << 24)) return result;
    buffer.resize(buffer.size() * 2);
  }
}
}  // namespace

bool GroupHasOtherMembers(gid_t group) {
  if (GroupMembersStandIn()) return GroupMembersStandIn()(group);
  const uid_t me = ::geteuid();
  // Another user than the user and the system's administrator (who may write anywhere anyway).
  const auto other = [me](uid_t uid) { return uid != me && uid != 0; };
  bool found = false;
  // The users the group lists as its members.
  WithRecordBuffer(_SC_GETGR_R_SIZE_MAX, [&](std::vector<char>& buffer) {
    struct group entry {};
    struct group* result = nullptr;
    const int error = ::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &result);
    if (error == 0 && result)
      for (char** member = result->gr_mem; member && *member && !found; ++member)
        WithRecordBuffer(_SC_GETPW_R_SIZE_MAX, [&](std::vector<char>& names) {
          struct passwd user {};
          struct passwd* known = nullptr;
          const int e = ::getpwnam_r(*member, &user, names.data(), names.size(), &known);
          // A member the system does not know as a user is taken for another.
          if (e != ERANGE) found = !known || other(known->pw_uid);
          return e;
        });
    return error;
  });
  if (found) return true;
  // The users whose primary group it is, which the member list need not name.
  ::setpwent();
  WithRecordBuffer(_SC_GETPW_R_SIZE_MAX, [&](std::vector<char>& buffer) {
    struct passwd user {};
    struct passwd* next = nullptr;
    int error = 0;
    while (!found && (error = ::getpwent_r(&user, buffer.data(), buffer.size(), &next)) == 0 && next)
      found = next->pw_gid == group && other(next->pw_uid);
    return error;
  });
  ::endpwent();
  return found;
}

void SetGroupMembersStandIn(std::function<bool(gid_t)> hasOtherMembers) {
  GroupMembersStandIn() = std::move(hasOtherMembers);
}
const TProgramHookRegistration kGroupMembersSeam(
    "SetGroupMembersStandIn", "the program asks the system; only a test puts a stand-in in its place");

bool MakePrivateFolder(const QString& folder) {
  const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  if (QFileInfo(path).isDir()) return true;
  const QString parent = QFileInfo(path).path();
  if (parent != path && !MakePrivateFolder(parent)) return false;
  const QByteArray native = QFile::encodeName(path);
  if (::mkdir(native.constData(), 0700) != 0) return errno == EEXIST && QFileInfo(path).isDir();
  // (mkdir applies the umask, which can only take bits away; the mode is set whole all the same.)
  ::chmod(native.constData(), 0700);
  return true;
}

bool MakeOwnFolder(const QString& folder, QString* why) {
  const QByteArray native = QFile::encodeName(folder);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return Fail(why, ErrnoText(errno));
  // Opened without following a link at its name: the folder checked and made private is the
  // folder at that name.
  const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return Fail(why, errno == ELOOP || errno == ENOTDIR ? QStringLiteral("it is not a folder") : ErrnoText(errno));
  struct stat st {};
  QString reason;
  if (::fstat(fd, &st) != 0)
    reason = ErrnoText(errno);
  else if (st.st_uid != ::geteuid())
    reason = QStringLiteral("it belongs to another user");
  else if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0)
    reason = ErrnoText(errno);
  ::close(fd);
  return reason.isEmpty() || Fail(why, reason);
}

bool MakeOwnWorkFolder(const QString& base, const QString& folder, QString* why) {
  const QString top = QDir::cleanPath(QFileInfo(base).absoluteFilePath());
  const QString relative = QDir(top).relativeFilePath(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
  if (relative == QLatin1String(".") || relative.startsWith(QLatin1String("..")))
    return Fail(why, QStringLiteral("the folder %1 is not inside %2").arg(folder, base));
  if (!MakePrivateFolder(top)) return Fail(why, QStringLiteral("the folder %1 cannot be made").arg(top));
  // The base and every folder above it, links resolved: none may be changed by anyone else, or
  // what is checked below could be replaced after.
  const uid_t me = ::geteuid();
  for (QString at = QFileInfo(top).canonicalFilePath();; at = QFileInfo(at).path()) {
    struct stat st {};
    if (at.isEmpty() || ::lstat(QFile::encodeName(at).constData(), &st) != 0)
      return Fail(why, QStringLiteral("the folder %1 cannot be found").arg(top));
    if (st.st_uid != me && st.st_uid != 0)
      return Fail(why, QStringLiteral("the folder %1 belongs to another user").arg(at));
    // (Where only an entry's owner may remove or rename it, no one else can change the user's.)
    if (OthersMayWrite(st) && !(st.st_mode & S_ISVTX))
      return Fail(why, QStringLiteral("the folder %1 can be changed by other users").arg(at));
    if (at == QLatin1String("/")) break;
  }
  QString path = top;
  for (const QString& name : relative.split(QLatin1Char('/'))) {
    path += QLatin1Char('/') + name;
    QString reason;
    if (!MakeOwnFolder(path, &reason))
      return Fail(why, QStringLiteral("the folder %1 cannot be used: %2").arg(path, reason));
  }
  return true;
}

TPrivateFileWriter::TPrivateFileWriter(const QString& fileName) : FFileName(fileName) {}

TPrivateFileWriter::~TPrivateFileWriter() { Discard(); }

void TPrivateFileWriter::Discard() {
  if (FFile.isOpen()) FFile.close();
  if (!FTemporary.isEmpty()) ::unlink(FTemporary.constData());
  FTemporary.clear();
}

bool TPrivateFileWriter::Open(QString* error) {
  Discard();
  const QFileInfo info(FFileName);
  QByteArray name = QFile::encodeName(info.absoluteDir().filePath(QLatin1Char('.') + info.fileName())) + ".XXXXXX";
  // mkostemp makes a new file, never through a link, readable and writable by its owner only.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0)
    return Fail(error, QStringLiteral("The file %1 could not be written: %2").arg(FFileName, ErrnoText(errno)));
  FTemporary = name;
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  ::flock(fd, LOCK_EX | LOCK_NB);  // a new file: no one else holds it
  if (!FFile.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    Discard();
    return Fail(error, QStringLiteral("The file %1 could not be written.").arg(FFileName));
  }
  return true;
}

bool TPrivateFileWriter::Commit(QString* error) {
  if (!FFile.isOpen() || FTemporary.isEmpty())
    return Fail(error, QStringLiteral("The file %1 could not be written.").arg(FFileName));
  const bool written = FFile.error() == QFileDevice::NoError && FFile.flush();
  const QString why = FFile.errorString();
  if (!written || ::fsync(FFile.handle()) != 0) {
    const int e = errno;
    Discard();
    return Fail(error,
                QStringLiteral("The file %1 could not be written: %2").arg(FFileName, written ? ErrnoText(e) : why));
  }
  // Renamed while it is open, and so locked: under its temporary name it is never free to be taken
  // for a leftover.
  if (::rename(FTemporary.constData(), QFile::encodeName(FFileName).constData()) != 0) {
    const int e = errno;
    Discard();
    return Fail(error, QStringLiteral("The file %1 could not be written: %2").arg(FFileName, ErrnoText(e)));
  }
  FTemporary.clear();
  FFile.close();
  return true;
}

namespace {
// The name a writer gives its new file: "." + the file's name + "." + mkostemp's six letters or
// digits.
bool IsTemporaryName(const char* entry, const QByteArray& prefix) {
  const size_t length = std::strlen(entry);
  if (length != static_cast<size_t>(prefix.size()) + 6 || std::strncmp(entry, prefix.constData(), prefix.size()) != 0)
    return false;
  for (const char* c = entry + prefix.size(); *c; ++c)
    if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
  return true;
}
}  // namespace

void RemoveLeftoverTemporaries(const QString& fileName) {
  constexpr int kMostEntries = 4096;
  const QFileInfo info(fileName);
  const QByteArray prefix = QFile::encodeName(QLatin1Char('.') + info.fileName()) + '.';
  const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  struct stat st {};
  DIR* entries = nullptr;
  if (::fstat(folder, &st) == 0 && st.st_uid == ::geteuid() && !OthersMayWrite(st)) {
    const int listed = ::dup(folder);
    if (listed >= 0 && !(entries = ::fdopendir(listed))) ::close(listed);
  }
  int seen = 0;
  while (entries && seen++ < kMostEntries) {
    const dirent* entry = ::readdir(entries);
    if (!entry) break;
    if (!IsTemporaryName(entry->d_name, prefix)) continue;
    const int fd = ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat file {
    }, named{};
    // An ordinary file of the user's that no writer holds, still at that name.
    if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == file.st_dev && named.st_ino == file.st_ino)
      ::unlinkat(folder, entry->d_name, 0);
    ::close(fd);
  }
  if (entries) ::closedir(entries);
  ::close(folder);
}

bool WritePrivateFile(const QString& fileName, const QByteArray& bytes, QString* error) {
  TPrivateFileWriter out(fileName);
  if (!out.Open(error)) return false;
  out.Device().write(bytes);
  return out.Commit(error);
}

std::optional<QByteArray> ReadOwnFile(const QString& fileName, qint64 maxBytes) {
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  QFile file;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return std::nullopt;
  }
  QByteArray bytes = file.read(maxBytes + 1);
  if (bytes.size() > maxBytes) return std::nullopt;
  return bytes;
}

bool PreparePrivateFile(const QString& fileName) {
  const QByteArray native = QFile::encodeName(fileName);
  struct stat st {};
  if (::lstat(native.constData(), &st) == 0) {
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
      // A file of this user's that a link never replaced: only its mode is set.
      const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) return false;
      const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
      ::close(fd);
      return ok;
    }
    if (S_ISDIR(st.st_mode) || ::unlink(native.constData()) != 0) return false;
  }
  if (!MakePrivateFolder(QFileInfo(fileName).absolutePath())) return false;
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  ::close(fd);
  return true;
}

bool IsUsersOwnFile(const QString& fileName) {
  struct stat st {
  }, folder{};
  const QByteArray native = QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
  const QByteArray parent = QFile::encodeName(QFileInfo(fileName).absolutePath());
  if (::lstat(native.constData(), &st) != 0 || ::stat(parent.constData(), &folder) != 0) return false;
  const uid_t me = ::geteuid();
  return S_ISREG(st.st_mode) && st.st_uid == me && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 && folder.st_uid == me &&
         (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
