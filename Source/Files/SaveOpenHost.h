#pragma once
// What the save and open commands need of the main window and the interview frame. The
// shell implements this interface and installs it with SetSaveOpenHost at start-up; until
// then (and in tests that install none) the commands behave as if no screen were shown and
// cannot ask for a tax file number.

#include <QString>

class ISaveOpenHost {
 public:
  virtual ~ISaveOpenHost() = default;

  // Main window.
  // Status-bar text while saving ("Saving"; the window adds "...").
  virtual void SetStatusText(const QString& text) = 0;
  virtual void ShowProgressBar() = 0;
  virtual void AdvanceProgress(int step) = 0;
  virtual void HideProgressBar() = 0;
  // TMainForm.UpdateCaption.
  virtual void UpdateCaption() = 0;
  // TUIMenuBars.RebuildMRUItems: the File menu's recent-file items from the settings.
  virtual void RebuildRecentFileItems() = 0;
  // The input box "Tax File Number" / "Enter the tax file number for this file:" with OK
  // and Cancel; false for Cancel.
  virtual bool AskTaxFileNumber(QString& text) = 0;
  // Hourglass cursor, events processed, a pause of 2 seconds, normal cursor.
  virtual void PauseWithHourglass() = 0;
  // Closes the notes window (the caller unchecks field 2579).
  virtual void CloseNotesWindow() = 0;
  // Clears every registered amount-edit control.
  virtual void ClearAmountEdits() = 0;

  // Interview frame.
  virtual bool ActionPanelVisible() = 0;
  virtual void HideActionPanel() = 0;
  // SavingReturn: set while the save command runs.
  virtual void SetSavingReturn(bool saving) = 0;
  // A question screen is shown (ScreenShown).
  virtual bool ScreenShown() = 0;
  // The shown screen is marked incomplete (TFrameWnd.SetScreenIncomplete).
  virtual bool ScreenIncomplete() = 0;
  // The shown screen has registered a validity check (CheckValidHook).
  virtual bool ScreenHasValidityCheck() = 0;
  // TFrameWnd.ValidateScreen: false keeps the user on the screen.
  virtual bool ValidateScreen() = 0;
  // ScreenAllowsNavigation of a screen number: false on the screens that refuse file commands.
  virtual bool ScreenAllowsNavigation(int screenNumber) = 0;
  virtual void HideHint() = 0;
  // TFrameWnd.SaveScreenFields, TFrameWnd.SaveCurrentWorksheet, TChildForm.LayoutControls.
  virtual void SaveScreenFields() = 0;
  virtual void SaveCurrentWorksheet() = 0;
  virtual void LayoutScreen() = 0;
  // Closes a shown question screen and clears its NextHook and CheckValidHook.
  virtual void CloseScreen() = 0;
  // The frame remembers the current page (after a file was opened).
  virtual void RememberPage() = 0;
  // Leaves the tax-return view for the interview; when the interview is shown already,
  // refills the view's overlay edits instead.
  virtual void ShowInterviewOrRefillView() = 0;
  // Switches to the interview (leaving the tax-return view) without showing a screen.
  virtual void ShowInterview() = 0;
  // TFrameWnd.ShowCurrentScreen: shows the screen at CurrentPage / CurrentSubScreen.
  virtual void ShowCurrentScreen() = 0;
};

ISaveOpenHost* GetSaveOpenHost();
// Installs the host and returns the one it replaces (the caller keeps ownership).
ISaveOpenHost* SetSaveOpenHost(ISaveOpenHost* host);
