#pragma once
// Puts the program's window together: the main window with the interview frame embedded in
// it, the frame's navigator, the callbacks between the two, and the screens the shell itself
// provides (the tax-return summary and the section summaries and introductions).

class TMainForm;
class TFrameWnd;

// The main window as the program shows it: created, with its interview frame connected and the
// printed forms' destinations (the preview window, PDF files) installed.
TMainForm* CreateMainWindow();
// Creates the interview frame inside the window and connects the two.
TFrameWnd* ConnectInterviewFrame(TMainForm* form);
// Registers the summary and section screens of the shell in the screen table. The shell is a
// static library, so this runs from here rather than from static initialisers that the linker
// may drop. Registering twice does nothing.
void RegisterShellScreens();
// The services of the frame and of the tax calculation that the summary screens call.
void InstallSummaryScreenHooks();
// What the shared services ask of the tax calculation: the managed-fund totals of the question
// catalogue and the recalculation after a spouse's details are cleared.
void InstallCalculationHooks();
