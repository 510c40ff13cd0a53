/*
 * Checks when a return counts as lodged and locked, the private folder that lodgment files are
 * worked on in, and the reset of session state. The lock is decided from receipt fields and a
 * marker in the field store. The folder tests use a temporary parent and look at real permissions,
 * links and files on disk, so they need a POSIX system. The reset test sets shared globals to
 * values other than their cleared ones and checks that a single call clears them.
 */
#include "FieldStore.h"
#include "LodgedReturn.h"
#include "PrivateFiles.h"
#include "TestSupport.h"
#include "Worksheets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
const QString kMarker = QStringLiteral("999999999");

class LodgedReturnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    Messages().Clear();
  }
  // The three receipt fields without the marker, which alone do not lock a return.
  static void FillReceipt() {
    SetFieldStr(1478, "15/08/2010");
    SetFieldStr(1490, "10:30");
    SetFieldStr(1479, "R123456");
  }
};

TEST_F(LodgedReturnTest, LockNeedsTheWholeReceiptAndTheExactMarker) {
  struct Case {
    bool date, time, reference;
    QString marker;
    bool locked;
  };
  const Case cases[] = {
      {true, true, true, kMarker, true},   {true, true, true, kMarker + " ", false},
      {true, true, true, "", false},       {true, false, true, kMarker, false},
      {false, true, true, kMarker, false}, {true, true, false, kMarker, false},
  };
  for (const Case& c : cases) {
    // Without this, fields set by an earlier row would remain, and the rows that leave out a date,
    // time or reference would find them filled.
    ResetFieldStoreForTest();
    if (c.date) SetFieldStr(1478, "15/08/2010");
    if (c.time) SetFieldStr(1490, "10:30");
    if (c.reference) SetFieldStr(1479, "R123456");
    SetFieldStr(1453, c.marker);
    EXPECT_EQ(ReturnLodged(), c.locked) << c.date << c.time << c.reference << c.marker.toStdString();
  }
}

TEST_F(LodgedReturnTest, MarkerOfTheEarlierFormatMovesToItsCurrentField) {
  FillReceipt();
  SetFieldStr(1491, kMarker);
  // Asking has a side effect: the marker is moved from field 1491 to 1453 during this call, so the
  // two checks below must come after it.
  EXPECT_TRUE(ReturnLodged());
  EXPECT_TRUE(GetFieldAsText(1491).isEmpty());
  EXPECT_EQ(GetFieldStr(1453), kMarker);
}

TEST_F(LodgedReturnTest, LodgedMessageGoesThroughTheMessageService) {
  ShowLodgedMessage();
  ASSERT_EQ(Messages().shown.size(), 1u);
  const TMessageRequest& m = Messages().shown.front();
  EXPECT_EQ(m.text,
            "This data file has been lodged and is locked to preserve your lodgment details.\r\n\r\n"
            "You will not be able to change the information contained in this file.\r\n\r\n"
            "However, you can continue to view the details of this file.");
  EXPECT_EQ(m.caption, ApplicationTitle());
  EXPECT_EQ(m.type, mtInformation);
  EXPECT_EQ(m.buttons, static_cast<TMsgDlgButtons>(mbOK));
}

class LodgmentWorkFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLodgmentWorkFolderParent(parent.path()); }
  // The temporary parent is deleted along with the test object, so the setting must not go on
  // pointing to it.
  void TearDown() override { SetLodgmentWorkFolderParent(QString()); }
  QTemporaryDir parent;
};

