/*
 * Builds the property tables of the plain answer pages and fills two collections from stored
 * lists, clearing them first so that a second load does not double the items.
 */
#include "PageSections.h"

#include "FieldStore.h"

QIVO_PROPS(TFamilyAgreement, QIVO_ROWS_TFamilyAgreement)
QIVO_PROPS(TNonLodgment, QIVO_ROWS_TNonLodgment)
QIVO_PROPS(TNotes, QIVO_ROWS_TNotes)
QIVO_PROPS(TNotesCollection, QIVO_ROWS_TNotesCollection)
QIVO_PROPS(TPaymentSummarySchedule, QIVO_ROWS_TPaymentSummarySchedule)
QIVO_PROPS(TPaymentSummaryScheduleCollection, QIVO_ROWS_TPaymentSummaryScheduleCollection)

void TNotesCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  Clear();
  // CurrentDate loads even when there is no notes list.
  LoadRows(*this, tagMap);
  const QStringList* lines = GetFieldLst(399);
  if (!lines) return;
  for (const QString& line : *lines)
    if (!line.isEmpty()) Add().TextData.Load(line);
}

void TPaymentSummaryScheduleCollection::LoadFromFieldStore(const TElsTagMap*) {
  Clear();
  const QStringList* list = GetFieldLst(600);
  if (!list) return;
  constexpr int kWidth = 6;
  // An incomplete last row is dropped: 14 cells give rows at 0 and 6 only.
  for (qsizetype r = 0; r + kWidth <= list->size(); r += kWidth) {
    bool blank = true;
    for (int c = 0; c < kWidth; ++c) blank = blank && list->at(r + c).isEmpty();
    if (!blank) LoadCells(Add(), list, r);
  }
}
