#pragma once
// The super co-contribution income test: the partnership worksheets (kind 2064) as typed
// items, and the summary table that splits the taxpayer's income into investment and other
// income, employment and business income, and business deductions, with its totals and the
// amounts that go on the return pages.

#include "ModelObject.h"

#define QIVO_ROWS_TPartnership(F, O, SL, X)                                \
  F(String, Name, Txt, 710, "")                                            \
  F(Double, PPAmount, V, 711, "")                                          \
  F(Double, NPPAmount, V, 712, "")                                         \
  F(Double, ForeignIncome, V, 713, "")                                     \
  F(Double, Total, V, 714, "")                                             \
  F(Boolean, BusinessIncome, Chk, 715, "")                                 \
  F(Boolean, InvestmentIncome, Chk, 716, "")                               \
  F(Boolean, Both, Chk, 717, "")                                           \
  F(Double, Share, Calc, 718, "") /* null when blank */                    \
  F(Boolean, AutoFillFlag, Chk, 719, "")                                   \
  F(Boolean, ReviewedFlag, Chk, 720, "")                                   \
  F(Boolean, LinkedDeductionsFlag, Chk, 721, "")                           \
  F(Double, LandcareDeductions, Calc, 722, "") /* null when blank */       \
  F(Double, OtherDeductions, Calc, 723, "")                                \
  F(Double, D16Deductions, Calc, 724, "")                                  \
  F(Double, PartnershipLoss, V, 725, "")                                   \
  F(Double, TotalBusDeductions, Calc, 726, "")                             \
  F(Double, VVV, Calc, 0, "") /* the collection's VVV as a whole number */ \
  F(Double, WWW, Calc, 0, "")                                              \
  F(Integer, ParentWorksheetIndex, Calc, 0, "") /* the worksheet's number */

// One partnership worksheet of the co-contribution test.
class TPartnership : public TModelObject {
  QIVO_OBJECT(TPartnership, QIVO_ROWS_TPartnership)
};

#define QIVO_ROWS_TPartnershipCollection(F, O, SL, X) \
  F(Double, VVV, Calc, 0, "") /* 820 + 821 */         \
  F(Double, WWW, Calc, 0, "") /* 2820 + 2821 */

class TPartnershipCollection : public TModelCollection<TPartnership> {
  QIVO_OBJECT(TPartnershipCollection, QIVO_ROWS_TPartnershipCollection)
  // Takes VVV and WWW from the return as it stands.
  TPartnershipCollection();
  // One item per partnership worksheet; VVV and WWW are taken again.
  void LoadFromFieldStore(const TElsTagMap* tagMap = nullptr) override;
  // Writes the five deduction values of every item back into its worksheet (a zero that is
  // not null as the entered-zero marker).
  void SaveDeductions();
  double TotalLandcareDeductions() const;
  double TotalOtherDeductions() const;
};

#define QIVO_ROWS_TSuperCoContributionSummary(F, O, SL, X) \
  F(String, WorkSheetName, Calc, 0, "")                    \
  F(String, IncInvPartOtr, Calc, 0, "")                    \
  F(String, IncEmpBus, Calc, 0, "")                        \
  F(String, DedBusInc, Calc, 0, "")

// One row of the summary: its caption and three amounts as "0.00" texts.
class TSuperCoContributionSummary : public TModelObject {
  QIVO_OBJECT(TSuperCoContributionSummary, QIVO_ROWS_TSuperCoContributionSummary)
};

#define QIVO_ROWS_TSuperCoContributionSummaryCollection(F, O, SL, X)                  \
  F(String, IncInvPartOtrTotal, Calc, 0, "")                                          \
  F(String, IncEmpBusTotal, Calc, 0, "")                                              \
  F(String, DedBusIncTotal, Calc, 0, "")                                              \
  F(String, IncInvPartOtrTotal4TRPages, S, 2677, "JDT")                               \
  F(String, IncEmpBusTotal4TRPages, Calc, 2678, "") /* without its sign for a loss */ \
  F(String, DedBusIncTotal4TRPages, S, 2679, "JDV")                                   \
  F(String, IncEmpBusTotalLoss, Calc, 0, "")            /* "L" for a loss */          \
  F(String, SCC_Completionflag4TRPages, Calc, 2677, "") /* "C" when 2677 reads "0" */

