#include "CGTAssetRegister.h"

#include "ConvertError.h"
#include "DateText.h"
#include "FieldStore.h"
#include "Identifiers.h"
#include "Money.h"
#include "YearConstants.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int64_t U = UNITS_PER_DOLLAR;
const QString GridDef = QStringLiteral("GridDef2010");

// The day a missing date stands for in the holding period and the base date comparisons.
QDate DayZero() { return QDate(1899, 12, 30); }

QDate FieldDate(int field) { return ParseShortDate(GetFieldStr(field)); }

// A date that the calculation cannot do without.
QDate RequiredDate(const QString& text) {
  const QDate d = ParseShortDate(text);
  if (!d.isValid()) throw EDateConvertError(text);
  return d;
}

TMoneyUnits FieldAmount(int field) { return ToUnits(GetFieldVal(field)); }
bool Above0(int field) { return GetFieldVal(field) > 0; }

int64_t Whole(TMoneyUnits u) { return RoundRatioEven(u.Units(), U); }
TMoneyUnits WholeUnits(int64_t dollars) { return TMoneyUnits(dollars) * U; }
double Dollars(TMoneyUnits u) { return FromUnits(u); }

// A result of nil is the entered-zero marker; a result beyond the money range is its end.
double MarkerBelow1(int64_t whole) { return whole < 1 ? ENTERED_ZERO : static_cast<double>(WholeInMoneyRange(whole)); }

// A decimal number of fewer than 16 digits, as a whole number of its last decimal place (scaled),
// written in `decimals` decimals and right-aligned in `width`: the text FloatToFixedStr gives
// for it, written straight from the digits.
constexpr int64_t FifteenDigits = 1'000'000'000'000'000;
QString ScaledText(int64_t scaled, int decimals, int width) {
  char buf[48];
  char* const end = buf + sizeof buf;
  char* p = end;
  uint64_t v = scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  for (int d = 0; d < decimals; ++d, v /= 10) *--p = static_cast<char>('0' + v % 10);
  if (decimals > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (scaled < 0) *--p = '-';
  while (end - p < width) *--p = ' ';
  return QString::fromLatin1(p, end - p);
}

// An amount as the tables hold it: fixed text of width 10 with 2 decimals, rounded to the cent
// with halves away from zero. An amount of whole units of 1/10000 dollar (as every computed one
// is) is written from its units; any other through the general formatting.
QString AmountText(TMoneyUnits u) {
  const int64_t v = u.Units();
  if (v <= -FifteenDigits || v >= FifteenDigits) return FloatToFixedStr(10, 2, FromUnits(u));
  const int64_t cents = ((v < 0 ? -v : v) + 50) / 100;
  return ScaledText(v < 0 ? -cents : cents, 2, 10);
}
QString AmountText(double dollars) {
  const TMoneyUnits u = ToUnits(dollars);
  return FromUnits(u) == dollars ? AmountText(u) : FloatToFixedStr(10, 2, dollars);
}

QString FactorText(int64_t thousandths) {
  if (thousandths <= -FifteenDigits || thousandths >= FifteenDigits)
    return FloatToFixedStr(10, 3, static_cast<double>(thousandths) / 1000.0);
  return ScaledText(thousandths, 3, 10);
}

// The total of a column of amount texts as the table control totals it: the amounts as shown (to
// the cent), and the entered-zero marker for a zero total of zeros.
class TColumnTotal {
 public:
  void Add(TMoneyUnits u) {
    const int64_t v = u.Units(), cents = (v < 0 ? -1 : 1) * ((v < 0 ? -v : v) + 50) / 100;
    FSum += TMoneyUnits(cents * 100);
    if (cents == 0) FZero = true;
  }
  double Total() const { return FSum == 0 && FZero ? ENTERED_ZERO : FromUnits(FSum); }

 private:
  TMoneyUnits FSum;
  bool FZero = false;
};

// Writes rows from the first; a blank row always follows the last one written.
class TRowWriter {
 public:
  explicit TRowWriter(TQivoGrid& grid) : FGrid(grid) {
    FGrid.Rows.Clear();
    FGrid.InsertRow(0);
  }
  TQivoGridRow& Row() { return FGrid.Rows.GetItem(FRow); }
  void Set(int col, const QString& text) { Row().Cells.GetItem(col).Value = text; }
  void EndRow() {
    if (++FRow == FGrid.Rows.Count()) FGrid.InsertRow(FGrid.Rows.Count());
  }

 private:
  TQivoGrid& FGrid;
  int FRow = 0;
};
}  // namespace

