#pragma once
// Worksheet totals: every worksheet of one kind is loaded into the window fields in turn and
// the return fields that total them are rewritten.

// Set by the second list of depreciating assets (kind 12) once a worksheet with an amount is
// met; read by the capital allowances schedule.
extern bool DepreciationPresent;
// Puts the totals' working state (DepreciationPresent) back to its start-up value.
void ResetTotalsState();

// Recomputes the totals of one worksheet kind. The window fields are blank afterwards.
void RecalcWorksheetTotals(int kind);
