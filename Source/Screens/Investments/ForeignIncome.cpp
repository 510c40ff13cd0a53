// Item 20 (page 23): the opening question and exempt foreign employment income (at the end of
// this file), foreign pensions and annuities, foreign employment income, other foreign income,
// net foreign capital gains, pre-commencement excess foreign income tax, the gift amount of the
// foreign income tax offset and foreign assets. Each table's totals are written when it is left,
// and every step works out the foreign income totals again.

#include "ForeignIncome.h"
#include "AppMessages.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Item13Totals.h"
#include "JumpSetters.h"
#include "Money.h"
#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "XGrid.h"
#include "YearConstants.h"

namespace {

// The question screens: No deletes the question's data (asking), marks the screens reviewed when
// it is gone, and always works out the totals and moves on.
TScreenMove NoThen(std::vector<const char*> reviewed, int next) {
  // The list and the screen number are captured by value because the returned move runs long after
  // NoThen has ended. A reference would then point at variables that no longer exist.
  return [reviewed, next](TKitScreen& s) {
    // The review marks depend on the deletion's result: when DeleteItemData gives false, the
    // listed screens keep their review state, although the steps below still run.
    if (DeleteItemData(s.Spec().deletion, true))
      for (const char* name : reviewed) MarkReviewed(QLatin1String(name));
    // The totals come after the deletion and before the move, so the next screen starts from
    // figures that no longer count the deleted amounts.
    RecalcForeignIncome();
    SetPositionToScreen(next);
  };
}
// Nothing is marked or totalled on Yes. The table or question that follows takes care of that when
// it is completed.
TScreenMove YesTo(int next) {
  return [next](TKitScreen&) { SetPositionToScreen(next); };
}

// This question stands in front of both pension tables. 441 and 442 are the list fields of TQ15_12
// and TQ15_12a. Yes goes on to the narrower questions from 2302, while No passes over all of them
// to 2306, the screen that TQ15_12a also leads to.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQForeignIncome_02,
    {
        .caption = ItemScreenCaption("20"),
        .help = 759,
        .texts = {"<T1>Did you receive a foreign pension or annuity?<T0>",
                  "Most foreign pensions and annuities are taxable in Kelvandia. If you paid foreign tax on them you "
                  "may be able to claim a foreign income tax offset. A pension that is not taxable in Kelvandia is "
                  "not shown anywhere on your return. For advice, phone the Individual Callpoint."},
        .deletion = {441, 442},
        .onYes = YesTo(2302),
        .onNo = NoThen({"TQForeignIncome_02", "TQ15_16"}, 2306),
    });
// No clears list 441 and the three column totals that TQ15_12 writes from it (434 to 436). It then
// goes to 2304, where Next on that table leads as well, so both answers meet at the second pension
// question.
QIVO_KIT_SCREEN(TYesNoScreen, TQ15_10,
                {
                    .caption = ItemScreenCaption("20"),
                    .help = 759,
                    .texts = {"<T1>Did you receive a foreign pension or annuity taxable in Kelvandia that "
                              "never had an undeducted purchase price?<T0>"},
                    .deletion = {434, 435, 436, 441},
                    .onYes = YesTo(2303),
                    .onNo = NoThen({"TQ15_10", "TQ15_12"}, 2304),
                });
// The counterpart of TQ15_10 for list 442, whose totals are 835 to 837. No and the table's own
// Next both arrive at 2306.
QIVO_KIT_SCREEN(TYesNoScreen, TQ15_10a,
                {
                    .caption = ItemScreenCaption("20"),
                    .help = 759,
                    .texts = {"<T1>Did you receive a foreign pension or annuity taxable in Kelvandia that "
                              "has or did have a deductible amount of an undeducted purchase price?<T0>"},
                    .deletion = {189, 835, 836, 837, 442},
                    .onYes = YesTo(2305),
                    .onNo = NoThen({"TQ15_10a", "TQ15_12a"}, 2306),
                });
// Yes starts a chain that is not in number order: 2308, 2310, 2307 and then 2311. The first two
// are the tables without and with a payment summary, and 2307 is the exempt income. No clears the
// lists of all three tables (444, 2747 and 1394) and goes straight to 2311.
QIVO_KIT_SCREEN(TYesNoScreen, TQ15_13,
                {
                    .caption = ItemScreenCaption("20"),
                    .help = 761,
                    .texts = {"<T1>Did you receive any foreign employment income while working overseas or "
                              "income from performing work or services in the Joint Petroleum Development "
                              "Area?<T0>"},
                    .deletion = {444, 1394, 2747, 1395, 437, 439, 964, 2639, 2772, 2773, 2700, 2682},
                    .onYes = YesTo(2308),
                    .onNo = NoThen({"TQ15_13", "TQ15_16", "TQ15_14"}, 2311),
                });
// Yes leads through three tables in turn: 2312 for lump sums, 2313 for rent and 2314 for other
// income. The last of them goes on to 2317, which is also where No goes. The capital gain amounts
// are asked for at 2317 and so are not in this deletion list.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ15_21,
    {
        .caption = ItemScreenCaption("20"),
        .help = 748,
        .texts = {"<T1>Did you receive any of the following types of other income from overseas?<T0>",
                  "<*>lump sums from a foreign superannuation fund, or transfers to a Kelvandian fund\n<*>rent\n"
                  "<*>interest, royalties or dividends\n<*>foreign trust income, including managed funds\n<*>all "
                  "other assessable foreign income"},
        .deletion = {443, 843, 844, 845,  861,  862,  863,  864,  865,  866,  867,  868,  494,  495,  493,  965,
                     966, 967, 968, 2022, 2635, 2636, 2634, 2635, 2608, 2633, 2630, 2631, 2839, 2825, 2827, 2826},
        .onYes = YesTo(2312),
        .onNo = NoThen({"TQ15_21"}, 2317),
    });

// A foreign income table: its columns, the two row rules and the fields its totals go to.
struct TForeignColumns {
  // These are column positions in the grid, not amounts. They let one set of row rules serve
  // tables whose columns are laid out differently.
  int income, deductions, tax;
};

// The shared base of the foreign income tables. A derived class supplies its column positions, its
// two messages and WriteTableFields; this class checks the rows and fixes the order of saving:
// grid first, then the table's totals, then the item's totals. A derived class that overrides
// CheckValid has to call RowsValid itself, or its rows go unchecked.
class TForeignTable : public TKitScreen {
 public:
  // The two messages are kept as bare pointers, so they must outlive the screen. String literals
  // and namespace constants do; text built in a temporary would not.
  TForeignTable(const TKitDeclaration& d, QWidget* owner, TForeignColumns columns, const char* ruleA, const char* ruleB)
      : TKitScreen(d, owner), FCols(columns), FRuleA(ruleA), FRuleB(ruleB) {}

