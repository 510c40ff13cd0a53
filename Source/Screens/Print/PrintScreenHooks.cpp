/*
 * Gives the lodgment screens a callback that prints the non-lodgment advice.
 */
#include "PrintScreenHooks.h"

#include "Lodge/LodgeScreens.h"
#include "PrintService.h"

void InstallPrintScreenHooks() {
  NonLodgmentAdvicePrinter() = [] { PrintNonLodgmentAdvice(); };
}
