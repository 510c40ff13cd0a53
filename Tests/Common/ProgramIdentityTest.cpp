/*
 * Checks key text derivation, command line switches, message dialogs, the window caption, stored
 * identity texts, settings reads and file version data against fixed expected results. Much of
 * what these calls use is shared by the whole process, such as the configured key sequences, the
 * mode flags, the current file name and the recorded messages. Tests therefore set what they
 * depend on before the call, and several put it back afterwards. Dialogs are not answered by a
 * user: Messages() records what was shown and supplies queued answers.
 */
#include "AppMessages.h"
#include "ExeVersion.h"
#include "FieldStore.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>
#include <vector>

namespace {
// Gives the UTF-16 code units of a text, so that derived texts with characters above 127 can be
// compared as plain numbers.
std::vector<int> Codes(const QString& s) {
  std::vector<int> v;
  for (QChar c : s) v.push_back(c.unicode());
  return v;
}

// Runs a body with fixed derivation sequences, putting the configured ones back afterwards.
class DeriveKeyTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The configured values must be read before the next two lines overwrite them, or TearDown
    // would put the test sequences back and later tests would run on them.
    FSavedA = ProgramConfig::Value("Keys/DeriveKeyTextA");
    FSavedB = ProgramConfig::Value("Keys/DeriveKeyTextB");
    // The lengths matter as well as the contents: 10 characters here and 35 in the next sequence,
    // the same sizes the installed configuration is checked for.
    ProgramConfig::SetValue("Keys/DeriveKeyTextA", "ABCDEFGHIJ");
    ProgramConfig::SetValue("Keys/DeriveKeyTextB", "abcdefghijklmnopqrstuvwxyz012345678");
  }
  void TearDown() override {
    ProgramConfig::SetValue("Keys/DeriveKeyTextA", FSavedA);
    ProgramConfig::SetValue("Keys/DeriveKeyTextB", FSavedB);
  }
  QString FSavedA, FSavedB;
};
}  // namespace

TEST_F(DeriveKeyTextTest, KnownAnswers) {
  EXPECT_EQ(DeriveKeyText(""), "");
  // The result is 35 characters longer than the input: 9 give 44 codes here, and the 3 of "abc"
  // give 38 below. A changed code means that texts derived earlier no longer match.
  EXPECT_EQ(Codes(DeriveKeyText("123456782")),
            (std::vector<int>{143, 99, 65,  89,  105, 21,  45,  165, 3,   109, 213, 103, 125, 53,  115,
                              81,  9,  221, 121, 21,  125, 109, 9,   93,  9,   165, 13,  81,  125, 15,
                              199, 89, 143, 109, 115, 99,  171, 71,  203, 169, 13,  93,  199, 99}));
  EXPECT_EQ(
      Codes(DeriveKeyText("abc")),
      (std::vector<int>{171, 89,  199, 103, 69,  81, 35, 215, 249, 149, 125, 113, 125, 113, 199, 215, 65, 25,  191,
                        15,  203, 113, 249, 215, 3,  21, 59,  225, 15,  21,  213, 91,  59,  113, 209, 93, 249, 149}));
  // The same letters in another order must give another text, so a derivation that merely summed
  // the characters would fail here.
  EXPECT_NE(DeriveKeyText("abc"), DeriveKeyText("cba"));
  EXPECT_NE(DeriveKeyText("abc"), DeriveKeyText("acb"));
}

TEST_F(DeriveKeyTextTest, MissingOrShortSequenceIsAnError) {
  // Five characters instead of ten. The second sequence stays valid from SetUp, so the exception
  // can come only from this one.
  ProgramConfig::SetValue("Keys/DeriveKeyTextA", "short");
  EXPECT_THROW(DeriveKeyText("abc"), EProgramConfigError);
  ProgramConfig::SetValue("Keys/DeriveKeyTextA", "");
  EXPECT_THROW(DeriveKeyText("abc"), EProgramConfigError);
}

// Does not use the fixture, because it must see the sequences of the real configuration file.
// QIVO_CONFIG names that file when set; otherwise the test configuration path is used.
TEST(DeriveKeyTextConfig, InstalledSequencesHaveTheirLengths) {
  ProgramConfig::LoadFile(qEnvironmentVariable("QIVO_CONFIG", TestConfigPath()));
  EXPECT_EQ(ProgramConfig::Value("Keys/DeriveKeyTextA").size(), 10);
  EXPECT_EQ(ProgramConfig::Value("Keys/DeriveKeyTextB").size(), 35);
  EXPECT_EQ(DeriveKeyText("123456782").size(), 9 + 35);
}

