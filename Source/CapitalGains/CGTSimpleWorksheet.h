#pragma once
// The calculation of a simple worksheet (kinds 1906 shares and 1907 other assets or events), held
// in the worksheet window: description 710, acquisition date 726, cost elements 737 (the simple
// worksheets' table), event date 739 and capital proceeds 742. It is the one-asset calculation of
// TCGTAssetRegister, so a simple worksheet gives the gains and loss the full worksheets give for
// the same asset. The results go into the window fields the choice table reads: 1130-1132
// indexation method (proceeds, cost base, gain), 1133-1135 discount method, 1136-1138 other
// method, 1139-1141 reduced cost base, proceeds and loss; with the asset register rows (1102),
// the CGT worksheet rows (1105), the event quarter's index (1122) and the rounded proceeds (1123).

#include <QString>

// The result groups that apply to the asset; the others hold 0.
struct TCGTSimpleResultGroups {
  bool indexation = false;
  bool discount = false;
  bool other = false;
  bool loss = false;
};

// Runs the calculation for the worksheet in the window. Without a description, an acquisition
// date, an event date and proceeds (or when the dates do not convert) every result is cleared and
// false is returned.
bool CalculateSimpleWorksheet(int kind, const QString& assetTypeCode, TCGTSimpleResultGroups& groups);
// The result fields 1130-1141, in their order.
constexpr int CGTSimpleResultFields[12] = {1130, 1131, 1132, 1133, 1134, 1135, 1136, 1137, 1138, 1139, 1140, 1141};
