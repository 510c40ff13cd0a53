// Saving in a child process: a save that fails half-way, and saves killed at many points; a
// save through a symbolic link.

#include "ReturnFileTestSupport.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <random>

namespace {
// The return of marker "A" or "B": the same shape, a different size.
void FillMarked(const char* marker) {
  ResetFieldStoreForTest();
  FillRichReturn(marker[0] == 'A' ? 1 : 2);
  SetFieldStr(3, marker);
}

// The file's marker when it is a whole return of this test, else an empty text.
QString WholeReturnMarker(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  TParsedReturn parsed;
  try {
    const QByteArray image = TripleDESCryptStream(f.readAll(), CurrentFileKey(kTfnDigits), false);
    if (ParseReturnImage(image, TReturnFileVariant::Current, 2010, parsed) != rfLoaded) return {};
  } catch (const std::exception&) {
    return {};
  }
  const TFieldCell* marker = parsed.Find(3);
  const TFieldCell* table = parsed.Find(404);
  if (!marker || !table || !table->list) return {};
  const qsizetype rows = table->list->size() / 6;
  if ((marker->text == "A" && rows == 40) || (marker->text == "B" && rows == 80)) return marker->text;
  return {};
}
}  // namespace

class SaveAtomicityTest : public ReturnFileTest {};

TEST_F(SaveAtomicityTest, FailedWriteKeepsTheOldFile) {
  FillMarked("A");
  const QString path = Path("r.tax");
  ASSERT_TRUE(SaveReturnFile(path, false, false));
  const QByteArray old = ReadFile(path);
  CurrentFileName = path;
  FillMarked("B");
  DataModified = true;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Files may not grow past 1000 bytes: the new return cannot be written (this binds root too).
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    Messages().Clear();
    const bool saved = SaveReturnFile(path, false, true);
    const bool told = Messages().Texts().size() == 1 &&
                      Messages().Texts()[0].startsWith("Error saving data: Cannot write the file \"" + path + "\"");
    _exit((saved ? 1 : 0) | (told ? 0 : 2));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported saved, 2: no message";
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"r.tax"});
}

TEST_F(SaveAtomicityTest, SavingThroughASymbolicLinkKeepsTheOldReturnAsBackup) {
  // The return lives elsewhere; the user opens it through a link.
  ASSERT_TRUE(QDir(dir.path()).mkdir("store"));
  const QString real = Path("store/r.tax"), link = Path("r.tax");
  FillMarked("A");
  ASSERT_TRUE(SaveReturnFile(real, false, false));
  ASSERT_TRUE(QFile::link(real, link));
  FillMarked("B");
  ASSERT_TRUE(SaveReturnFile(link, false, false));
  // The save went where the link leads; the link stays a link; the backup is the old return.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(WholeReturnMarker(real), "B");
  EXPECT_FALSE(QFileInfo(Path("r.BAK")).isSymLink());
  EXPECT_EQ(WholeReturnMarker(Path("r.BAK")), "A");
  // The next save rotates it as usual.
  FillMarked("A");
  ASSERT_TRUE(SaveReturnFile(link, false, false));
  EXPECT_EQ(WholeReturnMarker(real), "A");
  EXPECT_EQ(WholeReturnMarker(Path("r.BAK")), "B");
}

TEST_F(SaveAtomicityTest, KilledSaveLeavesAWholeReturn) {
  const QString path = Path("r.tax");
  FillMarked("B");
  ASSERT_TRUE(SaveReturnFile(path, false, false));
  FillMarked("A");
  ASSERT_TRUE(SaveReturnFile(path, false, false));
  ASSERT_EQ(WholeReturnMarker(path), "A");
  ASSERT_EQ(WholeReturnMarker(Path("r.BAK")), "B");
  std::mt19937 random(20100815);
  QSet<QString> seen;
  for (int round = 0; round < 150; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) {
        FillMarked(i % 2 ? "A" : "B");
        SaveReturnFile(path, false, false);
      }
    }
    // Kill it at some point of some save: from at once to a few saves later.
    usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Ended by the kill, not by a fault of its own.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << ", status " << status;
    const QString marker = WholeReturnMarker(path);
    ASSERT_FALSE(marker.isEmpty()) << "round " << round;
    seen.insert(marker);
    // A backup was there before the first kill, and one is there after every kill: a whole
    // return too.
    ASSERT_FALSE(WholeReturnMarker(Path("r.BAK")).isEmpty()) << "round " << round;
  }
  // Which of the two returns a kill leaves depends on the machine's speed; that every kill
  // left one of them whole is what counts.
  EXPECT_FALSE(seen.isEmpty());
  // What a killed save left behind (its temporary file) goes with the next save.
  FillMarked("A");
  ASSERT_TRUE(SaveReturnFile(path, false, false));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"r.BAK", "r.tax"}));
}

TEST_F(SaveAtomicityTest, ASaveTouchesOnlyTheReturnItsBackupAndItsOwnTemporaries) {
  const QString path = Path("r.tax");
  FillMarked("A");
  ASSERT_TRUE(SaveReturnFile(path, false, false));
  const QByteArray whole = ReadFile(path);
  // The user's own copies beside the return, each a whole return under the same key, named as a
  // person names a copy; a file of another return; a file the user keeps beside the backup.
  const QStringList users{"r.tax.backup", "r.tax.before", "r.tax.copy01", "r.tax.Ab3dE9", "s.tax.Ab3dE9", "r.BAK.new"};
  for (const QString& name : users) WriteFile(Path(name), whole);
  WriteFile(Path("victim.txt"), "the user's notes");
  // What saves killed half-way left: a whole new return and an empty backup copy under the
  // save's own names, and one of them a link that must not be followed.
  WriteFile(Path(".r.tax.qivo-save~"), whole);
  WriteFile(Path(".r.BAK.qivo-save~"), QByteArray());
  FillMarked("B");
  ASSERT_TRUE(SaveReturnFile(path, false, false));
  EXPECT_FALSE(QFileInfo::exists(Path(".r.tax.qivo-save~")));
  EXPECT_FALSE(QFileInfo::exists(Path(".r.BAK.qivo-save~")));
  ASSERT_TRUE(QFile::link(Path("victim.txt"), Path(".r.tax.qivo-save~")));
  FillMarked("A");
  ASSERT_TRUE(SaveReturnFile(path, false, false));
  EXPECT_EQ(WholeReturnMarker(path), "A");
  EXPECT_EQ(WholeReturnMarker(Path("r.BAK")), "B");
  for (const QString& name : users) EXPECT_EQ(ReadFile(Path(name)), whole) << name.toStdString();
  EXPECT_EQ(ReadFile(Path("victim.txt")), "the user's notes");
  QStringList expected = users + QStringList{"r.BAK", "r.tax", "victim.txt"};
  QStringList found = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  expected.sort();
  found.sort();
  EXPECT_EQ(found, expected);
}
