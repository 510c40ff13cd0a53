/*
 * Copies every field cell and the review lists as a scope begins and compares them as it ends,
 * giving up at the first difference.
 */
#include "ModifiedMark.h"

#include "ReviewManager.h"

TModifiedOnlyIfChanged::TModifiedOnlyIfChanged() : FWatching(!DataModified) {
  if (!FWatching) return;
  FCells.reserve(FIELD_COUNT);
  // Fields count from 1 and the vector from 0, so field f is kept at index f - 1.
  for (int f = 1; f <= FIELD_COUNT; ++f) FCells.push_back(*FieldCell(f));
  TReviewManager::SaveReviewList(FReviewList);
  TReviewManager::SaveLookups(FLookups);
}

TModifiedOnlyIfChanged::~TModifiedOnlyIfChanged() {
  if (!FWatching || !DataModified) return;
  for (int f = 1; f <= FIELD_COUNT; ++f)
    if (!(*FieldCell(f) == FCells[static_cast<size_t>(f - 1)])) return;
  QStringList reviews, lookups;
  TReviewManager::SaveReviewList(reviews);
  TReviewManager::SaveLookups(lookups);
  if (reviews != FReviewList || lookups != FLookups) return;
  DataModified = false;
}
