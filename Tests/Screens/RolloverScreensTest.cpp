// The roll-over screens in the program's interview: a new return reaches the offer from the
// change-of-name screen, finds last year's file in the folder of last year's program, rolls it
// over and goes on to the personal details; a file of another person leads to the mismatch
// screens; Browse finds a file elsewhere. Every failure leaves this year's file as it was.

#include "FileModes.h"
#include "PreviousYearWriter.h"
#include "RolloverFixture.h"
#include "ScreenTestSupport.h"

#include "LodgedReturn.h"
#include "PrefillConfiguration.h"
#include "PrivateFiles.h"
#include "ProgramIdentity.h"
#include "QivoFile.h"
#include "Rollover.h"
#include "SaveOpen.h"
#include "ScreenKit.h"
#include "TaxEdit.h"
#include "VariableManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTableWidget>

#include <sys/stat.h>

namespace {

class RolloverScreensTest : public ScreenTest {
 protected:
  void SetUp() override {
    InitScreenTextVariables();
    ScreenTest::SetUp();
    // The work folder and the data folder of the roll-over are in the temporary home.
    qputenv("XDG_CACHE_HOME", QDir::home().filePath(QStringLiteral(".cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir::home().filePath(QStringLiteral(".local/share")).toLocal8Bit());
    seams.Install(SetFileDialogService, static_cast<IFileDialogService*>(&seams.dialogs));
    lastYearFolder = QDir::home().filePath(QStringLiteral("qivo2009"));  // where last year's program kept them
    QDir().mkpath(lastYearFolder);
    QDir().mkpath(QDir::home().filePath(QStringLiteral("Documents")));
  }
  void TearDown() override {
    ScreenTest::TearDown();
    CurrentFileName.clear();
    TypedFilePassword.clear();
    FileDataLoaded = false;
  }

  // Last year's return of the fixture, written by last year's program for that number.
  void WriteLastYear(const QString& name, const QString& tfnDigits) {
    ResetFieldStoreForTest();
    RolloverFixture::Fill();
    ASSERT_TRUE(WritePreviousYearFile(QDir(lastYearFolder).filePath(name), tfnDigits));
  }
  // This year's new return, as screen 1 leaves it: saved under its name, then read back.
  void StartNewReturn() {
    ResetFieldStoreForTest();
    TReviewManager::Clear();
    RegisterReviewItems();
    SetReturnDefaults();
    SetFieldStr(1, QString::fromLatin1(kRolloverTfn));
    SetFieldStr(930, QStringLiteral("JANE"));
    SetFieldStr(21, QStringLiteral("5 New St"));  // typed this year before rolling over
    thisYear = QDir::home().filePath(QStringLiteral("Documents/JANE.TAX"));
    ASSERT_TRUE(SaveReturnFile(thisYear, false, false));
    FileDataLoaded = true;
    ASSERT_EQ(LoadReturnFile(thisYear), rfLoaded);
  }
  QByteArray Hash() const {
    QFile f(thisYear);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
  }
  QTableWidget* Grid() const { return frame->CurrentScreen()->findChild<QTableWidget*>(QStringLiteral("FileGrid")); }
  void SelectFile(int row) {
    QTableWidget* grid = Grid();
    ASSERT_NE(grid, nullptr);
    const QRect cell = grid->visualItemRect(grid->item(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }
  QPushButton* Button(const char* name) const {
    return frame->CurrentScreen()->findChild<QPushButton*>(QLatin1String(name));
  }
  // From the roll-over offer (which the pre-filling pages lead to) on to the list of files.
  void ReachTheFileList() {
    Jump(11);
    ASSERT_EQ(ShownName(), QStringLiteral("TRollover01"));
    EXPECT_TRUE(IsRolloverPTRKAnswered());
    Click(frame->BtnYes);
    ASSERT_EQ(CurrentScreenNo, 13);
  }

  TScopedSeams seams;
  QString lastYearFolder, thisYear;
};

TEST_F(RolloverScreensTest, ANewReturnRollsLastYearOverThroughTheScreens) {
  WriteLastYear(QStringLiteral("JANE2009.TAX"), QString::fromLatin1(kRolloverTfnDigits));
  StartNewReturn();
  ReachTheFileList();
  ASSERT_EQ(Grid()->rowCount(), 1);
  EXPECT_EQ(Grid()->item(0, 0)->text(), QDir(lastYearFolder).filePath(QStringLiteral("JANE2009.TAX")));
  EXPECT_EQ(frame->CurrentScreen()->windowTitle(), QStringLiteral("Select your qivo 2009 file"));

  // Yes without a file chosen keeps the user on the list.
  Messages().Clear();
  Click(frame->BtnYes);
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral(
                "You must select the tax file you wish to roll over from the list of files displayed.")});
  EXPECT_EQ(CurrentScreenNo, 13);

  SelectFile(0);
  Messages().Clear();
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 14) << Messages().Texts().join('|').toStdString();
  EXPECT_EQ(ShownName(), QStringLiteral("TRollover05"));
  EXPECT_EQ(CurrentFileName, thisYear);

  // Carried over: the postal address, the payers' names without their amounts, the worksheets
  // with this year's decline in value; this year's home address stays.
  EXPECT_EQ(GetFieldStr(11), QStringLiteral("1 High St"));
  EXPECT_EQ(GetFieldStr(21), QStringLiteral("5 New St"));
  EXPECT_TRUE(FieldEmpty(1421));
  const QStringList salary = *GetFieldLst(401);
  ASSERT_EQ(salary.size(), 18);
  EXPECT_EQ(salary.mid(0, 9), (QStringList{"Employer A", "", "", "N", "1", "", "", "0", ""}));
  EXPECT_EQ(GetWorksheetCount(10), 3);
  EXPECT_EQ(GetWorksheetFieldVal(10, 0, 725), 250);   // the computer: 25 % of 1000 for the whole year
  EXPECT_EQ(GetWorksheetFieldVal(10, 1, 726), 1064);  // the desk: 1400 less 80 % of 420
  EXPECT_EQ(GetWorksheetFieldVal(10, 2, 719), 1212);  // the car sold for 6000 above its 4788
  EXPECT_EQ(GetWorksheetFieldVal(5, 0, 724), 625);    // the low-value pool
  EXPECT_EQ(GetWorksheetFieldVal(16, 0, 720), 450);   // the project pool
  for (const char* screen : {"TQ01_03", "TQ03_07", "TWelcome06d", "TWelcome06g", "TQ06_01"})
    EXPECT_TRUE(NeedsReview(QString::fromLatin1(screen))) << screen;
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("D5.DepnComputer")));
  EXPECT_TRUE(GetPrefillConfig()->FindNode(QStringLiteral("Prefill")).attribute(QStringLiteral("hasRolloverData")) ==
              QLatin1String("true"));

