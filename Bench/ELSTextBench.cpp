// Building the lodgment text of a rich return: every tag of the table filled, five rows in
// every table, five lines in every memo and three worksheets of every scheduled kind.

#include "ELSTags.h"
#include "ELSText.h"
#include "FieldStore.h"
#include "Support/BenchMain.h"
#include "Worksheets.h"

#include <benchmark/benchmark.h>

namespace {

// The seed is the worksheet number, or 0 outside a worksheet, so worksheets differ: code C gives
// 14.5 in worksheet 2. A code without a case leaves its field unset.
void FillField(const TExpRecord& r, int field, int seed) {
  switch (r.TypeCode.unicode()) {
    case u'$': SetFieldVal(field, 1234 + seed); break;
    case u'C': SetFieldVal(field, 12.5 + seed); break;
    case u'D': SetFieldStr(field, QStringLiteral("01/07/2009")); break;
    case u'I': SetFieldStr(field, QStringLiteral("51 824 753 556")); break;
    case u'L': SetFieldVal(field, -100.0 - seed); break;
    case u'Q': SetFieldChecked(field); break;
    case u'T': SetFieldStr(field, QStringLiteral("Some text %1").arg(seed)); break;
    case u'F': SetFieldVal(field, 99); break;
    default: break;
  }
}

void BuildRichReturn() {
  CreateFieldStore();
  const TExpRecordList& t = ELSTagTable();
  for (size_t i = 0; i < t.size(); ++i) {
    const TExpRecord& r = t[i];
    if (r.TypeCode == u'G') {
      QStringList cells;
      const int perRow = r.Length + (r.FieldNumber == 973 ? 1 : 0);
      // Cells show their place: row index 2, column 3 holds 23.25.
      for (int row = 0; row < 5; ++row)
        for (int c = 1; c <= perRow; ++c) cells << QStringLiteral("%1.25").arg(row * 10 + c);
      SetFieldLst(r.FieldNumber, cells);
      // Steps over the entry's children, so that they are not filled as fields of their own; the
      // loop's ++i then moves past the last one.
      i += static_cast<size_t>(r.ChildCount);
    } else if (r.TypeCode == u'W') {
      const int kind = r.FieldNumber - WORKSHEET_LIST_BASE;
      // The block runs to the entry marked E with a blank type code, or to the end of the table if
      // there is none.
      size_t end = i + 1;
      while (end < t.size() && !(t[end].Mandatory == u'E' && t[end].TypeCode == u' ')) ++end;
      for (int n = 1; n <= 3; ++n) {
        SelectWorksheet(kind, n);
        for (size_t e = i + 1; e < end; ++e) FillField(t[e], t[e].FieldNumber, n);
        StoreWorksheet(kind, n);
      }
      // Leaves i on the end mark, which the loop's ++i then passes.
      i = end;
    } else if (r.TypeCode == u'M') {
      SetFieldLst(r.FieldNumber, QStringList{"one", "two", "three", "four", "five"});
    } else if (r.FieldNumber >= 1 && r.FieldNumber <= FIELD_COUNT) {
      FillField(r, r.FieldNumber, 0);
    }
  }
  // Set after the loop, so that these values replace whatever the table's entries put into the
  // same fields.
  SetFieldChecked(275);
  SetFieldChecked(2427);
  SetFieldVal(89, 6000);
  SetFieldStr(201, QStringLiteral("C"));
}

void BM_PrepareELSText(benchmark::State& state) {
  BuildRichReturn();
  // An untimed build first, which keeps first-time work out of the figure.
  PrepareELSText();
  for (auto _ : state) {
    PrepareELSText();
    benchmark::DoNotOptimize(GetFieldLst(ELS_TEXT_FIELD));
  }
  state.counters["lines"] = static_cast<double>(GetFieldLst(ELS_TEXT_FIELD)->size());
}
BENCHMARK(BM_PrepareELSText)->Unit(benchmark::kMicrosecond);

}  // namespace

QIVO_BENCHMARK_MAIN();
