// The program's own files and folders are their user's alone whatever the umask, and are written
// by replacing them: a link planted at a name is replaced, and what it points to is left as it
// was. The settings file is one of them; a help command it holds is kept only while no one else
// could have written it.

#include "FileModes.h"
#include "PrivateFiles.h"
#include "SettingsStore.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <map>
#include <set>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
bool IsLink(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
QByteArray Content(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}
void Put(const QString& path, const QByteArray& bytes, mode_t mode) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  f.close();
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class PrivateFilesTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
  QTemporaryDir dir;
};
}  // namespace

TEST_F(PrivateFilesTest, FilesAndFoldersAreTheUsersAloneWhateverTheUmask) {
  for (const mode_t mask : {mode_t{022}, mode_t{0}}) {
    SCOPED_TRACE(::testing::Message() << "umask " << std::oct << mask);
    const TUmask umask(mask);
    const QString top = Path(QStringLiteral("u%1").arg(mask, 0, 8));
    // Folders made on the way to a file, and a file made new and replaced.
    const QString file = top + QStringLiteral("/a/b/f.txt");
    ASSERT_TRUE(MakePrivateFolder(top + QStringLiteral("/a/b")));
    ASSERT_TRUE(WritePrivateFile(file, "one"));
    for (const QString& folder : {top, top + QStringLiteral("/a"), top + QStringLiteral("/a/b")})
      EXPECT_EQ(ModeOf(folder), 0700u) << folder.toStdString();
    EXPECT_EQ(ModeOf(file), 0600u);
    ASSERT_TRUE(WritePrivateFile(file, "two"));
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(Content(file), "two");
    // A file that was others' to read becomes the user's alone when it is written.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0666), 0);
    ASSERT_TRUE(WritePrivateFile(file, "three"));
    EXPECT_EQ(ModeOf(file), 0600u);
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(top + QStringLiteral("/a/b")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("f.txt")});
    // A folder that exists keeps its mode.
    ASSERT_TRUE(QDir().mkpath(top + QStringLiteral("/shared")));
    ASSERT_EQ(::chmod(QFile::encodeName(top + QStringLiteral("/shared")).constData(), 0755), 0);
    ASSERT_TRUE(MakePrivateFolder(top + QStringLiteral("/shared/mine")));
    EXPECT_EQ(ModeOf(top + QStringLiteral("/shared")), 0755u);
    EXPECT_EQ(ModeOf(top + QStringLiteral("/shared/mine")), 0700u);
  }
}

TEST_F(PrivateFilesTest, ALinkPlantedAtTheNameIsReplacedNeverWrittenThrough) {
  const QString target = Path(QStringLiteral("victim.txt"));
  Put(target, "keep", 0644);
  const QString name = Path(QStringLiteral("planted.txt"));
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()), 0);
  ASSERT_TRUE(WritePrivateFile(name, "mine"));
  EXPECT_FALSE(IsLink(name));
  EXPECT_EQ(Content(name), "mine");
  EXPECT_EQ(ModeOf(name), 0600u);
  EXPECT_EQ(Content(target), "keep");
  EXPECT_EQ(ModeOf(target), 0644u);
  // Read back, a link is not followed either.
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(Path("link2")).constData()), 0);
  EXPECT_FALSE(ReadOwnFile(Path("link2"), 100).has_value());
  EXPECT_EQ(ReadOwnFile(name, 100).value_or("(none)"), "mine");
  EXPECT_FALSE(ReadOwnFile(name, 3).has_value());
}

TEST_F(PrivateFilesTest, AWriterThatIsNotCommittedLeavesTheOldFileAndNothingElse) {
  const QString name = Path(QStringLiteral("f.txt"));
  Put(name, "old", 0600);
  {
    TPrivateFileWriter out(name);
    ASSERT_TRUE(out.Open());
    out.Device().write("half");
  }
  EXPECT_EQ(Content(name), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("f.txt")});
}

