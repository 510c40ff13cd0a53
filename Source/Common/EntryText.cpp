#include "EntryText.h"

#include "DecimalReader.h"
#include "FieldStore.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool TCharSet::AllIn(const QString& text) const {
  for (QChar c : text)
    if (!Contains(c)) return false;
  return true;
}

QString TCharSet::Keep(const QString& text) const {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (Contains(c)) out += c;
  return out;
}

std::optional<TCharSet> ParseCharSet(const QString& text) {
  TCharSet set;
  qsizetype pos = 0;
  const qsizetype n = text.size();
  while (pos < n) {
    if (text[pos] == QChar(',')) {
      // The comma as an item of its own, or the start of a range from the comma.
      if (pos + 3 < n && text.mid(pos + 1, 2) == QLatin1String("..")) {
        set.AddRange(QChar(','), text[pos + 3]);
        pos += 4;
      } else {
        set.Add(QChar(','));
        pos += 1;
      }
    } else {
      qsizetype end = text.indexOf(QChar(','), pos);
      if (end < 0) end = n;
      const QString item = text.mid(pos, end - pos);
      if (item.size() == 1) {
        set.Add(item[0]);
      } else if (item.size() == 4 && item.mid(1, 2) == QLatin1String("..")) {
        set.AddRange(item[0], item[3]);
      } else {
        return std::nullopt;
      }
      pos = end;
    }
    // Items are separated by one ",".
    if (pos < n) {
      if (text[pos] != QChar(',')) return std::nullopt;
      ++pos;
    }
  }
  return set;
}

std::optional<double> ReadNumber(const QString& text) {
  // A plain decimal is read straight from its characters; any other text (group separators
  // among them) by the C locale.
  bool ok = false;
  const QString trimmed = text.trimmed();
  double v = ReadDecimal(trimmed, &ok);
  if (!ok) v = QLocale::c().toDouble(trimmed, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

QString InsertDateSeparators(const QString& text) {
  if (text.size() != 6 && text.size() != 8) return text;
  for (QChar c : text)
    if (!c.isDigit()) return text;
  return text.left(2) + DateSeparator + text.mid(2, 2) + DateSeparator + text.mid(4);
}

namespace {
// Day, month and year of a text in the form of a typed date, the year as typed; no value for
// another form.
struct TDateParts {
  int day, month, year;
  bool shortYear;
};
std::optional<TDateParts> EntryDateParts(const QString& text) {
  const QStringList parts = text.trimmed().split(DateSeparator);
  if (parts.size() != 3) return std::nullopt;
  int values[3];
  for (int i = 0; i < 3; ++i) {
    const QString& p = parts[i];
    if (p.isEmpty() || p.size() > 4) return std::nullopt;
    for (QChar c : p)
      if (c.unicode() < '0' || c.unicode() > '9') return std::nullopt;
    values[i] = p.toInt();
  }
  if (parts[0].size() > 2 || parts[1].size() > 2) return std::nullopt;
  return TDateParts{values[0], values[1], values[2], parts[2].size() <= 2};
}
}  // namespace

bool HasEntryDateForm(const QString& text) { return EntryDateParts(text).has_value(); }

std::optional<QDate> ReadEntryDate(const QString& text, const QDate& today) {
  const auto parts = EntryDateParts(text);
  if (!parts) return std::nullopt;
  int year = parts->year;
  if (parts->shortYear) {
    const int thisYear = today.year();
    year = thisYear - thisYear % 100 + year;
    if (year > thisYear) year -= 100;
  }
  const QDate d(year, parts->month, parts->day);
  if (!d.isValid()) return std::nullopt;
  return d;
}

double RoundDecimalPlaces(double value, int decimals) {
  return ReadNumber(FormatFixed(value, decimals)).value_or(value);
}

namespace {
// The first carriage return or line feed of the text, or its end. The usual text has none, and a
// stored download is a line of some megabytes: eight characters are compared at once where the
// processor can, thirty-two at a time through a long line.
const char16_t* FirstLineBreak(const char16_t* p, const char16_t* end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi16('\r'), lf = _mm_set1_epi16('\n');
  const auto breaks = [&](const char16_t* at) {
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return _mm_or_si128(_mm_cmpeq_epi16(chars, cr), _mm_cmpeq_epi16(chars, lf));
  };
  for (; end - p >= 32; p += 32)
    if (_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(breaks(p), breaks(p + 8)), _mm_or_si128(breaks(p + 16), breaks(p + 24)))))
      break;
  for (; end - p >= 8; p += 8)
    if (_mm_movemask_epi8(breaks(p))) break;
#endif
  while (p != end && *p != u'\r' && *p != u'\n') ++p;
  return p;
}
}  // namespace

QString OneLineText(const QString& text) {
  const char16_t* begin = reinterpret_cast<const char16_t*>(text.constData());
  if (FirstLineBreak(begin, begin + text.size()) == begin + text.size()) return text;
  QString line;
  line.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
      line += QLatin1Char(' ');
    } else {
      line += c;
    }
  }
  return line;
}
