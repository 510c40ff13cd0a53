// A save enciphers its image chunk by chunk on a worker thread while the image is still being
// written: the file's bytes are those of one pass over the whole image, whatever its size, and a
// save stopped half-way leaves nothing behind.

#include "Crypto.h"
#include "ReturnFileFormat.h"
#include "ReturnFileTestSupport.h"

#include <QDir>
#include <stdexcept>

namespace {
constexpr qsizetype kChunk = TChainedEncipherment::kChunk;
const QByteArray kKey = QByteArray::fromHex("00112233445566778899aabbccddeeff0011223344556677");
const QByteArray kStart = QByteArray::fromHex("0102030405060708");

QByteArray Pattern(qsizetype size) {
  QByteArray out(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) out[i] = static_cast<char>((i * 13 + (i >> 9)) & 0xff);
  return out;
}

// The stream handed over `step` bytes at a time (0: all of it to Finish).
QByteArray Chained(const QByteArray& plain, qsizetype step) {
  QByteArray out;
  TChainedEncipherment cipher(kKey, kStart, [&out](const char* data, qsizetype size) { out.append(data, size); });
  qsizetype at = 0;
  while (step > 0 && plain.size() - at >= step) {
    cipher.Put(plain.constData() + at, step);
    at += step;
  }
  cipher.Finish(plain.constData() + at, plain.size() - at);
  return out;
}
}  // namespace

TEST(ChainedEncipherment, EveryWayOfHandingTheStreamOverGivesTheOnePassBytes) {
  // Around a block's and a chunk's edges, and past the chunks that can wait to be enciphered.
  for (qsizetype size : {qsizetype{0}, qsizetype{1}, qsizetype{7}, qsizetype{8}, qsizetype{9}, kChunk - 8, kChunk - 1,
                         kChunk, kChunk + 1, kChunk + 8, 6 * kChunk + 15}) {
    const QByteArray plain = Pattern(size);
    const QByteArray onePass = TripleDESEncipherStream(plain, kKey, kStart);
    ASSERT_EQ(onePass.size(), size / 8 * 8 + 16);
    for (qsizetype step : {qsizetype{0}, qsizetype{8}, qsizetype{4096}, kChunk, 3 * kChunk + 8}) {
      SCOPED_TRACE(QStringLiteral("%1 bytes, handed %2 at a time").arg(size).arg(step).toStdString());
      EXPECT_EQ(Chained(plain, step), onePass);
    }
  }
  // The start block decides the chaining block, as in one pass.
  EXPECT_EQ(TripleDESEncipherStream("abc", kKey, kStart).left(8), Crypto::TripleDesEcb(kKey.left(16), kStart, true));
}

TEST(ChainedEncipherment, AFailedOutputStopsTheWorkAndFinishThrowsIt) {
  const QByteArray plain = Pattern(10 * kChunk);
  int calls = 0;
  TChainedEncipherment cipher(kKey, kStart, [&calls](const char*, qsizetype) {
    if (++calls == 3) throw std::runtime_error("disk gone");
  });
  cipher.Put(plain.constData(), plain.size());
  try {
    cipher.Finish(plain.constData(), 5);
    ADD_FAILURE() << "no failure thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "disk gone");
  }
  EXPECT_EQ(calls, 3);
  // Bytes that are no whole number of blocks are refused; a cipher left before Finish stops.
  EXPECT_THROW(TChainedEncipherment(kKey, kStart, [](const char*, qsizetype) {}).Put(plain.constData(), 12),
               Crypto::ECryptoError);
  TChainedEncipherment(kKey, kStart, [](const char*, qsizetype) {}).Put(plain.constData(), plain.size());
}

class ChainedSaveTest : public ReturnFileTest {
 protected:
  // The rich return with a table (field 405) that brings its image to `size` bytes: rows of 60
  // characters, one with a line break inside (written as a space), and a last row that fills up.
  void FillToImageSize(qsizetype size) {
    FillRichReturn();
    TQivoFile(Path("r.tax")).Stamp();  // the stamps a save writes, so that they are measured
    ResetField(405, dtNone);
    const qint64 base = ReturnImageSize(CurrentPage, CurrentSubScreen, ScreenHistory);
    qsizetype left = size - base - 4 - 1 - 4 - 3;  // the record's number, type, length and end
    QStringList rows{QStringLiteral("two\r\nlines")};
    left -= 9 + 2;
    while (left > 62 + 2) {
      rows << QString(60, QChar(static_cast<char16_t>(u'a' + rows.size() % 26)));
      left -= 62;
    }
    rows << QString(left - 2, QChar('z'));
    SetFieldLst(405, rows);
  }
};

