// Help topics to help pages, and starting the help viewer.

#include "HelpLauncher.h"
#include "ProgramConfig.h"
#include "QtTestPrinters.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {
// Each entry serves a row of the TopicsToPages table: id 33 stands in both modules with different
// pages, 118 stands twice in one module, 7 has an empty url and 900 is in the cgt module alone. A
// changed entry changes the result expected there.
QDomDocument Mapping() {
  QDomDocument doc;
  doc.setContent(QStringLiteral(
      "<mapping>"
      "<module module=\"qivo\"><map id=\"33\" url=\"qivo/qivo_further-info_if-you-made-a-mistake.xml#33\"/>"
      "<map id=\"118\" url=\"qivo/qivo_contact us.xml#118\"/><map id=\"118\" url=\"qivo/second.xml\"/>"
      "<map id=\"7\" url=\"\"/></module>"
      "<module module=\"cgt\"><map id=\"33\" url=\"cgt/cgt_step-3_choice-calculator.xml#33\"/>"
      "<map id=\"900\" url=\"cgt/only-cgt.xml#900\"/></module>"
      "</mapping>"));
  return doc;
}

// One request as the starter received it, the program apart from its arguments, so that a test can
// see how a command line was split.
struct Started {
  QString program;
  QStringList arguments;
};

// No viewer process is started by these tests: the fixture puts its own starter in place, which
// records the request and answers with startSucceeds. That starter captures the fixture, so it
// must be taken out again before the fixture is gone.
struct HelpFixture : ::testing::Test {
  std::vector<Started> started;
  bool startSucceeds = true;
  // The starter that was in place before, kept from SetUp so that TearDown can put it back.
  THelpStarter viewer;
  void SetUp() override {
    Messages().Clear();
    viewer = SetHelpStarter([this](const QString& p, const QStringList& a) {
      started.push_back({p, a});
      return startSucceeds;
    });
  }
  // A command can come from the user's settings or from the program's configuration, so both are
  // emptied. A command left in either would reach the next test, and
  // NoViewerInstalledIsSaidPlainly needs both to be without one.
  void TearDown() override {
    SetHelpStarter(viewer);
    OpenSettings()->remove(QStringLiteral("Help"));
    ProgramConfig::SetValue(QStringLiteral("Help/Command"), QString());
    Messages().Clear();
  }
};
}  // namespace

// An id is looked up in the module asked for, and hmAllModules finds it in whichever module has
// it. Thus 900 asked of hmQivo gives that module's default page, although cgt maps it, while
// hmAllModules gives the cgt page.
TEST(HelpMapping, TopicsToPages) {
  const QDomDocument doc = Mapping();
  const QString qivoDefault = "help/frames.html?p=qivo/qivo_welcome_copyright-notice.xml&s=client";
  struct Case {
    const char* id;
    int module;
    QString url;
  } cases[] = {
      {"33", hmQivo, "help/frames.html?p=qivo/qivo_further-info_if-you-made-a-mistake.xml#33&s=client"},
      {"33", hmAllModules, "help/frames.html?p=qivo/qivo_further-info_if-you-made-a-mistake.xml#33&s=client"},
      {"33", hmCGT, "help/frames.html?p=cgt/cgt_step-3_choice-calculator.xml#33&s=client"},
      {"", hmCGT, "help/frames.html?p=cgt/cgt_copyright-notice.xml&s=client"},
      {"", hmQivo, qivoDefault},
      {"404", hmQivo, qivoDefault},  // not mapped: the module's default page
      {"404", hmAllModules, ""},     // mapped nowhere
      {"900", hmAllModules, "help/frames.html?p=cgt/only-cgt.xml#900&s=client"},
      {"900", hmQivo, qivoDefault},
      {"118", hmQivo, "help/frames.html?p=qivo/qivo_contact us.xml#118&s=client"},  // the first wins
      {"7", hmQivo, ""},                                                            // mapped to an empty page
  };
  for (const Case& c : cases) {
    // A starting text other than empty shows that the rows expecting "" had their url cleared, not
    // merely left alone.
    QString url = "unchanged";
    GetHelpURLFrom(doc, c.id, c.module, url);
    EXPECT_EQ(url, c.url) << c.id << " " << c.module;
  }
  // Without a mapping document the url is left as it was, unlike an id mapped nowhere, which
  // empties it.
  QString url = "unchanged";
  GetHelpURLFrom(QDomDocument(), "33", hmQivo, url);
  EXPECT_EQ(url, "unchanged");
}

