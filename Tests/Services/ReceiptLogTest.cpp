// The receipt log is its user's alone whatever the umask, in a folder made 0700, and is rewritten
// by replacing it: a link planted at its name is replaced, and what it pointed to keeps its
// content and mode. A stored download crafted to exhaust the reader does not stop a receipt.

#include "FieldStore.h"
#include "LodgmentReceipt.h"
#include "ProgramIdentity.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <random>

namespace {
mode_t ModeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}
QByteArray Content(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ReceiptLogTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
  void TearDown() override { SetReceiptLogFolder(QString()); }
  QTemporaryDir dir;
};
}  // namespace

TEST_F(ReceiptLogTest, TheLogIsTheUsersAloneAndNeverWrittenThroughALink) {
  for (const mode_t mask : {mode_t{022}, mode_t{0}}) {
    SCOPED_TRACE(::testing::Message() << "umask " << std::oct << mask);
    const mode_t saved = ::umask(mask);
    const QString data = dir.filePath(QStringLiteral("u%1/share/qivo").arg(mask, 0, 8));
    SetReceiptLogFolder(data);
    AppendReceiptLog({QStringLiteral("LR1"), QStringLiteral("01/08/2010"), QStringLiteral("10:00"), {}});
    AppendReceiptLog({QStringLiteral("LR2"), QStringLiteral("02/08/2010"), QStringLiteral("11:00"), {}});
    const QString log = ReceiptLogFileName();
    const QString target = dir.filePath(QStringLiteral("victim%1").arg(mask, 0, 8));
    {
      QFile victim(target);
      ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
      victim.write("keep\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
    const QByteArray twoLines = Content(log);
    ASSERT_TRUE(QFile::remove(log));
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(log).constData()), 0);
    AppendReceiptLog({QStringLiteral("LR3"), QStringLiteral("03/08/2010"), QStringLiteral("12:00"), {}});
    ::umask(saved);

    EXPECT_EQ(twoLines.count('\n'), 2);
    EXPECT_TRUE(twoLines.contains("Reference LR1") && twoLines.contains("Reference LR2"));
    for (const QString& folder : {dir.filePath(QStringLiteral("u%1").arg(mask, 0, 8)), data})
      EXPECT_EQ(ModeOf(folder), 0700u) << folder.toStdString();
    EXPECT_EQ(ModeOf(log), 0600u);
    EXPECT_TRUE(Content(log).contains("Reference LR3"));
    EXPECT_FALSE(Content(log).contains("keep"));
    EXPECT_EQ(Content(target), "keep\n");
    EXPECT_EQ(ModeOf(target), 0644u);
  }
}

// Lodgment saves killed while they write (a child process killed at any point of saving the
// receipt, and one stopped by the file-size limit in the middle of writing the log) leave the log
// whole, one line a receipt, and may leave the log's new file behind; what the start removes then
// leaves nothing of theirs, and every other file of the folder as it was, a link so named too.
TEST_F(ReceiptLogTest, KilledLodgmentSavesLeaveNoTemporaryBehindAfterTheNextStart) {
  const QString data = dir.filePath(QStringLiteral("share/qivo"));
  SetReceiptLogFolder(data);
  SetFieldStr(1, QStringLiteral("123 456 782"));
  CurrentFileName = dir.filePath(QStringLiteral("lodged.tax"));
  struct TForget {
    ~TForget() { CurrentFileName.clear(); }
  } forget;
  const TLodgmentReceipt receipt{QStringLiteral("LR1"), QStringLiteral("01/08/2010"), QStringLiteral("10:00"),
                                 QStringLiteral("T")};
  ASSERT_TRUE(KeepLodgmentReceipt(receipt));
  const QString log = ReceiptLogFileName();
  // The user's files beside the log, and a link named as the log's new file is.
  const QString victim = dir.filePath(QStringLiteral("victim.txt"));
  {
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
  }
  const QStringList users{QStringLiteral("notes.txt"), QStringLiteral(".lodgment-receipts.txt.old"),
                          QStringLiteral("lodgment-receipts.txt.Ab3dE9")};
  for (const QString& name : users) {
    QFile f(QDir(data).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the user's");
  }
  const QString link = QDir(data).filePath(QStringLiteral(".lodgment-receipts.txt.Lnk012"));
  ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(link).constData()), 0);
  const auto leftovers = [&] {
    QStringList found;
    for (const QFileInfo& entry : QDir(data).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
      if (!entry.isSymLink() && QRegularExpression(QStringLiteral("^\\.lodgment-receipts\\.txt\\.[A-Za-z0-9]{6}$"))
                                    .match(entry.fileName())
                                    .hasMatch())
        found << entry.fileName();
    return found;
  };

  // Stopped by the file-size limit in the middle of writing the log's new file.
  const qint64 whole = QFileInfo(log).size();
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit noCore{0, 0}, limit{static_cast<rlim_t>(whole + 8), static_cast<rlim_t>(whole + 8)};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
    KeepLodgmentReceipt(receipt);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save was not stopped half-way";
  EXPECT_EQ(leftovers().size(), 1);
  // Killed at any point of a run of lodgment saves.
  std::mt19937 random(20100815);
  for (int round = 0; round < 40; ++round) {
    child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
      for (;;) KeepLodgmentReceipt(receipt);
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << ", status " << status;
  }
  const QByteArray lines = Content(log);
  EXPECT_TRUE(lines.endsWith('\n'));
  for (const QByteArray& line : lines.chopped(1).split('\n'))
    EXPECT_TRUE(line.contains("\tReference LR1\t")) << line.data();

  RemoveLeftoverReceiptLogTemporaries();
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
  EXPECT_EQ(Content(log), lines);
  for (const QString& name : users) EXPECT_EQ(Content(QDir(data).filePath(name)), "the user's") << name.toStdString();
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(Content(victim), "keep");
}

TEST_F(ReceiptLogTest, ACraftedStoredDownloadDoesNotStopTheLostSuperWord) {
  SetFieldLst(2406, {QStringLiteral("<d>").repeated(100000) + QStringLiteral("</d>").repeated(100000)});
  EXPECT_EQ(LostSuperCase(), 4);
  StoreLostSuperText();
  EXPECT_FALSE(GetFieldStr(2675).isEmpty());
}
