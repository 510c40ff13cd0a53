/*
 * Keeps one working state for the whole program; a reset assigns new defaults in place, so
 * references already handed out stay valid.
 */
#include "TaxCalcState.h"

namespace {
TTaxCalcState g_state;
}

TTaxCalcState& TaxCalcState() { return g_state; }
void ResetTaxCalcState() { g_state = TTaxCalcState{}; }

bool SeniorOffsetApplies() { return g_state.SeniorOffsetFlag; }
bool PensionerOffsetApplies() { return g_state.PensionerOffsetFlag; }
bool SpouseIsSenior() { return g_state.SpouseSeniorFlag; }
