// The receipt log is its user's alone whatever the umask, in a folder made 0700, and is rewritten
// by replacing it: a link planted at its name is replaced, and what it pointed to keeps its
// content and mode. A stored download crafted to exhaust the reader does not stop a receipt.

#include "FieldStore.h"
#include "LodgmentReceipt.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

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

TEST_F(ReceiptLogTest, ACraftedStoredDownloadDoesNotStopTheLostSuperWord) {
  SetFieldLst(2406, {QStringLiteral("<d>").repeated(100000) + QStringLiteral("</d>").repeated(100000)});
  EXPECT_EQ(LostSuperCase(), 4);
  StoreLostSuperText();
  EXPECT_FALSE(GetFieldStr(2675).isEmpty());
}
