// IT5, screen 3151: net financial investment loss (result 2683). Dividends (75, 76) and forestry
// scheme income or deductions (2465, 2428) entered earlier belong to it.

#include "FieldRoutines.h"
#include "IncomeTestScreens.h"
#include "JumpSetters.h"

namespace {

// Asks whether the item applies, with all the question's behaviour left to TIncomeTestQuestion.
// The class just supplies the result field, the field 2732, the jump to 3161 and a test for
// amounts already entered elsewhere.
class TQNetFinancialInvestmentLoss_01 : public TIncomeTestQuestion {
 public:
  TQNetFinancialInvestmentLoss_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {2683, 2732, SetScreenOrReturn3161}, [] {
          // One non-empty field among the four is enough: a franked dividend in 76 alone makes
          // this true.
          return !AllFieldsEmpty({75, 76, 2465, 2428});
        }) {}
};

}  // namespace

// Fields 75, 76, 2465 and 2428 are read by the test above but are not up for deletion, since other
// items own them.
QIVO_REGISTER_KIT_SCREEN(
    TQNetFinancialInvestmentLoss_01, TKitKind::YesNo,
    {
        .caption = "IT5 – Income tests – Net financial investment loss",
        .help = 1225,
        .texts = {"<T1>Did you receive income from, or claim deductions for, shares, managed investment schemes, "
                  "rights or options, or similar financial investments, including a partnership distribution of "
                  "such income or an interest in a trust?<T0>"},
        .controls = {Paragraph("You have entered dividends or forestry managed investment scheme amounts earlier in "
                               "your return. They must be included at this item. Click Yes to review them.")
                         .Named("AttentionLbl")},
        .deletion = {2683, 2717, 2718, 2719, 2720, 2721, 2722, 2738, 2739, 2740, 2741, 2742},
    });
