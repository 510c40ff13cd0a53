#pragma once
// Forestry managed investment scheme income (item 23): each interest is a worksheet of kind
// 1710; its income goes to window field 714 and the item's totals to 2463 (initial
// participants), 2464 (subsequent participants) and 2465 (the item's income), all whole dollars.

#include <functional>

// The interview frame installs these: load the current worksheet of kind 1710 into the window
// and store it back. Without them the row operations work on the window as it stands.
struct TForestryWorksheetHost {
  std::function<void()> OpenCurrentWorksheet;
  std::function<void()> SaveCurrentWorksheet;
};
void SetForestryWorksheetHost(TForestryWorksheetHost host);

void CalcFMISInitialParticipantRow();
void CalcFMISSubsequentParticipantRow();
void CalcFMISInitialParticipantTotal();
void CalcFMISSubsequentParticipantTotal();
void CalcFMISIncomeTotal();