 protected:
  // Implementations store just their own table's fields. The item's totals are left to
  // StoreDerivedFields, which works them out after this returns.
  virtual void WriteTableFields() = 0;
  // Where a failing row puts the current cell: -1 keeps it.
  virtual int FailingRowColumn() const { return -1; }

  void TableEdited(int col, int row) override {
    // An amount cannot be entered in a row that has no description: the edited cell is emptied
    // again. Column 0 is exempt because it is the description itself. A description of nothing but
    // spaces counts as missing.
    if (col != 0 && Table()->Cells(0, row).trimmed().isEmpty()) Table()->SetCells(col, row, QString());
  }
  bool CheckValid() override { return RowsValid(); }
  // The first failing row ends the check, so the user sees one message at a time. Rule A accepts a
  // typed 0 as income but rule B does not: income 0 with deductions 100 and no foreign tax passes,
  // while income 0 with foreign tax 15 is refused. A row that breaks both rules gets rule A's
  // message first.
  bool RowsValid() {
    for (const TTableRow& row : Table()->View()) {
      // A null message means that the row has passed both rules.
      const char* message = nullptr;
      if (row.Filled(FCols.deductions) && row.Blank(FCols.income))
        message = FRuleA;
      else if (row.Filled(FCols.tax) && (row.Blank(FCols.income) || row.Units(FCols.income) == 0))
        message = FRuleB;
      if (!message) continue;
      // The cell is moved before the refusal, so the user returns to the cell that needs the
      // amount. Tables that leave FailingRowColumn at -1 keep the current cell.
      if (FailingRowColumn() >= 0) Table()->MoveTo(FailingRowColumn(), row.Number());
      return Refuse(QString::fromUtf8(message), Table());
    }
    return true;
  }
  // The table's fields and the foreign income totals, however the screen is left.
  void StoreDerivedFields() override {
    // RecalcForeignIncome takes no arguments and works from what is stored, so the table's own
    // fields have to be written first. In the other order the item's totals would lag one edit
    // behind.
    WriteTableFields();
    RecalcForeignIncome();
  }
  // Used by screens that need everything stored before they move on. The derived values are worked
  // out afresh from the grid and replace the old ones rather than adding to them, so it does no
  // harm if this runs more than once.
  void WriteFields() {
    Frame().SaveScreenFields();
    StoreDerivedFields();
  }
  // The result may be the ENTERED_ZERO marker, which tells a column of typed zeros from one left
  // blank. It can be stored in a field as it is, but must not be used in arithmetic; Net shows the
  // conversion.
  double Total(int col) const { return Table()->ColumnTotal(col); }
  // A net amount: income less deductions (a total of typed zeros counts as 0).
  double Net(int incomeCol, int deductionCol) const {
    // The marker is turned into a plain 0 before the subtraction, because its own value would
    // otherwise distort the result. Income 500 with deductions typed as 0 gives 500.
    const auto units = [this](int col) {
      const double t = Total(col);
      return t == ENTERED_ZERO ? TMoneyUnits(0) : ToUnits(t);
    };
    // The subtraction is done in money units and converted back once at the end. The result is not
    // held at zero: income 300 with deductions 450 gives -150.
    return FromUnits(units(incomeCol) - units(deductionCol));
  }

  TForeignColumns FCols;

 private:
  const char* FRuleA;
  const char* FRuleB;
};

const char* const kPensionRuleA =
    "An amount must be entered into the 'Amount received before tax' column when an amount has been entered into the "
    "'Deductions claimed' column. Enter $0 if there was no amount received before tax.";

// The order of these strings sets the column numbers used in PensionColumn, so the two must change
// together. With upp the list has six columns, otherwise five, and the widths at each registration
// have to match that number.
std::vector<const char*> PensionColumns(bool upp) {
  std::vector<const char*> c = {
      "Description of foreign pension\ror annuity (Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
      "Annuity\ror pension|2|0|1|0|F|F|1|A,P,a,p||||-1|0|F|F|F|",
      "Amount received\rbefore tax|2|1|8|0|F|F||F||||-1|0|F|F|F|", "Deductions\rclaimed|2|1|8|0|F|F||F||||-1|0|F|F|F|",
      "Foreign tax\rwithheld|2|1|11|0|F|F|2|F||||-1|0|F|F|F|"};
  // The extra column goes last, so the first five keep the same positions in both pension tables
  // and can share the row rules and key handling.
  if (upp) c.push_back("UPP|2|1|11|0|T|F|2|F||||-1|0|F|F|F|");
  return c;
}

// PUPP exists just in the table built with PensionColumns(true). Code shared by both tables must
// not use it.
enum PensionColumn : int { PDescription, PAnnuityOrPension, PBeforeTax, PDeductions, PTaxWithheld, PUPP };

// The pension tables: Tab from the description and Shift+Tab from the amount go to the
// annuity-or-pension column.
class TPensionTable : public TForeignTable {
 public:
  // Both tables share rule A and the column positions and pass in their own wording of rule B.
  TPensionTable(const TKitDeclaration& d, QWidget* owner, const char* ruleB)
      : TForeignTable(d, owner, {PBeforeTax, PDeductions, PTaxWithheld}, kPensionRuleA, ruleB) {
    Table()->OnKeyDown = [](TXGrid* g, int& key, Qt::KeyboardModifiers shift) {
      // Shift+Tab can arrive either as its own Backtab key or as Tab with the Shift modifier, so
      // both forms are tested.
      const bool back = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (shift & Qt::ShiftModifier));
      // Just two moves are redirected: forward from the description and back from the amount. Both
      // land on the column between them, in the same row. Tab from any other cell is left alone.
      if ((key == Qt::Key_Tab && !back && g->Col() == PDescription) || (back && g->Col() == PBeforeTax)) {
        g->SelectCell(PAnnuityOrPension, g->Row());
        // Setting the key to 0 marks it as used; otherwise the ordinary Tab move would follow and
        // carry the cell past the column just selected.
        key = 0;
      }
    };
  }

 protected:
  // The sections of the note are numbered from 1 and the grid's columns from 0, hence the + 1. The
  // description, column 0, shows section 1, and the UPP column, column 5, shows section 6.
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    if (TTextLbl* help = NoteLabel(0)) help->SetCurrentSection(col + 1);
  }
  // Both pension tables passed with Next clear the pension question's review mark.
  static void BothPassed() {
    // 2765 is set by TQ15_12 and 2766 by TQ15_12a. Each must set its own flag before calling this,
    // so that whichever table is completed second marks the question, in either order.
    if (FieldChecked(2765) && FieldChecked(2766)) MarkReviewed(QStringLiteral("TQForeignIncome_02"));
  }
};

