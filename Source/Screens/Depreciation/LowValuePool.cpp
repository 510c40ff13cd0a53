// The low-value pool (worksheet 1 of kind 5): the D6 question (4101), the pool's worksheet and its
// summary, reached from D6 (4102, 4103) or from the business depreciation summary (1749, 1750). A
// pool that holds only business assets is claimed at item 15, split PP / NPP; any other at D6.

#include "BusinessTotals.h"
#include "DeclineInValue.h"
#include "DepreciationLinks.h"
#include "DepreciationPools.h"
#include "EntryText.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "QivoMath.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "WorksheetList.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Keeps the single low-value pool worksheet: a yes/no question, a grid of assets, and a summary
// that splits a business pool between PP and NPP. Grid cells are turned into reduced amounts row
// by row, their column totals go into worksheet fields, and the pool calculation turns those and
// last year's closing balance into the decline, closing balance and assessable amount. The
// business-only answer then decides which return fields receive the results, the other set being
// cleared. The same classes serve two routes, told apart by CurrentPage, and
// LowValuePoolReturnScreen tells the screens where to go when done.
constexpr int kKind = 5;
constexpr int kClosingLastYear = 712, kNotBusiness = 725, kBusinessOnly = 726;

// The route decides the caption, the help, the review name and whether the business-only answer
// may be changed.
bool OnBusinessItem() { return CurrentPage == 17; }
// The review panel is shown and later marked off under this one name, so each route is reviewed
// separately.
QString ReviewName() { return OnBusinessItem() ? QStringLiteral("TQLPD_01.Q14") : QStringLiteral("TQLPD_01.D6"); }
// Where the pool's screens lead when they are done.
void LeavePool() {
  // A value of 1 or more is a screen to jump back to; 0, which Yes at the question sets, means
  // carrying on to the next page.
  if (LowValuePoolReturnScreen >= 1) {
    SetPositionToScreen(LowValuePoolReturnScreen);
  } else {
    MoveToNextPage();
  }
}
bool PoolIsBusinessOnly() {
  // Tested first, so that no value is asked of a worksheet that does not exist. An unset answer
  // counts as not business-only.
  if (!HasWorksheets(kKind)) return false;
  const QVariant business = GetWorksheetValue(kKind, 0, kBusinessOnly);
  return business.isValid() && business.toBool();
}

// ---- 4101: the question -------------------------------------------------------------------------------

class TQLPD_01 : public TKitScreen {
 public:
  TQLPD_01(const TKitDeclaration& declaration, QWidget* owner)
      : TKitScreen(declaration, owner), FBusinessOnly(PoolIsBusinessOnly()) {}

 protected:
  void YesClicked() override {
    // Recorded before the move, because CheckValid needs to know that Yes was the answer in order
    // to refuse a business-only pool.
    FYesPressed = true;
    MoveToNextSubScreen();
    LowValuePoolReturnScreen = 0;
  }
  void NoClicked() override {
    FYesPressed = false;
    // A business-only pool is left untouched by No, since it belongs to item 15. For any other
    // pool the deletion must be confirmed; declining keeps the data, and the move to the next page
    // follows either way.
    if (HasWorksheets(kKind) && !FBusinessOnly) {
      TMessageRequest question;
      question.text = QStringLiteral(
          "A low-value pool worksheet exists.\r\n\r\nDeleting this worksheet may impact on item 15 – Business "
          "income.\r\n\r\nAre you sure you want to delete it? \r\n\r\nIf you click 'Yes', all low-value pool data "
          "will be lost.");
      question.caption = QStringLiteral("Warning");
      question.type = mtWarning;
      question.buttons = mbYesNo;
      question.defaultButton = mbNo;
      if (ShowMessageRequest(question) == mrYes) {
        MarkReviewed(GetScreenName());
        // The results are cleared together with the kind's worksheet list; otherwise a deduction
        // would outlive the pool it came from.
        for (int f : {1387, 1376, 1377, 1378, 1334, WORKSHEET_LIST_BASE + kKind, 1388, 1389}) ClearField(f);
      }
    }
    MoveToNextPage();
  }
  bool CheckValid() override {
    // Going back and answering No both pass; only Yes with a business-only pool is held here.
    if (Frame().MovingBack() || !(FBusinessOnly && FYesPressed)) return true;
    return Refuse(
        QStringLiteral("You have previously advised that your low-value pool contains only assets used\rin "
                       "business and not for any other income-producing purpose.\r\n\r\nThe low-value pool "
                       "worksheet can only be accessed from within item 15 – Business income.\r\n\r\nYou must "
                       "click 'No' at this screen in order to proceed with the qivo interview\ror to activate "
                       "the qivo Navigator."),
        nullptr, mtError);
  }

