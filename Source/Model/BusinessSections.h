/*
 * Each section of the return is described once, as a macro list of rows, and its class is built
 * from that list. A plain row gives the value type, the member name, a kind, the field number and
 * a tag. The list is expanded in the class by QIVO_OBJECT and again in the .cpp by QIVO_PROPS, so
 * an added or changed row reaches both places. Loading then copies from the field store into the
 * members; no arithmetic is done here, and a total comes from its own field. A new section needs
 * its list, its class and its QIVO_PROPS line.
 */
#pragma once
// Supplementary deductions, offsets, adjustments and credits of the printed return, and the
// business and professional items schedule (personal services income, items P2 to P19). In the
// business tables PP, NPP and Total are the primary-production, non-primary-production and
// total columns of one schedule line.

#include "ModelObject.h"
#include "PersonalSections.h"

// The backslashes join the rows into one macro line, so a row added at the end needs one put on
// the row before it, and a // comment inside the list would swallow the rows after it. The tag
// "XXX" stands on many rows and so cannot identify one; the field number has to. The fund's
// account number, ABN and TFN are String rows because a Double would lose a leading zero.
// TotalSupplementDeductions is read from field 94 and is not the sum of the rows below it.
#define QIVO_ROWS_TSupplementDeductions(F, O, SL, X)                  \
  F(Double, TotalSupplementDeductions, A, 94, "XXX")                  \
  F(Double, KelFilmIndustryIncentives, A, 210, "ANC")                 \
  F(Double, UndeductedPurchaseOfForeignPensionAnnuity, A, 211, "BWW") \
  F(String, SuperFundName, S, 212, "XXX")                             \
  F(String, SuperAccountNumber, S, 213, "XXX")                        \
  F(Double, SuperDeduction, A, 214, "XXX")                            \
  F(String, SuperABN, S, 1437, "XXX")                                 \
  F(String, SuperTFN, S, 1467, "XXX")                                 \
  F(Double, ProjectPool, A, 1304, "GTY")                              \
  F(String, OtherDeductionsDesciption, S, 215, "XXX")                 \
  F(Double, ElectionExpenses, A, 216, "BYE")                          \
  F(Double, OtherDeductions, A, 217, "XXX")

// Has no loading code of its own in the .cpp: what the row list says is all there is to it.
class TSupplementDeductions : public TModelObject {
  QIVO_OBJECT(TSupplementDeductions, QIVO_ROWS_TSupplementDeductions)
};

// NetIncome and NetIncomeLoss both name field 2037: one amount feeds a number and a separate loss
// text. The two rows belong together, so a change of field number must be made in both. The Loss
// row has an empty tag, and the amount row carries "IKM". Other and OtherType are different: they
// are two fields, 223 and 224, the second a text that goes with the amount.
#define QIVO_ROWS_TSupplementOffsets(F, O, SL, X)     \
  F(Double, TotalSupplementTaxOffsets, A, 111, "XXX") \
  F(Double, SuperContributionsPaid, A, 218, "BWY")    \
  F(Double, SuperTaxOffsets, A, 219, "BWX")           \
  F(Double, ZoneOverseasForces, A, 220, "ATS")        \
  F(Double, OffsetNetMedicalExpenses, A, 221, "BMM")  \
  F(Double, Parent, A, 222, "BXE")                    \
  F(Double, Landcare, A, 955, "DTL")                  \
  F(Double, NetIncome, Ap, 2037, "IKM")               \
  F(String, NetIncomeLoss, Loss, 2037, "")            \
  F(String, MaritalStatus, S, 2697, "JEV")            \
  F(Double, EntrepreneursTurnover, A, 2105, "XXX")    \
  F(Double, EntrepreneursIncome, A, 2107, "XXX")      \
  F(String, EntrepreneursCode, S, 2108, "XXX")        \
  F(Double, Other, A, 223, "AWP")                     \
  F(String, OtherType, S, 224, "AMI")

