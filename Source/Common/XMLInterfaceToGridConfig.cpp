/*
 * Turns a grid id into its name by using the enumerator's value as an index into a fixed table of
 * strings. The table must follow the order of TGridId entry by entry, because nothing here
 * compares the two.
 */
#include "XMLInterfaceToGridConfig.h"

namespace {
// Position decides the name: T10Grid1 has the value 3 and so takes the fourth string. A new
// enumerator needs its string at the same position and GRID_ID_COUNT raised by one. Too many
// strings fail to compile, but too few leave null pointers at the end, which come out as empty
// names.
const char* const kGridIdNames[GRID_ID_COUNT] = {"Y5Grid",
                                                 "Y6Grid",
                                                 "T5Grid",
                                                 "T10Grid1",
                                                 "T6StudentDetailsGrid",
                                                 "T6EligibleEducationExpensesGrid",
                                                 "T6SharedCarePercentageGrid",
                                                 "T6AgreedPercentageGrid",
                                                 "ForeignPensionGrid2303",
                                                 "ForeignPensionGrid2305",
                                                 "ForeignEmploymentGrid2307",
                                                 "ForeignEmploymentGrid2308",
                                                 "ForeignGrid2310",
                                                 "ForeignLumpSumSuperGrid2312",
                                                 "ForeignRentalIncomeGrid2313",
                                                 "ForeignOtherIncomeGrid2314",
                                                 "FIFOrFLPGrid2207",
                                                 "DeferredCGTGrid",
                                                 "CGTAssetRegisterGrid",
                                                 "CGTWorksheetsGrid",
                                                 "CGTSimpleWSCostElementGrid",
                                                 "CGTCostElementGrid",
                                                 "KelvandianLossGrid5102",
                                                 "ForeignLossAmountGrid5102",
                                                 "CalculationsGrid5102",
                                                 "ESSSummaryGrid",
                                                 "TargetForeignIncomeGrid",
                                                 "TotalReportableFringeBenefitsGrid",
                                                 "PartnershipsGrid",
                                                 "TrustsGrid",
                                                 "GrossInterestGrid",
                                                 "DividendsGrid",
                                                 "DividendDeductionsGrid",
                                                 "SuperCoSummaryGrid"

};
}  // namespace

QString GridIdName(TGridId id) {
  const int i = static_cast<int>(id);
  // The bounds test covers integers cast to TGridId: -1 or 34 gives an empty string instead of a
  // read outside the table.
  return i >= 0 && i < GRID_ID_COUNT ? QString::fromLatin1(kGridIdNames[i]) : QString();
}
