#include "DecimalReader.h"

#include <charconv>
#include <system_error>

double ReadDecimal(QStringView text, bool* ok) {
  // An optional minus sign, digits, and a decimal point followed by digits: the nearest double,
  // as both readers give it.
  char digits[32];
  const qsizetype n = text.size();
  bool plain = n > 0 && n < qsizetype(sizeof digits);
  qsizetype point = -1;
  for (qsizetype i = 0; plain && i < n; ++i) {
    const char16_t c = text.at(i).unicode();
    if (c == '.' && point < 0)
      point = i;
    else
      plain = (c >= '0' && c <= '9') || (c == '-' && i == 0);
    digits[i] = static_cast<char>(c);
  }
  const qsizetype first = n > 0 && digits[0] == '-' ? 1 : 0;
  if (plain && point != first && point != n - 1) {
    double v = 0;
    const auto [end, error] = std::from_chars(digits, digits + n, v);
    if (error == std::errc() && end == digits + n) {
      if (ok) *ok = true;
      return v;
    }
  }
  return text.toDouble(ok);
}
