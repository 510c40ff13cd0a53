// Items 10 and 11: gross interest (screens 1301-1304) and dividends (1401, 1402, 1404). The
// interest and dividends tables can hold downloaded rows, kept by the pre-filled table pattern;
// the non-resident tables are lodged as additional information.

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "Money.h"
#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "ValidationPredicates.h"
#include "XGrid.h"

#include <utility>

namespace {

// Next on a table of the item: the screen is reviewed, its totals stored, and the interview
// moves on.
void ReviewStoreAndMoveOn(TKitScreen& screen) {
  // The totals are stored before the position changes, while the table is still the current
  // screen's. The table's CheckValid stores them again after it has deleted unfinished rows, so
  // the fields match the rows that remain.
  MarkReviewed(screen.GetScreenName());
  screen.StoreDerivedFields();
  MoveToNextSubScreen();
}

using I = TGrossInterestTable;
using D = TDividendsTable;
using N = TNonResidentAmountsTable;

// A whole-dollar item total: the column total with the cents cut off; a total of typed zeros
// keeps the entered-zero marker.
void SetWholeDollarTotal(int field, const TXGrid* grid, int col) {
  // A column total of 123.97 is stored as 123. The marker for typed zeros is compared before any
  // cutting and stored exactly as it is, so that a zero the user entered stays distinct from an
  // empty column.
  const double total = grid->ColumnTotal(col);
  SetFieldVal(field, total == ENTERED_ZERO ? total : WholeDollarsOf(total));
}

// 1301: Yes goes to the interest table; No offers to delete the item and goes on to item 11.
QIVO_KIT_SCREEN(TYesNoScreen, TQ09_01,
                {
                    .caption = ItemScreenCaption("10"),
                    .help = 123,
                    .texts = {"<T1>Was any <C12;T5;J123>interest<.;T1> paid or credited to you from any source in "
                              "Kelvandia?<.>",
                              "Include interest from financial institutions, the ZRV and other sources for 1 July "
                              "<V99998> to 30 June <V99999>."},
                    .deletion = {73, 74, 409, 842},
                    .onNo =
                        [](TKitScreen& s) {
                          // The screen counts as reviewed, and field 2146 is emptied, only if the
                          // deletion went through. When the data is kept neither happens, yet the
                          // interview still moves on to the next page.
                          if (DeleteItemData(s.Spec().deletion, true)) {
                            MarkReviewed(s.GetScreenName());
                            SetFieldStr(2146, QString());
                          }
                          MoveToNextPage();
                        },
                });

// 1302: the interest table. Tax withheld for a missing TFN may not reach half the interest.
class TQ09_02 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // The kit's own defaults are set first and then these three cells are filled, so the order keeps
  // N/A from being overwritten. The columns concern the whole account rather than the user's
  // share, and a new row starts without figures for them.
  void NewRowDefaults(int row) override {
    TKitScreen::NewRowDefaults(row);
    for (int c : {I::NumAccountHolders, I::TotalGrossInterest, I::TotalTFNWithheld})
      Table()->SetCells(c, row, QStringLiteral("N/A"));
  }
  // The note that explains TFN amounts is seen only while the user is in that column. It starts
  // hidden through onShow in the registration below, and entering another column hides it again.
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    NoteLabel(1)->setVisible(col == I::TFNWithheld);
  }
  bool CheckValid() override {
    // Unfinished rows have to go before the totals are stored, and the totals have to be stored
    // before the test, because the test reads fields 73 and 74 and not the table.
    DeleteRowsMissingLeadingCells(Table(), I::Description, I::TFNWithheld);
    StoreDerivedFields();
    // Field 73 holds whole dollars while 74 keeps its cents, so the limit is measured against the
    // cut interest. Interest of 100.90 counts as 100: tax of 50.00 doubles to 100 and is refused,
    // while 49.99 doubles to 99.98 and passes.
    const TMoneyUnits interest = ToUnits(GetFieldVal(73, true)), withheld = ToUnits(GetFieldVal(74, true));
    // Tax of zero is let through first, since with no interest either, 0 against 0 would otherwise
    // be refused. Any tax shown against no interest is refused. Doubling the tax avoids halving
    // the interest, which could lose part of a unit.
    if (withheld > 0 && 2 * withheld.Units() >= interest.Units()) {  // half the interest is not above it
      // The problem lies in the totals and not in one cell, so no control is passed for the focus.
      return Refuse(
          QStringLiteral("The amount you entered at ‘Your share of TFN amounts withheld’ cannot be equal to or "
                         "greater than 50% of the amount of income shown.\r\nCheck that you have entered the "
                         "correct amounts."),
          nullptr, mtWarning);
    }
    return TKitScreen::CheckValid();
  }
  // The check on the tax withheld is not made here but in CheckValid.
  void NextClicked() override { ReviewStoreAndMoveOn(*this); }

  void StoreDerivedFields() override {
    SetWholeDollarTotal(73, Table(), I::GrossInterest);
    const double tfn = Table()->ColumnTotal(I::TFNWithheld);
    // Unlike the interest, the tax withheld is stored with its cents.
    SetFieldVal(74, tfn);
  }
};
// Columns and widths are matched by position, eleven of each, and the column constants used by the
// class count the same positions. A column added or moved must be changed in all of these places.
// A width of 0 goes with columns such as the downloaded flag and the row id, which the code needs
// but the user does not see.
QIVO_REGISTER_KIT_SCREEN(
    TQ09_02, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("10"),
        .help = 123,
        .texts = {"<T1>Enter the details of each account or investment that paid or credited interest to you.<T0>",
                  "Show only your share of the interest of a joint account."},
        .table =
            TKitTable{
                .field = I::Layout.field,
                .columns = {"Description\r(Not sent to the ZRV)|2|0|30|1541|F|F|0|||||-1|0|F|F|T|",
                            "Your share of gross interest|2|1|11|1542|F|F|2|F||||-1|0|F|F|T|",
                            "Your share of TFN\ramounts withheld\r(less any "
                            "refunded)|2|1|11|1542|F|F|2|F|0|99999999||-1|0|F|F|F|",
                            "Down-\rloaded|2|0|1|0|T|F|0|||||-1|0|F|F|F|",
                            "No. of account holders|2|1|2|0|F|F||F||||-1|0|T|F|F|",
                            "Total gross interest|2|1|11|0|F|F|2|F||||-1|0|T|F|F|",
                            "Total TFN amounts withheld (less any refunded)|2|1|11|0|F|F|2|F||||-1|0|T|F|F|",
                            "Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|", "PREFILL_ITEM|2|0|30|0|T|F|0|||||-1|0|F|T|F|",
                            "id|0|0|30|0|T|F|0|||||-1|0|F|F|F|", "Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|"},
                .widths = {275, 110, 145, 0, 52, 95, 129, 82, 0, 0, 60},
                .rows = 6,
                .titleLines = 3,
                .totals = true,
                .selectColumn = I::SelectToDelete,
                .keyColumn = I::Description,
                .flagColumn = I::Downloaded,
                .sourceColumn = I::Source,
                .prefilledNotice =
                    "<X8>If you have any questions about the pre-filled data, refer to your statement or "
                    "contact your financial institution. You can delete a pre-filled row but not change it."},
        .notes = {"",
                  "Tax file number (TFN) amounts are amounts of tax withheld by financial institutions because you "
                  "did not provide your TFN or Kelvandian business number (ABN) to them. TFN amounts are shown on "
                  "your statement or document as 'Vorlund tax' or 'TFN withholding tax'."},
        .onShow = [](TKitScreen& s) { s.NoteLabel(1)->hide(); },
    });

