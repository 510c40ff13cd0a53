#pragma once
// Worksheets of the return copied for the printed worksheets, one item per worksheet: rental
// properties (kind 4), managed funds (kind 799), employment termination payments (kind 1684),
// super lump sums (kind 1682), super income streams (kind 1675) and annuities that are not
// super (kind 1680). Worksheets are read as stored (WorksheetView.h): loading leaves the
// worksheet window, the selected worksheet and the stored worksheets as they were.

#include "SuperLumpSum.h"

// Window fields of a rental property: 710 to 714 the address, 715 the date rent was first
// earned, 716 weeks let, 745 the taxpayer's ownership percentage, 717 rent, 743 other rental
// income, 719 gross rent, 720 to 738 the expenses, 1100 to 1130 the taxpayer's shares, 1124 the
// share of the total expenses, 740 the gross rent less expenses.
#define QIVO_ROWS_TRentalProperty(F, O, SL, X)                                     \
  F(String, AddressLine1, S, 710, "XXX")                                           \
  F(String, AddressLine2, S, 711, "XXX")                                           \
  F(String, Suburb, S, 712, "XXX")                                                 \
  F(String, State, S, 713, "XXX")                                                  \
  F(String, Postcode, S, 714, "XXX")                                               \
  F(String, CompleteAddress, Calc, 710, "") /* 710 to 714 joined by blanks */      \
  F(String, RentalIncomeDate, S, 715, "XXX")                                       \
  F(Double, NumberOfWeeks, A, 716, "XXX")                                          \
  F(String, OwnershipPercentage, S, 745, "XXX")                                    \
  F(Double, RentalIncome, A, 717, "XXX")                                           \
  F(Double, OtherRentalRelatedIncome, A, 743, "XXX")                               \
  F(Double, GrossRent, A, 719, "XXX")                                              \
  F(Double, Advertising, A, 720, "XXX")                                            \
  F(Double, BodyCorporateFees, A, 721, "XXX")                                      \
  F(Double, BorrowingExpenses, A, 722, "XXX")                                      \
  F(Double, Cleaning, A, 723, "XXX")                                               \
  F(Double, CouncilRates, A, 724, "XXX")                                           \
  F(Double, CapitalAllowances, A, 725, "XXX")                                      \
  F(Double, GardeningLawnMowing, A, 726, "XXX")                                    \
  F(Double, Insurance, A, 727, "XXX")                                              \
  F(Double, InterestOnLoans, A, 728, "XXX")                                        \
  F(Double, LandTax, A, 729, "XXX")                                                \
  F(Double, LegalFees, A, 730, "XXX")                                              \
  F(Double, PestControl, A, 731, "XXX")                                            \
  F(Double, PropertyAgentFees, A, 732, "XXX")                                      \
  F(Double, RepairsAndMaintenance, A, 733, "XXX")                                  \
  F(Double, CapitalWorksDeductions, A, 734, "XXX")                                 \
  F(Double, StationeryTelephonePostage, A, 735, "XXX")                             \
  F(Double, TravelExpenses, A, 736, "XXX")                                         \
  F(Double, WaterCharges, A, 737, "XXX")                                           \
  F(Double, SundryRentalExpenses, A, 738, "XXX")                                   \
  F(Double, AdvertisingShare, A, 1105, "XXX")                                      \
  F(Double, BodyCorporateFeesShare, A, 1106, "XXX")                                \
  F(Double, BorrowingExpensesShare, A, 1107, "XXX")                                \
  F(Double, CleaningShare, A, 1108, "XXX")                                         \
  F(Double, CouncilRatesShare, A, 1109, "XXX")                                     \
  F(Double, CapitalAllowancesShare, A, 1110, "XXX")                                \
  F(Double, GardeningLawnMowingShare, A, 1111, "XXX")                              \
  F(Double, InsuranceShare, A, 1112, "XXX")                                        \
  F(Double, InterestOnLoansShare, A, 1113, "XXX")                                  \
  F(Double, LandTaxShare, A, 1114, "XXX")                                          \
  F(Double, LegalFeesShare, A, 1115, "XXX")                                        \
  F(Double, PestControlShare, A, 1116, "XXX")                                      \
  F(Double, PropertyAgentFeesShare, A, 1117, "XXX")                                \
  F(Double, RepairsAndMaintenanceShare, A, 1118, "XXX")                            \
  F(Double, CapitalWorksDeductionsShare, A, 1119, "XXX")                           \
  F(Double, StationeryTelephonePostageShare, A, 1120, "XXX")                       \
  F(Double, TravelExpensesShare, A, 1121, "XXX")                                   \
  F(Double, WaterChargesShare, A, 1122, "XXX")                                     \
  F(Double, SundryRentalExpensesShare, A, 1130, "XXX")                             \
  F(Double, TotalExpensesShare, A, 1124, "XXX")                                    \
  F(Double, GrossRentShare, Ax, 1103, "XXX")                                       \
  F(Double, RentalIncomeShare, Ax, 1100, "XXX")                                    \
  F(Double, OtherRentalRelatedIncomeShare, Ax, 1125, "XXX")                        \
  F(Double, TotalExpenses, Calc, 739, "")         /* (W): the sum of (D) to (V) */ \
  F(Double, GrossRentLessExpenses, Calc, 740, "") /* without its sign */           \
  F(String, GrossRentLoss, Calc, 740, "")         /* "L" for a loss */

