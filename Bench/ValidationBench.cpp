// Speed of the whole pre-lodgment check on the rich return: the section checks in driver order on
// a cleared list, then the advisory checks, after the recalculation and tax estimate that the
// interview frame runs first.

#include "RecalcDerivedFields.h"
#include "RichReturn.h"
#include "SectionChecks.h"
#include "TaxCalcState.h"
#include "TaxEstimate.h"
#include "ValidationErrors.h"

#include <benchmark/benchmark.h>

namespace {
void RunSectionChecks() {
  for (auto check : {CheckPersonalDetails, CheckIncome, CheckDeductions, CheckOffsets, CheckMedicareAndAdjustments,
                     CheckBusinessAndPSI, CheckListFieldTexts, CheckAmendmentDetails, CheckMissingPaymentSummarySchedule,
                     CheckPaymentSummarySchedule, CheckSuperLumpSumSchedule, CheckTerminationPaymentSchedule,
                     CheckCGTSchedule, CheckRentalSchedule, CheckWorkExpenseSchedule, CheckScheduleBJ,
                     CheckOutstandingReviews})
    check();
}

void BM_ValidationAndAdvisories(benchmark::State& state) {
  BuildRichReturn();
  ResetTaxCalcState();
  RecalcDerivedFields();
  CalcTaxEstimate();
  for (auto _ : state) {
    ClearValidationErrors();
    RunSectionChecks();
    benchmark::DoNotOptimize(RunAdvisoryChecks());
  }
  state.counters["entries"] = static_cast<double>(ValidationErrors.size());
}
BENCHMARK(BM_ValidationAndAdvisories)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
