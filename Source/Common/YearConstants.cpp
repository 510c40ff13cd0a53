/*
 * Answers the program's questions about its income year from constants, so calls need no set-up
 * and may come in any order. The quarter and year texts are counted in months from one start date
 * and formatted as dd/mm/yyyy. The price index comes from a table by year and quarter, with dates
 * outside the table brought to a fixed entry.
 */
#include "YearConstants.h"

#include "DateText.h"

namespace {
const QDate kYearStart(INCOME_YEAR_START, 7, 1);

// Index by year (1985..1999) and quarter (January-March first); 0 means no index.
constexpr double kIndex[15][4] = {
    {0, 0, 71.3, 72.7},           {74.4, 75.6, 77.6, 79.8},     {81.4, 82.6, 84.0, 85.5},
    {87.0, 88.5, 90.2, 92.0},     {92.9, 95.2, 97.4, 99.2},     {100.9, 102.5, 103.3, 106.0},
    {105.8, 106.0, 106.6, 107.6}, {107.6, 107.3, 107.4, 107.9}, {108.9, 109.3, 109.8, 110.0},
    {110.4, 111.2, 111.9, 112.8}, {114.7, 116.2, 117.6, 118.5}, {119.0, 119.8, 120.1, 120.3},
    {120.5, 120.2, 119.7, 120.0}, {120.3, 121.0, 121.3, 121.9}, {121.8, 122.3, 123.4, 124.1},
};
constexpr int kFirstIndexYear = 1985;
constexpr int kLastIndexYear = 1999;
}  // namespace

// Written out rather than derived from TAX_YEAR, so a change of year must be made here and in the
// end text too.
QString IncomeYearStartText() { return QStringLiteral("01/07/2009"); }
QString IncomeYearEndText() { return QStringLiteral("30/06/2010"); }

QString DateToText(const QDate& date) { return FormatShortDate(date); }

QDate GetDVRateChangeDate() { return QDate(2006, 5, 9); }
QDate GetCGTResidencyThresholdDate() { return QDate(2006, 12, 12); }
QDate GetCGTShortTermResidentDate() { return QDate(2006, 4, 6); }
QDate GetDate01Jul1955() { return QDate(1955, 7, 1); }
QDate GetDate31May1934() { return QDate(1934, 5, 31); }
QDate GetDate30Jun1955() { return QDate(1955, 6, 30); }
QDate GetDate01Jul1950() { return QDate(1950, 7, 1); }
QDate GetDate30Jun1950() { return QDate(1950, 6, 30); }
QDate GetDate01Jul1949() { return QDate(1949, 7, 1); }
QDate GetDate30Jun1949() { return QDate(1949, 6, 30); }
QDate GetDate21Sep1999() { return QDate(1999, 9, 21); }
QDate GetMAWTOBirthDate() { return QDate(1955, 6, 30); }
QDate GetHELPStatementDate() { return QDate(2010, 6, 1); }
QDate GetHELPRecordsDate() { return QDate(2010, 5, 31); }
QDate GetDate30Jun2011() { return QDate(2011, 6, 30); }

QString GetYearStartText() { return DateToText(kYearStart); }
QString GetQuarter2StartText() { return DateToText(kYearStart.addMonths(3)); }
QString GetQuarter3StartText() { return DateToText(kYearStart.addMonths(6)); }
QString GetQuarter4StartText() { return DateToText(kYearStart.addMonths(9)); }
QString GetNextYearStartText() { return DateToText(kYearStart.addMonths(12)); }
// Fifteen months on is 1 October 2010; the day taken off gives 30/09/2010.
QString GetNextYearQuarter1EndText() { return DateToText(kYearStart.addMonths(15).addDays(-1)); }
// 30 June 2010 less 18 years gives 30/06/1992.
QString GetAge18BirthDateText() { return DateToText(QDate(TAX_YEAR, 6, 30).addYears(-18)); }

int GetMaxT1Amount() { return 2243; }

QString GetMRUListKey() { return QStringLiteral("\\Software\\ZRV\\qivo%1\\MRUList").arg(TAX_YEAR); }

double GetCPIIndex(const QDate& date) {
  int year = date.year();
  // A null date has year 0 and so also gets 71.3.
  if (year < kFirstIndexYear) return 71.3;
  int quarter;
  if (year > kLastIndexYear) {
    year = kLastIndexYear;
    quarter = 3;
  } else {
    // Integer division maps months 1-3 to 1 and 10-12 to 4: May gives 7 / 3 = 2.
    quarter = (date.month() + 2) / 3;
    // Holds October to December 1999 at the September quarter's 123.4, so the table's last figure,
    // 124.1, is never returned.
    if (year == kLastIndexYear && quarter > 3) quarter = 3;
  }
  return kIndex[year - kFirstIndexYear][quarter - 1];
}
