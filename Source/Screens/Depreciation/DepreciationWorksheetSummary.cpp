// The summary of a kind's depreciating-asset worksheets (screens 1753, 2406 and 4005): the totals
// of every asset of the kind (a rental property's also as the taxpayer's share of them), and the
// question whether there are other assets. Yes goes back to the worksheet for another asset; No
// writes the kind's totals into its item and returns to the item.

#include "DepreciationLinks.h"
#include "FieldStore.h"
#include "ItemTotals.h"
#include "JumpSetters.h"
#include "LodgmentSchedules.h"
#include "QivoMath.h"
#include "RecalcDerivedFields.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"

namespace {

// Adds up a kind's worksheets into three total fields, shows them, and on No posts them to the
// item the kind belongs to. Shown recalculates the totals and fills FTexts, from which the label's
// callback answers the tags in the text, so the refresh comes after the filling. NoClicked reads
// the three fields again instead of the rounded texts, then chooses target fields and screen by
// kind. For a rental kind it posts no totals, and BackClicked can leave finishing work to the
// destructor.
constexpr int kTotalAssessable = 927, kTotalDeductible = 928, kTotalDecline = 929;

class TQdpr_03 : public TKitScreen {
 public:
  TQdpr_03(const TKitDeclaration& declaration, QWidget* owner)
      : TKitScreen(declaration, owner), FKind(DepreciationKindOfPage(CurrentPage)) {
    BuildCapitalAllowancesSchedule();
    setWindowTitle(DepreciationFollowCaption(FKind));
    // Tag 99990 + n reads FTexts[n]: 0 to 2 are the totals, 3 to 5 the shares in the same order,
    // so 99993 is the share of the assessable total. The tags in the declaration must keep this
    // order.
    TextLabel(0)->TagEvents().onScreenTag = [this](int tag) {
      return tag >= 99990 && tag <= 99995 ? FTexts[tag - 99990] : QString();
    };
  }
  // The rental schedule is finished only as the screen goes away, and only when
  // BackFromDepreciation asked for it by returning true.
  ~TQdpr_03() override {
    if (FTotalsDue) FinishBackToRentalSchedule(FKind);
  }

 protected:
  void Shown() override {
    if (FKind != 0) {
      RecalcWorksheetTotals(FKind);
    } else {
      // Without a kind there are no worksheets to add up; zeroing the fields keeps an earlier
      // kind's totals from showing.
      for (int f : {kTotalAssessable, kTotalDeductible, kTotalDecline}) SetFieldVal(f, 0);
    }
    const double totals[] = {GetFieldVal(kTotalAssessable, true), GetFieldVal(kTotalDeductible, true),
                             GetFieldVal(kTotalDecline, true)};
    for (int i = 0; i < 3; ++i) FTexts[i] = WholeDollarText(totals[i]);
    const bool rental = IsRentalAssetKind(FKind);
    TextLabel(0)->SetCurrentSection(rental ? 2 : 1);
    if (rental) {
      // The taxpayer's share, by the property's ownership percentage ("50.00%").
      QString text = GetWorksheetFieldStr(4, Frame().RentalWorksheetToReopen() - 1, 745).trimmed();
      // Drops the percent sign: "50.00%" becomes "50.00" and a share of 0.5. An empty text fails
      // the conversion, and the share texts are then left unfilled.
      text.chop(1);
      bool ok = false;
      const double share = text.toDouble(&ok) / 100;
      if (ok) {
        // The assessable share is rounded down, the two deductions half up: at 50% a total of 101
        // gives 50 assessable but 51 deductible.
        FTexts[3] = WholeDollarText(static_cast<double>(TQivoMath::Floor(share * totals[0])));
        FTexts[4] = WholeDollarText(static_cast<double>(TQivoMath::RoundHalfUp(share * totals[1])));
        FTexts[5] = WholeDollarText(static_cast<double>(TQivoMath::RoundHalfUp(share * totals[2])));
      }
    }
    TextLabel(1)->SetCurrentSection(FKind == 11 ? 2 : FKind == 12 ? 3 : rental ? 4 : FKind == 10 ? 5 : 1);
    TextLabel(0)->Refresh();
  }

  void YesClicked() override {
    MoveSubScreenBy(-2);  // the worksheet, for another asset
    IndexationWorksheetNumber = 0;
  }
  void NoClicked() override {
    IndexationWorksheetNumber = 0;
    const double assessable = GetFieldVal(kTotalAssessable), deductible = GetFieldVal(kTotalDeductible),
                 decline = GetFieldVal(kTotalDecline);
    if (FKind == 10) {
      SetFieldVal(951, deductible + decline);
      SetFieldVal(549, assessable);
      CalcOtherIncomeTotals();
      SetPositionToScreen(4002);
    } else if (FKind == 11 || FKind == 12) {
      // Each total goes into two neighbouring fields, and all six are stored before the derived
      // fields are recalculated from them.
      for (auto [field, value] : {std::pair{1363, decline}, std::pair{1364, decline}, std::pair{1365, deductible},
                                  std::pair{1366, deductible}, std::pair{952, assessable}, std::pair{953, assessable}})
        SetFieldVal(field, value);
      RecalcDerivedFields();
      SetPositionToScreen(1745);
    } else if (IsRentalAssetKind(FKind)) {
      Frame().SetReturningFromDepreciation(true);
      SetPositionToScreen(2403);
    } else if (CurrentPage == 24) {
      SetPositionToScreen(2403);  // no property's list: back to the schedules
    } else {
      MoveToNextSubScreen();
    }
  }
  void BackClicked() override { FTotalsDue = BackFromDepreciation(FKind); }

 private:
  // Taken from CurrentPage once, so the destructor still finishes the right kind after the page
  // has changed.
  const int FKind;
  QString FTexts[6];
  bool FTotalsDue = false;
};

QIVO_REGISTER_KIT_SCREEN(
    TQdpr_03, TKitKind::YesNo,
    {
        .caption = "Depreciation",
        .help = 1165,
        // Both sections have as many lines, so that the question below stands clear of either.
        .texts = {"<s1>Below is a summary of the totals from your completed depreciation worksheet(s).\n"
                  "<X280> \n"
                  "<X10>Total assessable adjustments:<X280><V99990>\n"
                  "<X10>Total deductible adjustments:<X280><V99991>\n"
                  "<X10>Total decline in value:<X280><V99992>\n"
                  "<s2>Below is a summary of the totals from your completed depreciation worksheet(s).\n"
                  "<X280><T1>Total<X400>Your Share<T0>\n"
                  "<X10>Total assessable adjustments:<X280><V99990><X400><V99993>\n"
                  "<X10>Total deductible adjustments:<X280><V99991><X400><V99994>\n"
                  "<X10>Total decline in value:<X280><V99992><X400><V99995>",
                  "<s1><T1>Do you have any other assets for which you are allowed to claim depreciation "
                  "deductions?<T0>\n"
                  "<s2><T1>Do you have any other Primary Production Business Assets for which you are allowed to "
                  "claim depreciation deductions?<T0>\n"
                  "<s3><T1>Do you have any other business assets for which you are allowed to claim depreciation "
                  "deductions?<T0>\n"
                  "<s4><T1>Do you have any other assets for this rental property for which you are allowed to claim "
                  "depreciation deductions?<T0>\n"
                  "<s5><T1>Do you have any other work-related expense assets for which you can claim a deduction for "
                  "decline in value?<T0>"},
        .recordHistory = false,
    });

}  // namespace
