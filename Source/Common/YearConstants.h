#pragma once
// The income year this program is built for (1 July 2009 to 30 June 2010) and every date,
// age limit and year-dependent number that more than one place needs.

#include <QDate>
#include <QString>

constexpr int TAX_YEAR = 2010;  // the year the income year ends in
constexpr int INCOME_YEAR_START = TAX_YEAR - 1;

// The income-year start and end as texts (dd/mm/yyyy).
QString IncomeYearStartText();  // "01/07/2009"
QString IncomeYearEndText();    // "30/06/2010"

// A date as "dd/mm/yyyy"; the empty text for a null date.
QString DateToText(const QDate& date);

// Cut-off dates.
QDate GetDVRateChangeDate();
QDate GetCGTResidencyThresholdDate();
QDate GetCGTShortTermResidentDate();
QDate GetDate01Jul1955();
QDate GetDate31May1934();
QDate GetDate30Jun1955();
QDate GetDate01Jul1950();
QDate GetDate30Jun1950();
QDate GetDate01Jul1949();
QDate GetDate30Jun1949();
QDate GetDate21Sep1999();
QDate GetMAWTOBirthDate();
QDate GetHELPStatementDate();
QDate GetHELPRecordsDate();
QDate GetDate30Jun2011();

// Quarter and year texts, dd/mm/yyyy.
QString GetYearStartText();
QString GetQuarter2StartText();
QString GetQuarter3StartText();
QString GetQuarter4StartText();
QString GetNextYearStartText();
QString GetNextYearQuarter1EndText();
// A taxpayer born after this date is under 18 on the last day of the income year.
QString GetAge18BirthDateText();

// The largest offset amount accepted at item T1.
int GetMaxT1Amount();
// The settings key of the recent-files list.
QString GetMRUListKey();

// The price index of the date's quarter, for indexing the cost of capital assets. Dates
// before 1985 give 71.3; January to June 1985 have no index and give 0, which callers
// replace by their own default; every date from July 1999 on gives 123.4.
double GetCPIIndex(const QDate& date);
