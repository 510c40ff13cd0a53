/*
 * Ties each printed income value to its place in the field store. A row names the value type, the
 * member, the way it is loaded, the field number and a tag; the class expands the table into
 * members, and the source file expands the same table into properties, so one row changes both. A
 * signed amount takes two rows over one field, the amount and a Loss text, and they must keep the
 * same number. Rows marked Calc get their value in the class's own LoadFromFieldStore. The tag
 * "XXX" stands on many rows, so a tag does not identify a row.
 */
#pragma once
// The income items of the printed return: salary and payment summaries (items 1 to 9, with
// the first five lines of the salary-or-wages table), spouse details, and the items 13 to 24
// (partnerships and trusts, personal services income, business income, deferred losses, farm
// management deposits and capital gains, foreign entities and income, rent, bonuses and other
// income).

#include "ModelObject.h"

// The numbers here are cells within one table line, not field numbers, and the rows do not follow
// cell order. With 12 cells a line, the gross salary of the third line is at index 2 * 12 + 2 = 26
// of the list. Cells 7, 10 and 11 are not read.
#define QIVO_ROWS_TSalary(F, O, SL, X)   \
  F(String, PayerABN, CRaw, 0, "")       \
  F(String, PayerName, CRaw, 1, "")      \
  F(Double, TaxWithheld, CNumOr0, 6, "") \
  F(Double, GrossSalary, CNumOr0, 2, "") \
  F(Double, LumpSumA, CNumOr0, 3, "")    \
  F(Double, LumpSumB, CNumOr0, 5, "")    \
  F(String, LumpSumAType, CRaw, 4, "")   \
  F(Boolean, Downloaded, CFlagY, 8, "")  \
  F(String, DataSource, CRaw, 9, "")

// One line of the salary-or-wages table (list 404, 12 cells a line).
class TSalary : public TModelObject {
  // No loading of its own: TSalaryCollection fills each line through LoadCells, giving it the
  // index of the line's first cell.
  QIVO_OBJECT(TSalary, QIVO_ROWS_TSalary)
};

// From here on the numbers are field numbers. LumpSumA, LumpSumB and TypeLumpSum share their
// meaning with cells of the salary lines but are read from fields 58, 60 and 1435; nothing is
// added up from the items. Fields 79 and 2578 are read again by TOtherIncome, and 2578 is a whole
// number here but a Double there, so a change to either field concerns both tables.
#define QIVO_ROWS_TSalaryCollection(F, O, SL, X)                     \
  F(Double, TotalTaxWithheld, A, 72, "ATD")                          \
  F(Double, TotalIncome, Ap, 80, "XXX")                              \
  F(String, TotalIncomeLoss, Loss, 80, "")                           \
  F(Double, TotalSupplementIncome, Ap, 79, "XXX")                    \
  F(String, TotalSupplementIncomeLoss, Loss, 79, "")                 \
  F(String, OccupationCode, S, 38, "JDN")                            \
  F(String, OccupationDescription, S, 39, "ABP")                     \
  F(Double, AllowancesTaxWithheld, A, 55, "ADC")                     \
  F(Double, AllowancesIncome, A, 56, "ADX")                          \
  F(Double, LumpSumA, A, 58, "XXX")                                  \
  F(String, TypeLumpSum, S, 1435, "XXX")                             \
  F(Double, LumpSumB, A, 60, "XXX")                                  \
  F(String, Y4PaymentDate, S, 2412, "IOV")                           \
  F(String, Y4PayerABN, S, 2414, "IQJ")                              \
  F(String, Y4ETPType, S, 2416, "IQS")                               \
  F(Double, Y4TaxableComponent, A, 2415, "IQR")                      \
  F(Double, Y4TaxWithheld, A, 2413, "IPN")                           \
  F(Double, KelvandianGovernmentAllowancesTaxWithheld, A, 64, "ART") \
  F(Double, KelvandianGovernmentAllowancesIncome, A, 65, "ACY")      \
  F(Double, KelvandianGovernmentPensionsTaxWithheld, A, 66, "ARY")   \
  F(Double, KelvandianGovernmentPensionsIncome, A, 67, "ADG")        \
  F(Double, Y7TaxWithheld, A, 2436, "ADB")                           \
  F(Double, Y7TaxableComponentTaxedElement, A, 2411, "IOT")          \
  F(Double, Y7TaxableComponentUntaxedElement, A, 2417, "IQV")        \
  F(Double, Y7LumpSumTaxedElement, A, 2418, "IQW")                   \
  F(Double, Y7LumpSumUntaxedElement, A, 2424, "ISX")                 \
  F(String, Y8PaymentDate, S, 2419, "IQY")                           \
  F(String, Y8PayerABN, S, 2425, "ITV")                              \
  F(Double, Y8TaxableComponentTaxedElement, A, 2421, "IRA")          \
  F(Double, Y8TaxableComponentUntaxedElement, A, 2422, "IRB")        \
  F(Double, Y8TaxWithheld, A, 2420, "IQZ")                           \
  F(String, Y8TypeCode, S, 2423, "IRC")                              \
  F(Double, TotalReportableFringeBenefits, A, 126, "FLO")            \
  F(Double, Y9Attributed_PSI_Withheld, A, 385, "GEZ")                \
  F(Double, Y9Attributed_PSI_Income, A, 386, "FZF")                  \
  F(Double, GrossInterest, A, 73, "AFZ")                             \
  F(Double, GrossInterestTFNAmountsWithheld, A, 74, "ADE")           \
  F(Double, DividendsUnfrankedAmount, A, 75, "AGF")                  \
  F(Double, DividendsFrankedAmount, A, 76, "AGG")                    \
  F(Double, DividendsFrankingCredit, A, 77, "AGH")                   \
  F(Double, DividendsTFNAmountsWIthheld, A, 78, "ADI")               \
  F(Integer, ESSEligibleReduction, I, 2693, "JEM")                   \
  F(Integer, ESSNotEligibleReduction, I, 2694, "JEN")                \
  F(Integer, ESSDeferralDiscount, I, 2695, "JEO")                    \
  F(Integer, ESSAssDiscount, I, 2696, "JEP")                         \
  F(Double, ESSWithheld, A, 2698, "JEW")                             \
  F(Integer, ESSForeignDiscount, I, 2578, "JAM")                     \
  F(Integer, ESSTotalAssDiscount, I, 2707, "JGA")

