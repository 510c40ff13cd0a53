// Fuzz target of opening a return file: hostile bytes go the whole way the program takes when
// it opens a return. The first byte chooses what the rest is:
//   0: the plain image after the header (position, history, records). It is given the header,
//      enciphered under a tax file number and written to a file, which the file object then
//      opens: it reads the file, derives the key, deciphers and parses the image, checks the
//      product, installs the return and widens the tables of a file without a version stamp.
//      An accepted return must hold a position in range; it is recalculated, saved, and the
//      saved file must open again;
//   1: the same image, written and read as last year's file for roll-over;
//   2, 3: the rest is the file itself (hostile cipher text), opened as this year's file or as
//      last year's (which also tries the older Blowfish decipherment).
// Every message the open shows is answered with its default button and otherwise ignored.

#include "Cipher.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "MessageService.h"
#include "ProgramConfig.h"
#include "QivoFile.h"
#include "RecalcDerivedFields.h"
#include "ReturnFileFormat.h"
#include "ReturnSession.h"
#include "SourcePaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <exception>

namespace {
const QString kTaxFileNumber = QStringLiteral("123456782");

class TSilentMessages final : public IMessageService {
 public:
  TModalResult Show(const TMessageRequest& request) override {
    switch (request.defaultButton) {
      case mbYes: return mrYes;
      case mbNo: return mrNo;
      case mbCancel: return mrCancel;
      default: return mrOk;
    }
  }
};

void WriteFile(const QString& name, const QByteArray& bytes) {
  QFile out(name);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) std::abort();
}

// Opens the file as the program does after the tax file number prompt; the result code, or
// rfAborted when the read ended in an exception (whose message the program shows).
int Open(const QString& name, const QString& password, bool previousYear) {
  ResetReturnSession();
  TypedFilePassword = password;
  RolloverMode = previousYear;
  TQivoFile file(name);
  file.quietTime = {};  // the file was written just now, by this target alone: read at once
  int code = rfAborted;
  try {
    code = previousYear ? file.LoadPreviousYear() : file.Load();
  } catch (const std::exception&) {
  }
  RolloverMode = false;
  return code;
}

// A return that was accepted holds a position the interview can take, so that
// page * 100 + sub-screen cannot overflow.
void CheckPosition() {
  if (!IsSavedPosition(CurrentPage, CurrentSubScreen)) std::abort();
  for (int screen : ScreenHistory)
    if (!IsSavedScreen(screen)) std::abort();
}

// What an accepted return goes through next: the recalculation, a save, and a second open
// of the saved file, which must succeed whenever the save wrote it.
void RecalculateSaveAndReopen(const QString& name) {
  CheckPosition();
  RecalcDerivedFields();
  TQivoFile saved(name);
  try {
    saved.Save(false);
  } catch (const EReturnFileLimit&) {
    return;  // a save refused whole (an amount the recalculation put beyond the range): nothing written
  }
  const QString password = FilePassword;                      // the open starts from a fresh session
  if (Open(name, password, false) != rfLoaded) std::abort();  // the program wrote what it refuses
  CheckPosition();
}

void OpenImage(const QString& name, const QByteArray& body, bool previousYear) {
  const int year = previousYear ? PREVIOUS_FILE_YEAR : CURRENT_FILE_YEAR;
  const QByteArray key = previousYear ? PreviousYearFileKey(kTaxFileNumber) : CurrentFileKey(kTaxFileNumber);
  WriteFile(name, TripleDESCryptStream(MakeFileHeader(year) + body, key, true));
  if (Open(name, kTaxFileNumber, previousYear) == rfLoaded) {
    if (previousYear)
      CheckPosition();
    else
      RecalculateSaveAndReopen(name);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static QTemporaryDir folder;
  static const QString name = QDir(folder.path()).filePath(QStringLiteral("fuzz.tax"));
  static const bool ready = [] {
    static TSilentMessages messages;
    SetMessageService(&messages);
    ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
    return folder.isValid();
  }();
  if (!ready) std::abort();

  const QByteArray rest(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
  switch (data[0] % 4) {
    case 0: OpenImage(name, rest, false); break;
    case 1: OpenImage(name, rest, true); break;
    default:
      WriteFile(name, rest);
      if (Open(name, kTaxFileNumber, data[0] % 4 == 3) == rfLoaded) CheckPosition();
      break;
  }
  return 0;
}
