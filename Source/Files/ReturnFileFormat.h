#pragma once
// The plain image of a return file, before it is enciphered as a whole:
//   header (55 bytes), page (int32), sub-screen (int32), history count n (int32),
//   n visited screen numbers (int32), then one record per written field in ascending field
//   number up to the end of the image: int32 field number, uint8 type code, payload.
// All integers little-endian; numbers are IEEE doubles (current format) or x87 80-bit
// extended numbers (last year's format); texts are Windows-1252 bytes, a short text being a
// uint8 length and the characters.
//
// Reading never touches the open return: a file is parsed whole into a TParsedReturn, every
// count, type code, length and field number checked, and only a clean parse is installed.

#include "FieldStore.h"
#include "Money.h"
#include "Worksheets.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

enum class TReturnFileVariant { Current, PreviousYear };

constexpr int CURRENT_FILE_YEAR = 2010;
constexpr int PREVIOUS_FILE_YEAR = 2009;
constexpr int FILE_HEADER_SIZE = 55;

// ---- the limits of a return file --------------------------------------------------------------
// What a return file may hold: one table, read by the reader and by the writer alike. The reader
// refuses a file that breaks any of these limits; the writer refuses to write a return that
// would break one (EReturnFileLimit), so that no save stores a file that will not open again.
struct TReturnFileLimits {
  // Field records: numbers 1..lastField, ascending.
  int lastField = FIELD_COUNT;
  // Characters of a long text (type 4) and of a short inline text (type 5).
  int maxText = 255;
  int maxInlineText = 9;
  // Numbers (types 1-3) are finite and lie within the money range.
  double maxAmount = MONEY_LIMIT_DOLLARS;
  // The worksheets of a kind are numbered 1..n without a gap, n at most this (only the annuity
  // ruling application, of kind ANNUITY_RULING_KIND, is numbered 0).
  int maxWorksheetNumber = MAX_WORKSHEET_NUMBER;
  // A worksheet record holds a cell of type 0..maxRecordType, declared 0..maxDeclaredType, of a
  // window field 710..750 or 1100..1199.
  uint8_t maxRecordType = dtList;
  uint8_t maxDeclaredType = dtWorksheet;
  // The saved position: a page and a sub-screen of two digits; visited screens are
  // page * 100 + sub-screen.
  int maxSavedPage = 99;
  int maxSavedSubScreen = 99;
  // The enciphered file: far above any real return (a busy one takes a few hundred kilobytes).
  qint64 maxFileSize = 32 * 1024 * 1024;
};
inline constexpr TReturnFileLimits RETURN_FILE_LIMITS{};

constexpr int MAX_SAVED_PAGE = RETURN_FILE_LIMITS.maxSavedPage;
constexpr int MAX_SAVED_SUB_SCREEN = RETURN_FILE_LIMITS.maxSavedSubScreen;
constexpr int MAX_SAVED_SCREEN = MAX_SAVED_PAGE * 100 + MAX_SAVED_SUB_SCREEN;
bool IsSavedPosition(int page, int subScreen);
bool IsSavedScreen(int screenNumber);
// A number a file may hold in a cell of type 1-3.
bool IsFileAmount(double value);
// A window field a worksheet record may belong to.
bool IsFileRecordField(int field);

// How the numbers of a kind's worksheet records break the numbering a file holds: a number
// beyond maxWorksheetNumber (`number` is then that number), a gap (`number` is then the first
// missing number), or a number 0 in a kind other than the annuity ruling application's.
struct TWorksheetNumbering {
  enum TFault { Dense, BeyondLimit, Gap, Zero } fault = Dense;
  int number = 0;
};
TWorksheetNumbering CheckWorksheetNumbering(int kind, const TWorksheetRecordList& records);

// A return that cannot be written because its file would break a limit of the table above. The
// reason names the field and, for a worksheet, the worksheet by its name and number; what() adds
// that nothing was saved.
class EReturnFileLimit : public std::runtime_error {
 public:
  explicit EReturnFileLimit(const QString& reason);
  const QString& Reason() const { return FReason; }

 private:
  QString FReason;
};

// Results of a read.
constexpr int rfLoaded = -1;
constexpr int rfNotThisProgram = 6004;  // wrong key, other kind of file, damaged file
constexpr int rfBadRecord = 6005;       // a record's field number (or its content) is bad
constexpr int rfOtherYear = 6006;       // the header of another income year
constexpr int rfOtherProduct = 6007;    // made by another product of the family

// The 55-byte header of a year: "Electronic" at characters 1-10, the year at 20-23.
QByteArray MakeFileHeader(int year);

enum class THeaderCheck { Match, OtherYear, Foreign };
// Compares the first 55 bytes of an image with the header of the expected year.
THeaderCheck CheckFileHeader(const QByteArray& image, int expectedYear);

// What is wrong with a file whose header matched: a field number out of range, a record that
// cannot be read or whose worksheet numbers have a gap, a saved position out of range, or a kind
// with more worksheets than a return holds.
enum class TParseFault { None, BadFieldNumber, DamagedRecord, DamagedPosition, WorksheetLimit };

struct TParsedReturn {
  int page = 0;
  int subScreen = 0;
  QList<int> history;
  // The cells read, in ascending field number.
  std::vector<std::pair<int, TFieldCell>> fields;
  TParseFault fault = TParseFault::None;
  int faultTag = 0;  // the field number of the bad record
  int lastTag = 0;   // the last field read whole (0 when none)

  const TFieldCell* Find(int field) const;
  TFieldCell* Find(int field);
};

// Builds the current-format image of the open return (the field store) with the given
// position and history. Page 3, sub-screen 11 or 12 is saved as page 3, sub-screen 10. A
// position outside the saved range is written as page 0, sub-screen 0, and history entries
// outside it are left out, so that the program never writes a file it would refuse; for the
// same reason a line break inside a table cell is written as a space (a row is one line). A
// cell that breaks a limit of the file (an amount beyond the money range, worksheets numbered
// with a gap or beyond the limit of a kind, a worksheet record the reader would refuse) is not
// written at all: EReturnFileLimit names it.
QByteArray WriteReturnImage(int page, int subScreen, const QList<int>& history);
// The same image, handed to `pieces` as it is written: each stretch once it is written for good,
// in order from the image's start, a whole multiple of `pieceSize` bytes (a multiple of 8) at a
// time. The bytes after the last piece are the end of the returned image. A piece is valid only
// during the call. A refusal throws before the image is whole (some pieces may have been handed).
using TImagePieces = std::function<void(const char* data, qsizetype size)>;
QByteArray WriteReturnImage(int page, int subScreen, const QList<int>& history, qsizetype pieceSize,
                            const TImagePieces& pieces);
// The size of the image WriteReturnImage writes, measured without writing it; it refuses what
// WriteReturnImage refuses.
qint64 ReturnImageSize(int page, int subScreen, const QList<int>& history);

// Parses an image. Returns rfLoaded, rfNotThisProgram or rfOtherYear (header), or rfBadRecord
// (out.fault says what). Never changes the open return.
int ParseReturnImage(const QByteArray& image, TReturnFileVariant variant, int expectedYear, TParsedReturn& out);

// Replaces the field store, the interview position and the visited-screen history with a
// parsed return. Leaves DataModified alone.
void InstallParsedReturn(TParsedReturn&& parsed);

// An x87 80-bit extended number (10 bytes, little-endian) as the nearest double.
double ExtendedToDouble(const unsigned char* bytes);