 private:
  // Read once at construction, so both the deletion question and the refusal judge the pool as it
  // was when the screen opened.
  const bool FBusinessOnly;
  bool FYesPressed = false;
};
QIVO_REGISTER_KIT_SCREEN(
    TQLPD_01, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("D6"),
        .help = 281,
        .texts = {"<T1>Did you allocate assets to a low-value pool in <@IncomeYear> or in a previous year?<T0>",
                  "A low-value pool may hold low-cost assets (costing less than $1,000) and low-value assets (with "
                  "an opening adjustable value of less than $1,000) used to produce your income."},
    });

// ---- 4102 and 1749: the worksheet --------------------------------------------------------------------

enum TCol {
  // The values are grid column positions: kPoolColumns, the widths and the note's sections s1 to
  // s9 must all keep this order.
  DescCol,
  OpeningCol,
  LowCostCol,
  SecondCol,
  UseCol,
  ReducedOpeningCol,
  ReducedCostCol,
  TerminationCol,
  ReducedTerminationCol
};

// The pool's screens work on the one worksheet.
class TPoolScreen : public TOneWorksheetScreen {
 public:
  TPoolScreen(const TKitDeclaration& declaration, QWidget* owner) : TOneWorksheetScreen(declaration, owner, kKind, 1) {}
};

// Edits the pool's rows and works out its figures. Every route to a change (leaving a cell or the
// balance, a click in the grid, a tick) ends in CalcPoolRows, which rewrites the derived cells,
// the totals and the return fields, so that storing and Next find them up to date.
class TQLPD_02 : public TPoolScreen {
 public:
  TQLPD_02(const TKitDeclaration& declaration, QWidget* owner) : TPoolScreen(declaration, owner) {
    setWindowTitle(QString::fromUtf8(OnBusinessItem() ? ItemScreenCaption("15") : ItemScreenCaption("D6")));
    HelpContext = OnBusinessItem() ? 573 : 738;
    EditFor(kClosingLastYear)->setMaxLength(8);
    // Digits only, at most eight, so the balance is a whole amount without a sign.
    EditFor(kClosingLastYear)->SetValidChars(QStringLiteral("0..9"));
    connect(EditFor(kClosingLastYear), &TTaxEdit::exited, this, [this] { CalcPoolRows(); });
    // The signal counts rows from 0, while the grid's cells count data rows from 1 below the
    // titles.
    connect(Table(), &QTableWidget::cellClicked, this, [this](int row, int col) { TableClicked(col, row + 1); });
    // The calculation is queued so that it runs after the grid has finished leaving the cell, as
    // it rewrites cells and disables columns itself. Returning true lets the cursor go.
    Table()->OnExitCell = [this](TXGrid*, int, int, int&, int&) {
      QMetaObject::invokeMethod(
          this, [this] { CalcPoolRows(); }, Qt::QueuedConnection);
      return true;
    };
    // The clicked signal comes from the user's clicks and not from setChecked, so the handlers can
    // change the other box without calling each other.
    connect(Yes(), &QCheckBox::clicked, this, [this] { YesClicked_(); });
    connect(No(), &QCheckBox::clicked, this, [this] { NoClicked_(); });
  }

