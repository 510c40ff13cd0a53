#pragma once
// The interview position and the visited-screen history. The interview frame moves the
// position and extends the history; the return file saves and restores both. The screen
// number of a position is CurrentPage * 100 + CurrentSubScreen.

#include <QList>

extern int CurrentPage;
extern int CurrentSubScreen;
// Visited screen numbers, oldest first; the last entry is the screen shown.
extern QList<int> ScreenHistory;

// Empties the visited-screen history (a return opened, started or closed).
void ClearScreenHistoryList();

// The screen a detour into the depreciation summary of a business item returns to (page * 100 +
// sub-screen): the business screens set it to themselves before they open the summary; 0 none.
// It starts over with every return.
extern int ReturnScreenNumber;