// One text serves both tables. The sixth section belongs to the UPP column, so the five-column
// table never reaches it.
const char* const kPensionNotes =
    "<s1>Describe the pension or annuity.<s2>Type A for an annuity or P for a pension.<s3>Show the amount received "
    "before tax.<s4>Show the deductions you claim.<s5>Show the foreign tax withheld.<s6>The undeducted purchase "
    "price.";

// The table for pensions without an undeducted purchase price. Unlike TQ15_12a it stores a net
// amount as well as the column totals.
class TQ15_12 : public TPensionTable {
 public:
  TQ15_12(const TKitDeclaration& d, QWidget* owner)
      : TPensionTable(d, owner,
                      "The 'Amount received before tax' column must have a value greater than $0 when an amount has "
                      "been entered into the 'Foreign tax withheld' column.") {}

 protected:
  void WriteTableFields() override {
    // The net amount goes through Net and may be negative. The three column totals below are
    // stored as Total gives them, so a column of typed zeros keeps its marker.
    SetFieldVal(2705, Net(PBeforeTax, PDeductions));
    SetFieldVal(434, Total(PBeforeTax));
    SetFieldVal(435, Total(PTaxWithheld));
    SetFieldVal(436, Total(PDeductions));
  }
  void NextClicked() override {
    // The flag comes before BothPassed, which tests it. Set afterwards, the pension question would
    // stay unreviewed when this table is the second one completed.
    SetFieldChecked(2765);
    MarkReviewed(QStringLiteral("TQ15_12"));
    // The table has now been completed, so the question that led to it is settled too.
    MarkReviewed(QStringLiteral("TQ15_10"));
    BothPassed();
    // The amounts are stored before the move, so the next screen finds the totals up to date.
    WriteFields();
    SetPositionToScreen(2304);
  }
};
// Five columns and five widths, since the UPP column is left out.
QIVO_REGISTER_KIT_SCREEN(TQ15_12, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("20"),
                             .help = 759,
                             .texts = {"<T1>Enter each foreign pension or annuity that never had an undeducted "
                                       "purchase price.<T0>"},
                             .table = TKitTable{.field = 441,
                                                .columns = PensionColumns(false),
                                                .widths = {250, 70, 110, 100, 100},
                                                .rows = 8,
                                                .titleLines = 2,
                                                .totals = true},
                             .notes = {kPensionNotes},
                         });

// The same table with a sixth column for the undeducted purchase price. Its totals have fields of
// their own, so the two pension tables never overwrite each other's figures.
class TQ15_12a : public TPensionTable {
 public:
  TQ15_12a(const TKitDeclaration& d, QWidget* owner)
      : TPensionTable(d, owner,
                      "The 'Amount received before tax' column must have a value greater than $0 when an amount has "
                      "been entered into the ‘Foreign tax withheld’ column.") {}

 protected:
  // The total of the UPP column goes to 211. The row rules do not look at that column, so a UPP
  // without any other amount is accepted.
  void WriteTableFields() override {
    SetFieldVal(835, Total(PBeforeTax));
    SetFieldVal(836, Total(PTaxWithheld));
    SetFieldVal(837, Total(PDeductions));
    SetFieldVal(211, Total(PUPP));
  }
  void NextClicked() override {
    // The counterpart of flag 2765 in TQ15_12. It has to be set before BothPassed for the same
    // reason.
    SetFieldChecked(2766);
    MarkReviewed(QStringLiteral("TQ15_12a"));
    MarkReviewed(QStringLiteral("TQ15_10a"));
    BothPassed();
    WriteFields();
    SetPositionToScreen(2306);
  }
};
// PensionColumns(true) gives six columns, matched by the six widths.
QIVO_REGISTER_KIT_SCREEN(TQ15_12a, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("20"),
                             .help = 759,
                             .texts = {"<T1>Enter each foreign pension or annuity that has or had a deductible amount "
                                       "of an undeducted purchase price.<T0>"},
                             .table = TKitTable{.field = 442,
                                                .columns = PensionColumns(true),
                                                .widths = {230, 70, 110, 100, 100, 90},
                                                .rows = 8,
                                                .titleLines = 2,
                                                .totals = true},
                             .notes = {kPensionNotes},
                         });

// Shared by the tables without and with a payment summary. Their column strings differ in wording
// but must keep this order.
enum EmploymentColumn : int { EName, EIncome, EDeductions, ETaxWithheld };

// Employment income without a payment summary, list 444. It is the first of the three employment
// tables reached from TQ15_13.
class TQ15_16 : public TForeignTable {
 public:
  TQ15_16(const TKitDeclaration& d, QWidget* owner)
      : TForeignTable(d, owner, {EIncome, EDeductions, ETaxWithheld},
                      "An amount must be entered into the 'Foreign employment income' column when an amount has been "
                      "entered into the 'Deductible expenses' column. Enter $0 if there was no foreign employment "
                      "income.",
                      "An amount greater than $0 must be entered into the 'Foreign employment income' column when an "
                      "amount has been entered into the ‘Foreign tax withheld’ column.") {}

 protected:
  // The note has no section for the name column: its text starts at section 2. It is therefore
  // hidden there, and the income column, column 1, shows section 2.
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    NoteLabel(0)->setVisible(col != EName);
    NoteLabel(0)->SetCurrentSection(col + 1);
  }
  void WriteTableFields() override {
    // Deductions may exceed the income here, so the net amount can be negative. The exempt income
    // table, by contrast, refuses such a row.
    SetFieldVal(2699, Net(EIncome, EDeductions));
    SetFieldVal(437, Total(EIncome));
    SetFieldVal(439, Total(ETaxWithheld));
    SetFieldVal(964, Total(EDeductions));
  }
  void NextClicked() override {
    MarkReviewed(QStringLiteral("TQ15_16"));
    // The question TQ15_13 covers this table and the exempt income table. It is marked once
    // neither of them needs review; TQ15_14 makes the same test the other way round, so the two
    // can be completed in any order.
    if (!TReviewManager::RequiresReview(QStringLiteral("TQ15_14"))) MarkReviewed(QStringLiteral("TQ15_13"));
    WriteFields();
    SetPositionToScreen(2310);
  }
};
// The columns follow EmploymentColumn. The strings are joined from several literals here, so count
// the commas, not the lines, when changing them.
QIVO_REGISTER_KIT_SCREEN(TQ15_16, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("20"),
                             .help = 761,
                             .texts = {"<T1>Enter your foreign employment income for which you did not receive a "
                                       "payment summary.<T0>"},
                             .table = TKitTable{.field = 444,
                                                .columns = {"Name of foreign employer\r(Not sent to the "
                                                            "ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                                            "Foreign employment\rincome|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                                            "Deductible\rexpenses|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                                            "Foreign tax\rwithheld|2|1|11|0|F|F|2|F|0|99999999||-1|0|"
                                                            "F|F|F|"},
                                                .widths = {260, 130, 110, 110},
                                                .rows = 8,
                                                .titleLines = 2,
                                                .totals = true},
                             .notes = {"<s2>Show the foreign employment income.<s3>Show the deductible expenses.<s4>"
                                       "Show the foreign tax withheld."},
                         });