TEST_F(ChainedSaveTest, TheSavedFileIsTheOnePassEnciphermentOfItsImage) {
  const QString path = Path("r.tax");
  const QByteArray key = CurrentFileKey(kTfnDigits);
  for (qsizetype size : {kChunk - 8, kChunk - 1, kChunk, kChunk + 1, kChunk + 7, kChunk + 8, 5 * kChunk + 3}) {
    SCOPED_TRACE(size);
    ResetFieldStoreForTest();
    FillToImageSize(size);
    TQivoFile file(path);
    file.Save(false);
    ASSERT_EQ(file.Image().size(), size);
    // The image handed over as it was written is the image written whole.
    EXPECT_EQ(file.Image(), WriteReturnImage(CurrentPage, CurrentSubScreen, ScreenHistory));
    const QByteArray onDisk = ReadFile(path);
    ASSERT_GE(onDisk.size(), 8);
    const QByteArray start = Crypto::TripleDesEcb(key.left(16), onDisk.left(8), false);
    EXPECT_EQ(onDisk, TripleDESEncipherStream(file.Image(), key, start));
  }
  // And it opens.
  TypedFilePassword = kTfnDigits;
  ASSERT_EQ(TQivoFile(path).Load(), rfLoaded);
  EXPECT_EQ(GetFieldLst(405)->first(), QStringLiteral("two lines"));
}

TEST_F(ChainedSaveTest, ARefusalAfterChunksWereWrittenLeavesTheFileAsItWasAndNoTemporary) {
  const QString path = Path("r.tax");
  FillToImageSize(6 * kChunk);
  ASSERT_TRUE(SaveReturnFile(path, false, false));
  const QByteArray saved = ReadFile(path);
  // A capital gains worksheet (field 2657) comes after the large table in the image.
  SelectWorksheet(1906, 1);
  SetFieldStr(WORKSHEET_NAME_FIELD, QStringLiteral("BHP shares"));
  SetFieldVal(1132, 1);
  StoreWorksheet(1906, 1);
  for (TWorksheetRecord& r : WorksheetRecords(1906)->Edit())
    if (r.field == 1132) r.cell.value = 5.68e17;
  Messages().Clear();
  EXPECT_FALSE(SaveReturnFile(path, false, false));
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(Messages().Texts()[0].contains("Field 1132 of worksheet 1 \"BHP shares\" of field 2657"));
  EXPECT_EQ(ReadFile(path), saved);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"r.tax"});
}

TEST_F(ChainedSaveTest, ALargeFileOpensAsItsImageParsedInOnePassOrIsRefusedAsOnePassRefusesIt) {
  // Some twenty pieces, deciphered on workers while the image is read.
  const QString path = Path("big.tax");
  FillToImageSize(20 * 64 * 1024 + 5);
  TQivoFile saved(path);
  saved.Save(false);
  const QByteArray image = saved.Image();
  TParsedReturn onePass;
  ASSERT_EQ(ParseReturnImage(image, TReturnFileVariant::Current, CURRENT_FILE_YEAR, onePass), rfLoaded);
  // The image put back in one pass, as the save left it in memory.
  TypedFilePassword = kTfnDigits;
  ASSERT_EQ(saved.Reopen(), rfLoaded);
  const TSnapshot expected = Snapshot();
  ClearAllFields();
  TypedFilePassword = kTfnDigits;
  ASSERT_EQ(TQivoFile(path).Load(), rfLoaded);
  EXPECT_TRUE(Snapshot() == expected);

  // Refused at its end (a field number past the last), or at its start (another number's key):
  // the open return stays as it was.
  const QByteArray key = CurrentFileKey(kTfnDigits);
  const QByteArray badTag = image + QByteArray("\x00\x10\x00\x00\x01", 5);
  WriteFile(Path("tag.tax"), TripleDESCryptStream(badTag, key, true));
  WriteFile(Path("tfn.tax"), TripleDESCryptStream(image, CurrentFileKey("876543210"), true));
  const struct {
    const char* file;
    int code;
    QString message;
  } cases[] = {
      {"tag.tax", rfBadRecord,
       QStringLiteral("Error reading file, field tag = 4096 last tag = %1\r\rThe file is damaged or incomplete and has "
                      "not been opened.")
           .arg(onePass.lastTag)},
      {"tfn.tax", rfNotThisProgram, "Unable to open file - " + Path("tfn.tax")},
  };
  for (const auto& c : cases) {
    Messages().Clear();
    TypedFilePassword = kTfnDigits;
    EXPECT_EQ(LoadReturnFile(Path(c.file)), c.code) << c.file;
    EXPECT_EQ(Messages().Texts(), QStringList{c.message}) << c.file;
    EXPECT_TRUE(Snapshot() == expected) << c.file;
  }
}
