#include "ReturnFileTestSupport.h"
#include "WorksheetList.h"
#include "WorksheetRecordList.h"

#include <QtEndian>
#include <set>

namespace {
// An image of the open store with the given position.
QByteArray Image(int page = 0, int sub = 0, const QList<int>& history = {}) {
  return WriteReturnImage(page, sub, history);
}
QByteArray Int32Bytes(int32_t v) {
  const auto le = qToLittleEndian(v);
  return QByteArray(reinterpret_cast<const char*>(&le), 4);
}
QByteArray Position(int32_t page, int32_t sub, std::initializer_list<int32_t> history) {
  QByteArray b = MakeFileHeader(2010) + Int32Bytes(page) + Int32Bytes(sub) + Int32Bytes(int32_t(history.size()));
  for (int32_t h : history) b += Int32Bytes(h);
  return b;
}
// A worksheet field holding one amount record (field 711) for each of the worksheet numbers.
QByteArray WorksheetFieldBytes(int field, const std::vector<int>& numbers) {
  QByteArray b = Int32Bytes(field) + QByteArray(1, 8) + Int32Bytes(int32_t(numbers.size()));
  for (int n : numbers) {
    const auto le = qToLittleEndian(uint16_t(n));
    b += QByteArray(reinterpret_cast<const char*>(&le), 2) + Int32Bytes(711) + QByteArray(1, 2) + QByteArray(1, 2) +
         QByteArray(10, '\0');
  }
  return b;
}
QByteArray Body(std::initializer_list<QByteArray> parts);
QByteArray Worksheets(int field, const std::vector<int>& numbers) {
  return Body({WorksheetFieldBytes(field, numbers)});
}
QByteArray Body(std::initializer_list<QByteArray> parts) {
  QByteArray b = MakeFileHeader(2010) + Int32Bytes(0) + Int32Bytes(0) + Int32Bytes(0);
  for (const QByteArray& p : parts) b += p;
  return b;
}
}  // namespace

class ReturnImageTest : public ReturnFileTest {};

TEST_F(ReturnImageTest, HeaderLayout) {
  const QByteArray h = MakeFileHeader(2010);
  ASSERT_EQ(h.size(), 55);
  EXPECT_EQ(h.left(10), "Electronic");
  EXPECT_EQ(h.mid(19, 4), "2010");
  EXPECT_EQ(CheckFileHeader(h, 2010), THeaderCheck::Match);
  EXPECT_EQ(CheckFileHeader(MakeFileHeader(2011), 2010), THeaderCheck::OtherYear);
  EXPECT_EQ(CheckFileHeader(MakeFileHeader(2009), 2010), THeaderCheck::OtherYear);
  EXPECT_EQ(CheckFileHeader(QByteArray(55, 'x'), 2010), THeaderCheck::Foreign);
  EXPECT_EQ(CheckFileHeader(h.left(30), 2010), THeaderCheck::Foreign);
}

