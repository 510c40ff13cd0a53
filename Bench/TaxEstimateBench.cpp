// Speed of the derived-field recalculation followed by the tax estimate on a rich return:
// every income and deduction item filled, item tables of 20 rows and 10 worksheets of each
// kind that the totals walk. The user triggers it by an edit: one salary amount changes, and the
// recalculation runs until the return settles (two passes where the edit moves the totals).
// The scaling cases grow one part of the return (lump-sum worksheets, rental worksheets, salary
// rows, depreciating assets) to 10, 100 and 1,000 and must grow linearly.

#include "DeclineInValue.h"
#include "FieldStore.h"
#include "RecalcDerivedFields.h"
#include "RichReturn.h"
#include "Support/BenchMain.h"
#include "TableLayouts.h"
#include "TaxCalcState.h"
#include "TaxEstimate.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"

#include <benchmark/benchmark.h>
#include <QStringList>
#include <functional>

namespace {
using rich_return::Amount;
using rich_return::BuildRichReturn;

void Settle() {
  ResetTaxCalcState();
  RecalcDerivedFields();
  CalcTaxEstimate();
}

// The user's edit: the gross amount of the first payment summary changes, as the table writes
// it back into its field.
void EditSalary(int iteration) {
  QStringList* salary = GetFieldLst(TSalaryTable::Layout.field);
  (*salary)[TSalaryTable::Gross] = Amount(iteration % 2, 3000);
}

void RecalcAfterEdit(benchmark::State& state) {
  int iteration = 0;
  for (auto _ : state) {
    EditSalary(++iteration);
    RecalcDerivedFields();
    CalcTaxEstimate();
    benchmark::DoNotOptimize(GetFieldVal(91));
  }
  state.counters["taxable_income"] = GetFieldVal(96);
  state.counters["net_result"] = GetFieldVal(91);
}

void BM_RecalcAfterEdit(benchmark::State& state) {
  BuildRichReturn();
  Settle();
  RecalcAfterEdit(state);
}
BENCHMARK(BM_RecalcAfterEdit)->Unit(benchmark::kMicrosecond);

// Nothing changed since the last run: the cheapest case, one pass.
void BM_RecalcUnchanged(benchmark::State& state) {
  BuildRichReturn();
  Settle();
  for (auto _ : state) {
    RecalcDerivedFields();
    CalcTaxEstimate();
    benchmark::DoNotOptimize(GetFieldVal(91));
  }
}
BENCHMARK(BM_RecalcUnchanged)->Unit(benchmark::kMicrosecond);

// The rich return with one part grown to `count`, settled, then edited and recalculated.
void Scale(benchmark::State& state, const std::function<void(int count)>& grow) {
  BuildRichReturn();
  grow(static_cast<int>(state.range(0)));
  Settle();
  RecalcAfterEdit(state);
  state.SetComplexityN(state.range(0));
}

void BM_ScaleLumpSumWorksheets(benchmark::State& state) {
  Scale(state, [](int count) { rich_return::Worksheets(1682, rich_return::LumpSum, count); });
}

void BM_ScaleRentalWorksheets(benchmark::State& state) {
  Scale(state, [](int count) {
    rich_return::Worksheets(
        4,
        [](int n) {
          SetFieldVal(1103, 1000.0 + n);
          SetFieldVal(1104, 200.0 + n);
        },
        count);
  });
}

void BM_ScaleSalaryRows(benchmark::State& state) {
  Scale(state, [](int count) {
    QStringList cells;
    for (int r = 0; r < count; ++r) {
      QStringList row{"1111111111" + QString::number(r % 10),
                      "Payer",
                      Amount(r, 3000),
                      r % 5 ? "" : "200",
                      "R",
                      "",
                      Amount(r, 600)};
      while (row.size() < TSalaryTable::Layout.width) row << QString();
      cells << row;
    }
    SetFieldLst(TSalaryTable::Layout.field, cells);
  });
}

// Depreciating assets, a third each of the business item, a rental property and D5, each worked
// out by the decline-in-value calculation as the worksheet stores it; after the edit the kinds'
// totals are worked again, as their summaries do, before the recalculation and the estimate.
constexpr int kAssetKinds[] = {12, 1725, 10};
void BM_ScaleDepreciatingAssets(benchmark::State& state) {
  BuildRichReturn();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < 3; ++i) {
    const int kind = kAssetKinds[i];
    rich_return::Worksheets(
        kind,
        [kind](int n) {
          TAssetEntries asset;
          asset.kind = kind;
          asset.cost = ToUnits(1000.0 + n);
          asset.acquired = QDate(2007, 7, 1).addDays(n % 700);
          asset.openingWrittenDown = asset.openingAdjustable = ToUnits(800.0 + n % 200);
          asset.life = ToUnits(4 + n % 6);
          asset.primeCost = n % 2 == 0;
          asset.diminishingValue = !asset.primeCost;
          asset.privateUse = ToUnits(n % 3 * 10.0);
          asset.ppPercent = ToUnits(60);
          asset.nppPercent = ToUnits(40);
          const TDeclineInValue r = CalcDeclineInValue(asset, TDeclineRules::Worksheet);
          SetFieldStr(1116, QStringLiteral("Other than motor vehicles"));
          SetFieldVal(746, FromUnits(asset.cost));
          SetFieldVal(722, FromUnits(r.declinePrime));
          SetFieldVal(723, FromUnits(r.declineDiminishing));
          SetFieldVal(725, FromUnits(r.deductible));
          SetFieldVal(726, FromUnits(r.closingWrittenDown));
          SetFieldVal(727, FromUnits(r.closingAdjustable));
          if (r.shares)
            for (int s = 0; s < 6; ++s) SetFieldVal(1143 + s, FromUnits((*r.shares)[static_cast<size_t>(s)]));
        },
        count / 3 + (i < count % 3 ? 1 : 0));
  }
  Settle();
  int iteration = 0;
  for (auto _ : state) {
    EditSalary(++iteration);
    RecalcDerivedFields();
    for (int kind : kAssetKinds) RecalcWorksheetTotals(kind);
    CalcTaxEstimate();
    benchmark::DoNotOptimize(GetFieldVal(91));
  }
  state.counters["decline_in_value"] = GetFieldVal(929);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ScaleLumpSumWorksheets)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ScaleRentalWorksheets)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ScaleSalaryRows)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ScaleDepreciatingAssets)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
}  // namespace

QIVO_BENCHMARK_MAIN();
