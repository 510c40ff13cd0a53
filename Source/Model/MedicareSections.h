#pragma once
// Medicare levy reduction and exemption, the surcharge questions, the private health
// insurance policies (from the return's policy table, or from the stored download for the
// schedule of downloaded data) and the downloaded medical expenses.

#include "ModelObject.h"

#define QIVO_ROWS_TMedicareLevyReductionExemption(F, O, SL, X) \
  F(Integer, NumberDependentChildren, I, 113, "ASS")           \
  F(Double, FullLevyExemptionNumberDays, A, 114, "ASH")        \
  F(String, FullLevyClaimType, S, 115, "BOS")                  \
  F(Double, HalfLevyExemptionNumberDays, A, 116, "ASN")

class TMedicareLevyReductionExemption : public TModelObject {
  QIVO_OBJECT(TMedicareLevyReductionExemption, QIVO_ROWS_TMedicareLevyReductionExemption)
};

#define QIVO_ROWS_TMedicareLevySurcharge(F, O, SL, X)             \
  F(Boolean, CoveredPrivateHospitalYes, Chk, 120, "")             \
  F(Boolean, CoveredPrivateHospitalNo, Chk, 119, "")              \
  F(Boolean, TaxIncomeLessThanRelavantThresholdYes, Chk, 925, "") \
  F(Boolean, TaxIncomeLessThanRelavantThresholdNo, Chk, 924, "")  \
  F(Double, NumberDaysDoNotPaySurcharge, A, 117, "BWZ")           \
  F(Integer, NumberDependentChildren, I, 118, "BXA")

class TMedicareLevySurcharge : public TModelObject {
  QIVO_OBJECT(TMedicareLevySurcharge, QIVO_ROWS_TMedicareLevySurcharge)
};

// One policy: cells 0 to 2 of a line of the policy table (list 973, 5 cells a line), or one
// downloaded policy.
#define QIVO_ROWS_TPrivateHealthInsurance(F, O, SL, X) \
  F(String, FirstName, None, 0, "")                    \
  F(String, MedicareNumber, None, 0, "")               \
  F(String, IRN, None, 0, "")                          \
  F(DateTime, DateOfBirth, None, 0, "")                \
  X(TotalDaysCovered, DaysCovered)                     \
  F(String, PolicyNumber, Calc, 1, "")                 \
  F(String, PolicyIdentityCode, Calc, 0, "")           \
  F(String, PolicyCoverType, Calc, 2, "")              \
  F(DateTime, CoverPeriodStartDate, Calc, 0, "")       \
  F(DateTime, CoverPeriodEndDate, Calc, 0, "")         \
  F(Integer, DaysCovered, None, 0, "")                 \
  F(String, FundName, Calc, 0, "")                     \
  F(String, HighestLevelOfExcess, Calc, 0, "")

class TPrivateHealthInsurance : public TModelObject {
  QIVO_OBJECT(TPrivateHealthInsurance, QIVO_ROWS_TPrivateHealthInsurance)
};

#define QIVO_ROWS_TMedicareCollection(F, O, SL, X)                        \
  O(TMedicareLevyReductionExemption, MedicareLevyReductionExemption, Own) \
  O(TMedicareLevySurcharge, MedicareLevySurcharge, Own)                   \
  F(DateTime, DateDownloaded, Calc, 0, "") /* the download date of item MLS */

class TMedicareCollection : public TModelCollection<TPrivateHealthInsurance> {
  QIVO_OBJECT(TMedicareCollection, QIVO_ROWS_TMedicareCollection)
  // The levy items and the return's policy table.
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
  // The policies of the stored download (field 2399) with hospital or combined cover.
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// One expense of one member of the downloaded Medicare statement.
#define QIVO_ROWS_TMedicalExpense(F, O, SL, X) \
  F(String, GrossAmnt, Calc, 0, "")            \
  F(String, RefundAmnt, Calc, 0, "")           \
  F(String, NetExpense, Calc, 0, "")           \
  F(String, ServiceType, Calc, 0, "")          \
  F(String, PatientsName, Calc, 0, "")         \
  F(DateTime, MemberFromDate, Calc, 0, "")     \
  F(DateTime, MemberToDate, Calc, 0, "")       \
  F(String, UnpresentedExpense, Calc, 0, "")

class TMedicalExpense : public TModelObject {
  QIVO_OBJECT(TMedicalExpense, QIVO_ROWS_TMedicalExpense)
};

#define QIVO_ROWS_TMedicalExpenseCollection(F, O, SL, X) \
  F(DateTime, DateDownloaded, Calc, 0, "") /* the download date of item MEDINET */

class TMedicalExpenseCollection : public TModelCollection<TMedicalExpense> {
  QIVO_OBJECT(TMedicalExpenseCollection, QIVO_ROWS_TMedicalExpenseCollection)
  // Downloaded data only: the field store holds none.
  void LoadFromFieldStore(const TElsTagMap*) override {}
  // The expenses of the stored Medicare statement (field 2398).
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};
