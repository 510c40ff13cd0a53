#include "ReturnFileTestSupport.h"
#include "WorksheetRecordList.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace {
// Enciphers an image as a current file under a tax file number's digits.
QByteArray CurrentFile(const QByteArray& image, const QString& digits = kTfnDigits) {
  return TripleDESCryptStream(image, CurrentFileKey(digits), true);
}
}  // namespace

// Equal cells, the declared type aside (the file does not keep it for fields).
bool SameWrittenCell(const TFieldCell& a, const TFieldCell& b) {
  TFieldCell x = a, y = b;
  x.declaredType = y.declaredType = 0;
  return x == y;
}

class QivoFileTest : public ReturnFileTest {
 protected:
  // Saves the open return and empties the store, as a new session would find it.
  QString SaveAndForget(const QString& name = "return.tax") {
    const QString path = Path(name);
    TQivoFile(path).Save(false);
    ResetFieldStoreForTest();
    CurrentPage = CurrentSubScreen = 0;
    ClearScreenHistoryList();
    FileDataLoaded = false;
    return path;
  }
  int Load(const QString& path, const QString& tfn = kTfnDigits) {
    TypedFilePassword = tfn;
    return TQivoFile(path).Load();
  }
};

TEST_F(QivoFileTest, RichReturnRoundTrips) {
  FillRichReturn();
  TQivoFile file(Path("return.tax"));
  file.Save(false);
  const QByteArray image = file.Image();
  const TSnapshot before = Snapshot();
  // Nothing of the plain image reaches the disk.
  const QByteArray onDisk = ReadFile(Path("return.tax"));
  EXPECT_EQ(onDisk.size(), image.size() / 8 * 8 + 16);
  EXPECT_FALSE(onDisk.contains("Electronic"));
  EXPECT_FALSE(onDisk.contains("Payer 1"));

  ResetFieldStoreForTest();
  CurrentPage = CurrentSubScreen = 0;
  ScreenHistory = {9999};
  TypedFilePassword = kTfnDigits;
  ASSERT_EQ(TQivoFile(Path("return.tax")).Load(), rfLoaded);
  EXPECT_TRUE(FileDataLoaded);
  EXPECT_EQ(CurrentFileName, Path("return.tax"));
  EXPECT_EQ(FilePassword, kTfnDigits);
  // The same image comes out again: every written cell came back as it was.
  EXPECT_EQ(WriteReturnImage(CurrentPage, CurrentSubScreen, ScreenHistory), image);
  EXPECT_EQ(CurrentPage, 14);
  EXPECT_EQ(CurrentSubScreen, 3);
  EXPECT_EQ(ScreenHistory, (QList<int>{1, 2, 101, 205, 310, 1401, 1403}));
  // Cell by cell: only cells the writer leaves out (an empty short text) differ.
  const TSnapshot after = Snapshot();
  for (int f = 1; f <= FIELD_COUNT; ++f) {
    const TFieldCell& was = before.cells[static_cast<size_t>(f - 1)];
    if (was.type == dtSmallStr && was.text.isEmpty()) continue;
    EXPECT_TRUE(SameWrittenCell(*FieldCell(f), was)) << f;
  }
  EXPECT_EQ(GetFieldStr(2), QStringLiteral("Müller-Lüdenscheidt €"));
  EXPECT_EQ(GetFieldVal(42), ENTERED_ZERO);
  EXPECT_EQ(GetWorksheetCount(1682), 3);
  EXPECT_EQ(GetWorksheetFieldStr(4, 1, 711), QStringLiteral("Short2"));
  EXPECT_EQ(GetWorksheetValue(4, 2, 714).toBool(), true);
}

