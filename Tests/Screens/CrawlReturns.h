// Returns that hold what a user types on the screens of one item, for the crawl of every number
// (WholeScreenTableTest): what leads on from a screen often depends on answers typed on it or on
// an earlier screen of its item, which a crawl that only presses buttons never types. Each area
// crawls the numbers from `from` to `to` over its return; `begin` and `end`, where given, put in
// place and take away what the area needs around it (a stand-in service, a file, a mode);
// `onShown`, where given, is what the user does on each shown screen before a button is pressed
// (picks a stored worksheet from the pick list, say).
#pragma once

#include <vector>

struct TAreaCrawl {
  const char* name;
  void (*fill)();  // called on a fresh return before each number is shown
  int from;
  int to;
  void (*begin)() = nullptr;
  void (*end)() = nullptr;
  void (*onShown)() = nullptr;
};

// The tax offsets.
std::vector<TAreaCrawl> OffsetAreaCrawls();
// The items whose screens follow answers typed on an earlier screen, and Medicare.
std::vector<TAreaCrawl> AnswerAreaCrawls();
// Capital gains, business and depreciation: assets and answers typed.
std::vector<TAreaCrawl> AssetAreaCrawls();
// Verification and lodgment, alerts, roll-over, the update check and the welcome screens.
std::vector<TAreaCrawl> ServiceAreaCrawls();
