/*
 * Works out how capital payments received on a share or trust holding reduce its cost bases, and
 * the gains that arise where a payment exceeds them. Build turns the worksheet's fields into dated
 * rows of costs and payments; Calculate then replays the payments in date order, adding up the
 * costs before each one, taking the payment off and adding rows that carry the remainder to the
 * next. The two share Rows and BaseDateText, and Calculate leaves its marks in Rows, so each
 * calculation needs a fresh Build first.
 */
#include "CGTNonAssessable.h"

#include "DateText.h"
#include "FieldStore.h"
#include "Money.h"
#include "TableLayouts.h"
#include "YearConstants.h"

#include <algorithm>

namespace {
constexpr int64_t kDollar = UNITS_PER_DOLLAR;

// The date returned may be invalid in spite of the name, so callers test it before relying on it.
QDate ValidFieldDate(int field) { return ParseShortDate(GetFieldStr(field)); }

QDate DateOrThrow(const QString& text) {
  const QDate d = ParseShortDate(text.trimmed());
  // Blank text fails as well, so an entry that needs a date stops Build with this exception
  // instead of being left out.
  if (!d.isValid()) throw EDateConvertError(text);
  return d;
}

QString Cents(TMoneyUnits u) { return FormatFixed(FromUnits(u), 2); }
// Halves go to the even dollar: 2.50 becomes 2 and 3.50 becomes 4.
int64_t Dollars(TMoneyUnits u) { return RoundRatioEven(u.Units(), kDollar); }
TMoneyUnits OfDollars(int64_t d) { return TMoneyUnits(d) * kDollar; }
TMoneyUnits Cell(const QStringList& row, int col) { return TextUnits(row.value(col).trimmed()); }

double IndexOf(const QDate& d) { return d.isValid() ? GetCPIIndex(d) : 0; }
}  // namespace

QStringList& TCGTNonAssessableWorksheet::AddRow(const QDate& date) {
  QStringList row;
  // Every column gets a cell, so the callers can set columns by index in whatever order suits
  // them.
  for (int c = 0; c < colCount; ++c) row << QString();
  row[colSortDate] = FormatShortDate(date);
  Rows.push_back(row);
  return Rows.back();
}

void TCGTNonAssessableWorksheet::SortRows() {
  // On one date the code decides the order: cost codes begin with a digit and so come before a
  // payment's "B", which puts costs of the same day into the bases that payment reduces. Rows
  // equal in both keep their order, so payments of one day are replayed as entered.
  std::stable_sort(Rows.begin(), Rows.end(), [](const QStringList& a, const QStringList& b) {
    const QDate da = ParseShortDate(a[colSortDate]), db = ParseShortDate(b[colSortDate]);
    if (da != db) return da < db;
    return a[colCode] < b[colCode];
  });
}

