// Item 15, net income or loss from business (page 17), from the expenses on: the expenses in PP
// and NPP columns with their codes, the reconciliation to the net income or loss, the other
// business and professional items, the trading stock election and the hours taken.

#include "BusinessScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "Money.h"
#include "PositionEngine.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QPushButton>
#include <tuple>

namespace {

// The dashes are not ASCII, so both uses decode the text with QString::fromUtf8. It serves as the
// tooltip of box 311 and as the tail of the refusal in CheckValid, so a change of wording shows in
// both places.
const char* const kClosingStockHint = "C – Cost; M – Market selling value; R – Replacement value.";
// The two motor vehicle hints are joined with a line break where they are shown, in the tooltip of
// box 342 and in the refusal for a missing code. Their letters S, T, O, B and N must stay in step
// with the characters that box 342 accepts.
const char* const kMotorVehicleHint1 =
    "S – cents per kilometre;\r\nT – 12% of original value;\r\nO – one-third of "
    "actual expenses;";
const char* const kMotorVehicleHint2 = "B – logbook;\r\nN – motor vehicle expenses other than car.";

// The expense lines of the size check, in its order 1 to 15: name, PP field, NPP field.
struct TExpenseLine {
  // Inserted as it stands into the refusal message, so it is text the user reads and need not
  // equal the caption of the row on the screen.
  const char* name;
  int pp, npp;
};
// CheckValid walks this table from the top and stops at the first line that is too large, so the
// order decides which line is named when several are. The field numbers repeat those in
// AddPairRows and AmountsChanged; a new expense line has to be added in all three places.
constexpr TExpenseLine kExpenseLines[] = {
    {"Opening stock", 302, 303},
    {"Purchases and other costs", 305, 306},
    {"Closing stock", 308, 309},
    {"Contractors and commission", 315, 316},
    {"Superannuation", 318, 319},
    {"Bad debts", 321, 322},
    {"Lease expenses", 324, 325},
    {"Rent expenses", 327, 328},
    {"Interest within Kelvandia", 330, 331},
    {"Interest overseas", 333, 334},
    {"Depreciation expenses", 336, 337},
    {"Motor vehicle expenses", 339, 340},
    {"Repairs and maintenance", 343, 344},
    {"Loss on sale of depreciable assets", 1361, 1362},
    {"Foreign resident withholding expenses", 2045, 2046},
};

// 1708: business expenses.
class TQ11_05 : public TBusinessScreen {
 public:
  TQ11_05(const TKitDeclaration& d, QWidget* owner) : TBusinessScreen(d, owner) {
    // No worksheet kind is selected while this screen is set up. Kinds 11 and 12 are the PP and
    // NPP depreciation summaries opened further down; their totals are recalculated before the
    // rows that show depreciation amounts are built.
    SelectedWorksheetKind = 0;
    RecalcWorksheetTotals(11);
    RecalcWorksheetTotals(12);
    AddPairRows({{"Opening stock", 302, 303},
                 {"Purchases and other costs", 305, 306},
                 {"Closing stock", 308, 309},
                 {"Closing stock code", 311, 0, prCode},
                 {"Cost of sales", 312, 313, prDisplay},
                 {"Foreign resident withholding expenses", 2045, 2046},
                 {"Contractors and commissions", 315, 316},
                 {"Superannuation", 318, 319},
                 {"Bad debts", 321, 322},
                 {"Lease expenses", 324, 325},
                 {"Rent expenses", 327, 328},
                 {"Interest within Kelvandia", 330, 331},
                 {"Interest overseas", 333, 334},
                 {"Depreciation expenses", 336, 337, prReadOnly | prMinus},
                 {"Motor vehicle expenses", 339, 340},
                 {"Motor vehicle expenses code", 342, 0, prCode},
                 {"Repairs and maintenance", 343, 344},
                 {"Loss on sale of depreciable assets per accounts", 1361, 1362, prReadOnly | prMinus},
                 {"<T1>Total business expenses<T0>", 1, 2, prDisplay}});
    // Both cases are accepted here because StoreDerivedFields turns the stored letter into a
    // capital.
    Box(311)->SetValidChars(QStringLiteral("C,M,R,c,m,r"));
    Box(342)->SetValidChars(QStringLiteral("S,T,O,B,N,s,t,o,b,n"));
    Box(311)->setToolTip(QString::fromUtf8(kClosingStockHint));
    Box(342)->setToolTip(QString::fromUtf8(kMotorVehicleHint1) + QStringLiteral("\r\n") +
                         QString::fromUtf8(kMotorVehicleHint2));
    // AddCodeHint reads the geometry of the box, so it can run only after AddPairRows has made the
    // rows.
    for (int f : {311, 342}) AddCodeHint(f);
    // The row is named by its NPP field, 337, and the two callbacks go through Leave rather than
    // straight to the summary, so that CheckValid knows why the screen is being left.
    AddDepreciationButtons(
        337, "PPDepnButton", "NPPDepnButton", [this] { Leave(11); }, [this] { Leave(12); });
    AddDepreciationButtons(
        1362, "PPLossButton", "NPPLossButton", [this] { Leave(11); }, [this] { Leave(12); });
    const QString pp = QStringLiteral(
        "Depreciation amounts can only be entered via the Depreciation\r\nSummary. Click 'PP' to "
        "access the summary.");
    const QString npp = QStringLiteral(
        "Depreciation amounts can only be entered via the Depreciation \r\nSummary. Click 'NPP' to "
        "access the summary.");
    // The PP boxes lead to summary 11 and the NPP boxes to summary 12, the same targets as the
    // buttons of their rows.
    for (int f : {336, 1361}) GuardWorksheetBox(Box(f), pp, [this] { Leave(11); });
    for (int f : {337, 1362}) GuardWorksheetBox(Box(f), npp, [this] { Leave(12); });
  }

