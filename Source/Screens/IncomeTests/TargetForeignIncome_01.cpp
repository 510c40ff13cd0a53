// IT4, screen 3141: target foreign income (table 2714, result 2682). Exempt foreign employment
// income entered at item 20 (field 191) belongs to it.

#include "FieldStore.h"
#include "IncomeTestScreens.h"
#include "JumpSetters.h"

namespace {

// Asks whether the item applies and leaves the handling of the answer to TIncomeTestQuestion. The
// class supplies the result field, the field 2731, the jump to 3151 and a test that is true when
// field 191 is not zero.
class TQTargetForeignIncome_01 : public TIncomeTestQuestion {
 public:
  TQTargetForeignIncome_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {2682, 2731, SetScreenOrReturn3151}, [] { return GetFieldVal(191, true) != 0; }) {
  }
};

}  // namespace

// The table goes with the result on deletion, so no rows remain without their total. Field 191 is
// not listed, as it belongs to item 20.
QIVO_REGISTER_KIT_SCREEN(
    TQTargetForeignIncome_01, TKitKind::YesNo,
    {
        .caption = "IT4 – Income tests – Target foreign income",
        .help = 1223,
        .texts = {"<T1>Did you receive any target foreign income?<T0>",
                  "Target foreign income is foreign income that you did not declare as assessable income, such as "
                  "exempt foreign employment income or a foreign pension that is not taxed here."},
        .controls = {Paragraph("You have entered exempt foreign employment income at item 20. It must be included at "
                               "this item. Click Yes to review it.")
                         .Named("AttentionLbl")},
        .deletion = {2682, 2714},
    });
