#pragma once
// The tables (grids) of the return as the GRIDCONFIG resource describes them. A grid id's
// name is matched against the id attribute of the configuration's Grid elements.

#include <QString>

enum TGridId {
  Y5Grid,
  Y6Grid,
  T5Grid,
  T10Grid1,
  T6StudentDetailsGrid,
  T6EligibleEducationExpensesGrid,
  T6SharedCarePercentageGrid,
  T6AgreedPercentageGrid,
  ForeignPensionGrid2303,
  ForeignPensionGrid2305,
  ForeignEmploymentGrid2307,
  ForeignEmploymentGrid2308,
  ForeignGrid2310,
  ForeignLumpSumSuperGrid2312,
  ForeignRentalIncomeGrid2313,
  ForeignOtherIncomeGrid2314,
  FIFOrFLPGrid2207,
  DeferredCGTGrid,
  CGTAssetRegisterGrid,
  CGTWorksheetsGrid,
  CGTSimpleWSCostElementGrid,
  CGTCostElementGrid,
  KelvandianLossGrid5102,
  ForeignLossAmountGrid5102,
  CalculationsGrid5102,
  ESSSummaryGrid,
  TargetForeignIncomeGrid,
  TotalReportableFringeBenefitsGrid,
  PartnershipsGrid,
  TrustsGrid,
  GrossInterestGrid,
  DividendsGrid,
  DividendDeductionsGrid,
  SuperCoSummaryGrid

};
constexpr int GRID_ID_COUNT = 34;

// The value name of a grid id ("GrossInterestGrid"); empty for a value outside the enumeration.
QString GridIdName(TGridId id);
