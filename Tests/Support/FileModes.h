#pragma once
// What the tests of private files and folders share: the process's umask set for a scope, and the
// permission bits of a path as it stands (a link's own, not what it points to).

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The process's umask for a scope.
class TUmask {
 public:
  explicit TUmask(mode_t mask) : FSaved(::umask(mask)) {}
  ~TUmask() { ::umask(FSaved); }
  TUmask(const TUmask&) = delete;
  TUmask& operator=(const TUmask&) = delete;

 private:
  mode_t FSaved;
};

// The permission bits of a path (0 when there is nothing there); a link is not followed.
inline mode_t ModeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}
