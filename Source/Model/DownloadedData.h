#pragma once
// What every section of downloaded data shares: the stored part it reads (a list field of the
// return and the pre-fill item whose download date it shows), and the common way a
// downloaded collection is loaded. These sections read only the stored downloads, never the
// return's answers, and give their values no lodgment tag.

#include "ModelObject.h"
#include "StoredDownload.h"

// The download date of a pre-fill item: its lastDownloaded attribute read as a date; the
// value is cleared when the attribute holds no date.
void LoadDownloadDay(TQivoDateTimeField& field, const QString& itemId);

// Loads a collection of downloaded records:
//  1. every item is removed;
//  2. the stored part of `listField` is read; when it holds no data or lacks `element` (a path
//     of child names of the stored data object), nothing more happens and DateDownloaded keeps
//     its state;
//  3. DateDownloaded takes the download date of pre-fill item `itemId`;
//  4. for each record of the element, in order, that `keep` accepts: an item is added, its
//     downloaded rows are loaded and `fill` adds what its rows do not say.
// True when the stored part holds the element. A conversion that fails in a record ends the
// load (EConvertError); the items before that record stay.
template <class TCollection, class Keep, class Fill>
bool LoadDownloadedCollection(TCollection& collection, int listField, const char* itemId, const char* element,
                              Keep keep, Fill fill) {
  collection.Clear();
  const TStoredDownload stored(listField);
  const TStoredElement records = ChildElementAt(stored.Data(), QLatin1String(element));
  if (records.IsNull()) return false;
  LoadDownloadDay(collection.DateDownloaded, QLatin1String(itemId));
  for (const TStoredElement& record : ArrayItems(records)) {
    if (!keep(record)) continue;
    auto& item = collection.Add();
    try {
      LoadRecord(item, record);
      fill(item, record);
    } catch (...) {
      collection.Delete(collection.Count() - 1);  // no half-loaded record
      throw;
    }
  }
  return true;
}

template <class TCollection>
bool LoadDownloadedCollection(TCollection& collection, int listField, const char* itemId, const char* element) {
  return LoadDownloadedCollection(
      collection, listField, itemId, element, [](const TStoredElement&) { return true; },
      [](auto&, const TStoredElement&) {});
}

// The record has the child element (a path of child names).
inline bool HasElement(const TStoredElement& record, const char* path) {
  return !ChildElementAt(record, QLatin1String(path)).IsNull();
}
