#include "DateText.h"

#include "Clock.h"

#include <QStringList>
#include <optional>

namespace {
int FullYear(int year, int digits, int twoDigitWindow) {
  if (digits > 2) return year;
  const int start = Today().year() - twoDigitWindow;
  const int century = start - start % 100;
  year += century;
  if (year < start) year += 100;
  return year;
}

// The usual text, ASCII digits and slashes only ("01/04/2010"), read without making texts of its
// parts; nothing when the text holds any other character (spaces, signs, other digits), which the
// general reading below handles.
std::optional<QDate> ParsePlainShortDate(const QString& text, int twoDigitWindow) {
  int values[3] = {0, 0, 0}, digits[3] = {0, 0, 0};
  int part = 0;
  for (const QChar c : text) {
    if (c == u'/') {
      if (++part > 2) part = 3;  // too many parts: a date of no kind, whatever else follows
      continue;
    }
    if (c < u'0' || c > u'9') return std::nullopt;
    if (part > 2) continue;
    if (++digits[part] <= 9) values[part] = values[part] * 10 + (c.unicode() - u'0');
  }
  if (part != 2 || digits[0] == 0 || digits[0] > 2 || digits[1] == 0 || digits[1] > 2 || digits[2] == 0 ||
      digits[2] > 4)
    return QDate();
  const QDate date(FullYear(values[2], digits[2], twoDigitWindow), values[1], values[0]);
  return date.isValid() ? date : QDate();
}
}  // namespace

QDate ParseShortDate(const QString& text, int twoDigitWindow) {
  if (const std::optional<QDate> plain = ParsePlainShortDate(text, twoDigitWindow)) return *plain;
  const QStringList parts = text.trimmed().split(QChar('/'));
  if (parts.size() != 3) return {};
  bool okD = false, okM = false, okY = false;
  const QString d = parts[0].trimmed(), m = parts[1].trimmed(), y = parts[2].trimmed();
  if (d.isEmpty() || d.size() > 2 || m.isEmpty() || m.size() > 2 || y.isEmpty() || y.size() > 4) return {};
  const int day = d.toInt(&okD), month = m.toInt(&okM);
  int year = y.toInt(&okY);
  if (!okD || !okM || !okY || year < 0) return {};
  const QDate date(FullYear(year, static_cast<int>(y.size()), twoDigitWindow), month, day);
  return date.isValid() ? date : QDate();
}

QString FormatShortDate(const QDate& date) {
  if (!date.isValid()) return {};
  int year = 0, month = 0, day = 0;
  date.getDate(&year, &month, &day);
  // A year of four digits: the ten characters written straight in (the family profiles write a
  // date for every period of every dependant).
  if (year >= 1 && year <= 9999) {
    const auto digit = [](int n) { return QChar(u'0' + n); };
    const QChar text[10] = {digit(day / 10),       digit(day % 10), QChar(u'/'),        digit(month / 10),
                            digit(month % 10),     QChar(u'/'),     digit(year / 1000), digit(year / 100 % 10),
                            digit(year / 10 % 10), digit(year % 10)};
    return QString(text, 10);
  }
  return QStringLiteral("%1/%2/%3")
      .arg(date.day(), 2, 10, QChar('0'))
      .arg(date.month(), 2, 10, QChar('0'))
      .arg(date.year(), 4, 10, QChar('0'));
}
