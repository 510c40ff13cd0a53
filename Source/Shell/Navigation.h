#pragma once
// The position arithmetic of Next and Back: the highest sub-screen of every page, the
// page-overflow rule of Next, the clamp applied before a screen is created, the fixed Back
// targets of the lodgment pages and the screens whose check also runs on Back. The
// data-integrity sub-screen, where Back is refused, is GetBackDisabledScreen of the family
// claim's services.

#include "FamilyProfiles.h"

// The highest sub-screen each page 0..82 uses (an upper bound: a page may have gaps): the
// screen table's, its page line's bound or the page's highest screen; 99 for other pages.
int LastSubScreenOf(int page);
constexpr int LAST_TABLE_PAGE = 82;

// After a Next hook (or the default step): a sub-screen past the page's bound goes on to the
// next page; pages 82 and above keep their bound; pages 20 and 21 carry the sub-screen over
// (minus 99, 1 when that gives 0).
void ApplyPageOverflow(int& page, int& subScreen);
// Before a screen is created: a sub-screen past the bound takes the bound on pages 82 and
// above, and sub-screen 1 of the next page elsewhere.
void ClampToLastSubScreen(int& page, int& subScreen);

// Back on page 82 above sub-screen 3 (not 22): the fixed target screen (the same screen
// when it has none).
int LodgmentBackTarget(int screenNumber);
// Screens whose validity check also runs on Back.
bool IsBackCheckedScreen(int screenNumber);

// The text shown when Back is refused on the data-integrity sub-screen.
extern const char* const BackDisabledMessage;
