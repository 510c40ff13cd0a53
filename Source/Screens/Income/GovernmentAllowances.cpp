// Item 5, screen 802: the table of Kelvandian Government allowances and payments (list field
// 401, 9 cells a row). Next writes the totals into fields 65 (gross) and 64 (tax withheld) and
// goes on to item 6 (901), or first to the reasons for changed downloaded rows (804).

#include "FieldStore.h"
#include "GovernmentPaymentTables.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "XGrid.h"

namespace {

using T = TGovernmentAllowancesTable;

// Handles the Government payments of item 5 across three screens: the opening question, the table
// of payments and the reasons for changed downloaded rows. The table screen adds its own row
// numbering, row checks and totals to the shared TGovernmentPaymentTable. On leaving forward it
// stores the totals first and then picks the reasons screen or item 6. The table and reasons
// screens are tied together by TChangedPaymentReasonsTable::Item5, which both of them use.
class TQ01_03 : public TGovernmentPaymentTable {
 public:
  // Item5 names the list of changed rows for this item. The registration of TQ01_05 takes its
  // table field from the same constant, so the two must not be changed apart.
  TQ01_03(const TKitDeclaration& declaration, QWidget* owner)
      : TGovernmentPaymentTable(declaration, owner, 5, T::Index, TChangedPaymentReasonsTable::Item5) {}

 protected:
  // A manual row is numbered on from the highest row ID of the table.
  void NewRowDefaults(int row) override {
    // The shared defaults go in first and the ID is set last, so the number worked out here is the
    // one that stays.
    TKitScreen::NewRowDefaults(row);
    // Starting at -1 gives the first row of a table without IDs the number 0. With IDs 0 and 3
    // present the new row gets 4: gaps are not filled, so the new ID cannot clash with a numeric
    // one already in the table. Rows whose ID is still empty are passed over.
    int highest = -1;
    for (const TTableRow& r : Table()->View())
      if (r.Filled(T::ID)) highest = std::max(highest, r.Text(T::ID).trimmed().toInt());
    Table()->SetCells(T::ID, row, QString::number(highest + 1));
  }

  // Rows are checked from the top and the first failing row ends the check, so the user sees one
  // problem at a time. The flag is handed on to Fail with each text, which lets a caller ask for
  // the result without messages.
  bool CheckRows(bool messages) override {
    TXGrid* g = Table();
    for (const TTableRow& row : g->View()) {
      // Wholly blank rows are skipped, so the unused rows of the grid do not count as incomplete
      // entries.
      if (row.IsBlank()) continue;
      if (row.Filled(T::Gross) && row.Blank(T::TaxWithheld)) {
        g->MoveTo(T::TaxWithheld, row.Number());
        return Fail(messages, QStringLiteral("You have entered an amount in the '") + GrossHeading() +
                                  QStringLiteral("' column without showing an amount of tax withheld.\r\n"
                                                 "Enter the amount of tax withheld as shown on your payment summary. "
                                                 "If no tax was withheld,\r\nenter '0' in the 'Tax withheld' column."));
      }
      // A gross amount without tax has already been caught above with its own message. What
      // reaches this test is a row with no gross amount, such as one holding only a description.
      if (row.Blank(T::Gross) || row.Blank(T::TaxWithheld))
        return Fail(messages,
                    QStringLiteral("All columns of the table must be completed if a description is entered."));
      // Equal amounts are refused too: 500 gross with 500 withheld fails, while 500 with 499
      // passes. Both cells are known to be filled by now, so no blank is compared.
      if (row.Units(T::Gross) <= row.Units(T::TaxWithheld)) {
        if (messages) g->setFocus();
        return Fail(messages, QStringLiteral("The amount at 'Tax withheld' cannot be greater than or equal to the "
                                             "amount of income shown.\r\nCheck your payment summary to ensure that "
                                             "the amounts are correct, or check the amounts with the payer."));
      }
    }
    return true;
  }

  // Both totals are taken again from the whole column, so edited or removed rows need no
  // adjustment of the old values. Note the order: 64 holds the tax withheld and 65 the gross.
  void StoreDerivedFields() override {
    SetFieldVal(64, Table()->ColumnTotal(T::TaxWithheld), true);
    SetFieldVal(65, Table()->ColumnTotal(T::Gross), true);
  }
  void LeaveForward(bool changed) override {
    // The totals are stored before either move, so both ways forward leave fields 64 and 65
    // matching the table.
    StoreDerivedFields();
    // Two sub-screens on from 802 is 804, the reasons for changed rows; 803 is passed over.
    if (changed)
      MoveSubScreenBy(2);
    else
      SetScreen901();
  }
};

}  // namespace

