#pragma once
// What the deduction screens share: a screen that stores its item totals whichever way it is
// left (Next, Back, a navigator choice, a save), the whole-dollar totals of their tables, the
// check that a begun row is complete, the occupation question's route and label, and the
// button that leads to the decline-in-value worksheet.

#include "JumpSetters.h"
#include "ScreenKit.h"

#include <initializer_list>

class TTableRow;
class TXGrid;

// A deduction screen whose check and stored totals do not depend on the route by which it is
// left. The frame runs the Next hook (Next button or a navigator choice) and then the check;
// Back and a save run the check alone. Checks() holds the screen's own tests (skipped on Back
// unless ChecksOnBack()); Store() writes what the screen derives from its table and controls,
// once the checks passed, on every route.
class TDeductionScreen : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  virtual bool Checks() { return true; }
  virtual void Store() {}
  virtual bool ChecksOnBack() const { return false; }
  // Where Next goes (after the review mark of NextClicked).
  virtual void Route() { MoveToNextSubScreen(); }
  bool CheckValid() override;
  void NextClicked() override;
  // Puts the table's cursor on a cell (again once the focus has settled in the table).
  void PutCursor(int col, int row);
};

// An item total from a table column: rounded to whole dollars, halves to even; a total of
// typed zeros stores 0 (an entered-zero total is "no amount").
void SetRoundedColumnTotal(int field, const TXGrid* grid, int col);
// A row that holds something but not everything (cells of blanks only count as blank). With
// trimBlanks false a cell counts as blank only when it is empty.
bool HasIncompleteRow(const TXGrid* grid, bool trimBlanks = true);
// Blanks the cell being edited while the row's key cell (its description) is blank.
void BlankCellWithoutKey(TXGrid* grid, int col, int row, int keyCol = 0);

// The Yes of an item question: through the occupation screen (sub-screen `occupationSub`) while
// no occupation is entered, else to `next` of the same page.
TScreenMove OccupationFirst(int occupationSub, int next);
// The label that lists the help topics for the return's occupation; shown only when there are
// some. A link opens its topic in the main help module.
void SetUpOccupationLabel(TKitScreen& screen);

// Opens the decline-in-value worksheet of a deduction item at screen `screenNumber` (the worksheet
// screen takes the item's worksheet kind from its page); while that screen is not part of the
// program the user is told so and stays.
void OpenDeclineInValueWorksheet(int screenNumber);

// The number of a text cell (blank or unreadable: 0), whole numbers only where asked.
double CellNumber(const TXGrid* grid, int col, int row);
double CellNumber(const TTableRow& row, int col);
// An amount as currency without cents ("$1,234"), rounded halves to even.
QString WholeCurrencyText(double amount);
// Buttons whose texts need more than one line: each button (by object name, top to bottom) keeps
// only its box and a word-wrapped label beside it (<name>Lbl) carries the text; the rows are
// laid out from the first button down.
void WrapButtonTexts(TKitScreen& screen, std::initializer_list<const char*> names);

// A table of descriptions and amounts whose column-1 total is the item's amount: rounded to
// whole dollars (or as computed), stored whichever way the screen is left; Next goes to `next`.
class TAmountTableScreen : public TDeductionScreen {
 public:
  enum TTotal { Rounded, AsComputed };
  TAmountTableScreen(const TKitDeclaration& d, QWidget* owner, int totalField, TTotal total, int next,
                     bool marksReviewed);

 protected:
  void TableEdited(int col, int row) override;
  void Store() override;
  void NextClicked() override;

 private:
  const int FTotalField, FNext;
  const TTotal FTotal;
  const bool FMarksReviewed;
};
// The declaration of such a screen's table: a description and an amount column.
TKitTable AmountTable(int field, const char* amountColumn);
// The declaration of a table of deductions that pre-fill may write last year's rows into (D5 and
// D9): description, amount, the downloaded flag, the source, the record's ID and the select
// column.
TKitTable PrefilledDeductionTable(int field, const char* description, const char* amount, const char* downloaded);
