// Item L1: tax losses of earlier income years (page 51). The question, and the losses screen
// with three tables: the losses of earlier years from Kelvandian sources, the convertible
// foreign losses, and the calculation of the losses applied this year and carried forward,
// which the tax calculation works out (the user enters only the net exempt income).

#include "DeductionScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ForeignIncome.h"
#include "Money.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "TaxLosses.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "XGrid.h"

#include <QStringList>

namespace {

// For a No while no net exempt income is typed: the two entry tables (516 and 2637) and the
// foreign tax credit text (1393).
constexpr int kShortList[] = {516, 1393, 2637};
// For a No when net exempt income is typed: the three fields above and ten more. Field 1313, the
// calculation table, is in neither list, so both branches of NoClicked clear it themselves.
const std::vector<int> kFullList = {208, 209, 516, 1323, 1324, 1326, 1327, 1328, 1329, 2040, 2041, 1393, 2637};

// Rows of the calculation table as the screen numbers them (the list's rows 0 to 5).
constexpr int kLossesRow = 1, kExemptRow = 2, kHeadingRow = 4, kAppliedRow = 5, kCarriedRow = 6;
// The columns have the same numbers in the grid and in the stored table; only the rows differ by
// one. The applied PP amount is row 5, column 2 on the screen and row 4, column 2 in the store.
constexpr int kMaximumCol = 1, kPPCol = 2, kNPPCol = 3;
const QString kForeignText = QStringLiteral(
    "The foreign tax credit has been calculated by qivo and picks up foreign credits attaching to items 18, 19 and "
    "20. Further, it takes into account any Kelvandian losses of earlier income years applied against foreign "
    "income.");

class TQ26_01 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void NoClicked() override {
    const TTableView calculation(CalculationsGrid5102);
    // Stored row 1 is the net exempt income, row 2 on the screen. It is looked for here because it
    // lies in field 1313, which kShortList does not cover. The row count is tested first, so a
    // shorter table counts as having none.
    const bool exemptIncome =
        calculation.Rows() > 1 && (calculation.Row(1).Filled(lcPP) || calculation.Row(1).Filled(lcNPP));
    if (exemptIncome) {
      if (AskYesNoDefaultNo(QStringLiteral("Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you "
                                           "select 'Yes' all data for this item will be lost"),
                            QStringLiteral("Warning"))) {
        ClearField(1313);
        for (int f : kFullList) ClearField(f);
        // Runs after the fields are cleared, so that foreign income is worked out without the
        // deleted losses.
        RecalcForeignIncome();
        MarkReviewed(GetScreenName());
      }
    } else if (DeleteItemDataList(kShortList, std::size(kShortList), true)) {
      // The calculation table goes only once the deletion has reported success; otherwise it is
      // left as it was.
      ClearField(1313);
      RecalcForeignIncome();
      MarkReviewed(GetScreenName());
    }
    // The move is made in every case, also when the user answers that the data should be kept.
    SetPositionToScreen(5201);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ26_01, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("L1"),
                             .help = 56,
                             .texts = {"<T1>Do you have any tax losses from an earlier income year or foreign source "
                                       "losses from the 1998-99 to 2007-08 income years, which you have not claimed "
                                       "as a deduction in a previous income year?<T0>"},
                         });