class TSuperCoContributionSummaryCollection : public TModelCollection<TSuperCoContributionSummary> {
  QIVO_OBJECT(TSuperCoContributionSummaryCollection, QIVO_ROWS_TSuperCoContributionSummaryCollection)
  // Rebuilds the rows and totals; reads the return only.
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
  // The completion flag of the item (field 2761): "C" when field 2677 reads "0", else empty.
  // The summary screen stores it after it has written the totals 2677 to 2679.
  static void StoreCompletionFlag();
};

// ---- the income test worksheets ---------------------------------------------------------------

// The lettered lines of the income test, as the calculation gives them: AAA and BBB as "0.00"
// texts, the others as whole dollars.
#define QIVO_ROWS_SCCLines(F) \
  F(String, AAA, Calc, 0, "") \
  F(String, BBB, Calc, 0, "") \
  F(Double, CCC, Calc, 0, "") \
  F(Double, DDD, Calc, 0, "") \
  F(Double, EEE, Calc, 0, "") \
  F(Double, FFF, Calc, 0, "") \
  F(Double, GGG, Calc, 0, "") \
  F(Double, HHH, Calc, 0, "") \
  F(Double, JJJ, Calc, 0, "") \
  F(Double, KKK, Calc, 0, "") \
  F(Double, LLL, Calc, 0, "") \
  F(Double, MMM, Calc, 0, "") \
  F(Double, ADA, Calc, 0, "") \
  F(Double, OOO, Calc, 0, "") \
  F(Double, SSS, Calc, 0, "") \
  F(Double, RRR, Calc, 0, "") \
  F(Double, AEA, Calc, 0, "") \
  F(Double, AHA, Calc, 0, "") \
  F(Double, ACA, Calc, 0, "") \
  F(Double, AFA, Calc, 0, "") \
  F(Double, AGA, Calc, 0, "") \
  F(Double, AKA, Calc, 0, "") \
  F(Double, VVV, Calc, 0, "") \
  F(Double, WWW, Calc, 0, "")

// One joint income group (worksheet kind 2023): the group's name (whole, as the screen takes it),
// the income (screen 7805) and the deductions (screen 7806), amounts in whole dollars (halves
// away from zero) but interest and dividends as "0.00" texts, then the lettered lines.
#define QIVO_ROWS_TSuperCoContributionALL(F, O, SL, X) \
  F(String, JointIncomeGroupName, Calc, 710, "")       \
  F(String, Intrest7805, Fix2, 711, "")                \
  F(String, Dividends7805, Fix2, 712, "")              \
  F(Double, DistTrusts7805, WSet, 713, "")             \
  F(Double, ForeignEnt7805, WSet, 714, "")             \
  F(Double, ForeignSrc7805, WSet, 715, "")             \
  F(Double, NCG7805, WSet, 716, "")                    \
  F(Double, GrossRent7805, WSet, 717, "")              \
  F(Double, BonusesLife7805, WSet, 718, "")            \
  F(Double, ForestryInvInc7805, WSet, 719, "")         \
  F(Double, ForestryBusInc7805, WSet, 721, "")         \
  F(Double, OtherInvInc7805, WSet, 720, "")            \
  F(Double, OtherBusInc7805, WSet, 722, "")            \
  F(Double, Intrest7806, WSet, 723, "")                \
  F(Double, Dividends7806, WSet, 724, "")              \
  F(Double, OtrDedTrust7806, WSet, 725, "")            \
  F(Double, ForeignSrcInv7806, WSet, 726, "")          \
  F(Double, ForeignSrcBus7806, WSet, 733, "")          \
  F(Double, RentalDed7806, WSet, 727, "")              \
  F(Double, ForestryInvExp7806, WSet, 728, "")         \
  F(Double, ForestryBusExp7806, WSet, 734, "")         \
  F(Double, OtherInvDed7806, WSet, 729, "")            \
  F(Double, OtherBusDed7806, WSet, 735, "")            \
  F(Double, LowValueInvExp7806, WSet, 730, "")         \
  F(Double, LowValueBusExp7806, WSet, 736, "")         \
  F(Double, CostTaxInvExp7806, WSet, 731, "")          \
  F(Double, CostTaxBusExp7806, WSet, 737, "")          \
  F(Double, AFilmInvExp7806, WSet, 732, "")            \
  F(Double, AFilmBusExp7806, WSet, 738, "")            \
  QIVO_ROWS_SCCLines(F)

