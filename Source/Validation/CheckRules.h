#pragma once
// Tests and groups of checks that several sections share: field tests in the terms the check
// tables use (filled, longer than, not a whole number, ...), the name rules, the amount rules of
// an income item and the item rules of a deduction.

#include "CheckTable.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ValidationPredicates.h"

#include <cmath>

namespace checks {

inline bool Filled(int field) { return FieldNotEmpty(field); }
inline bool Empty(int field) { return FieldEmpty(field); }
inline bool AnyFilled(std::initializer_list<int> fields) {
  for (int f : fields)
    if (FieldNotEmpty(f)) return true;
  return false;
}
inline bool AllEmpty(std::initializer_list<int> fields) { return !AnyFilled(fields); }
inline bool AnyPositive(std::initializer_list<int> fields) {
  for (int f : fields)
    if (FieldPositive(f)) return true;
  return false;
}
inline bool Longer(int field, int maxLen) { return FieldTextLongerThan(field, maxLen, false); }
inline QString Text(int field) { return GetFieldAsText(field); }
// The amount as stored (an entered zero reads 0.0011).
inline double Val(int field) { return GetFieldVal(field); }
// The amount with an entered zero read as 0.
inline double Amount(int field) { return GetFieldVal(field, true); }
inline int64_t Rounded(int field) { return static_cast<int64_t>(std::llround(GetFieldVal(field))); }
// A filled field whose display text, blanks removed, is not all digits.
inline bool NotWholeNumber(int field) { return FieldNotEmpty(field) && !IsDigitsOnly(GetFieldAsText(field)); }
inline bool BadNameChars(int field) { return HasInvalidRestrictedNameChars(GetFieldStr(field)); }
inline bool HoldsDate(int field) { return !InvalidDate(GetFieldStr(field)); }

// Name rules N1 to N6 on the text of a name field, each at the screen given, with no item; the
// screen shows the name's box, and each leads there.
std::vector<TCheck> NameRules(int row, int screen, int field);
// Amount rules R1 to R4 on a whole-dollar amount A and a dollars-and-cents tax amount T.
std::vector<TCheck> AmountRules(int row, int screen, int amount, int tax, const char* amountItem, const char* taxItem);
// Item rules I1 and I2 on a deduction amount.
std::vector<TCheck> ItemRules(int row, int screen, int amount, const char* item);
// Rule L1 (length of an amount that may be a loss) and rule L2 (not a whole number).
TCheck LossLength(int row, int screen, int field, const char* item);
TCheck LossNotWhole(int row, int screen, int field, const char* item);
// "Above" rules on amounts: 5107 when the field is above the limit.
TCheck AboveLimit(int row, int screen, int field, double limit, const char* item);
TCheck NonDigit(int row, int screen, int field, const char* item);      // 5122
TCheck InvalidCents(int row, int screen, int field, const char* item);  // 5136

// Upper limits of the lodgment format.
constexpr double WholeDollarLimit = 99999999;
constexpr double CentsLimit = 99999999.99;

}  // namespace checks