TEST_F(ReturnImageTest, EmptyStoreAndWhatIsWritten) {
  QByteArray image = Image(2, 3, {101, 203});
  EXPECT_EQ(image.size(), 55 + 12 + 8);
  TParsedReturn parsed;
  ASSERT_EQ(ParseReturnImage(image, TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  EXPECT_TRUE(parsed.fields.empty());
  EXPECT_EQ(parsed.history, (QList<int>{101, 203}));

  // Written: a type-1 zero, an entered zero, a checked box. Not written: a zero amount, an
  // unchecked box, an empty short text, an empty list.
  ResetField(10, dtNumeric);
  SetFieldVal(20, 0.0);
  SetFieldVal(21, ENTERED_ZERO);
  SetFieldChecked(30);
  SetFieldUnchecked(31);
  SetFieldStr(32, QString());
  SetFieldLst(33, QStringList());
  ASSERT_EQ(ParseReturnImage(Image(), TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  std::vector<int> written;
  for (const auto& [f, c] : parsed.fields) written.push_back(f);
  EXPECT_EQ(written, (std::vector<int>{10, 21, 30}));
  EXPECT_EQ(parsed.Find(21)->value, ENTERED_ZERO);
}

TEST_F(ReturnImageTest, ListTextLayout) {
  SetFieldLst(405, QStringList{"a", "b", "c"});
  const QByteArray image = Image();
  const QByteArray record = image.mid(55 + 12);
  // int32 405, type 7, L = 12, "a\r\nb\r\nc\r\n", NUL and two padding bytes.
  EXPECT_EQ(record,
            Int32Bytes(405) + QByteArray(1, 7) + Int32Bytes(12) + QByteArray("a\r\nb\r\nc\r\n") + QByteArray(3, '\0'));
  TParsedReturn parsed;
  ASSERT_EQ(ParseReturnImage(image, TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  EXPECT_EQ(*parsed.Find(405)->list, (QStringList{"a", "b", "c"}));
  // Lines may also end in CR or LF alone; the padding is not looked at.
  const QByteArray mixed =
      Body({Int32Bytes(405) + QByteArray(1, 7) + Int32Bytes(9) + QByteArray("x\ry\nz\0\x01\x02", 9)});
  ASSERT_EQ(ParseReturnImage(mixed, TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  EXPECT_EQ(*parsed.Find(405)->list, (QStringList{"x", "y", "z"}));
  // Lines in the code page's own bytes: a character it holds is its byte, any other "?"; a
  // long line of plain characters as it is.
  const QString plain = QString(40, QChar('p'));
  SetFieldLst(405, QStringList{QStringLiteral("Caf\u00e9 \u20ac5"), QStringLiteral("\u03a9 ok"), plain});
  const QByteArray coded = Image();
  EXPECT_TRUE(coded.contains(QByteArray("Caf\xe9 \x80"
                                        "5\r\n? ok\r\n") +
                             plain.toLatin1() + "\r\n"));
  ASSERT_EQ(ParseReturnImage(coded, TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  EXPECT_EQ(*parsed.Find(405)->list, (QStringList{QStringLiteral("Caf\u00e9 \u20ac5"), QStringLiteral("? ok"), plain}));
}

// A large list written again: the same lines give the same bytes, and a line changed in place
// after a save is written as it now stands.
TEST_F(ReturnImageTest, ALargeListIsWrittenAsItStandsEachTime) {
  QStringList lines;
  for (int i = 0; i < 1500; ++i) lines << QStringLiteral("LookupRequiresSave|Q20|2403|%1 Long Street").arg(i);
  SetFieldLst(2049, lines);
  const QByteArray first = Image();
  EXPECT_EQ(Image(), first);
  (*GetFieldLst(2049))[7] = QStringLiteral("Changed");
  TParsedReturn parsed;
  ASSERT_EQ(ParseReturnImage(Image(), TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  ASSERT_EQ(parsed.Find(2049)->list->size(), 1500);
  EXPECT_EQ(parsed.Find(2049)->list->at(7), QStringLiteral("Changed"));
  EXPECT_EQ(parsed.Find(2049)->list->at(8), lines[8]);
  SetFieldLst(2049, lines);
  EXPECT_EQ(Image(), first);
}

TEST_F(ReturnImageTest, SavedPosition) {
  TParsedReturn parsed;
  ASSERT_EQ(ParseReturnImage(Image(3, 12), TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  EXPECT_EQ(std::pair(parsed.page, parsed.subScreen), std::pair(3, 10));
  ASSERT_EQ(ParseReturnImage(Image(0, 52, {101, 205, 310}), TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  EXPECT_EQ(std::pair(parsed.page, parsed.subScreen), std::pair(3, 10));
  ASSERT_EQ(ParseReturnImage(Image(0, 52), TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  EXPECT_EQ(std::pair(parsed.page, parsed.subScreen), std::pair(0, 52));
}

TEST_F(ReturnImageTest, SavedPositionAndWorksheetNumbersWithinTheirBounds) {
  TParsedReturn parsed;
  ASSERT_EQ(ParseReturnImage(Position(99, 99, {0, 9999}), TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  EXPECT_EQ(std::pair(parsed.page, parsed.subScreen), std::pair(99, 99));
  // Worksheets 1..n in any order, up to the bound; the annuity ruling application is worksheet 0
  // of its kind.
  std::vector<int> numbers{2, 1, 2, 3};
  ASSERT_EQ(ParseReturnImage(Worksheets(755, numbers), TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  ASSERT_EQ(ParseReturnImage(Worksheets(WORKSHEET_LIST_BASE + ANNUITY_RULING_KIND, {0}), TReturnFileVariant::Current,
                             2010, parsed),
            rfLoaded);
  numbers.clear();
  for (int n = MAX_WORKSHEET_NUMBER; n >= 1; --n) numbers.push_back(n);
  ASSERT_EQ(ParseReturnImage(Worksheets(2435, numbers), TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  EXPECT_EQ(parsed.Find(2435)->records->size(), size_t(MAX_WORKSHEET_NUMBER));

  // The writer never writes a position the reader refuses: a position out of range is saved as
  // the start, a history entry out of range is left out.
  ASSERT_EQ(ParseReturnImage(Image(30000000, 2, {101, -4, 20000, 205}), TReturnFileVariant::Current, 2010, parsed),
            rfLoaded);
  EXPECT_EQ(std::pair(parsed.page, parsed.subScreen), std::pair(0, 0));
  EXPECT_EQ(parsed.history, (QList<int>{101, 205}));
}

TEST_F(ReturnImageTest, TheAnnuityRulingApplicationRoundTrips) {
  // The application is the one worksheet of kind 1486, kept under number 0.
  SelectWorksheet(1486, 0);
  SetFieldStr(1101, QStringLiteral("Ruling wanted"));
  StoreWorksheet(1486, 0);
  TParsedReturn parsed;
  ASSERT_EQ(ParseReturnImage(Image(), TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  InstallParsedReturn(std::move(parsed));
  EXPECT_EQ(GetWorksheetFieldStr(1486, -1, 1101), QStringLiteral("Ruling wanted"));
}

// Worksheets are numbered from 1 for the writer as for the reader: nothing stores a worksheet 0
// but the annuity ruling application, and a list that holds one anyway is never written.
TEST_F(ReturnImageTest, NoWorksheetIsNumberedZero) {
  EXPECT_FALSE(IsStorableWorksheetNumber(0));
  EXPECT_TRUE(IsStorableWorksheetNumber(1));
  EXPECT_TRUE(IsStorableWorksheet(ANNUITY_RULING_KIND, 0));
  EXPECT_FALSE(IsStorableWorksheet(4, 0));
  SetFieldStr(711, QStringLiteral("typed"));
  EXPECT_THROW(SaveWorksheet(nullptr, 0, 0, false), EWorksheetLimit);
  EXPECT_THROW(StoreWorksheet(4, 0), EWorksheetLimit);
  EXPECT_EQ(WorksheetRecords(0), nullptr);
  EXPECT_EQ(GetWorksheetCount(4), 0);

  SelectWorksheet(4, 1);
  SetFieldStr(710, QStringLiteral("first"));
  StoreWorksheet(4, 1);
  const QByteArray written = Image();
  WorksheetRecords(4)->Edit().front().number = 0;
  try {
    Image();
    ADD_FAILURE() << "a worksheet 0 was written";
  } catch (const EReturnFileLimit& e) {
    EXPECT_EQ(e.Reason(), QStringLiteral("The worksheet 0 \"first\" of field 755 has no number of its own: the "
                                         "worksheets of a kind are numbered from 1, so it could not be opened again."));
  }
  WorksheetRecords(4)->Edit().front().number = 1;
  EXPECT_EQ(Image(), written);
}

TEST_F(ReturnImageTest, DamagedImagesAreRefused) {
  const QByteArray rec = Int32Bytes(7) + QByteArray(1, 5);
  struct Case {
    const char* what;
    QByteArray image;
    TParseFault fault;
  } cases[] = {
      {"field number 0", Body({Int32Bytes(0) + QByteArray(1, 1) + QByteArray(8, '\0')}), TParseFault::BadFieldNumber},
      {"field number 2844", Body({Int32Bytes(2844) + QByteArray(1, 1)}), TParseFault::BadFieldNumber},
      {"type code 0", Body({Int32Bytes(7) + QByteArray(1, 0)}), TParseFault::DamagedRecord},
      {"type code 9", Body({Int32Bytes(7) + QByteArray(1, 9) + QByteArray(8, '\0')}), TParseFault::DamagedRecord},
      {"short text of 10", Body({rec + QByteArray(1, 10) + QByteArray(10, 'x')}), TParseFault::DamagedRecord},
      {"text cut short", Body({rec + QByteArray(1, 5) + "ab"}), TParseFault::DamagedRecord},
      {"number cut short", Body({Int32Bytes(7) + QByteArray(1, 2) + "1234"}), TParseFault::DamagedRecord},
      {"field number cut short", Body({QByteArray("\x07\x00", 2)}), TParseFault::DamagedRecord},
      {"list without NUL", Body({Int32Bytes(8) + QByteArray(1, 7) + Int32Bytes(3) + "a\r\n"}),
       TParseFault::DamagedRecord},
      {"list past the end", Body({Int32Bytes(8) + QByteArray(1, 7) + Int32Bytes(300) + "a\r\n"}),
       TParseFault::DamagedRecord},
      {"negative list length", Body({Int32Bytes(8) + QByteArray(1, 7) + Int32Bytes(-5)}), TParseFault::DamagedRecord},
      {"worksheet count too big", Body({Int32Bytes(755) + QByteArray(1, 8) + Int32Bytes(1 << 30)}),
       TParseFault::DamagedRecord},
      {"negative worksheet count", Body({Int32Bytes(755) + QByteArray(1, 8) + Int32Bytes(-1)}),
       TParseFault::DamagedRecord},
      {"worksheet record outside the window",
       Body({Int32Bytes(755) + QByteArray(1, 8) + Int32Bytes(1) + QByteArray("\x01\x00", 2) + Int32Bytes(5) +
             QByteArray(1, 2) + QByteArray(1, 2) + QByteArray(10, '\0')}),
       TParseFault::DamagedRecord},
      {"worksheet numbers with a gap", Worksheets(755, {1, 3}), TParseFault::DamagedRecord},
      {"worksheet numbers not from 1", Worksheets(755, {2, 2, 3}), TParseFault::DamagedRecord},
      {"worksheet number 0 beside 1", Worksheets(755, {0, 1}), TParseFault::DamagedRecord},
      {"worksheet number 0 of no kind", Worksheets(WORKSHEET_LIST_BASE, {0}), TParseFault::DamagedRecord},
      // More worksheets of a kind than a return holds: not damaged, beyond the limit.
      {"worksheet number 65535", Worksheets(2435, {65535}), TParseFault::WorksheetLimit},
      {"worksheet number past the bound", Worksheets(755, {MAX_WORKSHEET_NUMBER + 1}), TParseFault::WorksheetLimit},
      {"fields out of order",
       Body({Int32Bytes(9) + QByteArray(1, 6) + "\x01" + Int32Bytes(8) + QByteArray(1, 6) + "\x01"}),
       TParseFault::DamagedRecord},
      {"field twice", Body({Int32Bytes(9) + QByteArray(1, 6) + "\x01" + Int32Bytes(9) + QByteArray(1, 6) + "\x01"}),
       TParseFault::DamagedRecord},
      {"history past the end", MakeFileHeader(2010) + Int32Bytes(1) + Int32Bytes(2) + Int32Bytes(5) + Int32Bytes(101),
       TParseFault::DamagedPosition},
      {"negative history count", MakeFileHeader(2010) + Int32Bytes(1) + Int32Bytes(2) + Int32Bytes(-1),
       TParseFault::DamagedPosition},
      {"position cut short", MakeFileHeader(2010) + Int32Bytes(1), TParseFault::DamagedPosition},
      {"page 30000000", Position(30000000, 1, {}), TParseFault::DamagedPosition},
      {"negative page", Position(-1, 1, {}), TParseFault::DamagedPosition},
      {"sub-screen 100", Position(3, 100, {}), TParseFault::DamagedPosition},
      {"negative sub-screen", Position(3, -5, {}), TParseFault::DamagedPosition},
      {"history entry 10000", Position(3, 1, {101, 10000}), TParseFault::DamagedPosition},
      {"negative history entry", Position(3, 1, {-2147483647 - 1}), TParseFault::DamagedPosition},
  };
  for (const Case& c : cases) {
    TParsedReturn parsed;
    EXPECT_EQ(ParseReturnImage(c.image, TReturnFileVariant::Current, 2010, parsed), rfBadRecord) << c.what;
    EXPECT_EQ(parsed.fault, c.fault) << c.what;
  }
}

TEST_F(ReturnImageTest, EveryCutInsideARecordIsRefused) {
  FillRichReturn();
  const QByteArray image = Image(14, 3, {101});
  TParsedReturn full;
  ASSERT_EQ(ParseReturnImage(image, TReturnFileVariant::Current, 2010, full), rfLoaded);
  // Record boundaries: a file cut there is a shorter whole file (the format has no count).
  std::set<qsizetype> boundaries{55 + 16};
  for (qsizetype cut = 55; cut <= image.size(); ++cut) {
    TParsedReturn p;
    if (ParseReturnImage(image.left(cut), TReturnFileVariant::Current, 2010, p) == rfLoaded) boundaries.insert(cut);
  }
  // Only the ends of the position block and of the records give whole files.
  EXPECT_EQ(boundaries.size(), full.fields.size() + 1);
  EXPECT_TRUE(boundaries.count(image.size()));
}

TEST_F(ReturnImageTest, ExtendedToDouble) {
  for (double v : {0.0, 1.0, -1.0, 0.1, 12345.67, ENTERED_ZERO, -99999999.99, 1e300, 5e-324, 1e-310}) {
    unsigned char e[10];
    DoubleToExtended(v, e);
    EXPECT_EQ(ExtendedToDouble(e), v) << v;
#if defined(__x86_64__) || defined(__i386__)
    // The test writer agrees with the processor's own extended format.
    long double ld = v;
    EXPECT_EQ(std::memcmp(&ld, e, 10), 0) << v;
#endif
  }
#if defined(__x86_64__) || defined(__i386__)
  // An extended value that a double cannot hold exactly rounds to the nearest double.
  long double third = 1.0L / 3.0L;
  EXPECT_EQ(ExtendedToDouble(reinterpret_cast<const unsigned char*>(&third)), 1.0 / 3.0);
#endif
}

TEST_F(ReturnImageTest, ALineBreakInsideACellIsWrittenAsASpace) {
  // The description of a table row with a line break in it (however it came in): the row stays
  // one row of 11 cells, the amount in its own column.
  SetFieldLst(409, QStringList{"Kelv\r\nBank\n0012", "4403.19", "", "Y", "1", "4403.19", "", "0", "BI", "1", ""});
  TParsedReturn parsed;
  ASSERT_EQ(ParseReturnImage(Image(), TReturnFileVariant::Current, 2010, parsed), rfLoaded);
  const QStringList& lines = *parsed.Find(409)->list;
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[0], QStringLiteral("Kelv Bank 0012"));
  EXPECT_EQ(lines[1], QStringLiteral("4403.19"));
}

TEST_F(ReturnImageTest, NoWayOfAddingAWorksheetGoesBeyondTheLimitOfAKind) {
  // A kind with worksheets 1..the limit, as a busy return may hold.
  const auto fill = [](int kind) {
    SelectWorksheet(kind, 1);
    SetFieldStr(710, QStringLiteral("first"));
    StoreWorksheet(kind, 1);
    TWorksheetRecordList& records = *WorksheetRecords(kind);
    for (int n = 2; n <= MAX_WORKSHEET_NUMBER; ++n) records.push_back(CopyWorksheetRecord(records.front(), n));
  };
  fill(4);
  ASSERT_EQ(GetWorksheetCount(4), MAX_WORKSHEET_NUMBER);
  const QByteArray full = Image();
  struct Way {
    const char* what;
    std::function<void()> add;
  };
  const Way ways[] = {
      {"storing the window", [] { StoreWorksheet(4, MAX_WORKSHEET_NUMBER + 1); }},
      {"copying a kind into it",
       [] {
         SelectWorksheet(5, 1);
         SetFieldStr(710, QStringLiteral("pool"));
         StoreWorksheet(5, 1);
         WorksheetRecords(5)->Edit().front().number = MAX_WORKSHEET_NUMBER + 1;
         CopyWorksheets(5, 4);
       }},
      {"the worksheet list's save", [] { SaveWorksheet(nullptr, 4, MAX_WORKSHEET_NUMBER + 1, false); }},
      {"the worksheet list's append", [] { AppendWorksheet(4, MAX_WORKSHEET_NUMBER); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    SetFieldStr(WORKSHEET_NAME_FIELD, QStringLiteral("one too many"));
    EXPECT_THROW(way.add(), EWorksheetLimit);
    EXPECT_EQ(GetWorksheetCount(4), MAX_WORKSHEET_NUMBER);
    EXPECT_EQ(CurrentWorksheetKind, 0);
    ZeroWorksheetWindow();
    ClearField(WORKSHEET_LIST_BASE + 5);
    EXPECT_EQ(Image(), full);
  }
  // A record list that holds one anyway is never written into a file that would not open.
  TWorksheetRecordList& records = *WorksheetRecords(4);
  records.push_back(CopyWorksheetRecord(records.front(), MAX_WORKSHEET_NUMBER + 1));
  EXPECT_THROW(Image(), EReturnFileLimit);
  const QString path = Path(QStringLiteral("many.tax"));
  CurrentFileName = path;
  Messages().Clear();
  EXPECT_FALSE(SaveReturnFile(path, false, false));
  EXPECT_FALSE(QFileInfo::exists(path));
  ASSERT_EQ(Messages().Texts().size(), 1);
  const QString reason =
      WorksheetLimitMessage() + QStringLiteral(" The return holds worksheet 10000 \"first\" of field 755 beyond it.");
  EXPECT_EQ(Messages().Texts()[0],
            QStringLiteral("Error saving data: ") + reason + QStringLiteral(" The return has not been saved."));
  EXPECT_EQ(ReturnSaveRefusal(), reason);
  CurrentFileName.clear();
}
