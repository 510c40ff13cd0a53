#pragma once
// The program's fixed number, money and date formats. They are set once at start-up and do
// not follow the user's system settings, so every conversion reads and writes the same way.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

struct TFormatSettings {
  QString currencyString = QStringLiteral("$");
  int currencyFormat = 0;  // symbol before the amount, no blank: $1
  int negCurrFormat = 1;   // minus before the symbol: -$1
  QChar thousandSeparator = QLatin1Char(',');
  QChar decimalSeparator = QLatin1Char('.');
  int currencyDecimals = 2;
  QChar dateSeparator = QLatin1Char('/');
  QString shortDateFormat = QStringLiteral("d/MM/yyyy");
  QString longDateFormat = QStringLiteral("dddd, d MMMM yyyy");
  QChar timeSeparator = QLatin1Char(':');
  QString timeAMString = QStringLiteral("AM");
  QString timePMString = QStringLiteral("PM");
  QString shortTimeFormat = QStringLiteral("h:mm tt");
  QString longTimeFormat = QStringLiteral("h:mm:ss tt");
  QStringList longMonthNames, shortMonthNames, longDayNames, shortDayNames;  // day names Sunday first
  int localeId = 3081;
  int twoDigitYearCenturyWindow = 50;
  QChar listSeparator = QLatin1Char(',');
};

// Sets the fixed format settings (and the matching default locale of the process).
void ApplyFixedFormatSettings();
// The main window's settings, in force from its creation to the end of the run: dates
// "dd/MM/yyyy" with the separator "/", two-digit years in the 100 years that start 89 years
// before this one, the decimal separator ".".
void ApplyMainWindowFormatSettings();
const TFormatSettings& FormatSettings();

// Money with the currency symbol and thousands separators: "%m" (two decimals) and "%.0m"
// (no decimals) of the program's format strings. Halves round away from zero.
QString FormatMoney(double value, int decimals);
// A date as "d mmmm yyyy" with English month names: "1 June 2010".
QString FormatDayMonthYear(const QDate& date);