// The total is loaded from field 111 like any other amount, so it agrees with the offsets beside
// it only if the stored fields do.
class TSupplementOffsets : public TModelObject {
  QIVO_OBJECT(TSupplementOffsets, QIVO_ROWS_TSupplementOffsets)
};

#define QIVO_ROWS_TAdjustmentsAndCredit(F, O, SL, X)       \
  F(Double, FamilyTrustDistributionTaxPaid, A, 107, "DTV") \
  F(Double, CreditForInterestOnTaxPaid, Ax, 226, "AJL")    \
  F(String, TOFAGainOrLoss, Calc, 2702, "") /* "Y" 2702, "N" 2703, else empty */

// Overrides the loading, unlike the other sections here. The override first runs LoadRows over the
// whole list and then sets TOFAGainOrLoss, so the value worked out from the two ticks is the one
// that stands. An override that left out LoadRows would leave the ordinary rows unfilled.
class TAdjustmentsAndCredit : public TModelObject {
  QIVO_OBJECT(TAdjustmentsAndCredit, QIVO_ROWS_TAdjustmentsAndCredit)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// A yes/no question takes two rows with a field each, so "not answered" can be told from "no":
// with neither 1335 nor 1336 ticked, both members of the results test show no answer. The numbers
// follow no fixed order: the determination question has yes in 177 and no in 176, while the
// results test has yes in the lower number. UnrelatedClients, EmploymentTest and
// BusinessPremisesTest have a single row, so for them an unticked field does not tell "no" from
// "not answered". NetPSI and NetPSILoss share field 387.
#define QIVO_ROWS_TBusinessPSI(F, O, SL, X)                   \
  F(String, AnyPSIYes, YN, 2020, "")                          \
  F(String, AnyPSINo, YN, 2008, "")                           \
  F(String, SatisfyResultsTestYes, YN, 1335, "")              \
  F(String, SatisfyResultsTestNo, YN, 1336, "")               \
  F(String, RecievedPSBusinessDeterminationYes, YN, 177, "")  \
  F(String, RecievedPSBusinessDeterminationNo, YN, 176, "")   \
  F(String, DidReceive80PercentPSIOneSourceYes, YN, 1337, "") \
  F(String, DidReceive80PercentPSIOneSourceNo, YN, 1338, "")  \
  F(String, UnrelatedClients, YN, 826, "")                    \
  F(String, EmploymentTest, YN, 827, "")                      \
  F(String, BusinessPremisesTest, YN, 828, "")                \
  F(Double, VoluntaryAgreement, A, 131, "FZZ")                \
  F(Double, ABNNotQuoted, A, 157, "GAA")                      \
  F(Double, LabourHire, A, 261, "GAB")                        \
  F(Double, PSIOther, A, 264, "GAC")                          \
  F(Double, DeductionsPrincipalWork, A, 284, "GAD")           \
  F(Double, TotalOtherDeductionsPSI, A, 372, "GAK")           \
  F(Double, NetPSI, Ap, 387, "FZL")                           \
  F(String, NetPSILoss, Loss, 387, "")

// The payment amounts here have fields of their own, apart from the similarly named GP rows of
// TBusinessP8: VoluntaryAgreement is 131 here, while the schedule's columns are 288 to 290.
class TBusinessPSI : public TModelObject {
  QIVO_OBJECT(TBusinessPSI, QIVO_ROWS_TBusinessPSI)
};

// BusinessAddress is a nested TAddress: its O row has no field number, and the five SL rows below
// it name the object first, then the part to fill, from fields 279 to 283. Street1 and Street2
// share the tag "AVY", so a tag need not be unique even where it is not "XXX". Ceased and
// commenced are two separate ticks, not the halves of one question. NumberBusinessActivities is a
// count but is held as a Double like the amounts.
#define QIVO_ROWS_TBusinessP2toP7(F, O, SL, X)       \
  F(String, DescriptionMainBusiness, S, 274, "ADQ")  \
  F(String, IndustryCode, S, 2128, "AIC")            \
  F(Double, NumberBusinessActivities, A, 381, "GAM") \
  F(String, StatusOfBusinessCeased, YN, 276, "")     \
  F(String, StatusOfBusinessCommenced, YN, 277, "")  \
  F(String, BusinessName, S, 278, "AVO")             \
  F(String, ABN, S, 382, "EBN")                      \
  O(TAddress, BusinessAddress, None)                 \
  SL(BusinessAddress, Street1, S, 279, "AVY")        \
  SL(BusinessAddress, Street2, S, 280, "AVY")        \
  SL(BusinessAddress, Suburb, S, 281, "AJP")         \
  SL(BusinessAddress, State, S, 282, "AJX")          \
  SL(BusinessAddress, Postcode, S, 283, "APD")       \
  F(String, SellGoodsAndServicesYes, YN, 529, "")    \
  F(String, SellGoodsAndServicesNo, YN, 530, "")

// The address parts are reached through BusinessAddress and are not direct members of this class.
class TBusinessP2toP7 : public TModelObject {
  QIVO_OBJECT(TBusinessP2toP7, QIVO_ROWS_TBusinessP2toP7)
};

// Look up each column's field number here; it cannot be worked out from the PP number. ABN not
// quoted runs 285, 286, 287, so the total is PP plus 2, but for foreign residents 2038 plus 2 is
// 2040 while the total is 2047, and for government payments 291 plus 2 is 293, the NPP amount,
// because type texts sit in between. In this table the PP and NPP amounts carry the tags and the
// totals have "XXX". Each Ap amount has a Loss row on the same field.
#define QIVO_ROWS_TBusinessP8(F, O, SL, X)            \
  F(Double, GPABNNotQuotedPP, A, 285, "GAN")          \
  F(Double, GPABNNotQuotedNPP, A, 286, "GAO")         \
  F(Double, GPABNNotQuotedTotal, A, 287, "XXX")       \
  F(Double, GPForeignResidentPP, A, 2038, "IIL")      \
  F(Double, GPForeignResidentNPP, A, 2039, "IGE")     \
  F(Double, GPForeignResidentTotal, A, 2047, "XXX")   \
  F(Double, GPVoluntaryAgreementPP, A, 288, "GAP")    \
  F(Double, GPVoluntaryAgreementNPP, A, 289, "GAQ")   \
  F(Double, GPVoluntaryAgreementTotal, A, 290, "XXX") \
  F(Double, GPLabourHirePP, A, 593, "GAR")            \
  F(Double, GPLabourHireNPP, A, 594, "GAS")           \
  F(Double, GPLabourHireTotal, A, 595, "XXX")         \
  F(Double, GovIndustryPaymentPP, A, 291, "BXL")      \
  F(String, GovIndustryPaymentPPType, S, 292, "BXN")  \
  F(Double, GovIndustryPaymentNPP, A, 293, "BXM")     \
  F(String, GovIndustryPaymentNPPType, S, 294, "BXO") \
  F(Double, GovIndustryPaymentTotal, A, 295, "XXX")   \
  F(Double, OtherBusIncomePP, Ap, 296, "BXQ")         \
  F(Double, OtherBusIncomeNPP, Ap, 297, "BXR")        \
  F(Double, OtherBusIncomeTotal, Ap, 298, "XXX")      \
  F(String, OtherBusIncomePPLoss, Loss, 296, "")      \
  F(String, OtherBusIncomeNPPLoss, Loss, 297, "")     \
  F(String, OtherBusIncomeTotalLoss, Loss, 298, "")   \
  F(Double, TotalBusIncomePP, Ap, 299, "XXX")         \
  F(Double, TotalBusIncomeNPP, Ap, 300, "XXX")        \
  F(Double, TotalBusIncomeTotal, Ap, 301, "XXX")      \
  F(String, TotalBusIncomePPLoss, Loss, 299, "")      \
  F(String, TotalBusIncomeNPPLoss, Loss, 300, "")     \
  F(String, TotalBusIncomeTotalLoss, Loss, 301, "")

// Holds the income side only; the expenses and the reconciliation are separate classes with their
// own lists.
class TBusinessP8 : public TModelObject {
  QIVO_OBJECT(TBusinessP8, QIVO_ROWS_TBusinessP8)
};

// The tags sit the other way round from the income table: for most lines the Total column has the
// tag and PP and NPP have "XXX". TotalExp is an exception, with "BXV" and "BXW" on its two columns
// and "XXX" on its total, and the cost of sales has "XXX" in all three. The foreign resident
// total, 2044, lies below its columns 2045 and 2046. The type texts for closing stock,
// depreciation and motor vehicles exist for the Total column alone. Cost of sales and total
// expenses are the lines here with Loss rows.
#define QIVO_ROWS_TBusinessP8Expenses(F, O, SL, X)    \
  F(Double, OpeningStockPP, A, 302, "XXX")            \
  F(Double, OpeningStockNPP, A, 303, "XXX")           \
  F(Double, OpeningStockTotal, A, 304, "AVH")         \
  F(Double, PurchasesPP, A, 305, "XXX")               \
  F(Double, PurchasesNPP, A, 306, "XXX")              \
  F(Double, PurchasesTotal, A, 307, "BVW")            \
  F(Double, ClosingStockPP, A, 308, "XXX")            \
  F(Double, ClosingStockNPP, A, 309, "XXX")           \
  F(Double, ClosingStockTotal, A, 310, "AVJ")         \
  F(String, ClosingStockTotalType, S, 311, "AMR")     \
  F(Double, CostOfSalesPP, Ap, 312, "XXX")            \
  F(Double, CostOfSalesNPP, Ap, 313, "XXX")           \
  F(Double, CostOfSalesTotal, Ap, 314, "XXX")         \
  F(String, CostOfSalesPPLoss, Loss, 312, "")         \
  F(String, CostOfSalesNPPLoss, Loss, 313, "")        \
  F(String, CostOfSalesTotalLoss, Loss, 314, "")      \
  F(Double, ForeignResidentExpPP, A, 2045, "XXX")     \
  F(Double, ForeignResidentExpNPP, A, 2046, "XXX")    \
  F(Double, ForeignResidentExpTotal, A, 2044, "IFY")  \
  F(Double, ContractorExpPP, A, 315, "XXX")           \
  F(Double, ContractorExpNPP, A, 316, "XXX")          \
  F(Double, ContractorExpTotal, A, 317, "BLA")        \
  F(Double, SuperannuationExpPP, A, 318, "XXX")       \
  F(Double, SuperannuationExpNPP, A, 319, "XXX")      \
  F(Double, SuperannuationExpTotal, A, 320, "ADL")    \
  F(Double, BadDebtsPP, A, 321, "XXX")                \
  F(Double, BadDebtsNPP, A, 322, "XXX")               \
  F(Double, BadDebtsTotal, A, 323, "ADN")             \
  F(Double, LeaseExpPP, A, 324, "XXX")                \
  F(Double, LeaseExpNPP, A, 325, "XXX")               \
  F(Double, LeaseExpTotal, A, 326, "ADO")             \
  F(Double, RentExpPP, A, 327, "XXX")                 \
  F(Double, RentExpNPP, A, 328, "XXX")                \
  F(Double, RentExpTotal, A, 329, "ADT")              \
  F(Double, InterestExpKelPP, A, 330, "XXX")          \
  F(Double, InterestExpKelNPP, A, 331, "XXX")         \
  F(Double, InterestExpKelTotal, A, 332, "AGL")       \
  F(Double, InterestExpOverseasPP, A, 333, "XXX")     \
  F(Double, InterestExpOverseasNPP, A, 334, "XXX")    \
  F(Double, InterestExpOverseasTotal, A, 335, "ACO")  \
  F(Double, DepreciationExpPP, A, 336, "XXX")         \
  F(Double, DepreciationExpNPP, A, 337, "XXX")        \
  F(Double, DepreciationExpTotal, A, 338, "AVU")      \
  F(String, DepreciationExpTotalType, S, 2009, "XXX") \
  F(Double, MotorVehicleExpPP, A, 339, "XXX")         \
  F(Double, MotorVehicleExpNPP, A, 340, "XXX")        \
  F(Double, MotorVehicleExpTotal, A, 341, "AVT")      \
  F(String, MotorVehicleExpTotalType, S, 342, "AMO")  \
  F(Double, RepairsExpPP, A, 343, "XXX")              \
  F(Double, RepairsExpNPP, A, 344, "XXX")             \
  F(Double, RepairsExpTotal, A, 345, "AVS")           \
  F(Double, AllOtherExpPP, A, 346, "XXX")             \
  F(Double, AllOtherExpNPP, A, 347, "XXX")            \
  F(Double, AllOtherExpTotal, A, 348, "AML")          \
  F(Double, TotalExpPP, Ap, 349, "BXV")               \
  F(Double, TotalExpNPP, Ap, 350, "BXW")              \
  F(Double, TotalExpTotal, Ap, 351, "XXX")            \
  F(String, TotalExpPPLoss, Loss, 349, "")            \
  F(String, TotalExpNPPLoss, Loss, 350, "")           \
  F(String, TotalExpTotalLoss, Loss, 351, "")

// CostOfSales is loaded from fields 312 to 314, not worked out from opening stock, purchases and
// closing stock.
class TBusinessP8Expenses : public TModelObject {
  QIVO_OBJECT(TBusinessP8Expenses, QIVO_ROWS_TBusinessP8Expenses)
};

// The tagged column changes partway down: up to the expense adjustments the Total has the tag, and
// from NetBusIncomeLossThisYear on it is PP and NPP. Field numbers may fall across a line, as for
// SBTaxBreak with 2627, 2623 and 2614, or jump, as for NetBusinessIncomeOrLoss with 163, 164 and
// 364. The deferred prior-year losses are plain A amounts without Loss rows, while the lines
// before and after them are Ap amounts paired with Loss rows.
#define QIVO_ROWS_TBusinessP8ReconItems(F, O, SL, X)           \
  F(Double, DeductEnviroProtectionExpPP, A, 355, "XXX")        \
  F(Double, DeductEnviroProtectionExpNPP, A, 356, "XXX")       \
  F(Double, DeductEnviroProtectionExpTotal, A, 357, "GUF")     \
  F(Double, Section40to880DeductionPP, A, 1230, "XXX")         \
  F(Double, Section40to880DeductionNPP, A, 1231, "XXX")        \
  F(Double, Section40to880DeductionTotal, A, 1232, "GTB")      \
  F(Double, BusDeductionProjectPoolPP, A, 1233, "XXX")         \
  F(Double, BusDeductionProjectPoolNPP, A, 1234, "XXX")        \
  F(Double, BusDeductionProjectPoolTotal, A, 1235, "BMX")      \
  F(Double, SBTaxBreakPP, A, 2627, "XXX")                      \
  F(Double, SBTaxBreakNPP, A, 2623, "XXX")                     \
  F(Double, SBTaxBreakTotal, A, 2614, "JDR")                   \
  F(Double, LandcareOpBusDeductionPP, A, 358, "XXX")           \
  F(Double, LandcareOpBusDeductionNPP, A, 359, "XXX")          \
  F(Double, LandcareOpBusDeductionTotal, A, 360, "BXX")        \
  F(Double, IncomeReconAdjustmentsPP, Ap, 361, "XXX")          \
  F(Double, IncomeReconAdjustmentsNPP, Ap, 362, "XXX")         \
  F(Double, IncomeReconAdjustmentsTotal, Ap, 363, "FGB")       \
  F(String, IncomeReconAdjustmentsPPLoss, Loss, 361, "")       \
  F(String, IncomeReconAdjustmentsNPPLoss, Loss, 362, "")      \
  F(String, IncomeReconAdjustmentsTotalLoss, Loss, 363, "")    \
  F(Double, ExpensesReconAdjustmentsPP, Ap, 374, "XXX")        \
  F(Double, ExpensesReconAdjustmentsNPP, Ap, 375, "XXX")       \
  F(Double, ExpensesReconAdjustmentsTotal, Ap, 376, "FGC")     \
  F(String, ExpensesReconAdjustmentsPPLoss, Loss, 374, "")     \
  F(String, ExpensesReconAdjustmentsNPPLoss, Loss, 375, "")    \
  F(String, ExpensesReconAdjustmentsTotalLoss, Loss, 376, "")  \
  F(Double, NetBusIncomeLossThisYearPP, Ap, 1236, "GTU")       \
  F(Double, NetBusIncomeLossThisYearNPP, Ap, 1237, "GTV")      \
  F(Double, NetBusIncomeLossThisYearTotal, Ap, 1238, "XXX")    \
  F(String, NetBusIncomeLossThisYearPPLoss, Loss, 1236, "")    \
  F(String, NetBusIncomeLossThisYearNPPLoss, Loss, 1237, "")   \
  F(String, NetBusIncomeLossThisYearTotalLoss, Loss, 1238, "") \
  F(Double, DeferredNCBusLossPriorYearPP, A, 1239, "GTW")      \
  F(Double, DeferredNCBusLossPriorYearNPP, A, 1240, "GTX")     \
  F(Double, DeferredNCBusLossPriorYearTotal, A, 1241, "XXX")   \
  F(Double, NetBusinessIncomeOrLossPP, Ap, 163, "AWX")         \
  F(Double, NetBusinessIncomeOrLossNPP, Ap, 164, "AWY")        \
  F(Double, NetBusinessIncomeOrLossTotal, Ap, 364, "XXX")      \
  F(String, NetBusinessIncomeOrLossPPLoss, Loss, 163, "")      \
  F(String, NetBusinessIncomeOrLossNPPLoss, Loss, 164, "")     \
  F(String, NetBusinessIncomeOrLossTotalLoss, Loss, 364, "")

// Keeps this year's result (1236 to 1238), the deferred prior-year loss and the final result as
// separate loaded values; nothing here derives the last from the other two.
class TBusinessP8ReconItems : public TModelObject {
  QIVO_OBJECT(TBusinessP8ReconItems, QIVO_ROWS_TBusinessP8ReconItems)
};

// Three activities repeat the same nine rows, but the step between activities depends on the row.
// Description goes 227, 233, 239 and IndustryCode 2129, 2135, 2141, in steps of 6; the reference
// rows and NetLoss go up by 1, as 2085, 2086, 2087. Adding 6 to each number of activity 1 would
// therefore give 2091 for the second reference code, which is the first activity's reference
// number. NetLoss is an A amount with no Loss row beside it.
#define QIVO_ROWS_TBusinessP9(F, O, SL, X)                 \
  F(String, Activity_1_Description, S, 227, "GAU")         \
  F(String, Activity_1_IndustryCode, S, 2129, "GAV")       \
  F(String, Activity_1_PartnerOrSoleTrader, S, 228, "GAW") \
  F(String, Activity_1_TypeOfLoss, S, 229, "GAX")          \
  F(String, Activity_1_ReferenceCode, S, 2085, "ILK")      \
  F(Double, Activity_1_ReferenceYear, A, 2088, "ILQ")      \
  F(String, Activity_1_ReferenceNumber, S, 2091, "ILN")    \
  F(Double, Activity_1_DeferredNCBusLoss, A, 230, "GTR")   \
  F(Double, Activity_1_NetLoss, A, 1339, "GAY")            \
  F(String, Activity_2_Description, S, 233, "GAZ")         \
  F(String, Activity_2_IndustryCode, S, 2135, "GBA")       \
  F(String, Activity_2_PartnerOrSoleTrader, S, 234, "GBB") \
  F(String, Activity_2_TypeOfLoss, S, 235, "GBD")          \
  F(String, Activity_2_ReferenceCode, S, 2086, "ILL")      \
  F(Double, Activity_2_ReferenceYear, A, 2089, "ILR")      \
  F(String, Activity_2_ReferenceNumber, S, 2092, "ILO")    \
  F(Double, Activity_2_DeferredNCBusLoss, A, 236, "GTS")   \
  F(Double, Activity_2_NetLoss, A, 1340, "GBE")            \
  F(String, Activity_3_Description, S, 239, "GBF")         \
  F(String, Activity_3_IndustryCode, S, 2141, "GBG")       \
  F(String, Activity_3_PartnerOrSoleTrader, S, 240, "GBH") \
  F(String, Activity_3_TypeOfLoss, S, 241, "GBI")          \
  F(String, Activity_3_ReferenceCode, S, 2087, "ILM")      \
  F(Double, Activity_3_ReferenceYear, A, 2090, "ILS")      \
  F(String, Activity_3_ReferenceNumber, S, 2093, "ILP")    \
  F(Double, Activity_3_DeferredNCBusLoss, A, 242, "GTT")   \
  F(Double, Activity_3_NetLoss, A, 1341, "GBJ")

// The activity number is part of each member name, so there is no list to loop over, and code for
// one activity has to be written out for each.
class TBusinessP9 : public TModelObject {
  QIVO_OBJECT(TBusinessP9, QIVO_ROWS_TBusinessP9)
};

// Intangible and other assets are matched by meaning, not by number: the first pair is 1345 and
// 370, the second 1346 and 371. TotalSalaryWageExpensesType (368) is the text that goes with the
// amount in 367. TradingStockElection is a text of kind S, not a YN tick like the yes/no rows of
// the other sections, so it must not be handled as a ticked field.
#define QIVO_ROWS_TBusinessP10toP19(F, O, SL, X)          \
  F(Double, LowCostAssetsDeduction, A, 1342, "GTC")       \
  F(Double, GeneralPoolAssetsDeduction, A, 1343, "GTD")   \
  F(Double, LongLifePoolAssetsDeduction, A, 1344, "GTE")  \
  F(Double, TradeDebtors, A, 365, "ATF")                  \
  F(Double, TradeCreditors, A, 366, "ATI")                \
  F(Double, TotalSalaryWageExpenses, A, 367, "AVN")       \
  F(String, TotalSalaryWageExpensesType, S, 368, "BWR")   \
  F(Double, AssociatedPersonsPayments, A, 369, "AVQ")     \
  F(Double, IntangibleDepreciatingAssets, A, 1345, "GTO") \
  F(Double, OtherDepreciatingAssets, A, 370, "GSZ")       \
  F(Double, TermValueIntangibleAssets, A, 1346, "GTP")    \
  F(Double, TermValueOtherAssets, A, 371, "GTA")          \
  F(String, TradingStockElection, S, 1600, "XXX")         \
  F(Double, HoursTaken, A, 377, "DYF")

// HoursTaken is a Double of kind A like the money rows around it, so neither its type nor its kind
// shows that it is not an amount of money.
class TBusinessP10toP19 : public TModelObject {
  QIVO_OBJECT(TBusinessP10toP19, QIVO_ROWS_TBusinessP10toP19)
};
