// Speed of the derived-field recalculation followed by the tax estimate on a rich return:
// every income and deduction item filled, item tables of 20 rows and 10 worksheets of each
// kind that the totals walk.

#include "FieldStore.h"
#include "RecalcDerivedFields.h"
#include "RichReturn.h"
#include "TaxCalcState.h"
#include "TaxEstimate.h"
#include "Worksheets.h"

#include <benchmark/benchmark.h>
#include <QStringList>

namespace {
using rich_return::BuildRichReturn;

void BM_RecalcAndEstimate(benchmark::State& state) {
  BuildRichReturn();
  ResetTaxCalcState();
  RecalcDerivedFields();
  CalcTaxEstimate();
  for (auto _ : state) {
    RecalcDerivedFields();
    CalcTaxEstimate();
    benchmark::DoNotOptimize(GetFieldVal(91));
  }
  state.counters["taxable_income"] = GetFieldVal(96);
  state.counters["net_result"] = GetFieldVal(91);
}
BENCHMARK(BM_RecalcAndEstimate)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