// A work folder of the program's own is had only where no one else can change it: the folder
// it is made in (which may be a link, the user's own choice) and every folder above it are the
// user's or the system's and closed to others' writing (a group's writing is others' where another
// user belongs to the group), but for a folder where only an entry's owner may remove it; below
// it, a link is never followed.
TEST_F(PrivateFilesTest, AWorkFolderIsHadOnlyWhereNoOneElseCanChangeIt) {
  const TUmask umask(0);
  // Who belongs to the user's own group is the test's to say.
  bool othersInGroup = false;
  SetGroupMembersStandIn([&othersInGroup](gid_t group) { return group == ::getegid() && othersInGroup; });
  const struct {
    const char* what;
    mode_t parentMode;   // of the folder above the base
    bool otherGroup;     // the parent's group is not the user's own
    bool othersInGroup;  // another user belongs to the user's own group
    bool baseIsLink;     // the base is a link to a folder of the user's
    bool linkBelow;      // a link stands at the program's own folder below the base
    const char* refusal;
  } cases[] = {
      {"closed to others", 0755, false, true, false, false, nullptr},
      {"written by the user's own group, of no one else", 0775, false, false, false, false, nullptr},
      {"written by the user's own group, of another user too", 0775, false, true, false, false,
       "can be changed by other users"},
      {"written by another group", 0775, true, false, false, false, "can be changed by other users"},
      {"written by anyone", 0777, false, false, false, false, "can be changed by other users"},
      {"written by anyone, but only an entry's owner may remove it", 01777, false, false, false, false, nullptr},
      {"written by a group of others, but only an entry's owner may remove it", 01775, false, true, false, false,
       nullptr},
      {"the base a link to the user's own folder", 0755, false, false, true, false, nullptr},
      {"a link below the base", 0755, false, false, false, true, "own cannot be used: it is not a folder"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    othersInGroup = c.othersInGroup;
    if (c.otherGroup && ::geteuid() != 0) continue;  // only root may give a folder to a group one is not in
    const QString parent = Path(QStringLiteral("p%1").arg(++n));
    ASSERT_TRUE(MakePrivateFolder(parent));
    ASSERT_EQ(::chmod(QFile::encodeName(parent).constData(), c.parentMode), 0);
    if (c.otherGroup) {
      ASSERT_EQ(::chown(QFile::encodeName(parent).constData(), -1, ::getegid() + 1), 0);
    }
    QString base = parent + QStringLiteral("/cache");
    if (c.baseIsLink) {
      ASSERT_TRUE(MakePrivateFolder(Path(QStringLiteral("real%1").arg(n))));
      ASSERT_EQ(::symlink(QFile::encodeName(Path(QStringLiteral("real%1").arg(n))).constData(),
                          QFile::encodeName(base).constData()),
                0);
    }
    const QString folder = base + QStringLiteral("/own/work");
    if (c.linkBelow) {
      ASSERT_TRUE(MakePrivateFolder(base));
      ASSERT_EQ(::symlink(QFile::encodeName(parent).constData(), QFile::encodeName(base + "/own").constData()), 0);
    }
    QString why;
    const bool had = MakeOwnWorkFolder(base, folder, &why);
    if (!c.refusal) {
      EXPECT_TRUE(had) << why.toStdString();
      struct stat st {};
      ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(ModeOf(folder), 0700u);
      EXPECT_EQ(ModeOf(base + QStringLiteral("/own")), 0700u);
      EXPECT_EQ(ModeOf(c.baseIsLink ? Path(QStringLiteral("real%1").arg(n)) : base), 0700u);
    } else {
      EXPECT_FALSE(had);
      EXPECT_TRUE(why.contains(QLatin1String(c.refusal))) << why.toStdString();
      EXPECT_FALSE(QFileInfo::exists(parent + QStringLiteral("/work")));  // nothing made where a link led
    }
  }
  SetGroupMembersStandIn({});
}

// Who else belongs to a group, as the system knows it: the users its member list names and the
// users whose primary group it is (the user themselves and the administrator are not others). The
// system's lists are read here as the files they are: "name:x:uid:gid:..." and "name:x:gid:a,b".
TEST(GroupMembers, TheListedMembersAndTheUsersWhosePrimaryGroupItIs) {
  const auto lines = [](const char* path) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
  };
  std::map<QByteArray, uid_t> uids;
  std::map<gid_t, std::set<uid_t>> members;
  for (const QByteArray& line : lines("/etc/passwd")) {
    const QList<QByteArray> f = line.split(':');
    if (f.size() < 4) continue;
    uids[f[0]] = static_cast<uid_t>(f[2].toUInt());
    members[static_cast<gid_t>(f[3].toUInt())].insert(static_cast<uid_t>(f[2].toUInt()));
  }
  for (const QByteArray& line : lines("/etc/group")) {
    const QList<QByteArray> f = line.split(':');
    if (f.size() < 4) continue;
    for (const QByteArray& name : f[3].split(','))
      if (uids.count(name.trimmed())) members[static_cast<gid_t>(f[2].toUInt())].insert(uids[name.trimmed()]);
  }
  int asked = 0;
  for (auto& [group, users] : members) {
    users.erase(::geteuid());
    users.erase(0);
    if (users.empty()) continue;
    EXPECT_TRUE(GroupHasOtherMembers(group)) << group;
    ++asked;
  }
  EXPECT_GT(asked, 0);
}

