/*
 * Puts the program's shared per-return state back to empty.
 */
#include "ReturnSession.h"

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"

void ResetReturnSession() {
  CGTMode = false;
  if (FieldStoreExists())
    ClearAllFields();
  else
    CreateFieldStore();
  CurrentPage = 0;
  CurrentSubScreen = 0;
  ClearScreenHistoryList();
  CurrentFileName.clear();
  TReviewManager::Clear();
  // Clear drops the registrations along with the marks, so this must follow it.
  RegisterReviewItems();
  ResetSessionGlobals();
}