 protected:
  void Shown() override {
    FToldOnce = false;
    ShowReviewPanel(NeedsReview(ReviewName()));
    if (!OnBusinessItem()) {
      // On the D6 route an unanswered pool becomes not business-only. The fields are stored here
      // as well because setting the box by code does not run NoClicked_.
      if (!Yes()->isChecked() && !No()->isChecked()) {
        No()->setChecked(true);
        SetFieldChecked(kNotBusiness);
        SetFieldChecked(2467);
      }
      Yes()->setEnabled(false);
      No()->setEnabled(false);
    }
    if (TTextLbl* help = NoteLabel(0)) help->SetCurrentSection(1);
    CalcPoolRows();
  }
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    if (!FOpened) return;
    CalcPoolRows();
    // The base class has stored the fields before the calculation ran, so a second save is needed
    // to carry the new results.
    Frame().SaveScreenFields();  // the cells the calculation wrote
    NamePool();
  }
  bool CheckValid() override {
    if (Frame().MovingBack()) return true;
    NamePool();
    // Field 723 is the pool's decline. Only a pool with a decline above 0 must have the balance
    // and the answer filled in; a typed 0 is a balance, an empty box is not.
    if (GetFieldVal(723) > 0) {
      if (EditFor(kClosingLastYear)->text().trimmed().isEmpty()) {
        return Refuse(QStringLiteral("You must enter the closing pool balance from the previous income year. Enter "
                                     "'0' if there was no closing balance."),
                      EditFor(kClosingLastYear));
      }
      if (!Yes()->isChecked() && !No()->isChecked()) {
        return Refuse(QStringLiteral("Answer yes or no."), Yes());
      }
    }
    return TKitScreen::CheckValid();
  }
  void NextClicked() override {
    MarkReviewed(ReviewName());
    CalcPoolRows();
    // The pool counts as empty when its first row has no description and last year's balance is
    // blank.
    if (Table()->Cells(DescCol, 1).trimmed().isEmpty() && EditFor(kClosingLastYear)->text().trimmed().isEmpty()) {
      // An empty pool: the worksheet and its deductions go.
      for (int f : {1345, 370, 1346, 371}) SetFieldVal(f, 0);
      for (int f : {1376, 1377, 1378, 1334, 1388, 1389}) ClearField(f);
      // Worked out after the fields above are emptied, so that it meets no leftover of this pool's
      // figures.
      CalcBusinessNetIncome();
      Frame().ResetWorksheetWindow();
      Frame().SaveScreenFields();
      DeleteWorksheet(kKind, 1);
      LeavePool();
      // The summary is skipped: its worksheet has just been deleted.
      return;
    }
    // Field 2467 marks a pool that is not business-only. Zeroing 714, 717 and 719 here does not
    // empty the summary, because its lines show the copies in 2472 to 2474 that CalcPoolRows has
    // just made.
    if (FieldChecked(2467)) {
      for (int f : {1345, 370, 1346, 371}) SetFieldVal(f, 0);
      for (int f = 713; f <= 719; ++f) SetFieldVal(f, 0);
    }
    MoveToNextSubScreen();
  }

 private:
  QCheckBox* Yes() const { return qobject_cast<QCheckBox*>(ControlFor(kBusinessOnly)); }
  QCheckBox* No() const { return qobject_cast<QCheckBox*>(ControlFor(kNotBusiness)); }
  bool Blank(int col, int row) const { return Table()->Cells(col, row).trimmed().isEmpty(); }
  TMoneyUnits Cell(int col, int row) const { return NumberCellUnits(Table()->Cells(col, row)); }

  void NamePool() {
    bool amounts = false;
    // The worksheet carries a name only while one of the figures 720 to 724 rounds to at least 1;
    // a figure of 0.40 alone leaves it unnamed.
    for (int f = 720; f <= 724; ++f) amounts = amounts || RoundToInt(GetFieldVal(f)) > 0;
    amounts ? SetFieldStr(WORKSHEET_NAME_FIELD, QStringLiteral("Low-value Pool Worksheet"))
            : ClearField(WORKSHEET_NAME_FIELD);
  }

  void TableClicked(int col, int row) {
    // Sections count from 1 and columns from 0: a click in UseCol, column 4, shows section s5.
    if (TTextLbl* help = NoteLabel(0)) help->SetCurrentSection(col + 1);
    // Amounts belong to a described asset, so clicking an amount cell of a row without a
    // description empties that row's other cells before anything is calculated.
    if (col > DescCol && Blank(DescCol, row))
      for (int c = OpeningCol; c <= ReducedTerminationCol; ++c) Table()->SetCells(c, row, QString());
    CalcPoolRows();
  }
  void YesClicked_() {
    if (!OnBusinessItem()) {
      if (!FToldOnce)
        ShowInformation(
            QStringLiteral("You can only change the status of the low-value pool to business if the "
                           "worksheet is accessed from item 15 – Business Income."));
      FToldOnce = true;
      Yes()->setChecked(false);
      return;
    }
    // Ticking one box unticks the other, but clicking a ticked box leaves both empty, which
    // CheckValid refuses once the pool has a decline.
    if (Yes()->isChecked()) No()->setChecked(false);
    SetFieldUnchecked(2467);
    CalcPoolRows();
  }
  void NoClicked_() {
    if (No()->isChecked()) Yes()->setChecked(false);
    SetFieldChecked(2467);
    CalcPoolRows();
  }

  // Works in this order: the reduced cells of each described row, the column totals, their copies
  // for the summary, the closing of unused amount columns, and finally the pool's figures, which
  // read the totals stored just before.
  void CalcPoolRows() {
    TXGrid* grid = Table();
    // A result that does not apply to the row is shown blank instead of as 0.
    const auto shown = [](bool shown, TMoneyUnits u) {
      return shown ? QString::number(RoundToInt(FromUnits(u))) : QString();
    };
    for (int row = 1; row < grid->RowCount(); ++row) {
      if (Blank(DescCol, row)) continue;
      const QString use = grid->Cells(UseCol, row).trimmed();
      const std::optional<double> usePercent = ReadNumber(use);
      TLowValueRow r;
      r.described = true;
      r.openingValue = Cell(OpeningCol, row);
      r.lowCost = Cell(LowCostCol, row);
      r.secondCost = Cell(SecondCol, row);
      // Only a blank or unreadable cell counts as 100%. The test on usePercent asks whether a
      // number was read, so a typed 0 stays 0%.
      r.usePercent = use.isEmpty() || !usePercent ? ToUnits(100) : ToUnits(*usePercent);
      r.termination = Cell(TerminationCol, row);
      const TLowValueRowResult out = CalcLowValueRow(r);
      grid->SetCells(ReducedOpeningCol, row, shown(out.reducedOpening, out.opening));
      grid->SetCells(ReducedCostCol, row, shown(out.reducedCost, out.cost));
      grid->SetCells(ReducedTerminationCol, row, shown(out.reducedTermination, out.termination));
    }
    // The totals, then the summary's copies of them (copied after, so that they are never stale).
    for (auto [field, col] : {std::pair{713, OpeningCol}, std::pair{714, ReducedOpeningCol}, std::pair{715, LowCostCol},
                              std::pair{716, SecondCol}, std::pair{717, ReducedCostCol}, std::pair{718, TerminationCol},
                              std::pair{719, ReducedTerminationCol}})
      SetFieldVal(field, grid->ColumnTotal(col));
    SetFieldVal(2472, GetFieldVal(714));
    SetFieldVal(2473, GetFieldVal(717));
    SetFieldVal(2474, GetFieldVal(719));
    // A row holds one of the three amounts: the others of the current row close.
    const int row = grid->Row();
    // Row 0 holds the titles, and there may be no current row at all; in both cases no column is
    // opened or closed.
    if (row >= 1 && row < grid->RowCount()) {
      int entered = -1;
      // The leftmost filled amount wins: with 500 as opening value and 200 as second element cost,
      // 500 stays and 200 is blanked.
      for (int c : {OpeningCol, LowCostCol, SecondCol})
        if (entered < 0 && !Blank(c, row)) entered = c;
      for (int c : {OpeningCol, LowCostCol, SecondCol}) {
        if (entered >= 0 && c != entered) grid->SetCells(c, row, QString());
        // Disabling works on a whole column, so it is set again for the current row each time; a
        // row with none of the three amounts opens them all.
        grid->SetColumnDisabled(c, entered >= 0 && c != entered);
      }
    }
    CalcLowValuePool();
  }

  void CalcLowValuePool() {
    // The leading :: calls the free function; without it the member of the same name would hide
    // it.
    const TLowValuePoolFigures p =
        ::CalcLowValuePool(ToUnits(EditFor(kClosingLastYear)->NumValue()), ToUnits(GetFieldVal(714)),
                           ToUnits(GetFieldVal(717)), ToUnits(GetFieldVal(719)));
    const auto put = [](int field, TMoneyUnits u) { SetFieldVal(field, FromUnits(u)); };
    put(720, p.totalReduced);
    put(721, p.declineLowValue);
    put(722, p.declineLowCost);
    put(723, p.decline);
    put(724, p.closingBalance);
    put(727, p.assessable);
    // The two answers fill separate sets of fields and each clears the other's, so that one
    // decline is not claimed twice after a change of answer. With neither box ticked these fields
    // stay as they were.
    if (No()->isChecked()) {
      put(1334, p.decline);
      SetFieldVal(1387, RoundDecimals(FromUnits(p.assessable), 2));
      for (int f : {1376, 1377, 1378, 1388, 1389}) ClearField(f);
    } else if (Yes()->isChecked()) {
      // Only the decline is passed on here for a business pool; the summary screen splits it, and
      // the assessable amount in 727, into PP and NPP.
      put(1376, p.decline);
      ClearField(1334);
      ClearField(1387);
    }
  }

  bool FToldOnce = false;
};