// 1303: non-resident interest. The screen cannot be saved or closed on until it is answered.
class TQ09_02a : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // Set on each showing, so an answer given on an earlier visit does not lift the condition.
  void Shown() override { Frame().SetScreenIncomplete(true); }
  // No with data the user keeps stays here: the move away is still made, and the check refuses
  // it, so that the frame keeps this screen as it is.
  void NoClicked() override {
    // The flag must be set before the move, because the check made on moving reads it. It is true
    // when the data was not deleted, and then the move is refused.
    FStay = !DeleteItemData(Spec().deletion, true);
    MoveToNextPage();
  }
  // The exchange clears the flag as it reads it, so one kept deletion refuses one move and a later
  // Yes is not held back. When it refuses, the kit's own check is not run.
  bool CheckValid() override { return !std::exchange(FStay, false) && TKitScreen::CheckValid(); }

 private:
  // True only between a No that left the data in place and the check that follows it.
  bool FStay = false;
};
// Field 842, the one deleted by No here, is also in the deletion list of 1301, so a No to the
// whole item covers the non-resident interest too.
QIVO_REGISTER_KIT_SCREEN(TQ09_02a, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("10"),
                             .help = 942,
                             .texts = {"<T1>Were you a non-resident for tax purposes for all or part of the year and "
                                       "did you receive or were you credited with interest during that period from "
                                       "which withholding tax was not deducted?<T0>"},
                             .deletion = {842},
                         });

