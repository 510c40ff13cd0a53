// Item 6, screen 902: the table of Kelvandian Government pensions and allowances (list field
// 402, 7 cells a row). Next writes the totals into fields 67 (gross) and 66 (tax withheld), clears
// the pensioner offset codes when nothing at all was entered, and goes on to item 7 (1001), or
// first to the reasons for changed downloaded rows (903).

#include "FieldStore.h"
#include "GovernmentPaymentTables.h"
#include "JumpSetters.h"
#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "XGrid.h"

namespace {

using T = TGovernmentPensionsTable;
// Compared with the sum of the gross column, not with single rows; a sum of exactly 18500 dollars
// passes.
constexpr TMoneyUnits kMaximumPensionUnits = 18500 * UNITS_PER_DOLLAR;

// The payment table of item 6. The base class decides when the checks run and whether they speak;
// this class supplies the row rules, the totals and the next position. FOverLimitWarned carries
// the one piece of state between check passes, so that the warning about the maximum holds the
// user up once for each showing of the screen.
class TQ02_02 : public TGovernmentPaymentTable {
 public:
  TQ02_02(const TKitDeclaration& declaration, QWidget* owner)
      : TGovernmentPaymentTable(declaration, owner, 6, T::Index, TChangedPaymentReasonsTable::Item6) {
    NoteLabel(0)->SetKind(tlkAttention);
    NoteLabel(0)->setObjectName(QStringLiteral("AttentionLbl"));
  }

 protected:
  void Shown() override {
    TGovernmentPaymentTable::Shown();
    // Each new showing of the screen may warn about the maximum again.
    FOverLimitWarned = false;
    // Section 1 of the note adds the advice about pre-filled data; section 2 is the same note
    // without it. The numbers match the s1 and s2 marks in the declaration below.
    NoteLabel(0)->SetCurrentSection(GridHasPrefilledRows(Table(), T::Downloaded) ? 1 : 2);
  }

  // Stops at the first row that fails, and looks at the sum of the column after the single rows
  // have passed. Wholly blank rows are ignored.
  bool CheckRows(bool messages) override {
    const TTableView rows = Table()->View();
    for (const TTableRow& row : rows) {
      if (row.IsBlank()) continue;
      if (row.Blank(T::Description) || row.Blank(T::Gross))
        return Fail(messages, QStringLiteral("All columns of the table must be completed if a description is entered."),
                    mtInformation);
      // A blank cell is not taken as zero: the user has to enter 0 to state that no tax was
      // withheld.
      if (row.Blank(T::TaxWithheld))
        return Fail(messages, QStringLiteral("Enter the amount of tax withheld.\r\nIf no tax was withheld from your "
                                             "pension or allowance, enter '0'."));
      // Equal amounts are refused too: a gross amount of 500.00 with 500.00 withheld fails, with
      // 499.99 withheld it passes. A row with 0 in both columns fails as well.
      if (row.Units(T::Gross) <= row.Units(T::TaxWithheld))
        return Fail(messages, QStringLiteral("The amount at 'Tax withheld' cannot be greater than or equal to the "
                                             "amount of income shown.\r\nCheck your payment summary to ensure that "
                                             "the amounts are correct, or check the amounts with the payer."));
    }
    // A warning that can be passed. With rows of 10000 and 9000 the sum is 19000, above 18500: the
    // first press of Next shows the message and stays, and a second press goes through because the
    // flag is set.
    if (rows.ColumnSum(T::Gross) > kMaximumPensionUnits && !FOverLimitWarned) {
      // The silent pass must fail without setting the flag. If it set it, the pass with messages
      // that follows would find the flag on and the user would never see the warning.
      if (!messages) return false;
      FOverLimitWarned = true;
      return Fail(messages,
                  QStringLiteral("The amounts you entered in the '") + GrossHeading() +
                      QStringLiteral("' column add up to be\rmore than the maximum amount for any pension or allowance "
                                     "to be shown\rat this item. Check that only amounts for Kelvandian Government "
                                     "pensions \rand allowances have been entered.\rDo not include exempt income at "
                                     "this item.\rKelvandian annuities and superannuation income streams should be "
                                     "shown at item 7."));
    }
    return true;
  }

  // Both totals are recomputed from the table's columns, so the two fields follow the rows as they
  // stand at the time of the call.
  void StoreDerivedFields() override {
    SetFieldVal(66, Table()->ColumnTotal(T::TaxWithheld), true);
    SetFieldVal(67, Table()->ColumnTotal(T::Gross), true);
  }
  void LeaveForward(bool changed) override {
    // The totals have to be stored first, because the test for an empty item reads them back from
    // fields 66 and 67.
    StoreDerivedFields();
    // A table with an entered "0" is not empty.
    if (GetFieldVal(66) == 0 && GetFieldVal(67) == 0) Frame().ClearPensionerOffsetCodes();
    if (changed)
      MoveToNextSubScreen();
    else
      MoveToNextPage();
  }

