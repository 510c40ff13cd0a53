#pragma once
// Last year's return of the roll-over tests, the fuzz seeds and the benchmark, filled into the
// field store: personal details, payers, a spouse for the whole year, a rental property with its
// depreciation, depreciating assets (one held all year by prime cost, one by diminishing value
// with private use, one disposed of last year and one this year), a low-value pool, a project
// pool, two super income streams and a spouse-details worksheet that does not carry over.
// `extraWorksheets` rental properties and `extraAssets` assets are added for a rich return.

#include "FieldStore.h"
#include "Worksheets.h"

#include <QString>
#include <QStringList>
#include <functional>

constexpr const char* kRolloverTfn = "123 456 782";
constexpr const char* kRolloverTfnDigits = "123456782";

namespace RolloverFixture {

inline void Worksheet(int kind, int number, const std::function<void()>& fill) {
  SelectWorksheet(kind, number);
  fill();
  StoreWorksheet(kind, number);
}

inline void Asset(int kind, int number, const QString& name, const QString& acquired, bool primeCost, double cost,
                  const QString& life, double closing, const QString& disposed = {}, double termination = 0,
                  const QString& privateUse = {}) {
  Worksheet(kind, number, [&] {
    SetFieldStr(710, name);
    SetFieldStr(711, acquired);
    SetFieldChecked(primeCost ? 745 : 1115);
    SetFieldVal(746, cost);
    if (!life.isEmpty()) SetFieldStr(1120, life);
    SetFieldVal(726, closing);
    SetFieldVal(727, closing);
    SetFieldVal(722, 123);  // last year's decline: not carried over
    if (!disposed.isEmpty()) SetFieldStr(717, disposed);
    if (termination) SetFieldVal(718, termination);
    if (!privateUse.isEmpty()) SetFieldStr(724, privateUse);
  });
}

inline void Fill(int extraWorksheets = 0, int extraAssets = 0) {
  SetFieldStr(1, QString::fromLatin1(kRolloverTfn));
  SetFieldStr(2036, QStringLiteral("2009.1.0.0"));  // last year's program stamped its version
  SetFieldStr(11, QStringLiteral("1 High St"));
  SetFieldStr(13, QStringLiteral("Springvale"));
  SetFieldStr(14, QStringLiteral("VIC"));
  SetFieldStr(15, QStringLiteral("3171"));
  SetFieldStr(34, QStringLiteral("063000"));
  SetFieldVal(40, 52000);                   // an amount of last year: not carried over
  SetFieldStr(262, QStringLiteral("Doe"));  // a spouse for the whole year
  SetFieldChecked(266);
  SetFieldChecked(1083);
  // Salary and wages (last year 8 cells a row) and the payers of item 1 (11 cells a row).
  SetFieldLst(401, QStringList{"Employer A", "51 824 753 556", "30000", "", "", "", "", "", "Employer B",
                               "53 004 085 616", "12000.50", "", "", "", "", ""});
  SetFieldLst(404, QStringList{"Payer P", "51 824 753 556", "1000", "200", "", "", "", "", "", "", "x"});
  // Rental property 1 with its depreciation under this year's kind 1725.
  Worksheet(4, 1, [] {
    SetFieldStr(710, QStringLiteral("12 Beach Rd"));
    SetFieldVal(720, 800);  // last year's expenses: not carried over
    SetFieldChecked(741);
    SetFieldVal(744, 1725);
  });
  Asset(1725, 1, QStringLiteral("Oven"), QStringLiteral("01/07/2007"), true, 1000, QStringLiteral("4"), 750);
  // Depreciating assets.
  Asset(10, 1, QStringLiteral("Computer"), QStringLiteral("01/07/2007"), true, 1000, QStringLiteral("4"), 750);
  Asset(10, 2, QStringLiteral("Desk"), QStringLiteral("01/01/2008"), false, 2000, QStringLiteral("5"), 1400, {}, 0,
        QStringLiteral("20"));
  Asset(10, 3, QStringLiteral("Phone"), QStringLiteral("01/07/2007"), true, 600, QStringLiteral("3"), 200,
        QStringLiteral("31/05/2009"), 50);
  Asset(10, 4, QStringLiteral("Car"), QStringLiteral("01/07/2006"), true, 10000, QStringLiteral("8"), 5000,
        QStringLiteral("31/08/2009"), 6000);
  // The low-value pool closing at 1000, a project pool closing at 900 over 3 years.
  Worksheet(5, 1, [] {
    SetFieldStr(710, QStringLiteral("Low-value pool"));
    SetFieldVal(724, 1000);
    SetFieldVal(714, 300);  // last year's additions: not carried over
  });
  Worksheet(16, 1, [] {
    SetFieldStr(710, QStringLiteral("Mine site"));
    SetFieldVal(720, 900);
    SetFieldVal(713, 3);
    SetFieldStr(716, QStringLiteral("01/07/2008"));
  });
  for (int n = 1; n <= 2; ++n)
    Worksheet(1675, n, [n] {
      SetFieldStr(710, QStringLiteral("Fund %1").arg(n));
      SetFieldVal(712, 100.0 * n);
    });
  Worksheet(19, 1, [] { SetFieldStr(710, QStringLiteral("Spouse")); });  // 1109 unchecked: dropped
  for (int n = 2; n <= 1 + extraWorksheets; ++n)
    Worksheet(4, n, [n] {
      SetFieldStr(710, QStringLiteral("%1 Long Street").arg(n));
      SetFieldVal(720, 100.0 * n);
      SetFieldChecked(741);
      SetFieldVal(744, 1725 + n);
    });
  for (int a = 0; a < extraAssets; ++a) {
    const int kind = extraWorksheets > 0 ? 1725 + 2 + a % extraWorksheets : 12;
    Asset(kind, GetWorksheetCount(kind) + 1, QStringLiteral("Asset %1").arg(a), QStringLiteral("01/07/2007"),
          a % 2 == 0, 1000 + a, QStringLiteral("5"), 800);
  }
}
}  // namespace RolloverFixture
