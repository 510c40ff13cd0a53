// Section checks not written yet: each adds nothing to the error list.
#include "SectionChecks.h"

void CheckPersonalDetails() {}
void CheckIncome() {}
void CheckDeductions() {}
