#include "RolloverWorksheets.h"

#include "DateText.h"
#include "DeclineInValue.h"
#include "FieldRoutines.h"
#include "FieldTests.h"
#include "Money.h"
#include "RecalcDerivedFields.h"
#include "ReviewManager.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {
// The depreciation kinds the rental properties name while their worksheets are rolled over;
// null outside that step.
std::vector<int>* g_referencedKinds = nullptr;

// An amount as the rules read it: not a number, or beyond the money range, is 0.
double Plain(int field) {
  const double v = GetFieldVal(field, false);
  return IsMoneyValue(v) ? v : 0.0;
}
double Reading(int field) {
  const double v = GetFieldVal(field, true);
  return IsMoneyValue(v) ? v : 0.0;
}
double Round(double x) { return IsMoneyValue(x) ? RoundEven(x) : 0.0; }
// Formatted with "0.00" and read back.
double ToCents(double x) { return IsMoneyValue(x) ? FormatFixed(x, 2).toDouble() : 0.0; }
// A zero result that must show as entered.
double ShownZero(double x) { return x == 0.0 ? ENTERED_ZERO : x; }

void ClearFields(std::initializer_list<std::pair<int, int>> ranges) {
  for (auto [from, to] : ranges)
    for (int f = from; f <= to; ++f) ClearField(f);
}
void ClearFields(std::initializer_list<int> fields) {
  for (int f : fields) ClearField(f);
}
void RemoveKind(int kind) { ClearField(WORKSHEET_LIST_BASE + kind); }

// A finite number, else 0.
double Finite(double v) { return std::isfinite(v) && IsMoneyValue(v) ? v : 0.0; }
// A text as a number: 0 when it is none.
double TextNumber(const QString& text) { return Finite(SafeStrToFloat(text, 0.0)); }
// The digits, decimal points and commas of a text as a number (rates, private use): a "%" or a
// blank goes, but a comma stays, so "12,5" is no number (0), never 125.
double DigitsNumber(const QString& text) {
  QString kept;
  for (QChar c : text)
    if (c.isDigit() || c == QChar('.') || c == QChar(',')) kept += c;
  return TextNumber(kept);
}
// A percentage: the text before "%" as a number, 0 when it is none.
double Percent(int field) { return Finite(PercentStrToFloatDef(GetFieldAsText(field), 0.0)); }

// The field's date when it holds a valid one.
bool DateOf(int field, QDate& date) {
  const QString text = GetFieldAsText(field);
  if (InvalidDate(text)) return false;
  date = ParseShortDate(text.left(10));
  return date.isValid();
}

void Register(const QString& name, const QString& key) { RegisterAndMarkLookup(name, key); }

// Worksheets 1..n of the kind, each selected, worked on and stored; a worksheet for which
// `remove` answers true is deleted and the same number looked at again.
template <class F>
void ForEachWorksheet(int kind, F&& remove) {
  int count = GetWorksheetCount(kind);
  for (int n = 1; n <= count;) {
    SelectWorksheet(kind, n);
    const bool drop = remove(n);
    StoreWorksheet(kind, n);
    if (drop) {
      DeleteRolledWorksheet(kind, n);
      --count;
    } else {
      ++n;
    }
  }
}

// The pre-filter of RollOverWorksheetKind; true deletes the worksheet in the window.
bool PreFilterDeletes(int kind) {
  if (kind == 6) {
    for (int f : {714, 715, 716, 717, 718, 719, 720, 723})
      if (FieldChecked(f)) return true;
    SetFieldVal(725, Reading(728) + Reading(729));
    ClearFields({728, 729});
    return false;
  }
  if (kind == 16 || kind == 602 || kind == 605) {
    QDate start;
    if (InvalidDate(GetFieldAsText(717)) && DateOf(716, start)) {
      const double days = Round(Reading(713) * 365.25);
      const QDate end = std::abs(days) < 4e6 ? start.addDays(static_cast<qint64>(days)) : QDate();
      if (end.isValid()) SetFieldStr(717, FormatShortDate(end));
    }
    QDate end;
    const bool endBefore = !DateOf(717, end) || end < RolloverYearStart();
    return FieldNotEmpty(719) || (ToUnits(Reading(720)) == TMoneyUnits() && endBefore);
  }
  if (kind == 19) return !FieldChecked(1109);
  return false;
}

