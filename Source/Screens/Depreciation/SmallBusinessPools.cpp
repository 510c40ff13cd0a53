// The small business depreciation worksheets of item 15 (screens 1746 to 1748): the immediate
// write-off of assets and second element costs below $1,000, the general small business pool and
// the long-life small business pool. All three edit one worksheet (kind 17), write their results
// into it and into the business depreciation summary (1745), and return there.

#include "DeclineInValue.h"
#include "DepreciationLinks.h"
#include "DepreciationPools.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "WordRoom.h"
#include "XGrid.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

// Runs three worksheet screens that share one worksheet and one base class: the immediate
// write-off, the general pool and the long-life pool. The base class supplies the PP and NPP
// boxes, row deletion, storing and the check for 100%, and leaves the arithmetic to each screen's
// Calculate. Calculate reads the grid, writes the derived cells back, and puts each PP and NPP
// result into both a worksheet field and a summary field. As the worksheet is shared, each screen
// must keep to its own field numbers, or it would overwrite another's results.
constexpr int kKind = 17;
// Percentages are held on the same scale as dollars, so 100% is the units of 100 dollars.
constexpr TMoneyUnits kHundred = 100 * UNITS_PER_DOLLAR;

// The screens' common part: the shared worksheet, the PP / NPP apportionment and its check.
class TSmallBusinessScreen : public TOneWorksheetScreen {
 public:
  // The NPP field must directly follow ppField (729 and 730, 731 and 732, 733 and 734). The last
  // argument is how many subscreens lie between this screen and the summary: 1, 2 or 3.
  TSmallBusinessScreen(const TKitDeclaration& declaration, QWidget* owner, int ppField, bool longLife,
                       int backSubScreens)
      : TOneWorksheetScreen(declaration, owner, kKind, 1), FPP(ppField), FLongLife(longLife), FBack(backSubScreens) {
    for (int f : {FPP, FPP + 1}) MakePoolShareEdit(EditFor(f));
    // Delete (and Ctrl+Delete in the table) deletes the table's current row, after asking; the
    // results follow at once.
    auto* remove = new QPushButton(QStringLiteral("Delete"), this);
    remove->setObjectName(QStringLiteral("DeleteBtn"));
    remove->setToolTip(QStringLiteral("Delete the selected row of the table"));
    const QRect table = Table()->geometry();
    // QRect's right() is one less than the true edge, hence the + 1: with right() 699 the edge is
    // 700 and the button starts at 625.
    remove->setGeometry(table.right() + 1 - 75, EditFor(FPP)->y(), 75, EditFor(FPP)->height());
    GrowToWords(remove);
    // Widening the button for its words keeps its left side in place, so it is moved again to line
    // up with the table's right edge.
    remove->move(table.right() + 1 - remove->width(), remove->y());
    connect(remove, &QPushButton::clicked, this, [this] { DeleteCurrentRow(); });
    // Ctrl+Delete deletes as the keys go down (whichever is released first), as the Delete button does.
    Table()->OnKeyDown = [this](TXGrid*, int& key, Qt::KeyboardModifiers mods) {
      if (key == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
        // Setting the key to 0 marks the press as handled before the row is deleted.
        key = 0;
        DeleteCurrentRow();
      }
    };
  }

