#pragma once
// The tables of items 5 and 6 (screens 802 and 902, list fields 401 and 402) and their reason
// screens (804 and 903, list fields 2367 and 2368). Their columns are declared in TableLayouts.h:
// rows are stored as the screens hold them, the "Select to delete" cell included (9 and 7 cells
// a row; the grid configuration lists only the 8 and 6 data columns).

#include "ScreenKit.h"
#include "TableLayouts.h"

// A table of downloaded government payments. Its check runs twice when Next is pressed: once
// silently inside Next (its outcome decides whether the screen is marked reviewed), then with
// its messages when the frame checks the screen.
class TGovernmentPaymentTable : public TKitScreen {
 public:
  TGovernmentPaymentTable(const TKitDeclaration& declaration, QWidget* owner, int item, int indexColumn,
                          TTableLayout reasons);

 protected:
  void Shown() override;
  bool CheckValid() override;
  void NextClicked() override;
  // The rows' own checks; a failure shows its message only when `messages` is set.
  virtual bool CheckRows(bool messages) = 0;
  // Writes the totals and sets the next position: `changed` is true when downloaded rows were
  // changed or deleted (the reason screen follows).
  virtual void LeaveForward(bool changed) = 0;

  // A warning of the row checks (warning icon, OK) when messages are on; false.
  bool Fail(bool messages, const QString& text, TMsgDlgType type = mtWarning);
  // "Gross amount": the heading of column 1 with its line breaks as blanks.
  QString GrossHeading() const;

 private:
  int FItem, FIndexColumn;
  TTableLayout FReasons;
  bool FMessages = true;
};

// The table of a reason screen (list field `field`): the downloaded description, gross amount and
// tax withheld, the reason with its choices, further information and the hidden index of the
// record. The two items differ only in the index column's definition line and the widths.
TKitTable ChangeReasonsTable(int field, const char* indexColumn, std::vector<int> widths);
// The texts above the table of a reason screen.
std::vector<const char*> ChangeReasonsTexts();

// A reason screen: one row per downloaded record that was changed or deleted. The first three
// columns show the downloaded texts and cannot be changed; rows cannot be deleted.
class TPrefilledChangeReasons : public TKitScreen {
 public:
  TPrefilledChangeReasons(const TKitDeclaration& declaration, QWidget* owner);

 protected:
  void TableCellEntered(int col, int row) override;
  void TableEdited(int col, int row) override;
  bool CheckValid() override;

 private:
  QString FEnteredText;  // the text of the cell last entered
};
