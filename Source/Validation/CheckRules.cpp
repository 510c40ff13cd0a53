/*
 * Builds checks that several sections put into their tables, either single ones or small groups in
 * a fixed order. Nothing is tested while they are built: each check keeps the field number, and
 * where needed a limit, and reads the field when RunChecks reaches it. The groups of amount and
 * item rules reuse the single checks defined further down, so a change to one of those reaches the
 * groups that use it.
 */
#include "CheckRules.h"

namespace checks {

namespace {
QString Q(const char* s) { return QString::fromUtf8(s); }
}  // namespace

std::vector<TCheck> NameRules(int row, int screen, int field) {
  // Captures the field number by value, and each check copies this lambda, because the checks
  // outlive this call and must read the text that is current when they run.
  const auto name = [field] { return GetFieldStr(field); };
  const TEntryPlace at{screen, field};
  return {
      Check(row, at, 5263, {}, [name] { return HasRepresentativeForm(name()); }),
      Check(row, at, 5269, {}, [name] { return IsDigitsAndBlanksOnly(name()); }),
      Check(row, at, 5270, {}, [name] { return HasRepeatedSeparator(name()); }),
      Check(row, at, 5271, {}, [name] { return HasSpacedHyphen(name()); }),
      Check(row, at, 5272, {}, [name] { return HasPersonalTitle(name()); }),
      Check(row, at, 5273, {}, [name] { return HasNameSuffix(name()); }),
  };
}

std::vector<TCheck> AmountRules(int row, int screen, int amount, int tax, const char* amountItem, const char* taxItem) {
  return {
      AboveLimit(row, screen, tax, CentsLimit, taxItem),
      AboveLimit(row, screen, amount, WholeDollarLimit, amountItem),
      NonDigit(row, screen, amount, amountItem),
      InvalidCents(row, screen, tax, taxItem),
  };
}

std::vector<TCheck> ItemRules(int row, int screen, int amount, const char* item) {
  return {AboveLimit(row, screen, amount, WholeDollarLimit, item), NonDigit(row, screen, amount, item)};
}

TCheck LossLength(int row, int screen, int field, const char* item) {
  return Check(row, screen, 5107, Q(item), [field] {
    const double v = Val(field);
    // The bounds differ by sign and are themselves allowed: -99999999 passes and -100000000 fires.
    return v > 9999999999.0 || v < -99999999.0;
  });
}

TCheck LossNotWhole(int row, int screen, int field, const char* item) {
  return Check(row, screen, 5138, Q(item), [field] { return IsNotInteger(Text(field)); });
}

TCheck AboveLimit(int row, int screen, int field, double limit, const char* item) {
  return Check(row, screen, 5107, Q(item), [field, limit] { return Val(field) > limit; });
}

TCheck NonDigit(int row, int screen, int field, const char* item) {
  return Check(row, screen, 5122, Q(item), [field] { return HasNonDigit(Text(field)); });
}

TCheck InvalidCents(int row, int screen, int field, const char* item) {
  return Check(row, screen, 5136, Q(item), [field] { return IsInvalidAmountText(Text(field)); });
}

}  // namespace checks