EDateConvertError::EDateConvertError(const QString& text)
    : EConvertError(QStringLiteral("'%1' is not a valid date").arg(text).toStdString()), Text(text) {}

int64_t FactorThousandths(double eventCPI, double cpi) {
  if (cpi == 0) return 1000;
  double f = eventCPI / cpi;
  if (!(f >= 1)) f = 1;
  const QString text = FormatFixed(f, 3);
  // The text's digits are the thousandths.
  int64_t thousandths = 0;
  int digits = 0;
  for (const QChar c : text) {
    if (c == QLatin1Char('.')) continue;
    if (!c.isDigit() || ++digits > 15) return RoundToInt(text.toDouble() * 1000);
    thousandths = thousandths * 10 + c.digitValue();
  }
  return thousandths;
}

int64_t WholeInMoneyRange(int64_t dollars) {
  constexpr int64_t limit = MONEY_LIMIT_UNITS / UNITS_PER_DOLLAR;
  return std::clamp(dollars, -limit, limit);
}

void GetCostElementCaption(const QString& Caption, QString& Text) {
  static const struct {
    const char* caption;
    const char* code;
  } captions[] = {{"Acquisition or purchase cost of the CGT asset", "1 - "},
                  {"Instalment payment", "1D - "},
                  {"Incidental costs to acquire the CGT asset", "2A - "},
                  {"Incidental costs that relate to the CGT event", "2B - "}};
  for (const auto& c : captions)
    if (Caption == QLatin1String(c.caption)) {
      Text = QLatin1String(c.code) + Caption;
      return;
    }
}

TCGTAssetRegister::TCGTAssetRegister()
    : AssetRegisterGrid(std::make_unique<TQivoGrid>(CGTAssetRegisterGrid, GridDef)),
      WorksheetGrid(std::make_unique<TQivoGrid>(CGTWorksheetsGrid, GridDef)) {}

TCGTAssetRegister::~TCGTAssetRegister() = default;

void TCGTAssetRegister::LoadCostElements() {
  // The table loaded by the last routine is taken again while the list field holds the same.
  const QStringList* list = GetFieldLst(737);
  const QStringList lines = list ? *list : QStringList();
  if (CostElementGrid && FLoadedGridId == CostElementGridId && FLoadedLines == lines && FLoadedExists == !!list) return;
  FLoadedGridId = CostElementGridId;
  FLoadedLines = lines;
  FLoadedExists = list != nullptr;
  CostElementGrid = TQivoGridUtils::LoadGrid(CostElementGridId, GridDef);
  const auto col = [this](const char* descriptor) {
    return TQivoGridUtils::ColumnIndex(QLatin1String(descriptor), CostElementGridId);
  };
  FColElement = col("CostElement");
  FColDate = col("DateExpenseIncurred");
  FColAmount = col("Amount");
  FColExclude = col("AmountToExcludeFromCB");
  // Only the full worksheets' table has these columns.
  const bool full = CostElementGridId == CGTCostElementGrid;
  FColDatePaid = full ? col("DatePaid") : -1;
  FColDescription = full ? col("DescriptionOfExpense") : -1;
  FColComments = full ? col("Comments") : -1;
}

QString TCGTAssetRegister::CostElementCell(int row, int col) const {
  return col < 0 ? QString() : CostElementGrid->Rows.GetItem(row).CellText(col);
}

QString TCGTAssetRegister::CostElementText(int row) const {
  QString text = CostElementCell(row, FColElement);
  if (SimpleWorksheet) GetCostElementCaption(text, text);
  return text;
}