// Kinds 16, 602 and 605: the pool's closing value opens this year and declines over its life.
void RollOverPool() {
  const double o712 = Plain(712), o720 = Plain(720), o721 = Plain(721);
  SetFieldVal(722, o712);
  ClearField(712);
  SetFieldVal(730, o720);
  SetFieldVal(712, o721);
  ClearFields({711, 715, 718, 719});
  ClearFields({{724, 727}});
  double p = Percent(714);
  const double life = Reading(713) == 0.0 ? 1.0 : Reading(713);
  const double h = o720 < 0 ? ENTERED_ZERO : o720;
  SetFieldVal(723, h);
  const double share = h > 0 ? h * 1.5 / life : 0.0;
  const double d = ShownZero(Round(ENTERED_ZERO + std::min(h, share)));
  SetFieldVal(721, d);
  SetFieldVal(720, Round(h - d));
  if (p <= 0) p = 100;
  SetFieldVal(715, ShownZero(Round(d * p / 100)));
}

// Kind 4: a rental property keeps its details; its depreciation worksheets are rolled over.
void RollOverRentalProperty(const QString& name, int property) {
  const int64_t named = RoundToInt(Plain(744));
  const int kind =
      IsRentalDepreciationKind(static_cast<int>(std::clamp<int64_t>(named, 0, 1 << 20))) ? static_cast<int>(named) : 0;
  // Every property counts, one without a depreciation kind too: the clean-up of the old
  // depreciation kinds then runs whenever there is a property.
  if (g_referencedKinds) g_referencedKinds->push_back(kind);
  const bool depreciation = FieldChecked(741);
  ClearFields({{716, 740}, {1108, 1110}});
  ClearFields({743, 1112, 1113, 1115});
  if (depreciation && kind >= 1) {
    // The property is stored while its depreciation worksheets take the window.
    StoreWorksheet(4, property);
    ClearFields({927, 928, 929});
    RollOverEachWorksheet(kind);
    RecalcWorksheetTotals(kind);
    SelectWorksheet(4, property);
  } else {
    SettleWorksheetWindow(4, property);
    ClearFields({927, 928, 929});
  }
  SetFieldVal(725, Plain(928) + Plain(929));
  SetFieldVal(742, Plain(927));
  const QString base = QStringLiteral("Q20|2403|") + name;
  const QString depreciationLookup = base + QStringLiteral("|depr");
  TReviewManager::RegisterLookup(depreciationLookup, depreciationLookup);
  Register(base, base);
}
}  // namespace

QDate RolloverYearStart() { return QDate(2009, 7, 1); }
QDate RolloverYearEnd() { return QDate(2010, 6, 30); }

bool IsRentalDepreciationKind(int kind) { return (kind >= 180 && kind <= 199) || (kind >= 1725 && kind <= 1824); }

void DeleteRolledWorksheet(int Kind, int Number) { DeleteWorksheetRecord(Kind, Number); }

bool RollOverWorksheetKind(int Kind) {
  if (!HasWorksheets(Kind)) return false;
  ForEachWorksheet(Kind, [Kind](int) { return PreFilterDeletes(Kind); });
  for (int n = 1, count = GetWorksheetCount(Kind); n <= count; ++n) {
    SelectWorksheet(Kind, n);
    RollOverWorksheet(Kind, n);
    StoreWorksheet(Kind, n);
  }
  return true;
}

bool RollOverEachWorksheet(int Kind) {
  if (!HasWorksheets(Kind)) return false;
  ForEachWorksheet(Kind, [Kind](int n) { return RollOverWorksheet(Kind, n); });
  return true;
}