const std::vector<const char*> kPoolColumns = {
    "Description of asset|0|0|26|0|F|F|0|||||-1|0|F|F|F|",
    "Opening\radjustable\rvalue|1|1|5|0|F|F|0|F|0|999||-1|0|F|F|F|",
    "Cost of\rlow-cost\rasset|1|1|5|0|F|F|0|F|0|999||-1|0|F|F|F|",
    "Second\relement\rcost|1|1|8|0|F|F|0|F||||-1|0|F|F|F|",
    "Taxable\ruse\r(%)|1|1|8|0|F|F|2|F|0|100||-1|0|T|F|F|",
    "Reduced\rOAV of\rLVA|1|1|8|0|T|F|0|F||||-1|0|F|T|F|",
    "Reduced\rcost of\rLCA|1|1|8|0|T|F|0|F||||-1|0|F|T|F|",
    "Termination\rvalue|1|1|8|0|F|F|0|F||||-1|0|F|F|F|",
    "Reduced\rtermination\rvalue|1|1|8|0|T|F|0|F||||-1|0|F|T|F|",
};

// Describes the D6 route; the constructor replaces caption and help for item 15, so a change to
// either has to be made in both places.
TScreenSpec WorksheetSpec() {
  return {
      .caption = ItemScreenCaption("D6"),
      .help = 738,
      .texts =
          {"<T1>Low-value pool worksheet<T0>",
           "Enter each asset of the pool: a low-value asset's opening adjustable value, a low-cost asset's cost or a "
           "second element cost, with its taxable use and any termination value."},
      .controls = {Amount(kClosingLastYear, "Closing pool balance from the previous income year (L)").Named("TaxEdit2"),
                   Paragraph("Does your low-value pool contain only assets used in business and\n"
                             "not for any other income-producing purpose?")
                       .Named("QuestionLbl"),
                   Check(kBusinessOnly, "", "Yes").Named("chbCheckYes"),
                   Check(kNotBusiness, "", "No").Named("chbCheckNo")},
      .table = TKitTable{.field = 711,
                         .columns = kPoolColumns,
                         .widths = {130, 55, 55, 55, 50, 55, 55, 60, 60},
                         .rows = 10,
                         .titleLines = 3,
                         .totals = true},
      .notes = {"<s1>Description of asset: what the asset is.\n"
                "<s2>Opening adjustable value: a low-value asset's opening adjustable value (less than $1,000).\n"
                "<s3>Cost of low-cost asset: a low-cost asset's cost (less than $1,000).\n"
                "<s4>Second element cost: a cost added this year to an asset of the pool.\n"
                "<s5>Taxable use: the percentage of the asset's use that is for a taxable purpose; blank is 100%.\n"
                "<s6>Reduced OAV of LVA: the opening adjustable value reduced by the taxable use.\n"
                "<s7>Reduced cost of LCA: the cost reduced by the taxable use.\n"
                "<s8>Termination value: what the asset was sold or disposed of for.\n"
                "<s9>Reduced termination value: the termination value reduced by the taxable use."},
      .recordHistory = false,
  };
}
// Initializing this constant is what declares the screen. Nothing reads the pointer, hence the
// attribute, and the spec is handed over as a function instead of a finished value.
[[maybe_unused]] const TKitDeclaration* const kWorksheet = DeclareKitScreenLazily(
    QStringLiteral("TQLPD_02"), TKitKind::Entry, WorksheetSpec,
    [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new TQLPD_02(d, owner); });

