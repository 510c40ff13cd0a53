/*
 * Expands each section's row list a second time, through QIVO_PROPS, and adds the one loading step
 * a row does not express: one answer drawn from two tick fields.
 */
#include "BusinessSections.h"

#include "FieldStore.h"

QIVO_PROPS(TSupplementDeductions, QIVO_ROWS_TSupplementDeductions)
QIVO_PROPS(TSupplementOffsets, QIVO_ROWS_TSupplementOffsets)
QIVO_PROPS(TAdjustmentsAndCredit, QIVO_ROWS_TAdjustmentsAndCredit)
QIVO_PROPS(TBusinessPSI, QIVO_ROWS_TBusinessPSI)
QIVO_PROPS(TBusinessP2toP7, QIVO_ROWS_TBusinessP2toP7)
QIVO_PROPS(TBusinessP8, QIVO_ROWS_TBusinessP8)
QIVO_PROPS(TBusinessP8Expenses, QIVO_ROWS_TBusinessP8Expenses)
QIVO_PROPS(TBusinessP8ReconItems, QIVO_ROWS_TBusinessP8ReconItems)
QIVO_PROPS(TBusinessP9, QIVO_ROWS_TBusinessP9)
QIVO_PROPS(TBusinessP10toP19, QIVO_ROWS_TBusinessP10toP19)

void TAdjustmentsAndCredit::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadRows(*this, tagMap);
  // Field 2702 is asked first, so it wins when both are ticked; with neither ticked the value is
  // an empty text.
  TOFAGainOrLoss.Load(FieldChecked(2702) ? QStringLiteral("Y") : FieldChecked(2703) ? QStringLiteral("N") : QString());
}
