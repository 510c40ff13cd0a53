#pragma once
// Dates as the program writes them in fields: the short date format "dd/mm/yyyy".

#include <QDate>
#include <QString>

// The short date format of the program's texts.
inline constexpr const char* SHORT_DATE_FORMAT = "dd/mm/yyyy";
// The text of an empty date edit.
inline const QString BLANK_DATE_MASK = QStringLiteral("  /  /    ");

// Reads a date in the short date format: day, month and year separated by "/", day and month
// of one or two digits; a two-digit year is read with a century window of `twoDigitWindow`
// years before today's year (the year falls in the 100 years that start that many years back).
// An invalid QDate when the text is not such a date.
QDate ParseShortDate(const QString& text, int twoDigitWindow = 89);
// "dd/mm/yyyy".
QString FormatShortDate(const QDate& date);
