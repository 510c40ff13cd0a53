#pragma once
// The education tax refund (students with their shared-care and agreed-percentage periods,
// and the eligible expenses), the income tests, the employee share schemes and the
// worksheets of the net rental property loss and the net financial investment loss.

#include "ModelObject.h"

// One row per student, and more when the student has several shared-care or agreed-
// percentage periods: the periods fill the student's rows in order.
#define QIVO_ROWS_TEducationTaxRefund(F, O, SL, X) \
  F(String, StudentName, Calc, 0, "")              \
  F(String, StudentType, Calc, 1, "")              \
  F(Double, EligibleDays, Calc, 2, "")             \
  F(String, SharedCareStart, Calc, 1, "")          \
  F(String, SharedCareEnd, Calc, 2, "")            \
  F(Double, SharedCarePerc, Calc, 3, "")           \
  F(String, AgreedPercStart, Calc, 1, "")          \
  F(String, AgreedPercEnd, Calc, 2, "")            \
  F(Double, AgreedPercPerc, Calc, 3, "")

#define QIVO_ROWS_TEducationTaxRefundCollection(F, O, SL, X) \
  F(Double, EducationTaxRefund, V, 2596, "")                 \
  F(Double, ExcessEduExpenses, V, 2597, "")

class TEducationTaxRefund : public TModelObject {
  QIVO_OBJECT(TEducationTaxRefund, QIVO_ROWS_TEducationTaxRefund)
};
// The students' table (list 2594), the shared-care (2600) and agreed-percentage (2598)
// periods, matched to a student by name. Student days and percentages must be numbers.
class TEducationTaxRefundCollection : public TModelCollection<TEducationTaxRefund> {
  QIVO_OBJECT(TEducationTaxRefundCollection, QIVO_ROWS_TEducationTaxRefundCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// One row of the eligible expenses (list 2595): the expense and the agreed percentage as whole
// numbers, the share as a "0.00" text; all three must be numbers (the percentage may be blank).
#define QIVO_ROWS_TEducationTaxRefundEducationExpences(F, O, SL, X) \
  F(String, Description, Calc, 0, "")                               \
  F(Double, EligibleExpenses, Calc, 1, "")                          \
  F(Double, AgreedPerc, Calc, 2, "")                                \
  F(String, YourShare, Calc, 3, "")

#define QIVO_ROWS_TNoRows(F, O, SL, X)

class TEducationTaxRefundEducationExpences : public TModelObject {
  QIVO_OBJECT(TEducationTaxRefundEducationExpences, QIVO_ROWS_TEducationTaxRefundEducationExpences)
};
class TEducationTaxRefundEducationExpencesCollection : public TModelCollection<TEducationTaxRefundEducationExpences> {
  QIVO_OBJECT(TEducationTaxRefundEducationExpencesCollection, QIVO_ROWS_TNoRows)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

#define QIVO_ROWS_TIncomeTests(F, O, SL, X)             \
  F(Double, FringeBenefits, A, 126, "FLO")              \
  F(Double, EmployerSuperContributions, A, 2680, "JDW") \
  F(Double, TaxFreeGovtPension, A, 2681, "JDX")         \
  F(Double, TargetForeignIncomeAmt, A, 2682, "JDY")     \
  F(Double, NetFinInvestmentLoss, A, 2683, "JDZ")       \
  F(Double, NetRentalPropertyLoss, A, 2684, "JEB")      \
  F(Double, ChildSupportPaidAmt, A, 2685, "JED")

class TIncomeTests : public TModelObject {
  QIVO_OBJECT(TIncomeTests, QIVO_ROWS_TIncomeTests)
};

// One employee share scheme worksheet (kind 1985).
#define QIVO_ROWS_TEmployeeShareScheme(F, O, SL, X) \
  F(String, EmployerName, Txt, 710, "")             \
  F(String, EmployerABN, Txt, 711, "")              \
  F(Integer, EligibleReduction, Rnd, 712, "")       \
  F(Integer, NotEligibleReduction, Rnd, 713, "")    \
  F(Integer, DeferralDiscount, Rnd, 714, "")        \
  F(Integer, AssDiscount, Rnd, 715, "")             \
  F(Double, Withheld, V, 716, "")                   \
  F(Integer, ForeignDiscount, Rnd, 717, "")         \
  F(Double, ForeignTaxPaid, V, 718, "")

class TEmployeeShareScheme : public TModelObject {
  QIVO_OBJECT(TEmployeeShareScheme, QIVO_ROWS_TEmployeeShareScheme)
};
class TEmployeeShareSchemeCollection : public TModelCollection<TEmployeeShareScheme> {
  QIVO_OBJECT(TEmployeeShareSchemeCollection, QIVO_ROWS_TNoRows)
  void LoadFromFieldStore(const TElsTagMap* tagMap = nullptr) override;
};

// The net rental property loss: the Kelvandian rental income or loss is gross rent (195) less
// the interest (196), capital works (197) and other (198) deductions; the subtotal adds the
// foreign and partnership amounts.
#define QIVO_ROWS_TNetRentalPropertyLossWorksheetOnly(F, O, SL, X) \
  F(Double, ForeignRentalPropertyIncomeOrLoss, A, 2608, "JAG")     \
  F(Double, KelvandianRentalPropertyIncomeOrLoss, Calc, 195, "")   \
  F(Double, PartnershipRentalPropertyIncomeOrLoss, A, 2723, "XXX") \
  F(Double, NetRentalPropertyLoss, A, 2684, "JEB")                 \
  F(Double, SubTotal, Calc, 0, "")                                 \
  F(Double, LowValuePoolDeductions, A, 2834, "XXX")

class TNetRentalPropertyLossWorksheetOnly : public TModelObject {
  QIVO_OBJECT(TNetRentalPropertyLossWorksheetOnly, QIVO_ROWS_TNetRentalPropertyLossWorksheetOnly)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

#define QIVO_ROWS_TNetFinancialInvestmentLossWorksheetOnly(F, O, SL, X) \
  F(Double, DivKelvSharesUnfrankedAmt, A, 75, "AGF")                    \
  F(Double, DivKelvSharesFrankedAmt, A, 76, "AGG")                      \
  F(Double, DivKelvSharesFrankingCredits, A, 77, "AGH")                 \
  F(Double, ManagedInvestmentSchemeIncome, A, 2717, "XXX")              \
  F(Double, DivIncomeFromForeignCompanies, A, 2718, "XXX")              \
  F(Double, ForestryManagedInvSchemeIncome, A, 2465, "IRR")             \
  F(Double, OtrIncFinancialInvestment, A, 2767, "XXX")                  \
  F(Double, FinInvIncomeTotal, A, 2758, "XXX")                          \
  F(Double, DivDeductionKelvShares, A, 2719, "XXX")                     \
  F(Double, ManagedInvSchemeDeductions, A, 2720, "XXX")                 \
  F(Double, ForestryManagedInvSchemeDeductions, A, 2428, "IRN")         \
  F(Double, DivDeductFromForeignShares, A, 2721, "XXX")                 \
  F(Double, FinInvDeductionsTotal, A, 2759, "XXX")                      \
  F(Double, PartnershipNetFinInvIncomeOrLoss, A, 2722, "XXX")           \
  F(Double, NetFinancialInvestmentLoss, A, 2683, "JDZ")

class TNetFinancialInvestmentLossWorksheetOnly : public TModelObject {
  QIVO_OBJECT(TNetFinancialInvestmentLossWorksheetOnly, QIVO_ROWS_TNetFinancialInvestmentLossWorksheetOnly)
};