// Works with three tables: the kit's own for field 516, and two made in the constructor for 2637
// and 1313. Edits and cell moves in them lead to SaveAndCalculate, which saves the screen, runs
// the tax calculation and shows its results. Checks then judges the amounts on display, and Store
// calculates once more before it sets the foreign tax credit text.
class TQL1_01 : public TDeductionScreen {
 public:
  TQL1_01(const TKitDeclaration& d, QWidget* owner) : TDeductionScreen(d, owner) {
    // The grids are made from the top down, because each MakeGrid call moves what lies below its
    // heading.
    FForeign = MakeGrid(
        QStringLiteral("XGrid3"), 2637,
        {"Description (Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|F|", "Amount|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"},
        {300, 120}, 4, NoteLabel(0));
    FCalculation =
        MakeGrid(QStringLiteral("XGrid2"), 1313,
                 {"|2|0|40|0|T|F|0|||||-1|0|T|F|F|", "(Maximum to\rbe applied)|2|1|10|0|T|F|0|F||||-1|0|T|F|F|",
                  "PP\ramount|2|1|8|0|F|F|0|F||||-1|0|T|F|F|", "NPP\ramount|2|1|8|0|F|F|0|F||||-1|0|T|F|F|"},
                 {260, 90, 90, 90}, 7, NoteLabel(1));
    // The six rows below the title are addressed by number (kLossesRow to kCarriedRow), so the
    // user must not add or delete any.
    FCalculation->RowAutoInc = false;
    FCalculation->DoNotDelete = true;
    // Only the net exempt income is typed; the other amounts are worked out (and any other edit is
    // worked out again at once).
    FCalculation->OnKeyPress = [](TXGrid* grid, QChar& c) {
      // Characters below 32, such as Backspace, are let through on every row; printable ones
      // outside the exempt income row are dropped with a note.
      if (grid->Row() != kExemptRow && c.unicode() >= 32) {
        grid->ShowCellNote(
            QStringLiteral("Only the net exempt income is typed here: the other amounts are worked out."));
        c = QChar();
      }
    };
    FCalculation->OnKeyUp = [](TXGrid*, int& key, Qt::KeyboardModifiers mods) {
      if ((mods & Qt::ControlModifier) && (key == Qt::Key_Insert || key == Qt::Key_Delete)) key = 0;
    };
    FCalculation->OnSetEditText = [this](TXGrid*, int, int, const QString&) { SaveAndCalculate(false); };
    FCalculation->OnEnterCell = [this](TXGrid*, int, int row) {
      // The losses and exempt income rows feed the maximum, so entering them runs the full
      // calculation before the split that follows on every row.
      if (row == kLossesRow || row == kExemptRow) SaveAndCalculate(false);
      SaveAndCalculate(true);
      return true;
    };
    FForeign->OnSetEditText = [this](TXGrid* grid, int col, int row, const QString&) {
      // Blanked before the save, so that an amount without a description is neither stored nor
      // counted.
      BlankCellWithoutKey(grid, col, row);
      SaveAndCalculate(false);
    };
    FForeign->OnEnterCell = [this](TXGrid*, int, int) {
      SaveAndCalculate(false);
      return true;
    };
  }

