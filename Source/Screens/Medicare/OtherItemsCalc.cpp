/*
 * Works out three amounts: the interest credit on tax paid early, the income-year month of a date,
 * and the part-year tax-free threshold. EarlyPaymentCredit feeds each dated table row to
 * EarlyPaymentInterest, which splits the days over the quarterly rates, then rounds and filters
 * the total. For the threshold, month numbers from IncomeYearMonth go through
 * PartYearThresholdMonths to PartYearThreshold, with 0 meaning no month throughout.
 */
#include "OtherItemsCalc.h"

#include "DateText.h"
#include "TableLayouts.h"
#include "TableView.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
struct TQuarterRate {
  QDate first, last;
  double rate;  // percent a year
};
// The table runs one quarter past the income year because a payment made in June 2010 can earn
// interest until a due date in September. kLatestDue must stay equal to its last day.
const TQuarterRate kQuarters[] = {{{2009, 7, 1}, {2009, 9, 30}, 3.13},
                                  {{2009, 10, 1}, {2009, 12, 31}, 3.3},
                                  {{2010, 1, 1}, {2010, 3, 31}, 3.95},
                                  {{2010, 4, 1}, {2010, 6, 30}, 4.16},
                                  {{2010, 7, 1}, {2010, 9, 30}, 4.8}};
const QDate kYearStart(2009, 7, 1), kNextYearStart(2010, 7, 1), kLatestDue(2010, 9, 30);
}  // namespace

double EarlyPaymentInterest(const QDate& paid, const QDate& due, double amount) {
  if (!paid.isValid() || !due.isValid() || due > kLatestDue || paid.daysTo(due) <= 14) return 0;
  if (paid < kYearStart || paid >= kNextYearStart) return 0;
  double interest = 0;
  for (const TQuarterRate& q : kQuarters) {
    const QDate from = std::max(paid, q.first), to = std::min(due, q.last);
    if (to < from) continue;
    // Both end days count, and 36500 is 365 days times 100 for the percentage. 1000 paid on
    // 22/03/2010 and due on 21/04/2010 earns 10 days at 3.95 (1.08) and 21 days at 4.16 (2.39),
    // about 3.48.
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
  total = std::round(total * 100) / 100;
  // The 0.50 minimum applies to the rounded total of all rows, not to single payments.
  return total < 0.5 ? 0 : total;
}

QString EarlyPaymentCreditText(double credit) {
  if (credit == 0) return QStringLiteral("0.00");
  const QString text = QLocale(QLocale::English).toString(credit, 'f', 2);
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
    // Here residency ceased before it began again, so two spells are added: ceased in month 3 and
    // became in month 7 gives 13 - 7 + 3 = 9.
    return m >= 0 ? m : 13 - becameMonth + ceasedMonth;
  }
  return 0;
}

int PartYearThreshold(int months) { return std::min(6000, (months > 0 ? months : 12) * 500); }