void TCGTNonAssessableWorksheet::Build() {
  Rows.clear();
  // 1. The base date: the rolled-over asset's acquisition, else this asset's.
  if (ValidFieldDate(730).isValid())
    BaseDateText = GetFieldStr(730);
  else if (ValidFieldDate(726).isValid())
    BaseDateText = GetFieldStr(726);
  // 2. The latest payment.
  const QStringList payments = GetFieldLst(738) ? *GetFieldLst(738) : QStringList();
  // Share and trust payments lie in the same field with different widths and date cells, so FTrust
  // must match the kind of worksheet being read.
  const int width = FTrust ? TCGTTrustPaymentCells::Layout.width : TCGTSharePaymentCells::Layout.width;
  const int dateCell =
      FTrust ? static_cast<int>(TCGTTrustPaymentCells::EventDate) : static_cast<int>(TCGTSharePaymentCells::DatePaid);
  QDate latest;
  for (int i = 0; i + dateCell < payments.size(); i += width) {
    const QString text = payments[i + dateCell];
    if (text.trimmed().isEmpty()) continue;
    // An invalid QDate compares below every valid one, so the first date found replaces the empty
    // start value.
    latest = std::max(latest, DateOrThrow(text));
  }
  // 3. The cost bases entered as already calculated.
  if (GetFieldVal(734) > 0 || GetFieldVal(735) > 0 || GetFieldVal(736) > 0) {
    const QDate acquired = ValidFieldDate(726), calculated = ValidFieldDate(729);
    // Cost bases calculated before the acquisition count from the acquisition date. Without a
    // valid date in 729 the conversion throws.
    const QDate date =
        acquired.isValid() && calculated.isValid() && calculated < acquired ? acquired : DateOrThrow(GetFieldStr(729));
    const struct {
      const char* text;
      const char* code;
      int field;
    } entered[] = {{FTrust ? "Cost base – indexed" : "Cost base - indexed", "1A", 734},
                   {FTrust ? "Cost base – discount/non-indexed" : "Cost base - non-indexed", "1B", 735},
                   {"Reduced cost base", "1C", 736}};
    // One amount above zero is enough to add all three rows, the others with their own amounts,
    // even if zero.
    for (const auto& e : entered) {
      QStringList& row = AddRow(date);
      row[colEffectiveDate] = row[colSortDate];
      row[colDescription] = QString::fromUtf8(e.text);
      row[colCode] = QLatin1String(e.code);
      row[colAmount] = Cents(ToUnits(GetFieldVal(e.field)));
    }
  }
  // 4. The cost elements incurred up to the last payment.
  using E = TCGTCostElementCells;
  const QStringList elements = GetFieldLst(E::Layout.field) ? *GetFieldLst(E::Layout.field) : QStringList();
  for (int i = 0; i + E::Layout.width <= elements.size(); i += E::Layout.width) {
    const QStringList cells = elements.mid(i, E::Layout.width);
    if (cells[E::Element].trimmed().isEmpty()) continue;
    const QDate incurred = DateOrThrow(cells[E::DateIncurred]);
    // A cost of the same day as the latest payment is kept, a later one is dropped. Without
    // payments there is no limit and every cost stays.
    if (latest.isValid() && incurred > latest) continue;
    const QString code = cells[E::Element].left(2).trimmed();
    QStringList& row = AddRow(incurred);
    row[colEffectiveDate] = row[colSortDate];
    row[colDatePaid] = cells[E::DatePaid];
    row[colDescription] = cells[E::Description];
    row[colCode] = code;
    row[colAmount] = cells[E::Amount];
    // For 3B the exclusion is left out here and counts only against the reduced cost base, through
    // the next column.
    if (code != QLatin1String("3B")) row[colExcluded] = cells[E::ExcludedFromCostBase];
    row[colReducedExcluded] = cells[E::ExcludedFromCostBase];
  }
  // 5. The payments.
  const QString eventCode = GetFieldStr(748).trimmed();
  if (!FTrust) {
    using P = TCGTSharePaymentCells;
    for (int i = 0; i + P::Layout.width <= payments.size(); i += P::Layout.width) {
      const QStringList cells = payments.mid(i, P::Layout.width);
      if (cells[P::DatePaid].trimmed().isEmpty()) continue;
      QStringList& row = AddRow(DateOrThrow(cells[P::DatePaid]));
      row[colDatePaid] = cells[P::DateReceived];
      row[colEventDate] = row[colSortDate];
      row[colDescription] = QStringLiteral("Capital receipt");
      row[colCode] = QStringLiteral("B");
      row[colEvent] = eventCode;
      row[colReceipt] = cells[P::Amount];
      // Calculate takes these cells off the receipt, so a payment of 1,000 with 200 excluded
      // lowers each cost base by 800.
      row[colReceiptCostBase] = row[colReceiptReduced] = cells[P::Excluded];
    }
  } else {
    // Consecutive payments of one CGT event date make one row, written for the group's last.
    using P = TCGTTrustPaymentCells;
    TMoneyUnits concession, taxFree, deferred;
    for (int i = 0; i + P::Layout.width <= payments.size(); i += P::Layout.width) {
      const QStringList cells = payments.mid(i, P::Layout.width);
      if (cells[P::DatePaid].trimmed().isEmpty()) continue;
      concession += TextUnits(cells[P::Concession].trimmed());
      taxFree += TextUnits(cells[P::TaxFree].trimmed());
      deferred += TextUnits(cells[P::TaxDeferred].trimmed());
      const int next = i + P::Layout.width;
      // The sums run on while the next payment has a date paid and the same event date text. Only
      // neighbours are joined: event dates A, A, B make two rows, but A, B, A make three.
      if (next + P::Layout.width <= payments.size() && !payments[next + P::DatePaid].trimmed().isEmpty() &&
          payments[next + P::EventDate] == cells[P::EventDate])
        continue;
      QStringList& row = AddRow(DateOrThrow(cells[P::DatePaid]));
      row[colDatePaid] = cells[P::EventDate];
      row[colEventDate] = row[colSortDate];
      row[colDescription] = QStringLiteral("Capital receipt");
      row[colCode] = QStringLiteral("B");
      row[colEvent] = eventCode;
      // A zero receipt less a negative cell gives the reduction as a positive amount. With a
      // concession of 100, tax free 50 and tax deferred 200, the cost bases fall by 300 and the
      // reduced cost base by 350.
      row[colReceipt] = QStringLiteral("0");
      row[colReceiptCostBase] = Cents(-(concession + deferred));
      row[colReceiptReduced] = Cents(-(concession + taxFree + deferred));
      concession = taxFree = deferred = TMoneyUnits();
    }
  }
  SortRows();
}