 protected:
  void Shown() override {
    while (FCalculation->RowCount() < 7) FCalculation->InsertRow(FCalculation->RowCount());
    // The labels are written at each showing, since the second one carries the income year put in
    // by ReplaceVariables, and Checks reads its wording from these cells.
    const QStringList labels = RowLabels();
    for (int r = 1; r <= 6; ++r) FCalculation->SetCells(0, r, labels[r - 1]);
    // Brought up to date before SaveAndCalculate, so that the losses are worked out from current
    // figures.
    RecalcDerivedFields();
    RecalcForeignIncome();
    SaveAndCalculate(false);
  }
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(col)
    Q_UNUSED(row)
    SaveAndCalculate(false);
  }
  void TableEdited(int col, int row) override {
    BlankCellWithoutKey(Table(), col, row);
    SaveAndCalculate(false);
  }
  bool ChecksOnBack() const override { return true; }
  bool Checks() override {
    const QString against = Cell(kHeadingRow, 0) + QLatin1Char(' ') + Cell(kAppliedRow, 0);
    auto units = [this](int col, int row) { return NumberCellUnits(FCalculation->Cells(col, row)); };
    QString message;
    // With a maximum of 1,000, applied amounts of 700 PP and 400 NPP are refused, as 1,100 is too
    // much. If the sum fits, a negative carried-forward amount shows that one column applies more
    // than it has: 700 applied with -200 carried forward gives a limit of 500 in the message. Only
    // the first problem found is reported.
    if (units(kPPCol, kAppliedRow) + units(kNPPCol, kAppliedRow) > units(kMaximumCol, kAppliedRow))
      message = against + QStringLiteral(" cannot be greater than ") + Cell(kAppliedRow, kMaximumCol);
    else
      for (int col : {kPPCol, kNPPCol})
        if (message.isEmpty() && units(col, kCarriedRow) < 0)
          message = (col == kPPCol ? QStringLiteral("PP Amount") : QStringLiteral("NPP Amount")) +
                    QStringLiteral(" for ") + against + QStringLiteral(" cannot be greater than ") +
                    FloatText(FromUnits(units(col, kAppliedRow) + units(col, kCarriedRow)));
    if (message.isEmpty()) return true;
    return Refuse(message, FCalculation);
  }
  void Store() override {
    SaveAndCalculate(false);
    RecalcForeignIncome();
    // Read after both recalculations, so the text follows the new result; when the field is not
    // above zero, a text from an earlier visit is removed.
    if (GetFieldVal(1324, true) > 0)
      SetFieldLst(1393, QStringList{kForeignText});
    else
      ClearField(1393);
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    SetPositionToScreen(5201);
  }

 private:
  // Entry i labels grid row i + 1, so the order here has to match the row constants at the top.
  static QStringList RowLabels() {
    return {
        QStringLiteral("Total tax losses of earlier income years as shown above"),
        QStringLiteral("Net exempt income for ") + TVariableManager::ReplaceVariables(QStringLiteral("<@IncomeYear>")),
        QStringLiteral("Total losses available this year"),
        QStringLiteral("Tax losses applied against:"),
        QStringLiteral("  2010 taxable income"),
        QStringLiteral("Losses of earlier years carried forward")};
  }
  QString Cell(int row, int col) const { return FCalculation->Cells(col, row); }

  // Builds a grid bound to `field` below its heading, with a totals strip, and enlarges the screen
  // by the room they take. Both are children of the screen, which owns them.
  TXGrid* MakeGrid(const QString& name, int field, const QStringList& columns, const QList<int>& widths, int rows,
                   TTextLbl* heading) {
    auto* grid = new TXGrid(this);
    grid->setObjectName(name);
    grid->SetColCount(static_cast<int>(columns.size()));
    grid->SetRowCount(rows);
    grid->SetDisplay(columns);
    grid->SetTitleLines(2);
    grid->Loaded();
    int total = 0;
    for (int c = 0; c < widths.size(); ++c) {
      grid->setColumnWidth(c, widths[c]);
      // One pixel is added for each column's line. For the calculation table, 530 + 4 = 534 and
      // the frame's 21 give a width of 555; its seven rows give a height of 24 * 7 + 4 = 172, so
      // 208 of room is made.
      total += widths[c] + 1;
    }
    const int top = heading->y() + heading->height() + 4;
    grid->setGeometry(8, top, total + 21, 24 * rows + 4);
    BindField(grid, field);
    auto* totals = new TXGridTotals(this);
    totals->setObjectName(name + QStringLiteral("Totals"));
    totals->SetXGrid(grid);
    // What was laid out below the heading moves down to make room.
    const int room = grid->height() + 24 + 12;
    // Only direct children are moved, since widgets inside them travel with their parent. The new
    // grid is already in place, and the totals strip is placed by Reposition() afterwards.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (w != grid && w != totals && w->y() > heading->y()) w->move(w->x(), w->y() + room);
    resize(width(), height() + room);
    totals->Reposition();
    return grid;
  }

  // Stores the three tables, lets the tax calculation work out the calculation table (F false:
  // all of it; true: the split after the maximum) and shows it again, keeping the net exempt
  // income as typed.
  void SaveAndCalculate(bool maximumOnly) {
    // The grids' edit and cell handlers lead back here, so a call that arrives while another is at
    // work returns at once; otherwise refilling the cells could start the calculation again.
    if (FCalculating) return;
    FCalculating = true;
    // The order matters: the calculation works on stored fields, so the screen is saved first, and
    // the stored table is read only after the calculation has written it.
    Frame().SaveScreenFields();
    CalcTaxLossesOfEarlierYears(maximumOnly);
    const TTableView stored(CalculationsGrid5102);
    for (int r = 1; r <= 6 && r < FCalculation->RowCount(); ++r)
      for (int c = kMaximumCol; c <= kNPPCol; ++c) {
        if (r == kHeadingRow || (r == kExemptRow && c != kMaximumCol)) continue;  // a heading; typed amounts
        // The maximum column has figures only in the applied and carried-forward rows; in the rows
        // above it is shown blank, whatever is stored.
        const bool computed = c != kMaximumCol || r == kAppliedRow || r == kCarriedRow;
        FCalculation->SetCells(c, r, computed ? FloatText(RoundEven(FromUnits(stored.Units(r - 1, c)))) : QString());
      }
    if (FCalculation->Totals()) FCalculation->Totals()->update();
    FCalculating = false;
  }

  TXGrid* FForeign = nullptr;
  TXGrid* FCalculation = nullptr;
  bool FCalculating = false;
};
// The two notes become NoteLabel(0) and NoteLabel(1), the headings under which the constructor
// puts the foreign losses and the calculation, so their order must stay.
QIVO_REGISTER_KIT_SCREEN(
    TQL1_01, TKitKind::Table,
    {
        .caption = ItemScreenCaption("L1"),
        .help = 236,
        .texts = {"<T1>Work out the amount of tax losses of earlier income years from Kelvandian sources that you have "
                  "available and enter the details of the primary production (PP) and non-primary production (NPP) "
                  "amounts that you can deduct this year in the table below.<T0>"},
        .table = TKitTable{.field = 516,
                           .columns = {"Description (Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|F|",
                                       "PP amount|2|1|8|0|F|F|0|F||||-1|0|F|F|F|",
                                       "NPP amount|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"},
                           .widths = {300, 100, 100},
                           .rows = 4,
                           .titleLines = 1,
                           .totals = true},
        .notes = {"<T1>Convertible foreign losses from the 1998-99 to 2007-08 income years<T0>",
                  "<T1>Losses applied this year<T0>: enter any net exempt income; the other amounts are worked out."},
    });

}  // namespace
