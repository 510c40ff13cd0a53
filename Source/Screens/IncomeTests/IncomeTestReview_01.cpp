// The income-test review screen of IT1, IT2, IT5 and IT6: screens 1818, 6561, 3203, 5612, 5310,
// 7511 and 7908.

#include "IncomeTestReview.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ScreenTable.h"

namespace {

// With the tests 1, 2, 5 and 6, Next checks 2748 and also 2728, 2729, 2732 and 2733.
class TQIncomeTestReview_01 : public TIncomeTestReviewScreen {
 public:
  explicit TQIncomeTestReview_01(QWidget* owner)
      : TIncomeTestReviewScreen(QStringLiteral("TQIncomeTestReview_01"), {1, 2, 5, 6}, owner) {}

 protected:
  int OwnAnsweredField() const override { return 2748; }
  // A case either sets a sub-screen number directly or calls a jump setter for a full screen
  // number. For example, 5612 goes to sub-screen 6 with a spouse and 7 without.
  void SetNextPosition(int screenNumber) override {
    const bool spouse = Frame().HasSpouse();
    switch (screenNumber) {
      case 1818: CurrentSubScreen = 16; break;
      case 6561: spouse ? SetScreen6562() : SetScreen6560(); break;
      case 3203: SetScreen3205(); break;
      case 5612: CurrentSubScreen = spouse ? 6 : 7; break;
      case 5310: CurrentSubScreen = spouse ? 3 : 5; break;
      case 7511: SetScreen7504(); break;
      case 7908: SetScreen8001(); break;
      // A screen number without a case simply advances by one sub-screen.
      default: ++CurrentSubScreen; break;
    }
  }
};

}  // namespace

QIVO_REGISTER_SCREEN(TQIncomeTestReview_01);