  // The file on disk holds the rolled-over return.
  const QString salaryText = GetFieldLstText(401);
  ResetFieldStoreForTest();
  TypedFilePassword = QString::fromLatin1(kRolloverTfnDigits);
  ASSERT_EQ(LoadReturnFile(thisYear), rfLoaded);
  EXPECT_EQ(GetFieldLstText(401), salaryText);
  EXPECT_EQ(GetFieldStr(11), QStringLiteral("1 High St"));

  Jump(14);
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 203);
}

TEST_F(RolloverScreensTest, AnotherPersonsFileLeadsToTheMismatchScreensAndChangesNothing) {
  WriteLastYear(QStringLiteral("OTHER.TAX"), QStringLiteral("876543210"));
  StartNewReturn();
  const QByteArray before = Hash();
  ReachTheFileList();
  SelectFile(0);
  Messages().Clear();
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 15);
  EXPECT_EQ(ShownName(), QStringLiteral("TRollover06"));
  // Enciphered under another number, the file cannot be read: the person is told so, once.
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("The data file you are opening is not for this return type. Error code 6004.")});
  EXPECT_EQ(Hash(), before);
  EXPECT_EQ(GetFieldStr(21), QStringLiteral("5 New St"));
  EXPECT_TRUE(FieldEmpty(11));

  // Yes: the number is right; the file cannot be rolled over. Select chooses again.
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 16);
  Click(Button("btnBrowse"));
  EXPECT_EQ(CurrentScreenNo, 13);
  SelectFile(0);
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 15);

  // No: the number is corrected on screen 17 and the list is shown again.
  Click(frame->BtnNo);
  ASSERT_EQ(CurrentScreenNo, 17);
  Type(static_cast<TKitScreen*>(frame->CurrentScreen())->EditFor(1), QStringLiteral("876543210"));
  Click(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 13);
  EXPECT_EQ(DigitsOnly(GetFieldStr(1)), QStringLiteral("876543210"));
  EXPECT_EQ(Hash(), before);
}

TEST_F(RolloverScreensTest, WithoutLastYearsFileInItsFolderBrowseFindsItElsewhere) {
  StartNewReturn();
  Jump(11);
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 12);
  EXPECT_EQ(frame->CurrentScreen()->windowTitle(), QStringLiteral("qivo 2009 file not found"));

  const QString usb = QDir::home().filePath(QStringLiteral("usb"));
  QDir().mkpath(usb);
  const QString chosen = QDir(usb).filePath(QStringLiteral("JANE2009.TAX"));
  QFile(chosen).open(QIODevice::WriteOnly);
  seams.dialogs.answers = {chosen};
  Messages().Clear();
  Click(Button("btnBrowse"));
  ASSERT_EQ(CurrentScreenNo, 13);
  const QString copy = QDir(BrowsedFilesFolder()).filePath(QStringLiteral("JANE2009.TAX"));
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("qivo has copied the file JANE2009.TAX to ") +
                                            BrowsedFilesFolder() + QStringLiteral(".")});
  EXPECT_TRUE(QFileInfo::exists(copy));
  ASSERT_EQ(Grid()->rowCount(), 1);
  EXPECT_EQ(Grid()->item(0, 0)->text(), copy);

  // No goes back to Browse; Cancel rollover goes on to the personal details.
  Click(frame->BtnNo);
  ASSERT_EQ(CurrentScreenNo, 12);
  Click(Button("btnCancel"));
  EXPECT_EQ(CurrentScreenNo, 203);
}