bool TCGTAssetRegister::TakeCostElementRow(int index, TDateRule& rule, QString& code, QDate& incurred) const {
  const QString text = CostElementText(index);
  if (text.trimmed().isEmpty()) return false;
  code = text.left(2).trimmed();
  incurred = RequiredDate(CostElementCell(index, FColDate));
  if (rule.after.isValid()) return incurred > rule.after;
  if (!rule.baseRead) {
    rule.base = RequiredDate(BaseDateText);
    rule.baseRead = true;
  }
  return incurred >= rule.base;
}

void BuildAssetRegisterRows(TCGTAssetRegister& Register) { Register.BuildRegisterRows(); }

void TCGTAssetRegister::BuildRegisterRows() {
  // 1. The base date: the rolled-over asset's acquisition, else this asset's.
  if (FieldDate(730).isValid())
    BaseDateText = GetFieldStr(730);
  else if (FieldDate(726).isValid())
    BaseDateText = GetFieldStr(726);
  // 2.
  CostBaseDate = QDate();
  IndexedCostBase = NonIndexedCostBase = ReducedCostBase = 0;
  TRowWriter rows(*AssetRegisterGrid);
  const auto broughtForward = [&](const char* indexed, const char* nonIndexed, const char* reduced) {
    const struct {
      const char* label;
      const char* code;
      double amount;
    } lines[] = {
        {indexed, "1A", IndexedCostBase}, {nonIndexed, "1B", NonIndexedCostBase}, {reduced, "1C", ReducedCostBase}};
    for (const auto& l : lines) {
      rows.Set(1, FormatShortDate(CostBaseDate));
      rows.Set(3, QString::fromUtf8(l.label));
      rows.Set(4, QLatin1String(l.code));
      rows.Set(6, AmountText(l.amount));
      rows.EndRow();
    }
  };
  // 3. A cost base adjusted by non-assessable payments, else 4. one entered as already calculated.
  if (Above0(1152) || Above0(1153) || Above0(1154)) {
    CostBaseDate = RequiredDate(GetFieldStr(1151));
    IndexedCostBase = GetFieldVal(1153);
    NonIndexedCostBase = GetFieldVal(1152);
    ReducedCostBase = GetFieldVal(1154);
    broughtForward("Adjusted Cost base - indexed", "Adjusted Cost base - discount/non-indexed",
                   "Adjusted Reduced cost base");
  } else if (Above0(734) || Above0(735) || Above0(736)) {
    const QDate acquired = FieldDate(726), calculated = FieldDate(729);
    CostBaseDate =
        acquired.isValid() && calculated.isValid() && calculated < acquired ? acquired : RequiredDate(GetFieldStr(729));
    IndexedCostBase = GetFieldVal(734);
    NonIndexedCostBase = GetFieldVal(735);
    ReducedCostBase = GetFieldVal(736);
    broughtForward("Cost base - indexed", "Cost base - discount/non-indexed", "Reduced cost base");
  }
  // 5. The cost elements.
  LoadCostElements();
  const bool simpleKind = OpenWorksheetKind == 1906 || OpenWorksheetKind == 1907;
  TDateRule rule{FieldDate(1151), QDate(), false};
  for (int i = 0; i < CostElementGrid->Rows.Count(); ++i) {
    QString code;
    QDate incurred;
    if (!TakeCostElementRow(i, rule, code, incurred)) continue;
    const QString excluded = CostElementCell(i, FColExclude);
    rows.Set(1, CostElementCell(i, FColDate));
    rows.Set(2, CostElementCell(i, FColDatePaid));
    rows.Set(3, simpleKind ? CostElementCell(i, FColElement) : CostElementCell(i, FColDescription));
    rows.Set(4, code);
    rows.Set(6, CostElementCell(i, FColAmount));
    rows.Set(7, code == QLatin1String("3B") || code == QLatin1String("6R") ? QString() : excluded);
    rows.Set(8, code == QLatin1String("3A") || code == QLatin1String("6C") ? QString() : excluded);
    rows.Set(10, CostElementCell(i, FColComments));
    rows.EndRow();
  }
  // 6. The capital proceeds.
  if (Above0(742)) {
    SetFieldChecked(1196);
    if (const QDate d = FieldDate(739); d.isValid()) EventDate = d;
    CapitalProceeds = GetFieldVal(742);
    rows.Set(0, GetFieldStr(739));
    rows.Set(1, GetFieldStr(739));
    rows.Set(3, QStringLiteral("Capital proceeds"));
    rows.Set(4, QStringLiteral("O"));
    rows.Set(5, QStringLiteral("O"));
    rows.Set(6, AmountText(CapitalProceeds));
    rows.Set(9, FieldChecked(721)   ? QStringLiteral("N")
                : FieldChecked(722) ? QStringLiteral("Y")
                : FieldChecked(723) ? QStringLiteral("C")
                                    : QString());
    rows.EndRow();
  }
}