bool RollOverWorksheet(int Kind, int Number) {
  const QString name = GetFieldAsText(WORKSHEET_NAME_FIELD);
  const QString number = QString::number(Number);
  switch (Kind) {
    case 4: RollOverRentalProperty(name, Number); return false;
    case 5: RollOverLowValuePool(); return false;
    case 6:
      ClearFields({726, 727});
      Register(QStringLiteral("Q15.DeferredWorksheets") + name, QStringLiteral("Q15|Deferred worksheets ") + name);
      return false;
    case 16:
    case 602:
    case 605: {
      RollOverPool();
      if (Kind == 16) {
        Register(QStringLiteral("D14.ProjectPool") + name, QStringLiteral("D14|Project pool ") + name);
      } else {
        Register(QStringLiteral("Q14|1727|Items|Pool|%1|").arg(Kind == 602 ? "PP" : "NPP") + name,
                 QStringLiteral("Q14|1727|Items|Pool|%1|").arg(Kind == 602 ? "PP" : "NPP") + name);
      }
      return false;
    }
    case 19:
      ClearFields({{717, 722}, {1106, 1119}});
      ClearFields({728, 729, 749});
      Register(QStringLiteral("FTB.SpouseDetails") + name, QStringLiteral("FTB|Spouse details|") + name);
      return false;
    case 22:
      ClearFields({{714, 732}, {737, 740}, {742, 749}, {1104, 1137}});
      ClearField(734);
      Register(QStringLiteral("FTB.DependantDetails") + name, QStringLiteral("FTB|Dependant details ") + name);
      return false;
    case 1675:
    case 1680: {
      const bool stream = Kind == 1675;
      ClearFields({{711, stream ? 719 : 715}});
      SetFieldVal(725, Number);
      SetFieldStr(726, QStringLiteral("(ROLLOVER)"));
      MarkForReview(QStringLiteral("TQ06_01"));
      MarkForReview(QString::fromLatin1(stream ? "TQ06_02" : "TQ06_05"));
      MarkForReview(QString::fromLatin1(stream ? "TQ06_03" : "TQ06_06"));
      const QString lookup = QString::fromLatin1(stream ? "TQ06_03|" : "TQ06_06|") + number;
      Register(lookup, QString::fromLatin1(stream ? "TQ06_02|" : "TQ06_05|") + number);
      return false;
    }
    default: break;
  }
  if (Kind == 10 || Kind == 11 || Kind == 12 || (Kind >= 1725 && Kind <= 1824)) {
    if (RollOverDepreciatingAsset(Kind)) return true;
    // Only an asset that stays is registered: a mark on a deleted one could never be cleared.
    if (Kind == 10)
      Register(QStringLiteral("D5.Depn") + name, QStringLiteral("D05|4002|Depreciation|") + name);
    else if (Kind == 11)
      Register(QStringLiteral("Q14.PP.Depn") + name, QStringLiteral("Q14|1727|Items|depr|PP|") + name);
    else if (Kind == 12)
      Register(QStringLiteral("Q14.NPP.Depn") + name, QStringLiteral("Q14|1727|Items|depr|NPP|") + name);
  }
  return false;
}

bool RollOverDepreciatingAsset(int Kind) {
  QDate disposed;
  if (DateOf(717, disposed) && disposed < RolloverYearStart()) return true;
  const double closingValue = Plain(726), closingCost = Plain(727);
  ClearFields({715, 716, 719, 720, 722, 723, 725});
  SetFieldVal(715, Round(closingValue));
  SetFieldVal(716, Round(closingCost));
  ClearFields({{726, 744}, {1125, 1128}});
  RecalcDeclineInValue();
  if (Kind == 12) {
    ClearFields({{1143, 1148}});
    const TMoneyUnits p1 = ToUnits(Percent(1141)), p2 = ToUnits(Percent(1142));
    if (SharesTotal100(p1, p2)) {
      for (auto [amount, first] : {std::pair{719, 1143}, std::pair{720, 1145}, std::pair{725, 1147}}) {
        const auto [pp, npp] = SplitShares(ToUnits(Plain(amount)), p1);
        SetFieldVal(first, FromUnits(pp));
        SetFieldVal(first + 1, FromUnits(npp));
      }
    }
  }
  SetWorksheetImportType(itRollover);
  return false;
}