// The argument is "HS" and the page between "p=" and "&s=client". A blank becomes %20 but the
// "#33" of an anchor stays as it is, and an empty address gives "HS" alone.
TEST(HelpMapping, ViewerArgument) {
  EXPECT_EQ(HelpViewerArgument("help/frames.html?p=qivo/qivo_further-info_if-you-made-a-mistake.xml#33&s=client"),
            "HSqivo/qivo_further-info_if-you-made-a-mistake.xml#33");
  EXPECT_EQ(HelpViewerArgument("help/frames.html?p=qivo/a b.xml&s=client"), "HSqivo/a%20b.xml");
  EXPECT_EQ(HelpViewerArgument(""), "HS");
}

TEST_F(HelpFixture, NoViewerInstalledIsSaidPlainly) {
  ShowHelpTopic("33", hmQivo);
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(Messages().Texts().first(), "No help viewer is installed. The help pages cannot be shown.");
}

TEST_F(HelpFixture, ConfiguredCommandGetsThePage) {
  // "%1" marks the place of the page among the arguments. The empty topic asked of hmCGT makes
  // that page the module's default one.
  ProgramConfig::SetValue("Help/Command", "/usr/bin/qivo-help --page %1");
  ShowHelpTopic("", hmCGT);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, "/usr/bin/qivo-help");
  EXPECT_EQ(started[0].arguments, (QStringList{"--page", "HScgt/cgt_copyright-notice.xml"}));

  // The user's own setting comes first; without "%1" the page is the last argument. A page
  // with blanks or shell characters stays one argument.
  OpenSettings()->setValue("Help/Command", "\"/opt/my viewer/run\" -x");
  ShowHelpTopic("", hmQivo);
  ASSERT_EQ(started.size(), 2u);
  // The quotes hold the path with its blank together as the program and are not part of it.
  EXPECT_EQ(started[1].program, "/opt/my viewer/run");
  EXPECT_EQ(started[1].arguments, (QStringList{"-x", "HSqivo/qivo_welcome_copyright-notice.xml"}));

  // From here the starter answers false. The message must name the program alone, without its
  // "-x".
  startSucceeds = false;
  ShowHelp("562");
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(Messages().Texts().first(),
            "The help viewer \"/opt/my viewer/run\" could not be started. The help pages cannot be shown.");
}

// A help command in a settings file that someone else could have written is never started: the
// user is told why, and a viewer the program's own configuration names is used from then on.
TEST_F(HelpFixture, ACommandFromASettingsFileOthersCouldWriteIsRefused) {
  // A usable viewer is configured from the start, so the empty list after the first call shows
  // that a refusal ends that call and does not go on to the next command.
  ProgramConfig::SetValue("Help/Command", "/usr/bin/qivo-help %1");
  const QString ini = SettingsFolder() + QStringLiteral("/qivo.ini");
  OpenSettings()->setValue("Help/Command", "/tmp/planted %1");
  // The mode is changed after the value is written because chmod needs the file to exist. 0666
  // lets group and others write to it.
  ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0666), 0);
  ShowHelpTopic("33", hmQivo);
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(Messages().Texts().first(),
            QStringLiteral("The help command in your settings file (%1) was not used and has been removed: someone "
                           "other than you could change that file. Set it again if you want it. The help pages "
                           "cannot be shown.")
                .arg(QDir::toNativeSeparators(ini)));
  // Nothing is set again before this second call: the refused command is gone from the settings,
  // so the configured one is reached.
  ShowHelpTopic("33", hmQivo);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, "/usr/bin/qivo-help");
}
