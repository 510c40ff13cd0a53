// Fuzz target of the return-file reader: deciphering and parsing hostile bytes.
// The first byte chooses the path:
//   even: the rest is the plain image after the header (position, history, records); it is
//         parsed in both formats, and a clean parse is installed, written out again and must
//         read back;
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

void ParseBoth(const QByteArray& body) {
  for (TReturnFileVariant variant : {TReturnFileVariant::Current, TReturnFileVariant::PreviousYear}) {
    const int year = variant == TReturnFileVariant::Current ? CURRENT_FILE_YEAR : PREVIOUS_FILE_YEAR;
    TParsedReturn parsed;
    if (ParseReturnImage(MakeFileHeader(year) + body, variant, year, parsed) == rfLoaded) {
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
    ParseReturnImage(image, TReturnFileVariant::PreviousYear, PREVIOUS_FILE_YEAR, parsed);
    ParseReturnImage(image, TReturnFileVariant::Current, PREVIOUS_FILE_YEAR, parsed);
  } catch (const ECipherException&) {
  }
  try {
    CheckFileHeader(BlowfishCryptStream(rest, blowfishKey, false), PREVIOUS_FILE_YEAR);
  } catch (const ECipherException&) {
  }
  return 0;
}
