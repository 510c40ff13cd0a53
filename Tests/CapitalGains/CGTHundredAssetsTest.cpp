// A return of 100 assets of every shape the calculation meets (shares, real estate, collectables,
// personal-use and other assets; brought-forward and adjusted cost bases; every cost element code,
// excluded amounts, costs before the base date; parts disposed of, days not exempt; gains and
// losses) taken through the whole capital gains pass: each asset calculated and its results stored
// in its worksheet, the other assets written into the asset register, the choice table loaded with
// every choice made by the program and stored back, and the CGT schedule. Every stored field of
// the return afterwards is compared, cell by cell, with Tests/Data/CapitalGains/HundredAssets.txt,
// which holds the fields this pass stored before the calculation was last reworked for speed.
// A difference names the first field that differs; the whole dump of the run is written to the
// test's temporary folder for a side-by-side look.

#include "../Calc/CalcFixture.h"
#include "CGTAssetRegister.h"
#include "CGTCalculationSummary.h"
#include "CGTChoiceTable.h"
#include "CGTRegisterEntries.h"
#include "CGTSchedule.h"
#include "DateText.h"
#include "FieldStore.h"
#include "Money.h"
#include "SourcePaths.h"
#include "TestSupport.h"
#include "Worksheets.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace {

// One line a filled cell: field, type bytes, value to 17 digits, check byte, text; then its list
// lines and its worksheet records (by worksheet number and field), each indented.
void DumpCell(const QString& indent, const QString& head, const TFieldCell& cell, QStringList& out) {
  if (cell.type == dtNone && cell.declaredType == dtNone && cell.value == 0 && cell.check == 0 && !cell.hasText &&
      cell.text.isEmpty() && !cell.list && !cell.records)
    return;
  out << QStringLiteral("%1%2 t%3/%4 v%5 c%6 h%7 [%8]")
             .arg(indent, head)
             .arg(cell.type)
             .arg(cell.declaredType)
             .arg(QString::number(cell.value, 'g', 17))
             .arg(cell.check)
             .arg(cell.hasText ? 1 : 0)
             .arg(cell.text);
  if (cell.list)
    for (const QString& line : *cell.list) out << indent + QStringLiteral("  | ") + line;
  if (cell.records) {
    std::vector<const TWorksheetRecord*> records;
    for (const TWorksheetRecord& r : *cell.records) records.push_back(&r);
    std::stable_sort(records.begin(), records.end(), [](const TWorksheetRecord* a, const TWorksheetRecord* b) {
      return std::tie(a->number, a->field) < std::tie(b->number, b->field);
    });
    for (const TWorksheetRecord* r : records)
      DumpCell(indent + QStringLiteral("  "), QStringLiteral("%1.%2").arg(r->number).arg(r->field), r->cell, out);
  }
}

QStringList DumpStore() {
  QStringList out;
  for (int field = 1; field <= FIELD_COUNT; ++field)
    if (const TFieldCell* cell = FieldCell(field)) DumpCell(QString(), QString::number(field), *cell, out);
  return out;
}

QString Date(int day, int month, int year) { return FormatShortDate(QDate(year, month, day)); }

