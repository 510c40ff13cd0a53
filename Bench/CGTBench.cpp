// Speed of the capital-gains calculation: every asset (other assets, kind 1869, ten cost elements
// each) through the calculation of its register rows, worksheet and gains, then the item's labels;
// and every asset written into the CGT asset register. 10, 100 and 1,000 assets must grow
// linearly; 100 assets should take under 2 ms.

#include "CGTAssetRegister.h"
#include "CGTRegisterEntries.h"
#include "CGT_Common.h"
#include "FieldStore.h"
#include "Worksheets.h"

#include <benchmark/benchmark.h>
#include <QStringList>

namespace {
constexpr int Kind = 1869;

void BuildAssets(int count) {
  CreateFieldStore();
  ClearAllFields();
  static const char* elements[] = {"1 – Purchase/Acquisition cost",
                                   "2A – Incidentals re holding and acquisition",
                                   "2B – Incidentals re specific CGT event",
                                   "3A – Costs of owning the asset",
                                   "3B – Balancing charges",
                                   "4 – Capital costs to increase/preserve value",
                                   "5 – Capital costs to establish/maintain ownership",
                                   "6C – Adjustments to the cost base",
                                   "6R – Adjustments to the reduced cost base",
                                   "1D – Instalment payment"};
  for (int n = 1; n <= count; ++n) {
    SelectWorksheet(Kind, n);
    SetFieldStr(710, QStringLiteral("Asset %1").arg(n));
    SetFieldStr(714, QStringLiteral("ON"));
    SetFieldStr(726, QStringLiteral("15/03/1998"));
    SetFieldStr(739, QStringLiteral("30/06/2010"));
    SetFieldVal(742, 50000 + n);
    QStringList cells;
    for (int e = 0; e < 10; ++e)
      cells << QString::fromUtf8(elements[e])
            << QStringLiteral("%1/0%2/199%3").arg(10 + e).arg(1 + e % 9).arg(8 + e % 2) << QString()
            << QStringLiteral("Cost %1").arg(e) << QString::number(e >= 7 && e <= 8 ? -100 : 1000 + e * 10) << QString()
            << QString() << QString();
    SetFieldLst(737, cells);
    StoreWorksheet(Kind, n);
  }
}

// Each asset is loaded into the worksheet window, calculated (its two tables go into their
// window fields, as the calculation screen stores them), and the labels follow the gains.
void CalculateEveryAsset() {
  double gains = 0;
  for (int n : WorksheetNumbers(Kind)) {
    SelectWorksheet(Kind, n);
    TCGTAssetRegister reg;
    reg.AssetTypeCode = GetFieldStr(714);
    BuildAssetRegisterRows(reg);
    reg.Calculate();
    reg.AssetRegisterGrid->SaveToField();
    reg.WorksheetGrid->SaveToField();
    gains += reg.DiscountGain;
  }
  ZeroWorksheetWindow();
  SetFieldVal(1579, gains);
  SetCGTNetCapitalGain(gains);
}

void BM_CalculateAssets(benchmark::State& state) {
  BuildAssets(static_cast<int>(state.range(0)));
  const TWorksheetIndexScope index;
  for (auto _ : state) {
    CalculateEveryAsset();
    benchmark::DoNotOptimize(GetFieldVal(174));
  }
  state.counters["net_capital_gain"] = GetFieldVal(174);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CalculateAssets)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

// Every asset of the kind written into the CGT asset register, as leaving the kind's entry
// screen does.
void BM_RegisterAssets(benchmark::State& state) {
  BuildAssets(static_cast<int>(state.range(0)));
  const TWorksheetIndexScope index;
  for (auto _ : state) {
    RegisterWorksheetsInAssetRegister(Kind);
    benchmark::DoNotOptimize(GetWorksheetCount(456));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RegisterAssets)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
}  // namespace

BENCHMARK_MAIN();
