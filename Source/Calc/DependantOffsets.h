#pragma once
// Offsets for dependants (spouse, child-housekeeper, housekeeper) and their codes, the family
// income limit that takes them away, and the zone or overseas forces offset, which grows with
// the dependant offsets the taxpayer would be entitled to.

// The family income limit of the dependant offsets.
constexpr double FAMILY_INCOME_LIMIT = 150000;

// Writes 469, 473, 477, 99, 273 and 97; does nothing when field 2753 is checked.
void CalcDependantOffsets();
// Writes 100 and 97 from the three offsets.
void SetDependantCodes();
// With a spouse entered, the family's adjusted taxable income, else the taxpayer's own, is
// above the limit.
bool ExceedsFamilyIncomeLimit(bool useEnteredShare);
// Takes away the offsets the family income limit excludes. The answers the user entered stay
// in place; the computed offsets are set to nothing and the calculation treats the excluded
// claims as not made.
void ApplyFamilyIncomeLimit();
// The parent or invalid relative offset (222, with its table 480 to 483) is above the family
// income limit and not held by field 2751: it stays as entered and counts as not claimed.
bool ParentOffsetExcluded();
// 464 and 273 := the spouse's share of adjusted taxable income (entered share allowed).
void SetSpouseATIShareFields();
// Field 2441: the display texts of 99 and 100.
void BuildDependantCodeList();
// The notional dependant offsets (writes 855, 854, 891, 892, 101).
double CalcRelevantRebateAmount();
// Writes 857, 858, 859 and 220; does nothing when field 2752 is checked.
void CalcZoneOffset();
