// IT6, screen 3161: net rental property loss (result 2684). Foreign rent (2608) and Kelvandian
// rent and its deductions (195 to 198) entered earlier belong to it.

#include "FieldRoutines.h"
#include "IncomeTestScreens.h"
#include "JumpSetters.h"

namespace {

class TQNetRentalPropertyLoss_01 : public TIncomeTestQuestion {
 public:
  TQNetRentalPropertyLoss_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {2684, 2733, SetScreenOrReturn3171}, [] {
          return !AllFieldsEmpty({2608, 195, 196, 197, 198});
        }) {}
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQNetRentalPropertyLoss_01, TKitKind::YesNo,
    {
        .caption = "IT6 – Income tests – Net rental property loss",
        .help = 1226,
        .texts = {"<T1>Did you earn rental income, claim rental deductions, or receive a partnership distribution "
                  "that included rental income or losses?<T0>"},
        .controls = {Paragraph("You have entered rental income or deductions earlier in your return. They must be "
                               "included at this item. Click Yes to review them.")
                         .Named("AttentionLbl")},
        .deletion = {2684, 2723, 2834},
    });
