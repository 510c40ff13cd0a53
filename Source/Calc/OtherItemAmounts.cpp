/*
 * Works out the interest credit on early payments and the tax-free threshold for part of a year. A
 * payment's days are split over five quarters with their own rates, and the rows of the table are
 * added before rounding. The threshold functions count months from July as 1 to June as 12, so
 * dates go through IncomeYearMonth first.
 */
#include "OtherItemAmounts.h"

#include "DateText.h"
#include "FieldStore.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "YearConstants.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
struct TQuarterRate {
  QDate first, last;
  double rate;  // percent a year
};

// The five quarters from the start of the income year to the latest due date, bounded by the
// year's date texts.
struct TEarlyPaymentQuarters {
  TQuarterRate quarters[5];
  QDate yearStart, nextYearStart, latestDue;
};

const TEarlyPaymentQuarters& EarlyPaymentQuarters() {
  // Built once, on the first call, and kept for the rest of the run. Each quarter ends the day
  // before the next begins, so no day is counted twice or missed.
  static const TEarlyPaymentQuarters q = [] {
    const QDate start = ParseShortDate(GetYearStartText()), second = ParseShortDate(GetQuarter2StartText()),
                third = ParseShortDate(GetQuarter3StartText()), fourth = ParseShortDate(GetQuarter4StartText()),
                next = ParseShortDate(GetNextYearStartText()), latest = ParseShortDate(GetNextYearQuarter1EndText());
    return TEarlyPaymentQuarters{{{start, second.addDays(-1), 3.13},
                                  {second, third.addDays(-1), 3.3},
                                  {third, fourth.addDays(-1), 3.95},
                                  {fourth, next.addDays(-1), 4.16},
                                  {next, latest, 4.8}},
                                 start,
                                 next,
                                 latest};
  }();
  return q;
}
}  // namespace

double EarlyPaymentInterest(const QDate& paid, const QDate& due, double amount) {
  const TEarlyPaymentQuarters& quarters = EarlyPaymentQuarters();
  if (!paid.isValid() || !due.isValid() || due > quarters.latestDue || paid.daysTo(due) <= 14) return 0;
  if (paid < quarters.yearStart || paid >= quarters.nextYearStart) return 0;
  double interest = 0;
  for (const TQuarterRate& q : quarters.quarters) {
    // The part of the payment period inside this quarter; if there is none, to falls before from.
    // Counting both ends, 1,000 held for 31 days at 3.3 earns 31 x 1,000 x 3.3 / 36,500, about
    // 2.80.
    const QDate from = std::max(paid, q.first), to = std::min(due, q.last);
    if (to < from) continue;
    interest += double(from.daysTo(to) + 1) * amount * q.rate / 36500;
  }
  return interest;
}

double EarlyPaymentCredit(const TTableView& payments) {
  using E = TEarlyPaymentsTable;
  double total = 0;
  for (const TTableRow& row : payments) {
    if (row.Text(E::PaymentDate).isEmpty()) continue;
    total += EarlyPaymentInterest(ParseShortDate(row.Text(E::PaymentDate).trimmed()),
                                  ParseShortDate(row.Text(E::DueDate).trimmed()), row.Amount(E::Amount));
  }
  // The minimum is tested after rounding: 0.496 becomes 0.50 and is kept, 0.494 becomes 0.49 and
  // is dropped.
  total = std::round(total * 100) / 100;
  return total < 0.5 ? 0 : total;
}

QString EarlyPaymentCreditText(double credit) {
  if (credit == 0) return QStringLiteral("0.00");
  const QString text = QLocale(QLocale::English).toString(credit, 'f', 2);
  // Amounts under a dollar lose the leading zero, so 0.75 shows as ".75".
  return text.startsWith(QLatin1String("0.")) ? text.mid(1) : text;
}

int IncomeYearMonth(const QDate& date) {
  if (!date.isValid()) return 0;
  return date.month() >= 7 ? date.month() - 6 : date.month() + 6;
}

int PartYearThresholdMonths(int becameMonth, int ceasedMonth) {
  if (becameMonth > 0 && ceasedMonth == 0) return 13 - becameMonth;
  if (becameMonth == 0 && ceasedMonth > 0) return ceasedMonth;
  if (becameMonth > 0 && ceasedMonth > 0) {
    const int m = ceasedMonth - becameMonth + 1;
    // Ceasing in month 3 and becoming a resident again in month 10 gives 13 - 10 + 3 = 6: July to
    // September and April to June.
    return m >= 0 ? m : 13 - becameMonth + ceasedMonth;
  }
  return 0;
}

int PartYearThreshold(int months) { return std::min(6000, (months > 0 ? months : 12) * 500); }

int ClaimedPartYearThreshold() {
  const int months = static_cast<int>(GetFieldRounded(123));
  // Zero must be caught here, because PartYearThreshold treats it as a full year and would return
  // 6,000.
  return months > 0 ? PartYearThreshold(months) : 0;
}