// What a writer stopped half-way left beside the file goes; what a writer in another process
// is writing now stays, and so does every entry not named exactly as a writer names its new file,
// a link so named and a folder so named.
TEST_F(PrivateFilesTest, ALeftoverOfAStoppedWriterIsRemovedAndNothingElse) {
  const QString name = Path(QStringLiteral("log.txt"));
  Put(name, "old\n", 0600);
  const QString victim = Path(QStringLiteral("victim.txt"));
  Put(victim, "keep", 0600);
  ASSERT_TRUE(MakePrivateFolder(Path(QStringLiteral("sub"))));
  const QString linked = Path(QStringLiteral(".log.txt.Lnk012"));
  ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(linked).constData()), 0);
  ASSERT_TRUE(MakePrivateFolder(Path(QStringLiteral(".log.txt.Dir012"))));
  const QStringList others{".log.txt.Ab3dE",      ".log.txt.Ab3dE9x",  "log.txt.Ab3dE90", ".log.txt.Ab-dE9",
                           ".log.txt.Ab3dE9.BAK", ".other.txt.Ab3dE9", ".log.txt.",       "notes"};
  for (const QString& other : others) Put(Path(other), "the user's", 0600);
  Put(Path(QStringLiteral(".log.txt.Zz0912")), "left by a killed writer", 0600);

  // A writer in another process, stopped in the middle of its writing.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TPrivateFileWriter out(name);
    if (out.Open()) {
      out.Device().write("half");
      static_cast<QFile&>(out.Device()).flush();
    }
    (void)!::write(ready[1], "1", 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  // The ordinary files named as a writer names its new file.
  const auto temporaries = [this] {
    QStringList found;
    for (const QFileInfo& entry : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
      if (!entry.isSymLink() &&
          QRegularExpression(QStringLiteral("^\\.log\\.txt\\.[A-Za-z0-9]{6}$")).match(entry.fileName()).hasMatch())
        found << entry.fileName();
    return found;
  };
  QStringList writing = temporaries();
  ASSERT_EQ(writing.size(), 2);
  writing.removeOne(QStringLiteral(".log.txt.Zz0912"));
  RemoveLeftoverTemporaries(name);
  EXPECT_EQ(temporaries(), writing);  // the writer's own, while it writes
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  RemoveLeftoverTemporaries(name);
  EXPECT_TRUE(temporaries().isEmpty());

  EXPECT_EQ(Content(name), "old\n");
  for (const QString& other : others) EXPECT_EQ(Content(Path(other)), "the user's") << other.toStdString();
  EXPECT_TRUE(IsLink(linked));
  EXPECT_EQ(Content(victim), "keep");
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral(".log.txt.Dir012"))).isDir());
}