class TSuperCoContributionALL : public TModelObject {
  QIVO_OBJECT(TSuperCoContributionALL, QIVO_ROWS_TSuperCoContributionALL)
};

// The deductions of every joint income group added up, one total per field, unrounded.
#define QIVO_ROWS_TSuperCoContributionALLTotals(F, O, SL, X) \
  F(Double, ExpInterestTotal, Calc, 723, "")                 \
  F(Double, ExpDividendTotal, Calc, 724, "")                 \
  F(Double, ExpOtherTrustTotal, Calc, 725, "")               \
  F(Double, ExpForeignSourceTotal, Calc, 726, "")            \
  F(Double, ExpRentalTotal, Calc, 727, "")                   \
  F(Double, ExpForestryTotal, Calc, 728, "")                 \
  F(Double, ExpOtherTotal, Calc, 729, "")                    \
  F(Double, ExpLowValuePoolTotal, Calc, 730, "")             \
  F(Double, ExpManagingCostTotal, Calc, 731, "")             \
  F(Double, ExpFilmTotal, Calc, 732, "")                     \
  F(Double, BusForeignTotal, Calc, 733, "")                  \
  F(Double, BusForestryTotal, Calc, 734, "")                 \
  F(Double, BusOtherTotal, Calc, 735, "")                    \
  F(Double, BusLowValuePoolTotal, Calc, 736, "")             \
  F(Double, BusManagingCostTotal, Calc, 737, "")             \
  F(Double, BusFilmTotal, Calc, 738, "")

class TSuperCoContributionALLTotals : public TModelObject {
  QIVO_OBJECT(TSuperCoContributionALLTotals, QIVO_ROWS_TSuperCoContributionALLTotals)
  // Recomputes the totals from the stored joint income worksheets (0 without any).
  void LoadFromFieldStore(const TElsTagMap* tagMap = nullptr) override;
};

#define QIVO_ROWS_TSuperCoContributionALLCollection(F, O, SL, X) O(TSuperCoContributionALLTotals, Totals, Calc)

// Without joint income worksheets the collection is empty and the totals keep their values.
class TSuperCoContributionALLCollection : public TModelCollection<TSuperCoContributionALL> {
  QIVO_OBJECT(TSuperCoContributionALLCollection, QIVO_ROWS_TSuperCoContributionALLCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap = nullptr) override;
};

