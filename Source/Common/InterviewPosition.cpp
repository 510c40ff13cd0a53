/*
 * Defines the shared interview position and history; only the return screen registers for the
 * session reset.
 */
#include "InterviewPosition.h"

#include "LodgedReturn.h"

int CurrentPage = 0;
int CurrentSubScreen = 0;
QList<int> ScreenHistory;

void ClearScreenHistoryList() { ScreenHistory.clear(); }

int ReturnScreenNumber = 0;
[[maybe_unused]] const bool g_returnScreenReset = (RegisterSessionReset([] { ReturnScreenNumber = 0; }), true);
