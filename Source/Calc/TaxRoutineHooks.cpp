/*
 * Holds one set of callbacks and forwards each Hook call to it through Need, so a routine must be
 * installed before its first use.
 */
#include "TaxRoutineHooks.h"

#include <stdexcept>

namespace {
TTaxRoutineHooks g_hooks;

template <typename F>
const F& Need(const F& f, const char* name) {
  if (!f) throw std::logic_error(std::string("tax routine not installed: ") + name);
  return f;
}
}  // namespace

// Replaces the whole set, so a callback left empty becomes uninstalled.
void InstallTaxRoutineHooks(TTaxRoutineHooks hooks) { g_hooks = std::move(hooks); }
const TTaxRoutineHooks& TaxRoutineHooks() { return g_hooks; }

double HookTaxWithMinorRules(double income) {
  return Need(g_hooks.CalcTaxWithMinorRules, "CalcTaxWithMinorRules")(income);
}
double HookMedicareForIncome(double levyIncome, double zeroRateLumpSum, double daysNotLiable) {
  return Need(g_hooks.MedicareForIncome, "CalcMedicareForIncome")(levyIncome, zeroRateLumpSum, daysNotLiable);
}
double HookSurchargeDaysNotLiable(double income) {
  return Need(g_hooks.CalcSurchargeDaysNotLiable, "CalcSurchargeDaysNotLiable")(income);
}
// A reference, so assigning to the result changes the working state itself.
double& HookZeroRateLumpSum() { return Need(g_hooks.ZeroRateLumpSum, "ZeroRateLumpSum")(); }
