#pragma once
// The three screens between the capital-gains summary and the CGT schedule, without widgets: the
// gains deferred or exempt (2105), the small business concessions elected per asset (2104) and the
// scrip for scrip rollovers (2106). Each adds its part to the CGT schedule (worksheet 1 of kind
// 469); the concessions also set the net capital gain of the return.
//
// Where the concessions of a row are kept. The rows of the concession table (list 801) come from
// the choice table: an asset worksheet's disposal ("Wsheet" the worksheet kind, "Number" the
// worksheet), a trust worksheet's active-asset categories (the same worksheet), a manual row
// ("Wsheet" 1201, "Number" the row from 0) or a trust distribution's active-asset categories
// ("Wsheet" 1215, the row from 0). Each row keeps its own concessions in list 719 of its store:
// the asset's worksheet, or worksheet Number + 1 of kind 1201 or 1215 (worksheets are numbered
// from 1, and the numbers below are filled so that they run without a gap). List 719 holds
// "SBAA concessions", the SBAAR, SBRE and SBRO of the disposal or manual row, then, for each
// trust category of the store, a block of its code ("A3", "A6" or "A9") and its three amounts.

#include "Money.h"

#include <QString>
#include <QStringList>
#include <vector>

// ---- deferred and exempt gains (2105) ----------------------------------------------------------

// The amount deferred of an asset with the indexed, discount and other gains given (0 absent):
// the discount gain alone, the other gain alone, the indexed gain when half the discount gain is
// above it, else the discount gain; an indexed gain without a discount gain defers itself.
double DeferredAmount(double indexed, double discount, double other);

// One row of the summary of deferred gains, as the table shows it.
struct TDeferredGainRow {
  QString description, assetType, indexed, discount, other, deferred, reason;
  double indexedValue = 0;  // for the order of the rows
};
struct TDeferredGains {
  std::vector<TDeferredGainRow> rows;  // sorted by indexed gain, highest first
  double exemptTotal = 0;              // small business 15-year exemption
  QString exemptionCode;               // the first character of the first exempt asset's type
};
// The manual rows the user defers, then every asset worksheet of kinds 451-462 whose gain is
// deferred, exempt or rolled over and that has no capital loss.
TDeferredGains CollectDeferredGains();
// Schedule fields 1134 (exempt total) and 1135 (exemption code).
void StoreDeferredGains(const TDeferredGains& gains);

// ---- small business concessions (2104) ----------------------------------------------------------

// The cells of a row of list 801.
struct TConcessionGrid {
  enum Column : int { Description, IndexedGain, DiscountGain, OtherGain, SBAAR, SBRE, SBRO, Wsheet, Number, Count };
};
struct TConcessionRow {
  QString cells[TConcessionGrid::Count];
  const QString& operator[](int c) const { return cells[c]; }
  QString& operator[](int c) { return cells[c]; }
  bool HasDescription() const { return !cells[TConcessionGrid::Description].trimmed().isEmpty(); }
};

// The row's code within its store: "C" for a disposal or manual row, "A3", "A6" or "A9" for the
// indexed, discount or other gain of a trust's active-asset category.
QString ConcessionRowCode(const TConcessionRow& row);
// Fills the SBAAR, SBRE and SBRO cells of the rows with a description from their stores (only
// amounts a store holds; a row without a store keeps its cells).
void LoadConcessions(std::vector<TConcessionRow>& rows);
// Writes every row's three cells into its store, as they stand. A row whose "Wsheet" and "Number"
// name no store of an asset that exists is not written.
void StoreConcessions(const std::vector<TConcessionRow>& rows);

// The first row that fails the concession checks: its index in `rows`, the message and the
// column to put the cursor in; index -1 when all pass.
struct TConcessionFault {
  int row = -1;
  QString message;
  int column = 0;
};
TConcessionFault CheckConcessions(const std::vector<TConcessionRow>& rows);

// The concession totals by method into the schedule (1116-1124), the totals of the discount and
// the concessions (1125-1127), the net capital gains (1128-1131); then the return's net capital
// gain (1578, 18A) from 1131.
void StoreConcessionTotals(const std::vector<TConcessionRow>& rows);

// ---- scrip for scrip (2106) ------------------------------------------------------------------------

struct TScripGrid {
  enum Column : int { Description, CostBase, MarketValue, Cash, Proceeds, Wsheet, Number, Count };
};
using TScripRow = std::vector<QString>;  // TScripGrid::Count cells
// Every share and trust worksheet (kinds 451, 452) with a scrip for scrip rollover whose gain is
// deferred.
std::vector<TScripRow> CollectScripRows();
// The index of the first row whose total capital proceeds (whole dollars) differ from the market
// value plus the cash and other consideration; -1 when none.
int FirstScripMismatch(const std::vector<TScripRow>& rows);
extern const char* const kScripMismatchMessage;
// Each row's market value and cash into its worksheet (1146, 1147), then the schedule's part K:
// 1136 rollover chosen, 1137-1139 the totals.
void StoreScripRows(const std::vector<TScripRow>& rows);