 protected:
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    // Until the worksheet is open there is no table content to work from. Once it is, the results
    // are calculated after the base class has stored the entries, which is why a second save
    // follows.
    if (!FOpened) return;
    Calculate();
    Frame().SaveScreenFields();  // the cells the calculation wrote
  }
  bool CheckValid() override {
    if (Frame().MovingBack()) return true;
    // The shares matter only when there is something to apportion, so a worksheet without results
    // can be left with both boxes empty.
    if (HasResult() && !(Percent(FPP) + Percent(FPP + 1) == kHundred)) {
      return Refuse(FLongLife ? QStringLiteral("Total apportioned (PP% + NPP%) must equal 100%.")
                              : QStringLiteral("Total apportioned (PP % + NPP %) must equal 100%."),
                    EditFor(FPP), mtError);
    }
    return TKitScreen::CheckValid();
  }
  void NextClicked() override {
    // Calculate comes first because Finish judges the table by the totals that it writes.
    Calculate();
    Finish();
    MoveSubScreenBy(-FBack);
  }

  // Must rewrite the derived cells and every result field from the table as it stands, since it
  // runs after a deletion, on storing and on Next. HasResult then reads the columns it filled.
  virtual void Calculate() = 0;
  virtual bool HasResult() const = 0;
  virtual void Finish() {}
  // The pools' first row holds the opening balance: deleting it deletes the balance, the row stays.
  virtual bool FixedRow(int row) const {
    Q_UNUSED(row)
    return false;
  }
  // Called only for a row that FixedRow claims, in place of removing it.
  virtual void ClearFixedRow(int row) { Q_UNUSED(row) }

  void DeleteCurrentRow() {
    TXGrid* grid = Table();
    const int row = grid->Row();
    bool blank = true;
    // The label in column 0 of a fixed row is not an entry, so an opening balance row with nothing
    // but its label counts as blank and cannot be deleted.
    for (int c = 0; c < grid->ColCount(); ++c)
      if (!(FixedRow(row) && c == 0) && !Blank(c, row)) blank = false;
    if (row < 1 || row >= grid->RowCount() || blank) {
      Refuse(QStringLiteral("Select the row you want to delete in the table, then click Delete."), grid);
      return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete this row?"), mtConfirmation, mbYesNo) != mrYes)
      return;
    if (FixedRow(row)) {
      ClearFixedRow(row);
    } else {
      // RowCount includes the title row, so 2 means a single data row. A new row is added before
      // that one goes, so that the table keeps a row to type in.
      if (grid->RowCount() == 2) grid->InsertRow(grid->RowCount());
      grid->DeleteRow(row);
    }
    // The deletion was not typed into a cell, so the table is marked as changed by hand.
    grid->Modified = true;
    Calculate();
    // A click on the button took the focus away; the user goes on in the table.
    grid->setFocus();
  }
  // A percentage typed as 0 counts 0.
  TMoneyUnits Percent(int field) const {
    const double v = EditFor(field)->NumValue();
    return v > 0 && v < 0.005 ? TMoneyUnits() : ToUnits(v);
  }
  TMoneyUnits Cell(int col, int row) const { return NumberCellUnits(Table()->Cells(col, row)); }
  bool Blank(int col, int row) const { return Table()->Cells(col, row).trimmed().isEmpty(); }
  static QString WholeText(TMoneyUnits units) { return QString::number(RoundToInt(FromUnits(units))); }
  TMoneyUnits ColumnUnits(int col) const { return ToUnits(Table()->ColumnTotal(col)); }
  static void Put(int field, TMoneyUnits units) { SetFieldVal(field, FromUnits(units)); }

  // The PP percentage's field; FPP + 1 is the NPP percentage throughout.
  const int FPP;
  const bool FLongLife;
  const int FBack;
};

// ---- 1746: the immediate write-off -----------------------------------------------------------------

class TQSTS_imm : public TSmallBusinessScreen {
 public:
  TQSTS_imm(const TKitDeclaration& declaration, QWidget* owner)
      : TSmallBusinessScreen(declaration, owner, 729, false, 1) {
    // A cell typed into a row without a description is blanked again; leaving a cell of column 2
    // or beyond works the rows out.
    Table()->OnSetEditText = [this](TXGrid* grid, int col, int row, const QString& value) {
      // An amount needs a description first. Blanking the cell cannot start this again, as an
      // empty value fails the test, and the notice appears only for the cell the user is in.
      if (col > 0 && !value.isEmpty() && Blank(0, row)) {
        grid->SetCells(col, row, QString());
        if (row == grid->Row() && col == grid->Col()) TellKeyCellFirst(grid, 0);
      }
    };
    Table()->OnExitCell = [this](TXGrid*, int col, int, int&, int&) {
      if (col >= 2)
        QMetaObject::invokeMethod(
            this, [this] { CalcWriteOffRows(); }, Qt::QueuedConnection);
      return true;
    };
  }