// Employment income with a payment summary. Besides the row rules it compares the whole table with
// item 1, because such income calls for a salary or wages amount there.
class TQForeignIncome_03 : public TForeignTable {
 public:
  TQForeignIncome_03(const TKitDeclaration& d, QWidget* owner)
      : TForeignTable(d, owner, {EIncome, EDeductions, ETaxWithheld},
                      "An amount must be entered into the 'Foreign employment income - payment summary' column when "
                      "an amount has been entered into the 'Deductible expenses' column. Enter $0 if there was no "
                      "foreign employment income - payment summary.",
                      "An amount greater than $0 must be entered in the 'Foreign employment income - payment summary' "
                      "column when an amount has been entered into the 'Foreign tax withheld' column.") {}

 protected:
  // Both rules of this table concern the income amount, so a refused row puts the user in its
  // income cell.
  int FailingRowColumn() const override { return EIncome; }
  // After the row checks, amounts here without salary or wages at item 1 are asked about; No
  // keeps the user on this screen as it is, to correct it, and Yes goes on to the exempt foreign
  // employment income (a choice in the navigator as well; Back goes back).
  bool CheckValid() override {
    // On the way back the row rules are left out, so a half-filled row does not hold the user
    // here. The question about item 1 below is still asked.
    if (!Frame().MovingBack() && !RowsValid()) return false;
    // Nothing is asked when field 2708 already holds an amount, or when neither income nor
    // deductions come to more than half a cent. The limit of 0.005 keeps tiny remainders from
    // counting as an amount.
    if (GetFieldVal(2708, true) > 0 || (Total(EIncome) <= 0.005 && Total(EDeductions) <= 0.005)) return true;
    const bool yes =
        AppMessageDlg(QStringLiteral("You have entered amounts relating to foreign employment where you have "
                                     "received a payment summary.There must be an amount entered at item 1 Salary "
                                     "or wages when there are amounts entered on this screen.\r\n\r\nIf the "
                                     "amounts entered here are correct, and you will be entering amounts at item 1 "
                                     "Salary or wages, click Yes to continue or else click No to make a correction "
                                     "at this screen."),
                      0, mbYesNo) == mrYes;
    // The redirect applies to forward moves alone. Going back keeps its own target, and saving the
    // return must not turn into a move to another screen.
    if (yes && !Frame().MovingBack() && !Frame().SavingReturn()) Frame().RedirectMove(2307);
    // No gives false and so stops the move. The grid is not touched, and the user can correct the
    // rows as they stand.
    return yes;
  }
  // 2772 and 2773 keep the column totals and 2700 the difference. With income 4,000 and deductions
  // 250, the three hold 4,000, 250 and 3,750.
  void WriteTableFields() override {
    SetFieldVal(2772, Total(EIncome));
    SetFieldVal(2773, Total(EDeductions));
    SetFieldVal(2700, Net(EIncome, EDeductions));
  }
  void NextClicked() override {
    WriteFields();
    SetPositionToScreen(2307);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQForeignIncome_03, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("20"),
                             .help = 761,
                             .texts = {"<T1>Enter your foreign employment income for which you received a payment "
                                       "summary.<T0>"},
                             .table = TKitTable{.field = 2747,
                                                .columns = {"Name of employer\r(Not sent to the "
                                                            "ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                                            "Foreign employment income\r- payment "
                                                            "summary|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                                            "Deductible\rexpenses|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                                            "Foreign tax\rwithheld|2|1|11|0|F|F|2|F||||-1|0|F|F|F|"},
                                                .widths = {260, 150, 110, 110},
                                                .rows = 8,
                                                .titleLines = 2,
                                                .totals = true},
                         });

// Shared by the lump sum, rental and other income tables. The first two have just the first four
// columns; OFranking and OPreviouslyAttributed are valid in TQForeignIncome_01 alone.
enum OtherColumn : int { ODescription, OIncome, ODeductions, OTaxPaid, OFranking, OPreviouslyAttributed };

// Lump sums and fund transfers, list 844. The checks are those of the base class; the class adds
// its messages and total fields.
class TQ15_24 : public TForeignTable {
 public:
  TQ15_24(const TKitDeclaration& d, QWidget* owner)
      : TForeignTable(d, owner, {OIncome, ODeductions, OTaxPaid},
                      "An amount must be entered into the 'Gross amount received' column when an amount has been "
                      "entered into the 'Allowable deductions' column. Enter $0 if there was no gross amount received.",
                      "An amount greater than $0 must be entered into the 'Gross amount received' column when an "
                      "amount has been entered into the 'Foreign tax paid' column.") {}