// Under a umask of 000 the copy Browse keeps is the user's alone (0600) in folders of the user's
// alone (0700), and no link is followed: a link at the program's folders stops it with a message,
// nothing written where the link leads; a link at the copy's name is replaced by the copy. A file
// far larger than a return is refused with the reason, and nothing is copied.
TEST_F(RolloverScreensTest, BrowseKeepsItsCopyPrivateAndFollowsNoLink) {
  const TUmask umask(0);
  const auto bytesOf = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  const QString usb = QDir::home().filePath(QStringLiteral("usb"));
  QDir().mkpath(usb);
  const QString chosen = QDir(usb).filePath(QStringLiteral("JANE2009.TAX"));
  write(chosen, "last year's return");
  const QString tooLarge = QDir(usb).filePath(QStringLiteral("HUGE.TAX"));
  write(tooLarge, QByteArray());
  ASSERT_TRUE(QFile::resize(tooLarge, MAX_RETURN_FILE_SIZE + 1));
  // Another user's folder, open to all, and a file of theirs.
  const QString elsewhere = QDir::home().filePath(QStringLiteral("elsewhere"));
  const QString victim = QDir::home().filePath(QStringLiteral("victim.tax"));
  struct Case {
    const char* what;
    const char* at;  // where a link is planted under the data folder; "" for none
    const QString* file;
    const char* refusedBecause;  // empty when the copy is kept
  };
  const Case cases[] = {
      {"nothing there: every folder made", "", &chosen, ""},
      {"a link at qivo", "qivo", &chosen, "qivo cannot be used: it is not a folder"},
      {"a link at the copies' folder", "qivo/qivo2010 data files", &chosen,
       "qivo2010 data files cannot be used: it is not a folder"},
      {"a link at the copy's name", "qivo/qivo2010 data files/JANE2009.TAX", &chosen, ""},
      {"a file far larger than a return", "", &tooLarge, "It is larger than 32 MB"},
  };
  StartNewReturn();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString data = QDir::home().filePath(QStringLiteral("data%1/share").arg(++n));
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    const QString folder = BrowsedFilesFolder();
    ASSERT_EQ(folder, data + QStringLiteral("/qivo/qivo2010 data files"));
    QDir(elsewhere).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0777), 0);
    write(victim, "another's file");
    const QString at = data + QLatin1Char('/') + QLatin1String(c.at);
    if (*c.at) {
      ASSERT_TRUE(MakePrivateFolder(QFileInfo(at).path()));
      ASSERT_TRUE(QFile::link(at.endsWith(QLatin1String(".TAX")) ? victim : elsewhere, at));
    }
    Jump(12);
    ASSERT_EQ(CurrentScreenNo, 12);
    SetFieldLst(1400, QStringList());
    seams.dialogs.answers = {*c.file};
    Messages().Clear();
    Click(Button("btnBrowse"));
    const QString copy = folder + QLatin1Char('/') + QFileInfo(*c.file).fileName();
    const QString refusal = QString::fromLatin1(c.refusedBecause);
    if (refusal.isEmpty()) {
      ASSERT_EQ(CurrentScreenNo, 13) << Messages().Texts().join('|').toStdString();
      EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("qivo has copied the file JANE2009.TAX to ") + folder +
                                                QStringLiteral(".")});
      EXPECT_EQ(*GetFieldLst(1400), QStringList{copy});
      EXPECT_FALSE(QFileInfo(copy).isSymLink());
      EXPECT_EQ(bytesOf(copy), QByteArray("last year's return"));
      EXPECT_EQ(ModeOf(copy), 0600u);
      for (const QString& made : {data, data + QStringLiteral("/qivo"), folder})
        EXPECT_EQ(ModeOf(made), 0700u) << made.toStdString();
    } else {
      EXPECT_EQ(CurrentScreenNo, 12);
      ASSERT_EQ(Messages().Texts().size(), 1);
      EXPECT_TRUE(Messages().Texts()[0].contains(refusal)) << Messages().Texts()[0].toStdString();
      EXPECT_EQ(*GetFieldLst(1400), QStringList());
      EXPECT_FALSE(QFileInfo::exists(copy));
    }
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    EXPECT_EQ(bytesOf(victim), QByteArray("another's file"));
  }
}

}  // namespace
