/*
 * Works out where Next and Back may land, from plain numbers and without keeping state. Both
 * position functions take their bound from LastSubScreenOf and change their arguments in place
 * only when the sub-screen exceeds it; they differ only on pages 20 and 21.
 */
#include "Navigation.h"

#include "FieldStore.h"
#include "JumpSetters.h"
#include "ScreenTable.h"

const char* const BackDisabledMessage =
    "For data integrity reasons the previous button has been disabled.\r\n\r\n"
    "Please work forward through the screens until you reach navigation screen.";

int LastSubScreenOf(int page) {
  // Tested before the lookup, so pages such as -1 or 83 never reach the screen table.
  if (page < 0 || page > LAST_TABLE_PAGE) return 99;
  return ScreenTableLastSubScreen(page);
}

void ApplyPageOverflow(int& page, int& subScreen) {
  const int bound = LastSubScreenOf(page);
  if (bound >= subScreen) return;
  if (page >= LAST_TABLE_PAGE) {
    subScreen = bound;
  } else if (page == 20 || page == 21) {
    // Past the bound, sub-screen 103 of page 20 becomes 4 of page 21; 99 gives 0 and is raised to
    // 1.
    subScreen -= 99;
    if (subScreen == 0) subScreen = 1;
    ++page;
  } else {
    ++page;
    subScreen = 1;
  }
}

void ClampToLastSubScreen(int& page, int& subScreen) {
  const int bound = LastSubScreenOf(page);
  if (bound >= subScreen) return;
  if (page >= LAST_TABLE_PAGE) {
    subScreen = bound;
  } else {
    ++page;
    subScreen = 1;
  }
}

int LodgmentBackTarget(int screenNumber) {
  switch (screenNumber) {
    case 8204: return 8203;
    case 8205: return 8204;
    case 8207: return 8205;
    case 8208: return 8205;
    case 8210: return 8209;
    case 8212: return 8204;
    case 8213: return 8204;
    // The only target that leaves page 82.
    case 8217: return 8103;
    case 8223: return 8205;
    case 8224: return 8205;
    default: return screenNumber;
  }
}

// The spouse details (225) and the consent details (229) check their dates on Back too; so do
// the capital gains tables (2019, 2101), the labels entered directly (2123) and the simple
// worksheets (2126, 2128).
bool IsBackCheckedScreen(int n) {
  return n == 7701 || n == 2201 || n == 5503 || n == 7507 || n == 504 || n == 225 || n == 229 || n == 201 ||
         n == 2019 || n == 2101 || n == 2123 || n == 2126 || n == 2128;
}