// The item totals of items 1 to 9; the items are the first five salary lines, later lines
// folded into the fifth, and blank items up to six.
class TSalaryCollection : public TModelCollection<TSalary> {
  // The override is needed because the items come from a list while the totals come from fields.
  // It starts by clearing the collection, so loading again rebuilds the items and does not append
  // to them.
  QIVO_OBJECT(TSalaryCollection, QIVO_ROWS_TSalaryCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// Two check boxes feed three members: 266 gives SpouseFullYearYes and SpouseFullYear, 267 gives
// SpouseFullYearNo. Field 249 likewise gives the CRN itself and CRNValid, which tells only that
// something was entered and does not test the number.
#define QIVO_ROWS_TSpousePersonalDetails(F, O, SL, X)                    \
  F(String, Surname, S, 262, "ABM")                                      \
  F(String, GivenNames, S, 263, "XXX")                                   \
  F(String, DOB, S, 265, "BNG")                                          \
  F(String, SexMale, YN, 250, "")                                        \
  F(String, SexFemale, YN, 251, "")                                      \
  F(String, SpouseFullYearYes, YN, 266, "")                              \
  F(String, SpouseFullYearNo, YN, 267, "")                               \
  F(String, SpouseFullYear, Calc, 266, "") /* "Y" when 266 is checked */ \
  F(String, SpouseFromDate, S, 268, "BXT")                               \
  F(String, SpouseToDate, S, 269, "BXU")                                 \
  F(Boolean, TransferCCR, B, 2074, "XXX")                                \
  F(String, TFN, S, 2075, "XXX")                                         \
  F(String, CRN, S, 249, "GFB")                                          \
  F(Boolean, CRNValid, Calc, 249, "") /* 249 is filled */

// SpouseFullYear and CRNValid are set by the override after the plain rows. Another Calc row added
// to the table would need its own line there.
class TSpousePersonalDetails : public TModelObject {
  QIVO_OBJECT(TSpousePersonalDetails, QIVO_ROWS_TSpousePersonalDetails)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// Fourteen amounts, each from a field of its own and none with a Loss row. TotalATI is also read,
// from 2676; it is not worked out from the rows above it.
#define QIVO_ROWS_TSpouseIncome(F, O, SL, X)              \
  F(Double, TaxableIncome, A, 270, "DIL")                 \
  F(Double, TrustIncome, A, 809, "FLR")                   \
  F(Double, Distributions, A, 810, "FLS")                 \
  F(Double, ReportableFringeBenefits, A, 808, "FLT")      \
  F(Double, Pension, A, 271, "BNI")                       \
  F(Double, ExemptPension, A, 272, "BYH")                 \
  F(Double, SeparateNetIncome, A, 273, "XXX")             \
  F(Double, ReportableSuperContributions, A, 2687, "JEG") \
  F(Double, TaxFreeGovtPensions, A, 2688, "JEH")          \
  F(Double, TargetForeignIncome, A, 2689, "JEI")          \
  F(Double, TotalNetInvestmentLoss, A, 2690, "JEJ")       \
  F(Double, ChildSupport, A, 2691, "JEK")                 \
  F(Double, SuperLumpSumTaxedElement, A, 2692, "JEL")     \
  F(Double, TotalATI, A, 2676, "JDS")

// No row is marked Calc, so the class declares no loading of its own.
class TSpouseIncome : public TModelObject {
  QIVO_OBJECT(TSpouseIncome, QIVO_ROWS_TSpouseIncome)
};

// Two blocks of the same shape, the first for primary production and the second for non-primary
// production, five field numbers apart: partnerships 146 and 151, trusts 147 and 152, landcare 148
// and 153, other deductions 149 and 154, net distribution 150 and 155. The two deduction types
// break the pattern with 1227 and 1229. The member names differ between the blocks, so match them
// by number.
#define QIVO_ROWS_TPartnershipsTrusts(F, O, SL, X)                  \
  F(Double, DistributionPartnerships, Ap, 146, "BLB")               \
  F(String, DistributionPartnershipsLoss, Loss, 146, "")            \
  F(Double, DistributionTrusts, Ap, 147, "BLC")                     \
  F(String, DistributionTrustsLoss, Loss, 147, "")                  \
  F(Double, LandcareOperations, A, 148, "BYI")                      \
  F(Double, OtherDeductions, A, 149, "AMJ")                         \
  F(String, OtherDeductionsType, S, 1227, "GUB")                    \
  F(Double, NetPrimaryProductionDistribution, Ap, 150, "XXX")       \
  F(String, NetPrimaryProductionDistributionLoss, Loss, 150, "")    \
  F(Double, PartnershipsLessForeign, Ap, 151, "DGF")                \
  F(String, PartnershipsLessForeignLoss, Loss, 151, "")             \
  F(Double, TrustsLessForeign, Ap, 152, "DGG")                      \
  F(String, TrustsLessForeignLoss, Loss, 152, "")                   \
  F(Double, LandcareOperationsExpenses, A, 153, "ALD")              \
  F(Double, OtherDeductionsOU, A, 154, "AMM")                       \
  F(String, OtherDeductionsOUType, S, 1229, "GUC")                  \
  F(Double, NetNonPrimaryProductionDistribution, Ap, 155, "XXX")    \
  F(String, NetNonPrimaryProductionDistributionLoss, Loss, 155, "") \
  F(Double, ABNNotQuoted, A, 156, "FZH")                            \
  F(Double, FrankedDividends, A, 158, "AFA")                        \
  F(Double, TFNAmountsWithheld, A, 159, "GLG")                      \
  F(Double, PaidByTrustee, A, 160, "AFN")                           \
  F(Double, ForeignResidentWithholding, A, 1583, "IGC")             \
  F(Double, NationalRentalAffordabilitySchemeTaxOffset, A, 2586, "JAQ")

// Holds both blocks and the credits side by side; the net distributions are stored fields, not
// sums made here.
class TPartnershipsTrusts : public TModelObject {
  QIVO_OBJECT(TPartnershipsTrusts, QIVO_ROWS_TPartnershipsTrusts)
};

// Only the net amount, field 387, has a Loss row. The other three are single amounts, and their
// names come back in TNetIncomeLossBusiness with other fields behind them.
#define QIVO_ROWS_TPSI(F, O, SL, X)            \
  F(Double, VoluntaryAgreement, A, 388, "FZI") \
  F(Double, ABNnotQuoted, A, 389, "FZJ")       \
  F(Double, LabourHire, A, 390, "FZK")         \
  F(Double, NetPSI, Ap, 387, "FZL")            \
  F(String, NetPSILoss, Loss, 387, "")

// Plain rows only, so nothing is set by hand after loading.
class TPSI : public TModelObject {
  QIVO_OBJECT(TPSI, QIVO_ROWS_TPSI)
};

// VoluntaryAgreement, ABNnotQuoted and LabourHire are 166, 165 and 168 here, against 388, 389 and
// 390 in TPSI. The first two run against the order of their numbers, and the 167 left out belongs
// to the farm management deposits, so these numbers cannot be filled in by counting on.
#define QIVO_ROWS_TNetIncomeLossBusiness(F, O, SL, X)   \
  F(Double, PrimaryProduction, Ap, 163, "AWX")          \
  F(String, PrimaryProductionLoss, Loss, 163, "")       \
  F(Double, NonPrimaryProduction, Ap, 164, "AWY")       \
  F(String, NonPrimaryProductionLoss, Loss, 164, "")    \
  F(Double, VoluntaryAgreement, A, 166, "FZM")          \
  F(Double, ABNnotQuoted, A, 165, "FZN")                \
  F(Double, ForeignResidentWithholding, A, 2043, "IGD") \
  F(Double, LabourHire, A, 168, "FZO")

// Both production amounts carry their own Loss text; the class keeps no total of the two.
class TNetIncomeLossBusiness : public TModelObject {
  QIVO_OBJECT(TNetIncomeLossBusiness, QIVO_ROWS_TNetIncomeLossBusiness)
};

// Each of these is a single amount without a Loss row, so its sign is not given a text of its own.
#define QIVO_ROWS_TDeferredNonCommercialBusinessLosses(F, O, SL, X) \
  F(Double, PartnershipActivities, A, 383, "FZP")                   \
  F(Double, SoleTraderActivities, A, 391, "FZQ")                    \
  F(Double, PrimaryProduction, A, 2216, "IOH")                      \
  F(Double, NonPrimaryProduction, A, 2217, "IOI")

// PrimaryProduction and NonPrimaryProduction are also members of TNetIncomeLossBusiness, there
// read from 163 and 164 and here from 2216 and 2217.
class TDeferredNonCommercialBusinessLosses : public TModelObject {
  QIVO_OBJECT(TDeferredNonCommercialBusinessLosses, QIVO_ROWS_TDeferredNonCommercialBusinessLosses)
};

// Only the farm management amount has a Loss row. Capital losses have a field of their own, 175,
// beside the gain in 174. Yes and No are separate fields, 170 and 171, so both can be open when
// the question was not answered.
#define QIVO_ROWS_TFarmManagmentCapitalGains(F, O, SL, X) \
  F(Double, NetFarmManagement, Ap, 167, "BAV")            \
  F(String, NetFarmManagementLoss, Loss, 167, "")         \
  F(String, DidYouHaveCapitalGainsYes, YN, 170, "")       \
  F(String, DidYouHaveCapitalGainsNo, YN, 171, "")        \
  F(Double, NetCapitalGain, A, 174, "AWG")                \
  F(Double, TotalCurrentYear, A, 169, "BQV")              \
  F(Double, NetCapitalLossesCarriedForward, A, 175, "BRA")

// Two items of the return share this class, and only the capital gains part has a question.
class TFarmManagmentCapitalGains : public TModelObject {
  QIVO_OBJECT(TFarmManagmentCapitalGains, QIVO_ROWS_TFarmManagmentCapitalGains)
};

// Three questions, each with Yes, No and an amount. In the field numbers No comes before Yes: 178
// is No, 179 is Yes and 180 the amount. The capital gains question in TFarmManagmentCapitalGains
// has it the other way round, Yes in 170 and No in 171, so the order cannot be carried from one
// table to the other.
#define QIVO_ROWS_TForeignEntities(F, O, SL, X) \
  F(String, CFCYes, YN, 179, "")                \
  F(String, CFCNo, YN, 178, "")                 \
  F(Double, CFCIncome, A, 180, "BLU")           \
  F(String, TransferTrustYes, YN, 182, "")      \
  F(String, TransferTrustNo, YN, 181, "")       \
  F(Double, TransferTrustIncome, A, 183, "BLW") \
  F(String, FIFandFLPYes, YN, 185, "")          \
  F(String, FIFandFLPNo, YN, 184, "")           \
  F(Double, FIFandFLPIncome, A, 186, "AUZ")

// The answers and amounts are held independently; an amount is not cleared when its question is
// answered No.
class TForeignEntities : public TModelObject {
  QIVO_OBJECT(TForeignEntities, QIVO_ROWS_TForeignEntities)
};

// The answer to the forestry scheme capital gains question (loaded without tags).
#define QIVO_ROWS_TCGTFMISRelated(F, O, SL, X) \
  F(String, FMISRelatedYes, YN, 2427, "")      \
  F(String, FMISRelatedNo, YN, 2449, "")

// Kept as a class of its own with just the two answers, whose fields 2427 and 2449 do not follow
// each other.
class TCGTFMISRelated : public TModelObject {
  QIVO_OBJECT(TCGTFMISRelated, QIVO_ROWS_TCGTFMISRelated)
};

// The Loss texts end in "Type" here, not in "Loss", while OtherDeductionsType in
// TPartnershipsTrusts is a stored type code from its own field: look at the loader column, not the
// name. NetRent is field 2608, not the 199 of TRentBonuses. As with the foreign entities, No (193)
// is numbered before Yes (194).
#define QIVO_ROWS_TForeignIncome(F, O, SL, X)                         \
  F(Double, AssessableIncome, A, 970, "FGA")                          \
  F(Double, NetForeignEmploymentIncome, Ap, 2699, "JEX")              \
  F(String, NetForeignEmploymentIncomeType, Loss, 2699, "")           \
  F(Double, NetForeignEmploymentIncomePaySumm, Ap, 2700, "JEY")       \
  F(String, NetForeignEmploymentIncomePaySummType, Loss, 2700, "")    \
  F(Double, NetEmploymentPensionIncome, Ap, 2705, "JFL")              \
  F(String, NetEmploymentPensionIncomeType, Loss, 2705, "")           \
  F(Double, NetPensionWithUndeductedPurchasePrice, Ap, 189, "BYD")    \
  F(String, NetPensionWithUndeductedPurchasePriceType, Loss, 189, "") \
  F(Double, NetRent, Ap, 2608, "JAG")                                 \
  F(String, NetRentType, Loss, 2608, "")                              \
  F(Double, OtherNetIncome, Ap, 190, "AWK")                           \
  F(String, OtherNetIncomeType, Loss, 190, "")                        \
  F(Double, KelvandianFrankingCredits, A, 2006, "IFW")                \
  F(Double, ExemptEmploymentIncome, A, 191, "AWH")                    \
  F(String, TaxCredits, Calc, 192, "AWJ") /* 192 as "0.00" */         \
  F(String, OwnAssetsOutsideKelYes, YN, 194, "")                      \
  F(String, OwnAssetsOutsideKelNo, YN, 193, "")

// The override exists for TaxCredits alone, which is a String so that it can hold a formatted
// amount or be cleared.
class TForeignIncome : public TModelObject {
  QIVO_OBJECT(TForeignIncome, QIVO_ROWS_TForeignIncome)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// NetRent is read from field 199 with its Loss text; it is not computed here from the rent and the
// three deductions, so changing those rows does not alter it.
#define QIVO_ROWS_TRentBonuses(F, O, SL, X)       \
  F(Double, GrossRent, A, 195, "AFS")             \
  F(Double, InterestDeductions, A, 196, "AKA")    \
  F(Double, CapitalWorksDeduction, A, 197, "GCG") \
  F(Double, OtherRentalDeductions, A, 198, "AKB") \
  F(Double, NetRent, Ap, 199, "XXX")              \
  F(String, NetRentLoss, Loss, 199, "")           \
  F(Double, Bonuses, A, 200, "AGZ")

// No Calc rows and so no loading of its own; rent and bonuses share the class but no field.
class TRentBonuses : public TModelObject {
  QIVO_OBJECT(TRentBonuses, QIVO_ROWS_TRentBonuses)
};

// Each category is a text followed by its amount: 202 with 203, 204 with 205. Field 2578 feeds
// three members, the amount and the two answers derived from it. Field 79 and its Loss text are
// also rows of TSalaryCollection, so both classes show the same supplement total.
#define QIVO_ROWS_TOtherIncome(F, O, SL, X)                                            \
  F(String, TypeCategory1, S, 202, "XXX")                                              \
  F(Double, Category1, A, 203, "XXX")                                                  \
  F(String, TypeCategory2, S, 204, "XXX")                                              \
  F(Double, Category2, A, 205, "XXX")                                                  \
  F(Double, EmployeeShare, A, 2578, "JAM")                                             \
  F(Double, TaxWithhelsLumpSumPayments, A, 206, "BLY")                                 \
  F(Double, TaxableProfessionalIncome, A, 207, "AWI")                                  \
  F(Double, TotalSupplementIncome, Ap, 79, "XXX")                                      \
  F(String, TotalSupplementIncomeLoss, Loss, 79, "")                                   \
  F(String, EmployeeShareSelectedYes, Calc, 2578, "") /* an amount above the marker */ \
  F(String, EmployeeShareSelectedNo, Calc, 2578, "")

// The override sets the two employee share answers from field 2578 once the plain rows are loaded,
// so they follow from the amount and have no check box field of their own.
class TOtherIncome : public TModelObject {
  QIVO_OBJECT(TOtherIncome, QIVO_ROWS_TOtherIncome)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};
