// IT3, screen 3132: the tax-free government pensions or benefits received (list field 2713).

#include "IncomeTestScreens.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "TableLayouts.h"

namespace {

using T = TTaxFreePensionsTable;

// Adds no behaviour to TIncomeTestTable: it passes on the result field 2681, the field 2730 and
// the jump to 3141, and the declaration below describes the table itself.
class TQTaxFreeGovernmentPensions_02 : public TIncomeTestTable {
 public:
  TQTaxFreeGovernmentPensions_02(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestTable(d, owner, {2681, 2730, SetScreenOrReturn3141}) {}
};

}  // namespace

// The field number and the key, flag and source columns come from the shared layout T, while the
// columns are written out here, so their order must agree with T's constants. A column moved in
// one place alone would make the flag or source be read from the wrong cell. The widths follow the
// same order; 0 hides Downloaded and ID.
QIVO_REGISTER_KIT_SCREEN(
    TQTaxFreeGovernmentPensions_02, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("IT3"),
        .help = 1224,
        .texts = {"<T1>Enter each tax-free Kelvandian Government pension or benefit you received.<T0>"},
        .table = TKitTable{.field = T::Layout.field,
                           .columns = {"Description\r(Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                       "Tax-free government pension or benefit amount|2|1|8|0|F|F|0|F|0|99999999||-1|0|"
                                       "F|F|F|",
                                       "Downloaded|0|0|30|0|T|F|0|||||-1|0|F|F|F|",
                                       "Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|", "ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|"},
                           .widths = {363, 200, 0, 105, 0},
                           .rows = 7,
                           .titleLines = 2,
                           .totals = true,
                           .keyColumn = T::Description,
                           .flagColumn = T::Downloaded,
                           .sourceColumn = T::Source},
    });

// IT3, screen 3131: tax-free government pensions (table 2713, result 2681).

namespace {

// Gives its base the same three values as the table screen above, so the two must be changed
// together.
class TQTaxFreeGovernmentPensions_01 : public TIncomeTestQuestion {
 public:
  // No test for earlier entries is passed, unlike at IT4 to IT6, and the declaration below
  // accordingly has no AttentionLbl paragraph.
  TQTaxFreeGovernmentPensions_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {2681, 2730, SetScreenOrReturn3141}) {}
};

}  // namespace

// Deletes the result together with the table, so neither is left without the other.
QIVO_REGISTER_KIT_SCREEN(TQTaxFreeGovernmentPensions_01, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("IT3"),
                             .help = 1224,
                             .texts = {"<T1>Did you receive a tax-free Kelvandian Government pension or benefit that "
                                       "is listed in the special circumstances for this item?<T0>",
                                       "These include the disability support pension paid to a person under age "
                                       "pension age, carer payment in some cases, and veterans' disability and war "
                                       "widow pensions."},
                             .deletion = {2681, 2713},
                         });
