// A save never writes a file that opening would refuse: a cell that breaks a limit of the return
// file stops the save with a message naming it, and the file on disk stays as it was, byte for
// byte. A file beyond the worksheet limit of a kind is refused on opening with the limit's own
// message.

#include "ReturnFileFormat.h"
#include "ReturnFileTestSupport.h"

#include <QDir>
#include <functional>
#include <limits>
#include <tuple>

namespace {
// Worksheet `number` of a kind with a name and one amount, stored as the screens store it.
void AddWorksheet(int kind, int number, const QString& name, int field = 1101, double amount = 100) {
  SelectWorksheet(kind, number);
  SetFieldStr(WORKSHEET_NAME_FIELD, name);
  SetFieldVal(field, amount);
  StoreWorksheet(kind, number);
}

// The value of a record of a stored worksheet, put there as a calculation or a file may leave it.
void SetRecordValue(int kind, int number, int field, double value) {
  for (TWorksheetRecord& r : WorksheetRecords(kind)->Edit())
    if (r.number == number && r.field == field) r.cell.value = value;
}

const QString kAmountLimit = QStringLiteral(
    "a return keeps amounts of at most $100,000,000,000,000 either way, so the file could not be opened "
    "again.");
}  // namespace

class SaveLimitsTest : public ReturnFileTest {};

TEST_F(SaveLimitsTest, ACellTheReaderWouldRefuseStopsTheSaveAndTheFileStaysAsItWas) {
  const struct {
    const char* what;
    std::function<void()> breakIt;
    QString reason;
  } cases[] = {
      {"depreciating assets numbered 1, 2 and 4",
       [] {
         AddWorksheet(11, 1, QStringLiteral("Desk"));
         AddWorksheet(11, 2, QStringLiteral("Chair"));
         AddWorksheet(11, 4, QStringLiteral("Laptop"));
       },
       QStringLiteral(
           "Worksheet 3 of field 762 is missing: the worksheets of a kind are numbered from 1 without a gap, "
           "so worksheet 4 \"Laptop\" of field 762 and the worksheets after it could not be opened again.")},
      {"worksheets that do not start at 1", [] { AddWorksheet(11, 2, QStringLiteral("Chair")); },
       QStringLiteral(
           "Worksheet 1 of field 762 is missing: the worksheets of a kind are numbered from 1 without a gap, "
           "so worksheet 2 \"Chair\" of field 762 and the worksheets after it could not be opened again.")},
      {"a capital gain beyond the money range",
       [] {
         AddWorksheet(1906, 1, QStringLiteral("BHP shares"), 1132, 1);
         SetRecordValue(1906, 1, 1132, 5.68e17);
       },
       QStringLiteral("Field 1132 of worksheet 1 \"BHP shares\" of field 2657 holds $568,000,000,000,000,000, but ") +
           kAmountLimit},
      {"a worksheet amount that is no number",
       [] {
         AddWorksheet(1906, 1, QStringLiteral("BHP shares"), 1132, 1);
         SetRecordValue(1906, 1, 1132, std::numeric_limits<double>::quiet_NaN());
       },
       QStringLiteral("Field 1132 of worksheet 1 \"BHP shares\" of field 2657 holds a value that is no number, but ") +
           kAmountLimit},
      {"an amount beyond the money range", [] { SetFieldVal(63, -2e14); },
       QStringLiteral("Field 63 holds -$200,000,000,000,000, but ") + kAmountLimit},
      {"a number that is infinite",
       [] {
         ResetField(4, dtNumeric);
         FieldCell(4)->value = std::numeric_limits<double>::infinity();
       },
       QStringLiteral("Field 4 holds a value that is no number, but ") + kAmountLimit},
      {"a worksheet record of a field outside the window",
       [] {
         AddWorksheet(4, 1, QStringLiteral("Flat"));
         TWorksheetRecord stray = WorksheetRecords(4)->front();
         stray.field = 63;
         WorksheetRecords(4)->push_back(stray);
       },
       QStringLiteral(
           "The worksheet 1 \"Flat\" of field 755 holds a record of field 63 that a return file cannot keep, "
           "so the file could not be opened again.")},
  };
  const QString path = Path("r.tax");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetFieldStoreForTest();
    FillRichReturn();
    QFile::remove(path);
    ASSERT_TRUE(SaveReturnFile(path, false, true));
    const QByteArray saved = ReadFile(path);
    c.breakIt();
    Messages().Clear();
    host.calls.clear();
    EXPECT_FALSE(SaveReturnFile(path, false, true));
    EXPECT_EQ(Messages().Texts(),
              QStringList{"Error saving data: " + c.reason + QStringLiteral(" The return has not been saved.")});
    EXPECT_TRUE(host.calls.contains("hideProgress"));
    // Nothing of the refused save reached the disk: no new file, no backup, no temporary.
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"r.tax"});
    EXPECT_EQ(ReturnSaveRefusal(), c.reason);
  }
}

TEST_F(SaveLimitsTest, AFileBeyondTheWorksheetLimitIsRefusedWithTheLimitsMessage) {
  // A file of this program whose termination payments (kind 1684, field 2435) run 1..10000: one
  // worksheet more than a return holds.
  SetFieldStr(2281, QStringLiteral("qivo"));
  QByteArray image = WriteReturnImage(0, 0, {});
  const auto int32 = [](int32_t v) {
    const auto le = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char*>(&le), 4);
  };
  image += int32(2435) + QByteArray(1, dtWorksheet) + int32(MAX_WORKSHEET_NUMBER + 1);
  for (int n = 1; n <= MAX_WORKSHEET_NUMBER + 1; ++n) {
    const auto number = qToLittleEndian(uint16_t(n));
    image += QByteArray(reinterpret_cast<const char*>(&number), 2) + int32(711) + QByteArray(1, dtCurrency) +
             QByteArray(1, dtCurrency) + QByteArray(10, '\0');
  }
  WriteFile(Path("many.tax"), TripleDESCryptStream(image, CurrentFileKey(kTfnDigits), true));
  // The open return stays as it was.
  SetFieldStr(1, kTfn);
  SetFieldStr(3, QStringLiteral("open"));
  CurrentFileName = Path("open.tax");
  const TSnapshot before = Snapshot();
  TypedFilePassword = kTfnDigits;
  EXPECT_EQ(LoadReturnFile(Path("many.tax")), rfBadRecord);
  EXPECT_EQ(Messages().Texts(),
            QStringList{"Unable to open file - " + Path("many.tax") + "\r\r" + WorksheetLimitMessage()});
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_EQ(CurrentFileName, Path("open.tax"));
  CurrentFileName.clear();
}

TEST_F(SaveLimitsTest, TheMeasuredImageIsAsLargeAsTheWrittenOne) {
  FillRichReturn();
  // Cells whose written form differs from their text: line breaks in a table cell become one
  // space each, a text beyond the short limit is cut, a worksheet adds its records.
  SetFieldLst(459, QStringList{QStringLiteral("Gift\r\none"), QStringLiteral("10"), QStringLiteral("a\nb\rc"),
                               QString(), QString(), QString()});
  SetFieldStr(72, QString(400, QLatin1Char('x')));
  AddWorksheet(11, 1, QStringLiteral("Desk"));
  for (const auto& [page, sub, history] : {std::tuple{0, 0, QList<int>{}}, std::tuple{43, 2, QList<int>{301, 4301}}})
    EXPECT_EQ(ReturnImageSize(page, sub, history), WriteReturnImage(page, sub, history).size());
}