TEST(CommandLine, Switches) {
  HelpdeskMode = HelpdeskStaffMode = true;
  VisionImpairedMode = false;
  // "-S" leaves helpdesk mode on, and the file name beside it is no obstacle, while "/s" below
  // turns off both helpdesk flags.
  ReadCommandLineSwitches(QStringList{"-S", "file.tax"});
  EXPECT_TRUE(HelpdeskMode);
  EXPECT_FALSE(VisionImpairedMode);
  ReadCommandLineSwitches(QStringList{"/s", "/v"});
  EXPECT_FALSE(HelpdeskMode);
  EXPECT_FALSE(HelpdeskStaffMode);
  EXPECT_TRUE(VisionImpairedMode);
  // The flag is global, so it is cleared for the tests that follow.
  VisionImpairedMode = false;
}

TEST(AppMessages, DialogTypesButtonsAndResults) {
  Messages().Clear();
  EXPECT_EQ(AppMessageDlg("q", DLG_CONFIRMATION, mbYesNo), mrYes);  // the first button is the default
  EXPECT_EQ(Messages().shown.back().type, mtCustom);
  EXPECT_EQ(Messages().shown.back().buttons, mbYesNo);
  Messages().answers = {mrNo};
  EXPECT_EQ(AppMessageDlg("q", DLG_WARNING, mbYesNoCancel), mrNo);
  EXPECT_EQ(Messages().shown.back().type, mtWarning);
  AppMessageDlg("e", DLG_ERROR, mbOK | mbHelp, 48);
  EXPECT_EQ(Messages().shown.back().type, mtError);
  EXPECT_EQ(Messages().shown.back().buttons, mbOK | mbHelp);
  EXPECT_EQ(Messages().shown.back().helpContext, 48);
  // Yes with OK is not shown as asked: the dialog falls back to a single OK button.
  AppMessageDlg("odd", DLG_INFORMATION, mbYes | mbOK);
  EXPECT_EQ(Messages().shown.back().buttons, mbOK);
  EXPECT_EQ(Messages().shown.back().type, mtInformation);
  Messages().answers = {mrIgnore};
  EXPECT_EQ(AppMessageDlg("a", DLG_ERROR, mbAbort | mbRetry | mbIgnore), mrIgnore);
  // An answer of mrNone is not passed on; the caller gets mrOk even though OK is not among the
  // buttons it asked for.
  Messages().answers = {mrNone};
  EXPECT_EQ(AppMessageDlg("x", DLG_ERROR, mbRetry | mbCancel), mrOk);

  Messages().Clear();
  // One queued answer serves one dialog. The first call uses it up, so the second gets the default
  // button.
  Messages().answers = {mrYes};
  EXPECT_TRUE(ConfirmWarning("Sure?"));
  EXPECT_EQ(Messages().shown.back().caption, "Warning");
  EXPECT_EQ(Messages().shown.back().defaultButton, mbNo);
  EXPECT_FALSE(ConfirmWarning("Sure?"));  // the default answers No
}

// The part before the bar steers the message and is not shown. "Error" with a text returns false,
// while "Error|" and an empty text show nothing and return true, so five calls leave three
// recorded messages.
TEST(AppMessages, ServiceMessages) {
  Messages().Clear();
  EXPECT_TRUE(ShowServiceMessage("Information Continue|Your return was received."));
  EXPECT_FALSE(ShowServiceMessage("Error|The service is closed."));
  EXPECT_TRUE(ShowServiceMessage("Error|"));
  EXPECT_TRUE(ShowServiceMessage("A plain text"));
  EXPECT_TRUE(ShowServiceMessage(""));
  EXPECT_EQ(Messages().Texts(), (QStringList{"Your return was received.", "The service is closed.", "A plain text"}));
  EXPECT_EQ(Messages().shown.front().type, mtWarning);
}

TEST(AppMessages, ExceptionsReachingTheEventLoopAreShown) {
  Messages().Clear();
  int released = 0;
  // The callback runs once for each handled exception, whatever its type, which gives the count of
  // 4 below.
  TQivoExceptionHandler::SetUpdateLockRelease([&] { ++released; });
  try {
    throw std::runtime_error("Invalid file format");
  } catch (...) {
    // Needs an exception in flight, so it has to be called inside the catch block.
    TQivoExceptionHandler::HandleCurrentException();
  }
  TQivoExceptionHandler::HandleException(std::make_exception_ptr(std::runtime_error("something odd")));
  TQivoExceptionHandler::HandleException(std::make_exception_ptr(std::runtime_error("I/O error 123")));
  // An int carries no message text, so it ends in the general message with code 0, as an
  // unrecognised text does.
  TQivoExceptionHandler::HandleException(std::make_exception_ptr(42));
  // The callback refers to the local counter and must be removed before this test returns.
  TQivoExceptionHandler::SetUpdateLockRelease(nullptr);
  EXPECT_EQ(released, 4);
  EXPECT_EQ(Messages().Texts(),
            (QStringList{"A problem has occurred. Please Try again. (Code:8818)",
                         "A problem has occurred. Please Try again. (Code:0)", "Unable to read from drive.",
                         "A problem has occurred. Please Try again. (Code:0)"}));
  for (const auto& m : Messages().shown) EXPECT_EQ(m.type, mtError);
}

