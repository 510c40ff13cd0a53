// Fuzz target of the return-file reader: deciphering and parsing hostile bytes.
// The first byte chooses the path:
//   even: the rest is the plain image after the header (position, history, records); it is
//         parsed in both formats, and a clean parse must hold a position in range, and is
//         installed, written out again and must read back;
//   odd:  the rest is an enciphered file; it is deciphered (triple DES and the older
//         Blowfish) and the result parsed.

#include "Cipher.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "ReturnFileFormat.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {
void CheckReadsBack() {
  TParsedReturn again;
  if (ParseReturnImage(WriteReturnImage(CurrentPage, CurrentSubScreen, ScreenHistory), TReturnFileVariant::Current,
                       CURRENT_FILE_YEAR, again) != rfLoaded)
    std::abort();  // the writer wrote what the reader refuses
}

// A file that was accepted holds a position the interview can take: a page and a sub-screen
// of two digits and visited screens of four, so that page * 100 + sub-screen cannot overflow.
void CheckPosition(const TParsedReturn& parsed) {
  if (parsed.page < 0 || parsed.page > 99 || parsed.subScreen < 0 || parsed.subScreen > 99) std::abort();
  for (int screen : parsed.history)
    if (screen < 0 || screen > 9999) std::abort();
}

void ParseBoth(const QByteArray& body) {
  for (TReturnFileVariant variant : {TReturnFileVariant::Current, TReturnFileVariant::PreviousYear}) {
    const int year = variant == TReturnFileVariant::Current ? CURRENT_FILE_YEAR : PREVIOUS_FILE_YEAR;
    TParsedReturn parsed;
    if (ParseReturnImage(MakeFileHeader(year) + body, variant, year, parsed) == rfLoaded) {
      CheckPosition(parsed);
      InstallParsedReturn(std::move(parsed));
      CheckReadsBack();
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const bool created = (CreateFieldStore(), true);
  (void)created;
  static const QByteArray tripleDesKey = PreviousYearFileKey(QStringLiteral("123456782"));
  static const QByteArray blowfishKey = OlderFileKey(QStringLiteral("123456782"));
  const QByteArray rest(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
  if (data[0] % 2 == 0) {
    ParseBoth(rest);
    return 0;
  }
  try {
    const QByteArray image = TripleDESCryptStream(rest, tripleDesKey, false);
    TParsedReturn parsed;
    if (ParseReturnImage(image, TReturnFileVariant::PreviousYear, PREVIOUS_FILE_YEAR, parsed) == rfLoaded)
      CheckPosition(parsed);
    if (ParseReturnImage(image, TReturnFileVariant::Current, PREVIOUS_FILE_YEAR, parsed) == rfLoaded)
      CheckPosition(parsed);
  } catch (const ECipherException&) {
  }
  try {
    CheckFileHeader(BlowfishCryptStream(rest, blowfishKey, false), PREVIOUS_FILE_YEAR);
  } catch (const ECipherException&) {
  }
  return 0;
}
