/*
 * Works out business and personal services totals in two columns, primary production and other,
 * from fields that later steps read back. The first stage fills the net incomes, item sums and
 * column totals; the second subtracts expenses from income and takes off 1239 and 1240. It relies
 * on the totals the first stage stored, and SetSmallBusinessPoolCode relies on 338 from that
 * stage. Since results pass through fields, the order of the writes matters.
 */
#include "BusinessTotals.h"

#include "CalcFields.h"

namespace {
// A computed amount between -1 and 0 is written as the entered-zero marker.
void PutSmallNegativeAsMarker(int field, TMoneyUnits u) {
  // An amount of -0.40 becomes the marker, while -1.00 and 0 are written as they are.
  PutUnits(field, (u > -UNITS_PER_DOLLAR && u < 0) ? ENTERED_ZERO_UNITS : u);
}

// A net result: small negatives become the marker, and so does an empty result from income.
void PutNet(int field, TMoneyUnits u, int income) {
  PutSmallNegativeAsMarker(field, u);
  // Must follow the write above, because it tests what that left in the field. The raw read lets
  // an income that is itself an entered zero count as present.
  if (RawFieldUnits(income) > 0 && FieldEmpty(field)) PutUnits(field, ENTERED_ZERO_UNITS);
}

// Fields are tested one by one, not summed, so a negative amount cannot cancel a positive one.
bool AnyPositive(std::initializer_list<int> fields) {
  for (int f : fields)
    if (FieldUnits(f) > 0) return true;
  return false;
}
}  // namespace

void CalcBusinessNetIncome() {
  const TMoneyUnits ppA = SumFieldUnits({1454, 1456, 1458, 1388, 952}) - FieldUnits(1359);
  const TMoneyUnits nonPPA = SumFieldUnits({1455, 1457, 1459, 1389, 953}) - FieldUnits(1360);
  PutUnits(1367, ppA);
  PutUnits(1368, nonPPA);
  // With 2577 ticked, 336 and 337 are built from their detail fields; otherwise they are inputs
  // and the details are subtracted from them. Both ways agree when the details add up: with
  // details of 500, 336 at 500, 1361 at 200 and 1365 at 50, 1369 is 150 either way.
  if (FieldChecked(2577)) {
    for (int f : {1359, 1360, 1361, 1362}) SetFieldVal(f, GetFieldVal(f, false));
    PutUnits(336, SumFieldUnits({1363, 1377, 1383, 1379, 1381}));
    PutUnits(337, SumFieldUnits({1364, 1378, 1384, 1380, 1382}));
    PutUnits(1369, FieldUnits(1361) - FieldUnits(1365));
    PutUnits(1370, FieldUnits(1362) - FieldUnits(1366));
    PutUnits(1342, TotalUnits({1379, 1380}));
    PutUnits(1343, TotalUnits({1381, 1382}));
    PutUnits(1344, TotalUnits({1383, 1384}));
  } else {
    PutUnits(1369, FieldUnits(336) + FieldUnits(1361) - SumFieldUnits({1365, 1379, 1381, 1383, 1377, 1363}));
    PutUnits(1370, FieldUnits(337) + FieldUnits(1362) - SumFieldUnits({1366, 1380, 1382, 1384, 1378, 1364}));
    // These totals belong to the ticked case, so figures from an earlier run are removed.
    for (int f : {1342, 1343, 1344}) ClearField(f);
  }
  PutUnits(361, TotalUnits({1367, 1371}));
  PutUnits(362, TotalUnits({1368, 1372}));
  PutUnits(374, TotalUnits({1369, 1373}));
  PutUnits(375, TotalUnits({1370, 1374}));
}

