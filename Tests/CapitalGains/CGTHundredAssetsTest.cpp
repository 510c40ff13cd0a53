// A return of 100 assets of every shape the calculation meets (shares, real estate, collectables,
// personal-use and other assets, and two type codes of no group; brought-forward and adjusted cost
// bases; every cost element code, excluded amounts, amounts with a thousands separator, costs
// before the base date; parts disposed of, days not exempt; gains and losses) taken through the
// whole capital gains pass: each asset calculated and its results stored in its worksheet, the
// other assets written into the asset register, the choice table loaded with every choice made by
// the program and stored back, and the CGT schedule.
//
// The figures are compared with Tests/Data/CapitalGains/HundredAssets.txt, which
// hundred_assets.py beside it writes: it makes the same assets (its make_asset and elements follow
// EnterAsset and Elements below) and works them out from the capital gains rules on its own. The
// file holds one line an asset (named columns: dates, years held, the cost base and proceeds of
// each method, the gains and loss the summary keeps, the method the table chose, the losses it
// applied and the net gain), the table's check, the schedule's labels and the return's labels.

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

#include <QFile>
#include <QString>
#include <QStringList>
#include <map>

namespace {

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
    if ((n + e) % 11 == 0)  // with a thousands separator, which the calculation cannot read (0)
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

// A figure as the expected file writes it: whole dollars, cents when there are any, "0z" for the
// entered-zero marker.
QString Figure(double dollars) {
  const TMoneyUnits u = ToUnits(dollars);
  if (u == ENTERED_ZERO_UNITS) return QStringLiteral("0z");
  if (u.Units() % UNITS_PER_DOLLAR == 0) return QString::number(u.Units() / UNITS_PER_DOLLAR);
  return QString::number(FromUnits(u), 'f', 2);
}
QString CellFigure(const QString& cell) { return Figure(FromUnits(TextUnits(cell))); }

using TColumns = std::map<QString, QString>;

// Stores the results as the summary of calculations does and takes the asset's figures: its dates,
// the cost base and proceeds of each method, and the gains and loss the worksheet keeps.
TColumns StoreResults(int n, const QString& type, TCGTAssetRegister& reg) {
  const bool eventValid = ParseShortDate(GetFieldStr(739)).isValid();
  StoreCalculationResults(reg, eventValid);
  StoreSummaryColumns(SummaryColumns(reg, eventValid));
  return {{QStringLiteral("asset"), QString::number(n)},
          {QStringLiteral("type"), type},
          {QStringLiteral("acquired"), GetFieldStr(726)},
          {QStringLiteral("event"), GetFieldStr(739)},
          {QStringLiteral("years"), Figure(reg.YearsHeld)},
          {QStringLiteral("cost-indexed"), Figure(reg.CostBaseIndexedGain)},
          {QStringLiteral("cost-discount"), Figure(reg.CostBaseDiscountGain)},
          {QStringLiteral("reduced"), Figure(reg.CostBaseLoss)},
          {QStringLiteral("proceeds"), Figure(reg.ProceedsLoss)},
          {QStringLiteral("indexed"), Figure(GetFieldVal(1132))},
          {QStringLiteral("discount"), Figure(GetFieldVal(1135))},
          {QStringLiteral("other"), Figure(GetFieldVal(1138))},
          {QStringLiteral("loss"), Figure(GetFieldVal(1141))}};
}

// HundredAssets.txt: "columns" names the columns of the "asset" lines; "check", "schedule" and
// "label" lines follow; "#" starts a comment.
struct TExpected {
  std::map<int, TColumns> assets;
  QString check;
  std::map<int, QString> schedule, labels;
};

TExpected ReadExpected() {
  TExpected e;
  QFile file(QString::fromUtf8(TestDataFolder()) + QStringLiteral("/CapitalGains/HundredAssets.txt"));
  if (!file.open(QIODevice::ReadOnly)) return e;
  QStringList columns;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1Char('#'))) continue;
    QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString head = words.takeFirst();
    if (head == QLatin1String("columns")) {
      columns = words;
    } else if (head == QLatin1String("asset") && words.size() == columns.size()) {
      TColumns row;
      for (qsizetype i = 0; i < columns.size(); ++i) row[columns[i]] = words[i];
      e.assets[words[0].toInt()] = row;
    } else if (head == QLatin1String("check")) {
      e.check = words.join(QLatin1Char(' '));
    } else if (head == QLatin1String("schedule") && words.size() == 2) {
      e.schedule[words[0].toInt()] = words[1];
    } else if (head == QLatin1String("label") && words.size() == 2) {
      e.labels[words[0].toInt()] = words[1];
    }
  }
  return e;
}

class CGTHundredAssetsTest : public CalcFixture {};

TEST_F(CGTHundredAssetsTest, FiguresAsWorkedFromTheRules) {
  const TExpected expected = ReadExpected();
  ASSERT_EQ(expected.assets.size(), 100u) << "HundredAssets.txt is missing or incomplete";
  ASSERT_FALSE(expected.schedule.empty());

  static const char* types[] = {"SN", "RA", "A", "P", "ON", "C", "RN", "U", "OA", "SA"};
  std::map<int, int> numbers;
  std::map<int, TColumns> actual;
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
    actual[n] = StoreResults(n, type, reg);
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

  // Each asset's disposal row of the table: the method chosen, the losses applied, the net gain.
  for (const TCGTChoiceRow& row : table.Rows) {
    if (row[19] != QLatin1String("C")) continue;
    const int n = row[1].section(QLatin1Char(' '), 1, 1).toInt();
    TColumns& figures = actual[n];
    figures[QStringLiteral("method")] = row[6].isEmpty() ? QStringLiteral("-") : row[6];
    figures[QStringLiteral("collectable-applied")] = CellFigure(row[12]);
    figures[QStringLiteral("other-applied")] = CellFigure(row[14]);
    figures[QStringLiteral("net")] = CellFigure(row[16]);
  }

  QStringList differences;
  for (const auto& [n, columns] : expected.assets)
    for (const auto& [column, value] : columns) {
      const auto it = actual[n].find(column);
      const QString got = it == actual[n].end() ? QStringLiteral("(none)") : it->second;
      if (got != value)
        differences << QStringLiteral("asset %1 %2: program %3, worked %4").arg(n).arg(column, got, value);
    }
  EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();

  EXPECT_EQ(QStringLiteral("%1 %2").arg(check.Row).arg(check.Message).trimmed().toStdString(),
            expected.check.toStdString());

  differences.clear();
  SelectWorksheet(469, 1);
  for (const auto& [field, value] : expected.schedule)
    if (Figure(GetFieldVal(field)) != value)
      differences
          << QStringLiteral("schedule %1: program %2, worked %3").arg(field).arg(Figure(GetFieldVal(field)), value);
  StoreWorksheet(469, 1);
  for (const auto& [field, value] : expected.labels)
    if (Figure(GetFieldVal(field)) != value)
      differences
          << QStringLiteral("label %1: program %2, worked %3").arg(field).arg(Figure(GetFieldVal(field)), value);
  EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