void TCGTNonAssessableWorksheet::Calculate() {
  const QDate sep1999 = GetDate21Sep1999();
  const QDate yearStart = ParseShortDate(IncomeYearStartText());
  // 1.-2. Which methods are open.
  const QDate base = ParseShortDate(BaseDateText), rolledOver = ValidFieldDate(730), event = ValidFieldDate(739);
  // An acquisition after 21 September 1999 closes indexation unless a rollover date is given; then
  // that date is tested instead.
  IndexationUnavailable = (base.isValid() && base > sep1999 && !rolledOver.isValid()) ||
                          (FieldChecked(727) && !rolledOver.isValid()) ||
                          (rolledOver.isValid() && rolledOver > sep1999) || FieldChecked(732);
  DiscountUnavailable = (event.isValid() && event < sep1999) || FieldChecked(741);
  int years = 1;
  if (!base.isValid()) {
    years = 0;
  } else if (event.isValid()) {
    years = event.year() - base.year();
    // The anniversary itself does not complete a year: from 10 March 2020 to 10 March 2021 counts
    // 0 and closes both methods, while 11 March 2021 counts 1.
    if (event.month() < base.month() || (event.month() == base.month() && event.day() <= base.day())) --years;
  }
  if (years <= 0) IndexationUnavailable = DiscountUnavailable = true;
  ExceededThisYear = Replayed = false;
  TMoneyUnits discount, priorDiscount, indexed, priorIndexed;
  TMoneyUnits adjustedNonIndexed, adjustedIndexed, adjustedReduced;
  // 3. One payment a pass, in date order.
  const size_t passes = Rows.size();
  // The bound is taken before the loop because a replayed payment adds six rows of its own. Each
  // pass marks one payment, so the starting number of rows is enough.
  for (size_t pass = 0; pass < passes; ++pass) {
    size_t at = Rows.size();
    // Only payment rows have an event date, and Rows is sorted, so the first unmarked one is the
    // earliest payment still to replay.
    for (size_t r = 0; r < Rows.size(); ++r)
      if (Rows[r][colProcessed] != QLatin1String("*") && !Rows[r][colEventDate].isEmpty()) {
        at = r;
        break;
      }
    if (at == Rows.size()) break;
    Rows[at][colProcessed] = QStringLiteral("*");
    const QDate paid = ParseShortDate(Rows[at][colEventDate]);
    const TMoneyUnits adjustCostBase = Cell(Rows[at], colReceipt) - Cell(Rows[at], colReceiptCostBase);
    const TMoneyUnits adjustReduced = Cell(Rows[at], colReceipt) - Cell(Rows[at], colReceiptReduced);
    double paymentCPI = IndexOf(paid);
    if (paymentCPI == 0) paymentCPI = 1;
    // The cost bases built up to the payment.
    TMoneyUnits totalNonIndexed, totalIndexed, totalReduced;
    for (size_t r = 0; r < at; ++r) {
      QStringList& row = Rows[r];
      // Payments have no effective date and are passed over here. The mark keeps a cost from being
      // counted again at the next payment, which receives it through the carried rows instead.
      if (row[colEffectiveDate].isEmpty() || !row[colProcessed].isEmpty()) continue;
      row[colProcessed] = QStringLiteral("*");
      const QString code = row[colCode];
      const TMoneyUnits amount = Cell(row, colAmount), excluded = Cell(row, colExcluded);
      if (code == QLatin1String("1B")) {
        // The non-indexed base takes whole dollars, whereas the reduced cost base below keeps its
        // cents.
        const TMoneyUnits net = OfDollars(Dollars(amount - excluded));
        totalNonIndexed += net;
        row[colNetAmount] = Cents(net);
        continue;
      }
      if (code == QLatin1String("1C")) {
        const TMoneyUnits reduced = amount - Cell(row, colReducedExcluded);
        totalReduced += reduced;
        row[colReduced] = Cents(reduced);
        continue;
      }
      double cpi = IndexOf(ParseShortDate(row[colEffectiveDate]));
      // A cost without a valid date takes the payment's own index, so that it is not indexed for
      // any period.
      if (!ParseShortDate(row[colEffectiveDate]).isValid()) cpi = paymentCPI;
      const int64_t factor = FactorThousandths(paymentCPI, cpi);
      row[colCPI] = FormatFixed(cpi, 1);
      row[colEventCPI] = FormatFixed(paymentCPI, 1);
      row[colFactor] = FormatFixed(static_cast<double>(factor) / 1000.0, 3);
      const int64_t net = Dollars(amount - excluded);
      const auto indexedOf = [&](int64_t n) {
        // The factor is held in thousandths: 1234 turns a net 1,000 into 1,234. The wide type
        // keeps the product from overflowing before the division.
        return OfDollars(RoundRatioEven(static_cast<__int128>(n) * factor, 1000));
      };
      if (code == QLatin1String("1A")) {
        const TMoneyUnits i = indexedOf(net);
        totalIndexed += i;
        row[colIndexed] = Cents(i);
        continue;
      }
      // Code 3A enters the indexed base without indexation and adds nothing to the reduced cost
      // base.
      const bool owning = code == QLatin1String("3A");
      totalNonIndexed += OfDollars(net);
      row[colNetAmount] = Cents(OfDollars(net));
      const TMoneyUnits i = owning ? OfDollars(net) : indexedOf(net);
      totalIndexed += i;
      row[colIndexed] = Cents(i);
      const TMoneyUnits reduced = owning ? TMoneyUnits() : amount - Cell(row, colReducedExcluded);
      totalReduced += reduced;
      row[colReduced] = Cents(reduced);
    }
    const TMoneyUnits zero;
    if (!(totalNonIndexed > zero || totalIndexed > zero || totalReduced > zero || adjustCostBase > zero ||
          adjustReduced > zero))
      break;
    Replayed = true;
    EffectiveDate = paid;
    const bool thisYear = paid >= yearStart;
    const QString date = FormatShortDate(paid);
    const auto summaryRow = [&](const char* text, const char* code, TMoneyUnits a, TMoneyUnits b, TMoneyUnits c) {
      QStringList& row = AddRow(paid);
      row[colEffectiveDate] = date;
      row[colDescription] = QLatin1String(text) + date;
      row[colCode] = QLatin1String(code);
      row[colTotalNonIndexed] = Cents(a);
      row[colTotalIndexed] = Cents(b);
      row[colTotalReduced] = Cents(c);
      // These rows have an effective date like a cost, so without the mark the next pass would add
      // the totals to the cost bases again.
      row[colProcessed] = QStringLiteral("*");
    };
    summaryRow("Total Cost bases at ", "9", totalNonIndexed, totalIndexed, totalReduced);
    summaryRow("Receipt adjustments at ", "X", adjustCostBase, adjustCostBase, adjustReduced);
    // A payment above a cost base is a gain of the year it was made in.
    adjustedNonIndexed = totalNonIndexed - adjustCostBase;
    // A base of 500 less a payment of 800 gives a gain of 300 and a base of 0. Gains add up over
    // the payments, apart for this year and earlier ones.
    if (adjustedNonIndexed < zero) {
      (thisYear ? discount : priorDiscount) += -adjustedNonIndexed;
      ExceededThisYear = ExceededThisYear || thisYear;
      adjustedNonIndexed = zero;
    }
    adjustedIndexed = totalIndexed - adjustCostBase;
    if (adjustedIndexed < zero) {
      (thisYear ? indexed : priorIndexed) += -adjustedIndexed;
      ExceededThisYear = ExceededThisYear || thisYear;
      adjustedIndexed = zero;
    }
    // The reduced cost base also stops at zero, but the excess is no gain.
    adjustedReduced = std::max(zero, totalReduced - adjustReduced);
    summaryRow("Adjusted Costbase ", "Y", adjustedNonIndexed, adjustedIndexed, adjustedReduced);
    // The cost bases the next payment starts from.
    const struct {
      const char* text;
      const char* code;
      TMoneyUnits amount;
    } carried[] = {{"Cost base - Indexed at ", "1A", adjustedIndexed},
                   {"Cost base - non-indexed  at ", "1B", adjustedNonIndexed},
                   {"Reduced cost base at ", "1C", adjustedReduced}};
    // These rows stay unmarked so that the next pass picks them up. The indexed one is dated at
    // this payment, so its next indexation runs only from here.
    for (const auto& c : carried) {
      QStringList& row = AddRow(paid);
      row[colEffectiveDate] = date;
      row[colDescription] = QLatin1String(c.text) + date;
      row[colCode] = QLatin1String(c.code);
      row[colAmount] = Cents(c.amount);
    }
    // The new rows stand at the end, and a pass reads only the rows before its payment, so they
    // must be sorted in before the next one.
    SortRows();
  }
  // The cost bases are those left after the last payment replayed, while the gains are sums over
  // all replayed payments, rounded only here.
  const auto whole = [](TMoneyUnits u) { return static_cast<double>(Dollars(u)); };
  NonIndexedCostBase = whole(adjustedNonIndexed);
  IndexedCostBase = whole(adjustedIndexed);
  ReducedCostBase = whole(adjustedReduced);
  DiscountGain = whole(discount);
  PriorDiscountGain = whole(priorDiscount);
  IndexedGain = whole(indexed);
  PriorIndexedGain = whole(priorIndexed);
  OtherGain = PriorOtherGain = 0;
  if (IndexationUnavailable) IndexedGain = PriorIndexedGain = 0;
  // Without the discount the same gain is reported as an other gain, so the amount moves and is
  // not lost.
  if (DiscountUnavailable) {
    OtherGain = DiscountGain;
    PriorOtherGain = PriorDiscountGain;
    DiscountGain = PriorDiscountGain = 0;
  }
}