 protected:
  // Puts the permitted letters to the right of a code box. The label starts 8 pixels after the box
  // and ends 8 pixels before the edge of the screen: with a width of 700 and a right edge at 400
  // it starts at 408 and is 284 wide, so it ends at 692. The screen is its Qt parent and deletes
  // it.
  void AddCodeHint(int field) {
    auto* hint = new TTextLbl(this);
    hint->setObjectName(QStringLiteral("Code%1HintLbl").arg(field));
    const QRect box = Box(field)->geometry();
    hint->setGeometry(box.right() + 8, box.y() + 2, width() - box.right() - 16, 20);
    hint->SetText(field == 311 ? QStringLiteral("<X8>C, M or R") : QStringLiteral("<X8>S, T, O, B or N"));
    hint->show();
  }
  // The flag must be set before the summary is opened, since opening it may run CheckValid on this
  // screen, and that check reads the flag.
  void Leave(int kind) {
    FLeavingForDepreciation = true;
    OpenDepreciationSummary(kind);
  }
  // The totals are worked out here as well as on each edit, because the boxes for cost of sales
  // and total expenses are display boxes that have to be filled before the user changes anything.
  void Shown() override {
    if (!IsReviewPanelVisible() && NeedsReview(QStringLiteral("TQ11_05.depr"))) ShowReviewPanel(true);
    AmountsChanged();
    RecalcDerivedFields();
  }
  void TableEdited(int, int) override { AmountsChanged(); }
  // Works out both columns afresh from the boxes and the table. Cost of sales is opening stock
  // plus purchases less closing stock: 10,000 + 50,000 - 15,000 = 45,000. The total is that cost
  // plus the remaining lines and the other expenses in the table.
  void AmountsChanged() override {
    // A call that comes before the rows or the table exist is ignored. Box 2 belongs to the last
    // row in the list given to AddPairRows.
    if (!Box(2) || !Table()) return;
    const double ppCost = BoxValue(302) + BoxValue(305) - BoxValue(308);
    const double nppCost = BoxValue(303) + BoxValue(306) - BoxValue(309);
    ShowValue(Box(312), ppCost);
    ShowValue(Box(313), nppCost);
    // Column 1 of the table is PP and column 3 is NPP; column 2 is a hidden one of zero width.
    double pp = ppCost + Table()->ColumnTotal(1), npp = nppCost + Table()->ColumnTotal(3);
    // The stock and purchases fields are left out of these lists because they are already inside
    // the cost of sales; listing them here would count them twice.
    for (int f : {315, 318, 321, 324, 327, 330, 333, 336, 339, 343, 1361, 2045}) pp += BoxValue(f);
    for (int f : {316, 319, 322, 325, 328, 331, 334, 337, 340, 344, 1362, 2046}) npp += BoxValue(f);
    ShowValue(Box(1), pp);
    ShowValue(Box(2), npp);
  }
  // Going back skips the checks made here, so an unfinished page never holds the user. Going
  // forward needs a code for closing stock and for motor vehicle expenses, then tests the size of
  // each line. The first failure ends the check.
  bool CheckValid() override {
    // Reads and resets the flag in one step, ahead of every return, so it affects a single check
    // even when that check refuses or the user is going back.
    const bool leaving = std::exchange(FLeavingForDepreciation, false);
    if (Frame().MovingBack()) return TKitScreen::CheckValid();
    // The two code rules differ on purpose of their tests: closing stock asks for a code when an
    // amount is above ENTERED_ZERO_UNITS, while motor vehicle expenses ask for one as soon as
    // either box holds text, so a typed 0 is enough.
    auto above = [this](int field) { return ToUnits(BoxValue(field)) > ENTERED_ZERO_UNITS; };
    auto entered = [this](int field) { return !Box(field)->text().trimmed().isEmpty(); };
    if ((above(308) || above(309)) && Box(311)->text().trimmed().isEmpty())
      return Refuse(QStringLiteral("Closing stock code required. Enter the code that matches the method\n\ryou used "
                                   "to value closing stock. If more than one method was used,\n\rselect the letter "
                                   "that applies to the largest value:\n\r") +
                        QString::fromUtf8(kClosingStockHint),
                    Box(311));
    if ((entered(339) || entered(340)) && Box(342)->text().trimmed().isEmpty())
      return Refuse(QStringLiteral("Motor vehicle expense type required. Enter the code for your car\n\rexpenses. If "
                                   "more than one code applies, enter the code that applies to\n\rthe largest "
                                   "claim:\n\r") +
                        QString::fromUtf8(kMotorVehicleHint1) + QStringLiteral("\r\n") +
                        QString::fromUtf8(kMotorVehicleHint2),
                    Box(342));
    // On the way to the depreciation summary the size test is left out, but the code tests above
    // still apply. PP and NPP are added in money units before comparing: 60,000,000 + 40,000,000
    // is over 99,999,999 and is refused, though each box alone would pass.
    if (!leaving)
      for (const TExpenseLine& line : kExpenseLines)
        if (ToUnits(BoxValue(line.pp)) + ToUnits(BoxValue(line.npp)) > ToUnits(99999999.0)) {
          return Refuse(QStringLiteral("The sum of primary production and non-primary production expenses for all line "
                                       "items must be less than $100,000,000.\r\nThe amounts entered for '") +
                            QString::fromUtf8(line.name) + QStringLiteral("' are greater than this amount."),
                        Box(line.pp), mtError);
        }
    return TKitScreen::CheckValid();
  }
  // The capital letters are made from the stored fields, not the boxes, so the boxes must have
  // been saved before this runs.
  void StoreDerivedFields() override {
    for (int f : {311, 342}) SetFieldStr(f, GetFieldStr(f).toUpper());
    // Field 314 is the cost of sales of both columns in one rounded amount: a PP cost of 45,000
    // and an NPP cost of 5,000 give 50,000. The boxes 312 and 313 show the two parts separately.
    SetFieldVal(
        314, RoundEven(BoxValue(302) + BoxValue(305) - BoxValue(308) + BoxValue(303) + BoxValue(306) - BoxValue(309)));
    SetFieldVal(1465, Table()->ColumnTotal(1));
    SetFieldVal(1466, Table()->ColumnTotal(3));
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    StoreDerivedFields();
    // The step of 19 leads from 1708 to the reconciliation at 1727, past the detour screens
    // numbered in between. It has to change if either number does.
    MoveSubScreenBy(19);
  }

