// The update control file, the engine and the manager against the stand-in's update site.

#include "StandInFixture.h"

#include "DownloadFileDetails.h"
#include "UpdateManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// The record starts at its defaults, so a field that ParseLine leaves alone shows its default. The
// checks on comment lines and empty lines depend on this.
TDownloadFileDetails Parse(const QString& line) {
  TDownloadFileDetails r;
  TInternetUpdateControlFileHandler::ParseLine(line, r);
  return r;
}

// The digest comes out as 64 lower-case hex characters, the same form in which the parser keeps
// the seventh field of a line.
QString Sha(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace

TEST(UpdateControlFile, LinesBecomeRecords) {
  const TDownloadFileDetails r = Parse("Product update, app.exe, 1, 1.0.1.5, 123456, patch.msi");
  EXPECT_EQ(r.Description, "Product update");
  EXPECT_EQ(r.TargetFile, "app.exe");
  EXPECT_EQ(r.Column3, 1);
  // A version is packed in two halves of 16 bits a part: 1.0 gives 1 << 16 | 0 = 0x00010000, and
  // 1.5 gives 1 << 16 | 5 = 0x00010005.
  EXPECT_EQ(r.ServerVersionMS, 0x00010000);
  EXPECT_EQ(r.ServerVersionLS, 0x00010005);
  EXPECT_EQ(r.Size, 123456);
  EXPECT_EQ(r.SourceFile, "patch.msi");
  EXPECT_TRUE(r.Sha256.isEmpty());

  // The character after each comma is skipped, whatever it is.
  const TDownloadFileDetails tight = Parse("a,b,c");
  // Here the skipped character is the value itself: b is lost after the first comma and c after
  // the second, so the target file is empty and the number is 0.
  EXPECT_EQ(tight.Description, "a");
  EXPECT_EQ(tight.TargetFile, "");
  EXPECT_EQ(tight.Column3, 0);

  // The rest of this line would make a valid record. Only the two slashes at its start keep it
  // from being read, and the record stays as empty as that of an empty line.
  EXPECT_TRUE(Parse("// QIVO, qivo, 1, 9.9.9.9, 1, x.bin").Description.isEmpty());
  EXPECT_TRUE(Parse("").Description.isEmpty());
  // A size that is not a number reads as 0 and does not reject the line, and a text longer than
  // 255 characters is cut to 255.
  EXPECT_EQ(Parse("d, t, x, 1.2.3.4, big, s").Size, 0);
  EXPECT_EQ(Parse(QString(300, 'a')).Description.size(), 255);

  const QString digest(64, 'A');
  // The digest is stored in lower case whatever the control file uses. A seventh field that is not
  // a digest is dropped, which leaves the record looking like one that had none.
  EXPECT_EQ(Parse("QIVO, qivo, 1, 1.2.3.4, 10, p.bin, " + digest).Sha256, digest.toLower());
  EXPECT_TRUE(Parse("QIVO, qivo, 1, 1.2.3.4, 10, p.bin, nothex").Sha256.isEmpty());
}

// A line of the largest size the reader takes: its fields are read once each, the commas beyond
// the seventh field are not looked at (ServicesBench measures the time).
TEST(UpdateControlFile, AVeryLongLineIsReadAsItsFields) {
  const QString digest(64, 'b');
  // 1 << 20 is 1,048,576 commas, all of them after the digest, so a reader that split the whole
  // line would make over a million parts for seven fields.
  const QString line = "QIVO, qivo, 1, 1.2.3.4, 10, p.bin, " + digest + ", " + QString(1 << 20, QLatin1Char(','));
  const TDownloadFileDetails r = Parse(line);
  EXPECT_EQ(r.Description, "QIVO");
  EXPECT_EQ(r.SourceFile, "p.bin");
  EXPECT_EQ(r.Sha256, digest);
  // The first comma ends the description at once, so it is empty. The next line has no comma at
  // all, and its million characters are cut to 255.
  EXPECT_TRUE(Parse(QString(1 << 20, QLatin1Char(','))).Description.isEmpty());
  EXPECT_EQ(Parse(QString(1 << 20, QLatin1Char('d'))).Description, QString(255, QLatin1Char('d')));
}

TEST(UpdateControlFile, VersionsParseAndPrint) {
  struct Case {
    const char* text;
    qint32 ms, ls;
    const char* printed;
  };
  // Commas separate the parts as well as dots do. With three parts the first half is kept and the
  // second becomes -1, which prints as 0.0, so 1.2.3 prints as 1.2.0.0. With two parts, or a first
  // part that is no number, both halves are -1 and the text is 0.0.0.0.
  for (const Case& c :
       {Case{"1.2.3.4", 0x00010002, 0x00030004, "1.2.3.4"}, Case{"1,2,3,4", 0x00010002, 0x00030004, "1.2.3.4"},
        Case{"1.2.3", 0x00010002, -1, "1.2.0.0"}, Case{"1.2", -1, -1, "0.0.0.0"}, Case{"x.2.3.4", -1, -1, "0.0.0.0"},
        Case{"2010.1.0.7", 2010 << 16 | 1, 7, "2010.1.0.7"}}) {
    // Both halves start at 0, so an expected -1 must have been written by ParseVersion and cannot
    // be left over from the start.
    qint32 ms = 0, ls = 0;
    ParseVersion(QString::fromLatin1(c.text), ms, ls);
    EXPECT_EQ(ms, c.ms) << c.text;
    EXPECT_EQ(ls, c.ls) << c.text;
    EXPECT_EQ(VersionToText(ms, ls), QString::fromLatin1(c.printed)) << c.text;
  }
}

// The steps build on each other: the records are added, FillLocalVersions gives the program's own
// records the running version, and RemoveNotNewer compares against it. Of the six records,
// same.bin is equal and older.bin is lower, noversion.bin has a version of only two parts, and
// foreign.bin falls to the description filter although its version is the highest.
TEST(UpdateControlFile, OnlyNewerRecordsOfTheProgramRemain) {
  TInternetUpdateControlFileHandler h;
  h.Add(Parse("QIVO, qivo, 1, 2010.1.0.0, 10, same.bin"));
  h.Add(Parse("QIVO, QIVO, 1, 2010.1.0.1, 10, newer.bin"));
  h.Add(Parse("QIVO, qivo, 1, 2009.9.0.0, 10, older.bin"));
  h.Add(Parse("QIVO, other, 1, 1.0.0.0, 10, other.bin"));
  h.Add(Parse("QIVO, other, 1, 1.0, 10, noversion.bin"));
  h.Add(Parse("Something else, qivo, 1, 9999.0.0.0, 10, foreign.bin"));
  h.FillLocalVersions(QStringLiteral("/opt/qivo/qivo"), QStringLiteral("2010.1.0.0"));
  EXPECT_EQ(h.Items()[0].LocalVersionText, "2010.1.0.0");
  // The first record's target file is the name of the running program, so it gets a local version
  // and state 2. The fourth names another file and stays at 0.
  EXPECT_EQ(h.Items()[0].LocalState, 2);
  EXPECT_EQ(h.Items()[3].LocalState, 0);
  // The filter is in lower case and the descriptions in upper case, so the match must ignore case
  // or nothing would be left.
  h.FilterByDescription(QStringLiteral("qivo"));
  h.RemoveNotNewer();
  QStringList kept;
  for (const TDownloadFileDetails& r : h.Items()) kept << r.SourceFile;
  // other.bin stays without a local version to compare with: its own version parses, and that is
  // enough.
  EXPECT_EQ(kept, (QStringList{"newer.bin", "other.bin"}));

  // Another program file: no record gets a local version; every parsable version stays.
  TInternetUpdateControlFileHandler other;
  other.Add(Parse("QIVO, qivo, 1, 2010.1.0.0, 10, same.bin"));
  // The record is the one dropped above as not newer. It stays here because the program's file
  // name is qivo-tests, which does not match its target file qivo.
  other.FillLocalVersions(QStringLiteral("/opt/qivo/qivo-tests"), QStringLiteral("2010.1.0.0"));
  other.RemoveNotNewer();
  EXPECT_EQ(other.Count(), 1);
}

TEST(UpdateEngine, PlaceholdersAndNames) {
  TWebUpdate_Custom engine;
  // Slashes at the end are cut before comparing, but the length check keeps a temporary folder
  // that is the root itself from becoming empty.
  QString tmp = QDir::tempPath();
  while (tmp.size() > 1 && tmp.endsWith('/')) tmp.chop(1);
  // The placeholder is found in either case and the separator after it is left as written. An
  // unknown name in braces stays in the text, at the start or further on.
  EXPECT_EQ(engine.ConvertPrefix("{TMP}\\x.txt"), tmp + "\\x.txt");
  EXPECT_EQ(engine.ConvertPrefix("{tmp}/a{FOO}b"), tmp + "/a{FOO}b");
  EXPECT_EQ(engine.ConvertPrefix("{FOO}/x"), "{FOO}/x");
  EXPECT_EQ(StripPath("http://h/a\\b/c.bin"), "c.bin");
  // A package name becomes a file name in the download folder, so separators, spaces, a semicolon,
  // a leading dot, an empty name and one of 129 characters are all refused.
  const QStringList bad = {"", ".", "..", ".hidden", "a/b", "a b", "x;rm", QString(129, QLatin1Char('a'))};
  for (const QString& name : bad) EXPECT_FALSE(IsSafePackageName(name)) << name.toStdString();
  EXPECT_TRUE(IsSafePackageName("qivo2010-1.0.1+patch_2.tar.gz"));
}

TEST(UpdateEngine, ProgressTexts) {
  QString file, time;
  // Starting at -1 shows that the function writes the percentage itself.
  int percent = -1;
  // A quarter of 4 MB in 10 s: 40 s in all, 30 s left.
  DownloadProgressTexts("p.bin", 1024 * 1024, 4 * 1024 * 1024, 10000, file, time, percent);
  EXPECT_EQ(percent, 25);
  EXPECT_EQ(file, "Downloading file : p.bin ( 25% )");
  EXPECT_EQ(time, "Estimated time left 30 sec ( 1,024KB of 4,096KB )");
  // With no total size and no time passed there is nothing to divide by: the percentage is 0 and
  // the numbers are left out of the text.
  DownloadProgressTexts("p.bin", 0, 0, 0, file, time, percent);
  EXPECT_EQ(percent, 0);
  EXPECT_EQ(time, "Estimated time left  ( KB of KB )");
}

// ---- a check against the stand-in's update site ---------------------------------------------------

class UpdateCheckTest : public TServiceFixture {
 protected:
  void SetUp() override {
    TServiceFixture::SetUp();
    downloads = dir.filePath("downloads");
    ProgramConfig::SetValue("Updates/Site", office->Url(kSite));
    ProgramConfig::SetValue("Updates/DownloadFolder", downloads);
  }
  static constexpr const char* kSite = "/content/downloads/qivo2010";
  // A test may call this again to put another list at the same address.
  void Publish(const QString& controlLines) {
    office->AddFile(QString(kSite) + "/qivoupdate.txt", controlLines.toUtf8(), "text/plain");
  }
  // The version 2099.1.0.0 keeps the record from being dropped as not newer. Size and digest come
  // from the content unless a digest is passed, which lets a test publish a wrong one. Name and
  // digest go into one arg call, so a percent sign in the name is not taken for a place to fill.
  QString Line(const QString& name, const QByteArray& content, const QString& digest = {}) {
    return QString("QIVO, qivo, 1, 2099.1.0.0, %1, %2, %3\r\n")
        .arg(content.size())
        .arg(name, digest.isEmpty() ? Sha(content) : digest);
  }
  // One check as the update screen runs it; the statuses and the count of kept packages.
  int Check(bool cancel = false) {
    TUpdateManager m;
    m.SetSiteAddress(ConfiguredUpdateSite());
    m.SetControlFile(ConfiguredUpdateControlFile());
    m.DescriptionFilter = "QIVO";
    m.DownloadFolder = UpdateDownloadFolder();
    // Each status is kept as its code, a colon and its text, so one string comparison checks both.
    // The callbacks are set before Run because they are called during it.
    m.OnStatus = [&](const QString& text, int code, int) { statuses << QString::number(code) + ":" + text; };
    m.OnNoUpdates = [&](bool, bool&) { noUpdates = true; };
    // The cancel request comes from inside the download, at its first progress report, and so
    // reaches a transfer already under way.
    m.OnFileProgress = [&](const QString&, qint64, qint64) {
      if (cancel) m.RequestCancel();
    };
    // The value -1 remains if OnCheckDone is never called, which tells a check that did not finish
    // from one that kept 0 packages.
    int count = -1;
    m.OnCheckDone = [&](int n) { count = n; };
    m.Run();
    return count;
  }
  // Code 3 marks the ordinary messages, a cancelled download among them. Whatever has another code
  // counts as a failure.
  QStringList Failures() const {
    QStringList out;
    for (const QString& s : statuses)
      if (!s.startsWith("3:")) out << s;
    return out;
  }
  // Hidden files are listed too, so a temporary file left under a dotted name would be noticed. A
  // folder that does not exist gives an empty list.
  QStringList DownloadedNames() const { return QDir(downloads).entryList(QDir::Files | QDir::Hidden); }

  QString downloads;
  // The statuses add up over the checks of one test, so a test that runs several and compares them
  // has to clear the list in between.
  QStringList statuses;
  bool noUpdates = false;
};

TEST_F(UpdateCheckTest, AVerifiedPackageIsSavedInTheDownloadFolder) {
  const QByteArray package = QByteArray(200000, 'p') + "end";
  office->AddFile(QString(kSite) + "/qivo2010-patch1.tar.gz", package, "application/octet-stream");
  // The list opens with a comment line and another product's record. Neither may count, so the
  // check must end with exactly one package.
  Publish("// the office's update list\r\nOther product, x, 1, 9.9.9.9, 1, x.bin, " + QString(64, '0') + "\r\n" +
          Line("qivo2010-patch1.tar.gz", package));
  EXPECT_EQ(Check(), 1);
  EXPECT_TRUE(Failures().isEmpty()) << Failures().join("\n").toStdString();
  EXPECT_TRUE(statuses.contains("3:Download complete qivo2010-patch1.tar.gz"));
  EXPECT_EQ(DownloadedNames(), QStringList{"qivo2010-patch1.tar.gz"});
  QFile saved(downloads + "/qivo2010-patch1.tar.gz");
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), package);
  // Saved as data: nobody may run it by accident.
  EXPECT_FALSE(saved.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
}

