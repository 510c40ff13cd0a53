/*
 * Brings the medical offset and the review marks of its screens into line with residency.
 */
#include "MedicalOffsetResidency.h"

#include "FieldStore.h"
#include "OffsetAmounts.h"
#include "ReviewManager.h"

namespace {
constexpr int kMedicalOffset = 221;
constexpr int kMedicareStatementDownloaded = 2455;
constexpr int kMedicareStatementSetAside = 2576;
const char* const kOffsetScreens[] = {"TQT8_01", "TQ40_01"};
}  // namespace

void UpdateMedicalOffsetForResidency(bool resident) {
  if (resident) {
    CalcMedicalExpensesOffset();
    // Tested after the recalculation, so the fresh offset decides. When a condition fails the
    // screens keep whatever marks they had.
    if (FieldChecked(kMedicareStatementDownloaded) && !FieldChecked(kMedicareStatementSetAside) &&
        FieldNotEmpty(kMedicalOffset))
      for (const char* screen : kOffsetScreens) MarkForReview(QString::fromLatin1(screen));
    return;
  }
  ClearField(kMedicalOffset);
  for (const char* screen : kOffsetScreens) MarkReviewed(QString::fromLatin1(screen));
}
