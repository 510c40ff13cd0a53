// Returns for the crawl of every number that hold what a user types on the screens of capital
// gains, a business and its depreciation.

#include "Business/BusinessScreens.h"
#include "CapitalGains/CGTScreens.h"
#include "CrawlReturns.h"
#include "Depreciation/DepreciationLinks.h"
#include "FieldStore.h"
#include "ScreenFitSupport.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"

#include <QListWidget>

// The returns' makers, under a name of their own so that they meet no other file's helpers.
namespace asset_crawl {
namespace {

// ---- a business -------------------------------------------------------------------------------

// The main business described on its details screen, which its status follows.
void ABusinessDescribed() { SetFieldStr(274, QStringLiteral("Accounting Services")); }

// Two projects in each of the business's project pools (PP and NPP), the first of them being
// entered: named, dated, its pool brought forward, its taxable use given and not disposed of.
void TwoProjectsInEachPool() {
  ABusinessDescribed();
  for (int kind : {602, 605})
    for (int n = 1; n <= 2; ++n) {
      SelectWorksheet(kind, n);
      SetFieldStr(710, n == 1 ? QStringLiteral("Dam") : QStringLiteral("Road"));
      SetFieldStr(716, QStringLiteral("01/07/2005"));
      SetFieldStr(717, QStringLiteral("30/06/2025"));
      SetFieldVal(730, 1000);
      SetFieldVal(714, 100);
      SetFieldChecked(733);
      StoreWorksheet(kind, n);
    }
  ReopenWorksheet = true;
  ReopenWorksheetNumber = 1;
}

// A low-value pool brought forward from last year, opened from the business's depreciation
// summary.
void ALowValuePool() {
  ABusinessDescribed();
  SelectWorksheet(5, 1);
  SetFieldVal(712, 500);
  StoreWorksheet(5, 1);
  LowValuePoolReturnScreen = 1745;
}

// The business's depreciation summary as typed on an earlier visit: an amount under the small
// business rules, or only general depreciation.
void SmallBusinessDepreciationTyped() {
  ABusinessDescribed();
  SetFieldVal(1379, 500);
}
void GeneralDepreciationTyped() {
  ABusinessDescribed();
  SetFieldVal(1363, 500);
}

// ---- depreciation ----------------------------------------------------------------------------

// The assets of the indexation screens (acquired in 1998, sold on 31 December 2009 at a further
// assessable adjustment, on the business's, D5's and a rental property's lists), each entered
// whole as the worksheet stores it: its type, prime cost at 25 %, the opening values, $1,200 on
// its sale, the questions answered and all of it non-primary production. The rental property's
// list is the one its schedule chose.
void AssetsSoldToIndex() {
  ABusinessDescribed();
  StoreAssetsToDepreciate();
  for (int kind : {10, 12, 1725}) {
    SelectWorksheet(kind, 1);
    SetFieldStr(1116, QStringLiteral("Other than motor vehicles"));
    SetFieldInt(1117, 2);
    SetFieldChecked(745);
    SetFieldVal(721, 25);
    for (int box : {1126, 1128}) SetFieldChecked(box);
    for (int value : {715, 716}) SetFieldVal(value, 200);
    SetFieldVal(718, 1200);
    SetFieldVal(1142, 100);
    StoreWorksheet(kind, 1);
  }
  DepreciationWorksheetKind = 1725;
  FrameWnd->SetRentalWorksheetToReopen(1);
}

// The user picks the first stored worksheet from the pick list of the shown screen, where it
// shows one.
void PickTheFirstWorksheet() {
  QListWidget* list = FrameWnd->lstPickList;
  if (!list || !list->isVisible() || list->count() == 0) return;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  Settle();
}

// ---- capital gains ----------------------------------------------------------------------------

// An asset of each kind as its entry screen registers it: the event ticked on the event
// selection, the description, type and date of acquisition in its worksheet.
struct TCrawlAsset {
  const char* event;
  int kind;
  const char* description;
  const char* type;
};
constexpr TCrawlAsset kCrawlAssets[] = {
    {"ceShares", 451, "Telco", "SN"},
    {"ceEffectingTrusts", 452, "Growth Units", "UN"},
    {"ceRealEstate", 454, "Flat", "RN"},
    {"ceDepreciatingAssets", 458, "Truck", "ON"},
    {"cePersonalUseOrCollectables", 455, "Painting", "A "},
    {"ceOtherAssets", 1869, "Licence", "ON"},
    {"ceFMIS", 1870, "Plantation", "FN"},
};

// The asset of kCrawlAssets[I] registered on its entry screen and handed on to the screens that
// follow it, as the entry screen's Next leaves it.
template <int I>
void AnAssetRegistered() {
  const TCrawlAsset& a = kCrawlAssets[I];
  SetFieldLst(2611, QStringList{QLatin1String(a.event)});
  SelectWorksheet(a.kind, 1);
  SetFieldStr(710, QLatin1String(a.description));
  SetFieldStr(714, QLatin1String(a.type));
  SetFieldStr(726, QStringLiteral("20/07/1998"));
  // A capital return on the shares, a tax-deferred distribution on the units: the payments'
  // screens follow.
  if (a.kind == 451) {
    SetFieldStr(2612, QStringLiteral("Y"));
    SetFieldLst(738, QStringList{"15/03/2005", "", "Return of capital", "1000", "", ""});
  } else if (a.kind == 452) {
    SetFieldStr(2615, QStringLiteral("Y"));
    SetFieldLst(738, QStringList{"30/06/2005", "", "Distribution", "1000", "", "", "", "1000"});
  }
  StoreWorksheet(a.kind, 1);
  // Acquired before 1 July 2001: the depreciating asset's cost base is asked for.
  if (a.kind == 458) SetFieldChecked(2619);
  CGTWorksheetKind = a.kind;
  CGTWorksheetNumber = 1;
  ReopenCGTWorksheet = true;
}

// A managed fund whose distribution holds a capital gain.
void AFundWithGains() {
  SelectWorksheet(799, 1);
  SetFieldStr(739, QStringLiteral("Growth fund"));
  SetFieldVal(717, 1200);
  SetFieldVal(718, 2000);
  StoreWorksheet(799, 1);
}

// Method 1 chosen (the labels of item 18 entered directly) beside a managed fund's gains.
void LabelsEnteredBesideAFund() {
  SetFieldStr(2624, QStringLiteral("D"));
  AFundWithGains();
}

// Shares sold at a gain and a loss of an earlier year to apply, for the choice table.
void GainsAndALossToChoose() {
  SetFieldStr(2624, QStringLiteral("E"));
  SetFieldLst(1201,
              {"", "Shares", "SN", "400", "1000", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
  StoreCapitalLossToClose();
  SetFieldLst(2611, QStringList{QStringLiteral("ceShares")});
}

// The same beside a managed fund whose gains bring the year's capital gains over $10,000 (as the
// funds' totals leave them): item 18 and the funds' section conflict.
void GainsToChooseBesideALargeFund() {
  GainsAndALossToChoose();
  AFundWithGains();
  SelectWorksheet(799, 1);
  SetFieldVal(718, 12000);
  StoreWorksheet(799, 1);
  SetFieldVal(1558, 12000);
  SetFieldVal(169, 12000);
}

// An asset's worksheet of capital gains: its description, type, amounts and ticked boxes.
void StoreCGTAsset(int kind, int number, const char* description, const char* type,
                   std::initializer_list<std::pair<int, double>> amounts, std::initializer_list<int> boxes = {}) {
  SelectWorksheet(kind, number);
  SetFieldStr(710, QLatin1String(description));
  SetFieldStr(714, QLatin1String(type));
  for (const auto& [field, amount] : amounts) SetFieldVal(field, amount);
  for (int box : boxes) SetFieldChecked(box);
  StoreWorksheet(kind, number);
}

// The calculated method's choices made, with a gain exempt under the small business 15-year
// exemption, an active asset open to the small business concessions and shares exchanged under
// a scrip for scrip rollover: each of the closing screens has something to show.
void GainsToDeferConcedeAndRollOver() {
  SetFieldChecked(170);
  SetFieldChecked(2668);
  SetFieldStr(2624, QStringLiteral("E"));
  SelectWorksheet(469, 1);
  SetFieldStr(710, QStringLiteral("Capital gains tax (CGT) schedule 2001"));
  for (int f : {730, 1112, 1109}) SetFieldVal(f, 4000);
  SetFieldVal(1115, 2000);
  StoreWorksheet(469, 1);
  SetFieldVal(1579, 4000);
  StoreCGTAsset(454, 1, "Shop", "RA", {{1135, 5000}}, {746});
  StoreCGTAsset(454, 2, "Yard", "RA", {{1135, 2000}});
  SetFieldLst(801, QStringList{"Yard - Disposal", "", "   1000.00", "", "", "", "", "454", "2"});
  StoreCGTAsset(451, 1, "Old Co", "SN", {{1133, 5000}, {1134, 3000}}, {724, 1148});
}

}  // namespace
}  // namespace asset_crawl

std::vector<TAreaCrawl> AssetAreaCrawls() {
  using namespace asset_crawl;
  // Each area is kept to the numbers whose way on depends on what its return holds; the crawl over
  // the empty and the rich return finds the rest of each run.
  return {
      {"a business described", ABusinessDescribed, 1611, 1611},
      {"a business described", ABusinessDescribed, 1703, 1703},
      {"two projects in the PP pool", TwoProjectsInEachPool, 1735, 1737},
      {"two projects in the NPP pool", TwoProjectsInEachPool, 1740, 1742},
      {"small business depreciation typed", SmallBusinessDepreciationTyped, 1745, 1745},
      {"general depreciation typed", GeneralDepreciationTyped, 1745, 1745},
      {"a low-value pool", ALowValuePool, 1749, 1749},
      {"business assets sold to index", AssetsSoldToIndex, 1751, 1751, nullptr, nullptr, PickTheFirstWorksheet},
      {"rental assets sold to index", AssetsSoldToIndex, 2403, 2404, nullptr, nullptr, PickTheFirstWorksheet},
      {"D5 assets sold to index", AssetsSoldToIndex, 4003, 4003, nullptr, nullptr, PickTheFirstWorksheet},
      {"shares registered", AnAssetRegistered<0>, 2009, 2011},
      {"shares registered", AnAssetRegistered<0>, 2014, 2014},
      {"trust units registered", AnAssetRegistered<1>, 2022, 2024},
      {"trust units registered", AnAssetRegistered<1>, 2027, 2027},
      {"real estate registered", AnAssetRegistered<2>, 2035, 2035},
      {"a depreciating asset registered", AnAssetRegistered<3>, 2045, 2046},
      {"a collectable registered", AnAssetRegistered<4>, 2055, 2055},
      {"another asset registered", AnAssetRegistered<5>, 2065, 2065},
      {"a forestry interest registered", AnAssetRegistered<6>, 2090, 2090},
      {"labels entered beside a fund", LabelsEnteredBesideAFund, 2004, 2004},
      {"labels entered beside a fund", LabelsEnteredBesideAFund, 2123, 2123},
      {"gains to choose beside a large fund", GainsToChooseBesideALargeFund, 2103, 2103},
      {"gains to defer, concede and roll over", GainsToDeferConcedeAndRollOver, 2104, 2105},
      {"gains to defer, concede and roll over", GainsToDeferConcedeAndRollOver, 2130, 2130},
  };
}