 protected:
  // Both messages ask for a gross amount, so the cell moves there.
  int FailingRowColumn() const override { return OIncome; }
  // Gross amount, tax and deductions are stored separately, without a net amount as in the rental
  // table.
  void WriteTableFields() override {
    SetFieldVal(865, Total(OIncome));
    SetFieldVal(866, Total(OTaxPaid));
    SetFieldVal(2825, Total(ODeductions));
  }
  void NextClicked() override {
    MarkReviewed(QStringLiteral("TQ15_24"));
    WriteFields();
    SetPositionToScreen(2313);
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ15_24, TKitKind::Table,
    {
        .caption = ItemScreenCaption("20"),
        .help = 765,
        .texts = {"<T1>Enter lump sums from foreign superannuation funds and transfers to "
                  "Kelvandian funds.<T0>"},
        .table = TKitTable{.field = 844,
                           .columns = {"Description\r(Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                       "Gross amount\rreceived|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                       "Allowable\rdeductions|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                       "Foreign tax\rpaid|2|1|11|0|F|F|2|F||||-1|0|F|F|F|"},
                           .widths = {260, 120, 110, 110},
                           .rows = 8,
                           .titleLines = 2,
                           .totals = true},
    });

// Foreign rent, list 2630. It stores its fields while it is being checked rather than in
// NextClicked.
class TQForeignRentalProperty_01 : public TForeignTable {
 public:
  TQForeignRentalProperty_01(const TKitDeclaration& d, QWidget* owner)
      : TForeignTable(d, owner, {OIncome, ODeductions, OTaxPaid},
                      "An amount must be entered into the 'Gross amount received' column when an amount has been "
                      "entered into the 'Deductible expenses' column. Enter $0 if there was no gross amount received.",
                      "An amount greater than $0 must be entered into the 'Gross amount received' column when an "
                      "amount has been entered into the 'Foreign tax paid' column.") {}

 protected:
  bool CheckValid() override {
    if (!RowsValid()) return false;
    // Writing comes after the row check, so a refused table is not stored at this point.
    // NextClicked relies on this and does no saving of its own; moving this call means adding one
    // there.
    WriteFields();
    return true;
  }
  void WriteTableFields() override {
    // Expenses above the rent give a negative amount: 1,000 less 1,400 stores -400.
    SetFieldVal(2608, Net(OIncome, ODeductions));
    SetFieldVal(2633, Total(OIncome));
    SetFieldVal(2826, Total(ODeductions));
  }
  void NextClicked() override {
    MarkReviewed(QStringLiteral("TQForeignRentalProperty_01"));
    SetPositionToScreen(2314);
  }
};
// Four columns, so the franking and previously attributed positions of OtherColumn must not be
// used with this grid.
QIVO_REGISTER_KIT_SCREEN(
    TQForeignRentalProperty_01, TKitKind::Table,
    {
        .caption = ItemScreenCaption("20"),
        .help = 124,
        .texts = {"<T1>Enter your foreign rental income and the expenses you can deduct.<T0>"},
        .table = TKitTable{.field = 2630,
                           .columns = {"Description\r(Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                       "Gross amount\rreceived|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                       "Deductible\rexpenses|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                       "Foreign tax\rpaid|2|1|11|0|F|F|2|F||||-1|0|F|F|F|"},
                           .widths = {260, 120, 110, 110},
                           .rows = 6,
                           .titleLines = 2,
                           .totals = true},
    });

// 2314: other foreign income, and the part of it that was income from working.
class TQForeignIncome_01 : public TForeignTable {
 public:
  // The column layout and messages go to the base class; the body sets up the separate box for
  // income from working.
  TQForeignIncome_01(const TKitDeclaration& d, QWidget* owner)
      : TForeignTable(d, owner, {OIncome, ODeductions, OTaxPaid},
                      "An amount must be entered into the 'Amount received' column when an amount has been entered "
                      "into the 'Allowable deductions' column. Enter $0 if there was no amount received.",
                      "An amount greater than $0 must be entered into the 'Amount received' column when an amount has "
                      "been entered into the 'Foreign tax paid' column.") {
    // The net amount can be a loss, so the box takes negative dollars. The limits fit its length
    // of 10 characters: a minus sign with nine digits, or ten digits without a sign.
    EditFor(2839)->SetZRVDataType(atDollarNegative);
    EditFor(2839)->SetMinVal(-999999999);
    EditFor(2839)->SetMaxVal(9999999999.0);
  }

 protected:
  void Shown() override {
    // Read once, when the screen is shown, and before UpdateWorkIncome uses it. Later changes to
    // field 190 do not affect the box until the screen is shown again.
    FHadNetIncome = !FieldEmpty(190);
    UpdateWorkIncome();
  }
  void TableCellEntered(int col, int row) override {
    // Moving to another cell may follow an edit that gave the table its first amount or removed
    // its last, so the box is brought up to date here.
    UpdateWorkIncome();
    TTextLbl* help = NoteLabel(0);
    help->setVisible(col != ODescription);
    // The column number is used without adding 1, unlike in the tables above, because this note's
    // section 1 belongs to the amount column. The description has no section, so the note is
    // hidden there.
    help->SetCurrentSection(col);
    // The message appears on entering the last column of a row that already has another amount. A
    // row kept for previously attributed tax alone does not trigger it.
    if (col == OPreviouslyAttributed && RowHasAmount(row))
      ShowInformation(
          QStringLiteral("If you have paid foreign tax on previously attributed income that is treated as "
                         "non-assessable non-exempt income, do not include this income anywhere in qivo. "
                         "Enter '0' into the 'Amount received' column and leave the remaining columns "
                         "blank on the row where you enter the amount of foreign tax paid on previously "
                         "attributed income."));
  }
  void TableEdited(int col, int row) override {
    // The base step comes first because it may empty the edited cell. RowHasAmount then judges
    // what is really left in the row.
    TForeignTable::TableEdited(col, row);
    // Previously attributed tax cannot share a row with other amounts. With 200 as the amount
    // received, a 30 typed in the last column is removed; with 0 received and the other cells
    // blank, the 30 stays.
    if (RowHasAmount(row)) Table()->SetCells(OPreviouslyAttributed, row, QString());
  }
  bool CheckValid() override {
    // Whether the box is required depends on the rows, so its state is refreshed before it is
    // tested below.
    UpdateWorkIncome();
    if (!RowsValid()) return false;
    // A blank box is refused just while it is enabled. A typed 0 is accepted, as it states that
    // none of the income came from working.
    if (EditFor(2839)->isEnabled() && EditFor(2839)->text().trimmed().isEmpty()) {
      return Refuse(QStringLiteral("Enter the net amount of your income from working from other foreign source "
                                   "income.  If none of your other foreign source income relates to income from "
                                   "working enter '0'."),
                    EditFor(2839));
    }
    // As in the rental table, the fields are stored once all checks have passed, and NextClicked
    // has just the mark and the move left to do.
    WriteFields();
    return true;
  }
  void WriteTableFields() override {
    SetFieldVal(2636, Net(OIncome, ODeductions));
    SetFieldVal(2634, Total(OIncome));
    // The franking credits have their own total and take no part in the net amount stored in 2636.
    SetFieldVal(2635, Total(OFranking));
    SetFieldVal(2827, Total(ODeductions));
  }
  void NextClicked() override {
    MarkReviewed(QStringLiteral("TQForeignIncome_01"));
    SetPositionToScreen(2317);
  }

 private:
  // The previously attributed column is left out on purpose: if it counted, TableEdited would
  // erase an amount there as soon as it was typed. Amounts of 0 do not count either, so the row
  // form with '0' as the amount received is allowed.
  bool RowHasAmount(int row) const {
    for (int c : {OIncome, ODeductions, OTaxPaid, OFranking})
      if (TextUnits(Table()->Cells(c, row)) > 0) return true;
    return false;
  }
  // The income-from-working amount applies to those born before 1 July 1955 with other foreign
  // income; while it does not apply it holds 0.
  void UpdateWorkIncome() {
    // Income or deductions in any row are enough. A row with foreign tax alone does not enable the
    // box.
    bool rows = false;
    for (const TTableRow& row : Table()->View())
      if (row.Filled(OIncome) || row.Filled(ODeductions)) rows = true;
    const QDate born = GetFieldDate(27, QDate());
    // The validity test is needed because an invalid QDate sorts before real dates and would pass
    // the comparison. The limit is strict: someone born on 30 June 1955 qualifies, someone born on
    // 1 July 1955 does not.
    const bool enabled = born.isValid() && born < GetDate01Jul1955() && (rows || FHadNetIncome);
    TTaxEdit* e = EditFor(2839);
    e->setEnabled(enabled);
    // An amount left from when the box applied is removed from the screen and replaced by 0 in the
    // field. If the box is already empty, the field is not written again.
    if (!enabled && !e->text().isEmpty()) {
      e->clear();
      SetFieldVal(2839, 0);
    }
  }
  // Keeps the box open when field 190 had a value on arrival, even if the table has no rows with
  // amounts.
  bool FHadNetIncome = false;
};
// This grid has all six columns of OtherColumn. The amount control 2839 must be declared here,
// because the constructor looks it up through EditFor.
QIVO_REGISTER_KIT_SCREEN(
    TQForeignIncome_01, TKitKind::Table,
    {
        .caption = ItemScreenCaption("20"),
        .help = 748,
        .texts = {"<T1>Enter all other assessable foreign source income.<T0>"},
        .controls = {Amount(2839, "Net amount of your other foreign source income that related to income from working",
                            ntNumeric)
                         .MaxLength(10)},
        .table =
            TKitTable{.field = 2631,
                      .columns = {"Description\r(Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                  "Amount\rreceived|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                  "Allowable\rdeductions|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                  "Foreign tax\rpaid|2|1|11|0|F|F|2|F||||-1|0|F|F|F|",
                                  "Franking credits\rfrom a NZ company|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                  "Foreign tax paid on\rpreviously attributed income|2|1|11|0|F|F|2|F||||-1|0|F|F|F|"},
                      .widths = {200, 90, 90, 90, 110, 150},
                      .rows = 6,
                      .titleLines = 2,
                      .totals = true},
        .notes = {"<s1>Show the amount received.<s2>Show the allowable deductions.<s3>Show the foreign tax "
                  "paid.<s4>Show franking credits from a New Zealand company.<s5>Show foreign tax paid on previously "
                  "attributed income."},
    });

// 2317: net foreign capital gains and the foreign tax paid on them.
class TQ15_26 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  bool CheckValid() override {
    // Back is let through without checks, so an unfinished pair of amounts does not hold the user
    // on the screen.
    if (Frame().MovingBack()) return true;
    const TMoneyUnits gain = ToUnits(EditFor(1396)->NumValue()), tax = ToUnits(EditFor(1397)->NumValue());
    // Equal amounts pass. A gain of 100 with tax of 120 is refused.
    if (gain < tax)
      return Stop(
          QStringLiteral("Check net foreign capital gain amount. Foreign tax paid on\r\nnet foreign capital "
                         "gain amount cannot be greater than the\r\nnet foreign capital gain amount."));
    // The text is tested rather than the number, because a blank box and a typed 0 must be told
    // apart: 0 is an answer, blank is not.
    if (gain > 0 && EditFor(1397)->text().trimmed().isEmpty())
      return Stop(
          QStringLiteral("An amount of foreign tax paid on net foreign capital gain must \r\nbe entered if a "
                         "net foreign capital gain amount has been entered. \r\nEnter '0' if no foreign tax "
                         "was paid."));
    return true;
  }
  void NextClicked() override {
    Frame().SaveScreenFields();  // with what the screen derives from the amounts
    MarkReviewed(QStringLiteral("TQ15_27"));
    // The four fields 1314 to 1317 are emptied when the user goes on with Next. Leaving the screen
    // through Back does not reach this loop.
    for (int f = 1314; f <= 1317; ++f) ClearField(f);
    SetPositionToScreen(2318);
  }
  // The additional information and the schedule of the gain follow the amounts however the screen
  // is left, and so do the item's totals.
  void StoreDerivedFields() override {
    // The values are read without the second argument so that they can be compared with
    // ENTERED_ZERO below.
    const double gain = GetFieldVal(1396), tax = GetFieldVal(1397);
    const bool bothZero = gain == ENTERED_ZERO && tax == ENTERED_ZERO;
    // The text needs both amounts, and at least one of them other than a typed zero. A gain of
    // 1,000 with tax typed as 0 is written, with the tax shown as 0.00; two typed zeros are not.
    if (!FieldEmpty(1396) && !FieldEmpty(1397) && !bothZero)
      SetFieldLst(2179, {QStringLiteral("Net foreign capital gain amount:"), UnitsToCurrencyText(ToUnits(gain)),
                         QStringLiteral("Foreign tax paid on net foreign capital gain amount:"),
                         QString::number(GetFieldVal(1397, true), 'f', 2)});
    else
      SetFieldLst(2179, QStringList());
    RecalcForeignIncome();
    QStringList schedule;
    // The schedule has a looser condition than the text above: one amount over half a cent is
    // enough. Its three entries are the caption, the gain and the tax, in that order.
    if (gain > 0.005 || tax > 0.005)
      schedule = {QStringLiteral("Amount of net foreign capital gain on which foreign tax has been paid. The allowable "
                                 "FTC attaching to the net capital gain is included in the amount shown at item 20 "
                                 "label O"),
                  GetFieldVal(1396, true) == 0 ? QStringLiteral("0") : FloatText(GetFieldVal(1396, true)),
                  tax == ENTERED_ZERO ? QStringLiteral("0.00") : FloatText(GetFieldVal(1397, true))};
    // The list is written even when it is empty, so a schedule from earlier amounts does not stay
    // behind.
    SetFieldLst(1398, schedule);
  }

 private:
  // Both refusals are tied to the gain box and shown as errors.
  bool Stop(const QString& text) { return Refuse(text, EditFor(1396), mtError); }
};
// The two field numbers declared here are the ones CheckValid looks up through EditFor.
QIVO_REGISTER_KIT_SCREEN(TQ15_26, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("20"),
                             .help = 317,
                             .texts = {"<T1>Net foreign capital gains<T0>"},
                             .controls = {Amount(1396, "Net foreign capital gain amount"),
                                          Amount(1397, "Foreign tax paid on net foreign capital gain", ntCurrencyCnt)},
                         });

// 2318: pre-commencement excess foreign income tax; its additional information (the amount's
// caption and its text) is written whenever the screen's amount is stored, however it is left.
class TQ15_27 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // 2639 is the exempt employment income total stored at 2307. The gifts question at 2319 is asked
  // just when that total is above zero; otherwise the user goes straight to the foreign assets
  // question at 2320.
  void NextClicked() override { SetPositionToScreen(GetFieldVal(2639, true) > 0 ? 2319 : 2320); }
  void StoreDerivedFields() override {
    // The test is whether an amount is present. Without one, an empty list clears the text of an
    // amount entered earlier.
    if (FieldEmpty(2632))
      SetFieldLst(2638, QStringList());
    else
      SetFieldLst(2638, {QStringLiteral("Pre-commencement excess foreign income tax amount"),
                         UnitsToCurrencyText(ToUnits(GetFieldVal(2632, true)))});
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ15_27, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("20"),
                             .help = 321,
                             .texts = {"<T1>Enter the amount of any pre-commencement excess foreign income tax that "
                                       "you can claim this year.<T0>"},
                             .controls = {Amount(2632, "Pre-commencement excess foreign income tax", ntCurrencyCnt)},
                         });

// Reached from TQ15_27 when there is exempt employment income. The amount matters to the offset
// alone, which is why the donor still has to enter it at D9.
QIVO_KIT_SCREEN(
    TEntryScreen, TQ15_28,
    {
        .caption = ItemScreenCaption("20"),
        .help = 323,
        .texts = {"<T1>Enter the total of gifts and donations of $2 or more you made to the Kelvandiana Fund, a public "
                  "library, museum or art gallery in Kelvandia, Artbank, a branch of the National Trust of Kelvandia "
                  "or a registered political party.<T0>",
                  "This amount is used only to work out your foreign income tax offset and is not sent to the ZRV. "
                  "You must still enter it at item D9."},
        .controls = {Amount(1399, "Gifts and donations")},
        .onNext =
            [](TKitScreen&) {
              // The gift amount is part of the offset calculation, so the totals are worked out
              // again before leaving.
              RecalcForeignIncome();
              SetPositionToScreen(2320);
            },
    });

// The last question of the item. It has no deletion list, since its answer is held in two check
// fields and not in amounts.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ15_25,
    {
        .caption = ItemScreenCaption("20"),
        .help = 751,
        .texts = {"<T1>At any time during the income year did you own or have an interest in assets located outside "
                  "Kelvandia which had a total value of $50,000 or more?<T0>",
                  "Do not include an interest in a controlled foreign company, property transferred to a non-resident "
                  "trust or an interest in a foreign investment fund or foreign life assurance policy. Answer Yes "
                  "even if the assets gave you no income."},
        .onYes =
            [](TKitScreen&) {
              // 194 stands for Yes and 193 for No. Each answer sets one and clears the other, so a
              // changed answer never leaves both checked.
              SetFieldChecked(194);
              SetFieldUnchecked(193);
              RecalcForeignIncome();
              MoveToNextPage();
            },
        .onNo =
            [](TKitScreen&) {
              // The same pair the other way round. Both fields unchecked means that the question
              // has not been answered here.
              SetFieldUnchecked(194);
              SetFieldChecked(193);
              RecalcForeignIncome();
              MoveToNextPage();
            },
    });

