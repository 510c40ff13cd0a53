// The update screens in the interview frame: the check of screen 50 against the stand-in's
// update site, started from the reminder (51) or from the menu, and the notices 52 and 53.

#include "ScreenTestSupport.h"

#include "OfficeStandIn.h"
#include "ProgramConfig.h"
#include "ScreenKit.h"
#include "UpdateManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

constexpr const char* kSite = "/content/downloads/qivo2010";

class UpdateScreensTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    ASSERT_NE(office.Start(), 0);
    ProgramConfig::SetValue("Services/TrustedCAFile", SharedTestPki().TrustedCAFile());
    ProgramConfig::SetValue("Services/CertificatePins", QString());
    ProgramConfig::SetValue("Services/TimeoutMs", "5000");
    ProgramConfig::SetValue("Updates/Site", office.Url(kSite));
    ProgramConfig::SetValue("Updates/DownloadFolder", dir.filePath("downloads"));
    // A return file in the documents folder, so that the welcome screen (0) is shown as itself.
    ASSERT_TRUE(QDir(home.path()).mkpath("Documents"));
    QFile tax(home.filePath("Documents/A.TAX"));
    ASSERT_TRUE(tax.open(QIODevice::WriteOnly));
  }
  void TearDown() override {
    ProgramConfig::SetValue("Updates/Site", QString());
    ProgramConfig::SetValue("Updates/DownloadFolder", QString());
    ScreenTest::TearDown();
  }
  void Publish(const QByteArray& package, const QByteArray& digestOf) {
    office.AddFile(QString(kSite) + "/p.bin", package, "application/octet-stream");
    const QString digest = QCryptographicHash::hash(digestOf, QCryptographicHash::Sha256).toHex();
    office.AddFile(QString(kSite) + "/qivoupdate.txt",
                   QString("QIVO, qivo, 1, 2099.0.0.1, %1, p.bin, %2\r\n").arg(package.size()).arg(digest).toUtf8(),
                   "text/plain");
  }
  QString Saved() const { return dir.filePath("downloads/p.bin"); }

  QTemporaryDir dir;
  TOfficeStandIn office;
};

const QString kQuestion = "Updates are available for your system.\rDo you wish to download them from the ZRV?";

TEST_F(UpdateScreensTest, FromTheReminderTheUserIsAskedAndToldWhereTheCheckedUpdateIs) {
  Publish("package bytes", "package bytes");
  Jump(51);
  Messages().answers = {mrYes};
  Click(frame->CurrentScreen()->findChild<QPushButton*>("CheckForUpdatesBtn"));
  Settle();
  ASSERT_EQ(Messages().Texts().size(), 2) << Messages().Texts().join("\n").toStdString();
  EXPECT_EQ(Messages().Texts().at(0), kQuestion);
  EXPECT_TRUE(Messages().Texts().at(1).contains(QDir::toNativeSeparators(Saved())));
  QFile saved(Saved());
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "package bytes");
  // The update is not installed: the notice of screen 53 follows, out of the history.
  EXPECT_EQ(CurrentScreenNo, 53);
  EXPECT_EQ(ScreenHistory.last(), 51);
  // Next goes on without it; from the reminder that is the choice of return file.
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 0);
}

TEST_F(UpdateScreensTest, DecliningTheDownloadLeadsToTheNoticeWithNothingSaved) {
  Publish("package bytes", "package bytes");
  Jump(51);
  Messages().answers = {mrNo};
  // While the question is asked, screen 50 says what it does: a heading over its sentence.
  QString checking;
  Messages().onShow = [&](const TMessageRequest&) {
    if (auto* shown = qobject_cast<TKitScreen*>(frame->CurrentScreen()); shown && CurrentScreenNo == 50)
      checking = shown->TextLabel(0)->GetPlainText();
  };
  Click(frame->CurrentScreen()->findChild<QPushButton*>("CheckForUpdatesBtn"));
  Settle();
  Messages().onShow = nullptr;
  EXPECT_TRUE(checking.startsWith("Checking for updates qivo will now check the ZRV's web site"))
      << checking.toStdString();
  EXPECT_EQ(Messages().Texts(), QStringList{kQuestion});
  EXPECT_EQ(CurrentScreenNo, 53);
  // The notice says what is true: nothing waits for the update, and the services ask for it
  // themselves where they need it (screen 52).
  auto* notice = qobject_cast<TKitScreen*>(frame->CurrentScreen());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->TextLabel(1)->GetPlainText(),
            "An update to qivo exists and has not been installed. You can go on without it. If the ZRV needs the "
            "update before you verify your identity, pre-fill or lodge your return, qivo will tell you then and offer "
            "it again.");
  EXPECT_FALSE(QFile::exists(Saved()));
  EXPECT_TRUE(office.RequestsOf(QString()).size() == 1);  // the control file only
}

TEST_F(UpdateScreensTest, AFailedCheckShowsOneErrorAndReturnsToTheWelcomeScreen) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QString error;
  };
  const std::vector<Case> cases = {
      {"wrong checksum", [&] { Publish("package bytes", "other bytes"); },
       "Error checking web updates: \rDownloaded file p.bin does not match its checksum so deleted"},
      {"no update site", [&] { ProgramConfig::SetValue("Updates/Site", QString()); },
       "Error checking web updates: \rNo update site is configured."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    Jump(0);  // from the menu the check does not ask first
    Messages().Clear();
    frame->ShowUpdateScreen();
    Settle();
    Settle();
    EXPECT_EQ(Messages().Texts(), QStringList{c.error});
    EXPECT_EQ(CurrentScreenNo, 0);
    EXPECT_FALSE(QFile::exists(Saved()));
  }
}

TEST_F(UpdateScreensTest, NothingNewIsSaidPlainly) {
  office.AddFile(QString(kSite) + "/qivoupdate.txt", "// nothing published\r\n", "text/plain");
  Jump(51);
  Click(frame->CurrentScreen()->findChild<QPushButton*>("CheckForUpdatesBtn"));
  Settle();
  EXPECT_EQ(Messages().Texts(), QStringList{"There are no updates available for your system."});
  EXPECT_EQ(CurrentScreenNo, 0);
}

TEST_F(UpdateScreensTest, TheRefusalNoticeGoesOnToTheCheck) {
  ProgramConfig::SetValue("Updates/Site", QString());
  Jump(52);
  EXPECT_EQ(ShownName(), "TfrmProceedWithPatching");
  Click(frame->BtnNext);
  Settle();
  // The check ran (and found no site) from screen 50.
  EXPECT_EQ(Messages().Texts(), QStringList{"Error checking web updates: \rNo update site is configured."});
  EXPECT_EQ(CurrentScreenNo, 0);
  EXPECT_FALSE(ScreenHistory.contains(52));
}

}  // namespace
