#include "CalcUnits.h"

#include <QString>

namespace CalcUnits {

double RoundDecimals(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  // Written as fixed-point text of width 20 and read back.
  const QString text = QStringLiteral("%1").arg(x, 20, 'f', decimals);
  return text.trimmed().toDouble();
}

}  // namespace CalcUnits

namespace CalcUnits {
int64_t SumFieldUnits(std::initializer_list<int> fields) {
  int64_t total = 0;
  for (int f : fields) total += FieldUnits(f);
  return total;
}
}  // namespace CalcUnits
