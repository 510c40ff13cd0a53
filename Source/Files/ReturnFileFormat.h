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
#include "Worksheets.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

enum class TReturnFileVariant { Current, PreviousYear };

constexpr int CURRENT_FILE_YEAR = 2010;
constexpr int PREVIOUS_FILE_YEAR = 2009;
constexpr int FILE_HEADER_SIZE = 55;

// The saved position: a page of two digits, a sub-screen of two digits, and visited screen
// numbers (page * 100 + sub-screen) of at most four. A file that holds anything else is damaged.
constexpr int MAX_SAVED_PAGE = 99;
constexpr int MAX_SAVED_SUB_SCREEN = 99;
constexpr int MAX_SAVED_SCREEN = MAX_SAVED_PAGE * 100 + MAX_SAVED_SUB_SCREEN;
bool IsSavedPosition(int page, int subScreen);
bool IsSavedScreen(int screenNumber);

// Worksheet numbers of one kind in a file run 1, 2, ... n without a gap, n at most
// MAX_WORKSHEET_NUMBER (Worksheets.h), the limit that everything adding worksheets keeps to.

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
// cannot be read or whose worksheet numbers are not 1..n, or a saved position out of range.
enum class TParseFault { None, BadFieldNumber, DamagedRecord, DamagedPosition };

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
// same reason a line break inside a table cell is written as a space (a row is one line), and a
// worksheet numbered beyond MAX_WORKSHEET_NUMBER is not written at all: EWorksheetLimit.
QByteArray WriteReturnImage(int page, int subScreen, const QList<int>& history);

// Parses an image. Returns rfLoaded, rfNotThisProgram or rfOtherYear (header), or rfBadRecord
// (out.fault says what). Never changes the open return.
int ParseReturnImage(const QByteArray& image, TReturnFileVariant variant, int expectedYear, TParsedReturn& out);

// Replaces the field store, the interview position and the visited-screen history with a
// parsed return. Leaves DataModified alone.
void InstallParsedReturn(TParsedReturn&& parsed);

// An x87 80-bit extended number (10 bytes, little-endian) as the nearest double.
double ExtendedToDouble(const unsigned char* bytes);