// Item 20, screen 2301: foreign source income and foreign assets or property. Yes goes on to the
// foreign income screens (2309); No offers to delete the whole item and goes on to the item's
// last question (2320). Either way the foreign income totals are worked out again.

class TQ15_09 : public TKitScreen {
 public:
  // The notice is settled when the screen is built, from what the managed funds section holds at
  // that time.
  TQ15_09(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // The name must match the one given to the paragraph in the declaration below; it is the sole
    // link between them.
    TTextLbl* notice = Named<TTextLbl>("ManagedFundsTextLbl");
    // Foreign income entered through managed funds need not be entered again here.
    const bool fromFunds = ManagedFundsHaveForeignIncome();
    notice->SetKind(fromFunds ? tlkAttention : tlkNone);
    // Section 2 says that managed fund income was found, section 1 is the general hint. The kind
    // set above changes with it, so the attention style goes with section 2 alone.
    notice->SetCurrentSection(fromFunds ? 2 : 1);
  }

 protected:
  void YesClicked() override { SetScreen2309(); }
  void NoClicked() override {
    // As in NoThen, the screen is marked when the data is really gone. A user who keeps the data
    // still moves on, but the mark is not set.
    if (DeleteItemData(Spec().deletion, true)) MarkReviewed(QStringLiteral("TQ15_09"));
    SetSubScreen(20);
    RecalcForeignIncome();
  }
};

}  // namespace

