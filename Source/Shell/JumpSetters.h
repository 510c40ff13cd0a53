#pragma once
// Screen-number arithmetic, the named jump setters that screens share, the screens on which
// file commands or exit are refused, and two operations on the start of the interview.
//
// A jump setter only sets CurrentPage and CurrentSubScreen; the caller then asks the frame to
// show the position (PostShowCurrentScreen) or returns into Next, which shows it.

#include <cstdint>

int ScreenNumber(int page, int subScreen);
int CurrentScreenNumber();
// Sets the position to a screen number (page = number div 100, sub-screen = number mod 100).
void SetPositionToScreen(int screenNumber);

#define QIVO_JUMP_SETTER(n) void SetScreen##n();
QIVO_JUMP_SETTER(203)
QIVO_JUMP_SETTER(301)
QIVO_JUMP_SETTER(501)
QIVO_JUMP_SETTER(901)
QIVO_JUMP_SETTER(1301)
QIVO_JUMP_SETTER(1502)
QIVO_JUMP_SETTER(1901)
QIVO_JUMP_SETTER(2302)
QIVO_JUMP_SETTER(2306)
QIVO_JUMP_SETTER(2307)
QIVO_JUMP_SETTER(2308)
QIVO_JUMP_SETTER(2309)
QIVO_JUMP_SETTER(2310)
QIVO_JUMP_SETTER(2311)
QIVO_JUMP_SETTER(3101)
QIVO_JUMP_SETTER(3111)
QIVO_JUMP_SETTER(3201)
QIVO_JUMP_SETTER(3205)
QIVO_JUMP_SETTER(4301)
QIVO_JUMP_SETTER(4401)
QIVO_JUMP_SETTER(5302)
QIVO_JUMP_SETTER(5706)
QIVO_JUMP_SETTER(6551)
QIVO_JUMP_SETTER(6553)
QIVO_JUMP_SETTER(6554)
QIVO_JUMP_SETTER(6555)
QIVO_JUMP_SETTER(6556)
QIVO_JUMP_SETTER(6559)
QIVO_JUMP_SETTER(6560)
QIVO_JUMP_SETTER(6561)
QIVO_JUMP_SETTER(6562)
QIVO_JUMP_SETTER(6601)
QIVO_JUMP_SETTER(7001)
QIVO_JUMP_SETTER(7201)
QIVO_JUMP_SETTER(7304)
QIVO_JUMP_SETTER(7504)
QIVO_JUMP_SETTER(7511)
QIVO_JUMP_SETTER(7805)
QIVO_JUMP_SETTER(7807)
QIVO_JUMP_SETTER(7808)
QIVO_JUMP_SETTER(7812)
QIVO_JUMP_SETTER(7813)
QIVO_JUMP_SETTER(7815)
QIVO_JUMP_SETTER(7816)
QIVO_JUMP_SETTER(7818)
QIVO_JUMP_SETTER(7820)
QIVO_JUMP_SETTER(7908)
QIVO_JUMP_SETTER(8001)
#undef QIVO_JUMP_SETTER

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
