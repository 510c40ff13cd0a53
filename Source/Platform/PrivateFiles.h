#pragma once
// The program's own files and folders, its user's alone whatever the umask: every file it
// writes is 0600 and every folder it makes 0700. A file is written by replacing it: a new file is
// made beside the name (never opened through a link), written whole, made durable and renamed
// over the name, so that a link planted at the name is replaced, never followed, and a failure
// leaves the old file as it was.
//
//   TPrivateFileWriter out(name);
//   if (!out.Open(&error)) ...;
//   out.Device().write(bytes);   // or hand the device to a writer of its own (a PDF)
//   if (!out.Commit(&error)) ...;

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <optional>

#include <sys/types.h>

// Makes the folder and the folders above it that are missing, each made 0700. True when the
// folder exists after (made or there already).
bool MakePrivateFolder(const QString& folder);

// Makes the folder 0700 when it is missing (the folder above it must exist) and makes sure it is
// the user's own: a real folder, never a link, owned by the user, that no one else may enter (made
// 0700 when it is not). False with the reason ("it is not a folder", "it belongs to another user",
// or the system's reason) when it cannot be used.
bool MakeOwnFolder(const QString& folder, QString* why = nullptr);

// Makes a work folder of the program's own inside `base`, a folder of the user's choosing (the
// cache folder, the runtime folder): `base` is made as MakePrivateFolder makes it when it is
// missing and may be a link, but neither it nor any folder above it may be changed by anyone else
// (each is the user's or the system's, and no one else may write in it but in a folder where only
// an entry's owner may remove it, as in /tmp: a folder its group may write is another's to change
// where another user belongs to that group); each folder from `base` down to `folder` is made or
// checked by MakeOwnFolder, so no link is followed there. False with the reason, naming the folder
// concerned, when it cannot be had.
bool MakeOwnWorkFolder(const QString& base, const QString& folder, QString* why = nullptr);

// Whether a user other than this one (and the system's administrator) belongs to the group: one
// its member list names, or one whose primary group it is (found among the system's users).
bool GroupHasOtherMembers(gid_t group);
// Puts a stand-in in place of the system's answer (tests make folders of a group they fake);
// empty puts the system's back.
void SetGroupMembersStandIn(std::function<bool(gid_t)> hasOtherMembers);

class TPrivateFileWriter {
 public:
  explicit TPrivateFileWriter(const QString& fileName);
  // A writer that is not committed leaves nothing behind.
  ~TPrivateFileWriter();
  TPrivateFileWriter(const TPrivateFileWriter&) = delete;
  TPrivateFileWriter& operator=(const TPrivateFileWriter&) = delete;

  // Makes the new file in the name's folder, which must exist (MakePrivateFolder). False with the
  // reason when it cannot.
  bool Open(QString* error = nullptr);
  // The new file, open for writing.
  QIODevice& Device() { return FFile; }
  // Writes out what the device holds, makes it durable and renames it over the name. False with
  // the reason when any step fails (a write the device refused included); the new file is gone
  // then and the old one is as it was. The new file is locked (flock) from Open until it has its
  // final name, so a leftover of a writer that was stopped is told from one being written.
  bool Commit(QString* error = nullptr);

 private:
  void Discard();
  QString FFileName;
  QByteArray FTemporary;  // the new file's name, while it exists
  QFile FFile;
};

// Removes what writers of the file (TPrivateFileWriter) that were stopped half-way (a program
// killed while it wrote) left beside it: entries named exactly as a writer names its new file
// ("." + the file's name + "." + six letters or digits) that are ordinary files of the user's and
// that no writer has open now. Never a link, an entry of another name or another's file, and
// nothing in a folder that is not the user's own or that others may write in. Reads at most a few
// thousand entries of the folder.
void RemoveLeftoverTemporaries(const QString& fileName);

// Writes bytes into a file by replacing it (TPrivateFileWriter). False with the reason when it
// cannot.
bool WritePrivateFile(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);

// The bytes of an ordinary file read without following a link at its name; nothing when the name
// is no such file, or it is larger than maxBytes.
std::optional<QByteArray> ReadOwnFile(const QString& fileName, qint64 maxBytes);

// Makes sure the file at the name is an ordinary file of this user's that is 0600 and no link
// (a link or other entry there is replaced by an empty file), for a writer that keeps the mode of
// the file it replaces (Qt's settings). False when it cannot.
bool PreparePrivateFile(const QString& fileName);

// Whether the file is an ordinary file (not a link) owned by this user that no one else may
// write, in a folder no one else may write (a file others could change or replace).
bool IsUsersOwnFile(const QString& fileName);