 protected:
  void Shown() override { CalcWriteOffRows(); }
  // A total no larger than the amount that stands for an entered zero is no result.
  bool HasResult() const override { return ColumnUnits(3) > ENTERED_ZERO_UNITS || ColumnUnits(5) > ENTERED_ZERO_UNITS; }
  void Calculate() override {
    // Messages are off because Calculate also runs whenever the fields are stored, where a dialog
    // would come up again and again; Shown and leaving a cell do give them.
    CalcWriteOffRows(false);
    const TMoneyUnits deductible = ColumnUnits(3), assessable = ColumnUnits(5), pp = Percent(FPP);
    const auto [ppDeduction, nppDeduction] = SplitShares(deductible, pp);
    const auto [ppAssessable, nppAssessable] = SplitShares(assessable, pp);
    // Each value is listed with its worksheet field and its summary field and written to both, so
    // the two cannot drift apart: the PP deduction goes to 711 and 1379.
    for (auto [window, summary, value] : {std::tuple{711, 1379, ppDeduction}, std::tuple{717, 1380, nppDeduction},
                                          std::tuple{723, 1454, ppAssessable}, std::tuple{724, 1455, nppAssessable}}) {
      Put(window, value);
      Put(summary, value);
    }
    Put(735, ppDeduction + nppDeduction);
  }

 private:
  void CalcWriteOffRows(bool messages = true) {
    TXGrid* grid = Table();
    for (int row = 1; row < grid->RowCount(); ++row) {
      if (!Blank(3, row) && Blank(0, row) && Blank(1, row) && Blank(2, row)) grid->SetCells(3, row, QString());
      if (!Blank(5, row) && Blank(3, row) && Blank(4, row)) grid->SetCells(5, row, QString());
      // The inputs are the business use percentage, the value and the termination value; columns 3
      // and 5 are derived and are never read as inputs here.
      const TWriteOffResult r = CalcWriteOffRow({Cell(1, row), Cell(2, row), Cell(4, row)});
      // Blank, not 0, when no value is entered, so that an unused row stays empty. Column 5
      // follows the termination value in the same way.
      grid->SetCells(3, row, Blank(2, row) ? QString() : WholeText(r.deductible));
      // This only informs the user: the amount stays in the row.
      if (messages && !Blank(2, row) && r.deductible > ToUnits(WRITE_OFF_LIMIT_DOLLARS))
        MessageDlg(QStringLiteral("The deductible amount must be less than $1,000."), mtError, mbOK);
      grid->SetCells(5, row, Blank(4, row) ? QString() : WholeText(r.assessable));
    }
  }
};

// The column order is the one CalcWriteOffRows uses by number (0 description, 1 use, 2 value, 3
// deductible, 4 termination, 5 assessable), and the two percentage fields must match the 729 given
// to the base class.
QIVO_REGISTER_KIT_SCREEN(
    TQSTS_imm, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("15"),
        .help = 307,
        .texts = {"<T1>Small business immediate write-off<T0>",
                  "Enter each depreciating asset, and each second element cost, of less than $1,000 that you can "
                  "write off immediately, with its business use percentage."},
        .controls = {Amount(729, "PP %", ntCPI).Named("PPPercEdt"), Amount(730, "NPP %", ntCPI).Named("NPPPercEdt")},
        .table = TKitTable{.field = 744,
                           .columns = {"Description\r(Not sent to the ZRV)|0|0|30|0|F|F|0|||||-1|0|F|F|F|",
                                       "Business use\rpercentage|1|1|6|0|F|F|2|F|0|100||-1|0|T|F|F|",
                                       "Adjustable\rvalue or 2nd\relement cost|1|1|3|0|F|F|0|F||||-1|0|F|F|F|",
                                       "Deductible\ramount|1|1|3|0|T|F|0|F|0|999||-1|0|F|F|F|",
                                       "Termination\rvalue|1|1|8|0|F|F|0|F||||-1|0|F|F|F|",
                                       "Assessable\ramount|1|1|8|0|T|F|0|F||||-1|0|F|F|F|"},
                           .widths = {170, 80, 85, 75, 80, 80},
                           .rows = 8,
                           .titleLines = 3,
                           .totals = true},
        .recordHistory = false,
    });

