#pragma once
// Where a chosen entry of the error and review lists leads. An entry names the screen where its
// problem is corrected; a few name a number that is no screen of the interview, or a screen that
// cannot correct it in this return, and lead to the screen of the same item that can.

// The screen to show for an entry that names `screen` (page x 100 + sub-screen).
int CorrectionScreen(int screen);