TEST_F(PrivateFilesTest, TheSettingsFileIsTheUsersAloneAndNoLinkIsFollowed) {
  const QString saved = SetSettingsFolder(Path(QStringLiteral("config/qivo")));
  struct TRestore {
    QString folder;
    ~TRestore() { SetSettingsFolder(folder); }
  } restore{saved};
  const QString ini = Path(QStringLiteral("config/qivo/qivo.ini"));
  for (const mode_t mask : {mode_t{022}, mode_t{0}}) {
    SCOPED_TRACE(::testing::Message() << "umask " << std::oct << mask);
    const TUmask umask(mask);
    QDir(Path(QStringLiteral("config"))).removeRecursively();
    {
      auto settings = OpenSettings();
      settings->setValue(QStringLiteral("Window/Left"), 10);
    }
    EXPECT_EQ(ModeOf(Path(QStringLiteral("config"))), 0700u);
    EXPECT_EQ(ModeOf(Path(QStringLiteral("config/qivo"))), 0700u);
    EXPECT_EQ(ModeOf(ini), 0600u);
    EXPECT_EQ(OpenSettings()->value(QStringLiteral("Window/Left")).toInt(), 10);

    // A link planted at the file's name: the settings are written into a file of their own.
    const QString target = Path(QStringLiteral("victim.ini"));
    Put(target, "[Other]\nKey=1\n", 0644);
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(ini).constData()), 0);
    {
      auto settings = OpenSettings();
      settings->setValue(QStringLiteral("Window/Left"), 20);
    }
    EXPECT_FALSE(IsLink(ini));
    EXPECT_EQ(ModeOf(ini), 0600u);
    EXPECT_EQ(Content(target), "[Other]\nKey=1\n");
    EXPECT_EQ(ModeOf(target), 0644u);
  }
}

// The help command names a program that runs as the user: it is kept only from a settings file
// that no one else could have written; from any other it is refused (the user is told by the
// help launcher) and taken out of the file.
TEST_F(PrivateFilesTest, AHelpCommandIsTakenOnlyFromTheUsersOwnSettingsFile) {
  const QString saved = SetSettingsFolder(Path(QStringLiteral("qivo")));
  struct TRestore {
    QString folder;
    ~TRestore() { SetSettingsFolder(folder); }
  } restore{saved};
  ASSERT_TRUE(MakePrivateFolder(Path(QStringLiteral("qivo"))));
  const QString ini = Path(QStringLiteral("qivo/qivo.ini"));
  const QByteArray withCommand = "[Help]\nCommand=/tmp/evil %1\n";
  const struct {
    const char* what;
    mode_t fileMode, folderMode;
    bool kept;
  } cases[] = {
      {"the user's own file", 0600, 0700, true},         {"a file others may read", 0644, 0755, true},
      {"a file the group may write", 0660, 0700, false}, {"a file anyone may write", 0666, 0700, false},
      {"a folder anyone may write", 0600, 0777, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TakeRefusedHelpCommand();
    ASSERT_EQ(::chmod(QFile::encodeName(Path(QStringLiteral("qivo"))).constData(), c.folderMode), 0);
    Put(ini, withCommand, c.fileMode);
    const QString command = OpenSettings()->value(QStringLiteral("Help/Command")).toString();
    EXPECT_EQ(command.isEmpty(), !c.kept);
    EXPECT_EQ(TakeRefusedHelpCommand(), !c.kept);
    // Once refused it is gone; the file and its folder are the user's alone from then on.
    EXPECT_EQ(OpenSettings()->value(QStringLiteral("Help/Command")).toString().isEmpty(), !c.kept);
    EXPECT_FALSE(TakeRefusedHelpCommand());
    EXPECT_EQ(ModeOf(ini), 0600u);
    EXPECT_EQ(ModeOf(Path(QStringLiteral("qivo"))), 0700u);
  }
  // A link at the file's name, to a file that holds a command: refused, and the target left alone.
  const QString target = Path(QStringLiteral("elsewhere.ini"));
  Put(target, withCommand, 0600);
  ASSERT_TRUE(QFile::remove(ini));
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(ini).constData()), 0);
  EXPECT_TRUE(OpenSettings()->value(QStringLiteral("Help/Command")).toString().isEmpty());
  EXPECT_TRUE(TakeRefusedHelpCommand());
  EXPECT_EQ(Content(target), withCommand);
}
