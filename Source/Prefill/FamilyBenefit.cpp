#include "FamilyBenefit.h"

#include "FieldStore.h"
#include "PrefillSections.h"

using namespace prefill;

void TFTBPrefill::ApplyToReturn() {
  if (ResponseData(Response)) SetFieldUnchecked(2342);  // the family benefit's entitlement-claimed mark
}
