#pragma once
// The income-test review screens: an item that needs income-test amounts (deferred business
// losses, employee share schemes, several tax offsets, the Medicare levy surcharge, HELP and
// SFSS) lists the income-test items it depends on, with their amounts and a "Worksheet" button
// each that opens the item's detail screen and comes back here. The screen adapts its caption,
// text and next step to the screen number it was created for.

#include "ChildForm.h"

#include <vector>

class QPushButton;

class TIncomeTestReviewScreen : public TChildForm {
  Q_OBJECT
 public:
  // `items`: the income tests listed, 1 to 7.
  TIncomeTestReviewScreen(const QString& className, std::vector<int> items, QWidget* owner);

  QString GetScreenName() const override { return FClassName; }
  void FormShow(QObject* sender) override;

 protected:
  // The answered flags checked by Next besides the items' own flags (2748 or 2749), and the
  // next position for the screen number the screen stands for.
  virtual int OwnAnsweredField() const = 0;
  virtual void SetNextPosition(int screenNumber) = 0;
  int ScreenNo() const { return FScreenNumber; }

 private:
  void OpenWorksheet(int item);
  void NextHook(QObject* sender);

  QString FClassName;
  std::vector<int> FItems;
  int FScreenNumber;
};
