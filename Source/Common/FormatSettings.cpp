/*
 * Keeps one set of format settings for the whole program and formats amounts with it.
 * ApplyFixedFormatSettings replaces the entire set, so ApplyMainWindowFormatSettings must run
 * after it or its changes are lost. FormatDayMonthYear does not read the set; it uses its own
 * English locale.
 */
#include "FormatSettings.h"

#include "FieldStore.h"

#include <algorithm>
#include <cmath>

namespace {
TFormatSettings& Settings() {
  static TFormatSettings s;
  return s;
}

// Expects digits only, since a sign would be counted as a digit. For "1234567" separators go in
// before positions 1 and 4, giving 1, 234 and 567.
QString GroupThousands(const QString& whole, QChar separator) {
  QString out;
  const int n = whole.size();
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += whole.at(i);
  }
  return out;
}
}  // namespace

void ApplyFixedFormatSettings() {
  TFormatSettings s;
  s.longMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                      "July",    "August",   "September", "October", "November", "December"};
  s.longDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (const QString& m : s.longMonthNames) s.shortMonthNames << m.left(3);
  for (const QString& d : s.longDayNames) s.shortDayNames << d.left(3);
  Settings() = s;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::Australia));
}

void ApplyMainWindowFormatSettings() {
  TFormatSettings& s = Settings();
  s.twoDigitYearCenturyWindow = 89;
  s.shortDateFormat = QStringLiteral("dd/MM/yyyy");
  s.dateSeparator = QLatin1Char('/');
  s.decimalSeparator = QLatin1Char('.');
}

const TFormatSettings& FormatSettings() { return Settings(); }

QString FormatMoney(double value, int decimals) {
  const TFormatSettings& s = Settings();
  QString text = FormatFixed(std::fabs(value), decimals);
  const int point = text.indexOf(QLatin1Char('.'));
  QString whole = point < 0 ? text : text.left(point);
  QString fraction = point < 0 ? QString() : s.decimalSeparator + text.mid(point + 1);
  QString amount = s.currencyString + GroupThousands(whole, s.thousandSeparator) + fraction;
  // The sign is judged on the rounded digits, so -0.004 at two decimals shows as zero without a
  // minus. Otherwise the minus goes before the currency string.
  const bool negative =
      value < 0 && std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= '1' && c <= '9'; });
  return negative ? QLatin1Char('-') + amount : amount;
}

QString FormatDayMonthYear(const QDate& date) {
  if (!date.isValid()) return {};
  return QLocale(QLocale::English, QLocale::Australia).toString(date, QStringLiteral("d MMMM yyyy"));
}