class TRentalProperty : public TModelObject {
  QIVO_OBJECT(TRentalProperty, QIVO_ROWS_TRentalProperty)
};

#define QIVO_ROWS_TNoValues(F, O, SL, X)

class TRentalPropertyCollection : public TModelCollection<TRentalProperty> {
  QIVO_OBJECT(TRentalPropertyCollection, QIVO_ROWS_TNoValues)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// The taxpayer's share of a managed fund's distribution; the fund's totals are not kept.
#define QIVO_ROWS_TManagedFundsALL(F, O, SL, X)                                      \
  F(String, FinancialInstitution, None, 0, "")                                       \
  F(Integer, AccountNumber, None, 0, "")                                             \
  F(String, FundName, S, 739, "XXX")                                                 \
  F(Integer, NumOfAccHolders, None, 0, "")                                           \
  F(Double, TrustNonPrimProductionIncomeYourShare, A, 711, "XXX")                    \
  F(Double, TrustOthDeductionsRelatingToDistribYourShare, A, 712, "XXX")             \
  F(Double, TrustFrankingCreditsYourShare, A, 713, "XXX")                            \
  F(Double, TrustCreditsForTFNAmtWithheldYourShare, A, 714, "XXX")                   \
  F(Double, TrustCreditsForTaxPaidByTrusteeYourShare, A, 715, "XXX")                 \
  F(Double, TrustCreditsFromForeignResidentWithholdingYourShare, A, 716, "XXX")      \
  F(Double, TrustNationalRentalAffordabilitySchemeTaxOffsetYourShare, A, 723, "XXX") \
  F(Double, TrustNonPrimProductionIncomeTotAmt, None, 0, "")                         \
  F(Double, TrustOthDeductionsRelatingToDistribTotAmt, None, 0, "")                  \
  F(Double, TrustFrankingCreditsTotAmt, None, 0, "")                                 \
  F(Double, TrustCreditsForTFNAmtWithheldTotAmt, None, 0, "")                        \
  F(Double, TrustCreditsForTaxPaidByTrusteeTotAmt, None, 0, "")                      \
  F(Double, TrustCreditsFromForeignResidentWithholdingTotAmt, None, 0, "")           \
  F(Double, TrustNationalRentalAffordabilitySchemeTaxOffsetTotAmt, None, 0, "")      \
  F(Double, CGNetCapGainsYourShare, A, 717, "XXX")                                   \
  F(Double, CGTotCurYrCapGainsYourShare, A, 718, "XXX")                              \
  F(Double, CGNetCapGainsTotAmt, None, 0, "")                                        \
  F(Double, CGTotCurYrCapGainsTotAmt, None, 0, "")                                   \
  F(Double, ForeignSIAssessableForeignSoucreIncYourShare, A, 719, "XXX")             \
  F(Double, ForeignSIOthNetForeignSIYourShare, A, 720, "XXX")                        \
  F(Double, ForeignSIForeignTaxCreditYourShare, A, 721, "XXX")                       \
  F(Double, ForeignSIFrankingCreditsFromNZCompanyYourShare, A, 722, "XXX")           \
  F(Double, ForeignSIAssessableForeignSoucreIncTotAmt, None, 0, "")                  \
  F(Double, ForeignSIOthNetForeignSITotAmt, None, 0, "")                             \
  F(Double, ForeignSIForeignTaxCreditTotAmt, None, 0, "")                            \
  F(Double, ForeignSIFrankingCreditsFromNZCompanyTotAmt, None, 0, "")

#define QIVO_ROWS_TWorksheetDownloadDate(F, O, SL, X) F(DateTime, DateDownloaded, None, 0, "") /* never set */

class TManagedFundsALL : public TModelObject {
  QIVO_OBJECT(TManagedFundsALL, QIVO_ROWS_TManagedFundsALL)
};
class TManagedFundsALLCollection : public TModelCollection<TManagedFundsALL> {
  QIVO_OBJECT(TManagedFundsALLCollection, QIVO_ROWS_TWorksheetDownloadDate)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// Window fields of a termination payment: 725 payer, 720 ABN, 717 payment date, 711 tax
// withheld, 712 taxable and 721 tax-free component, 713 / 718 transitional Yes / No, 722 / 719
// related to a prior payment Yes / No, 714 death benefit, 715 to a dependant, 716 to a
// non-dependant.
#define QIVO_ROWS_TEmploymentTerminationWorksheetOnly(F, O, SL, X)              \
  F(String, PayerName, S, 725, "XXX")                                           \
  F(String, PayerABN, S, 720, "XXX")                                            \
  F(DateTime, PaymentDate, T, 717, "XXX")                                       \
  F(String, TaxWithheld, Txt0, 711, "")                                         \
  F(Double, TaxableComponent, V, 712, "")                                       \
  F(Double, TaxFreeComponent, V, 721, "")                                       \
  F(String, TransitionalTermination, Calc, 713, "") /* "Y" 713, else "N" 718 */ \
  F(String, RelatedToPriorPayment, Calc, 722, "")   /* "Y" 722, else "N" 719 */ \
  F(Boolean, RelatedToPriorPaymentYes, Chk, 722, "")                            \
  F(Boolean, RelatedToPriorPaymentNo, Calc, 719, "") /* 719 and not 722 */      \
  F(Boolean, TransitionalYes, Chk, 713, "")                                     \
  F(Boolean, TransitionalNo, Calc, 718, "")  /* 718 and not 713 */              \
  F(String, DeathBenefit, Calc, 714, "")     /* "Y" or "N" */                   \
  F(String, DeathBenefitType, Calc, 715, "") /* see the loader */               \
  F(Boolean, DeathBenefitYes, Chk, 714, "")                                     \
  F(Boolean, DeathBenefitNo, Calc, 714, "") /* 714 not ticked */                \
  F(Boolean, DependantYes, Calc, 715, "")   /* 714 and 715 */                   \
  F(Boolean, DependantNo, Calc, 715, "")    /* 714 and not 715 */

class TEmploymentTerminationWorksheetOnly : public TModelObject {
  QIVO_OBJECT(TEmploymentTerminationWorksheetOnly, QIVO_ROWS_TEmploymentTerminationWorksheetOnly)
};
class TEmploymentTerminationWorksheetOnlyCollection : public TModelCollection<TEmploymentTerminationWorksheetOnly> {
  QIVO_OBJECT(TEmploymentTerminationWorksheetOnlyCollection, QIVO_ROWS_TWorksheetDownloadDate)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// A super lump sum as the printed worksheet shows it: the summary's values with entered zeros
// as 0, the death benefit answered "Y" or "N" (an unanswered question reads as No) and its type
// as "Non-dependant" or "N/A".
#define QIVO_ROWS_TSuperLumpSumFormatted(F, O, SL, X) F(String, DeathBenefit, Calc, 714, "")

class TSuperLumpSumFormatted : public TSuperLumpSum {
  QIVO_OBJECT_DERIVED(TSuperLumpSumFormatted, TSuperLumpSum, QIVO_ROWS_TSuperLumpSumFormatted)
};

class TSuperLumpSumWorksheetFormatted : public TModelCollection<TSuperLumpSumFormatted> {
  QIVO_OBJECT(TSuperLumpSumWorksheetFormatted, QIVO_ROWS_TNoValues)
  void LoadFromFieldStore(const TElsTagMap* tagMap = nullptr) override;
};

// Window fields of a super income stream: 720 payer, 711 ABN, 712 tax withheld, 713 to 719
// the components and lump sums in arrears.
#define QIVO_ROWS_TSuperIncomeStreamWorksheet(F, O, SL, X) \
  F(String, PayerName, S, 720, "XXX")                      \
  F(String, PayerABN, S, 711, "XXX")                       \
  F(String, TaxWithheld, Txt2, 712, "")                    \
  F(Double, TaxedElement, V, 713, "")                      \
  F(Double, UntaxedElement, V, 714, "")                    \
  F(Double, TaxFreeComponent, V, 715, "")                  \
  F(Double, TaxOffsetAmount, V, 716, "")                   \
  F(Double, LumpSumTaxedElement, V, 717, "")               \
  F(Double, LumpSumUntaxedElement, V, 718, "")             \
  F(Double, LumpSumTaxFreeComponent, V, 719, "")

class TSuperIncomeStreamWorksheet : public TModelObject {
  QIVO_OBJECT(TSuperIncomeStreamWorksheet, QIVO_ROWS_TSuperIncomeStreamWorksheet)
};
class TSuperIncomeStreamWorksheetCollection : public TModelCollection<TSuperIncomeStreamWorksheet> {
  QIVO_OBJECT(TSuperIncomeStreamWorksheetCollection, QIVO_ROWS_TWorksheetDownloadDate)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// Window fields of an annuity: 710 payer, 711 ABN, 715 tax withheld, 712 gross, 713
// deductible and 714 assessable amount.
#define QIVO_ROWS_TNonSuperAnnuityWorksheet(F, O, SL, X) \
  F(String, PayerName, S, 710, "XXX")                    \
  F(String, PayerABN, S, 711, "XXX")                     \
  F(String, TaxWithheld, Txt2, 715, "")                  \
  F(Double, GrossAmount, Ax, 712, "XXX")                 \
  F(Double, DeductibleAmount, Ax, 713, "XXX")            \
  F(Double, AssessableAmount, Ax, 714, "XXX")

class TNonSuperAnnuityWorksheet : public TModelObject {
  QIVO_OBJECT(TNonSuperAnnuityWorksheet, QIVO_ROWS_TNonSuperAnnuityWorksheet)
};
class TNonSuperAnnuityWorksheetCollection : public TModelCollection<TNonSuperAnnuityWorksheet> {
  QIVO_OBJECT(TNonSuperAnnuityWorksheetCollection, QIVO_ROWS_TWorksheetDownloadDate)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};