// The cost elements of asset n: codes in turn, dates around the base date, amounts with cents and
// some with excluded amounts; written as the elements table holds them (8 cells a row).
QStringList Elements(int n, const QDate& base) {
  static const char* elements[] = {"1 – Purchase/Acquisition cost",
                                   "1D – Instalment payment",
                                   "2A – Incidentals re holding and acquisition",
                                   "2B – Incidentals re specific CGT event",
                                   "3A – Costs of owning the asset",
                                   "3B – Balancing charges",
                                   "4 – Capital costs to increase/preserve value",
                                   "5 – Capital costs to establish/maintain ownership",
                                   "6C – Adjustments to the cost base",
                                   "6R – Adjustments to the reduced cost base"};
  QStringList cells;
  const int count = 2 + n % 9;
  for (int e = 0; e < count; ++e) {
    const int code = (n + 3 * e) % 10;
    // One element in seven falls before the base date (left out); the others follow it.
    const QDate incurred = (n + e) % 7 == 0 ? base.addDays(-30) : base.addDays(40 * e + n % 50);
    const int dollars = code == 0 ? 2000 + 37 * n : 50 + 13 * n + 7 * e;
    QString amount = QStringLiteral("%1.%2").arg(dollars).arg((n * 17 + e * 29) % 100, 2, 10, QLatin1Char('0'));
    if ((n + e) % 11 == 0)  // with a thousands separator
      amount = QStringLiteral("%1,%2.50").arg(dollars * 10 / 1000).arg(dollars * 10 % 1000, 3, 10, QLatin1Char('0'));
    if (code == 8 || code == 9) amount = (n % 2 ? QStringLiteral("-") : QString()) + amount;
    const QString excluded = (n + e) % 4 == 0 ? QStringLiteral("%1.25").arg(5 + e) : QString();
    cells << QString::fromUtf8(elements[code]) << FormatShortDate(incurred) << FormatShortDate(incurred.addDays(3))
          << QStringLiteral("Cost %1 of asset %2").arg(e).arg(n) << amount << excluded
          << QStringLiteral("Note %1").arg(e) << QString();
  }
  return cells;
}

// Asset n's entries in the worksheet window.
void EnterAsset(int n, const QString& type) {
  SetFieldStr(710, QStringLiteral("Asset %1").arg(n));
  SetFieldStr(714, type);
  // Acquired from 1985 to 2009: before and after 21 September 1999, some within a year of the event.
  const QDate acquired = n % 10 == 9 ? QDate(2009, 3, 1 + n % 28) : QDate(1985 + n % 24, 1 + n % 12, 1 + n % 28);
  const QDate event(2009 + (n % 3 == 0 ? 1 : 0), n % 3 == 0 ? 1 + n % 6 : 7 + n % 6, 1 + (n * 7) % 28);
  SetFieldStr(726, FormatShortDate(acquired));
  SetFieldStr(739, FormatShortDate(event));
  // Proceeds: gains mostly, a loss in one asset of five.
  const double proceeds = n % 5 == 0 ? 300 + n * 0.5 : 9000 + 211.37 * n;
  SetFieldVal(742, proceeds);
  if (n % 8 == 3) SetFieldVal(743, 25 + n % 50);  // part disposed of
  if (n % 13 == 4) {                              // days not exempt of the total days
    SetFieldVal(744, 100 + n);
    SetFieldVal(745, 400 + n);
  }
  if (n % 9 == 5) {  // a cost base brought forward as already calculated
    SetFieldStr(729, Date(1, 7, 2001));
    SetFieldVal(734, 1500 + n);
    SetFieldVal(735, 1400.5 + n);
    SetFieldVal(736, 1300 + n);
  } else if (n % 11 == 6) {  // a cost base adjusted by non-assessable payments
    SetFieldStr(1151, FormatShortDate(acquired.addYears(1)));
    SetFieldVal(1152, 1200 + n);
    SetFieldVal(1153, 1250.75 + n);
    SetFieldVal(1154, 1100 + n);
  }
  if (n % 17 == 7) SetFieldStr(730, Date(10, 5, 1997));  // a rolled-over asset's acquisition
  if (n % 19 == 8) SetFieldChecked(741);                 // no discount
  if (n % 23 == 9) SetFieldChecked(727);                 // acquired after 11.45am on 21/09/1999
  SetFieldChecked(n % 3 == 0 ? 721 : n % 3 == 1 ? 722 : 723);
  SetFieldLst(737, Elements(n, acquired));
}

