/*
 * Holds the one shared set of replaceable services, built with empty slots on first use.
 */
#include "ControlSeams.h"

#include "ProgramHooks.h"

TControlSeams& ControlSeams() {
  static TControlSeams seams;
  return seams;
}
const TProgramHookRegistration kControlSeams("ControlSeams",
                                             "the desktop's opener and beep serve until the program installs its own");
