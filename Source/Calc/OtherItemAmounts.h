#pragma once
// The amounts of the other items that their screens show and store: the credit for interest on
// early payments (C1) and the months of the part-year tax-free threshold (A2).

#include <QDate>
#include <QString>

class TTableView;

// The interest earned by one payment of amount made on `paid` and due on `due`: nothing unless
// it was made in the income year, more than 14 days before a due date no later than 30/09/2010;
// otherwise each day from payment to due date, both included, earns amount x the quarter's
// rate / 36500.
double EarlyPaymentInterest(const QDate& paid, const QDate& due, double amount);
// The credit of a table of early payments (list field 509 as a screen's table shows it): the
// rows' interest, rounded to cents; a total under 50 cents is none. A cell that does not convert
// counts as nothing.
double EarlyPaymentCredit(const TTableView& payments);
// The credit as shown and printed: "###,###,###.00", "0.00" for nothing.
QString EarlyPaymentCreditText(double credit);

// The month of a date counted within the income year: July 1 ... June 12; 0 for no date.
int IncomeYearMonth(const QDate& date);
// The months eligible for the part-year threshold from the months of becoming (B) and ceasing
// to be (C) a resident; 0 when none.
int PartYearThresholdMonths(int becameMonth, int ceasedMonth);
// The tax-free threshold shown for a number of months: 500 a month, 6000 for none or a full year.
int PartYearThreshold(int months);
// The part-year threshold the return claims at item A2: the threshold of the months held in
// field 123; 0 when no months are claimed (a full-year resident's threshold is no A2 claim).
int ClaimedPartYearThreshold();