TEST_F(LodgmentWorkFolderTest, IsAPrivateFolderOfThisUser) {
  const QString folder = LodgmentWorkFolder();
  EXPECT_TRUE(folder.startsWith(parent.path()));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // The mask drops the file type bits that st_mode also holds, leaving only the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(LodgmentWorkFolder(), folder);  // the same folder on every call

  ::chmod(QFile::encodeName(folder).constData(), 0755);
  // Called for its effect on a folder that already exists: permissions loosened to 0755 are set
  // back to 0700.
  LodgmentWorkFolder();
  ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(LodgmentWorkFolderTest, RefusesAPathThatIsNotAFolder) {
  // Must be the very name LodgmentWorkFolder uses, with the user's id at the end, or the link
  // would not stand in its way. The link leads to a real folder, so a check that follows links
  // would accept it.
  const QString name = QDir(parent.path()).filePath(QStringLiteral("qivo2010-lodgment-%1").arg(::getuid()));
  ASSERT_TRUE(QFile::link(parent.path(), name));  // a planted link to another folder
  EXPECT_THROW(LodgmentWorkFolder(), ELodgmentWorkFolderError);
  DeleteLodgmentWorkFiles();  // tolerates it
}

// The work folder is had only where no one else can change it, its parent and the folders above
// it included: a folder anyone may write without the mark that keeps entries to their owners, or
// one a group of other users may write, is refused with the reason, and nothing is made in it.
TEST_F(LodgmentWorkFolderTest, IsHadOnlyInFoldersNoOneElseCanChange) {
  bool othersInGroup = false;
  // Takes the place of the system's group list, which a test cannot change. The flag is captured
  // by reference, so each row can alter the answer without registering the function again.
  SetGroupMembersStandIn([&othersInGroup](gid_t group) { return group == ::getegid() && othersInGroup; });
  // The leading 1 in 01777 is the sticky bit, which lets only the owner of an entry, or of the
  // folder, remove or rename it. With 0770 the outcome depends on who else is in the group. With
  // 0700 the group has no write permission, so its other members do not matter.
  const struct {
    const char* what;
    mode_t mode;  // of the parent
    bool othersInGroup;
    bool refused;
  } cases[] = {
      {"shared with anyone", 0777, false, true},
      {"shared with anyone, entries their owners' alone", 01777, false, false},
      {"written by the user's group, another user in it", 0770, true, true},
      {"written by the user's group, no one else in it", 0770, false, false},
      {"the user's alone", 0700, true, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    othersInGroup = c.othersInGroup;
    // Each row gets a new folder, shared1 to shared5, so that nothing made for one row can affect
    // the check for emptiness in another.
    const QString shared = QDir(parent.path()).filePath(QStringLiteral("shared%1").arg(++n));
    ASSERT_TRUE(QDir().mkdir(shared));
    // Set separately because the mode given when a folder is made is narrowed by the process's
    // umask.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), c.mode), 0);
    SetLodgmentWorkFolderParent(shared);
    if (c.refused) {
      try {
        LodgmentWorkFolder();
        // Reached only if the call above did not throw.
        ADD_FAILURE();
      } catch (const ELodgmentWorkFolderError& e) {
        EXPECT_NE(std::string(e.what()).find("can be changed by other users"), std::string::npos) << e.what();
      }
      // The refusal has to come before the work folder is made, not after.
      EXPECT_TRUE(QDir(shared).isEmpty());
      DeleteLodgmentWorkFiles();  // tolerates it
    } else {
      EXPECT_TRUE(LodgmentWorkFolder().startsWith(shared));
    }
  }
  SetGroupMembersStandIn({});
}

TEST_F(LodgmentWorkFolderTest, DeletesTheFiveWorkFilesOnly) {
  // Deleting must not go through the call that makes the folder, or an empty one would be left in
  // the parent.
  DeleteLodgmentWorkFiles();  // no folder yet: none is made
  EXPECT_TRUE(QDir(parent.path()).isEmpty());
  const QDir dir(LodgmentWorkFolder());
  const QStringList work = {"KEY.BFC", "KEY.BFP", "KEY.HEX", "LODGE.ET3", "LODGE.HEX"};
  EXPECT_EQ(LodgmentWorkFileNames(), work);
  // The first name, KEY.BFC, is left out so that the deletion meets a missing file and must still
  // remove the other four. OTHER.TXT is not a work file and has to survive.
  for (const QString& n : work.mid(1) + QStringList{"OTHER.TXT"}) {
    // Opening for writing creates the file, and it is closed when the object goes at the end of
    // each round.
    QFile f(dir.filePath(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  DeleteLodgmentWorkFiles();
  EXPECT_EQ(dir.entryList(QDir::Files), QStringList{"OTHER.TXT"});
}

TEST_F(LodgedReturnTest, ResetSessionGlobalsRunsRegisteredResetsThenClearsSharedState) {
  // Static, so that a lambda without captures can count in it and the registered reset can still
  // use it after this test has ended.
  static int resets = 0;
  const int before = resets;
  RegisterSessionReset([] {
    ++resets;
    DataModified = true;  // a reset that touches the return still ends unmodified
  });
  CurrentWorksheetKind = 9;
  CurrentWorksheetNumber = 2;
  WorksheetNameCache = std::make_unique<QStringList>(QStringList{"Worksheet No 1"});
  DataModified = true;
  ResetSessionGlobals();
  EXPECT_EQ(resets, before + 1);
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(CurrentWorksheetKind, 0);
  EXPECT_EQ(CurrentWorksheetNumber, 0);
  // The cache is released, not just emptied, so its pointer is null afterwards.
  EXPECT_EQ(WorksheetNameCache, nullptr);
}
}  // namespace
