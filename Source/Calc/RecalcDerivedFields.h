#pragma once
// The derived-field recalculation: every derived and total field of the return recomputed from
// the entered fields, in one fixed order. It reads and writes only the field store, shows
// nothing and may run at any time; a second run over an unchanged return changes nothing.

void RecalcDerivedFields();

// Clears the codes this recalculation derives when their amounts are negligible, and every
// code field that holds a single blank.
void ClearEmptyCodes();
