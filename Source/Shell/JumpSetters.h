#pragma once
// Screen-number arithmetic, the named jump setters that screens share, the screens on which
// file commands or exit are refused, and two operations on the start of the interview.
//
// Screens move the position only through these setters. A jump setter only sets CurrentPage and
// CurrentSubScreen; the caller then asks the frame to show the position (PostShowCurrentScreen)
// or returns into Next, which shows it.

#include <cstdint>

int ScreenNumber(int page, int subScreen);
int CurrentScreenNumber();
// Sets the position to a screen number (page = number div 100, sub-screen = number mod 100).
void SetPositionToScreen(int screenNumber);
// Sets the position to a page and a sub-screen of it.
void SetPosition(int page, int subScreen);
// Stays on the current page and sets the sub-screen.
void SetSubScreen(int subScreen);
// Moves the sub-screen by a number of steps on the current page (back when negative).
void MoveSubScreenBy(int steps);
// The next sub-screen of the current page.
void MoveToNextSubScreen();
// The first sub-screen of the next page.
void MoveToNextPage();

// The screens that have a plain jump setter SetScreenN(): it only sets the position.
#define QIVO_JUMP_SETTER_SCREENS(X) \
  X(203)                            \
  X(301)                            \
  X(501)                            \
  X(901)                            \
  X(1301)                           \
  X(1502)                           \
  X(1901)                           \
  X(2302)                           \
  X(2306)                           \
  X(2307)                           \
  X(2308)                           \
  X(2309)                           \
  X(2310)                           \
  X(2311)                           \
  X(3101)                           \
  X(3111)                           \
  X(3201)                           \
  X(3205)                           \
  X(4301)                           \
  X(4401)                           \
  X(5302)                           \
  X(5706)                           \
  X(6551)                           \
  X(6553)                           \
  X(6554)                           \
  X(6555)                           \
  X(6556)                           \
  X(6559)                           \
  X(6560)                           \
  X(6561)                           \
  X(6562)                           \
  X(6601)                           \
  X(7001)                           \
  X(7201)                           \
  X(7304)                           \
  X(7504)                           \
  X(7511)                           \
  X(7805)                           \
  X(7807)                           \
  X(7808)                           \
  X(7812)                           \
  X(7813)                           \
  X(7815)                           \
  X(7816)                           \
  X(7818)                           \
  X(7820)                           \
  X(7908)                           \
  X(8001)

#define QIVO_DECLARE_JUMP_SETTER(n) void SetScreen##n();
QIVO_JUMP_SETTER_SCREENS(QIVO_DECLARE_JUMP_SETTER)
#undef QIVO_DECLARE_JUMP_SETTER

// Field 2735 holds the screen to return to after an income-test worksheet: when it is empty
// the position becomes the named screen of page 31, otherwise the stored screen (and field
// 2735 is cleared).
void SetScreenOrReturn3121();
void SetScreenOrReturn3131();
void SetScreenOrReturn3141();
void SetScreenOrReturn3151();
void SetScreenOrReturn3161();
void SetScreenOrReturn3171();
void SetScreenOrReturn3199();

// Field 2116 := reason AND $7F, then the entrepreneurs' notice screen 6557.
void SetScreen6557Reason(uint8_t reason);

// False on the screens that refuse the file commands (save, save as, new, open).
bool ScreenAllowsNavigation(int screenNumber);
// True on the screens that refuse exit.
bool ScreenBlocksExit(int screenNumber);

// Makes the user's documents folder the current directory (it stays so) and tells whether it
// holds no return file ("*.TAX", case ignored). True as well when the folder cannot be found.
bool NoTaxFilesInDocuments();