// ---- 1747 and 1748: the general and long-life pools -----------------------------------------------

enum TPoolCol { DescCol, CategoryCol, UseCol, AmountCol, TaxableCol, DeductionCol, TerminationCol, ReducedCol };

// Runs both pools, which differ in pool kind, fields, label and list of categories. Row 1 is fixed
// as the opening balance and entries start at row 2, so the handlers and Calculate treat row 1
// apart. LowValuePool.cpp has a class of the same name; the unnamed namespaces keep them separate.
class TPoolScreen : public TSmallBusinessScreen {
 public:
  TPoolScreen(const TKitDeclaration& declaration, QWidget* owner, TPoolKind pool, int ppField, int backSubScreens,
              int resultField, const char* openingLabel)
      : TSmallBusinessScreen(declaration, owner, ppField, pool == TPoolKind::LongLife, backSubScreens),
        FPool(pool),
        FResult(resultField),
        FOpeningLabel(QString::fromLatin1(openingLabel)) {
    TXGrid* grid = Table();
    // Word wrap would break the label over several lines within its cell.
    grid->setWordWrap(false);  // the opening balance row's long label shows on one line
    // The opening balance row takes its amount only; a category of 7 takes no amount, one of 4
    // to 6 no termination value.
    grid->OnEnterCell = [this](TXGrid* g, int col, int row) {
      if (row == 1) return col == AmountCol;
      const int category = Category(row);
      // The cell is emptied as well as closed, because an amount may have been typed before the
      // category was changed to 7.
      if (col == AmountCol && category == 7) {
        g->SetCells(AmountCol, row, QString());
        return false;
      }
      if (col == TerminationCol && category >= 4 && category <= 6) {
        g->SetCells(TerminationCol, row, QString());
        return false;
      }
      return true;
    };
    grid->OnSetEditText = [this](TXGrid* g, int col, int row, const QString& value) {
      // Everything from the use percentage on needs both a description and a category. The notice
      // names the first of the two that is missing; row 1 is exempt, having no category.
      if (row >= 2 && col >= UseCol && !value.isEmpty() && (Blank(DescCol, row) || Blank(CategoryCol, row))) {
        g->SetCells(col, row, QString());
        if (row == g->Row() && col == g->Col()) TellKeyCellFirst(g, Blank(DescCol, row) ? DescCol : CategoryCol);
      }
    };
    grid->OnExitCell = [this](TXGrid* g, int col, int row, int&, int&) {
      if (row < 2) return true;
      // Clears what depends on a missing key cell: without a description the whole row from the
      // category on, without a category the cells after it.
      if (Blank(DescCol, row)) {
        for (int c = CategoryCol; c <= ReducedCol; ++c) g->SetCells(c, row, QString());
      } else if (Blank(CategoryCol, row)) {
        for (int c = UseCol; c <= ReducedCol; ++c) g->SetCells(c, row, QString());
      }
      // Only the general pool has categories 5 and 6 in its list, so the long-life pool needs no
      // such check.
      if (FPool == TPoolKind::General) {
        const TMoneyUnits amount = Cell(AmountCol, row);
        const char* wrong = nullptr;
        // The two categories meet at 1,000: 999 is refused and 1,000 accepted in category 5, the
        // reverse in category 6. An amount of 0 or blank passes, so the user can leave a row that
        // is not filled in yet.
        if (Category(row) == 5 && amount > TMoneyUnits() && amount < ToUnits(1000))
          wrong = "Category 5 amounts must be $1,000 or more. Select the correct category before continuing.";
        if (Category(row) == 6 && amount >= ToUnits(1000))
          wrong = "Category 6 amounts must be less than $1,000. Select the correct category before continuing.";
        if (wrong) {
          // The result of Refuse is handed back as the answer to whether the cursor may leave; the
          // message is tied to the amount cell, not to the cell being left.
          return Refuse(QString::fromLatin1(wrong), g, AmountCol, row, mtError);
        }
      }
      Q_UNUSED(col)
      return true;
    };
    connect(grid, &QTableWidget::cellClicked, this, [this] { Calculate(); });
    // Recalculates on every change of the text, so the amounts in the note follow the shares while
    // they are typed.
    for (int f : {FPP, FPP + 1}) connect(EditFor(f), &QLineEdit::textChanged, this, [this] { Calculate(); });
    if (TTextLbl* label = NoteLabel(0))
      label->TagEvents().onScreenTag = [this](int field) {
        QString text = GetFieldAsText(field);
        const int deduction = FResult;  // the PP deduction field
        // FResult + 6 is the NPP deduction. Once either deduction is filled, empty amounts read
        // $0; before that they stay blank, without a dollar sign.
        if (text.isEmpty() && (FieldNotEmpty(deduction) || FieldNotEmpty(deduction + 6))) text = QStringLiteral("0");
        return text.isEmpty() ? text : QStringLiteral("$") + text;
      };
  }

