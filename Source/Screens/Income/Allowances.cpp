// Item 2, screen 602: the allowances table (list field 405). Next writes the column totals into
// fields 56 (gross) and 55 (tax withheld).

#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "XGrid.h"

namespace {

using A = TAllowancesTable;

// The two methods share the work. TableEdited empties cells that lack what they depend on as the
// user types, and CheckValid goes through the whole table before the screen is left. The totals
// for fields 56 and 55 are set in the declaration below, not added up here.
class TQ03_11 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // An amount needs a description, and tax withheld needs a gross amount.
  void TableEdited(int col, int row) override {
    TXGrid* g = Table();
    // An amount typed into a row without a description is wiped at once. Editing the description
    // itself never triggers this line.
    if (col != A::Description && g->Cells(A::Description, row).trimmed().isEmpty()) g->SetCells(col, row, QString());
    // This runs second because the line above may just have emptied the gross cell. If 500 is
    // wiped from gross, the tax withheld beside it goes too.
    if (g->Cells(A::Gross, row).trimmed().isEmpty()) g->SetCells(A::TaxWithheld, row, QString());
  }

  bool CheckValid() override {
    TXGrid* g = Table();
    // Rows are removed before the loop calls View(), so the row numbers given to MoveTo belong to
    // the table as it stands afterwards.
    DeleteRowsMissingLeadingCells(g, A::Description, A::TaxWithheld);
    for (const TTableRow& row : g->View()) {
      // The table is declared with seven rows, so unused ones are normal and must not be held to
      // the checks below.
      if (row.IsBlank()) continue;
      // This comes before the general completeness check so that gross 500 with no tax gets the
      // specific message and the cursor lands on the empty cell.
      if (row.Filled(A::Gross) && row.Blank(A::TaxWithheld)) {
        g->MoveTo(A::TaxWithheld, row.Number());
        return Refuse(
            QStringLiteral(
                "You have entered an amount in the 'Gross received' column without showing an amount of tax withheld. "
                "Enter the amount of tax withheld as shown on your payment summary. If no tax was withheld, enter '0' "
                "in the 'Tax withheld' column."),
            nullptr);
      }
      // A filled gross with blank tax has already returned above, so what stops here is a
      // description whose gross is blank.
      if (row.Filled(A::Description) && (row.Blank(A::Gross) || row.Blank(A::TaxWithheld))) {
        return Refuse(QStringLiteral("All columns of the table must be completed if a description is entered."), g);
      }
      if (row.Units(A::Gross) <= row.Units(A::TaxWithheld)) {
        return Refuse(QStringLiteral("The amount you entered at 'Tax withheld' cannot exceed the amount of income "
                                     "shown.\r\nCheck your payment summary to ensure that you have entered the correct "
                                     "amounts,\r\nor check the amounts with the payer."),
                      nullptr, mtWarning);
      }
    }
    // The kit's own check runs only once each row has passed.
    return TKitScreen::CheckValid();
  }
};

// Columns and widths pair up by position, seven of each, and Downloaded and ID have width 0. The
// methods above reach cells through the constants of A, so a reordered column needs its constant
// changed too.
QIVO_REGISTER_KIT_SCREEN(
    TQ03_11, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("2"),
        .help = 119,
        .texts = {"<T1>Enter each allowance, earning, tip, director's fee or similar payment you received.<T0>",
                  "Show the gross amount and the tax withheld from it. If no tax was withheld, enter '0' in the "
                  "'Tax withheld' column."},
        .table = TKitTable{.field = A::Layout.field,
                           .columns = {"Description\r(Not sent to the ZRV)|2|0|30|1590|F|F|0|||||-1|0|F|F|T|",
                                       "Gross\rreceived|2|1|8|1591|F|F||F||||-1|0|F|F|T|",
                                       "Tax\rwithheld|2|1|10|1592|F|F||F|0|99999999||-1|0|F|F|F|",
                                       "Down-\rloaded|0|0|30|0|T|F|0|||||-1|0|F|F|F|",
                                       "Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|", "ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|",
                                       "Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|"},
                           .widths = {363, 135, 115, 0, 105, 0, 60},
                           .rows = 7,
                           .titleLines = 2,
                           .totals = true,
                           .selectColumn = A::SelectToDelete,
                           .totalFields = {{56, A::Gross}, {55, A::TaxWithheld}},
                           .keyColumn = A::Description,
                           .flagColumn = A::Downloaded,
                           .sourceColumn = A::Source},
    });

// Item 2, screen 601: allowances, earnings, tips, director's fees and similar payments. Yes
// goes on to the allowances table; No offers to delete the item's fields.

QIVO_KIT_SCREEN(
    TYesNoScreen, TQ03_10,
    {
        .caption = ItemScreenCaption("2"),
        .help = 119,
        .texts = {"<T1>Did you receive any income from working, whether or not it is shown on a <T3>PAYG payment "
                  "summary – individual non-business<T1>?<T0>",
                  "This includes allowances and earnings such as tips, gratuities, consultation fees, director's "
                  "fees, honoraria, jury attendance fees and payments for services not shown as salary or wages."},
        .deletion = {405, 55, 56},
        .onYes = NextSubScreen(),
        .onNo = DeleteItemThen(NextPage()),
    });

}  // namespace
