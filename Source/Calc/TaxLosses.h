#pragma once
// Primary production (PP) and non-primary production (NPP) losses of earlier income years:
// how much is deducted this year and how much is carried forward, in the six-row calculation
// table of the losses screen (list field 1313), and the result fields 208, 209, 1323, 1324,
// 2040, 2041 and 2042.

#include "QivoGrid.h"

// Rows and columns of the calculation table.
enum TLossRow { lrLosses = 0, lrEntered = 1, lrAvailable = 2, lrUnused = 3, lrDeducted = 4, lrCarriedForward = 5 };
enum TLossColumn { lcEmpty = 0, lcMaximum = 1, lcPP = 2, lcNPP = 3 };

// Flag False recomputes the whole table; True redoes only the split after the maximum to be
// applied (row 4) changed.
void CalcTaxLossesOfEarlierYears(bool flag);
// Rows 4 and 5 of the calculation table (CalculationsGrid5102) from rows 2 and the maximum of row 4.
void SplitLossesByMaximum(TQivoGrid& table);