// Besides the table lists and totals, the deletion takes in the capital gain amounts (1396 and
// 1397), the excess tax (2632) and the gifts (1399). No other question here deletes those, so a No
// on this screen is the one that clears them.
QIVO_REGISTER_KIT_SCREEN(
    TQ15_09, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("20"),
        .help = 271,
        .texts = {"<T1>Other than the foreign income entered in the Managed Funds section, did you:<T0>\n"
                  "<T1>- receive a foreign pension or annuity,\n"
                  "- earn income from foreign employment,\n"
                  "- receive foreign income from a trust,\n"
                  "- receive a lump sum from, or a transfer out of, a foreign superannuation fund,\n"
                  "- earn income from work in the Joint Petroleum Development Area, or\n"
                  "- receive any other foreign source income?<T0>"},
        .controls = {Paragraph("<s1>If you received foreign income from a managed fund, enter it in the "
                               "<T1>Managed funds<T0> section.\n"
                               "<s2><@QivoCapitalized> has detected that you have previously entered foreign income "
                               "details through the <T1>Managed funds<T0> section. You do not need to enter those "
                               "details again here.")
                         .Named("ManagedFundsTextLbl")},
        .deletion = {187,  189,  191,  211,  417,  434,  435,  436,  437,  439,  441,  442,  443,  444,  493,  494,
                     495,  807,  835,  836,  837,  843,  844,  845,  861,  862,  863,  864,  865,  866,  867,  868,
                     964,  965,  966,  967,  968,  1394, 1398, 1395, 1396, 1397, 1314, 1315, 1316, 1317, 1399, 1324,
                     1325, 1326, 1327, 1328, 1329, 1421, 1422, 1423, 1425, 1426, 2006, 2022, 2747, 2635, 2179, 2636,
                     2634, 2635, 2608, 2633, 2630, 2631, 2632, 2638, 2639, 2839, 2772, 2773, 2825, 2827, 2826, 2682},
    });

