#include "InterviewPosition.h"

int CurrentPage = 0;
int CurrentSubScreen = 0;
QList<int> ScreenHistory;

void ClearScreenHistoryList() { ScreenHistory.clear(); }
