#pragma once
// The capital-gains answers that follow from the managed-fund and capital-gains totals: the
// event question (170/171), the forestry scheme question, the net capital gain 174 and the
// total current year capital gains 169.

#include "NullableBoolean.h"

// The forestry managed investment scheme event question: No box 2449, Yes box 2427.
const TNullableBoolean& GetFMISEventAnswer();

void UpdateCGTEventAnswer();
void UpdateNetCapitalGain();
void UpdateTotalCurrentYearCapitalGains();
