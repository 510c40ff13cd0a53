// IT4, screen 3142: target foreign income (list field 2714, 5 cells a row). Its first row is
// derived: the exempt foreign employment income of item 20 (field 191), which can only be
// changed at item 20.

#include "AppMessages.h"
#include "CalcFields.h"
#include "FieldStore.h"
#include "IncomeTestScreens.h"
#include "JumpSetters.h"
#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "XGrid.h"

namespace {

// Keeps a table of foreign income whose derived row mirrors field 191, and declares the yes/no
// question for the same item. Shown compares the stored list with the field, adds or refreshes the
// derived row and then arms the guard in TableEdited, which puts back changes to that row. Rows
// are recognised by "Y" in the flag column. The column numbers serve both the grid and the flat
// stored list, where each row takes five cells in a run.
enum : int { ColDescription = 0, ColAmount = 1, ColFlag = 2, StoredCells = 5 };
// Also compared with the stored rows: with a changed text, a row saved under the old one would no
// longer be recognised, and Shown would insert a second derived row.
const QString kDerivedLabel = QStringLiteral("Exempt foreign employment income from item 20");

// Field 191 as the row shows it; empty when it is zero.
QString ForeignEmploymentText() { return GetFieldVal(191, true) != 0 ? FloatText(GetFieldVal(191)) : QString(); }

void ShowVisitItemMessage() {
  QString text;
  GetVisitItemMessage(1, text);
  ShowAppMessage(text);
}

class TQTargetForeignIncome_02 : public TIncomeTestTable {
 public:
  TQTargetForeignIncome_02(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestTable(d, owner, {2682, 2731, SetScreenOrReturn3151}) {
    TXGrid* g = Table();
    g->OnEnterCell = [](TXGrid* grid, int, int row) { return SkipPrefilledRowOnEnter(grid, ColFlag, row); };
    g->OnKeyPress = [](TXGrid* grid, QChar& key) { RefuseDerivedRowKeyPress(grid, ColFlag, ColDescription, key); };
    // Qt counts rows from 0, while the grid's own cell calls have the first data row at 1, hence
    // the added one.
    connect(g, &QTableWidget::cellClicked, this, [this](int row) {
      if (Derived(row + 1)) ShowVisitItemMessage();
    });
  }

 protected:
  void Shown() override {
    TXGrid* g = Table();
    const QString amount = ForeignEmploymentText();
    bool derivedStored = false, amountStored = false;
    // A null list counts as no rows, and the loop condition skips an incomplete row at the end:
    // with 12 cells, the rows at 0 and 5 are read and the last two cells are ignored.
    if (const QStringList* stored = GetFieldLst(2714))
      for (qsizetype r = 0; r + StoredCells <= stored->size(); r += StoredCells) {
        if (stored->at(r + ColFlag) != QLatin1String("Y")) continue;
        if (stored->at(r + ColDescription) == kDerivedLabel) derivedStored = true;
        if (!amount.isEmpty() && stored->at(r + ColAmount) == amount) amountStored = true;
      }
    // The row is added even when field 191 is zero; its amount is then left blank.
    if (!derivedStored) {
      g->InsertRow(1);
      g->SetCells(ColDescription, 1, kDerivedLabel);
      g->SetCells(ColFlag, 1, QStringLiteral("Y"));
    }
    // Brings the amount up to date: if 4,000 was stored and field 191 now holds 4,200, the row
    // gets 4,200. An equal stored amount is left alone.
    if (amount.isEmpty())
      g->SetCells(ColAmount, 1, QString());
    else if (!amountStored)
      g->SetCells(ColAmount, 1, amount);
    // Makes sure a blank row follows the last filled one, so there is room to type. The last row
    // is RowCount() - 1, so inserting at RowCount() adds one after it. Hidden columns count as
    // content too.
    if (GridHasPrefilledRows(g, ColFlag)) {
      bool lastBlank = true;
      for (int c = 0; c < g->ColCount(); ++c)
        if (!g->Cells(c, g->RowCount() - 1).isEmpty()) lastBlank = false;
      if (!lastBlank) g->InsertRow(g->RowCount());
      // Set last, so that on the first showing the cells written above are not treated as user
      // edits.
      FArmed = true;
    }
  }

  // The derived row is put back as it was.
  void TableEdited(int col, int row) override {
    if (!FArmed || !Derived(row) || (col != ColDescription && col != ColAmount)) return;
    const QString kept = col == ColDescription ? kDerivedLabel : ForeignEmploymentText();
    // Ends the matter when the text is already right, which also stops a repeat if putting the
    // text back raises another edit.
    if (Table()->Cells(col, row) == kept) return;
    Table()->SetCells(col, row, kept);
    ShowVisitItemMessage();
  }

 private:
  bool Derived(int row) const { return Table()->Cells(ColFlag, row) == QLatin1String("Y"); }

  bool FArmed = false;
};

}  // namespace

// The order of the columns must follow the Col constants, and their number must equal StoredCells.
// The last three have width 0, so the flag that marks the derived row stays out of sight.
QIVO_REGISTER_KIT_SCREEN(
    TQTargetForeignIncome_02, TKitKind::Table,
    {
        .caption = ItemScreenCaption("IT4"),
        .help = 1223,
        .texts = {"<T1>Enter each amount of target foreign income you received.<T0>",
                  "Exempt foreign employment income you entered at item 20 is shown in the first row; change it at "
                  "item 20."},
        .table = TKitTable{.field = 2714,
                           .columns = {"Description\r(Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                       "Target foreign\rincome amount|2|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|",
                                       "AutoFill|0|0|30|0|T|F|0|||||-1|0|F|F|F|",
                                       "Sorting|0|0|30|0|T|F|0|||||-1|0|F|F|F|", "ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|"},
                           .widths = {363, 150, 0, 0, 0},
                           .rows = 7,
                           .titleLines = 2,
                           .totals = true},
    });

// IT4, screen 3141: target foreign income (table 2714, result 2682). Exempt foreign employment
// income entered at item 20 (field 191) belongs to it.

namespace {

class TQTargetForeignIncome_01 : public TIncomeTestQuestion {
 public:
  TQTargetForeignIncome_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {2682, 2731, SetScreenOrReturn3151}, [] { return GetFieldVal(191, true) != 0; }) {
  }
};

}  // namespace

// Deletes the result and the table but not field 191, which is changed at item 20.
QIVO_REGISTER_KIT_SCREEN(
    TQTargetForeignIncome_01, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("IT4"),
        .help = 1223,
        .texts = {"<T1>Did you receive any target foreign income?<T0>",
                  "Target foreign income is foreign income that you did not declare as assessable income, such as "
                  "exempt foreign employment income or a foreign pension that is not taxed here."},
        .controls = {Paragraph("You have entered exempt foreign employment income at item 20. It must be included at "
                               "this item. Click Yes to review it.")
                         .Named("AttentionLbl")},
        .deletion = {2682, 2714},
    });
