#pragma once
// The indexation of the cost base of a depreciating asset acquired before 21 September 1999 that
// reduces its further assessable balancing adjustment: each cost element is indexed by the price
// index of the disposal's quarter over that of the quarter it was incurred in (a factor of at
// least 1, to three decimals), and the indexed amounts beyond the cost, in the asset's
// taxable-use ratio, reduce the further adjustment.
//
// A date that is not a date gives no index: the indexation is refused whole, naming the date,
// and nothing of it is stored.

#include "Money.h"

#include <QString>
#include <optional>
#include <vector>

// One row of the cost-element table; a row without a date is counted in the totals but not
// indexed.
struct TCostElement {
  QString date;          // as typed, dd/mm/yyyy
  TMoneyUnits amount;    // the element's amount
  TMoneyUnits excluded;  // the part of it that is not indexed
};

struct TIndexedElement {
  bool indexed = false;  // the row has a date
  double cpi = 0;        // the index of the quarter the element was incurred in
  TMoneyUnits factor;    // the indexation factor (three decimals)
  TMoneyUnits amount;    // Round((amount − excluded) × factor)
};

struct TIndexationEntries {
  QString disposalDate;                // 717
  std::vector<TCostElement> elements;  // the table's rows, the cost row first
  QString ratioText;                   // 1131, the taxable-use ratio
  TMoneyUnits cost;                    // 746
  TMoneyUnits further;                 // 1121, the further adjustment before indexation
};

struct TIndexation {
  std::vector<TIndexedElement> elements;
  TMoneyUnits reduction;  // 1123, at most the further adjustment
  TMoneyUnits total;      // 1124, the further adjustment less the reduction (an entered zero when none is left)
};

// The indexation, or none with `badDate` set to the date text that is not a date.
std::optional<TIndexation> CalcIndexation(const TIndexationEntries& entries, QString& badDate);
