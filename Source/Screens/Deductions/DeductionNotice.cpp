// The notice that opens the deductions section for a taxpayer who was sent the letter about
// work-related deductions (screen 3502). It is shown once: the frame leads to it from any
// deduction screen while it still needs review, and it leads on to where the user was going.

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ReviewManager.h"
#include "ScreenKit.h"

namespace {

class TQPlad : public TKitScreen {
 public:
  TQPlad(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    MarkReviewed(QStringLiteral("TQPlad"));
  }

 protected:
  void NextClicked() override {
    if (FieldChecked(2629)) {  // opened from the progressive summary
      SetFieldUnchecked(2629);
      SetPositionToScreen(350);
    } else if (ScreenHistory.size() < 2 || ScreenHistory.at(ScreenHistory.size() - 2) != 3501) {
      SetPosition(static_cast<int>(GetFieldVal(2336, true)), static_cast<int>(GetFieldVal(2337, true)));
      if (CurrentPage <= 0) SetPositionToScreen(3601);
    } else if (FieldChecked(2344)) {
      SetPositionToScreen(3511);
    } else {
      SetPositionToScreen(3601);
    }
  }
};
QIVO_REGISTER_KIT_SCREEN(TQPlad, TKitKind::Information,
                         {
                             .caption = "Deduction section",
                             .help = 128,
                             .texts = {"<T1>Our records indicate that you were sent a letter in June <@TaxYear> to "
                                       "help you understand what you can claim as work-related expense deductions "
                                       "in your <@IncomeYear> tax return.<T0>",
                                       "Read the letter before you claim your work-related expenses. Claim only "
                                       "what you spent yourself, were not reimbursed for and can show with records."},
                         });

}  // namespace
