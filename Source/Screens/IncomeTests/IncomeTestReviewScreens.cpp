// The income-test review screen of all seven income tests: screens 5535, 5536, 5538, 6246, 6247,
// 6249 and 6409. Some of them lead on by the adjusted taxable income: the taxpayer's, or with a
// spouse whose income details are complete, the family's.

#include "AdjustedTaxableIncome.h"
#include "IncomeTestReview.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ScreenTable.h"

namespace {

constexpr double kIncomeLimit = 150000;

class TQIncomeTestReview_02 : public TIncomeTestReviewScreen {
 public:
  explicit TQIncomeTestReview_02(QWidget* owner)
      : TIncomeTestReviewScreen(QStringLiteral("TQIncomeTestReview_02"), {1, 2, 3, 4, 5, 6, 7}, owner) {}

 protected:
  int OwnAnsweredField() const override { return 2749; }
  void SetNextPosition(int screenNumber) override {
    const bool spouse = Frame().HasSpouse();
    const bool incomplete = spouse && !IsSpouseATIComplete();
    switch (screenNumber) {
      case 5535: SetSubScreen(CalcTaxpayerATI() > kIncomeLimit ? 34 : 3); break;
      case 5536: SetSubScreen(incomplete ? 37 : 12); break;
      case 5538: SetSubScreen(incomplete ? 39 : 23); break;
      case 6246: SetSubScreen(CalcTaxpayerATI() > kIncomeLimit ? 45 : 22); break;
      case 6247: ZoneRule(spouse, incomplete, 27, 48); break;
      case 6249: ZoneRule(spouse, incomplete, 32, 50); break;
      case 6409: SetSubScreen(incomplete ? 8 : 2); break;
      default: MoveToNextSubScreen(); break;
    }
  }

 private:
  // Over the income limit the zone offset screens go to 6242; a spouse whose income details
  // are incomplete leads to them first.
  static void ZoneRule(bool spouse, bool incomplete, int within, int spouseIncomplete) {
    if (!spouse)
      SetSubScreen(CalcTaxpayerATI() > kIncomeLimit ? 42 : within);
    else if (incomplete)
      SetSubScreen(spouseIncomplete);
    else
      SetSubScreen(CalcFamilyATI(false) > kIncomeLimit ? 42 : within);
  }
};

}  // namespace

QIVO_REGISTER_SCREEN(TQIncomeTestReview_02);

// The income-test review screen of IT1, IT2, IT5 and IT6: screens 1818, 6561, 3203, 5612, 5310,
// 7511 and 7908.

namespace {

class TQIncomeTestReview_01 : public TIncomeTestReviewScreen {
 public:
  explicit TQIncomeTestReview_01(QWidget* owner)
      : TIncomeTestReviewScreen(QStringLiteral("TQIncomeTestReview_01"), {1, 2, 5, 6}, owner) {}

 protected:
  int OwnAnsweredField() const override { return 2748; }
  void SetNextPosition(int screenNumber) override {
    const bool spouse = Frame().HasSpouse();
    switch (screenNumber) {
      case 1818: SetSubScreen(16); break;
      case 6561: spouse ? SetScreen6562() : SetScreen6560(); break;
      case 3203: SetScreen3205(); break;
      case 5612: SetSubScreen(spouse ? 6 : 7); break;
      case 5310: SetSubScreen(spouse ? 3 : 5); break;
      case 7511: SetScreen7504(); break;
      case 7908: SetScreen8001(); break;
      default: MoveToNextSubScreen(); break;
    }
  }
};

}  // namespace

QIVO_REGISTER_SCREEN(TQIncomeTestReview_01);
