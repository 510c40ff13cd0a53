#pragma once
// Super co-contribution income tests: the return amounts that take part in the split between
// income earned in employment or a business and other income, the remainders after the joint
// income group worksheets (kind 2023) and the solely earned amounts, eligibility by age and
// income, the item's entitlement flag (2828), and the questions the screens, validation and
// printing ask about them.

#include <array>
#include <initializer_list>

// The 28 return amounts of the co-contribution income tests, in their fixed order.
enum TSCCItem {
  sccAAA,
  sccABA,
  sccACA,
  sccADA,
  sccAEA,
  sccAFA,
  sccAGA,
  sccAHA,
  sccAKA,
  sccBBB,
  sccCCC,
  sccDDD,
  sccDZD,
  sccEEE,
  sccFFF,
  sccGGG,
  sccHHH,
  sccJJJ,
  sccKKK,
  sccLLL,
  sccMMM,
  sccOOO,
  sccRRR,
  sccSSS,
  sccTTT,
  sccUUU,
  sccVVV,
  sccWWW,
  SCC_ITEM_COUNT
};

class TSuperCoContributionsCalc {
 public:
  // Reads every amount and its "is null" flag from the return.
  TSuperCoContributionsCalc();

  double Amount(TSCCItem item) const { return FAmounts[item]; }
  bool IsNull(TSCCItem item) const { return FNull[item]; }
  double TotalGrossInc = 0;
  double TotalExpense = 0;

#define QIVO_SCC_ITEM(N)                        \
  double N() const { return FAmounts[scc##N]; } \
  bool N##IsNull() const { return FNull[scc##N]; }
  // clang-format off
  QIVO_SCC_ITEM(AAA) QIVO_SCC_ITEM(ABA) QIVO_SCC_ITEM(ACA) QIVO_SCC_ITEM(ADA) QIVO_SCC_ITEM(AEA) QIVO_SCC_ITEM(AFA)
  QIVO_SCC_ITEM(AGA) QIVO_SCC_ITEM(AHA) QIVO_SCC_ITEM(AKA) QIVO_SCC_ITEM(BBB) QIVO_SCC_ITEM(CCC) QIVO_SCC_ITEM(DDD)
  QIVO_SCC_ITEM(EEE) QIVO_SCC_ITEM(FFF) QIVO_SCC_ITEM(GGG) QIVO_SCC_ITEM(HHH) QIVO_SCC_ITEM(JJJ) QIVO_SCC_ITEM(KKK)
  QIVO_SCC_ITEM(LLL) QIVO_SCC_ITEM(MMM) QIVO_SCC_ITEM(OOO) QIVO_SCC_ITEM(RRR) QIVO_SCC_ITEM(SSS) QIVO_SCC_ITEM(TTT)
  QIVO_SCC_ITEM(UUU) QIVO_SCC_ITEM(VVV) QIVO_SCC_ITEM(WWW)
  // clang-format on
#undef QIVO_SCC_ITEM
                      double DZD() const {
    return FAmounts[sccDZD];
  }
  bool DZDAIsNull() const { return FNull[sccDZD]; }

 private:
  std::array<double, SCC_ITEM_COUNT> FAmounts{};
  std::array<bool, SCC_ITEM_COUNT> FNull{};
};

// The ten return amounts less what the joint worksheets and the solely earned amounts account for.
struct TSolelyEarnedIncome_Calc {
  TSolelyEarnedIncome_Calc();
  std::array<double, 10> Remainders{};
};

// Totals of the joint worksheets' row totals 739..742 and of the three solely earned lists.
struct TSummarySolelyEarnedAndJointWorksheets_Calc {
  TSummarySolelyEarnedAndJointWorksheets_Calc();
  std::array<double, 4> WorksheetTotals{};
  std::array<double, 3> ListSums{};
  std::array<bool, 3> ListsEmpty{true, true, true};
};

bool SCCHasInvestmentIncomeAndDeductions();
bool SCCHasJointWorksheetItems();
bool SCCHasPartnershipDistributions();
bool SCCHasForeignIncome();
bool SCCHasIncomeToSeparate();
// A joint or partnership worksheet field summed over its kind, plus the return fields that add to
// it, is above the return amount it belongs to.
bool SCCWorksheetsExceedReturnAmounts();
// Born after 30/06/1939 and taxable income at most 61920; false without a date of birth or
// with one that is not a date.
bool IsEligibleForSCC();
double GetSCCTestIncome();
void SetSCCEntitlementFlag();
void CalcSCCJointWorksheetRowTotals();
bool SCCHasIncomeTestAmounts();
bool SCCPartnershipWorksheetsComplete();
bool SCCReturnAmountsChanged();