 private:
  // True from Leave until the next CheckValid, which resets it.
  bool FLeavingForDepreciation = false;
};
// The order of the columns is fixed by the code above: ColumnTotal(1) and ColumnTotal(3) take the
// PP and NPP amounts by position, so the hidden column between them must stay.
QIVO_REGISTER_KIT_SCREEN(TQ11_05, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("15"),
                             .help = 708,
                             .texts = {"<T1>Business expenses<T0>", "Other expenses:"},
                             .table = TKitTable{.field = TOtherBusinessExpensesTable::Layout.field,
                                                .columns = {"Expenses|0|0|30|1560|F|F|0|||||-1|0|T|F|F|",
                                                            "PP amount|1|1|8|1561|F|F|0|F|0|99999999||-1|0|F|F|F|",
                                                            "|0|0|0|1504|T|F|0|||||-1|0|T|F|F|",
                                                            "NPP amount|1|1|8|1563|F|F|0|F|0|99999999||-1|0|F|F|F|"},
                                                .widths = {250, 100, 0, 100},
                                                .rows = 4},
                         });

// 1727: the reconciliation of income less expenses to the net income or loss.
class TQ11_06 : public TBusinessScreen {
 public:
  TQ11_06(const TKitDeclaration& d, QWidget* owner) : TBusinessScreen(d, owner) {
    // Runs before the rows are made, so that the total income and expenses read in Shown are up to
    // date with what the earlier screens stored.
    RecalcDerivedFields();
    // Each row gives the PP field first. In the tax break row the PP field is 2627 and the NPP
    // field 2623, against the rising order of the other rows; AmountsChanged follows the same
    // pairing.
    AddPairRows({{"Total income", 299, 300, prDisplay},
                 {"Total expenses", 349, 350, prDisplay},
                 {"Deduction for environmental protection expenses", 355, 356},
                 {"Section 40-880 deduction", 1230, 1231},
                 {"Business deduction for project pool", 1233, 1234, prReadOnly},
                 {"Small business and general business tax break", 2627, 2623},
                 {"Landcare operations and business deduction for decline in value of water facility", 358, 359},
                 {"Income reconciliation adjustments (other than depreciation)", 1371, 1372, prMinus},
                 {"Income reconciliation adjustments (depreciation)", 1367, 1368, prReadOnly | prMinus},
                 {"Expense reconciliation adjustments (other than depreciation)", 1373, 1374, prMinus},
                 {"Expense reconciliation adjustments (depreciation)", 1369, 1370, prReadOnly | prMinus},
                 {"Deferred non-commercial business losses from a prior year", 1239, 1240},
                 {"<T1>Net income or loss<T0>", 163, 164, prReadOnly | prMinus}});
    // These four adjustments are typed by the user and may be negative. The depreciation
    // adjustments beside them are read-only and come from the summaries.
    for (int f : {1371, 1372, 1373, 1374}) TakeMinusAnywhere(Box(f));
    // One pass for the income and one for the expense adjustments; the third value is the NPP
    // field that names the row the buttons belong to.
    for (auto [pp, npp, row] :
         {std::tuple{"PPIncDepButton", "NPPIncDepButton", 1368}, std::tuple{"PPExpDepButton", "NPPExpDepButton", 1370}})
      AddDepreciationButtons(
          row, pp, npp, [] { OpenDepreciationSummary(11); }, [] { OpenDepreciationSummary(12); });
    AddProjectPoolButtons(
        1234, "PPProjButton", "NPPProjButton", [] { OpenBusinessProjectPool(602); },
        [] { OpenBusinessProjectPool(605); });
    const QString depPP = QStringLiteral(
        "Depreciation amounts can only be entered via the Depreciation "
        "Summary.\rClick 'PP' to access the summary.");
    const QString depNPP = QStringLiteral(
        "Depreciation amounts can only be entered via the Depreciation "
        "Summary.\rClick 'NPP' to access the summary.");
    for (int f : {1367, 1369}) GuardWorksheetBox(Box(f), depPP, [] { OpenDepreciationSummary(11); });
    for (int f : {1368, 1370}) GuardWorksheetBox(Box(f), depNPP, [] { OpenDepreciationSummary(12); });
    GuardWorksheetBox(Box(1233),
                      QStringLiteral("Project pool amounts can only be entered via the project pool "
                                     "worksheet.\rClick 'PP' to access the worksheet."),
                      [] { OpenBusinessProjectPool(602); });
    GuardWorksheetBox(Box(1234),
                      QStringLiteral("Project pool amounts can only be entered via the project pool "
                                     "worksheet.\rClick 'NPP' to access the worksheet."),
                      [] { OpenBusinessProjectPool(605); });
  }

