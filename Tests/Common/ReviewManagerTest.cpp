/*
 * Checks the registry that maps screen names to review keys and the list of keys still awaiting
 * review. Marking a screen looks up its key and adds it to the pending list; asking about a screen
 * compares its key with that list. A bar separates the parts of a key, so "Q01|Item 1 - Table"
 * belongs to the main item "Q01". Lookups are entries registered while a return is being worked
 * on, and they are saved with it. Registry and list are static, so the fixture empties them around
 * each test.
 */
#include "FieldStore.h"
#include "ReviewManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <tuple>
#include <utility>

namespace {
class ReviewManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    // Clear also empties the registry, so the items must be registered after it.
    TReviewManager::Clear();
    RegisterReviewItems();
  }
  void TearDown() override { TReviewManager::Clear(); }

  // Replaces the whole pending list without going through any screen name, so tests can list keys
  // in any spelling or order.
  static void SetPending(const QStringList& keys) { TReviewManager::LoadReviewList(&keys); }
  // Reads the pending keys in the order in which they were added.
  static QStringList Pending() {
    QStringList l;
    TReviewManager::SaveReviewList(l);
    return l;
  }
};

// A name finds its key whole, including any part after a bar or dot. Two screens may share one
// key, as with "T06", and an unknown name gives an empty key.
TEST_F(ReviewManagerTest, RegistersEveryItemScreenWithItsKey) {
  const struct {
    const char* name;
    const char* key;
  } cases[] = {
      {"TWelcome06a", "Personal details"},
      {"TQ03_07", "Q01|Item 1 - Table"},
      {"tq03_07", "Q01|Item 1 - Table"},  // names are found without regard to case
      {"TQManagedFunds01|prefill", "Managed Funds|prefill"},
      {"TQ16_01|prefill", "Q20|prefill"},
      {"Q19.ForeignOffshoreBanking", "Q19|MULTI|ForeignOffshoreBanking"},
      {"TQ11_05.depr", "Q14|1727|Items|depr"},
      {"TQEDU_01", "T06"},
      {"TfmEditCCB", "T06"},
      {"TQSuperLumpSum02", "SLS|Worksheets"},
      {"TNoSuchScreen", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TReviewManager::GetReviewKey(c.name), c.key) << c.name;
}

TEST_F(ReviewManagerTest, SubKeyMarksItsMainItemOnly) {
  // The pending sub-key marks its own screen and the main screen TQ03_03, whose key is "Q01".
  // Other screens of the item stay unmarked, because their keys are neither equal to it nor its
  // beginning.
  SetPending({"Q01|Item 1 - Table"});
  EXPECT_TRUE(NeedsReview("TQ03_03"));
  EXPECT_TRUE(NeedsReview("TQ03_07"));
  EXPECT_FALSE(NeedsReview("TQ03_03a"));
  EXPECT_FALSE(NeedsReview("TQ03_10"));
}

TEST_F(ReviewManagerTest, MarkReviewedClearsTheKeyAndItsSubKeys) {
  // A null list empties the pending list.
  TReviewManager::LoadReviewList(nullptr);
  MarkForReview("TQ03_07");
  MarkForReview("TQ03_03a");
  MarkForReview("TQ03_03");
  MarkForReview("TQ01_02");
  // Marking has just set the flag; it is cleared so that the check below sees the effect of
  // MarkReviewed alone.
  DataModified = false;
  // Its key "Q01" takes away every pending key beneath it, so three of the four marks go. "Q05",
  // the key of TQ01_02, belongs to another item and stays.
  MarkReviewed("TQ03_03");
  EXPECT_EQ(Pending(), QStringList{"Q05"});
  EXPECT_TRUE(DataModified);
  EXPECT_FALSE(NeedsReview("TQ03_07"));
}

TEST_F(ReviewManagerTest, MarkingTwiceAddsOneEntryAndOnlyChangesSetDataModified) {
  MarkForReview("TQ09_02");
  EXPECT_TRUE(DataModified);
  DataModified = false;
  MarkForReview("TQ09_02");
  // Another spelling of the name leads to the same key, so nothing is added and the data do not
  // count as changed.
  MarkForReview("tq09_02");
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(Pending(), QStringList{"Q10|Item 10 - Table"});

  MarkReviewed("TQ17_01");  // needs no review
  EXPECT_FALSE(DataModified);

  // An unregistered name never needs review, but marking it still counts as a change.
  MarkForReview("TNoSuchScreen");
  EXPECT_TRUE(DataModified);
  EXPECT_FALSE(NeedsReview("TNoSuchScreen"));
  EXPECT_EQ(Pending().size(), 1);
}

TEST_F(ReviewManagerTest, ReviewListIgnoresCaseForDuplicatesButPrefixesAreExact) {
  // Two comparisons are at work: whole keys match in any case, but a listed key counts as a
  // sub-key only if it begins with the exact main key. The first spelling stored is the one kept.
  SetPending({"q01"});
  EXPECT_TRUE(NeedsReview("TQ03_03"));  // the key itself matches without regard to case
  MarkForReview("TQ03_03");
  EXPECT_EQ(Pending(), QStringList{"q01"});
  SetPending({"q01|Item 1 - Table"});
  EXPECT_FALSE(NeedsReview("TQ03_03"));  // a prefix must match exactly
}

TEST_F(ReviewManagerTest, ItemsSharingAKeyAreMarkedTogether) {
  MarkForReview("TQEDU_01");
  EXPECT_TRUE(NeedsReview("TfmEditCCB"));
  MarkReviewed("TfmEditCCB");
  EXPECT_FALSE(NeedsReview("TQEDU_01"));
}

TEST_F(ReviewManagerTest, FirstOutstandingReviewFollowsRegistrationOrder) {
  // D01 is listed first, yet item 5 is reported because it was registered earlier. The sub-key
  // "Q05|802" leads to the main item's entry: the page index in four digits, then the message. The
  // old content of the list is replaced.
  SetPending({"D01|3602", "Q05|802"});
  QStringList out{"stale"};
  FirstOutstandingReview(&out);
  EXPECT_EQ(out, QStringList{"0801Item 5 - Kelvandian Government allowances and payments"});

  SetPending({"Personal details"});
  FirstOutstandingReview(&out);
  EXPECT_EQ(out, QStringList{"0201Personal details"});

  TReviewManager::LoadReviewList(nullptr);
  FirstOutstandingReview(&out);
  EXPECT_TRUE(out.isEmpty());
  FirstOutstandingReview(nullptr);  // nothing to fill
}

TEST_F(ReviewManagerTest, MainKeyNeedsPageAndMessage) {
  // A message of blanks counts as no message. For a main key, -1 is the lowest page index accepted
  // and -2 throws; a key with a bar is registered without either check, as the last part shows.
  EXPECT_THROW(TReviewManager::RegisterValidation("TX", "X1", 100, "  "), ENoValidationMessageProvidedException);
  EXPECT_THROW(TReviewManager::RegisterValidation("TX", "X1", -2, "Item X"), ENoValidationMessageProvidedException);
  try {
    TReviewManager::RegisterValidation("TX", "X1", 100, "");
  } catch (const ENoValidationMessageProvidedException& e) {
    // The text names the screen passed in, which points to the faulty registration.
    EXPECT_STREQ(e.what(), "qivo Internal Error: No validation error or page index provided for screen class TX");
  }
  EXPECT_NO_THROW(TReviewManager::RegisterValidation("TX", "X1|part", -5, ""));
  EXPECT_NO_THROW(TReviewManager::RegisterValidation("TY", "Y1", -1, "Item Y"));
}

TEST_F(ReviewManagerTest, ReRegisteringReplacesTheKeyInPlace) {
  // The name differs in case but finds the existing entry. Its key, page and message change while
  // its place in the order remains, so it is still reported ahead of D01.
  TReviewManager::RegisterValidation("tq01_02", "Z9", 9999, "Replaced");
  EXPECT_EQ(TReviewManager::GetReviewKey("TQ01_02"), "Z9");
  SetPending({"Z9", "D01"});
  QStringList out;
  FirstOutstandingReview(&out);
  EXPECT_EQ(out, QStringList{"9999Replaced"});  // still registered before D01
}

TEST_F(ReviewManagerTest, NamesAndKeysMatchWithoutRegardToCaseInAnyAlphabet) {
  // '@' and '`' differ by the same single bit as a capital and its small letter, so a comparison
  // that just masks that bit would wrongly match the third case.
  TReviewManager::RegisterValidation("TQ_Mixed[Zz@]", "K1", 1, "Plain");
  TReviewManager::RegisterValidation("TQ\u00c4nderung", "K2", 2, "Accented");
  const struct {
    const char* name;
    const char* key;
  } cases[] = {
      {"tq_mixed[zz@]", "K1"},   {"TQ_MIXED[ZZ@]", "K1"},   {"tq_mixed[zz`]", ""},  // '@' and '`' are no case pair
      {"tq\u00e4nderung", "K2"}, {"TQ\u00c4NDERUNG", "K2"}, {"tqanderung", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TReviewManager::GetReviewKey(QString::fromUtf8(c.name)), QString::fromUtf8(c.key)) << c.name;
  // Listed keys likewise: one entry for a key marked in two cases.
  SetPending({"Q20|Rental AT 3"});
  TReviewManager::SetLookupRequiresReview("x");  // unregistered: nothing
  // The lookup's key equals the listed one except for case, so marking it adds no second entry and
  // the listed spelling stays.
  TReviewManager::RegisterLookup("Rental", "q20|rental at 3");
  TReviewManager::SetLookupRequiresReview("RENTAL");
  EXPECT_EQ(Pending(), QStringList{"Q20|Rental AT 3"});
}

TEST_F(ReviewManagerTest, RegisteringAndMarkingALookupAtOnceIsAsRegisteringThenMarking) {
  // A new lookup, one registered again in another case under another key, one under a key that
  // a listed key begins with.
  const auto run = [](bool atOnce) {
    // Both runs start from the same registry and pending list, so any difference in the results
    // comes from the way of marking.
    TReviewManager::Clear();
    RegisterReviewItems();
    SetPending({"Q20|2403|Flat 1|depr"});
    TReviewManager::RegisterLookup("Rental", "Q20|a");
    DataModified = false;
    // "RENTAL" replaces the entry for "Rental" and its key. The key of "Flat" begins a key already
    // pending, so it needs review already and is not added; three entries remain.
    for (auto [name, key] : {std::pair{"New", "Q20|new"}, {"RENTAL", "Q20|b"}, {"Flat", "Q20|2403|Flat 1"}}) {
      if (atOnce) {
        RegisterAndMarkLookup(name, key);
      } else {
        TReviewManager::RegisterLookup(name, key);
        MarkLookupForReview(name);
      }
    }
    QStringList lookups;
    TReviewManager::SaveLookups(lookups);
    // The modified flag is compared too, since the combined call must report a change just as the
    // separate calls do.
    return std::tuple{Pending(), lookups, DataModified};
  };
  const auto atOnce = run(true);
  EXPECT_EQ(atOnce, run(false));
  EXPECT_EQ(std::get<0>(atOnce), (QStringList{"Q20|2403|Flat 1|depr", "Q20|new", "Q20|b"}));
}

TEST_F(ReviewManagerTest, LookupsAreMarkedSavedAndReloaded) {
  TReviewManager::RegisterLookup("Rental at 3 High St", "Q20|Rental at 3 High St");
  MarkLookupForReview("Rental at 3 High St");
  EXPECT_TRUE(LookupNeedsReview("Rental at 3 High St"));
  EXPECT_TRUE(NeedsReview("TQ16_01"));  // the lookup's key belongs to item 21

  QStringList lookups, pending;
  TReviewManager::SaveLookups(lookups);
  TReviewManager::SaveReviewList(pending);
  // A lookup is saved as two lines, its name behind a fixed prefix and then its key.
  EXPECT_EQ(lookups, (QStringList{"LookupRequiresSave|Rental at 3 High St", "Q20|Rental at 3 High St"}));

  // Reopening: a fresh registry, then lookups and the review list from the file.
  TReviewManager::Clear();
  RegisterReviewItems();
  // Lookups must be back in the registry before they can be asked about, because the review list
  // holds keys only and a name without a key never needs review.
  TReviewManager::LoadLookups(lookups);
  TReviewManager::LoadReviewList(&pending);
  EXPECT_TRUE(LookupNeedsReview("Rental at 3 High St"));

  DataModified = false;
  // Removing the lookup's key also clears the item above it, which was marked only through that
  // key.
  MarkLookupReviewed("Rental at 3 High St");
  EXPECT_TRUE(DataModified);
  EXPECT_FALSE(NeedsReview("TQ16_01"));
}

TEST_F(ReviewManagerTest, ListsLoadedAgainAsSavedChangeNothingAndAnyDifferenceIsLoaded) {
  TReviewManager::RegisterLookup("A", "Q20|A");
  TReviewManager::RegisterLookup("B", "Q20|B");
  QStringList lookups;
  TReviewManager::SaveLookups(lookups);
  TReviewManager::LoadLookups(lookups);
  EXPECT_EQ(TReviewManager::GetReviewKey("LookupRequiresSave|B"), "Q20|B");
  QStringList changed = lookups;
  // Entries come in name and key pairs, so index 3 is the key of B. A reload that looked at the
  // names or the length alone would miss this change.
  changed[3] = "Q21|B";
  TReviewManager::LoadLookups(changed);
  EXPECT_EQ(TReviewManager::GetReviewKey("LookupRequiresSave|B"), "Q21|B");
  TReviewManager::LoadLookups(lookups.mid(0, 2) + QStringList{"LookupRequiresSave|C", "Q20|C"});
  EXPECT_EQ(TReviewManager::GetReviewKey("LookupRequiresSave|C"), "Q20|C");

  SetPending({"Q01", "Q20|A"});
  QStringList pending = Pending();
  TReviewManager::LoadReviewList(&pending);
  EXPECT_TRUE(LookupNeedsReview("A"));
  // The list keeps its length and first entry, so the difference must be noticed in the content.
  pending[1] = "Q20|C";
  TReviewManager::LoadReviewList(&pending);
  EXPECT_FALSE(LookupNeedsReview("A"));
  EXPECT_TRUE(LookupNeedsReview("C"));
  TReviewManager::LoadReviewList(nullptr);
  EXPECT_FALSE(LookupNeedsReview("C"));
  EXPECT_TRUE(Pending().isEmpty());
}

TEST_F(ReviewManagerTest, LoadLookupsTakesOnlyLookupPairsFromAFile) {
  // Read in pairs: the first name lacks the lookup prefix, the second has a key without a bar, the
  // third is valid, and the last name has no key. Only the third is registered, so a file cannot
  // change the key of a built-in screen.
  TReviewManager::LoadLookups({"TQ03_03", "Hijacked|x", "LookupRequiresSave|a", "no bar", "LookupRequiresSave|b",
                               "Q01|b", "LookupRequiresSave|odd"});
  EXPECT_EQ(TReviewManager::GetReviewKey("TQ03_03"), "Q01");
  EXPECT_EQ(TReviewManager::GetReviewKey("LookupRequiresSave|a"), "");
  EXPECT_EQ(TReviewManager::GetReviewKey("LookupRequiresSave|b"), "Q01|b");
  EXPECT_EQ(TReviewManager::GetReviewKey("LookupRequiresSave|odd"), "");
}

TEST_F(ReviewManagerTest, Item7EntryScreenIsReviewedWithItsStreams) {
  MarkForReview("TQ06_01");
  MarkForReview("TQ06_03");  // a super stream worksheet
  // While a stream is pending, the entry screen keeps its mark. Once TQ06_02 is reviewed, the next
  // sync takes the mark off TQ06_01 as well, although it had been set directly.
  SyncItem7ReviewMark();
  EXPECT_TRUE(NeedsReview("TQ06_01"));
  MarkReviewed("TQ06_02");
  SyncItem7ReviewMark();
  EXPECT_FALSE(NeedsReview("TQ06_01"));
}
}  // namespace
