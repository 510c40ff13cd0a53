#pragma once
// The small worksheet of the direct entry of item 18 (screen 2123): from the totals of discount,
// indexed and other gains, the losses applied to each and the losses available (earlier years and
// this year, none from collectables), the net capital gain after the CGT discount and the three
// labels 18A, 18H and 18V. Amounts are in dollars as the entry boxes read them: a blank counts 0,
// a typed 0 is the entered-zero marker 0.0011. Worked in units of 1/10000 dollar.

#include "Money.h"

struct TCGTLabelWorksheetEntries {
  double discountTotal = 0, discountLosses = 0;  // 2647, 2648
  double indexTotal = 0, indexLosses = 0;        // 2651, 2652
  double otherTotal = 0, otherLosses = 0;        // 2655, 2656
  double priorLosses = 0, currentLosses = 0;     // 2643, 2644
};

struct TCGTLabelWorksheetResults {
  double lossesAvailable = 0;
  double discountNet = 0, discountApplied = 0, discountNetCapital = 0;
  double indexNetCapital = 0, otherNetCapital = 0;
  double totalCapital = 0, totalLosses = 0, totalNetCapital = 0;
  double balance = 0;  // losses carried forward
  double label18A = 0, label18H = 0, label18V = 0;
};

TCGTLabelWorksheetResults CalcCGTLabelWorksheet(const TCGTLabelWorksheetEntries& e);

// The worksheet's check, in its order; the first rule broken.
enum class TCGTLabelWorksheetFault {
  None,
  DiscountLossesAboveGains,  // "Losses applied cannot be greater than Total capital gain."
  IndexLossesAboveGains,
  OtherLossesAboveGains,
  LossesNotExhausted,    // "Losses must be applied until available gains are exhausted."
  LossesAboveAvailable,  // "Losses applied cannot be more than the total losses available."
};
TCGTLabelWorksheetFault CheckCGTLabelWorksheet(const TCGTLabelWorksheetEntries& e);
