/*
 * Fills the global field store with one fixed, repeatable set of data, so that runs work on the
 * same figures. BuildRichReturn sets up the store first, then writes single fields, then tables,
 * then worksheets. Table and Worksheets take a callback that supplies the content of one row or
 * one worksheet, and they do the padding, naming and storing around it. The kinds of worksheet
 * share one set of window fields, so each worksheet has to be stored before the next is selected.
 */
#pragma once
// The rich return of the benchmarks: every income and deduction item filled, item tables of 20
// rows and 10 worksheets of each kind that the totals walk.

#include "FieldStore.h"
#include "Worksheets.h"

#include <QStringList>
#include <functional>

namespace rich_return {
inline void Table(int field, int width, const std::function<QStringList(int row)>& row) {
  QStringList lines;
  for (int r = 0; r < 20; ++r) {
    QStringList cells = row(r);
    while (cells.size() < width) cells << QString();
    // Appending a list to a list joins them, so the field holds one flat run of 20 * width
    // strings, with cell c of row r at r * width + c. The exact width keeps later rows aligned:
    // field 102 gives 4 cells for a width of 8, and 4 empty ones follow.
    lines << cells.mid(0, width);
  }
  SetFieldLst(field, lines);
}

// Row 3 on base 100 gives "139.75": always two decimals, a point and no thousands separator.
inline QString Amount(int row, int base) { return QString::number(base + row * 13.25, 'f', 2); }

inline void Worksheets(int kind, const std::function<void(int n)>& fill, int count = 10) {
  for (int n = 1; n <= count; ++n) {
    SelectWorksheet(kind, n);
    SetFieldStr(710, QStringLiteral("Worksheet %1").arg(n));
    // Runs between select and store, and after the name is set, so a callback may replace field
    // 710.
    fill(n);
    StoreWorksheet(kind, n);
  }
  ZeroWorksheetWindow();
}

// The window fields of lump sum `n` as the scaling cases grow them.
inline void LumpSum(int n) {
  // Selects and stores nothing itself; the caller does both around it.
  SetFieldVal(711, 100.0 + n);
  SetFieldVal(712, 2000.0 + n);
  SetFieldVal(713, 50.0 + n % 7);
  SetFieldStr(715, QStringLiteral("Fund %1").arg(n % 5));
  SetFieldStr(716, QStringLiteral("01/04/2010"));
}

inline void BuildRichReturn() {
  CreateFieldStore();
  ClearAllFields();
  SetReturnDefaults();
  SetFieldChecked(2);
  SetFieldChecked(860);
  SetFieldStr(27, QStringLiteral("12/05/1960"));
  SetFieldStr(6, QStringLiteral("Mr"));
  SetFieldStr(7, QStringLiteral("Citizen"));
  SetFieldStr(8, QStringLiteral("John"));
  // Income and deduction items entered directly.
  const int amounts[] = {65,  67,  83,  84,  89,  90,  92,  93,  106, 109, 146, 147, 151, 152, 180, 183, 186,
                         187, 189, 190, 195, 196, 197, 198, 200, 210, 211, 214, 216, 219, 220, 221, 222, 226,
                         502, 506, 544, 555, 557, 565, 567, 569, 571, 590, 591, 562, 824, 887, 955};
  // The value follows the position in the list, not the field number: field 65 gets 100, field 67
  // gets 137.50. Inserting a number shifts the amounts of all those after it.
  for (size_t i = 0; i < std::size(amounts); ++i) SetFieldVal(amounts[i], 100.0 + 37.5 * static_cast<double>(i));
  // Item tables of 20 rows.
  Table(404, 12, [](int r) {
    // Rows 0, 5, 10 and 15 carry "200"; rows ten apart share the same payer number.
    return QStringList{
        "1111111111" + QString::number(r % 10), "Payer", Amount(r, 3000), r % 5 ? "" : "200", "R", "", Amount(r, 600)};
  });
  Table(102, 8, [](int r) { return QStringList{"A", "B", Amount(r, 100), Amount(r, 10)}; });
  Table(403, 6, [](int r) { return QStringList{"Employer", Amount(r, 200)}; });
  Table(2712, 7, [](int r) { return QStringList{"Employer", Amount(r, 150)}; });
  Table(405, 7, [](int r) { return QStringList{"Tips", Amount(r, 50), Amount(r, 5)}; });
  Table(409, 11, [](int r) { return QStringList{"Bank", Amount(r, 40), Amount(r, 0)}; });
  Table(508, 13, [](int r) { return QStringList{"Company", Amount(r, 30), Amount(r, 70), Amount(r, 30)}; });
  Table(447, 7, [](int r) { return QStringList{"Arrears", Amount(r, 20), Amount(r, 2)}; });
  Table(448, 3, [](int r) { return QStringList{"Other", Amount(r, 25)}; });
  Table(846, 4, [](int r) { return QStringList{"Arrears", Amount(r, 15), Amount(r, 1)}; });
  Table(847, 5, [](int r) { return QStringList{"Other", r % 2 ? "A" : "D", Amount(r, 35)}; });
  Table(462, 3, [](int r) { return QStringList{"Union fees", r % 2 ? "D" : "S", Amount(r, 12)}; });
  Table(2631, 6, [](int r) { return QStringList{"Foreign", Amount(r, 80), Amount(r, 5), Amount(r, 8)}; });
  // Ten worksheets of each kind the totals walk.
  Worksheets(4, [](int n) {
    SetFieldVal(1103, 1000.0 + n);
    SetFieldVal(1104, 200.0 + n);
  });
  Worksheets(1675, [](int n) {
    SetFieldVal(712, 100.0 + n);
    SetFieldVal(713, 1000.0 + n);
    SetFieldVal(716, 50.0 + n);
  });
  Worksheets(1684, [](int n) {
    SetFieldVal(711, 300.0 + n);
    SetFieldVal(712, 3000.0 + n);
    SetFieldStr(717, QStringLiteral("01/03/2010"));
  });
  Worksheets(1682, [](int n) {
    SetFieldVal(711, 100.0 + n);
    SetFieldVal(712, 2000.0 + n);
    SetFieldStr(716, QStringLiteral("01/04/2010"));
  });
  Worksheets(2023, [](int n) {
    SetFieldVal(711, 10.0 + n);
    SetFieldVal(723, 5.0 + n);
  });
}

}  // namespace rich_return