// The nine columns and nine widths go by position and must stay in the order of the column
// constants in T, which the row checks, totals and numbering use. A width of 0 keeps a column out
// of sight while its cells still hold data: the ID that NewRowDefaults writes is one of these, as
// is the downloaded flag named by flagColumn.
QIVO_REGISTER_KIT_SCREEN(
    TQ01_03, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("5"),
        .help = 2,
        .texts = {"<T1>Enter the details of each allowance or payment shown on your payment summaries.<T0>",
                  "Enter a short description, the gross amount and the tax withheld. If no tax was withheld, enter "
                  "'0' in the 'Tax withheld' column."},
        .table =
            TKitTable{
                .field = T::Layout.field,
                .columns = {"Description\r(Not sent to the ZRV)|2|0|30|1501|F|F|0|||||-1|0|F|F|T|",
                            "Gross\ramount|2|1|8|1503|F|F||F||||-1|0|F|F|T|",
                            "Tax\rwithheld|2|1|10|1502|F|F||F|0|99999999||-1|0|F|F|F|",
                            "Down- loaded|0|0|1|0|T|F|0|||||-1|0|F|F|F|", "Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|",
                            "PAYG|0|0|30|0|T|F|0|||||-1|0|F|T|F|", "Index|2|0|30|0|T|F|0|||||-1|0|F|F|F|",
                            "ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|", "Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|"},
                .widths = {391, 120, 105, 0, 105, 0, 0, 0, 60},
                .rows = 8,
                .titleLines = 3,
                .totals = true,
                .selectColumn = T::SelectToDelete,
                .keyColumn = T::Description,
                .flagColumn = T::Downloaded,
                .sourceColumn = T::Source,
                .prefilledNotice =
                    "If you have any questions about the pre-filled data, refer to your payment summary or contact "
                    "the payer. If you have received an amended payment summary for <@IncomeYear>, you should update "
                    "the data in the table above to show the correct details.",
            },
    });

// Item 5, screen 801: Kelvandian Government allowances and payments (table 401). Yes opens the
// table (802); No offers to delete the item's fields and goes on to item 6 (901).

namespace {

// The deletion list holds the stored totals 64 and 65 as well as table 401, so answering No does
// not leave totals behind for rows that are gone. There are no onYes or onNo handlers here, so the
// moves are left to TYesNoScreen.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ01_02,
    {
        .caption = ItemScreenCaption("5"),
        .help = 2,
        .texts = {"<T1>Did you receive any of the following Kelvandian Government allowances and payments?<.>",
                  "- Newstart allowance, youth allowance, Austudy or Abstudy living allowance\n"
                  "- sickness allowance, special benefit, partner or widow allowance\n"
                  "- parenting payment (partnered), mature age allowance\n"
                  "- the income support part of community development employment project (CDEP) payments\n"
                  "- other taxable Kelvandian Government payments shown on a payment summary"},
        .deletion = {401, 64, 65, 423},
    });
// Item 5, screen 804: a reason for each downloaded allowance or payment that was changed or
// deleted in the table of item 5 (list field 2367). Next goes on to item 6 (901).

class TQ01_05 : public TPrefilledChangeReasons {
 public:
  using TPrefilledChangeReasons::TPrefilledChangeReasons;

 protected:
  // Goes to the same screen as the unchanged path of TQ01_03, so both routes through item 5 meet
  // at item 6.
  void NextClicked() override { SetScreen901(); }
};

}  // namespace

// The column text passed here is the Index column, and the last of the six widths is 0, so the
// final column takes no room on screen.
QIVO_REGISTER_KIT_SCREEN(TQ01_05, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("5"),
                             .help = 549,
                             .texts = ChangeReasonsTexts(),
                             .table = ChangeReasonsTable(TChangedPaymentReasonsTable::Item5.field,
                                                         "Index|2|1|30|0|T|F||F||||-1|0|F|F|F|",
                                                         {311, 87, 87, 86, 327, 0}),
                             .showBack = false,
                         });