 protected:
  void Shown() override {
    TXGrid* grid = Table();
    if (grid->RowCount() > 1) {
      // The label is written at each showing because Finish removes it from an unused table. The
      // amount and the deduction of the row are left alone.
      grid->SetCells(DescCol, 1, FOpeningLabel);
      for (int c : {CategoryCol, UseCol, TaxableCol, TerminationCol, ReducedCol}) grid->SetCells(c, 1, QString());
    }
  }
  bool HasResult() const override {
    // Abs lets a negative total of reduced termination values count as a result too.
    return ColumnUnits(DeductionCol) > ENTERED_ZERO_UNITS || Abs(ColumnUnits(ReducedCol)) > ENTERED_ZERO_UNITS;
  }
  void Calculate() override {
    TXGrid* grid = Table();
    std::vector<TPoolRow> rows;
    for (const TTableRow& row : grid->View()) {
      TPoolRow r;
      // Row 1 is passed as category 0 whatever its cell holds: it is the opening balance.
      r.category = row.Number() == 1 ? 0 : CategoryOf(row.Text(CategoryCol));
      r.usePercent = NumberCellUnits(row.Text(UseCol));
      r.amount = NumberCellUnits(row.Text(AmountCol));
      r.termination = NumberCellUnits(row.Text(TerminationCol));
      rows.push_back(r);
    }
    const TPoolResult result = CalcSmallBusinessPool(FPool, rows, Percent(FPP), Percent(FPP + 1));
    // Results of zero or less leave the cell blank.
    const auto shown = [](TMoneyUnits u) { return u > TMoneyUnits() ? WholeText(u) : QString(); };
    for (size_t i = 0; i < result.rows.size(); ++i) {
      // Results come back in the order of the rows passed in, counted from 0, so result 0 belongs
      // to grid row 1.
      const int row = static_cast<int>(i) + 1;
      const TPoolRowResult& r = result.rows[i];
      // The opening balance row shows a deduction but no taxable amount or reduced termination
      // value; Shown blanks those two.
      if (row > 1) grid->SetCells(TaxableCol, row, shown(r.taxable));
      grid->SetCells(DeductionCol, row, shown(r.deduction));
      if (row > 1) grid->SetCells(ReducedCol, row, shown(r.reducedTermination));
    }
    // Results: the PP and NPP deductions and assessable amounts (window and summary), the closing balance.
    const int window = FResult;  // 712 / 713
    // Each number is the PP field, and the NPP field is the next one: for the general pool 1381
    // and 1382, 1456 and 1457, and 725 and 726.
    const int summary = FPool == TPoolKind::General ? 1381 : 1383;
    const int summaryAssessable = FPool == TPoolKind::General ? 1456 : 1458;
    const int assessableWindow = FPool == TPoolKind::General ? 725 : 727;
    Put(window, result.ppDeduction);
    // The deductions in the worksheet lie six apart, unlike the other pairs: 712 and 718 for the
    // general pool, 713 and 719 for the long-life pool.
    Put(window + 6, result.nppDeduction);
    Put(summary, result.ppDeduction);
    Put(summary + 1, result.nppDeduction);
    Put(assessableWindow, result.ppAssessable);
    Put(assessableWindow + 1, result.nppAssessable);
    Put(summaryAssessable, result.ppAssessable);
    Put(summaryAssessable + 1, result.nppAssessable);
    Put(FPool == TPoolKind::General ? 747 : 748, result.closingBalance);
    // The note shows fields written just above, so it is redrawn last.
    if (TTextLbl* label = NoteLabel(0)) label->Refresh();
  }
  bool FixedRow(int row) const override { return row == 1; }
  void ClearFixedRow(int row) override {
    // Starts after the description, so that the opening balance keeps its label.
    for (int c = CategoryCol; c <= ReducedCol; ++c) Table()->SetCells(c, row, QString());
  }
  // A pool without entries leaves an empty table.
  void Finish() override {
    TXGrid* grid = Table();
    // RowCount above 2 is tested before row 2 is read, as row 2 exists only then. An opening
    // amount, a described second row or any total keeps the label.
    if (ColumnUnits(TaxableCol) == TMoneyUnits() && ColumnUnits(DeductionCol) == TMoneyUnits() &&
        ColumnUnits(ReducedCol) == TMoneyUnits() && grid->RowCount() > 2 && Blank(DescCol, 2) && Blank(AmountCol, 1))
      grid->SetCells(DescCol, 1, QString());
  }

