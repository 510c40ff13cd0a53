/*
 * Indexes each dated cost element by the ratio of two price indexes, then turns the growth and the
 * costs beyond the asset's cost into a reduction of the further adjustment. One unreadable date
 * ends the whole calculation with no result, so a caller must check the optional before using any
 * figure.
 */
#include "DepreciationIndexation.h"

#include "DateText.h"
#include "DeclineInValue.h"
#include "YearConstants.h"

#include <algorithm>
#include <cmath>

namespace {
// The date of a text, or an invalid date.
QDate DateOf(const QString& text) { return ParseShortDate(text.trimmed()); }
}  // namespace

std::optional<TIndexation> CalcIndexation(const TIndexationEntries& entries, QString& badDate) {
  badDate.clear();
  const QDate disposed = DateOf(entries.disposalDate);
  if (!disposed.isValid()) {
    badDate = entries.disposalDate.trimmed();
    return std::nullopt;
  }
  const double atDisposal = GetCPIIndex(disposed);
  TIndexation result;
  TMoneyUnits amounts, excluded, indexed;
  for (const TCostElement& e : entries.elements) {
    amounts += e.amount;
    excluded += e.excluded;
    TIndexedElement out;
    if (!e.date.trimmed().isEmpty()) {
      const QDate incurred = DateOf(e.date);
      if (!incurred.isValid()) {
        badDate = e.date.trimmed();
        return std::nullopt;
      }
      out.indexed = true;
      out.cpi = GetCPIIndex(incurred);
      // A quarter without an index gives no indexation.
      double factor = out.cpi > 0 ? atDisposal / out.cpi : 1.0;
      // Written as a negated test so that a NaN factor also becomes 1.
      if (!(factor >= 1.0)) factor = 1.0;
      out.factor = TMoneyUnits(RoundToInt(factor * 1000) * 10);
      // An exclusion larger than the amount leaves a base of 0, never a negative one.
      const TMoneyUnits base = e.amount - std::min(e.excluded, e.amount);
      out.amount = RoundQuotientDollars(static_cast<__int128>(base.Units()) * out.factor.Units(), UNITS_PER_DOLLAR);
      indexed += out.amount;
    }
    result.elements.push_back(out);
  }
  bool ok = false;
  double ratio = entries.ratioText.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(ratio)) ratio = 0;
  const TMoneyUnits other = amounts - excluded - entries.cost;
  const TMoneyUnits uplift = indexed - entries.cost - other;
  const auto share = [ratio](TMoneyUnits u) {
    return ToUnits(RoundEven(static_cast<double>(static_cast<long double>(FromUnits(u)) * ratio)));
  };
  // Each part is rounded on its own. Amounts of 12000, 500 excluded, cost 10000 and indexed 13800
  // give other 1500 and uplift 2300; at ratio 0.5 the reduction is 750 + 1150 = 1900.
  const TMoneyUnits reduction = share(other) + share(uplift);
  TMoneyUnits total = entries.further - reduction;
  if (total < TMoneyUnits()) total = ENTERED_ZERO_UNITS;
  result.reduction = entries.further < reduction ? entries.further : reduction;
  result.total = total;
  return result;
}
