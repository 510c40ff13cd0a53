#pragma once
// The rules that rewrite the interview position before a screen is created: welcome pages,
// spouse, alerts, the deductions gate, HELP screens, pre-fill, skipped pages and the
// last-sub-screen clamp; the two screen-number rules; and the choice rules of the nine screen
// numbers that stand for two or three classes. Screens simply ask for the first screen of an
// item and let these rules pick the variant.

#include <QString>

struct TScreenTableEntry;

// What the position rules decide besides the position.
struct TPositionRuleResult {
  bool recordHistory = true;  // in: the frame's flag; out: as the welcome rule leaves it
  bool alertsEnabled = true;
  bool prefillEnabled = true;
  bool summaryEnabled = true;
};

// Rules 1 to 10, in order, on CurrentPage / CurrentSubScreen.
void ApplyPositionRules(TPositionRuleResult& result, bool visionImpaired);
// Screen 0 becomes 1 without return files in the documents folder; 5701 becomes 5706 or
// 5708 by the worksheets of kind 1675. Changes CurrentScreenNo and the position.
void ApplyScreenNumberRules();
// The class to create for a table entry. For a choice entry the rule of its number picks the
// class and may change CurrentScreenNo (and, where it names one, the sub-screen).
QString ChooseScreenClass(const TScreenTableEntry& entry);

// True when field 262 (the spouse's family name) holds a text.
bool ReturnHasSpouse();
