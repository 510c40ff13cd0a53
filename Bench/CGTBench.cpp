// Speed of the capital-gains calculation: every asset (other assets, kind 1869, ten cost elements
// each) through the calculation of its register rows, worksheet and gains, then the item's labels;
// and every asset written into the CGT asset register, the first time (when each worksheet gets
// its entry number) and again. 10, 100 and 1,000 assets must grow
// linearly. And the choice table of 100 rows (share sales needing a method choice, real estate,
// collectables and losses) loaded, with every method chosen and every loss applied by the program,
// checked, and summarised into the CGT schedule.
// Under `valgrind --tool=callgrind --collect-atstart=no` only the measured passes are counted (a
// first pass before them loads what is loaded once); divide by the iterations the run reports.

#include "CGTAssetRegister.h"
#include "CGTChoiceTable.h"
#include "CGTCommon.h"
#include "CGTRegisterEntries.h"
#include "CGTSchedule.h"
#include "FieldStore.h"
#include "Support/BenchMain.h"
#include "Worksheets.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif
#include <QStringList>
#include <map>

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
  CalculateEveryAsset();  // the first pass loads the table layouts once
  for (auto _ : state) {
    CALLGRIND_TOGGLE_COLLECT;
    CalculateEveryAsset();
    CALLGRIND_TOGGLE_COLLECT;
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
  RegisterWorksheetsInAssetRegister(Kind);
  for (auto _ : state) {
    CALLGRIND_TOGGLE_COLLECT;
    RegisterWorksheetsInAssetRegister(Kind);
    CALLGRIND_TOGGLE_COLLECT;
    benchmark::DoNotOptimize(GetWorksheetCount(456));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RegisterAssets)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

// The first registration of every asset of the kind: each worksheet gets its entry number then.
void BM_RegisterAssetsFirstTime(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    BuildAssets(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    CALLGRIND_TOGGLE_COLLECT;
    RegisterWorksheetsInAssetRegister(Kind);
    CALLGRIND_TOGGLE_COLLECT;
    benchmark::DoNotOptimize(GetWorksheetCount(456));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RegisterAssetsFirstTime)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
// Choice-table rows from asset worksheets: a share sale needing a method choice, a real estate
// discount gain, a collectable gain and a capital loss, in turns; losses of earlier years too.
void BuildChoiceRows(int count) {
  CreateFieldStore();
  ClearAllFields();
  std::map<int, int> numbers;  // the next worksheet number of each kind
  for (int n = 1; n <= count; ++n) {
    const int kind = n % 4 == 1 ? 451 : n % 4 == 2 ? 454 : 455;
    const int number = ++numbers[kind];
    SelectWorksheet(kind, number);
    SetFieldStr(710, QStringLiteral("Asset %1").arg(n));
    SetFieldChecked(1196);
    switch (n % 4) {
      case 1:
        SetFieldStr(714, QStringLiteral("SN"));
        SetFieldVal(1132, 400 + n);
        SetFieldVal(1135, 1000 + 3 * n);
        break;
      case 2:
        SetFieldStr(714, QStringLiteral("RA"));
        SetFieldVal(1135, 5000 + n);
        break;
      case 3:
        SetFieldStr(714, QStringLiteral("A"));
        SetFieldVal(1138, 700 + n);
        break;
      default:
        SetFieldStr(714, QStringLiteral("P"));
        SetFieldVal(1141, 900 + n);
        break;
    }
    StoreWorksheet(kind, number);
  }
  SetFieldVal(920, 5000);
  SetFieldVal(921, 20000);
  SetFieldChecked(170);
}

void ChoiceTableAndSchedule() {
  TCGTChoices table;
  table.Load();
  table.Recalculate();
  table.MakeAllChoices();
  benchmark::DoNotOptimize(table.Check().ok());
  BuildCGTSchedule(table);
}

void BM_ChoiceTableAndSchedule(benchmark::State& state) {
  BuildChoiceRows(static_cast<int>(state.range(0)));
  ChoiceTableAndSchedule();  // the first pass loads the table layouts once
  for (auto _ : state) {
    CALLGRIND_TOGGLE_COLLECT;
    ChoiceTableAndSchedule();
    CALLGRIND_TOGGLE_COLLECT;
    benchmark::DoNotOptimize(GetFieldVal(174));
  }
  state.counters["net_capital_gain"] = GetFieldVal(174);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ChoiceTableAndSchedule)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
}  // namespace

QIVO_BENCHMARK_MAIN();