 private:
  bool FOverLimitWarned = false;
};

}  // namespace

// Columns, widths and the column numbers in T belong together: a column moved in one place must be
// moved in all of them. Downloaded and Index have width 0 and so stay out of sight, yet the code
// depends on them: the first selects the note, the second holds the key by which changed
// downloaded rows are found.
QIVO_REGISTER_KIT_SCREEN(
    TQ02_02, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("6"),
        .help = 14,
        .texts = {"<T1>Enter the details of each pension or allowance shown on your payment summaries.<T0>",
                  "Enter a short description, the gross amount and the tax withheld. If no tax was withheld, enter "
                  "'0' in the 'Tax withheld' column."},
        .table = TKitTable{.field = T::Layout.field,
                           .columns = {"Description\r(Not sent to the ZRV)|2|0|30|1501|F|F|0|||||-1|0|F|F|T|",
                                       "Gross\ramount|2|1|8|1503|F|F||F||||-1|0|F|F|T|",
                                       "Tax\rwithheld|2|1|10|1502|F|F||F|0|99999999||-1|0|F|F|F|",
                                       "Down-\rloaded|0|0|30|0|T|F|0|||||-1|0|F|F|F|",
                                       "Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|", "Index|2|1|30|0|T|F||F||||-1|0|T|F|F|",
                                       "Select to\r  delete|2|0|30|0|F|T|0|||||3|0|F|F|F|"},
                           .widths = {370, 130, 120, 0, 105, 0, 60},
                           .rows = 7,
                           .titleLines = 2,
                           .totals = true,
                           .selectColumn = T::SelectToDelete,
                           .keyColumn = T::Description,
                           .flagColumn = T::Downloaded,
                           .sourceColumn = T::Source},
        .notes = {"<s1>You may be entitled to a tax offset for the pension or allowance you received. Work through "
                  "items <T1>T2<T0> (Senior Kelvandians) and <T1>T3<T0> (Pensioner) of the tax offsets section.\n"
                  "If you have any questions about the pre-filled data, refer to your payment summary or contact the "
                  "payer.\n<s2>You may be entitled to a tax offset for the pension or allowance you received. Work "
                  "through items <T1>T2<T0> (Senior Kelvandians) and <T1>T3<T0> (Pensioner) of the tax offsets "
                  "section."},
    });

// Item 6, screen 901: Kelvandian Government pensions and allowances (table 402). Yes opens the
// table (902); No offers to delete the item's fields, the pensioner offset codes among them,
// and goes on to item 7 (1001).

namespace {

// Fields 66 and 67 are totals of table 402 and are deleted along with it; left behind, they would
// still hold the amounts of rows that are gone.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ02_01,
    {
        .caption = ItemScreenCaption("6"),
        .help = 14,
        .texts = {"<T1>Did you receive any of the following Kelvandian Government pensions and allowances?<.;L12>",
                  "- age pension, disability support pension (if you are of age pension age)\n"
                  "- carer payment, wife pension, widow B pension, bereavement allowance\n"
                  "- parenting payment (single)\n"
                  "- veterans' service pension, income support supplement and similar veterans' payments"},
        .deletion = {66, 67, 68, 402, 411, 1311},
    });

// Item 6, screen 903: a reason for each downloaded pension or allowance that was changed or
// deleted in the table of item 6 (list field 2368). Next goes on to item 7 (1001).

class TQ02_03a : public TPrefilledChangeReasons {
 public:
  using TPrefilledChangeReasons::TPrefilledChangeReasons;

 protected:
  // Has no totals to write, since TQ02_02 stored them before it led here. The reasons themselves
  // are checked by the base class.
  void NextClicked() override { MoveToNextPage(); }
};

}  // namespace

// Shows the same list field that DetectPrefilledChanges fills for item 6. The last width, 0, hides
// the record's key, which must stay in the row for the next comparison. There is no Back button on
// this screen.
QIVO_REGISTER_KIT_SCREEN(TQ02_03a, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("6"),
                             .help = 549,
                             .texts = ChangeReasonsTexts(),
                             .table = ChangeReasonsTable(TChangedPaymentReasonsTable::Item6.field,
                                                         "Index|2|0|30|0|T|F|0|||||-1|0|F|F|F|",
                                                         {306, 87, 87, 86, 326, 0}),
                             .showBack = false,
                         });
