#pragma once
// The splash window shown while the program starts: the screen-text variables are registered
// first (their names appear in the product name), then the About box shows in its splash look.

// Shows the splash window (SplashForm); the main window's first timer tick frees it.
void ShowSplash();
