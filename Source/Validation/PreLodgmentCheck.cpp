#include "PreLodgmentCheck.h"

#include "SectionChecks.h"
#include "ValidationErrors.h"
#include "ValidationPredicates.h"

bool RunValidation(bool stopAtFirst) {
  ClearValidationErrors();
  static void (*const sections[])() = {
      CheckPersonalDetails,
      CheckIncome,
      CheckDeductions,
      CheckOffsets,
      CheckMedicareAndAdjustments,
      CheckBusinessAndPSI,
      CheckListFieldTexts,
      CheckAmendmentDetails,
      CheckMissingPaymentSummarySchedule,
      CheckPaymentSummarySchedule,
      CheckSuperLumpSumSchedule,
      CheckTerminationPaymentSchedule,
      CheckCGTSchedule,
      CheckRentalSchedule,
      CheckWorkExpenseSchedule,
      CheckScheduleBJ,
      CheckOutstandingReviews,
  };
  for (auto section : sections) {
    section();
    if (stopAtFirst && !ValidationErrors.isEmpty()) return false;
    // A full list takes no more entries and the checks change nothing: the later sections
    // would find only what could not be listed.
    if (ValidationErrors.size() >= MAX_VALIDATION_ERRORS) break;
  }
  return ValidationErrors.isEmpty();
}
