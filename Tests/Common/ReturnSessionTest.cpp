// The one reset of the per-return state.

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "ProgramIdentity.h"
#include "ReturnSession.h"
#include "ReviewManager.h"
#include "TestSupport.h"
#include "Worksheets.h"

#include <gtest/gtest.h>

// Changes one piece of state after another, resets once and checks that each is back at its
// starting value.
TEST(ReturnSession, OneResetPutsEveryPartOfTheReturnBack) {
  static int partResets = 0;
  // Static, so that repeating the test in one process registers the callback once and the count
  // still rises by one per reset. The comma expression merely gives the initializer a value.
  static const bool registered = (RegisterSessionReset([] { ++partResets; }), true);
  (void)registered;
  ResetFieldStoreForTest();
  // A return in the middle of its work.
  SetFieldStr(3, QStringLiteral("Ann"));
  SelectWorksheet(1684, 1);
  SetFieldStr(710, QStringLiteral("Payment"));
  // Stores the fields set since worksheet 1 was selected; selecting another kind next leaves a
  // current worksheet for the reset to clear.
  StoreWorksheet(1684, 1);
  SelectWorksheet(4, 2);
  WorksheetNameCache = std::make_unique<QStringList>(QStringList{QStringLiteral("Worksheet No 1")});
  CGTMode = true;
  CurrentPage = 14;
  CurrentSubScreen = 3;
  ScreenHistory = {101, 1403};
  CurrentFileName = QStringLiteral("/data/ann.tax");
  RegisterReviewItems();
  MarkForReview(QStringLiteral("TQ03_07"));
  DataModified = true;
  // Earlier resets in the process may already have counted, so only the difference is checked.
  const int before = partResets;

  ResetReturnSession();
  EXPECT_TRUE(FieldStoreExists());
  EXPECT_TRUE(FieldEmpty(3));
  EXPECT_FALSE(HasWorksheets(1684));
  EXPECT_FALSE(CGTMode);
  EXPECT_EQ(std::pair(CurrentPage, CurrentSubScreen), std::pair(0, 0));
  EXPECT_TRUE(ScreenHistory.isEmpty());
  EXPECT_TRUE(CurrentFileName.isEmpty());
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ03_07")));
  EXPECT_FALSE(TReviewManager::GetReviewKey(QStringLiteral("TQ03_07")).isEmpty());  // registered again
  EXPECT_EQ(std::pair(CurrentWorksheetKind, CurrentWorksheetNumber), std::pair(0, 0));
  EXPECT_EQ(WorksheetNameCache, nullptr);
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(partResets, before + 1);
  // The defaults of a new return are the caller's to set.
  EXPECT_FALSE(FieldChecked(9));
}
