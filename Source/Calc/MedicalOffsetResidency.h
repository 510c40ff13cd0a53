#pragma once
// The medical expenses offset follows the taxpayer's residency: only a resident can claim it.

// Resident: recomputes the offset (field 221) and, when a downloaded Medicare statement filled
// the medical expenses table (field 2455) that the user has not set aside (field 2576) and an
// offset results, marks the offset's screens for review. Non-resident: clears the offset and
// marks those screens reviewed.
void UpdateMedicalOffsetForResidency(bool resident);
