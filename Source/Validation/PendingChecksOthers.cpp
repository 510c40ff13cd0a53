// Section checks not written yet: each adds nothing to the error list.
#include "SectionChecks.h"

#include "ValidationErrors.h"

// Keeps callers of these section checks working: calling one leaves the error list as it was.
void CheckOffsets() {}
void CheckMedicareAndAdjustments() {}
void CheckBusinessAndPSI() {}
void CheckListFieldTexts() {}
void CheckAmendmentDetails() {}
void CheckMissingPaymentSummarySchedule() {}
void CheckPaymentSummarySchedule() {}
void CheckSuperLumpSumSchedule() {}
void CheckTerminationPaymentSchedule() {}
void CheckCGTSchedule() {}
void CheckRentalSchedule() {}
void CheckWorkExpenseSchedule() {}
void CheckScheduleBJ() {}
void CheckOutstandingReviews() {}

bool RunAdvisoryChecks() {
  RunAdvisoryWarnings();
  RunComplianceReminders();
  // The list is not emptied first, so an entry left by an earlier check also makes the answer
  // false.
  return ValidationErrors.isEmpty();
}
void RunAdvisoryWarnings() {}
void RunComplianceReminders() {}