void RecalcDeclineInValue() {
  for (int f : {719, 720, 722, 723, 725, 726, 727}) SetFieldVal(f, 0);
  TAssetEntries asset;
  QDate date;
  if (DateOf(747, date)) asset.adjustmentDate = date;
  if (DateOf(711, date)) asset.acquired = date;
  if (DateOf(717, date)) asset.disposed = date;
  asset.cost = ToUnits(Plain(746));
  asset.adjustment = ToUnits(Plain(713));
  asset.previousAmount = ToUnits(Plain(714));
  asset.life = ToUnits(TextNumber(GetFieldAsText(1120)));
  asset.rate = ToUnits(DigitsNumber(GetFieldAsText(721)));
  asset.primeCost = FieldChecked(745);
  asset.diminishingValue = FieldChecked(1115);
  asset.privateUse = ToUnits(DigitsNumber(GetFieldAsText(724)));
  asset.openingWrittenDown = ToUnits(Plain(715));
  asset.openingAdjustable = ToUnits(Plain(716));
  asset.termination = ToUnits(Plain(718));
  asset.furtherExcluded = FieldChecked(1113);
  asset.furtherIncluded = FieldChecked(1114);
  asset.yearDays = RolloverYearDays(asset.acquired, asset.disposed);
  const TDeclineInValue result = CalcDeclineInValue(asset, TDeclineRules::Rollover);

  // Last year's cost less adjustments stays when the adjustment lies within or before the year.
  if (!(asset.adjustmentDate.isValid() && asset.adjustmentDate <= RolloverYearEnd()))
    SetFieldVal(714, FromUnits(result.amount));
  if (result.lifeBecomesOne) SetFieldStr(1120, QStringLiteral("1"));
  SetFieldVal(722, FromUnits(result.declinePrime));
  SetFieldVal(723, FromUnits(result.declineDiminishing));
  SetFieldVal(725, FromUnits(result.deductible));
  SetFieldVal(726, FromUnits(result.closingWrittenDown));
  SetFieldVal(727, FromUnits(result.closingAdjustable));
  SetFieldVal(719, FromUnits(result.totalAssessable));
  SetFieldVal(720, FromUnits(result.totalDeductible));
  SetFieldVal(1112, FromUnits(result.furtherAssessable));
  if (result.furtherDeductibleZeroed) SetFieldVal(1122, 0);
  if (result.offsetsZeroed) SetFieldVal(728, 0);
  if (result.furtherAnswerCleared) {
    SetFieldUnchecked(1113);
    SetFieldUnchecked(1114);
  }
  if (result.further == TFurtherWrite::Set)
    SetFieldVal(1121, FromUnits(result.furtherValue));
  else if (result.further == TFurtherWrite::Clear)
    ClearField(1121);
}

void RollOverLowValuePool() {
  SetFieldVal(712, Plain(724));
  ClearFields({{711, 711}, {713, 724}, {727, 731}, {1100, 1100}});
  CalcLowValuePool();
  if (FieldNotEmpty(1334) || FieldNotEmpty(1387))
    MarkForReview(QStringLiteral("TQLPD_01.D6"));
  else if (AnyFieldFilled({1376, 1377, 1378, 1388, 1389}))
    MarkForReview(QStringLiteral("TQLPD_01.Q14"));
}

void CalcLowValuePool() {
  const double f = Plain(712) + Plain(714), a = Plain(717);
  const double h = Round(f * 0.375), l = Round(a * 0.1875), m = h + l;
  const double c = ToCents(f + a - m - Plain(719));
  SetFieldVal(720, f);
  SetFieldVal(721, h);
  SetFieldVal(722, l);
  SetFieldVal(723, m);
  if (c > 0) {
    SetFieldVal(724, c);
    SetFieldVal(727, 0);
  } else {
    SetFieldVal(724, ENTERED_ZERO);
    SetFieldVal(727, -c);
  }
  if (FieldChecked(725)) {
    SetFieldVal(1334, m);
    SetFieldVal(1387, Plain(727));
    ClearFields({1376, 1377, 1378, 1388, 1389});
  } else if (FieldChecked(726)) {
    const double p = Percent(728);
    SetFieldVal(1376, m);
    SetFieldVal(1377, Round(Plain(1376) * p / 100));
    SetFieldVal(1378, Round(Plain(1376) - Plain(1377)));
    SetFieldVal(1388, Round(p * Plain(727) / 100));
    SetFieldVal(1389, Round(Plain(727) - Plain(1388)));
    ClearFields({1334, 1387});
  }
  SetFieldUnchecked(1331);
}

