// Speed of the pre-lodgment check followed by the advisory checks on the rich return: the
// interview frame runs both after every change of screen while the running estimate is shown.
// The edit cases are what the user triggers by one edit on a screen of the running estimate: the
// gross amount of a payment summary changes, the return is recalculated, the estimate worked
// out and the frame's checks run. The scaling cases grow the rental schedules and the lump sums
// together to 10, 100 and 1,000 worksheets each, and must grow linearly.

#include "FieldStore.h"
#include "PreLodgmentCheck.h"
#include "RecalcDerivedFields.h"
#include "RichReturn.h"
#include "SectionChecks.h"
#include "Support/BenchMain.h"
#include "TableLayouts.h"
#include "TaxCalcState.h"
#include "TaxEstimate.h"
#include "ValidationErrors.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {
using rich_return::Amount;

void BuildReturn() {
  rich_return::BuildRichReturn();
  SetFieldVal(38, 221111);  // an occupation, as every salary earner gives
  SetFieldStr(39, QStringLiteral("Accountant"));
  ResetTaxCalcState();
  RecalcDerivedFields();
  CalcTaxEstimate();
  RunValidation(false);  // the edit-rule engine and the message catalogue load once
}

// The frame's checks after a change of screen.
void RunFrameChecks() {
  RunValidation(false);
  RunAdvisoryChecks();
  benchmark::DoNotOptimize(ValidationErrors.size());
}

void BM_ValidationAndAdvisories(benchmark::State& state) {
  BuildReturn();
  for (auto _ : state) {
    ClearValidationErrors();
    RunFrameChecks();
  }
  state.counters["entries"] = static_cast<double>(ValidationErrors.size());
}
BENCHMARK(BM_ValidationAndAdvisories)->Unit(benchmark::kMicrosecond);

// One edit as the salary table writes it back into its field, then what the frame runs. Under
// `valgrind --tool=callgrind --collect-atstart=no` only the edits are counted (nothing without
// valgrind): the instructions of one edit are the total over the iterations the benchmark prints.
void EditAndCheck(benchmark::State& state) {
  int iteration = 0;
  for (auto _ : state) {
    CALLGRIND_TOGGLE_COLLECT;
    QStringList* salary = GetFieldLst(TSalaryTable::Layout.field);
    (*salary)[TSalaryTable::Gross] = Amount(++iteration % 2, 3000);
    RecalcDerivedFields();
    CalcTaxEstimate();
    RunFrameChecks();
    CALLGRIND_TOGGLE_COLLECT;
  }
  state.counters["entries"] = static_cast<double>(ValidationErrors.size());
}

void BM_EditThenChecks(benchmark::State& state) {
  BuildReturn();
  EditAndCheck(state);
}
BENCHMARK(BM_EditThenChecks)->Unit(benchmark::kMicrosecond);

// The rich return with `count` rental schedules and `count` lump sums, settled and checked once.
void BuildScaledReturn(int count) {
  BuildReturn();
  rich_return::Worksheets(
      4,
      [](int n) {
        SetFieldStr(710, QStringLiteral("%1 High Street").arg(n));
        SetFieldStr(712, QStringLiteral("Springfield"));
        SetFieldStr(713, QStringLiteral("NSW"));
        SetFieldStr(714, QStringLiteral("2000"));
        SetFieldStr(715, QStringLiteral("01/07/2005"));
        SetFieldVal(716, 52);
        SetFieldVal(717, 10000.0 + n);
        SetFieldVal(1100, 10000.0 + n);
        SetFieldVal(1103, 1000.0 + n);
        SetFieldVal(1104, 200.0 + n);
      },
      count);
  rich_return::Worksheets(1682, rich_return::LumpSum, count);
  ResetTaxCalcState();
  RecalcDerivedFields();
  CalcTaxEstimate();
  RunFrameChecks();
}

void BM_EditThenChecksScaled(benchmark::State& state) {
  BuildScaledReturn(static_cast<int>(state.range(0)));
  EditAndCheck(state);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EditThenChecksScaled)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

// The frame's checks alone on the scaled return.
void BM_ChecksScaled(benchmark::State& state) {
  BuildScaledReturn(static_cast<int>(state.range(0)));
  for (auto _ : state) RunFrameChecks();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ChecksScaled)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

QIVO_BENCHMARK_MAIN();