// A verified package and the folders made for it are the user's alone whatever the umask; a link
// planted at the package's name is replaced, and what it points to is left as it was.
TEST_F(UpdateCheckTest, APackageIsTheUsersAloneAndNeverWrittenThroughALink) {
  const QByteArray package = "package";
  office->AddFile(QString(kSite) + "/p.tar.gz", package, "application/octet-stream");
  Publish(Line("p.tar.gz", package));
  // lstat looks at the link itself and does not follow it, so a link still in place would not pass
  // with its target's mode. A missing path gives 0, which matches none of the expected modes.
  const auto modeOf = [](const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
  };
  // Under umask 0 the system takes no permission bits away, so the expected modes can only come
  // from the program.
  for (const mode_t mask : {mode_t{022}, mode_t{0}}) {
    SCOPED_TRACE(::testing::Message() << "umask " << std::oct << mask);
    const mode_t saved = ::umask(mask);
    // Each pass has its own folders, named by the mask in octal: u22/updates and u0/updates.
    // Neither level exists yet, so the check has to make both, and the modes of both are tested.
    downloads = dir.filePath(QStringLiteral("u%1/updates").arg(mask, 0, 8));
    ProgramConfig::SetValue("Updates/DownloadFolder", downloads);
    const QString target = dir.filePath(QStringLiteral("victim%1").arg(mask, 0, 8));
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("keep");
    victim.close();
    const int first = Check();
    // Again, over a link planted at the package's name.
    ASSERT_TRUE(QFile::remove(downloads + "/p.tar.gz"));
    // symlink fails if the name is taken, so the package of the first check has to be removed
    // before the link can be planted.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(downloads + "/p.tar.gz").constData()),
              0);
    const int second = Check();
    ::umask(saved);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("u%1").arg(mask, 0, 8))), 0700u);
    EXPECT_EQ(modeOf(downloads), 0700u);
    EXPECT_EQ(modeOf(downloads + "/p.tar.gz"), 0600u);
    QFile saved2(downloads + "/p.tar.gz");
    ASSERT_TRUE(saved2.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved2.readAll(), package);
    // Had the second download been written through the link, this file would now hold the
    // package's bytes.
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "keep");
    victim.close();
  }
}