namespace {
// Worksheet n of the rental properties names a depreciation kind of last year (180..199) by an
// amount in its field 744: false when it surely does not, read from its records without
// selecting it. True also whenever the records cannot tell it as the window would: the
// worksheet is then selected and read.
bool MayNameLastYearsKind(const TWorksheetRecordList& records, int n) {
  if (!WorksheetStoredAsLoaded(4, n)) return true;
  const TFieldCell* named = nullptr;
  records.ForEachRecordOf(n, [&](const TWorksheetRecord& r) {
    if (r.field == 744) named = &r.cell;
  });
  if (!named) return false;
  if (named->type < dtNumeric || named->type > dtCurrencyCnt) return true;
  const int64_t kind = RoundToInt(IsMoneyValue(named->value) ? named->value : 0.0);
  return kind >= 180 && kind <= 199;
}
}  // namespace

void MoveRentalDepreciation() {
  const std::vector<int> numbers = WorksheetNumbers(4);
  for (int n : numbers) {
    // A worksheet stored as it would load, naming no kind of last year, would be stored again
    // unchanged: it is left as it is.
    if (const TWorksheetRecordList* records = WorksheetRecords(4); records && !MayNameLastYearsKind(*records, n))
      continue;
    SelectWorksheet(4, n);
    const int64_t kind = RoundToInt(Plain(744));
    if (kind >= 180 && kind <= 199) {
      SetFieldVal(744, static_cast<double>(kind + 1545), true);
      StoreWorksheet(4, n);
      CopyWorksheets(static_cast<int>(kind), static_cast<int>(kind) + 1545);
      SetStoredWorksheetImportType(4, n, itRollover);
    } else {
      StoreWorksheet(4, n);
    }
  }
  // The window as the last worksheet's store leaves it.
  if (!numbers.empty()) ReleaseWorksheetWindow();
}

void RollOverWorksheets() {
  // 1-3: income streams, then the pools and deferred losses.
  RollOverWorksheetKind(1675);
  RollOverWorksheetKind(1680);
  RemoveKind(2);
  RollOverWorksheetKind(5);
  RollOverWorksheetKind(6);
  // 4-5: the two lists of depreciating assets.
  RollOverEachWorksheet(10);
  RecalcWorksheetTotals(10);
  SetFieldVal(591, GetFieldVal(951));
  RemoveKind(2);
  RollOverEachWorksheet(12);
  RecalcWorksheetTotals(12);
  // 6: rental properties and their depreciation.
  ClearFields({{195, 199}});
  std::vector<int> referenced;
  g_referencedKinds = &referenced;
  struct TReset {
    ~TReset() { g_referencedKinds = nullptr; }
  } reset;
  RollOverEachWorksheet(4);
  MoveRentalDepreciation();
  RecalcWorksheetTotals(4);
  if (!referenced.empty())
    for (int kind = 180; kind <= 199; ++kind)
      if (std::find(referenced.begin(), referenced.end(), kind) == referenced.end()) RemoveKind(kind);
  // 7-8: worksheets that do not carry over; family-benefit spouse and dependants.
  for (int kind = 451; kind <= 462; ++kind) RemoveKind(kind);
  for (int kind : {469, 799, 1710, 18}) RemoveKind(kind);
  RollOverWorksheetKind(19);
  RemoveKind(20);
  RemoveKind(21);
  RollOverWorksheetKind(22);
  ClearField(2084);
  for (int kind = 23; kind <= 27; ++kind) RemoveKind(kind);
  // 9-10: the derived fields, then the project and small-business pools.
  SetFieldVal(514, -1);
  RecalcDerivedFields();
  for (int kind : {13, 449, 562}) RemoveKind(kind);
  for (int kind : {16, 602, 605}) {
    RollOverWorksheetKind(kind);
    RecalcWorksheetTotals(kind);
  }
  ClearFields({2435, 2433});
}