// 1304 and 1404: the non-resident tables. An amount needs a description; descriptions hold the
// characters the lodgment accepts.
class TNonResidentTable : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // An amount typed into a row with no description is emptied at once, so the user has to fill in
  // the description first. A description of spaces alone counts as none. Edits in other columns
  // are left alone.
  void TableEdited(int col, int row) override {
    if (col == N::Amount && Table()->Cells(N::Description, row).trimmed().isEmpty())
      Table()->SetCells(N::Amount, row, QString());
  }
  bool CheckValid() override {
    // Going back is allowed with any text in the table, so the user is not held here by a
    // description still to be corrected.
    if (Frame().MovingBack()) return true;
    // The first row with a character outside the list stops the check, so there is one message
    // however many rows are affected. The focus goes to the table as a whole.
    for (const TTableRow& row : Table()->View())
      if (HasInvalidChars(row.Text(N::Description))) {
        return Refuse(
            QStringLiteral("There are invalid characters. Valid characters for this table are:\r"
                           "A...Z a...z 0...9 ! @ $ % & * ( ) - = [ ] ; : ' \" , . ? / or a space character."),
            Table(), mtError);
      }
    return TKitScreen::CheckValid();
  }
};
// This class and the next add nothing to the shared behaviour. They exist because each screen is
// registered under a class of its own, with its own table, texts and way out.
class TQ09_03 : public TNonResidentTable {
 public:
  using TNonResidentTable::TNonResidentTable;
};
class TQ17_02a : public TNonResidentTable {
 public:
  using TNonResidentTable::TNonResidentTable;
};
// After this table the interview goes on to the next page, as it does when No is accepted on 1303.
// The table has two columns, a description and an amount, in the order the shared class relies on.
QIVO_REGISTER_KIT_SCREEN(TQ09_03, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("10"),
                             .help = 942,
                             .texts = {"<T1>Enter the interest paid or credited to you while you were a non-resident "
                                       "from which withholding tax was not deducted.<T0>"},
                             .table = TKitTable{.field = N::Interest.field,
                                                .columns = {"Description|2|0|30|1541|F|F|0|||||-1|0|F|F|T|",
                                                            "Gross interest\rreceived or "
                                                            "credited|2|1|8|1543|F|F||F||||-1|0|F|F|F|"},
                                                .widths = {300, 150},
                                                .titleLines = 2},
                             .onNext = NextPage(),
                         });
// The way out is the same SetScreen3201 that No on 1401 uses, so both paths through item 11 end at
// the same place.
QIVO_REGISTER_KIT_SCREEN(TQ17_02a, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("11"),
                             .help = 631,
                             .texts = {"<T1>Enter the unfranked dividends paid or credited to you while you were a "
                                       "non-resident from which withholding tax was not deducted.<T0>"},
                             .table = TKitTable{.field = N::Dividends.field,
                                                .columns = {"Company or trust|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                                            "Unfranked amount|2|1|8|1812|F|F||F||||-1|0|F|F|F|"},
                                                .widths = {300, 150}},
                             .onNext = [](TKitScreen&) { SetScreen3201(); },
                         });

// 1401: Yes goes to the dividends table; No offers to delete the item and goes on to item 12.
QIVO_KIT_SCREEN(TYesNoScreen, TQ17_01,
                {
                    .caption = ItemScreenCaption("11"),
                    .help = 29,
                    .texts = {"<T1>Were you paid or credited with any <C12;J67>dividends<.;T1> by "
                              "Kelvandian companies?<.>"},
                    .deletion = {75, 76, 77, 78, 508, 2007},
                    .onNo = DeleteItemThen([](TKitScreen&) { SetScreen3201(); }),
                });

