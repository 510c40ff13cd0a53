#pragma once
// The label that shows the name of the printer the pages go to, on the screens that print.

#include <QLabel>

class QPaintEvent;

// The print system is asked for the name only once the label has been painted: its first ask
// loads the print system, which takes longer than a frame, and the screen is not held back for
// it. Until then a new label is blank, never a name that may be wrong.
class TPrinterNameLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // Asks again after the next painting (the screen shown again).
  void AskAfterPainting();
  // Asks now (after the printer setup, which has loaded the print system).
  void AskNow();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool FAsked = false;
};
