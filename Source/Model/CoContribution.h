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
