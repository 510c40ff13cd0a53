#pragma once
// The section checks of the pre-lodgment check, in the order the check driver runs them. None
// takes an argument or returns a value: each adds an entry to the validation error list for
// every problem it finds and never changes the return.

void CheckPersonalDetails();                // 1
void CheckIncome();                         // 2
void CheckDeductions();                     // 3
void CheckOffsets();                        // 4
void CheckMedicareAndAdjustments();         // 5
void CheckBusinessAndPSI();                 // 6
void CheckListFieldTexts();                 // 7
void CheckAmendmentDetails();               // 8
void CheckMissingPaymentSummarySchedule();  // 9
void CheckPaymentSummarySchedule();         // 10
void CheckSuperLumpSumSchedule();           // 11
void CheckTerminationPaymentSchedule();     // 12
void CheckCGTSchedule();                    // 13
void CheckRentalSchedule();                 // 14
void CheckWorkExpenseSchedule();            // 15
void CheckScheduleBJ();                     // 16
void CheckOutstandingReviews();             // 17

// The advisory warnings and the compliance reminders, run after the section checks. They do not
// clear the list; True when the list holds no entries afterwards.
bool RunAdvisoryChecks();
void RunAdvisoryWarnings();
void RunComplianceReminders();
