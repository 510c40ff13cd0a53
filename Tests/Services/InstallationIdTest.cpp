// The installation identifier: where it is kept when places cannot be written, which place a
// read takes, and that the first identifier stays.

#include "StandInFixture.h"

#include "SettingsStore.h"

#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class InstallationId : public TServiceFixture {
 protected:
  // A path that cannot be written by anyone: a file inside a regular file.
  QString Unwritable(const char* name) {
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    blocker.open(QIODevice::WriteOnly);
    return dir.filePath(QStringLiteral("blocker/")) + QString::fromLatin1(name);
  }
  void MachineUnwritable() {
    ProgramConfig::SetValue(QStringLiteral("Services/MachineSettingsFile"), Unwritable("machine.ini"));
  }
  void SystemUnwritable() {
    ProgramConfig::SetValue(QStringLiteral("Services/SystemAsidFile"), Unwritable("ao2010e.dll"));
  }
  void ProgramUnwritable() { TAsid::SetProgramFolder(dir.filePath(QStringLiteral("blocker"))); }
  void UserUnwritable() { SetSettingsFolder(dir.filePath(QStringLiteral("blocker"))); }
  void TearDown() override {
    SetSettingsFolder(userFolder);
    TServiceFixture::TearDown();
  }
  const QString userFolder = SettingsFolder();
};

}  // namespace

TEST_F(InstallationId, KeptInTheMachineSettingsWhenTheyCanBeWritten) {
  TAsid::StoreAsid(QStringLiteral("ASID-1"));
  EXPECT_EQ(TQivoRegistry::ReadAsid(true), "ASID-1");
  EXPECT_FALSE(QFile::exists(TAsid::SystemFileName()));
  EXPECT_FALSE(QFile::exists(TAsid::ProgramFolderFileName()));
  // A second, different identifier is ignored.
  TAsid::StoreAsid(QStringLiteral("ASID-2"));
  EXPECT_EQ(TAsid::LoadAsid(), "ASID-1");
  TAsid::StoreAsid(QString());
  EXPECT_EQ(TAsid::LoadAsid(), "ASID-1");
}

TEST_F(InstallationId, FallsBackPlaceByPlace) {
  MachineUnwritable();
  TAsid::StoreAsid(QStringLiteral("ASID-SYS"));
  QFile system(TAsid::SystemFileName());
  ASSERT_TRUE(system.open(QIODevice::ReadOnly));
  // Enciphered exactly like a setting.
  EXPECT_EQ(TQivoRegistry::DecipherSetting(system.readAll()), "ASID-SYS");
  EXPECT_EQ(TAsid::LoadAsid(), "ASID-SYS");

  QFile::remove(TAsid::SystemFileName());
  SystemUnwritable();
  TAsid::StoreAsid(QStringLiteral("ASID-PROG"));
  EXPECT_TRUE(QFile::exists(TAsid::ProgramFolderFileName()));
  EXPECT_EQ(TAsid::LoadAsid(), "ASID-PROG");

  QFile::remove(TAsid::ProgramFolderFileName());
  ProgramUnwritable();
  TAsid::StoreAsid(QStringLiteral("ASID-USER"));
  EXPECT_EQ(TQivoRegistry::ReadAsid(false), "ASID-USER");
  EXPECT_EQ(TAsid::LoadAsid(), "ASID-USER");
}

TEST_F(InstallationId, NothingWritableRaises) {
  MachineUnwritable();
  SystemUnwritable();
  ProgramUnwritable();
  UserUnwritable();
  try {
    TAsid::StoreAsid(QStringLiteral("ASID-X"));
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unable to store ASID");
  }
}

TEST_F(InstallationId, TheFirstExistingPlaceDecides) {
  TQivoRegistry::WriteAsid(QStringLiteral("ASID-USER"), false);
  EXPECT_EQ(TAsid::LoadAsid(), "ASID-USER");
  // An existing system file that holds an empty text hides the user's identifier.
  QFile system(TAsid::SystemFileName());
  ASSERT_TRUE(system.open(QIODevice::WriteOnly));
  system.write(TQivoRegistry::EncipherSetting(QString()));
  system.close();
  EXPECT_EQ(TAsid::LoadAsid(), "");
  // A damaged one is an error, not a reason to look further.
  ASSERT_TRUE(system.open(QIODevice::WriteOnly));
  system.write("xx");
  system.close();
  EXPECT_THROW(TAsid::LoadAsid(), std::exception);
}

TEST_F(InstallationId, TheIdentifierFileIsItsUsersAloneAndReplacesALinkAtItsName) {
  MachineUnwritable();
  // A link planted at the file's name, leading to where no file is yet.
  const QString target = dir.filePath(QStringLiteral("elsewhere"));
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(TAsid::SystemFileName()).constData()),
            0);
  const mode_t saved = ::umask(0);
  TAsid::StoreAsid(QStringLiteral("ASID-SYS"));
  ::umask(saved);

  const QFileInfo written(TAsid::SystemFileName());
  EXPECT_FALSE(written.isSymLink());
  EXPECT_EQ(written.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
  EXPECT_EQ(TAsid::LoadAsid(), "ASID-SYS");
  EXPECT_FALSE(QFileInfo::exists(target));
}
