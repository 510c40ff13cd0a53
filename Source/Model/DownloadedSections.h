#pragma once
// Downloaded investment income, debts, last year's deductions, reminders, interest of the
// revenue office, capital-gains advisories, health insurance rebates, PAYG instalments and
// rental property addresses, as the revenue office sent them, for the preview and the
// information-only prints.

#include "ModelObject.h"

// ---- bank interest (stored element BankInterest, list field 2394, pre-fill item BI) ---------

#define QIVO_ROWS_TBankInterest(F, O, SL, X)                                        \
  F(String, FinancialInstitutionName, PText, 0, "FinancialInstitutionName")         \
  F(String, AccountNumber, PText, 0, "BankDetail/AccountNumber")                    \
  F(String, AccountName, PText, 0, "BankDetail/AccountName")                        \
  F(Double, NumOfAccountHolders, PNum, 0, "NumberOfInvestors")                      \
  F(String, ShareGrossInterest, PAmount, 0, "ApportionedInterestAmt")               \
  F(String, ShareTFNAmountsWithheld, PAmount, 0, "ApportionedTFNWithheldCreditAmt") \
  F(String, TotalGrossInterest, PAmount, 0, "GrossInterestAmt")                     \
  F(String, TotalTFNAmountsWithheld, PAmount, 0, "TFNWithheldCreditAmt")

// The four totals are the sums of the listed accounts' amounts.
#define QIVO_ROWS_TBankInterestCollection(F, O, SL, X) \
  F(String, ShareGrossInterestTotal, Calc, 0, "")      \
  F(String, ShareTFNAmountsWithheldTotal, Calc, 0, "") \
  F(String, TotalGrossInterestTotal, Calc, 0, "")      \
  F(String, TotalTFNAmountsWithheldTotal, Calc, 0, "") \
  F(DateTime, DateDownloaded, Calc, 0, "")

