// IT7, screen 3172: the child support paid (list field 2715). Next goes on to the summary of the
// income tests (3199).

#include "IncomeTestScreens.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "TableLayouts.h"

namespace {

using T = TChildSupportTable;

// Everything but the validation comes from the base class. Next stores the total of column 1 in
// 2685, checks the answered flag 2734 (2727 + 7), and then calls the jump function, which goes to
// 3199 or back to the review screen noted in field 2735.
class TQChildSupportYouPaid_02 : public TIncomeTestTable {
 public:
  TQChildSupportYouPaid_02(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestTable(d, owner, {2685, 2734, SetScreenOrReturn3199}) {}

 protected:
  // Naming TKitScreen here bypasses TIncomeTestTable::CheckValid, so rows missing their leading
  // cells are not deleted before validation, as they are on tables that keep the inherited check.
  bool CheckValid() override { return TKitScreen::CheckValid(); }  // no check of its own
};

}  // namespace

// StoreDerivedFields totals column 1 by its index, so the amount must stay the second column here.
// The widths pair up with the columns by position, five of each.
QIVO_REGISTER_KIT_SCREEN(
    TQChildSupportYouPaid_02, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("IT7"),
        .help = 1227,
        .texts = {"<T1>Enter the child support you paid or the value of the benefits you provided.<T0>",
                  "Show one row for each child or each arrangement."},
        .table = TKitTable{.field = T::Layout.field,
                           .columns = {"Description\r(Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                       "Child support\ramount|2|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|",
                                       "Downloaded|0|0|30|0|T|F|0|||||-1|0|F|F|F|",
                                       "Sorting|2|0|2|0|F|F|0|||||-1|0|F|F|F|", "ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|"},
                           .widths = {363, 150, 0, 0, 0},
                           .rows = 7,
                           .titleLines = 2,
                           .totals = true,
                           .keyColumn = T::Description,
                           .flagColumn = T::Downloaded,
                           .sourceColumn = T::Sorting},
    });

// IT7, screen 3171: child support you paid (table 2715, result 2685).

namespace {

class TQChildSupportYouPaid_01 : public TIncomeTestQuestion {
 public:
  // The item is the same as on the detail screen, so No here and Next there check the same flag,
  // 2734, and leave by the same jump.
  TQChildSupportYouPaid_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {2685, 2734, SetScreenOrReturn3199}) {}
};

}  // namespace

// No hands the deletion list to DeleteItemData. The result 2685 is listed with the table 2715 so
// that no total stays behind without its rows.
QIVO_REGISTER_KIT_SCREEN(TQChildSupportYouPaid_01, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("IT7"),
                             .help = 1227,
                             .texts = {"<T1>Did you pay amounts or provide benefits to another person for the "
                                       "maintenance of your child?<T0>",
                                       "Include child support paid under an agreement or a court order, and "
                                       "benefits such as school fees you paid in place of child support."},
                             .deletion = {2685, 2715},
                         });
