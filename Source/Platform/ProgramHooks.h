#pragma once
// The seams through which a lower layer calls a higher one: hooks, handlers and hosts that the
// program's wiring installs at start-up. Each seam registers itself beside its setter, either
// with a test of whether it is installed (the program must install it) or with the reason the
// program may leave it empty. A test over the program's real wiring walks this list, so that a
// seam the wiring forgets is found.

#include <QString>
#include <functional>
#include <vector>

struct TProgramHook {
  QString setter;                   // how it is installed, e.g. "SetSpouseRecalculation"
  std::function<bool()> installed;  // empty for a seam the program may leave empty
  QString whyOptional;
};

// Registers a seam; a namespace-scope object of this type beside the setter does it.
class TProgramHookRegistration {
 public:
  // A seam the program's wiring must fill.
  TProgramHookRegistration(const char* setter, std::function<bool()> installed);
  // A seam the program may leave empty, and why.
  TProgramHookRegistration(const char* setter, const char* whyOptional);
};

const std::vector<TProgramHook>& ProgramHooks();