void CalcBusinessTotalsFirstStage() {
  const TMoneyUnits psi = SumFieldUnits({131, 157, 261, 264});
  const TMoneyUnits psiDeductions = SumFieldUnits({284, 372});
  // Deductions that use up a positive income exactly, say 5,000 against 5,000, show as an entered
  // zero; when both are nil a plain 0 is written.
  PutUnits(387, (psiDeductions == psi && psi > 0) ? ENTERED_ZERO_UNITS : psi - psiDeductions);
  PutUnits(1350, SumFieldUnits({388, 389, 390}));
  // The personal services table 393 stays as entered when both its questions are unanswered;
  // the lodgment reads it only under those answers.
  CalcBusinessNetIncome();

  PutUnits(287, SumFieldUnits({285, 286}));
  PutUnits(290, SumFieldUnits({288, 289}));
  PutUnits(595, SumFieldUnits({593, 594}));
  PutUnits(295, SumFieldUnits({291, 293}));
  PutUnits(296, SumFieldUnits({497, 1359, 1666}));
  PutUnits(297, SumFieldUnits({498, 1360, 1667}));
  PutUnits(298, SumFieldUnits({296, 297}));
  // Reads 296 and 297, so it has to come after their sums above.
  PutSmallNegativeAsMarker(299, SumFieldUnits({285, 2038, 288, 593, 291, 296}));
  PutSmallNegativeAsMarker(300, SumFieldUnits({286, 2039, 289, 594, 293, 297}));

  PutUnits(301, SumFieldUnits({299, 300}));
  PutUnits(304, SumFieldUnits({302, 303}));
  PutUnits(307, SumFieldUnits({305, 306}));
  PutUnits(310, SumFieldUnits({308, 309}));
  PutUnits(312, FieldUnits(302) + FieldUnits(305) - FieldUnits(308));
  PutUnits(313, FieldUnits(303) + FieldUnits(306) - FieldUnits(309));
  PutUnits(314, SumFieldUnits({312, 313}));
  static constexpr std::pair<int, std::pair<int, int>> kPairs[] = {
      {317, {315, 316}}, {320, {318, 319}}, {323, {321, 322}}, {326, {324, 325}}, {329, {327, 328}},
      {332, {330, 331}}, {335, {333, 334}}, {338, {336, 337}}, {341, {339, 340}}, {345, {343, 344}},
  };
  // The pair for 338 reads 336 and 337, which CalcBusinessNetIncome may just have rewritten; that
  // call must stay ahead of this loop.
  for (auto [total, pair] : kPairs) PutUnits(total, FieldUnits(pair.first) + FieldUnits(pair.second));

  PutUnits(2044, SumFieldUnits({2045, 2046}));
  PutUnits(346, FieldUnits(1465) + FieldUnits(1361));
  PutUnits(347, FieldUnits(1466) + FieldUnits(1362));
  PutUnits(348, SumFieldUnits({346, 347}));

  PutSmallNegativeAsMarker(349, SumFieldUnits({312, 2045, 315, 318, 321, 324, 327, 330, 333, 336, 339, 343, 346}));
  // Expenses without income mark the income item as an entered zero. The marker reads as nil, so
  // 298 and 299, already summed, still agree with it.
  if (RawFieldUnits(349) > 0 && FieldEmpty(299)) PutUnits(296, ENTERED_ZERO_UNITS);
  PutSmallNegativeAsMarker(350, SumFieldUnits({313, 2046, 316, 319, 322, 325, 328, 331, 334, 337, 340, 344, 347}));
  if (RawFieldUnits(350) > 0 && FieldEmpty(300)) PutUnits(297, ENTERED_ZERO_UNITS);

  PutUnits(351, SumFieldUnits({349, 350}));
  PutUnits(357, SumFieldUnits({355, 356}));
  PutUnits(1232, SumFieldUnits({1230, 1231}));
  PutUnits(1235, SumFieldUnits({1233, 1234}));
  PutUnits(2614, SumFieldUnits({2627, 2623}));
  PutUnits(360, SumFieldUnits({358, 359}));
  PutUnits(361, SumFieldUnits({1367, 1371}));
  PutUnits(362, SumFieldUnits({1368, 1372}));
  PutUnits(374, SumFieldUnits({1369, 1373}));
  PutUnits(375, SumFieldUnits({1370, 1374}));
  PutUnits(363, SumFieldUnits({361, 362}));
  PutUnits(376, SumFieldUnits({374, 375}));
}

void CalcBusinessTotalsSecondStage() {
  PutUnits(1241, SumFieldUnits({1239, 1240}));
  // With income 299 at 100,000, expenses 349 at 60,000, 361 at 2,000, 374 at -500 and the rest
  // nil, 1236 is 41,500.
  PutNet(1236, FieldUnits(299) - SumFieldUnits({349, 355, 358, 1230, 1233, 2627}) + FieldUnits(361) + FieldUnits(374),
         299);
  // Reads 1236 back from its field, so a small negative already turned into a marker counts as nil
  // here.
  PutNet(163, FieldUnits(1236) - FieldUnits(1239), 299);
  PutNet(1237, FieldUnits(300) - SumFieldUnits({350, 356, 359, 1231, 1234, 2623}) + FieldUnits(362) + FieldUnits(375),
         300);
  PutNet(164, FieldUnits(1237) - FieldUnits(1240), 300);
  // If both columns net to nil and one holds a marker, the total shows as an entered zero too.
  PutUnits(1238, TotalUnits({1236, 1237}));
  PutUnits(364, TotalUnits({163, 164}));
}

void SetSmallBusinessPoolCode() {
  // Cleared first, so that the early return and the unmatched cases leave no old code behind.
  SetFieldStr(2009, QString(), true);
  const bool pool = GetFieldStr(1446) == QLatin1String("Y") || GetFieldStr(1443) == QLatin1String("Y");
  if (!(FieldUnits(338) > 0 && pool)) return;
  // Amounts in both groups give M and these alone give S; amounts in the other group alone leave
  // the code blank.
  const bool poolAmounts = AnyPositive({1379, 1380, 1381, 1382, 1383, 1384});
  if (AnyPositive({1363, 1364, 1378, 1377}) && poolAmounts)
    SetFieldStr(2009, QStringLiteral("M"), true);
  else if (poolAmounts)
    SetFieldStr(2009, QStringLiteral("S"), true);
}
