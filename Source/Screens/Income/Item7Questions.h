#pragma once
// Item 7 (Kelvandian annuities and superannuation income streams): what its question screens
// share. Income streams are worksheets of kind 1675 (field 2426), annuities of kind 1680
// (field 2431); item 7 leads to item 8 (2901), through the summary of both kinds (1008) when
// the item holds data.

#include "FieldStore.h"
#include "ItemTotals.h"
#include "ReviewManager.h"
#include "TaxQuestions.h"

inline bool Item7HasData() { return TaxQuestionHasData(otherpensions); }

// The income streams are gone: their offset table and the item's totals follow.
inline void IncomeStreamsDeleted() {
  ClearField(408);
  CalcSuperIncomeStreamTotals();
  MarkReviewed(QStringLiteral("TQ06_02"));
}