void TCGTAssetRegister::Calculate() {
  const QDate sep1999 = GetDate21Sep1999();
  // 1. Which methods are open.
  const QDate parsedBase = ParseShortDate(BaseDateText);
  const QDate base = parsedBase.isValid() ? parsedBase : DayZero();
  const QDate rolledOver = FieldDate(730);
  IndexationUnavailable = (base > sep1999 && !rolledOver.isValid()) || (FieldChecked(727) && !rolledOver.isValid()) ||
                          (rolledOver.isValid() && rolledOver > sep1999) || FieldChecked(732);
  DiscountUnavailable = (EventDate.isValid() && EventDate < sep1999) || FieldChecked(741);
  if (Above0(734) || Above0(735) || Above0(736)) {
    if (FieldEmpty(734)) IndexationUnavailable = true;
    if (FieldEmpty(735)) DiscountUnavailable = true;
  }
  // 2. The index of the event's quarter.
  EventCPI = FieldDate(739).isValid() && EventDate.isValid() ? GetCPIIndex(EventDate) : 123.4;
  // 3.
  if (CapitalProceeds > 0) RoundedProceeds = static_cast<double>(Whole(ToUnits(CapitalProceeds)));
  PercentageDisposed = GetFieldVal(743);
  DaysNotExempt = static_cast<double>(Whole(FieldAmount(744)));
  TotalDays = static_cast<double>(Whole(FieldAmount(745)));
  NonAssessableAdjustment1 = NonAssessableAdjustment2 = NonAssessableAdjustment3 = ENTERED_ZERO;
  // 4. Whole years held: the event must fall after an anniversary of the base date.
  if (YearsHeldNeedsBothDates && (!EventDate.isValid() || !parsedBase.isValid())) {
    YearsHeld = 0;
  } else {
    const QDate event = EventDate.isValid() ? EventDate : DayZero();
    int years = event.year() - base.year();
    if (event.month() < base.month() || (event.month() == base.month() && event.day() <= base.day())) --years;
    YearsHeld = years;
  }
  const bool held = YearsHeld > 0;
  // 5. The worksheet, with the totals of its columns 4 (net amount), 9 (cost base) and 11
  // (reduced amount) kept as the rows are written.
  TRowWriter rows(*WorksheetGrid);
  TColumnTotal totals[12];
  const auto amount = [&](int col, TMoneyUnits u) {
    rows.Set(col, AmountText(u));
    totals[col].Add(u);
  };
  // 6. The brought-forward cost bases.
  const bool adjusted = Above0(1152) || Above0(1153) || Above0(1154);
  if (adjusted || Above0(734) || Above0(735) || Above0(736)) {
    const QString date = FormatShortDate(CostBaseDate);
    rows.Set(0, date);
    rows.Set(1, adjusted ? QStringLiteral("Adjusted cost base - indexed") : QStringLiteral("Cost base - indexed"));
    rows.Set(2, AmountText(IndexedCostBase));
    rows.Set(5, AmountText(IndexedCostBase));
    rows.Set(7, AmountText(EventCPI));
    double cpi = 100;
    int64_t f = 1000;
    if (held) {
      cpi = GetCPIIndex(CostBaseDate);
      if (cpi == 0) cpi = EventCPI;
      f = FactorThousandths(EventCPI, cpi);
    }
    rows.Set(6, AmountText(cpi));
    rows.Set(8, FactorText(f));
    amount(9, WholeUnits(RoundRatioEven(static_cast<__int128>(ToUnits(IndexedCostBase).Units()) * f, U * 1000)));
    rows.EndRow();
    rows.Set(0, date);
    rows.Set(1, adjusted ? QStringLiteral("Adjusted cost base - discount/non-indexed")
                         : QStringLiteral("Cost base - discount/non-indexed"));
    rows.Set(2, AmountText(NonIndexedCostBase));
    amount(4, ToUnits(NonIndexedCostBase));
    rows.EndRow();
    rows.Set(0, date);
    rows.Set(1, adjusted ? QStringLiteral("Adjusted reduced cost base") : QStringLiteral("Reduced cost base"));
    rows.Set(2, AmountText(ReducedCostBase));
    amount(11, ToUnits(ReducedCostBase));
    rows.EndRow();
  }
  // 7. The cost elements.
  LoadCostElements();
  const bool simpleKind = OpenWorksheetKind == 1906 || OpenWorksheetKind == 1907;
  TMoneyUnits eventCostIndexed, eventCostNonIndexed, eventCostReduced;
  TMoneyUnits balancing1 = ToUnits(BalancingAdjustment1), balancing3 = ToUnits(BalancingAdjustment3);
  TMoneyUnits balancing2 = ToUnits(BalancingAdjustment2);
  bool balancingCharge = false;  // the third adjustment was set by a 3B element of this run
  TDateRule rule{FieldDate(1151), QDate(), false};
  for (int i = 0; i < CostElementGrid->Rows.Count(); ++i) {
    QString code;
    QDate incurred;
    if (!TakeCostElementRow(i, rule, code, incurred)) continue;
    const TMoneyUnits a = TextUnits(CostElementCell(i, FColAmount));
    const TMoneyUnits x = TextUnits(CostElementCell(i, FColExclude));
    const QString description = CostElementCell(i, FColDescription);
    if (code == QLatin1String("6C")) {
      if (balancing1 == 0) balancing2 = balancing1 = WholeUnits(Whole(a - x));
      continue;
    }
    if (code == QLatin1String("3B")) {
      if (balancing3 == 0) {
        balancing3 = WholeUnits(Whole(a - x));
        balancingCharge = true;
      }
      continue;
    }
    if (code == QLatin1String("6R")) {
      if (balancing3 != 0 && !balancingCharge) continue;
      balancing3 = WholeUnits(Whole(balancing3 + a - x));
      balancingCharge = false;
      continue;
    }
    rows.Set(0, CostElementCell(i, FColDate));
    rows.Set(2, AmountText(a));
    rows.Set(3, AmountText(x));
    if (code == QLatin1String("3A")) {
      // Costs of owning the asset: in the non-indexed and indexed cost bases, not indexed, and
      // not in the reduced cost base.
      rows.Set(1, description);
      amount(4, a - x);
      amount(9, a - x);
      rows.EndRow();
      continue;
    }
    rows.Set(1, simpleKind ? CostElementCell(i, FColElement) : description);
    const int64_t net = Whole(a - x);
    amount(4, WholeUnits(net));
    double cpi = GetCPIIndex(incurred);
    if (cpi == 0) cpi = EventCPI;
    const int64_t f = FactorThousandths(EventCPI, cpi);
    rows.Set(6, AmountText(cpi));
    rows.Set(8, FactorText(f));
    const int64_t indexed = RoundRatioEven(static_cast<__int128>(net) * f, 1000);
    amount(9, WholeUnits(indexed));
    rows.Set(10, AmountText(x));
    amount(11, a - x);
    rows.EndRow();
    if (code == QLatin1String("2B")) {
      eventCostNonIndexed = WholeUnits(Whole(eventCostNonIndexed + WholeUnits(net)));
      eventCostIndexed += WholeUnits(indexed);
      eventCostReduced += a - x;
    }
  }
  BalancingAdjustment1 = Dollars(balancing1);
  BalancingAdjustment2 = Dollars(balancing2);
  BalancingAdjustment3 = Dollars(balancing3);
  EventCostIndexed = Dollars(eventCostIndexed);
  EventCostNonIndexed = Dollars(eventCostNonIndexed);
  EventCostReduced = Dollars(eventCostReduced);
  // 8. Column totals and the cost bases.
  const double total4 = totals[4].Total(), total9 = totals[9].Total(), total11 = totals[11].Total();
  for (const auto& [field, total] : {std::pair{1106, total4}, std::pair{1107, total9}, std::pair{1108, total11}}) {
    SetFieldType(field, dtCurrencyCnt);
    SetFieldVal(field, total);
  }
  const int64_t cb1 = Whole(ToUnits(total4) + balancing1), cb2 = Whole(ToUnits(total9) + balancing2),
                cb3 = Whole(ToUnits(total11) + balancing3);
  CostBase1 = static_cast<double>(cb1);
  CostBase2 = static_cast<double>(cb2);
  CostBase3 = static_cast<double>(cb3);
  const TMoneyUnits acb1 = WholeUnits(Whole(WholeUnits(cb1) - ToUnits(NonAssessableAdjustment1)));
  const TMoneyUnits acb2 = WholeUnits(Whole(WholeUnits(cb2) - ToUnits(NonAssessableAdjustment2)));
  const TMoneyUnits acb3 = WholeUnits(Whole(WholeUnits(cb3) - ToUnits(NonAssessableAdjustment3)));
  AdjustedCostBase1 = Dollars(acb1);
  AdjustedCostBase2 = Dollars(acb2);
  AdjustedCostBase3 = Dollars(acb3);
  // 9. A part disposed of: the event's own incidental costs (2B) stay whole, the rest is taken at
  // the percentage.
  const TMoneyUnits p = ToUnits(PercentageDisposed);
  const auto partOf = [&](TMoneyUnits eventCost, TMoneyUnits costBase) -> int64_t {
    if (!PartDisposed()) return Whole(costBase);
    const __int128 num = static_cast<__int128>(eventCost.Units()) * 100 * U +
                         static_cast<__int128>(p.Units()) * (costBase - eventCost).Units();
    return RoundRatioEven(num, static_cast<__int128>(100) * U * U);
  };
  const int64_t cbIndexed = partOf(eventCostIndexed, acb2), cbDiscount = partOf(eventCostNonIndexed, acb1),
                cbLoss = partOf(eventCostReduced, acb3);
  CostBaseIndexedGain = static_cast<double>(cbIndexed);
  CostBaseDiscountGain = CostBaseOtherGain = static_cast<double>(cbDiscount);
  CostBaseLoss = static_cast<double>(cbLoss);
  // 10. The proceeds.
  const int64_t proceeds = Whole(ToUnits(RoundedProceeds));
  ProceedsIndexedGain = ProceedsDiscountGain = ProceedsOtherGain = ProceedsLoss = static_cast<double>(proceeds);
  // 11. The results, each taken at the days not exempt of the total days.
  const int64_t notExempt = RoundToInt(DaysNotExempt), days = RoundToInt(TotalDays);
  const auto byDays = [&](double value) {
    if (!ApportionedByDays()) return value;
    const __int128 num = static_cast<__int128>(notExempt) * ToUnits(value).Units();
    return static_cast<double>(RoundRatioEven(num, static_cast<__int128>(days) * U));
  };
  IndexedGain = byDays(MarkerBelow1(proceeds - cbIndexed));
  DiscountGain = byDays(MarkerBelow1(proceeds - cbDiscount));
  OtherGain = byDays(MarkerBelow1(proceeds - cbDiscount));
  const int64_t loss = WholeInMoneyRange(cbLoss - proceeds);
  Loss = byDays(loss == 0 ? ENTERED_ZERO : static_cast<double>(loss));
  // 12. A personal-use asset makes no capital loss.
  if (Loss > 0 && AssetTypeCode.trimmed() == QLatin1String("P")) Loss = ENTERED_ZERO;
  // 13. Held for less than a whole year: only the "other" method applies.
  if (!held) IndexationUnavailable = DiscountUnavailable = true;
}

bool TCGTAssetRegister::PartDisposed() const {
  const TMoneyUnits p = ToUnits(PercentageDisposed);
  return p > 0 && p < TMoneyUnits(100 * U);
}

bool TCGTAssetRegister::ApportionedByDays() const {
  const int64_t notExempt = RoundToInt(DaysNotExempt), days = RoundToInt(TotalDays);
  return notExempt >= 1 && days >= 1 && notExempt <= days;
}
