// Speed of the pre-lodgment check followed by the advisory checks on the rich return: the
// interview frame runs both after every change of screen while the running estimate is shown.

#include "FieldStore.h"
#include "PreLodgmentCheck.h"
#include "RecalcDerivedFields.h"
#include "RichReturn.h"
#include "SectionChecks.h"
#include "TaxCalcState.h"
#include "TaxEstimate.h"
#include "ValidationErrors.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ValidationAndAdvisories(benchmark::State& state) {
  rich_return::BuildRichReturn();
  SetFieldVal(38, 221111);  // an occupation, as every salary earner gives
  SetFieldStr(39, QStringLiteral("Accountant"));
  ResetTaxCalcState();
  RecalcDerivedFields();
  CalcTaxEstimate();
  RunValidation(false);  // the edit-rule engine and the message catalogue load once
  for (auto _ : state) {
    ClearValidationErrors();
    RunValidation(false);
    RunAdvisoryChecks();
    benchmark::DoNotOptimize(ValidationErrors.size());
  }
  state.counters["entries"] = static_cast<double>(ValidationErrors.size());
}
BENCHMARK(BM_ValidationAndAdvisories)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
