#include "BusinessTotals.h"

#include "CalcSupport.h"

using namespace calc;

namespace {
// A computed amount between -1 and 0 is written as the entered-zero marker.
void PutSmallNegativeAsMarker(int field, Units u) {
  PutUnits(field, (u > -UNITS_PER_DOLLAR && u < 0) ? ENTERED_ZERO_UNITS : u);
}

// A net result: small negatives become the marker, and so does an empty result from income.
void PutNet(int field, Units u, int income) {
  PutSmallNegativeAsMarker(field, u);
  if (Raw(income) > 0 && FieldEmpty(field)) PutUnits(field, ENTERED_ZERO_UNITS);
}

bool AnyPositive(std::initializer_list<int> fields) {
  for (int f : fields)
    if (Val(f) > 0) return true;
  return false;
}
}  // namespace

void CalcBusinessNetIncome() {
  const Units ppA = SumVal({1454, 1456, 1458, 1388, 952}) - Val(1359);
  const Units nonPPA = SumVal({1455, 1457, 1459, 1389, 953}) - Val(1360);
  PutUnits(1367, ppA);
  PutUnits(1368, nonPPA);
  if (FieldChecked(2577)) {
    for (int f : {1359, 1360, 1361, 1362}) SetFieldVal(f, GetFieldVal(f, false));
    PutUnits(336, SumVal({1363, 1377, 1383, 1379, 1381}));
    PutUnits(337, SumVal({1364, 1378, 1384, 1380, 1382}));
    PutUnits(1369, Val(1361) - Val(1365));
    PutUnits(1370, Val(1362) - Val(1366));
    PutUnits(1342, SumRaw({1379, 1380}));
    PutUnits(1343, SumRaw({1381, 1382}));
    PutUnits(1344, SumRaw({1383, 1384}));
  } else {
    PutUnits(1369, Val(336) + Val(1361) - SumVal({1365, 1379, 1381, 1383, 1377, 1363}));
    PutUnits(1370, Val(337) + Val(1362) - SumVal({1366, 1380, 1382, 1384, 1378, 1364}));
    for (int f : {1342, 1343, 1344}) ClearField(f);
  }
  PutUnits(361, SumRaw({1367, 1371}));
  PutUnits(362, SumRaw({1368, 1372}));
  PutUnits(374, SumRaw({1369, 1373}));
  PutUnits(375, SumRaw({1370, 1374}));
}

void CalcBusinessTotalsFirstStage() {
  const Units psi = SumVal({131, 157, 261, 264});
  const Units psiDeductions = SumVal({284, 372});
  PutUnits(387, (psiDeductions == psi && psi > 0) ? ENTERED_ZERO_UNITS : psi - psiDeductions);
  PutUnits(1350, SumVal({388, 389, 390}));
  // The personal services table 393 stays as entered when both its questions are unanswered;
  // the lodgment reads it only under those answers.
  CalcBusinessNetIncome();

  PutUnits(287, SumVal({285, 286}));
  PutUnits(290, SumVal({288, 289}));
  PutUnits(595, SumVal({593, 594}));
  PutUnits(295, SumVal({291, 293}));
  PutUnits(296, SumVal({497, 1359, 1666}));
  PutUnits(297, SumVal({498, 1360, 1667}));
  PutUnits(298, SumVal({296, 297}));
  PutSmallNegativeAsMarker(299, SumVal({285, 2038, 288, 593, 291, 296}));
  PutSmallNegativeAsMarker(300, SumVal({286, 2039, 289, 594, 293, 297}));

  PutUnits(301, SumVal({299, 300}));
  PutUnits(304, SumVal({302, 303}));
  PutUnits(307, SumVal({305, 306}));
  PutUnits(310, SumVal({308, 309}));
  PutUnits(312, Val(302) + Val(305) - Val(308));
  PutUnits(313, Val(303) + Val(306) - Val(309));
  PutUnits(314, SumVal({312, 313}));
  static constexpr std::pair<int, std::pair<int, int>> kPairs[] = {
      {317, {315, 316}}, {320, {318, 319}}, {323, {321, 322}}, {326, {324, 325}}, {329, {327, 328}},
      {332, {330, 331}}, {335, {333, 334}}, {338, {336, 337}}, {341, {339, 340}}, {345, {343, 344}},
  };
  for (auto [total, pair] : kPairs) PutUnits(total, Val(pair.first) + Val(pair.second));

  PutUnits(2044, SumVal({2045, 2046}));
  PutUnits(346, Raw(1465) + Val(1361));
  PutUnits(347, Raw(1466) + Val(1362));
  PutUnits(348, SumVal({346, 347}));

  PutSmallNegativeAsMarker(349, SumVal({312, 2045, 315, 318, 321, 324, 327, 330, 333, 336, 339, 343, 346}));
  if (Raw(349) > 0 && FieldEmpty(299)) PutUnits(296, ENTERED_ZERO_UNITS);
  PutSmallNegativeAsMarker(350, SumVal({313, 2046, 316, 319, 322, 325, 328, 331, 334, 337, 340, 344, 347}));
  if (Raw(350) > 0 && FieldEmpty(300)) PutUnits(297, ENTERED_ZERO_UNITS);

  PutUnits(351, SumVal({349, 350}));
  PutUnits(357, SumVal({355, 356}));
  PutUnits(1232, SumVal({1230, 1231}));
  PutUnits(1235, SumVal({1233, 1234}));
  PutUnits(2614, SumVal({2627, 2623}));
  PutUnits(360, SumVal({358, 359}));
  PutUnits(361, SumVal({1367, 1371}));
  PutUnits(362, SumVal({1368, 1372}));
  PutUnits(374, SumVal({1369, 1373}));
  PutUnits(375, SumVal({1370, 1374}));
  PutUnits(363, SumVal({361, 362}));
  PutUnits(376, SumVal({374, 375}));
}

void CalcBusinessTotalsSecondStage() {
  PutUnits(1241, SumVal({1239, 1240}));
  PutNet(1236, Val(299) - SumVal({349, 355, 358, 1230, 1233, 2627}) + Val(361) + Val(374), 299);
  PutNet(163, Val(1236) - Val(1239), 299);
  PutNet(1237, Val(300) - SumVal({350, 356, 359, 1231, 1234, 2623}) + Val(362) + Val(375), 300);
  PutNet(164, Val(1237) - Val(1240), 300);
  PutUnits(1238, SumRaw({1236, 1237}));
  PutUnits(364, SumRaw({163, 164}));
}

void SetSmallBusinessPoolCode() {
  SetFieldStr(2009, QString(), true);
  const bool pool = GetFieldStr(1446) == QLatin1String("Y") || GetFieldStr(1443) == QLatin1String("Y");
  if (!(Val(338) > 0 && pool)) return;
  const bool poolAmounts = AnyPositive({1379, 1380, 1381, 1382, 1383, 1384});
  if (AnyPositive({1363, 1364, 1378, 1377}) && poolAmounts)
    SetFieldStr(2009, QStringLiteral("M"), true);
  else if (poolAmounts)
    SetFieldStr(2009, QStringLiteral("S"), true);
}
