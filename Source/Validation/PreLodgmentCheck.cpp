#include "PreLodgmentCheck.h"

#include "SectionChecks.h"
#include "ValidationErrors.h"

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
  }
  return ValidationErrors.isEmpty();
}
