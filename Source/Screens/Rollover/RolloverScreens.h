#pragma once
// The roll-over screens of page 0 (11 to 17): the offer, the search for last year's file, its
// choice, the result and the handling of a tax-file-number mismatch. Each ends in the
// roll-over's result or at screen 203, where the personal details begin.

#include "Welcome/WelcomeScreens.h"

#include <QString>

class QPushButton;

class TRolloverScreen : public TWelcomeScreen {
 public:
  TRolloverScreen(const TKitDeclaration& declaration, QWidget* owner);
  // "<V99999>" is this year, "<V99998>" last year.
  QString ScreenTag(int id) const override;

 protected:
  // A button of the screen's own, in the row of buttons below its texts (left to right).
  QPushButton* AddButton(const QString& text, const char* objectName);
  // Moves to a screen and shows it.
  void MoveTo(int screenNumber);
  // The caption with its variables expanded.
  void ExpandCaption();

 private:
  int FButtonLeft = 8;
};

// This year's tax file number as the screens show it.
QString RolloverTFNText();
