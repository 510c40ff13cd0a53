#pragma once
// The program's window as the program starts it: the start-up work of the parts the window
// relies on, the splash, the main window with its interview frame, and what the screens
// install in one another (the printing of the non-lodgment advice). main() calls it once the
// message and file-dialog services and the configuration are in place.

class TMainForm;

TMainForm* StartProgramWindow();