TEST_F(QivoFileTest, WorksheetWithUncheckedBoxRoundTrips) {
  SetFieldStr(1, kTfn);
  TWorksheetRecordList records;
  TWorksheetRecord r{1, 714, {}};
  r.cell.type = dtCheckbox;
  r.cell.declaredType = dtCheckbox;
  records.push_back(r);
  TWorksheetRecord list{1, 1101, {}};
  list.cell.type = dtList;  // a list record without a list: written with L = 0
  records.push_back(list);
  FieldCell(755)->type = dtWorksheet;
  FieldCell(755)->records = std::make_unique<TWorksheetRecordList>(records);
  const QString path = SaveAndForget();
  ASSERT_EQ(Load(path), rfLoaded);
  ASSERT_EQ(GetWorksheetCount(4), 1);
  const TWorksheetRecordList& back = *WorksheetRecords(4);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], r);
  EXPECT_EQ(back[1].cell.type, dtList);
  ASSERT_TRUE(back[1].cell.list);  // a new, empty list
  EXPECT_TRUE(back[1].cell.list->isEmpty());
}

TEST_F(QivoFileTest, SaveStampsTheStore) {
  SetFieldStr(1, kTfn);
  SetFieldStr(1482, "12345");
  SetFieldStr(1478, "01/08/2010");
  SetFieldStr(1479, "ABC123");
  SetFieldStr(1490, "10:15");
  const QString path = SaveAndForget();
  ASSERT_EQ(Load(path), rfLoaded);
  EXPECT_EQ(GetFieldStr(1453), "999999999");  // lodged and locked
  EXPECT_TRUE(GetFieldStr(1482).isEmpty());   // never written
  EXPECT_EQ(GetFieldStr(1300), "EI");
  EXPECT_EQ(GetFieldVal(960), 60012);
  EXPECT_EQ(GetFieldStr(2281), "qivo");
  EXPECT_FALSE(GetFieldStr(2036).isEmpty());
  // With a receipt field empty the return is not locked.
  ClearField(1490);
  ClearField(1453);
  TQivoFile(path).Save(false);
  EXPECT_TRUE(GetFieldStr(1453).isEmpty());
}

TEST_F(QivoFileTest, SavingTwiceKeepsOneBackup) {
  SetFieldStr(1, kTfn);
  SetFieldStr(3, "first");
  const QString path = Path("return.tax");
  TQivoFile(path).Save(false);
  EXPECT_FALSE(QFile::exists(Path("return.BAK")));
  const QByteArray first = ReadFile(path);
  SetFieldStr(3, "second");
  TQivoFile(path).Save(false);
  EXPECT_EQ(ReadFile(Path("return.BAK")), first);
  const QByteArray second = ReadFile(path);
  SetFieldStr(3, "third");
  TQivoFile(path).Save(false);
  EXPECT_EQ(ReadFile(Path("return.BAK")), second);
  // The folder holds the file and its one backup: no temporary files are left behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"return.BAK", "return.tax"}));
}