 private:
  int Category(int row) const { return CategoryOf(Table()->Cells(CategoryCol, row)); }
  static int CategoryOf(const QString& cell) {
    const QString text = cell.trimmed();
    // Only the first character counts: "7 - Asset in opening pool" gives 7. A blank cell, or one
    // that starts with no digit, gives 0.
    return text.isEmpty() ? 0 : text.left(1).toInt();
  }

  const TPoolKind FPool;
  // The PP deduction's field. It must suit FPool, which selects the other result fields in
  // Calculate.
  const int FResult;
  const QString FOpeningLabel;
};

class TQSTS_gen : public TPoolScreen {
 public:
  // PP and NPP are 731 and 732, the summary is two subscreens back, and the PP deduction is 712.
  TQSTS_gen(const TKitDeclaration& declaration, QWidget* owner)
      : TPoolScreen(declaration, owner, TPoolKind::General, 731, 2, 712,
                    "Opening general small business pool balance for current year") {
    Table()->KeepCellOnEnter = true;  // back from the percentages, the cursor is where it was
  }
};
class TQSTS_lng : public TPoolScreen {
 public:
  // PP and NPP are 733 and 734, the summary is three subscreens back, and the PP deduction is 713.
  TQSTS_lng(const TKitDeclaration& declaration, QWidget* owner)
      : TPoolScreen(declaration, owner, TPoolKind::LongLife, 733, 3, 713,
                    "Opening long-life small business pool balance for current year") {}
};

// Each choice must keep its leading digit, as that digit is all CategoryOf reads; the words after
// it may change.
#define QIVO_POOL_CATEGORIES_GENERAL                                                                                 \
  "Category|0|0|1|0|F|F|0|1..7||||1|7|1 - New asset|2 - Existing asset added to pool|3 - 2nd element expense "       \
  "(eg. improvement) to asset in opening pool|4 - 2nd element expense (eg. improvement) to existing asset added to " \
  "pool this year|5 - 2nd element expense (eg. improvement) of $1,000 or more to a small business asset that has "   \
  "had an immediate write-off|6 - Second 2nd element expense (eg. improvement) less than $1,000 |7 - Asset in "      \
  "opening pool that has been disposed of|F|F|F|"