// ---- 4103 and 1750: the summary ----------------------------------------------------------------------

class TQLPD_03 : public TPoolScreen {
 public:
  TQLPD_03(const TKitDeclaration& declaration, QWidget* owner) : TPoolScreen(declaration, owner) {
    setWindowTitle(QString::fromUtf8(OnBusinessItem() ? ItemScreenCaption("15") : ItemScreenCaption("D6")));
    for (TTextLbl* label : {TextLabel(0), TextLabel(1)})
      label->TagEvents().onScreenTag = [](int field) {
        const QString text = GetFieldAsText(field);
        return QStringLiteral("$") + (text.isEmpty() ? QStringLiteral("0") : text);
      };
    for (int f : {728, 729}) {
      TTaxEdit* e = EditFor(f);
      MakePoolShareEdit(e);
      connect(e, &TTaxEdit::exited, this, [this] { DoCalc(); });
    }
    auto* button = new QPushButton(QStringLiteral("Return to worksheet"), this);
    button->setObjectName(QStringLiteral("Button1"));
    // The button is placed to the right of the NPP box, so it follows that box if the layout moves
    // it.
    QWidget* last = EditFor(729);
    button->setGeometry(last->x() + last->width() + 20, last->y() - 1, button->sizeHint().width() + 12, 24);
    connect(button, &QPushButton::clicked, this, [this] { Frame().GoToScreen(CurrentPage, CurrentSubScreen - 1); });
  }

