/*
 * Picks an offset test by field number and asks it anew on each call.
 */
#include "ExcludedAnswers.h"

#include "DependantOffsets.h"
#include "OffsetAmounts.h"

bool AnswerExcluded(int field) {
  switch (field) {
    case 103:
    case 853:
    // Negated: this test answers eligibility, the one below exclusion.
    case 1311: return !IsSeniorOffsetEligible();
    case 222:
    case 480:
    case 481:
    case 482:
    case 483: return ParentOffsetExcluded();
    default: return false;
  }
}
