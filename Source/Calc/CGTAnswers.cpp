/*
 * Derives the capital-gains answers and totals from the managed-fund and capital-gains fields, so
 * it has to run after those are up to date.
 */
#include "CGTAnswers.h"

#include "CalcFields.h"

const TNullableBoolean& GetFMISEventAnswer() {
  static const TNullableBoolean answer(2449, 2427);
  return answer;
}

void UpdateCGTEventAnswer() {
  if (FieldChecked(1585) || FieldChecked(1584)) {
    SetFieldChecked(170);
    SetFieldUnchecked(171);
    // Only the managed funds have gains: no forestry scheme event of the capital-gains section.
    if (!FieldChecked(1585)) GetFMISEventAnswer().SetNo();
  } else {
    SetFieldUnchecked(170);
    SetFieldChecked(171);
    // With no event at all the forestry question does not arise, so it is left unanswered rather
    // than set to No.
    GetFMISEventAnswer().Clear();
  }
}

void UpdateNetCapitalGain() {
  TMoneyUnits n = FieldUnits(1557) + FieldUnits(1578);
  auto isMarker = [](int f) {
    return RawFieldUnits(f) == ENTERED_ZERO_UNITS || RawFieldUnits(f) == COMPUTED_ZERO_UNITS;
  };
  // Markers add as nil, so this tells an entered zero from blanks; gains of 500 and -500 stay a
  // plain 0.
  if (n == 0 && (isMarker(1557) || isMarker(1578))) n = ENTERED_ZERO_UNITS;
  PutUnits(174, n);
}

void UpdateTotalCurrentYearCapitalGains() { PutUnits(169, FieldUnits(1558) + FieldUnits(1579)); }