 protected:
  // Fills the totals, works out the net amounts, then trims the screen history from its end until
  // 1708 or this screen is last: 1708, 1750, 1751 becomes 1708. The test with contains comes first
  // because without either number the loop would empty the whole history.
  void Shown() override {
    // AmountsChanged reads the totals back out of these boxes, so they must be filled before it is
    // called or the net amounts would leave out income and expenses.
    for (int f : {299, 300, 349, 350}) ShowValue(Box(f), GetFieldVal(f, true));
    AmountsChanged();
    // Back from here passes over the detour screens visited from here.
    if (ScreenHistory.contains(1708) || ScreenHistory.contains(CurrentScreenNo))
      while (!ScreenHistory.isEmpty() && ScreenHistory.last() != 1708 && ScreenHistory.last() != CurrentScreenNo)
        ScreenHistory.removeLast();
  }
  // Net amount is income less expenses, less the deductions and the deferred losses, plus the four
  // adjustments with their own sign. Income 100,000, expenses 70,000, deductions 5,000 and
  // adjustments of -2,000 give 23,000. The sums are kept in money units, and each column stands
  // alone.
  void AmountsChanged() override {
    // Box 164 is in the last row, so its absence means that the rows are still being made.
    if (!Box(164)) return;
    auto v = [this](int f) { return ToUnits(BoxValue(f)); };
    const TMoneyUnits pp = v(299) - v(349) - (v(355) + v(1230) + v(1233) + v(2627) + v(358) + v(1239)) + v(1371) +
                           v(1367) + v(1373) + v(1369);
    const TMoneyUnits npp = v(300) - v(350) - (v(356) + v(1231) + v(1234) + v(2623) + v(359) + v(1240)) + v(1372) +
                            v(1368) + v(1374) + v(1370);
    ShowValue(Box(163), FromUnits(pp));
    ShowValue(Box(164), FromUnits(npp));
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    MoveToNextSubScreen();
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ11_06, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("15"),
                             .help = 726,
                             .texts = {"<T1>Business reconcilation items<T0>"},
                         });

