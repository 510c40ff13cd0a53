// Fuzz target of the roll-over: a hostile image of last year's format (the bytes after the
// header: position, history, records) is parsed as last year's file; a clean parse is rolled
// over (every field rule, table conversion and worksheet rule, the decline in value) and a
// fixed return of this year is merged on top, as the roll-over does. Whatever the file holds,
// the roll-over must end, and the result must be a return the program can write and read back.

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "ReturnFileFormat.h"
#include "ReviewManager.h"
#include "Rollover.h"
#include "RolloverMergeStore.h"
#include "Worksheets.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {
// This year's entries: a text, an amount, a table and a worksheet.
const TMergeStore& ThisYear() {
  static const TMergeStore merge = [] {
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldStr(21, QStringLiteral("5 New St"));
    SetFieldVal(40, 500);
    SetFieldLst(401, QStringList{"Employer C", "", "", "N", "2", "", "", "", ""});
    SelectWorksheet(1675, 1);
    SetFieldVal(712, 7);
    StoreWorksheet(1675, 1);
    TMergeStore m;
    m.CopyStoreToMergeStore();
    ClearAllFields();
    return m;
  }();
  return merge;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool created = (CreateFieldStore(), RegisterReviewItems(), true);
  (void)created;
  const TMergeStore& merge = ThisYear();
  const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TParsedReturn parsed;
  if (ParseReturnImage(MakeFileHeader(PREVIOUS_FILE_YEAR) + body, TReturnFileVariant::PreviousYear, PREVIOUS_FILE_YEAR,
                       parsed) != rfLoaded)
    return 0;
  InstallParsedReturn(std::move(parsed));
  RolloverReturn(QString());
  for (int f = 2; f <= FIELD_COUNT; ++f)
    if (merge.MergeStoreGetType(f) == dtWorksheet || !merge.MergeStoreFieldAsText(f).isEmpty()) merge.MergeField(f);
  TParsedReturn again;
  if (ParseReturnImage(WriteReturnImage(CurrentPage, CurrentSubScreen, ScreenHistory), TReturnFileVariant::Current,
                       CURRENT_FILE_YEAR, again) != rfLoaded)
    std::abort();  // the roll-over made a return the program cannot read back
  ClearAllFields();
  TReviewManager::Clear();
  RegisterReviewItems();
  return 0;
}