class TBankInterest : public TModelObject {
  QIVO_OBJECT(TBankInterest, QIVO_ROWS_TBankInterest)
};
// One item per downloaded account that names its bank details.
class TBankInterestCollection : public TModelCollection<TBankInterest> {
  QIVO_OBJECT(TBankInterestCollection, QIVO_ROWS_TBankInterestCollection)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// ---- share dividends (ShareDividend, list field 2397, item SD) -----------------------------

#define QIVO_ROWS_TSD(F, O, SL, X)                                                          \
  F(String, CompanyName, Calc, 0, "") /* the account's name, a blank, its number */         \
  F(String, FrankedDividend, PAmount, 0, "FrankedDividend")                                 \
  F(String, ApportFrankedDividend, PAmount, 0, "ApportFrankedDividend")                     \
  F(String, UnfrankedDividend, PAmount, 0, "UnfrankedDividend")                             \
  F(String, ApportUnfrankedDividend, PAmount, 0, "ApportUnfrankedDividend")                 \
  F(String, TotalFranking, PAmount, 0, "TotalFranking")                                     \
  F(String, ApportFranking, PAmount, 0, "ApportFranking")                                   \
  F(Double, NumberOfInvestors, PNum, 0, "NumberOfInvestors")                                \
  F(String, ApportionedTFNWithheldCreditAmt, PAmount, 0, "ApportionedTFNWithheldCreditAmt") \
  F(String, TFNWithheldCreditAmt, PAmount, 0, "TFNWithheldCreditAmt")                       \
  F(String, FinancialInstitutionName, PText, 0, "FinancialInstitutionName")

// Each total is the sum of the item value of its name less "Total".
#define QIVO_ROWS_TSDCollection(F, O, SL, X)                   \
  F(String, FrankedDividendTotal, Calc, 0, "")                 \
  F(String, ApportFrankedDividendTotal, Calc, 0, "")           \
  F(String, UnfrankedDividendTotal, Calc, 0, "")               \
  F(String, ApportUnfrankedDividendTotal, Calc, 0, "")         \
  F(String, TotalFrankingTotal, Calc, 0, "")                   \
  F(String, ApportFrankingTotal, Calc, 0, "")                  \
  F(String, ApportionedTFNWithheldCreditAmtTotal, Calc, 0, "") \
  F(String, TFNWithheldCreditAmtTotal, Calc, 0, "")            \
  F(DateTime, DateDownloaded, Calc, 0, "")

class TSD : public TModelObject {
  QIVO_OBJECT(TSD, QIVO_ROWS_TSD)
};
class TSDCollection : public TModelCollection<TSD> {
  QIVO_OBJECT(TSDCollection, QIVO_ROWS_TSDCollection)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// Which listed records of the downloaded bank interest ("BankInterest") or dividends ("SD") are no
// longer in the return: the row the download wrote for the record into the interest table of
// item 10 (list 409) or the dividends table of item 11 (list 508) has been deleted. One flag a
// listed record, in the order of the section's items; empty for any other section.
std::vector<bool> DeletedDownloadedRecords(const QString& section);

// ---- managed fund distributions (ManagedFundDistribution, list field 2400, item MFD) --------

#define QIVO_ROWS_TManagedFunds(F, O, SL, X)                                                                     \
  F(String, FinancialInstitution, PText, 0, "FinancialInstitutionName")                                          \
  F(String, AccountNumber, PText, 0, "BankDetail/AccountNumber")                                                 \
  F(String, FundName, PText, 0, "BankDetail/AccountName")                                                        \
  F(Integer, NumOfAccHolders, PNum, 0, "NumberOfInvestors")                                                      \
  F(String, TrustNonPrimProductionIncomeYourShare, PAmount, 0, "ApportionedNonPrimaryProductionIncomeAmt")       \
  F(String, TrustOthDeductionsRelatingToDistribYourShare, PAmount, 0, "ApportionedOtherDeductionsAmt")           \
  F(String, TrustFrankingCreditsYourShare, PAmount, 0, "ApportionedFrankingCreditsAmt")                          \
  F(String, TrustCreditsForTFNAmtWithheldYourShare, PAmount, 0, "ApportionedTFNWithheldCreditAmt")               \
  F(String, TrustCreditsForTaxPaidByTrusteeYourShare, PAmount, 0, "ApportionedCreditTaxPaidByTrusteeAmt")        \
  F(String, TrustCreditsFromForeignResidentWithholdingYourShare, PAmount, 0,                                     \
    "ApportionedCreditForeignResidentWithholdingAmt")                                                            \
  F(String, TrustNationalRentalAffordabilitySchemeTaxOffsetYourShare, Calc, 0, "") /* "*" */                     \
  F(String, TrustNonPrimProductionIncomeTotAmt, PAmount, 0, "NonPrimaryProductionIncomeAmt")                     \
  F(String, TrustOthDeductionsRelatingToDistribTotAmt, PAmount, 0, "OtherDeductionsAmt")                         \
  F(String, TrustFrankingCreditsTotAmt, PAmount, 0, "FrankingCreditsAmt")                                        \
  F(String, TrustCreditsForTFNAmtWithheldTotAmt, PAmount, 0, "TFNWithheldCreditAmt")                             \
  F(String, TrustCreditsForTaxPaidByTrusteeTotAmt, PAmount, 0, "CreditTaxPaidByTrusteeAmt")                      \
  F(String, TrustCreditsFromForeignResidentWithholdingTotAmt, PAmount, 0, "CreditForeignResidentWithholdingAmt") \
  F(String, TrustNationalRentalAffordabilitySchemeTaxOffsetTotAmt, Calc, 0, "") /* "*" */                        \
  F(String, CGNetCapGainsYourShare, PAmount, 0, "ApportionedNetCapitalGainsAmt")                                 \
  F(String, CGTotCurYrCapGainsYourShare, PAmount, 0, "ApportionedTotalCurrentYearCGAmt")                         \
  F(String, CGNetCapGainsTotAmt, PAmount, 0, "NetCapitalGainsAmt")                                               \
  F(String, CGTotCurYrCapGainsTotAmt, PAmount, 0, "TotalCurrentYearCGAmt")                                       \
  F(String, ForeignSIAssessableForeignSoucreIncYourShare, PAmount, 0, "ApportionedAssessableForeignIncomeAmt")   \
  F(String, ForeignSIOthNetForeignSIYourShare, PAmount, 0, "ApportionedOtherForeignIncomeAmt")                   \
  F(String, ForeignSIForeignTaxCreditYourShare, PAmount, 0, "ApportionedForeignTaxOffsetAmt")                    \
  F(String, ForeignSIFrankingCreditsFromNZCompanyYourShare, PAmount, 0, "ApportionedNZFrankingCreditsAmt")       \
  F(String, ForeignSIAssessableForeignSoucreIncTotAmt, PAmount, 0, "AssessableForeignIncomeAmt")                 \
  F(String, ForeignSIOthNetForeignSITotAmt, PAmount, 0, "OtherForeignIncomeAmt")                                 \
  F(String, ForeignSIForeignTaxCreditTotAmt, PAmount, 0, "ForeignTaxOffsetAmt")                                  \
  F(String, ForeignSIFrankingCreditsFromNZCompanyTotAmt, PAmount, 0, "NZFrankingCreditsAmt")

#define QIVO_ROWS_TDownloadedOn(F, O, SL, X) F(DateTime, DateDownloaded, Calc, 0, "")

class TManagedFunds : public TModelObject {
  QIVO_OBJECT(TManagedFunds, QIVO_ROWS_TManagedFunds)
};
// One item per downloaded distribution that names its fund's account.
class TManagedFundsCollection : public TModelCollection<TManagedFunds> {
  QIVO_OBJECT(TManagedFundsCollection, QIVO_ROWS_TDownloadedOn)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// ---- HELP and SFSS balances (HELP, list field 2401, item HELP) ------------------------------

#define QIVO_ROWS_THELPSFSSDetails(F, O, SL, X)     \
  F(String, HELPBalance, PAmount, 0, "HECSBalance") \
  F(String, SFSSBalance, PAmount, 0, "HESLBalance") \
  F(DateTime, DateDownloaded, Calc, 0, "")

// The single downloaded sections keep their state when the stored part lacks their element.
class THELPSFSSDetails : public TModelObject {
  QIVO_OBJECT(THELPSFSSDetails, QIVO_ROWS_THELPSFSSDetails)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// ---- last year's deductions (PriorYearData/Deductions, list field 2403, item DED) ----------

#define QIVO_ROWS_TDeductionsDetails(F, O, SL, X)                                                                   \
  F(String, WorkRelatedCarExpenses, PAmount, 0, "WorkRelatedCarExpenses")                                           \
  F(String, WorkRelatedCarExpenseActionCode, PText, 0, "WorkRelatedCarExpenseActionCode")                           \
  F(String, WorkRelatedTravelExpenses, PAmount, 0, "WorkRelatedTravelExpenses")                                     \
  F(String, WorkRelatedClothingCleaningExpenses, PAmount, 0, "WorkRelatedClothingCleaningExpenses")                 \
  F(String, WorkRelatedClothingCleaningExpenseActionCode, PText, 0, "WorkRelatedClothingCleaningExpenseActionCode") \
  F(String, WorkRelatedSelfEducationExpenses, PAmount, 0, "WorkRelatedSelfEducationExpenses")                       \
  F(String, WorkRelatedSelfEducationExpensesClaimType, PText, 0, "WorkRelatedSelfEducationExpensesActionCode")      \
  F(String, OtherWorkRelatedExpenses, PAmount, 0, "OtherWorkRelatedExpenses")                                       \
  F(String, LowValuePoolDeduction, PAmount, 0, "LowValuePoolDeduction")                                             \
  F(String, InterestAndDividendDeduction, PAmount, 0, "InterestAndDividendDeduction")                               \
  F(String, GiftOrDonations, PAmount, 0, "GiftOrDonations")                                                         \
  F(String, KelvPensionUPPDeductibleAmt, None, 0, "")                                                               \
  F(String, TaxAffairManagementCost, PAmount, 0, "TaxAffairManagementCost")                                         \
  F(String, KelvFilmIndustryIncentives, PAmount, 0, "KelvFilmIndustryIncentives")                                   \
  F(String, ForeignPensionUPPDeductibleAmt, PAmount, 0, "ForeignPensionUPPDeductibleAmt")                           \
  F(String, ProjectPoolDeduction, PAmount, 0, "ProjectPoolDeduction")                                               \
  F(String, OtherDeductions, PAmount, 0, "OtherDeductions")                                                         \
  F(String, OtherDeductionsElectionExpenses, PAmount, 0, "OtherDeductionsElectionExpenses")                         \
  F(String, NonEmployerSponsoredSuper, PAmount, 0, "NonEmployerSponsoredSuper")                                     \
  F(DateTime, DateDownloaded, Calc, 0, "")                                                                          \
  F(String, FMISDeductions, PAmount, 0, "ForestryManagedInvestmentSchemeAmt")

class TDeductionsDetails : public TModelObject {
  QIVO_OBJECT(TDeductionsDetails, QIVO_ROWS_TDeductionsDetails)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// ---- capital losses carried forward (ComplianceProfiling, list field 2432, item CP) ---------

#define QIVO_ROWS_TCarryForwardCapitalLosses(F, O, SL, X)                 \
  F(String, PriorYearCapitalLosses, Calc, 0, "") /* "$" and the amount */ \
  F(DateTime, DateDownloaded, Calc, 0, "")

class TCarryForwardCapitalLosses : public TModelObject {
  QIVO_OBJECT(TCarryForwardCapitalLosses, QIVO_ROWS_TCarryForwardCapitalLosses)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  // Loads only when the compliance record holds the losses carried forward.
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// ---- interest paid or charged by the revenue office (ZRVImposed, list field 2392, item TORI)

#define QIVO_ROWS_TZRVImposed(F, O, SL, X)                  \
  F(String, IEPAmount, PAmountPos, 0, "IEPAmount")          \
  F(String, IOPAmount, PAmountPos, 0, "IOPAmount")          \
  F(String, DRIAmount, PAmountPos, 0, "DRIAmount")          \
  F(String, GICCreditAmount, PAmount, 0, "GICCreditAmount") \
  F(String, GICDebitAmount, PAmount, 0, "GICDebitAmount")   \
  F(String, SICCreditAmount, PAmount, 0, "SICCreditAmount") \
  F(String, SICDebitAmount, PAmount, 0, "SICDebitAmount")   \
  F(String, LPICreditAmount, PAmount, 0, "LPICreditAmount") \
  F(String, LPIDebitAmount, PAmount, 0, "LPIDebitAmount")   \
  F(DateTime, DateDownloaded, Calc, 0, "")

class TZRVImposed : public TModelObject {
  QIVO_OBJECT(TZRVImposed, QIVO_ROWS_TZRVImposed)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// ---- capital-gains advisories: rental properties sold (CGTRentalSales, list field 2396, item
// RENTALAD) and shares (CGTShares, list field 2402, item DIVIDENDSAD) -------------------------

#define QIVO_ROWS_TRentalCGTAdvisories(F, O, SL, X)             \
  F(String, StreetAddressLine1, PText, 0, "StreetAddressLine1") \
  F(String, StreetAddressLine2, PText, 0, "StreetAddressLine2") \
  F(String, Suburb, PText, 0, "Suburb")                         \
  F(String, State, PText, 0, "State")

class TRentalCGTAdvisories : public TModelObject {
  QIVO_OBJECT(TRentalCGTAdvisories, QIVO_ROWS_TRentalCGTAdvisories)
};
// The download date is shown whenever a stored part exists, with advisories or without.
class TRentalCGTAdvisoriesCollection : public TModelCollection<TRentalCGTAdvisories> {
  QIVO_OBJECT(TRentalCGTAdvisoriesCollection, QIVO_ROWS_TDownloadedOn)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

#define QIVO_ROWS_TDividendsCGTAdvisories(F, O, SL, X) \
  F(String, CompanyName, PText, 0, "CompanyName")      \
  F(String, CompanyABN, PText, 0, "CompanyABN")        \
  F(String, ZRVRuling, PText, 0, "ZRVRuling")

class TDividendsCGTAdvisories : public TModelObject {
  QIVO_OBJECT(TDividendsCGTAdvisories, QIVO_ROWS_TDividendsCGTAdvisories)
};
class TDividendsCGTAdvisoriesCollection : public TModelCollection<TDividendsCGTAdvisories> {
  QIVO_OBJECT(TDividendsCGTAdvisoriesCollection, QIVO_ROWS_TDownloadedOn)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// ---- private health insurance rebate statements (PHIRebates, list field 2590, item PHI) -----

// Amounts as the download writes them; the policy's identity from its PolicyDetails.
#define QIVO_ROWS_TPrivHealthIns(F, O, SL, X)                                 \
  F(String, HealthFundID, PText, 0, "PolicyDetails/PolicyIdentityCode")       \
  F(String, HealthFundName, PText, 0, "PolicyDetails/FundName")               \
  F(String, MShipNo, PText, 0, "PolicyDetails/PolicyNumber")                  \
  F(String, CoverType, PText, 0, "PolicyDetails/CoverType")                   \
  F(String, TotalPolicyCostAmt, PText, 0, "TotalPolicyCostAmt")               \
  F(String, TotalPremiumsPaidAmt, PText, 0, "TotalPremiumsPaidAmt")           \
  F(String, PremiumReductionsAmt, PText, 0, "PremiumReductionsAmt")           \
  F(String, MaxRebBefReductionsAmt, PText, 0, "MaxRebateBeforeReductionsAmt") \
  F(String, MaxRebAftReductionsAmt, PText, 0, "MaxRebateAfterReductionsAmt")  \
  F(String, MedicareRebateAmt, PText, 0, "MedicareRebateAmt")                 \
  F(String, HighestLevelOfRebate, PNum, 0, "HighestRebatePercentage")

class TPrivHealthIns : public TModelObject {
  QIVO_OBJECT(TPrivHealthIns, QIVO_ROWS_TPrivHealthIns)
};
class TPrivHealthInsCollection : public TModelCollection<TPrivHealthIns> {
  QIVO_OBJECT(TPrivHealthInsCollection, QIVO_ROWS_TDownloadedOn)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// ---- PAYG instalments (PAYGInstalments, list field 2613, item PAYG) --------------------------

// The five texts of the download read as amounts; a text that is no number is shown as it is.
#define QIVO_ROWS_TPAYGSummary(F, O, SL, X) \
  F(String, TotalNetDebit, Calc, 0, "")     \
  F(String, Quarter1, Calc, 0, "")          \
  F(String, Quarter2, Calc, 0, "")          \
  F(String, Quarter3, Calc, 0, "")          \
  F(String, Quarter4, Calc, 0, "")          \
  F(DateTime, DateDownloaded, Calc, 0, "")

class TPAYGSummary : public TModelObject {
  QIVO_OBJECT(TPAYGSummary, QIVO_ROWS_TPAYGSummary)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// ---- rental property addresses (RentalIncome/RentalSchedules, list field 2591, item RPA) ----

#define QIVO_ROWS_TRentalPropertyDownloaded(F, O, SL, X)                  \
  F(String, CompleteAddress, Calc, 0, "") /* the present address lines */ \
  F(DateTime, DatePropFirstEarnedRI, PDate, 0, "DateIncomeFirstEarned")

#define QIVO_ROWS_TRentalPropertyDownloadedCollection(F, O, SL, X) \
  F(DateTime, DateDownloaded, Calc, 0, "")                         \
  F(String, InvalidAddressDetailMessage, Calc, 2593, "")

class TRentalPropertyDownloaded : public TModelObject {
  QIVO_OBJECT(TRentalPropertyDownloaded, QIVO_ROWS_TRentalPropertyDownloaded)
};
class TRentalPropertyDownloadedCollection : public TModelCollection<TRentalPropertyDownloaded> {
  QIVO_OBJECT(TRentalPropertyDownloadedCollection, QIVO_ROWS_TRentalPropertyDownloadedCollection)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
  // The notice shown when box 2593 says a rental address of last year's return was incomplete.
  static QString InvalidAddressMessage();
};
