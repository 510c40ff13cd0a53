#pragma once
// The review registry. Data the user did not type (pre-filled downloads, last year's return,
// imported worksheets) marks its item's screens as needing review, and the return cannot be
// lodged until the user has visited them. The registry maps every item screen (by class name,
// or by a pseudo-name) to the review key of its item, remembers which keys still need review
// and saves that set with the return.
//
// Keys: a main key names an item ("Q01", "D05"); a sub-key starts with its main key and a bar
// ("Q01|Item 1 - Table"). A name needs review when its key, or any key that starts with it,
// is outstanding; clearing a key clears every key that starts with it.

#include <QString>
#include <QStringList>
#include <stdexcept>

// Raised when a main key is registered without a page or message: a fault of the registering code.
class ENoValidationMessageProvidedException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the pre-lodgment check tells the user about an item that needs review.
struct TFormClassReviewValidation {
  int PageIndex = -1;  // the screen (page * 100 + sub-screen) the check leads to; -1 for none
  QString Message;     // the item's name in the error list
};

class TReviewManager {
 public:
  TReviewManager() = delete;

  static void RegisterValidation(const QString& name, const QString& key, int pageIndex, const QString& message);
  static void RegisterLookup(const QString& name, const QString& key);
  static QString GetReviewKey(const QString& name);

  static bool RequiresReview(const QString& name);
  static bool LookupRequiresReview(const QString& name);
  static void SetRequiresReview(const QString& name);
  static void SetLookupRequiresReview(const QString& name);
  static void ClearRequiresReview(const QString& name);
  static void ClearLookupRequiresReview(const QString& name);

  // The review list is saved with the return (one key per line).
  static void SaveReviewList(QStringList& list);
  static void LoadReviewList(const QStringList* list);
  // Lookups are saved as two lines each: name, then key.
  static void SaveLookups(QStringList& list);
  static void LoadLookups(const QStringList& list);

  // Clears the list and adds one line for the first registered main item (in registration
  // order) that needs review: its page as at least four digits followed by its message.
  static void GetFirstOutstandingReview(QStringList* list);
  static QString GetLookupPrefix();
  // Forgets every registration and the review list.
  static void Clear();
};

// Marking and clearing by screen class name (or pseudo-name); the return counts as modified
// when the state changes (MarkForReview of an unregistered name counts as a change too).
void MarkForReview(const QString& name);
void MarkLookupForReview(const QString& name);
// Registers the lookup and marks it for review: as TReviewManager::RegisterLookup and then
// MarkLookupForReview of the name.
void RegisterAndMarkLookup(const QString& name, const QString& key);
void MarkReviewed(const QString& name);
void MarkLookupReviewed(const QString& name);
bool NeedsReview(const QString& name);
bool LookupNeedsReview(const QString& name);
void FirstOutstandingReview(QStringList* list);
// Item 7's entry screen is reviewed once neither of its two streams needs review.
void SyncItem7ReviewMark();
// Registers every item screen of the interview with its key, page and message.
void RegisterReviewItems();