TEST_F(QivoFileTest, RefusedFilesLeaveTheOpenReturnAsItWas) {
  // The open return.
  FillRichReturn();
  CurrentFileName = Path("open.tax");
  FilePassword = kTfnDigits;
  FileDataLoaded = true;
  DataModified = true;
  // The files that are refused.
  SetFieldStr(2281, "qivo");
  QByteArray good = WriteReturnImage(1, 1, {});
  QByteArray otherYear = good;
  otherYear.replace(19, 4, "2011");
  QByteArray damaged = good + QByteArray("\x01\x00\x00\x00\x05\x20", 6);  // short text of 32 past the end
  QByteArray badTag = good + QByteArray("\x00\x10\x00\x00\x01", 5);
  SetFieldStr(2281, "taxpro");
  QByteArray otherProduct = WriteReturnImage(1, 1, {});
  SetFieldStr(2281, "qivo");
  WriteFile(Path("year.tax"), CurrentFile(otherYear));
  WriteFile(Path("tfn.tax"), CurrentFile(good, "876543210"));
  WriteFile(Path("old.tax"), TripleDESCryptStream(good, PreviousYearFileKey(kTfnDigits), true));
  WriteFile(Path("damaged.tax"), CurrentFile(damaged));
  WriteFile(Path("tag.tax"), CurrentFile(badTag));
  WriteFile(Path("product.tax"), CurrentFile(otherProduct));
  WriteFile(Path("short.tax"), QByteArray(12, 'x'));

  TParsedReturn parsedGood;
  ASSERT_EQ(ParseReturnImage(good, TReturnFileVariant::Current, 2010, parsedGood), rfLoaded);
  const QString last = QString::number(parsedGood.lastTag);
  const TSnapshot before = Snapshot();
  struct Case {
    const char* file;
    int code;
    QString message;
  } cases[] = {
      {"year.tax", rfOtherYear, "Unable to open file - " + Path("year.tax")},
      {"tfn.tax", rfNotThisProgram, "Unable to open file - " + Path("tfn.tax")},
      {"old.tax", rfNotThisProgram, "Unable to open file - " + Path("old.tax")},
      {"damaged.tax", rfBadRecord,
       "Error reading file, field tag = 1 last tag = " + last +
           "\r\rThe file is damaged or incomplete and has not been opened."},
      {"tag.tax", rfBadRecord,
       "Error reading file, field tag = 4096 last tag = " + last +
           "\r\rThe file is damaged or incomplete and has not been opened."},
      {"product.tax", rfOtherProduct,
       "Unable to open file - " + Path("product.tax") +
           "\r\rThe file was created using Unknown application and cannot be opened in Qivo 2010.\r\nTry opening the "
           "file in Unknown application."},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    host.calls.clear();
    EXPECT_EQ(Load(Path(c.file)), c.code) << c.file;
    EXPECT_EQ(Messages().Texts(), QStringList{c.message}) << c.file;
    EXPECT_EQ(Messages().shown.at(0).type, mtError);
    EXPECT_EQ(host.calls.contains("hourglass"), c.code == rfOtherYear || c.code == rfNotThisProgram) << c.file;
    EXPECT_TRUE(Snapshot() == before) << c.file;
    EXPECT_EQ(CurrentFileName, Path("open.tax"));
    EXPECT_EQ(FilePassword, kTfnDigits);
    EXPECT_TRUE(FileDataLoaded);
    EXPECT_TRUE(DataModified);
  }
  // Too short to decipher: the cipher's exception reaches the caller.
  EXPECT_THROW(Load(Path("short.tax")), ECipherException);
  EXPECT_THROW(Load(Path("missing.tax")), EFileError);
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(QivoFileTest, FilesWithoutVersionStampGetTheirTablesWidened) {
  SetFieldStr(2281, "qivo");
  SetFieldLst(405, QStringList{"A", "B", "C"});
  SetFieldLst(403, QStringList{"x", "1", "", "2"});
  SetFieldLst(401, QStringList{"p", "q", "r", "s", "t", "a", "b", "c", "d", "e"});
  // Salary rows of 8 cells, the second one blank: rows as wide as the screen stores them today
  // (12 for the salary table, 7 for the allowances) so that they line up when read.
  SetFieldLst(404, QStringList{"51824753556", "", "50000", "", "", "", "12000", "", "", "", "", "", "", "", "", ""});
  WriteFile(Path("old.tax"), CurrentFile(WriteReturnImage(0, 0, {})));
  ResetFieldStoreForTest();
  ASSERT_EQ(Load(Path("old.tax")), rfLoaded);
  EXPECT_EQ(*GetFieldLst(405), (QStringList{"A", "B", "C", "N", "2", "", ""}));
  EXPECT_EQ(GetFieldLst(404)->mid(0, 12),
            (QStringList{"51824753556", "", "50000", "", "", "", "12000", "", "N", "2", "", ""}));
  EXPECT_EQ(GetFieldLst(404)->mid(12), QStringList(12, QString()));
  EXPECT_EQ(*GetFieldLst(403), (QStringList{"x", "1", "N", "2", "", "2", "", ""}));
  // The item 5 table: 9 cells a row, as its screen stores them, so that the second row lines up.
  EXPECT_EQ(*GetFieldLst(401),
            (QStringList{"p", "q", "r", "s", "", "N", "", "", "", "a", "b", "c", "d", "", "N", "", "", ""}));
  // A stamped file is left as it is.
  SetFieldStr(1, kTfn);
  SetFieldLst(405, QStringList{"A", "B", "C"});
  const QString path = SaveAndForget("new.tax");
  ASSERT_EQ(Load(path), rfLoaded);
  EXPECT_EQ(*GetFieldLst(405), (QStringList{"A", "B", "C"}));
}

TEST_F(QivoFileTest, ReviewListsTravelWithTheReturn) {
  RegisterReviewItems();
  MarkForReview("TQ03_07");
  MarkForReview("TQSTS_01a");
  TReviewManager::RegisterLookup("TQ06_03|12", "Q07.EntryScreen|12");
  MarkLookupForReview("TQ06_03|12");
  SetFieldStr(1, kTfn);
  SetFieldLst(2031, QStringList{"stale"});
  TQivoFile(Path("return.tax")).Save(false);
  EXPECT_EQ(*GetFieldLst(2031), (QStringList{"Q01|Item 1 - Table", "STS", "Q07.EntryScreen|12"}));
  EXPECT_EQ(*GetFieldLst(2049), (QStringList{TReviewManager::GetLookupPrefix() + "TQ06_03|12", "Q07.EntryScreen|12"}));
  const QString path = SaveAndForget();
  // Another return's registry, as opening leaves it before the file is read.
  TReviewManager::Clear();
  RegisterReviewItems();
  ASSERT_FALSE(NeedsReview("TQ03_07"));
  ASSERT_EQ(Load(path), rfLoaded);
  EXPECT_TRUE(NeedsReview("TQ03_07"));
  EXPECT_FALSE(NeedsReview("TQSTS_01a"));  // cleared whenever a return is read
  EXPECT_TRUE(LookupNeedsReview("TQ06_03|12"));
}

TEST_F(QivoFileTest, LoadTakesItsKeyFromTheTypedNumberOrTheOpenReturn) {
  SetFieldStr(1, kTfn);
  const QString path = SaveAndForget();
  // Nothing typed and nothing loaded: the empty key, which is wrong.
  EXPECT_EQ(Load(path, ""), rfNotThisProgram);
  // Nothing typed after a file was loaded: the open return's tax file number.
  ASSERT_EQ(Load(path), rfLoaded);
  TypedFilePassword.clear();
  EXPECT_EQ(TQivoFile(path).Load(), rfLoaded);
}

// ---- last year's files -------------------------------------------------------------------------

TEST_F(QivoFileTest, PreviousYearFileIsRead) {
  FillRichReturn();
  SetFieldStr(2281, "taxpro");  // another product: accepted in roll-over
  SetFieldStr(2036, "2009.3");  // stamped: its tables are not widened
  FieldCell(2000)->type = dtCurrency;
  FieldCell(2000)->value = 1.0 / 3.0;
  const TSnapshot expected = Snapshot();
  TPreviousYearWriter writer;
  writer.Position(14, 3, ScreenHistory);
  writer.Fields();
  WriteFile(Path("last.tax"), TripleDESCryptStream(writer.out, PreviousYearFileKey(kTfnDigits), true));
  ResetFieldStoreForTest();
  ClearScreenHistoryList();

  RolloverMode = true;
  TypedFilePassword = kTfnDigits;
  ASSERT_EQ(TQivoFile(Path("last.tax")).LoadPreviousYear(), rfLoaded);
  RolloverMode = false;
  for (int f = 1; f <= FIELD_COUNT; ++f) {
    const TFieldCell& was = expected.cells[static_cast<size_t>(f - 1)];
    if (was.type == dtSmallStr && was.text.isEmpty()) continue;
    EXPECT_TRUE(SameWrittenCell(*FieldCell(f), was)) << f;
  }
  EXPECT_EQ(ScreenHistory, expected.history);
  EXPECT_EQ(GetFieldVal(2000), 1.0 / 3.0);
  EXPECT_EQ(GetWorksheetValue(1682, 2, 712).toDouble(), 3001.5);
}

TEST_F(QivoFileTest, PreviousYearHeaderCodes) {
  SetFieldStr(1, kTfn);
  RolloverMode = true;
  TypedFilePassword = kTfnDigits;
  auto write = [&](const QString& name, const QByteArray& bytes) {
    WriteFile(Path(name), bytes);
    return Path(name);
  };
  TPreviousYearWriter y2008(2008), y2009(2009);
  // This year's header where last year's is expected.
  EXPECT_EQ(TQivoFile(write("a.tax", TripleDESCryptStream(y2008.out, PreviousYearFileKey(kTfnDigits), true)))
                .LoadPreviousYear(),
            rfOtherYear);
  // An older Blowfish file of another year: the second decipherment finds its year.
  EXPECT_EQ(
      TQivoFile(write("b.tax", BlowfishCryptStream(y2008.out, OlderFileKey(kTfnDigits), true))).LoadPreviousYear(),
      rfOtherYear);
  // An older Blowfish file of last year itself is still not loaded.
  EXPECT_EQ(
      TQivoFile(write("c.tax", BlowfishCryptStream(y2009.out, OlderFileKey(kTfnDigits), true))).LoadPreviousYear(),
      rfNotThisProgram);
  // Another tax file number.
  EXPECT_EQ(TQivoFile(write("d.tax", TripleDESCryptStream(y2009.out, PreviousYearFileKey("999999999"), true)))
                .LoadPreviousYear(),
            rfNotThisProgram);
  // In roll-over no message is shown for these.
  EXPECT_TRUE(Messages().shown.empty());
  RolloverMode = false;
}

TEST_F(QivoFileTest, FileLoadMessages) {
  EXPECT_FALSE(TQivoFile::ShowFileLoadMessage(rfLoaded));
  EXPECT_TRUE(TQivoFile::ShowFileLoadMessage(6004));
  EXPECT_TRUE(TQivoFile::ShowFileLoadMessage(6006));
  ASSERT_EQ(Messages().Texts().size(), 2);
  EXPECT_EQ(Messages().Texts()[0], "The data file you are opening is not for this return type. Error code 6004.");
  EXPECT_TRUE(Messages().Texts()[1].startsWith(
      "An error has occurred while opening this file.\rContact the qivo help desk on "));
  EXPECT_TRUE(Messages().Texts()[1].endsWith(" and quote error code 6006."));
}

// ---- a file refused on its header ---------------------------------------------------------------

TEST_F(QivoFileTest, AFileOfAnotherKindIsRefusedOnItsHeaderBeforeTheRestIsDeciphered) {
  // A file as large as a return may be, whose first block deciphers to no header of this program:
  // as a return, and as last year's file (which also tries the older cipher).
  WriteFile(Path("large.tax"), QByteArray(MAX_RETURN_FILE_SIZE, '\x5a'));
  FillRichReturn();
  const QString good = SaveAndForget("good.tax");
  const qint64 goodSize = QFileInfo(good).size();
  struct Case {
    const char* file;
    bool previousYear;
    int code;
    qint64 least, most;  // the bytes deciphered
  } cases[] = {
      {"large.tax", false, rfNotThisProgram, 0, 1024},
      {"large.tax", true, rfNotThisProgram, 0, 1024},
      // The counter counts: a return that opens is deciphered whole.
      {"good.tax", false, rfLoaded, goodSize - 16, 2 * goodSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RolloverMode = c.previousYear;
    TypedFilePassword = kTfnDigits;
    const qint64 before = DecipheredByteCount();
    TQivoFile file(Path(c.file));
    EXPECT_EQ(c.previousYear ? file.LoadPreviousYear() : file.Load(), c.code);
    const qint64 deciphered = DecipheredByteCount() - before;
    EXPECT_GE(deciphered, c.least);
    EXPECT_LE(deciphered, c.most);
    RolloverMode = false;
  }
}

// ---- a file rewritten while it is opened ---------------------------------------------------------

namespace {
// Sets the flag and waits for the thread when the scope ends, however it ends.
struct TJoinOnExit {
  std::atomic<bool>& stop;
  std::thread& thread;
  ~TJoinOnExit() {
    stop = true;
    if (thread.joinable()) thread.join();
  }
};
}  // namespace

TEST_F(QivoFileTest, AReturnRewrittenInPlaceWhileItIsOpenedLoadsAsOneVersionOrIsRefused) {
  // Two versions of a return of the same length, the second written over the first in place, in
  // pieces of 4 KB, again and again by another thread: an open must load one of them whole, or
  // refuse the file, never a mix of the two. A small file, and a large one (300 KB), whose read
  // a rewrite falls into more often.
  for (const int rows : {400, 15000}) {
    SCOPED_TRACE(rows);
    FillRichReturn();
    QStringList cells;
    for (int r = 0; r < rows; ++r) cells << QStringLiteral("Payer %1").arg(r) << QStringLiteral("%1.25").arg(r);
    SetFieldLst(404, cells);
    const QString path = Path("r.tax");
    QByteArray file[2], image[2];
    for (int v = 0; v < 2; ++v) {
      SetFieldStr(3, v == 0 ? "A" : "B");
      TQivoFile saving(path);
      saving.Save(false);
      image[v] = saving.Image();
      file[v] = ReadFile(path);
    }
    ASSERT_EQ(file[0].size(), file[1].size());
    ASSERT_NE(image[0], image[1]);

    std::atomic<bool> stop{false};
    // The end of the rewriter's latest round that the machine held up between two writes for near
    // the quiet time: the file then lay half rewritten, left alone, which no one reading it can tell
    // from a whole file. An open that overlaps such a round proves nothing either way.
    using TClock = std::chrono::steady_clock;
    std::atomic<TClock::rep> stalledUntil{TClock::time_point::min().time_since_epoch().count()};
    std::atomic<int> rounds{0};
    std::thread rewriter([&] {
      const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) return;
      std::mt19937 random(85);
      for (int round = 0; !stop; ++round) {
        const QByteArray& bytes = file[round % 2];
        TClock::time_point last = TClock::now();
        bool stalled = false;
        for (qsizetype at = 0; at < bytes.size(); at += 4096) {
          if (::pwrite(fd, bytes.constData() + at, static_cast<size_t>(std::min<qsizetype>(4096, bytes.size() - at)),
                       at) < 0)
            break;
          const TClock::time_point now = TClock::now();
          stalled = stalled || now - last >= kReturnFileQuietTime / 2;
          last = now;
        }
        if (stalled) stalledUntil = last.time_since_epoch().count();
        ++rounds;
        // Bursts of rewriting, and pauses in which the file stays as it is.
        if (round % 8 == 7)
          std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(0, 120)(random)));
      }
      ::close(fd);
    });
    const TJoinOnExit join{stop, rewriter};
    int loaded = 0;
    for (int open = 0; open < 100; ++open) {
      TypedFilePassword = kTfnDigits;
      TQivoFile opening(path);
      const TClock::time_point began = TClock::now();
      try {
        const int result = opening.Load();
        const bool whole = result == rfLoaded && (opening.Image() == image[0] || opening.Image() == image[1]);
        if (!whole) {
          // Judged once the round under way has ended.
          for (int round = rounds.load(), waited = 0; rounds.load() == round && waited < 10000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          if (stalledUntil.load() >= began.time_since_epoch().count()) continue;
        }
        ASSERT_EQ(result, rfLoaded) << "open " << open << ": a mix of the two versions";
        ASSERT_TRUE(whole) << "open " << open << ": a mix";
        ++loaded;
      } catch (const EFileError& e) {
        ASSERT_EQ(QString::fromStdString(e.what()),
                  "Cannot open file \"" + path + "\". It changed while it was read: another program may be writing it.")
            << "open " << open;
      }
    }
    // In the pauses the file opens.
    EXPECT_GT(loaded, 0);
  }
}