// 1402: the dividends table. The help beside it explains the column the user is in.
class TQ17_02 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // The sixth section explains pre-filled data, so it opens first when the table holds such rows.
  // Otherwise the help starts with the first section, on the name of the company or trust.
  void Shown() override { Help()->SetCurrentSection(GridHasPrefilledRows(Table(), D::Downloaded) ? 6 : 1); }
  // The loop relies on the five columns from the number of account holders to the total TFN
  // withheld standing next to each other. A column placed between them would also be filled with
  // N/A in each new row.
  void NewRowDefaults(int row) override {
    TKitScreen::NewRowDefaults(row);
    for (int c = D::NumAccountHolders; c <= D::TotalTFNWithheld; ++c) Table()->SetCells(c, row, QStringLiteral("N/A"));
  }
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    Help()->SetCurrentSection(qMin(col + 1, 6));
  }
  bool CheckValid() override {
    // Rows are deleted before the totals are stored, so no amount from an unfinished row remains
    // in fields 75 to 78. This table has no test of the tax against the income, unlike the
    // interest table.
    DeleteRowsMissingLeadingCells(Table(), D::CompanyOrTrust, D::TFNWithheld);
    StoreDerivedFields();
    return TKitScreen::CheckValid();
  }
  void NextClicked() override { ReviewStoreAndMoveOn(*this); }

  void StoreDerivedFields() override {
    // The three dividend amounts are cut to whole dollars after adding up, not row by row: 10.60
    // and 10.60 give 21, where cutting each row first would give 20.
    SetWholeDollarTotal(75, Table(), D::Unfranked);
    SetWholeDollarTotal(76, Table(), D::Franked);
    SetWholeDollarTotal(77, Table(), D::FrankingCredits);
    // The tax withheld keeps its cents, which is why the help for that column asks the user to
    // show them.
    SetFieldVal(78, Table()->ColumnTotal(D::TFNWithheld));
  }

 private:
  // The first note holds all six help sections in one text, and the methods above switch between
  // them by number.
  TTextLbl* Help() const { return NoteLabel(0); }
};
// Columns and widths are matched by position, thirteen of each, and the same order underlies the
// column constants, the help sections and the loop that fills in N/A. The s1 to s6 marks in the
// note begin the sections; the first five follow the first five columns, so moving one of those
// columns means moving its section as well.
QIVO_REGISTER_KIT_SCREEN(
    TQ17_02, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("11"),
        .help = 29,
        .texts = {"<T1>Enter your share of each dividend paid or credited to you.<T0>"},
        .table = TKitTable{.field = D::Layout.field,
                           .columns = {"Company or trust\r(Not sent to the ZRV)|2|0|30||F|F|0|||||-1|0|F|F|T|",
                                       "Your share \rof unfranked\ramount|2|1|11||F|F|2|F||||-1|0|F|F|T|",
                                       "Your share \rof franked\ramount|2|1|11||F|F|2|F||||-1|0|F|F|T|",
                                       "Your share\rof franking\rcredits|2|1|11||F|F|2|F||||-1|0|F|F|F|",
                                       "Your share\rof TFN \rwithheld|2|1|11||F|F|2|F|0|99999999||-1|0|F|F|F|",
                                       "Down-\rloaded|0|0|1|0|T|F|0|||||-1|0|F|F|F|",
                                       "No. of account holders|2|1|2|0|F|F||F||||-1|0|T|F|F|",
                                       "Total unfranked amount|2|1|11|0|F|F|2|F||||-1|0|T|F|",
                                       "Total franked amount|2|1|11|0|F|F|2|F||||-1|0|T|F|",
                                       "Total franking credits|2|1|11|0|F|F|2|F||||-1|0|T|F|",
                                       "Total TFN withheld|2|1|11|0|F|F|2|F||||-1|0|T|F|",
                                       "Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|",
                                       "Select to\r  delete|2|0|2|0|F|T|0|||||3|0|F|F|F|"},
                           .widths = {234, 95, 90, 83, 81, 0, 59, 83, 79, 75, 62, 82, 60},
                           .rows = 8,
                           .titleLines = 3,
                           .totals = true,
                           .selectColumn = D::SelectToDelete,
                           .keyColumn = D::CompanyOrTrust,
                           .flagColumn = D::Downloaded,
                           .sourceColumn = D::Source,
                           .keyKeepsWidth = true},
        .notes = {"<s1>Show the name of the company or trust that paid the dividend.<s2>Show your share of the "
                  "unfranked amount.<s3>Show your share of the franked amount.<s4>Show your share of the franking "
                  "credits.<s5>Show the amount of TFN amounts which were withheld but have not been refunded to "
                  "you.\rDo show cents.\rThe total of the TFN amounts you show will appear as a credit on your notice "
                  "of assessment.<s6>If you have any questions about the pre-filled data, refer to your dividend "
                  "statement or contact the company or trust."},
    });

}  // namespace