// Income earned solely by the taxpayer (screen 7809) and the deductions against it (screen
// 7810), then the lettered lines; loaded only when the return has income test amounts.
#define QIVO_ROWS_TSuperCoContributionSolelyEarned(F, O, SL, X) \
  F(String, IntBusInc7809, Fix2, 2776, "")                      \
  F(String, IntInvInc7809, Fix2, 2783, "")                      \
  F(String, DivBusInc7809, Fix2, 2777, "")                      \
  F(String, DivInvInc7809, Fix2, 2784, "")                      \
  F(Double, DistTrustsInvInc7809, WSet, 2785, "")               \
  F(Double, NetFarmBusInc7809, WSet, 2778, "")                  \
  F(Double, NetFarmInvInc7809, WSet, 2786, "")                  \
  F(Double, ForeignEntBusInc7809, WSet, 2779, "")               \
  F(Double, ForeignEntInvInc7809, WSet, 2787, "")               \
  F(Double, ForeignSrcBusInc7809, WSet, 2780, "")               \
  F(Double, ForeignSrcInvInc7809, WSet, 2788, "")               \
  F(Double, NCG7809, WSet, 2789, "")                            \
  F(Double, GrossRent7809, WSet, 2790, "")                      \
  F(Double, BonusesLife7809, WSet, 2791, "")                    \
  F(Double, ForestryBusInc7809, WSet, 2781, "")                 \
  F(Double, ForestryInvInc7809, WSet, 2792, "")                 \
  F(Double, OtherBusInc7809, WSet, 2782, "")                    \
  F(Double, OtherInvInc7809, WSet, 2793, "")                    \
  F(Double, IntBusExp7810, WSet, 2794, "")                      \
  F(Double, IntInvExp7810, WSet, 2802, "")                      \
  F(Double, Dividends7810, WSet, 2803, "")                      \
  F(Double, OtrDedTrust7810, WSet, 2804, "")                    \
  F(Double, NetFarmBusExp7810, WSet, 2795, "")                  \
  F(Double, ForeignSrcBusExp7810, WSet, 2838, "")               \
  F(Double, NetFarmInvExp7810, WSet, 2805, "")                  \
  F(Double, ForeignSrcInvExp7810, WSet, 2806, "")               \
  F(Double, RentalDed7810, WSet, 2807, "")                      \
  F(Double, ForestryInvExp7810, WSet, 2808, "")                 \
  F(Double, ForestryBusExp7810, WSet, 2796, "")                 \
  F(Double, OtherInvDed7810, WSet, 2809, "")                    \
  F(Double, OtherBusDed7810, WSet, 2797, "")                    \
  F(Double, LowValueInvExp7810, WSet, 2810, "")                 \
  F(Double, LowValueBusExp7810, WSet, 2798, "")                 \
  F(Double, CostTaxInvExp7810, WSet, 2811, "")                  \
  F(Double, CostTaxBusExp7810, WSet, 2799, "")                  \
  F(Double, AFilmInvExp7810, WSet, 2812, "")                    \
  F(Double, AFilmBusExp7810, WSet, 2800, "")                    \
  F(Double, PSIDedBusExp7810, WSet, 2801, "")                   \
  F(Double, PSIDedInvExp7810, WSet, 2813, "")                   \
  QIVO_ROWS_SCCLines(F)

class TSuperCoContributionSolelyEarned : public TModelObject {
  QIVO_OBJECT(TSuperCoContributionSolelyEarned, QIVO_ROWS_TSuperCoContributionSolelyEarned)
  void LoadFromFieldStore(const TElsTagMap* tagMap = nullptr) override;
};

// The adjustments of the summary as typed: section 1 (ineligible and additional eligible
// income) and section 2 (totals), each group cleared when none of its fields holds text.
#define QIVO_ROWS_TSuperCoContributionIncomeAdjustments(F, O, SL, X) \
  F(String, Section1NotEligible, Calc, 2817, "")                     \
  F(String, Section1Eligible, Calc, 2824, "")                        \
  F(String, Section2Total, Calc, 2818, "")                           \
  F(String, Section2Eligible, Calc, 2822, "")                        \
  F(String, Section2BusDed, Calc, 2823, "")

class TSuperCoContributionIncomeAdjustments : public TModelObject {
  QIVO_OBJECT(TSuperCoContributionIncomeAdjustments, QIVO_ROWS_TSuperCoContributionIncomeAdjustments)
  void LoadFromFieldStore(const TElsTagMap* tagMap = nullptr) override;
};
