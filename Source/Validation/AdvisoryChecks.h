#pragma once
// The advisory checks: warnings about answers that are allowed but unusual, amounts worth a second
// look and offsets or reductions the taxpayer may have missed, and the reminders that follow the
// compliance-profiling flags of a pre-fill download. RunAdvisoryChecks, RunAdvisoryWarnings and
// RunComplianceReminders are declared with the section checks (SectionChecks.h).

#include <QString>

// Both sides of the warning about a super contributions deduction against income from eligible
// employment (W513).
double CalcSuperTestIncome();
double CalcEligibleEmploymentIncome();

// The Medicare levy reduction for low family incomes (TE5021).
bool MayGetMedicareLevyReduction();
bool FamilyIncomeWithinReductionThreshold();
double GetReductionTestIncome(bool includeSpouse);
bool IncludeSpouseInReductionTest();

// Reminders and payments behind a few advisories.
bool SCCReviewSuggested();
bool SCCWorksheetSuggested();
// The stored government payments (field 2405) hold an emergency recovery payment ("ERP") or an
// emergency payment ("EMG").
bool HasEmergencyRecoveryPayment();
bool HasEmergencyPayment();
