#pragma once
// What a file operation reports to the main window while it runs: the progress of a save,
// a changed open file (the caption follows), a changed recent-files list, and the pause before
// the message about a file that is not a return. The main window installs itself with
// SetSaveOpenHost at start-up; without a host (tests of the files alone) nothing is reported and
// the recent-files list is left as it is.

#include <QString>

class ISaveOpenHost {
 public:
  virtual ~ISaveOpenHost() = default;

  // Status-bar text while saving ("Saving"; the window adds "...").
  virtual void SetStatusText(const QString& text) = 0;
  virtual void ShowProgressBar() = 0;
  virtual void AdvanceProgress(int step) = 0;
  virtual void HideProgressBar() = 0;
  // TMainForm.UpdateCaption: the open file or its lodgment changed.
  virtual void UpdateCaption() = 0;
  // TUIMenuBars.RebuildMRUItems: the File menu's recent-file items from the settings.
  virtual void RebuildRecentFileItems() = 0;
  // How many names the recent-files list keeps: as many as the File menu shows (its place-holder's
  // mruFileCount in the menu document, the one place that number is set).
  virtual int RecentFileCount() = 0;
  // Hourglass cursor, events processed, a pause of 2 seconds, normal cursor.
  virtual void PauseWithHourglass() = 0;
};

ISaveOpenHost* GetSaveOpenHost();
// Installs the host and returns the one it replaces (the caller keeps ownership).
ISaveOpenHost* SetSaveOpenHost(ISaveOpenHost* host);
