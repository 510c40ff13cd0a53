#pragma once
// The capital-gains choice table (screen 2103) without widgets: one row for every gain or loss of
// the year, whatever produced it, in which the method (indexation or discount) is chosen for gains
// that qualify for both and the capital losses of this year and earlier years are applied.
//
// The table owns no data: Load builds it from its sources, and StoreChoicesInSources writes the
// methods and applied losses back into them.
//   - the trust distributions table (list 1215, 41 cells a row): one row for each of its nine gain
//     categories that holds an amount, discounted amounts grossed up (by 2, active-asset ones by 4);
//   - the manual calculation table (list 1201, 21 cells a row in this table's column order);
//   - the asset worksheets, visited kind by kind in a fixed order: trust gains (kinds 452 and 453),
//     a non-assessable receipt and the disposal of each worksheet. Other assets and forestry
//     interests (kinds 1869 and 1870) are met through their copies in the asset register (456).
//
//   TCGTChoices table;
//   table.Load();              // rows, current-year losses, field 983, 1585
//   table.Recalculate();       // net gain of every row, list 801, field 1578 and the labels
//   table.MakeAllChoices();    // "Let qivo make all choices"
//   if (table.Check().ok()) table.StoreChoicesInSources();
//
// Every cell is text, as the table shows and stores it (list 803, 22 cells a row). Amounts are
// worked in units of 1/10000 dollar; a row's gains, losses and applied losses are read rounded to
// whole dollars (halves to the even neighbour), the applied totals truncated to whole dollars.

#include "Money.h"
#include "TableLayouts.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// One row of the table: its 22 cells, named by TCGTChoiceGrid's columns.
struct TCGTChoiceRow {
  std::array<QString, TCGTChoiceGrid::ColumnCount> Cells;

  QString& operator[](int col) { return Cells[static_cast<size_t>(col)]; }
  const QString& operator[](int col) const { return Cells[static_cast<size_t>(col)]; }
  // Every cell is blank.
  bool IsBlank() const;
};

// A row as the passes, the net gain and the schedule read it.
struct TCGTChoiceRowValues {
  // Applied losses (collectable, other, transferred in), the gains by method and the loss, each
  // rounded to whole dollars; 0 for an empty cell.
  TMoneyUnits C, X, T, I, D, O, Loss;
  QString Type;       // the asset type code, "Z" when empty
  QString Section;    // "Not Allocated" when empty
  QString Choice;     // Choice Required: "Yes" or "No" ("No" when empty)
  QString Method;     // "Indexed", "Discount", or "None" when empty
  QString CanDefer;   // "No" when empty
  QString WantDefer;  // "No" when empty
  // The gain is deferred: no loss goes against it and it adds nothing to the year's gains.
  bool Deferred() const;
};

// What the screen shows above and around the table (the working values decide it).
struct TCGTChoiceScreenMode {
  bool CollectableLosses = false;  // this year's or earlier years' collectable losses exist
  bool OtherLosses = false;
  bool Losses() const { return CollectableLosses || OtherLosses; }
  bool IndexedCell = false, DiscountCell = false, OtherCell = false;
  bool LossRow = false;         // a row holds a capital loss
  bool ChoiceRequired = false;  // a row needs a method choice
  // The section of the heading and description: 1 losses only ("Application of losses" heading
  // is section 2, see HeaderSection), 0 when the case is none of the three.
  int HeaderSection() const;
  int DescriptionSection() const;
};

// The first failure of the table's check: the message and the row (from 0) that gets the cursor.
struct TCGTChoiceCheck {
  QString Message;
  int Row = 0;
  bool ok() const { return Message.isEmpty(); }
};

class TCGTChoices {
 public:
  std::vector<TCGTChoiceRow> Rows;

  // Working values, taken when the table is loaded: this year's losses (the Loss column of the
  // collectable rows and of all others), earlier years' losses (fields 920 and 921) and the
  // capital losses transferred in (1065).
  TMoneyUnits CurrentCollectableLosses, CurrentOtherLosses;
  TMoneyUnits PriorCollectableLosses, PriorOtherLosses, TransferredLosses;

  // Set by Recalculate: the applied losses split between this year's and earlier years' losses,
  // the unapplied losses, and the net capital gain (the Net gain column's total, truncated).
  TMoneyUnits CurrentCollectableApplied, PriorCollectableApplied, CurrentOtherApplied, PriorOtherApplied;
  TMoneyUnits UnappliedCollectablePrior, UnappliedCollectableCurrent, UnappliedOtherPrior, UnappliedOtherCurrent;
  TMoneyUnits NetCapitalGain;

  // Builds the rows from the sources and takes the working values; marks a CGT event found for
  // every source row (1585), writes the Loss column's total into 983 and sorts the rows.
  void Load();
  // The row read as the passes read it.
  TCGTChoiceRowValues Read(int row) const;
  // The total of an applied-loss column (12, 14 or 15), truncated to whole dollars.
  TMoneyUnits AppliedTotal(int col) const;
  TMoneyUnits CollectableLossesRemaining() const;
  TMoneyUnits OtherLossesRemaining() const;

  // The net gain of every row (the CGT discount, one half, after the losses), list 801 (the
  // active-asset rows for the small business concessions), the unapplied losses, field 1578 and
  // the item's labels.
  void Recalculate();
  // "Let qivo make all choices": the applied losses emptied, collectable losses applied, other
  // losses applied, the remaining methods chosen; then Recalculate and the display order.
  void MakeAllChoices();
  // Loads the table again and drops the method choices and the "want to defer" answers, with the
  // collectable and/or other applied losses; then Recalculate. The sources are not written.
  void Reset(bool clearCollectable, bool clearOther);
  // The resets the screen makes when it is shown: applied collectable (other) losses where there
  // are no such losses at all are dropped and the sources stored at once. True when one ran.
  bool DropLossesThatDoNotExist();
  // The table's check before it is left (not when moving back): every choice made, no negative
  // net gain, losses applied until the gains are used up, no more applied than there is.
  TCGTChoiceCheck Check() const;
  // The screen's mode; also checks 2659 (a choice or loss application is needed) and 2617
  // (losses are involved) where the table calls for them (the caller unchecks them first).
  TCGTChoiceScreenMode UpdateScreenMode() const;

  // Writes every row's method and applied losses back into its source, and the rows into list
  // 803 (read by the summary and the printed return).
  void StoreChoicesInSources() const;
  void SaveTable() const;

  // Sorts the rows ascending by the columns given, the first differing column deciding: numbers
  // as numbers, texts without case; empty cells after filled ones. Stable. False (nothing moved)
  // when a number cell cannot be read.
  bool SortRows(std::initializer_list<int> columns);

 private:
  struct TPassOrder;
  void ApplyCollectableLosses(TPassOrder& order);
  void ApplyOtherLosses(TPassOrder& order);
  void ChooseRemainingMethods();
};

// The text a computed amount is written in: right-aligned in ten characters, no decimals.
QString CGTAmountCell(TMoneyUnits units);