// 1728: other business and professional items. Under the small business depreciation rules the
// depreciating assets first deducted and their termination values are not shown.
class TQ11_07 : public TKitScreen {
 public:
  TQ11_07(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    RecalcWorksheetTotals(11);
    RecalcWorksheetTotals(12);
    EditFor(368)->SetValidChars(QStringLiteral("C,A,B,O,c,a,b,o"));
    EditFor(368)->setMaxLength(1);
  }

 protected:
  // Locks the four depreciating asset boxes when their amounts come from elsewhere. With small
  // business depreciation they are emptied too; with worksheets they keep their amounts and are
  // merely closed to typing. Worksheets of kind 5 count only while 2467 is not ticked. In the
  // remaining case the boxes are left as they were built.
  void Shown() override {
    const bool smallBusiness = FieldChecked(2379);
    const bool worksheets = HasWorksheets(12) || (HasWorksheets(5) && !FieldChecked(2467));
    if (!smallBusiness && !worksheets) return;
    for (int f : {1345, 370, 1346, 371}) {
      if (smallBusiness) EditFor(f)->clear();
      SetEditEnabled(EditFor(f), false, true);
    }
  }
  void StoreDerivedFields() override { SetFieldStr(368, GetFieldStr(368).toUpper()); }
};
QIVO_REGISTER_KIT_SCREEN(TQ11_07, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("15"),
                             .help = 731,
                             .texts = {"<T1>Other business and professional items<T0>"},
                             .controls = {Amount(365, "P11 – Trade debtors"), Amount(366, "P12 – Trade creditors"),
                                          Amount(367, "P13 – Total salary and wage expenses"),
                                          TextEntry(368, "P13 code (C, A, B or O)", 1),
                                          Amount(369, "P14 – Payments to associated persons"),
                                          Amount(1345, "P15 – Intangible depreciating assets first deducted"),
                                          Amount(370, "P16 – Other depreciating assets first deducted"),
                                          Amount(1346, "P17 – Termination value of intangible depreciating assets"),
                                          Amount(371, "P18 – Termination value of other depreciating assets")},
                         });

// Both answers write field 373, so changing Yes to No takes away the earlier tick, and both then
// go on to the same next screen.
QIVO_KIT_SCREEN(TYesNoScreen, TQ11_07a,
                {
                    .caption = ItemScreenCaption("15"),
                    .help = 739,
                    .texts = {"<T1>Did you elect to value some of your trading stock at less than cost, "
                              "market selling value or replacement value?<T0>"},
                    .onYes =
                        [](TKitScreen&) {
                          SetFieldChecked(373);
                          MoveToNextSubScreen();
                        },
                    .onNo =
                        [](TKitScreen&) {
                          SetFieldUnchecked(373);
                          MoveToNextSubScreen();
                        },
                });

// The last screen of the item, which takes the hours in field 377 and then goes on to the next
// page instead of the next sub-screen.
class TQ11_08 : public TKitScreen {
 public:
  TQ11_08(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    // A value held under another type is cleared before the type is changed, so it is not read as
    // a number. Once the field is numeric the test fails and later visits keep the hours.
    if (GetFieldType(377) != dtNumeric) {
      ClearField(377);
      SetFieldType(377, dtNumeric);
    }
    // Three characters allow at most 999 hours.
    EditFor(377)->setMaxLength(3);
  }

 protected:
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    MoveToNextPage();
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ11_08, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("15"),
                             .help = 68,
                             .texts = {"<T1>How many hours did it take you to prepare and complete this item?<T0>"},
                             .controls = {Amount(377, "Hours taken", ntNumeric)},
                         });

}  // namespace
