#pragma once
// What the summary of calculations shows of one asset, worked from the calculation of the asset
// (TCGTAssetRegister) and the fields of its worksheet window: the proceeds, cost base and result
// of each method with the columns that do not apply locked at 0, the taxpayer view of a
// depreciating asset (termination value, cost and the share of the gain or loss that is taxable),
// the defer question and the two messages below the figures.

#include "CGTAssetRegister.h"

#include <QString>
#include <array>

// The columns of the summary: indexation method, discount method, "other" method, capital loss.
enum TCGTMethodColumn : int { mcIndexed, mcDiscount, mcOther, mcLoss, mcColumnCount };

struct TCGTColumnFigures {
  double proceeds = 0;  // the termination value of a depreciating asset
  double costBase = 0;
  double result = 0;  // the gain or the loss
  bool locked = false;
};

// The shares, trusts, real estate, personal-use, other-asset and forestry summary: the calculation's
// figures, each column that does not apply set to 0 and locked. Without a valid event date
// (eventDateValid) no method applies; a negative loss is no loss; the indexation and discount
// columns go when their method is closed, the "other" column when either is open or when there
// is a loss above the entered-zero marker.
std::array<TCGTColumnFigures, mcColumnCount> SummaryColumns(const TCGTAssetRegister& reg, bool eventDateValid);

// Stores into the worksheet window what every kind of asset keeps of its calculation: the base
// date, the register and worksheet tables, the event's date (only when the event date typed is
// valid), CPI, proceeds, part disposed of and days, and the cost bases of the three columns
// (fields 1101, 1109-1126).
void StoreCalculationResults(TCGTAssetRegister& reg, bool eventDateValid);
// Stores the proceeds, cost base and result of each method column (fields 1130-1141).
void StoreSummaryColumns(const std::array<TCGTColumnFigures, mcColumnCount>& columns);

// The taxpayer view of a depreciating asset. Rows by column: the termination value, the cost
// (field 715), the gain or loss, the gain or loss adjusted by the indexation component (indexed
// column only), the percentage of the asset's use that was not taxable, and the capital gain or
// loss: that percentage of the adjusted gain or loss.
struct TDepreciatingAssetView {
  std::array<TCGTColumnFigures, mcColumnCount> columns;  // proceeds, cost, capital gain/loss
  std::array<double, mcColumnCount> gainLoss{};
  std::array<double, mcColumnCount> adjusted{};
  std::array<double, mcColumnCount> percentage{};
  double indexationComponent = 0;
  // The cost base each method used (fields 1131, 1134, 1137, 1139); 0 where its column is locked.
  std::array<double, mcColumnCount> methodCostBase{};
};
// Reads fields 711 (taxable use percentage, a text), 712 (sum of reductions), 713 (total decline),
// 714, 715 and 739 besides the calculation run with YearsHeldNeedsBothDates.
TDepreciatingAssetView DepreciatingAssetView(const TCGTAssetRegister& reg);

// The defer question of the summary (fields 720-722, 739, 742, 746, 1141). `automatic`: the gain
// is deferred without asking; `asked`: the question is shown; otherwise the answer is No.
struct TCGTDeferQuestion {
  bool automatic = false;
  bool asked = false;
};
TCGTDeferQuestion DeferQuestion(bool shownActive);

// The asset type code (field 714, trimmed) is an active asset's; the depreciating-asset screen
// does not count forestry interests ("FA") as active.
bool IsActiveAssetCode(const QString& code, bool countForestry = true);

// The first message below the figures ("" for none) from the indexed, discount and other gains
// and the loss as shown, the defer answer No and fields 714, 721, 722 and 746. The depreciating
// asset's summary (depreciating) names the concessions only for a gain of at least 1 by indexation
// or discount, or for both an other gain and a loss of at least 1.
QString CGTFirstMessage(double indexed, double discount, double other, double loss, bool deferNo, bool depreciating);
// The second message ("" for none): the choice between the indexed and the discount gain, for an
// event in the income year (field 739).
QString CGTSecondMessage(double indexed, double discount, bool deferNo);