TEST(ProgramIdentity, CaptionNamesAndSlots) {
  ResetFieldStoreForTest();
  QString caption;
  BuildMainCaption(false, caption);
  EXPECT_EQ(caption, "Qivo 2010");
  CurrentFileName = QStringLiteral("/home/me/Smith.tax");
  // The blanks around the date are dropped in the caption.
  SetFieldStr(1478, " 12/08/2010 ");
  SetFieldStr(1490, "10:15");
  SetFieldStr(1479, "ABC123");
  BuildMainCaption(true, caption);
  // The file name is global; it is cleared once the caption is built, so no later test sees it.
  CurrentFileName.clear();
  EXPECT_EQ(caption, "Qivo 2010 - /home/me/Smith.tax (Lodged on 12/08/2010 at 10:15.  Ref:ABC123)");

  // Leading blanks are skipped, letters are lower-cased and reading stops at the first other
  // character, so a text starting with a digit gives nothing.
  EXPECT_EQ(GetLeadingLetters("  QIVO2010 file"), "qivo");
  EXPECT_EQ(GetLeadingLetters("2010qivo"), "");
  EXPECT_EQ(ApplicationNameFromPrefix(" Qivo "), "Qivo 2010");
  EXPECT_EQ(ApplicationNameFromPrefix("other"), "Unknown application");

  SetESID("E1");
  // An empty value does not overwrite a stored one. The computer info text below follows the same
  // rule, and its flag selects one of two separate slots.
  SetESID("");
  EXPECT_EQ(GetESID(), "E1");
  SetComputerInfoText("plain", false);
  SetComputerInfoText("secret", true);
  SetComputerInfoText("", false);
  EXPECT_EQ(GetComputerInfoText(false), "plain");
  EXPECT_EQ(GetComputerInfoText(true), "secret");
  SetNonSSIDInfoText("n", true);
  EXPECT_EQ(GetNonSSIDInfoText(true), "n");
  EXPECT_EQ(GetNonSSIDInfoText(false), "");
}

TEST(ProgramIdentity, RegistryValues) {
  {
    // The value is written under a path with forward slashes and read back below with backslashes
    // and a leading one; both must reach the same entry. The block ends this handle before the
    // read.
    auto s = OpenSettings();
    s->setValue("SOFTWARE/ZRV/qivo/client/Internals", 1);
  }
  QVariant v;
  ReadRegistryValue("\\SOFTWARE\\ZRV\\qivo\\client", "Internals", v);
  EXPECT_EQ(v.toInt(), 1);
  // A name that is not stored leaves the variant invalid, which a caller can tell from a stored 0.
  QVariant missing;
  ReadRegistryValue("\\SOFTWARE\\ZRV\\qivo\\client", "Nothing", missing);
  EXPECT_FALSE(missing.isValid());
}

TEST(ExeVersion, OwnFileVersionAndHash) {
  const QString own = QCoreApplication::applicationFilePath();
  EXPECT_TRUE(TExeVersion::GetFileVersion(own).startsWith("2010."));
  EXPECT_FALSE(TExeVersion(own).LegalCopyright.isEmpty());
  QTemporaryDir dir;
  const QString other = dir.path() + "/other";
  {
    // The inner block closes the file, so its three bytes are on disk before the hash is taken.
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
  }
  EXPECT_EQ(TExeVersion::GetFileVersion(other), "");
  // The well-known MD5 of "abc", in lower-case hexadecimal. A file that cannot be read gives an
  // empty text instead of an exception.
  EXPECT_EQ(TExeVersion::GetFileHash(other), "900150983cd24fb0d6963f7d28e17f72");
  const QString hash = TExeVersion::GetFileHash(own);
  EXPECT_EQ(hash.size(), 32);
  EXPECT_EQ(hash, hash.toLower());
  EXPECT_EQ(TExeVersion::GetFileHash(dir.path() + "/missing"), "");
}
