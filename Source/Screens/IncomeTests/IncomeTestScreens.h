#pragma once
// The kinds of screens of the income tests, items IT1 to IT7 (page 31): each item has a Yes/No
// question (31k1) and a detail screen (31k2). Leaving an item by either answer records it as
// answered; the next item is the item's own next one, unless the item was opened from an
// income-test review screen (field 2735), which it then returns to.

#include "ScreenKit.h"

#include <functional>

class TTextLbl;

struct TIncomeTestItem {
  int resultField = 0;
  int answeredField = 0;
  // Sets the position of the next item (or of the review screen that opened the item).
  void (*next)() = nullptr;
};

// The question of an item. Yes opens the detail screen; No offers to delete the item's fields
// (the declaration's deletion list). `enteredElsewhere`: amounts entered at other items belong
// to this one; the screen then says so and only Yes leads on. `furtherInformation`: the
// screen's note about downloaded amounts (the label "FurtherInformationLbl") is shown.
class TIncomeTestQuestion : public TKitScreen {
 public:
  TIncomeTestQuestion(const TKitDeclaration& declaration, QWidget* owner, TIncomeTestItem item,
                      std::function<bool()> enteredElsewhere = {}, std::function<bool()> furtherInformation = {});

 protected:
  void Shown() override;
  void YesClicked() override;
  void NoClicked() override;

 private:
  TIncomeTestItem FItem;
  std::function<bool()> FEnteredElsewhere, FFurtherInformation;
};

// Back from a detail screen ends the visit that an income-test review screen began (field 2735):
// the item's later answers go on to the item's own next one.
void ForgetReviewScreen();

// The detail screen of an item with a table (IT1, IT2, IT3, IT4, IT7): the total of the amount
// column (column 1) is the item's result field, stored however the screen is left; Next moves on.
class TIncomeTestTable : public TKitScreen {
 public:
  TIncomeTestTable(const TKitDeclaration& declaration, QWidget* owner, TIncomeTestItem item);

 protected:
  bool CheckValid() override;
  void NextClicked() override;
  void StoreDerivedFields() override;
  void BackClicked() override { ForgetReviewScreen(); }
  // Run by Next before the move (marking the screen reviewed, for instance).
  virtual void Leaving() {}

  TIncomeTestItem FItem;
};

// The detail screens of IT5 and IT6: amounts in edits, their totals and the loss they give.
// `Amount` reads an edit: blank, or a lone "-", is 0; a typed "0" is 0.
double EditAmount(const TKitScreen& screen, int field);
double EditAmount(const QLineEdit* edit);
bool EditFilled(const QLineEdit* edit);
// Shows an amount in a display edit, or nothing.
void ShowAmount(QLineEdit* edit, double amount, bool shown);
// A click on one of the edits shows the message that the amount is entered at its own item.
void ShowVisitItemOnClick(QWidget* edit);