TEST_F(UpdateCheckTest, EachFaultGivesOneFailureAndLeavesNothingHalfWritten) {
  // These bytes stand in the folder as p.bin before each case, and a failed download of the same
  // name must not touch them.
  const QByteArray good = "the good package of last week";
  const QByteArray package = QByteArray(5000, 'n');
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QString failure;
  };
  // The address is taken while the server still exists, because the last case destroys it before
  // its message is compared.
  const QString controlUrl = office->Url(QString(kSite) + "/qivoupdate.txt");
  const std::vector<Case> cases = {
      {"wrong checksum",
       [&] {
         office->AddFile(QString(kSite) + "/p.bin", package, "application/octet-stream");
         // The size is right and only the digest is of other bytes, so the size check passes and
         // the checksum check must catch it.
         Publish(Line("p.bin", package, Sha("something else")));
       },
       "10:Downloaded file p.bin does not match its checksum so deleted"},
      {"wrong size",
       [&] {
         // The file served has 5001 bytes and the control file says 5000.
         office->AddFile(QString(kSite) + "/p.bin", package + "x", "application/octet-stream");
         Publish(Line("p.bin", package));
       },
       "10:Downloaded file p.bin not correct size so deleted"},
      {"truncated",
       [&] {
         // The reply announces 5000 bytes and ends after 1000. That counts as a failed download
         // with code 2, not as a package of the wrong size with code 10.
         office->AddTruncatedFile(QString(kSite) + "/p.bin", package.left(1000), package.size());
         Publish(Line("p.bin", package));
       },
       "2:Cannot download update file p.bin"},
      {"missing package", [&] { Publish(Line("missing.bin", package)); }, "2:Cannot download update file missing.bin"},
      {"no digest",
       [&] {
         // The file is there and its size is right, but without a digest it cannot be verified, so
         // it is refused.
         office->AddFile(QString(kSite) + "/p.bin", package, "application/octet-stream");
         Publish(QString("QIVO, qivo, 1, 2099.1.0.0, %1, p.bin\r\n").arg(package.size()));
       },
       "2:Cannot download update file p.bin"},
      {"a path outside the folder",
       [&] {
         // The name is two dots, which IsSafePackageName refuses.
         office->AddFile(QString(kSite) + "/../p.bin", package, "application/octet-stream");
         Publish(Line("..", package));
       },
       "2:Cannot download update file .."},
      {"an html page for the control file",
       [&] {
         // The page contains the product's name, so it must be refused as a page and not searched
         // for records.
         office->AddFile(QString(kSite) + "/qivoupdate.txt",
                         "<html><head><title>Sign in</title></head><body>QIVO, qivo</body></html>", "text/html");
       },
       "2:Update control file not found at " + controlUrl},
      {"the server is down",
       [&] {
         Publish(Line("p.bin", package));
         office.reset();
       },
       "2:Update control file not found at " + controlUrl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!office) {
      office = std::make_unique<TOfficeStandIn>();
      ASSERT_NE(office->Start(), 0);
      ProgramConfig::SetValue("Updates/Site", office->Url(kSite));
    }
    // The folder is rebuilt for each case with the old package alone in it, so whatever else is
    // found afterwards was left by this check.
    QDir(downloads).removeRecursively();
    QDir().mkpath(downloads);
    QFile old(downloads + "/p.bin");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(good);
    old.close();
    statuses.clear();
    c.arrange();
    EXPECT_EQ(Check(), 0);
    EXPECT_EQ(Failures(), QStringList{c.failure});
    // One name means that no partial or temporary file was left beside the old package.
    EXPECT_EQ(DownloadedNames(), QStringList{"p.bin"});
    QFile kept(downloads + "/p.bin");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), good);
    // This is the folder above the downloads, where a name that climbs out would have put the
    // file.
    EXPECT_FALSE(QFile::exists(dir.filePath("p.bin")));
  }
}