 protected:
  void Shown() override {
    Frame().SetMoreButtonVisible(false);
    // Section 2 has the same figures written as sentences, with the symbols of the formulas put
    // into words.
    TextLabel(0)->SetCurrentSection(VisionImpairedMode ? 2 : 1);
    const bool business = FieldChecked(kBusinessOnly);
    TextLabel(1)->SetCurrentSection(business ? 1 : 2);
    for (int f : {728, 729}) {
      // Shares left from a time when the pool was business-only are zeroed in the box and in the
      // field, since the boxes are then hidden and the user could not correct them.
      if (!business) {
        EditFor(f)->SetNumValue(0);
        SetFieldVal(f, 0);
      }
      for (QWidget* w : {static_cast<QWidget*>(EditFor(f)), findChild<QWidget*>(EditFor(f)->objectName() + "Lbl")})
        if (w) w->setVisible(business);
    }
    DoCalc();
  }
  bool CheckValid() override {
    if (Frame().MovingBack()) return true;
    // Both shares are compared in units, not as doubles, so the test for exactly 100 is reliable:
    // 60 and 40 pass, 60 and 39.5 are refused.
    if (FieldChecked(kBusinessOnly) && !(Percent(728) + Percent(729) == ToUnits(100))) {
      return Refuse(QStringLiteral("Total apportioned (PP % + NPP %) must equal 100 %."), EditFor(728), mtError);
    }
    return TKitScreen::CheckValid();
  }
  void NextClicked() override {
    DoCalc();
    CalcBusinessNetIncome();
    LeavePool();
  }
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    if (FOpened) DoCalc();
  }

 private:
  TMoneyUnits Percent(int field) const {
    const double v = EditFor(field)->NumValue();
    // A positive value below 0.005 becomes exactly 0, so that it neither upsets the sum of 100 nor
    // counts as an NPP share.
    return v > 0 && v < 0.005 ? TMoneyUnits() : ToUnits(v);
  }
  // Splits the deduction (1376) and the assessable amount (727) by the PP percentage. The NPP
  // percentage only decides whether the NPP fields receive their part or are cleared, which is why
  // CheckValid insists on a sum of 100.
  void DoCalc() {
    const TMoneyUnits pp = Percent(728);
    const bool npp = Percent(729) != TMoneyUnits();
    const auto [ppDeduction, nppDeduction] = SplitShares(ToUnits(GetFieldVal(1376, true)), pp);
    const auto [ppAssessable, nppAssessable] = SplitShares(ToUnits(GetFieldVal(727, true)), pp);
    SetFieldVal(1377, FromUnits(ppDeduction));
    npp ? SetFieldVal(1378, FromUnits(nppDeduction)) : ClearField(1378);
    SetFieldVal(1388, FromUnits(ppAssessable));
    npp ? SetFieldVal(1389, FromUnits(nppAssessable)) : ClearField(1389);
    TextLabel(0)->Refresh();
  }
};

