// Speed of the field store's typed accessors over the whole store and of worksheet
// selection and storing.

#include "FieldStore.h"
#include "Support/BenchMain.h"
#include "Worksheets.h"

#include <benchmark/benchmark.h>

namespace {
// Every field typed as the return uses them: amounts, short and long texts, check boxes.
TFieldDataType KindOf(int field) {
  // The remainder spreads the four types evenly over neighbouring fields: field 4 is an amount, 5
  // a short text, 6 a longer text and 7 a check box.
  switch (field % 4) {
    case 0: return dtCurrency;
    case 1: return dtSmallStr;
    case 2: return dtString;
    default: return dtCheckbox;
  }
}

// Writes each field through the setter that matches KindOf, so readers that switch on KindOf must
// use the same mapping. Field numbers start at 1 and include FIELD_COUNT.
void FillStore() {
  CreateFieldStore();
  for (int f = 1; f <= FIELD_COUNT; ++f) {
    switch (KindOf(f)) {
      case dtCurrency: SetFieldVal(f, f * 1.25); break;
      case dtSmallStr: SetFieldStr(f, QStringLiteral("abc")); break;
      case dtString: SetFieldStr(f, QStringLiteral("a longer text of field %1").arg(f)); break;
      default: SetFieldChecked(f); break;
    }
  }
}

void BM_SetFieldVal(benchmark::State& state) {
  CreateFieldStore();
  double v = 0;
  for (auto _ : state) {
    // Changes the amount on each pass, so that a field is not given the value it already holds.
    v += 1;
    for (int f = 1; f <= FIELD_COUNT; ++f) SetFieldVal(f, v + f);
  }
  // Counts one item for each field written, so the reported rate is per field and not per pass
  // over the store.
  state.SetItemsProcessed(state.iterations() * FIELD_COUNT);
}
BENCHMARK(BM_SetFieldVal);

void BM_GetFieldVal(benchmark::State& state) {
  CreateFieldStore();
  for (int f = 1; f <= FIELD_COUNT; ++f) SetFieldVal(f, f * 1.25);
  for (auto _ : state) {
    double sum = 0;
    for (int f = 1; f <= FIELD_COUNT; ++f) sum += GetFieldVal(f, true);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * FIELD_COUNT);
}
BENCHMARK(BM_GetFieldVal);

void BM_SetFieldStr(benchmark::State& state) {
  CreateFieldStore();
  const QString shortText = QStringLiteral("abc");
  const QString longText = QStringLiteral("a longer text for a field");
  bool flip = false;
  for (auto _ : state) {
    // Swaps the texts on each pass. In the first, flip is true (1), so odd fields get the short
    // text and even ones the long; the second reverses this, and each field keeps changing length.
    flip = !flip;
    for (int f = 1; f <= FIELD_COUNT; ++f) SetFieldStr(f, (f % 2 == flip) ? shortText : longText);
  }
  state.SetItemsProcessed(state.iterations() * FIELD_COUNT);
}
BENCHMARK(BM_SetFieldStr);

void BM_TypedReadsMixed(benchmark::State& state) {
  FillStore();
  for (auto _ : state) {
    int n = 0;
    for (int f = 1; f <= FIELD_COUNT; ++f) {
      switch (KindOf(f)) {
        // The comparison adds 0 or 1, so that the result of the read is used and the call cannot
        // be dropped.
        case dtCurrency: n += GetFieldVal(f) > 0; break;
        case dtCheckbox: n += FieldChecked(f); break;
        default: n += GetFieldStr(f).size(); break;
      }
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * FIELD_COUNT);
}
BENCHMARK(BM_TypedReadsMixed);

void BM_GetFieldAsText(benchmark::State& state) {
  FillStore();
  for (auto _ : state) {
    qsizetype n = 0;
    for (int f = 1; f <= FIELD_COUNT; ++f) n += GetFieldAsText(f).size();
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * FIELD_COUNT);
}
BENCHMARK(BM_GetFieldAsText);

// FillStore gives each field a value beforehand, so this times the test on filled fields, not on a
// blank store.
void BM_FieldEmpty(benchmark::State& state) {
  FillStore();
  for (auto _ : state) {
    int n = 0;
    for (int f = 1; f <= FIELD_COUNT; ++f) n += FieldEmpty(f);
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * FIELD_COUNT);
}
BENCHMARK(BM_FieldEmpty);

// Ten worksheets of one kind, 30 filled window fields each (a name, amounts and texts).
constexpr int kKind = 9;
constexpr int kWorksheets = 10;

void FillWorksheets() {
  CreateFieldStore();
  for (int n = 1; n <= kWorksheets; ++n) {
    SelectWorksheet(kKind, n);
    SetFieldStr(WORKSHEET_NAME_FIELD, QStringLiteral("Property %1").arg(n));
    // Twenty amounts (711 to 730) and the nine texts below (1100 to 1108) make up the 30 fields
    // with the name.
    for (int f = 711; f < 731; ++f) SetFieldVal(f, n * 100.0 + f);
    for (int f = 1100; f < 1109; ++f) SetFieldStr(f, QStringLiteral("detail text of field %1").arg(f));
    StoreWorksheet(kKind, n);
  }
}

void BM_WorksheetSelectStore(benchmark::State& state) {
  FillWorksheets();
  for (auto _ : state) {
    for (int n = 1; n <= kWorksheets; ++n) {
      SelectWorksheet(kKind, n);
      // Reads and changes the selected worksheet's own amount, so each store has something new to
      // keep: worksheet 3 starts at 1011 and gains 1 per pass.
      SetFieldVal(711, GetFieldVal(711) + 1);
      StoreWorksheet(kKind, n);
    }
  }
  state.SetItemsProcessed(state.iterations() * kWorksheets);
}
BENCHMARK(BM_WorksheetSelectStore);

void BM_SumWorksheetField(benchmark::State& state) {
  FillWorksheets();
  // Field 720 is among the filled amounts: the ten worksheets hold 820, 920 and so on up to 1720,
  // 12,700 together.
  for (auto _ : state) benchmark::DoNotOptimize(SumWorksheetField(kKind, 720));
}
BENCHMARK(BM_SumWorksheetField);
}  // namespace

QIVO_BENCHMARK_MAIN();