// Every download is held to the configured cap, whatever the control file or the server says
// of its size: reading stops as the cap is passed, and the package is reported as not downloaded.
TEST_F(UpdateCheckTest, APackageIsNeverReadPastTheCap) {
  constexpr qint64 kCap = 64 * 1024;
  ProgramConfig::SetValue("Services/MaxReplyBytes", QString::number(kCap));
  const QByteArray package = QByteArray(1024 * 1024, 'b');  // sixteen times the cap
  const QString path = QString(kSite) + "/big.bin";
  // The digest is the true one in every case, so the size alone decides the result.
  const auto declaring = [&](qint64 size) {
    return QString("QIVO, qivo, 1, 2099.1.0.0, %1, big.bin, %2\r\n").arg(size).arg(Sha(package));
  };
  struct Case {
    const char* name;
    qint64 declared;   // in the control file
    qint64 announced;  // the reply's Content-Length; 0: the package's own (the last case only)
    QString failure;
    // The lower of the declared size and the cap applies: a declared 1000 bytes stops the reading
    // at 1000, while 1,048,576 or 1.5 GB stops it at 65,536.
    qint64 limit;  // the most that may be read
  } const cases[] = {
      {"its true size", package.size(), 0, "2:Cannot download update file big.bin", kCap},
      {"1.5 GB", 1536LL * 1024 * 1024, 0, "2:Cannot download update file big.bin", kCap},
      {"less than it is", 1000, 0, "10:Downloaded file big.bin not correct size so deleted", 1000},
      {"1.5 GB, and the reply announces 1.5 GB", 1536LL * 1024 * 1024, 1536LL * 1024 * 1024,
       "2:Cannot download update file big.bin", kCap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.announced)
      office->AddTruncatedFile(path, package, c.announced);
    else
      office->AddFile(path, package, "application/octet-stream");
    Publish(declaring(c.declared));
    statuses.clear();
    qint64 mostRead = 0;
    TUpdateManager m;
    m.SetSiteAddress(ConfiguredUpdateSite());
    m.SetControlFile(ConfiguredUpdateControlFile());
    m.DescriptionFilter = "QIVO";
    m.DownloadFolder = UpdateDownloadFolder();
    m.OnStatus = [&](const QString& text, int code, int) { statuses << QString::number(code) + ":" + text; };
    // The highest count reported is kept, because the bound must hold during the whole download
    // and not just at its end.
    m.OnFileProgress = [&](const QString&, qint64 received, qint64) { mostRead = std::max(mostRead, received); };
    m.Run();
    EXPECT_EQ(Failures(), QStringList{c.failure});
    EXPECT_LE(mostRead, c.limit);
    EXPECT_TRUE(DownloadedNames().isEmpty());
  }
}

TEST_F(UpdateCheckTest, ACancelledDownloadKeepsNothing) {
  const QByteArray package = QByteArray(3 * 1024 * 1024, 'c');
  office->AddFile(QString(kSite) + "/big.bin", package, "application/octet-stream");
  Publish(Line("big.bin", package));
  EXPECT_EQ(Check(true), 0);
  // A cancel is the user's own wish, so it is told with code 3 and not as a failure.
  EXPECT_TRUE(statuses.contains("3:Download cancelled big.bin"));
  EXPECT_TRUE(Failures().isEmpty());
  EXPECT_TRUE(DownloadedNames().isEmpty());
}

TEST_F(UpdateCheckTest, NothingNewerMeansNoUpdates) {
  // A version of two parts does not parse, so the record is dropped and no download is tried,
  // though no p.bin was published.
  Publish("QIVO, qivo, 1, 1.0, 10, p.bin, " + QString(64, 'a') + "\r\n");
  EXPECT_EQ(Check(), 0);
  EXPECT_TRUE(noUpdates);
  EXPECT_TRUE(Failures().isEmpty());
}