// The results as the summary of calculations stores them in the worksheet window; the other
// figures of the calculation go into `figures`, one line an asset, so that every one is compared.
void StoreResults(TCGTAssetRegister& reg, QStringList& figures) {
  const bool eventValid = ParseShortDate(GetFieldStr(739)).isValid();
  StoreCalculationResults(reg, eventValid);
  StoreSummaryColumns(SummaryColumns(reg, eventValid));
  const double more[] = {reg.IndexedCostBase,
                         reg.NonIndexedCostBase,
                         reg.ReducedCostBase,
                         reg.YearsHeld,
                         reg.CostBaseIndexedGain,
                         reg.CostBaseDiscountGain,
                         reg.CostBaseOtherGain,
                         reg.CostBaseLoss,
                         reg.ProceedsIndexedGain,
                         reg.ProceedsDiscountGain,
                         reg.ProceedsOtherGain,
                         reg.ProceedsLoss,
                         reg.IndexedGain,
                         reg.DiscountGain,
                         reg.OtherGain,
                         reg.Loss,
                         reg.EventCostIndexed,
                         reg.EventCostNonIndexed,
                         reg.EventCostReduced,
                         reg.CapitalProceeds,
                         reg.IndexationUnavailable ? 1.0 : 0.0,
                         reg.DiscountUnavailable ? 1.0 : 0.0};
  QStringList line;
  for (double v : more) line << QString::number(v, 'g', 17);
  line << FormatShortDate(reg.CostBaseDate);
  figures << line.join(QLatin1Char(' '));
}

class CGTHundredAssetsTest : public CalcFixture {};

TEST_F(CGTHundredAssetsTest, EveryStoredFieldAsBefore) {
  static const char* types[] = {"SN", "RA", "A", "P", "ON", "C", "RN", "U", "OA", "SA"};
  std::map<int, int> numbers;
  QStringList figures;
  for (int n = 1; n <= 100; ++n) {
    const QString type = QString::fromLatin1(types[n % 10]);
    const int kind = type.startsWith(QLatin1Char('S'))                          ? 451
                     : type.startsWith(QLatin1Char('R'))                        ? 454
                     : type == QLatin1String("A") || type == QLatin1String("P") ? 455
                                                                                : 1869;
    const int number = ++numbers[kind];
    SelectWorksheet(kind, number);
    EnterAsset(n, type);
    TCGTAssetRegister reg;
    reg.AssetTypeCode = type;
    BuildAssetRegisterRows(reg);
    reg.Calculate();
    StoreResults(reg, figures);
    SetFieldChecked(1149);  // not deferred
    StoreWorksheet(kind, number);
  }
  ZeroWorksheetWindow();
  RegisterWorksheetsInAssetRegister(1869);
  SetFieldVal(920, 3000);
  SetFieldVal(921, 25000);
  SetFieldChecked(170);
  TCGTChoices table;
  table.Load();
  table.Recalculate();
  table.MakeAllChoices();
  const TCGTChoiceCheck check = table.Check();
  table.StoreChoicesInSources();
  BuildCGTSchedule(table);

  QStringList dump = DumpStore();
  dump << QStringLiteral("check: row %1 [%2]").arg(check.Row).arg(check.Message);
  for (qsizetype i = 0; i < figures.size(); ++i) dump << QStringLiteral("asset %1: ").arg(i + 1) + figures[i];
  QTemporaryDir dir;
  dir.setAutoRemove(false);
  QFile written(dir.filePath(QStringLiteral("HundredAssets.txt")));
  ASSERT_TRUE(written.open(QIODevice::WriteOnly));
  written.write(dump.join(QLatin1Char('\n')).toUtf8() + '\n');
  written.close();

  QFile file(QString::fromUtf8(TestDataFolder()) + QStringLiteral("/CapitalGains/HundredAssets.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "this run's fields: " << written.fileName().toStdString();
  const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < std::min(expected.size(), dump.size()); ++i)
    ASSERT_EQ(dump[i].toStdString(), expected[i].toStdString())
        << "line " << i + 1 << "; this run's fields: " << written.fileName().toStdString();
  EXPECT_EQ(dump.size(), expected.size()) << "this run's fields: " << written.fileName().toStdString();
  dir.remove();
}

}  // namespace
