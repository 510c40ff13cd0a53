#pragma once
// The lines of the tax estimate as the estimate screen and the printed tax calculation show
// them: one caption and one result field a line, in order, and the text of each figure as the
// last estimate left it. Both read these, so the screen and the printout agree to the cent.

#include "Money.h"

#include <QString>
#include <cstdint>
#include <vector>

struct TEstimateLine {
  enum TStyle : uint8_t { Figure, Heading, Total, Result };
  const char* caption;  // the result line's caption follows the text of field 699
  int field;            // 0 for the heading
  TStyle style = Figure;
};

// Taxable income, the heading "Tax calculation", the figures down to "Sub-total: Total tax
// offsets and credits subtracted", and the result line.
const std::vector<TEstimateLine>& TaxEstimateLines();

// The amount of a line of the estimate in units: the field's amount in whole cents, rounded with
// halves to the even cent. The estimate keeps its lines so and adds them up so, and every figure
// shown or printed is this amount, so that a total is the sum of the lines above it.
TMoneyUnits EstimateLineUnits(int field);

// The text of a figure: whole dollars for taxable income (695), dollars and cents for the rest,
// with thousands separators; the absolute value with " /L" after a negative one; a zero amount is
// blank except for the totals 664, 671 and 675. Field 699 gives its text. The result (675) is the
// difference of the gross tax and the credits as shown, so the printed figures add up.
QString EstimateFigureText(int field);

// The text of a figure on the printed tax calculation: as EstimateFigureText, but taxable income
// (695) to the cent, as the return's taxable income or loss prints it ("69,687.85").
QString PrintedEstimateFigureText(int field);

// An amount with thousands separators and `decimals` decimals (0 or 2), rounded half away from
// zero at the last decimal shown: "1,234.56". A minus sign in front of a negative one.
QString GroupedAmountText(double value, int decimals);
