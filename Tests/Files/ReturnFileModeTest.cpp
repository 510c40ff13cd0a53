// Who may read a return's files: the return, its backup and a save's temporary file are readable
// by their owner only whatever the umask, and a save keeps the mode of a return that exists.

#include "FileModes.h"
#include "ReturnFileTestSupport.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QFileInfo>
#include <csignal>

class ReturnFileModeTest : public ReturnFileTest {};

TEST_F(ReturnFileModeTest, ANewReturnItsBackupAndItsTemporaryAreTheOwnersOnly) {
  FillRichReturn(4);
  for (const mode_t mask : {mode_t{022}, mode_t{0}}) {
    SCOPED_TRACE(::testing::Message() << "umask " << std::oct << mask);
    const TUmask umask(mask);
    const QString stem = QStringLiteral("u%1").arg(mask, 0, 8);
    const QString path = Path(stem + ".tax");
    ASSERT_TRUE(SaveReturnFile(path, false, false));
    EXPECT_EQ(ModeOf(path), 0600u);
    ASSERT_TRUE(SaveReturnFile(path, false, false));
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(Path(stem + ".BAK")), 0600u);

    // The temporary file as the save writes it: a save of a new return stopped by the file-size
    // limit at its first 4 KB leaves it behind, as it was at that instant.
    const QString fresh = Path(stem + "-new.tax");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit noCore{0, 0}, limit{4096, 4096};
      setrlimit(RLIMIT_CORE, &noCore);
      setrlimit(RLIMIT_FSIZE, &limit);
      std::signal(SIGXFSZ, SIG_DFL);
      SaveReturnFile(fresh, false, false);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save was not stopped half-way";
    const QString temporary = Path("." + stem + "-new.tax.qivo-save~");
    ASSERT_TRUE(QFileInfo::exists(temporary));
    EXPECT_EQ(QFileInfo(temporary).size(), 4096);
    EXPECT_EQ(ModeOf(temporary), 0600u);
    EXPECT_FALSE(QFileInfo::exists(fresh));
  }
}

TEST_F(ReturnFileModeTest, ASaveKeepsTheModeOfAReturnThatExists) {
  const TUmask umask(0);
  FillRichReturn();
  const QString path = Path("r.tax");
  ASSERT_TRUE(SaveReturnFile(path, false, false));
  // The user shares the return with the group; saves keep it so, and the backup too.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  ASSERT_TRUE(SaveReturnFile(path, false, false));
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(ModeOf(Path("r.BAK")), 0640u);
  ASSERT_TRUE(SaveReturnFile(path, false, false));
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(ModeOf(Path("r.BAK")), 0640u);
}
