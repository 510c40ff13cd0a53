// The program's configuration file is checked whole when it is loaded at start-up.

#include "ProgramConfig.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {
// The check is EXPECT and not ASSERT because ASSERT returns without a value, which a function
// returning the path cannot do. The text reaches the disk when f is destroyed on return, so the
// caller can load the file at once.
QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& text) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  return path;
}
}  // namespace

TEST(ProgramConfig, AnIncompleteFileIsRefusedAtStartUpNamingTheSetting) {
  QTemporaryDir dir;
  const QString loaded = ProgramConfig::FileName();
  const QString a = ProgramConfig::Value("Keys/DeriveKeyTextA");
  // The cases lean on this length: "ABCDEFGHIJ" has ten characters and passes for sequence A,
  // while "ABC" has three and is refused.
  ASSERT_EQ(a.size(), 10);
  const QByteArray b = "DeriveKeyTextB=" + QByteArray(35, 'b') + "\n";
  // An empty file lacks both sequences, and A is the one named. A key with nothing after "="
  // counts as lacking, not as having the wrong length.
  struct Case {
    const char* file;
    QByteArray text;
    QString message;  // %1: the file
  } cases[] = {
      {"empty.conf", "", "The configuration file %1 lacks the setting Keys/DeriveKeyTextA."},
      {"no-b.conf", "[Keys]\nDeriveKeyTextA=ABCDEFGHIJ\n",
       "The configuration file %1 lacks the setting Keys/DeriveKeyTextB."},
      {"blank-a.conf", "[Keys]\nDeriveKeyTextA=\n" + b,
       "The configuration file %1 lacks the setting Keys/DeriveKeyTextA."},
      {"short-a.conf", "[Keys]\nDeriveKeyTextA=ABC\n" + b,
       "The setting Keys/DeriveKeyTextA of the configuration file has the wrong length."},
  };
  for (const Case& c : cases) {
    const QString path = Write(dir, c.file, c.text);
    qputenv("QIVO_CONFIG", QFile::encodeName(path));
    try {
      ProgramConfig::Load();
      ADD_FAILURE() << c.file << " was accepted";
    } catch (const EProgramConfigError& e) {
      EXPECT_EQ(QString::fromStdString(e.what()), c.message.arg(path)) << c.file;
    }
    // The configuration loaded before stays.
    EXPECT_EQ(ProgramConfig::FileName(), loaded);
    EXPECT_EQ(ProgramConfig::Value("Keys/DeriveKeyTextA"), a);
  }
  // A complete file is taken: the program's own, with another sequence A.
  QFile own(loaded);
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  QByteArray complete = own.readAll();
  // The line breaks on both sides tie the match to the whole line. Were it not found, the text
  // would stay as it is and the last check of the value would fail.
  complete.replace("\nDeriveKeyTextA=" + a.toLatin1() + "\n", "\nDeriveKeyTextA=ABCDEFGHIJ\n");
  // The services' settings are checked the same way.
  QByteArray longName = complete;
  // One character put before the present value makes the name too long, with all other settings
  // intact.
  longName.replace("\nHeaderUserName=", "\nHeaderUserName=x");
  qputenv("QIVO_CONFIG", QFile::encodeName(Write(dir, "long-name.conf", longName)));
  EXPECT_THROW(ProgramConfig::Load(), EProgramConfigError);
  QByteArray noNamespace = complete;
  noNamespace.replace("\nNamespace=", "\nUnknown=");
  qputenv("QIVO_CONFIG", QFile::encodeName(Write(dir, "no-namespace.conf", noNamespace)));
  EXPECT_THROW(ProgramConfig::Load(), EProgramConfigError);
  const QString whole = Write(dir, "whole.conf", complete);
  qputenv("QIVO_CONFIG", QFile::encodeName(whole));
  ProgramConfig::Load();
  EXPECT_EQ(ProgramConfig::Value("Keys/DeriveKeyTextA"), "ABCDEFGHIJ");
  qunsetenv("QIVO_CONFIG");
  // The configuration is shared by the whole process, so the program's own file is loaded again,
  // by its path, before the temporary folder goes.
  ProgramConfig::LoadFile(loaded);
}