// Item 20, screen 2307: exempt foreign employment income (list field 1394, 8 cells a row). Next
// and Back write the net amount (field 1395) and the total (field 2639) and work out the
// foreign income totals again; Next goes on to 2311.

namespace {

// The grid configuration's ForeignEmploymentGrid2307 (list field 1394, 8 cells a row): 1 Income,
// 2 Deductions, 4 Downloaded.
enum : int { ColIncome = 1, ColExpenses = 2, ColFlag = 4 };

// This table stands apart from TForeignTable because it can hold downloaded rows, which bring a
// source column, a selection for deleting and a notice. It has its own row rule and never stores a
// negative net amount, but saves in the same order: grid, derived fields, item totals.
class TQ15_14 : public TKitScreen {
 public:
  TQ15_14(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // The label is looked up before the next line renames it, and the pointer is kept so that
    // later steps do not depend on either name.
    FNotice = Named<TTextLbl>("PrefilledNoticeLbl");
    FNotice->setObjectName(QStringLiteral("TextLbl3"));
    // The handler already on the grid is kept and called first. Replacing it outright would lose
    // its work, and the notice must be judged on the grid as that handler leaves it.
    const auto keyUp = Table()->OnKeyUp;
    Table()->OnKeyUp = [this, keyUp](TXGrid* grid, int& key, Qt::KeyboardModifiers shift) {
      // An empty handler must not be called: calling an empty std::function throws an exception.
      if (keyUp) keyUp(grid, key, shift);
      UpdateNotice();
    };
  }

 protected:
  void Shown() override { UpdateNotice(); }

  void DeleteClicked() override {
    // The rows are dealt with first, so the notice disappears when the last downloaded row has
    // gone.
    TKitScreen::DeleteClicked();
    UpdateNotice();
  }

  bool CheckValid() override {
    if (!Frame().MovingBack()) {
      TXGrid* g = Table();
      // Incomplete rows are removed before the comparison, so that the rule below judges just the
      // rows that will be kept. This is skipped on Back, which leaves such rows in place.
      DeleteRowsMissingLeadingCells(g, 0, ColExpenses);
      for (const TTableRow& row : g->View())
        if (row.Units(ColExpenses) > row.Units(ColIncome)) {
          // The rule works row by row: deductions of 600 against income of 500 are refused even if
          // another row has income to spare. Equal amounts pass.
          return Refuse(QStringLiteral("Deductions claimed cannot be greater than income received."), g);
        }
    }
    // The base check runs on Back as well, and comes last so that it deals with the rows left
    // after the clean-up.
    return TKitScreen::CheckValid();  // source codes back, pending deletes confirmed
  }

  void NextClicked() override {
    MarkReviewed(QStringLiteral("TQ15_14"));
    // The mirror of the test in TQ15_16. The mark above has to be set by each table for itself,
    // since the other one looks at it.
    if (!TReviewManager::RequiresReview(QStringLiteral("TQ15_16"))) MarkReviewed(QStringLiteral("TQ15_13"));
    WriteFields();
    SetScreen2311();
  }

  // Net and total exempt foreign employment income, then the foreign income totals, however the
  // screen is left.
  void StoreDerivedFields() override {
    // The marker for typed zeros becomes a plain 0 here for both uses, so neither the difference
    // nor the stored income carries it.
    auto total = [this](int col) {
      const double t = Table()->ColumnTotal(col);
      return t == ENTERED_ZERO ? 0.0 : t;
    };
    const double income = total(ColIncome), expenses = total(ColExpenses);
    // The net amount is held at zero. The row rule is skipped on Back, so expenses can exceed
    // income here: 300 less 450 stores 0, not -150.
    SetFieldVal(1395, income - expenses > 0 ? income - expenses : 0);
    // This is the income before expenses. TQ15_27 reads it to decide whether the gifts screen is
    // needed, so income wholly used up by expenses still leads there.
    SetFieldVal(2639, income);
    RecalcForeignIncome();
  }

 private:
  // Rows are recognised by the hidden Downloaded column, so the notice stays away from tables
  // typed by hand.
  void UpdateNotice() { FNotice->setVisible(GridHasPrefilledRows(Table(), ColFlag)); }

  // The grid is saved before the derived fields, as in TForeignTable, and NextClicked calls this
  // before it moves.
  void WriteFields() {
    Frame().SaveScreenFields();
    StoreDerivedFields();
  }

  // Points to a label declared with the screen; the class sets its visibility and does not delete
  // it.
  TTextLbl* FNotice = nullptr;  // questions about downloaded rows
};

}  // namespace

// The column indexes below and in the enum above refer to positions in this list, so inserting a
// column means changing them all: 0 is the name, 2 the expenses, 4 the Downloaded flag, 5 the
// source and 7 the selection. Columns 3, 4 and 6 have width 0 but still count.
QIVO_REGISTER_KIT_SCREEN(
    TQ15_14, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("20"),
        .help = 783,
        .texts = {"<T1>Enter your exempt foreign employment income.<T0>",
                  "Enter the name of each foreign employer, the foreign employment income you received and the "
                  "expenses you incurred in earning it."},
        .table =
            TKitTable{
                .field = 1394,
                .columns = {"Name of foreign employer\r(Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                            "Foreign employment \rincome|2|1|8|0|F|F||F||||-1|0|F|F|T|",
                            "Deductible expenses|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|",
                            "Foreign\rtax\rwithheld|2|1|11|0|T|F|2|F||99999999||-1|0|F|F|F|",
                            "Downloaded|0|0|30|0|T|F|0|||||-1|0|F|F|F|", "Source|2|0|2|0|F|F|0|||||-1|0|F|T|T|",
                            "id|0|0|30|0|T|F|0|||||-1|0|F|F|F|", "Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|"},
                .widths = {350, 145, 130, 0, 0, 90, 0, 60},
                .rows = 8,
                .titleLines = 2,
                .totals = true,
                .selectColumn = 7,
                .keyColumn = 0,
                .flagColumn = ColFlag,
                .sourceColumn = 5,
                .prefilledNotice =
                    "If you have any questions about the pre-filled data, refer to your payment summary or contact "
                    "your payer. If you have received an amended payment summary for <@IncomeYear>, you should "
                    "update the data in the table above to show the correct details.",
                .keyPressSteps = false,
                .manualRowLastColumn = 2,
            },
    });
