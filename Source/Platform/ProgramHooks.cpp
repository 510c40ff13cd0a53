/*
 * Gathers the seams' registrations into one list, in the order their constructors run.
 */
#include "ProgramHooks.h"

namespace {
std::vector<TProgramHook>& Registry() {
  // Made at the first call, so that a namespace-scope registration in another source file finds it
  // ready.
  static std::vector<TProgramHook> hooks;
  return hooks;
}
}  // namespace

TProgramHookRegistration::TProgramHookRegistration(const char* setter, std::function<bool()> installed) {
  Registry().push_back({QString::fromLatin1(setter), std::move(installed), {}});
}

TProgramHookRegistration::TProgramHookRegistration(const char* setter, const char* whyOptional) {
  Registry().push_back({QString::fromLatin1(setter), {}, QString::fromLatin1(whyOptional)});
}

const std::vector<TProgramHook>& ProgramHooks() { return Registry(); }