// Without 5 and 6, the disposal is the fifth choice but still starts with 7, because the rules for
// category 7 go by the digit and not by the position in the list.
#define QIVO_POOL_CATEGORIES_LONG_LIFE                                                                            \
  "Category|0|0|1|0|F|F|0|1..7||||1|5|1 - New asset|2 - Existing asset added to pool|3 - 2nd element expense "    \
  "(eg. improvement) to asset in opening pool|4 - 2nd element expense (eg. improvement) to existing asset added " \
  "to pool this year|7 - Asset in opening pool that has been disposed of|F|F|F|"
// The order must follow TPoolCol. The pools differ only in the category column, which is why it is
// a parameter.
#define QIVO_POOL_COLUMNS(categories)                                                                            \
  {                                                                                                              \
    "Description\r(Not sent to the ZRV)|0|0|30|0|F|F|0|||||-1|0|F|F|F|", categories,                             \
        "Business\ruse\rpercentage|1|1|6|0|F|F|2|F|0|100||-1|0|T|F|F|", "Amount|1|1|8|0|F|F|0|F||||-1|0|F|F|F|", \
        "Taxable\rpurpose\ramount|1|1|8|0|T|F|0|F||||-1|0|F|F|F|", "Deduction|1|1|8|0|T|F|0|F||||-1|0|F|F|F|",   \
        "Termination\rvalue|1|1|8|0|F|F|0|F||||-1|0|F|F|F|",                                                     \
        "Reduced\rtermination\rvalue|1|1|8|0|T|F|0|F||||-1|0|F|F|F|"                                             \
  }

// The note's tags name fields that Calculate writes for this pool: 712 and 718, 725 and 726, and
// 747.
QIVO_REGISTER_KIT_SCREEN(
    TQSTS_gen, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("15"),
        .help = 309,
        .texts = {"<T1>General small business pool<T0>",
                  "The first row holds the pool's opening balance. Enter below it each asset or cost added to the "
                  "pool, with its category, and each asset of the pool disposed of."},
        .controls = {Amount(731, "PP %", ntCPI).Named("PPPercEdt"), Amount(732, "NPP %", ntCPI).Named("NPPPercEdt")},
        .table = TKitTable{.field = 745,
                           .columns = QIVO_POOL_COLUMNS(QIVO_POOL_CATEGORIES_GENERAL),
                           .widths = {300, 55, 65, 60, 60, 65, 75, 80},
                           .rows = 8,
                           .titleLines = 3,
                           .totals = true},
        .notes = {"Your PP deduction is: <V712>\nYour NPP deduction is: <V718>\nYour PP assessable amount is: "
                  "<V725>\nYour NPP assessable amount is: <V726>\nYour closing general small business pool balance "
                  "is: <V747>"},
        .recordHistory = false,
    });
// The note's tags are the long-life counterparts, 713 and 719, 727 and 728, and 748; the
// percentage fields must match the 733 given in the constructor.
QIVO_REGISTER_KIT_SCREEN(
    TQSTS_lng, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("15"),
        .help = 309,
        .texts = {"<T1>Long-life small business pool<T0>",
                  "The first row holds the pool's opening balance. Enter below it each asset or cost added to the "
                  "pool, with its category, and each asset of the pool disposed of."},
        .controls = {Amount(733, "PP %", ntCPI).Named("PPPercEdt"), Amount(734, "NPP %", ntCPI).Named("NPPPercEdt")},
        .table = TKitTable{.field = 746,
                           .columns = QIVO_POOL_COLUMNS(QIVO_POOL_CATEGORIES_LONG_LIFE),
                           .widths = {300, 55, 65, 60, 60, 65, 75, 80},
                           .rows = 8,
                           .titleLines = 3,
                           .totals = true},
        .notes = {"Your PP deduction is: <V713>\nYour NPP deduction is: <V719>\nYour PP assessable amount is: "
                  "<V727>\nYour NPP assessable amount is: <V728>\nYour closing long-life small business pool balance "
                  "is: <V748>"},
        .recordHistory = false,
    });

}  // namespace
