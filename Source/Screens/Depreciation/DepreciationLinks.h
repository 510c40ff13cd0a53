#pragma once
// What the depreciation screens share: the window fields of a depreciating asset, the worksheet
// kind each screen number edits, the captions by kind, and the state the screens pass along a
// chain (the worksheet the indexation screen opens, the screen the low-value pool returns to).

#include "ScreenKit.h"

#include <QList>
#include <QString>

class QWidget;
class TTaxEdit;

// Window fields of a depreciating-asset worksheet.
namespace asset {
constexpr int Desc = 710, Acquired = 711, AdjDetails = 712, AdjAmount = 713, CostLessAdj = 714, OpenValue = 715,
              OpenCost = 716, Disposed = 717, Termination = 718, TotalAssessable = 719, TotalDeductible = 720,
              Rate = 721, DeclinePrime = 722, DeclineDiminishing = 723, PrivateUse = 724, Deductible = 725,
              CloseValue = 726, CloseCost = 727, Offsets = 728, PrimeCost = 745, Cost = 746, AdjDate = 747,
              TypeText = 749, FurtherAssessable = 1112, ExcludedYes = 1113, ExcludedNo = 1114, Diminishing = 1115,
              AssetType = 1116, AssetTypeIndex = 1117, CostElements = 1118, Life = 1120, FurtherBefore = 1121,
              FurtherDeductible = 1122, IndexationReduction = 1123, FurtherTotal = 1124, RecalcYes = 1125,
              RecalcNo = 1126, SelfAssessedYes = 1127, SelfAssessedNo = 1128, Assessable = 1129,
              DeductibleAdjustment = 1130, Ratio = 1131, PPPercent = 1141, NPPPercent = 1142, FirstShare = 1143,
              LastShare = 1148;
}  // namespace asset

// The depreciation kinds of the rental properties, one per property.
constexpr int FIRST_RENTAL_DEPRECIATION_KIND = 1725, LAST_RENTAL_DEPRECIATION_KIND = 1824;
inline bool IsRentalAssetKind(int kind) {
  return kind >= FIRST_RENTAL_DEPRECIATION_KIND && kind <= LAST_RENTAL_DEPRECIATION_KIND;
}

// The worksheet kind the depreciation screens edit at the shown page: D5 (page 40) kind 10; the
// business item (page 17) kind 12, or 11 when the business screens chose the primary production
// list; rent (page 24) the property's kind that the rental schedule chose, 0 when it chose none.
int DepreciationKindOfPage(int page);

// The screens' caption by kind; a business screen (page 17, sub-screens 1 to 53) carries the
// item's caption.
// Null texts of the business kinds 11 and 12 take the text of the other kinds.
QString DepreciationCaption(int kind, const char* decline, const char* primary, const char* nonPrimary,
                            const char* other, const char* rental);
// The caption of the screens after the worksheet (the indexation and the summary).
QString DepreciationFollowCaption(int kind);
bool OnBusinessPage();

// An amount as the summaries show it: "$" and whole dollars grouped by thousands ("$1,234").
QString WholeDollarText(double amount);

// Puts the stops in the Tab order as they stand on the screen: from the top, and left to right
// along a row (a caption stands a little lower than the box beside it); `lead`, when given, before
// them all.
void ChainStopsByPosition(QList<QWidget*> stops, QWidget* lead = nullptr);

// The worksheet number the indexation screen opens (0: none recorded).
extern int IndexationWorksheetNumber;
// The screen the low-value pool summary returns to (0: sub-screen 1 of the next page).
extern int LowValuePoolReturnScreen;

// Back from a depreciation screen lands where the screens were entered from: the business item's
// summary 1745 (page 17), or a rental property's schedule, reopened with its assets' totals, when
// the screens were entered from it (true: the totals of `kind` are due once the screen is gone).
bool BackFromDepreciation(int kind);
void FinishBackToRentalSchedule(int kind);

// The business item's depreciation summary returns to the screen that opened it: the one named
// in ReturnScreenNumber; else the last business screen visited before it; else 1708.
int BusinessSummaryCaller();

// A screen that works on one given worksheet of a kind (a pool's worksheet): the frame opens it when
// the screen is first shown, without the pick list of the kind's worksheets. It holds the
// worksheet's name in a hidden box, so that a worksheet shown in parts on several screens counts as
// filled while it has a name and is not dropped when one screen's part is left blank; Back lands
// where the depreciation screens were entered from.
class TOneWorksheetScreen : public TKitScreen {
 public:
  TOneWorksheetScreen(const TKitDeclaration& declaration, QWidget* owner, int kind, int number);

 protected:
  void FormShow(QObject* sender) override;
  void BackClicked() override;
  const int FKind, FNumber;
  bool FOpened = false;
};

// A box of a pool's primary or non-primary production share: a percentage of up to three
// decimals, 0 to 100, checked as it is left.
void MakePoolShareEdit(TTaxEdit* edit);