// By the formulas in these lines, L 1,000 and A 600 make C 1,600 and D 600; E 800 makes F 150, so
// G is 750. With H 200, P is 1,600 + 800 - 750 - 200 = 1,450.
const char* const kSummaryLines =
    "<s1><X0>Closing pool balance from previous income year  (L):<X470><V712>\n"
    "<X0>Reduced opening adjustable value (OAV) of low-value assets (LVA)  (A):<X470><V2472>\n"
    "<X0>Total reduced cost of LVA (L + A)  (C):<X470><V720>\n"
    "<X0>Decline in value of LVA (C x 37.5%)  (D):<X470><V721>\n"
    "<X0>Reduced cost of low-cost assets (LCA)  (E):<X470><V2473>\n"
    "<X0>Decline in value of LCA (E x 18.75%)  (F):<X470><V722>\n"
    "<X0>Total decline in value deduction (F + D)  (G):<X470><V723>\n"
    "<X0>Sum of reduced termination values  (H):<X470><V2474>\n"
    "<X0>Closing balance of low value pool (C + E – G – H)  (P):<X470><V724>\n"
    "<X0>Assessable adjustment on disposal of low-value pool –(C + E – G – H):<X470><V727>\n"
    "<s2>Closing pool balance from previous income year, L: <V712>.\n"
    "Reduced opening adjustable value of low-value assets, A: <V2472>.\n"
    "Total reduced cost of low-value assets, C, which is L plus A: <V720>.\n"
    "Decline in value of low-value assets, D, which is C times 37.5 percent: <V721>.\n"
    "Reduced cost of low-cost assets, E: <V2473>.\n"
    "Decline in value of low-cost assets, F, which is E times 18.75 percent: <V722>.\n"
    "Total decline in value deduction, G, which is F plus D: <V723>.\n"
    "Sum of reduced termination values, H: <V2474>.\n"
    "Closing balance of the low-value pool, P: <V724>.\n"
    "Assessable adjustment on disposal of the low-value pool: <V727>.";

TScreenSpec SummarySpec() {
  return {
      .caption = ItemScreenCaption("D6"),
      .help = 1164,
      .texts = {kSummaryLines,
                "<s1>Your low-value pool holds only business assets. Enter the share of its use in primary production "
                "(PP %) and in non-primary production (NPP %).\n<X0>Amount to be apportioned:<X470><V1376>\n<X0>"
                "<s2>Your low-value pool deduction is claimed at item D6; an assessable adjustment is shown as other "
                "income."},
      .controls = {Amount(728, "PP %", ntCPI).Named("PPLVPPerc"), Amount(729, "NPP %", ntCPI).Named("NPLVPPerc")},
      .recordHistory = false,
  };
}
[[maybe_unused]] const TKitDeclaration* const kSummary = DeclareKitScreenLazily(
    QStringLiteral("TQLPD_03"), TKitKind::Entry, SummarySpec,
    [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new TQLPD_03(d, owner); });

}  // namespace
