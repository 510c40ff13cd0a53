#include "DateText.h"

#include "Clock.h"

#include <QStringList>

QDate ParseShortDate(const QString& text, int twoDigitWindow) {
  const QStringList parts = text.trimmed().split(QChar('/'));
  if (parts.size() != 3) return {};
  bool okD = false, okM = false, okY = false;
  const QString d = parts[0].trimmed(), m = parts[1].trimmed(), y = parts[2].trimmed();
  if (d.isEmpty() || d.size() > 2 || m.isEmpty() || m.size() > 2 || y.isEmpty() || y.size() > 4) return {};
  const int day = d.toInt(&okD), month = m.toInt(&okM);
  int year = y.toInt(&okY);
  if (!okD || !okM || !okY || year < 0) return {};
  if (y.size() <= 2) {
    const int start = Today().year() - twoDigitWindow;
    const int century = start - start % 100;
    year += century;
    if (year < start) year += 100;
  }
  const QDate date(year, month, day);
  return date.isValid() ? date : QDate();
}

QString FormatShortDate(const QDate& date) {
  if (!date.isValid()) return {};
  return QStringLiteral("%1/%2/%3")
      .arg(date.day(), 2, 10, QChar('0'))
      .arg(date.month(), 2, 10, QChar('0'))
      .arg(date.year(), 4, 10, QChar('0'));
}
