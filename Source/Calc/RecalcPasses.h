#pragma once
// The passes of the derived-field recalculation (RecalcDerivedFields.h). A pass that changes a
// carried total is repeated; a repeated pass runs only the steps the carried totals reach.

// The passes the last recalculation ran: whole passes, and repeated passes reduced to the steps
// that the carried totals reach.
struct TRecalcPasses {
  int whole = 0;
  int reduced = 0;
};
TRecalcPasses LastRecalcPasses();

// The recalculation with every pass whole, as it ran before repeated passes were reduced:
// RecalcDerivedFields leaves every field of the store as this does.
void RecalcDerivedFieldsWholePasses();
