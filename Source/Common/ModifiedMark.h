#pragma once
// The modified mark follows what a store ends with, not the values it passes through: while a
// TModifiedOnlyIfChanged lives, a field may be reset and set again, cleared and filled, or
// written from another value before its own; as it ends, a return that was not marked modified
// as it began is marked unmodified again when every field and the review list hold what they
// held then. A return already modified is left as it is (nothing is compared).

#include "FieldStore.h"

#include <QStringList>
#include <vector>

class TModifiedOnlyIfChanged {
 public:
  TModifiedOnlyIfChanged();
  ~TModifiedOnlyIfChanged();
  TModifiedOnlyIfChanged(const TModifiedOnlyIfChanged&) = delete;
  TModifiedOnlyIfChanged& operator=(const TModifiedOnlyIfChanged&) = delete;

 private:
  bool FWatching = false;
  std::vector<TFieldCell> FCells;
  QStringList FReviewList, FLookups;
};
