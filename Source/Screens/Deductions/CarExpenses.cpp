// Item D1: work-related car expenses (page 36). The question, the choice of the four methods,
// a table for each chosen method with its claim worked out as the user types, and the
// questions on a balancing adjustment after methods 3 and 4. The item's amount (81) is the sum
// of the claims and its code (82) names the method of the largest; every way out goes to D2.

#include "AppMessages.h"
#include "DeductionScreens.h"
#include "EntryPaste.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ItemTotals.h"
#include "Money.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QCheckBox>

namespace {

// Walks the user from the car question through the chosen methods and turns each table into a
// claim. The screens work together through the field store: checkbox fields 831 to 834 decide
// which tables are kept and which screen comes next, and kMethods ties each checkbox to its table,
// claim and screen. The table screens share a base class that runs the subclass's Calculate on
// showing, typing and leaving and puts the result in the method's claim field. Claims and
// adjustment amounts must be in their fields before CalcCarExpenseTotal runs, so the Store methods
// write first and call it afterwards.
constexpr int kCostLimit = 57180;
// This limit plays two parts: method 1 cuts a car's kilometres down to it, while methods 2 and 3
// pay nothing for a car unless its kilometres are above it.
constexpr int kKilometreLimit = kCarKilometreLimit;

// What a No to the opening question hands to DeleteItemDataList: total and code, the four table
// and claim pairs, both balancing amounts and the four checkboxes. A field added to the item
// belongs here too, or it is left out of that deletion.
constexpr int kItemFields[] = {81, 82, 554, 555, 556, 557, 558, 559, 560, 561, 562, 563, 831, 832, 833, 834};

// The first three numbers are fields of the return. The screen number is where GoToMethodAfter
// enters the method: 3603 is the table itself, but 3604, 3606 and 3608 come just before the tables
// at 3605, 3607 and 3609.
struct TMethod {
  int box, table, claim, screen;  // the table screen's number
  const char* tableScreen;
  const char* name;
};
// The order matters: the index is passed to the TCarMethodScreen constructors, GoToMethodAfter
// walks the rows from top to bottom, and the checkbox object names are numbered from it.
constexpr TMethod kMethods[4] = {
    {831, 554, 555, 3603, "TQ21_03", "Cents per kilometre method"},
    {832, 556, 557, 3604, "TQ21_05", "12 per cent of original value method"},
    {833, 558, 559, 3606, "TQ21_07", "One third of actual expenses method"},
    {834, 560, 561, 3608, "TQ21_09", "Logbook method"},
};

// The item total and code, and the other-income totals that take a balancing adjustment.
void CalcCarExpenseTotal() {
  CalcCarExpenses();
  CalcOtherIncomeTotals();
}

// The methods not chosen lose their tables and claims; a balancing adjustment needs method 3 or 4.
void ApplyCarMethodChoice() {
  // Total and code are emptied even when the choice has not changed, so they stay blank until
  // CalcCarExpenseTotal runs. Store calls it straight afterwards; BoxClicked does not.
  ClearField(81);
  ClearField(82);
  for (const TMethod& m : kMethods)
    if (!FieldChecked(m.box)) {
      ClearField(m.table);
      ClearField(m.claim);
      MarkReviewed(QString::fromLatin1(m.tableScreen));
    }
  // This is the same test that GoToMethodAfter uses to lead to the balancing questions at 3610.
  // The two must agree, or amounts could be kept that the user is no longer led to.
  if (!FieldChecked(833) && !FieldChecked(834)) {
    ClearField(562);
    ClearField(563);
  }
}

// The first chosen method after `after` (0: from method 1); none: the item is done.
void GoToMethodAfter(int after) {
  // With methods 1 and 3 ticked, 0 leads to 3603. Leaving method 1 passes 1, which skips the
  // unticked method 2 and leads to 3606. Leaving method 3 passes 3, finds nothing more and falls
  // through to the line after the loop.
  for (int k = after; k < 4; ++k)
    if (FieldChecked(kMethods[k].box)) {
      SetPositionToScreen(kMethods[k].screen);
      return;
    }
  SetPositionToScreen(FieldChecked(833) || FieldChecked(834) ? 3610 : 3701);
}

// ---- 3601 ----------------------------------------------------------------------------------------

class TQ21_01 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override {
    RecalcDerivedFields();
    SetUpOccupationLabel(*this);
  }
  void NoClicked() override {
    if (DeleteItemDataList(kItemFields, std::size(kItemFields), true)) MarkReviewed(GetScreenName());
    SetPositionToScreen(3701);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ21_01, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("D1"),
                             .help = 51,
                             .texts = {"<T1>Did you have any work-related car expenses?<T0>",
                                       "A car is a motor vehicle designed to carry a load of less than one tonne "
                                       "and fewer than nine passengers."},
                             .onYes = OccupationFirst(13, 2),
                         });

// ---- 3602 ----------------------------------------------------------------------------------------

class TQ21_02 : public TDeductionScreen {
 public:
  // Each checkbox field in kMethods needs a Check control in this screen's declaration, because
  // the cast result is used without a test. The handlers can keep k and look up the method later,
  // since kMethods lasts as long as the program.
  TQ21_02(const TKitDeclaration& declaration, QWidget* owner) : TDeductionScreen(declaration, owner) {
    for (int k = 0; k < 4; ++k) {
      auto* box = qobject_cast<QCheckBox*>(ControlFor(kMethods[k].box));
      box->setObjectName(QStringLiteral("CheckBox%1").arg(k + 1));
      connect(box, &QCheckBox::clicked, this, [this, box, k] { BoxClicked(box, kMethods[k]); });
    }
  }

 protected:
  // Clicking a box empties fields 81 and 82, so they are worked out again whenever the screen is
  // shown, even if an earlier visit ended before Store.
  void Shown() override { CalcCarExpenseTotal(); }
  bool Checks() override {
    for (const TMethod& m : kMethods)
      if (FieldChecked(m.box)) return true;
    MessageDlg(QStringLiteral("Select the method you wish to use."), mtError, mbOK);
    ControlFor(kMethods[0].box)->setFocus();
    return false;
  }
  void Store() override {
    // The choice has to be applied first: it clears the claims of unticked methods along with
    // fields 81 and 82. In the opposite order the fresh total would be wiped at once.
    ApplyCarMethodChoice();
    CalcCarExpenseTotal();
  }
  void Route() override { GoToMethodAfter(0); }

 private:
  void BoxClicked(QCheckBox* box, const TMethod& m) {
    // Only unticking a method whose table holds data asks for confirmation. Any answer but Yes
    // ticks the box again; setChecked does not emit clicked, so this handler is not entered a
    // second time.
    if (!box->isChecked() && FieldNotEmpty(m.table) &&
        MessageDlg(QStringLiteral("You have already entered information for the '%1'.\r\nAre you sure you wish to "
                                  "delete this information?")
                       .arg(QString::fromLatin1(m.name)),
                   mtWarning, mbYesNo) != mrYes)
      box->setChecked(true);
    // The field is brought into line with the box before the choice is applied, because
    // ApplyCarMethodChoice reads the fields and not the controls. After a refused deletion the
    // field is therefore ticked and the table survives.
    box->isChecked() ? SetFieldChecked(m.box) : SetFieldUnchecked(m.box);
    ApplyCarMethodChoice();
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ21_02, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("D1"),
                             .help = 15,
                             .texts = {"<T1>Which of the following methods do you want to use?<T0>",
                                       "You may use a different method for each car. Tick every method you use."},
                             .controls = {Check(831, "", "METHOD 1 – Cents per kilometre"),
                                          Check(832, "", "METHOD 2 – 12% of original value"),
                                          Check(833, "", "METHOD 3 – One-third of actual expenses"),
                                          Check(834, "", "METHOD 4 – Logbook")},
                         });

// ---- the method tables ---------------------------------------------------------------------------

// A method's table screen: the claim is worked out when the screen is shown, as cells are typed
// and when it is left; it is shown under the table and stored in the method's claim field.
class TCarMethodScreen : public TDeductionScreen {
 public:
  TCarMethodScreen(const TKitDeclaration& declaration, QWidget* owner, int method)
      : TDeductionScreen(declaration, owner), FMethod(kMethods[method]), FIndex(method) {
    // The handler reads FClaim each time the note is drawn afresh, so Recalculate has only to
    // change the member and refresh the note. It ignores the tag's number, so the note can show
    // just this one value.
    NoteLabel(0)->TagEvents().onScreenTag = [this](int) { return WholeCurrencyText(FClaim); };
  }

 protected:
  // Returns the claim for the whole table. An override may also correct cells and show messages,
  // and it runs again after each edit of a number cell, so it must settle: once a cell is
  // corrected, the next run has to find nothing to correct.
  virtual double Calculate() = 0;
  void Recalculate() {
    // FClaim is set before the refresh because the note's text is taken from it. The claim field
    // follows the typing, but the item's total does not change until Store.
    FClaim = Calculate();
    SetFieldVal(FMethod.claim, FClaim);
    NoteLabel(0)->Refresh();
  }
  void Shown() override { Recalculate(); }
  // Note 1 has one section for each column. Columns count from 0 and sections from 1, so entering
  // column 2 selects the third section.
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    NoteLabel(1)->SetCurrentSection(col + 1);
  }
  void TableEdited(int col, int row) override {
    // The cell is tidied before the claim is worked out, so that Calculate reads its final
    // content. Column 0 is the description, which has no bearing on the claim.
    BlankCellWithoutKey(Table(), col, row);
    if (col > 0) Recalculate();
  }
  bool Checks() override {
    if (!HasIncompleteRow(Table(), FIndex != 3)) return true;
    return Refuse(FIndex == 2 ? QStringLiteral("Table must be completed before going to the Next screen")
                              : QStringLiteral("The table must be completed before going to the next screen."),
                  Table(), mtError);
  }
  void Store() override {
    // The claim is worked out once more so that the total added up next rests on the table as it
    // stands on leaving.
    Recalculate();
    CalcCarExpenseTotal();
  }
  // FIndex counts from 0, so adding 1 starts the search at the method after this one: the 12 per
  // cent screen has index 1 and searches from index 2.
  void Route() override { GoToMethodAfter(FIndex + 1); }

  const TMethod& FMethod;
  const int FIndex;
  double FClaim = 0;
};

const char* const kDescription = "Description\r(Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|F|";
// This has to stay the first note of each method screen and the column help the second, because
// TCarMethodScreen addresses them by position, as notes 0 and 1.
const char* const kClaimNote = "<T1><@QivoCapitalized> has worked out your claim to be: <V1><T0>";

// 3603: cents per kilometre. At most 5000 km a car; the rate goes by the engine's capacity.
class TQ21_03 : public TCarMethodScreen {
 public:
  TQ21_03(const TKitDeclaration& d, QWidget* owner) : TCarMethodScreen(d, owner, 0) {
    Table()->OnKeyPress = [](TXGrid* grid, QChar& c) {
      // Only the engine capacity column is filtered. Codes below 32, backspace among them, pass so
      // that editing keys still work; of the rest only 1, 2 and 3 are let through.
      if (grid->Col() == TCarCentsPerKmTable::EngineCapacity && c != QChar(8) && c.unicode() >= 32 &&
          (c < QLatin1Char('1') || c > QLatin1Char('3'))) {
        grid->ShowCellNote(
            QStringLiteral("\"Engine capacity\" takes 1, 2 or 3: %1 cannot be typed here.").arg(TypedCharacterName(c)));
        // The character is passed by reference, so emptying it is what drops the key. Typing 4
        // shows the note and leaves a null character.
        c = QChar();
      }
    };
  }

 protected:
  double Calculate() override {
    double claim = 0;
    for (int r = 1; r < Table()->RowCount(); ++r) {
      using C = TCarCentsPerKmTable;
      double km = CellNumber(Table(), C::BusinessKm, r);
      // A car entered with 6200 km is counted as 5000, and the cell is rewritten so that the user
      // sees the figure the claim rests on.
      if (km > kKilometreLimit) {
        km = kKilometreLimit;
        Table()->SetCells(C::BusinessKm, r, QString::number(kKilometreLimit));
      }
      // The rate is in cents, hence the division by 100: at a rate of 50 cents, say, 4000 km would
      // add 50 * 4000 / 100 = 2000 dollars.
      const int rateCents = CarCentsPerKmRate(Table()->Cells(C::EngineType, r),
                                              static_cast<int>(CellNumber(Table(), C::EngineCapacity, r)));
      claim = RoundEven(claim + rateCents * km / 100.0);
    }
    return claim;
  }
};
// The numbered sections of the second note follow the order of the columns. A column added or
// moved here needs its section added or moved too, or the help shown will belong to another
// column.
QIVO_REGISTER_KIT_SCREEN(
    TQ21_03, TKitKind::Table,
    {
        .caption = ItemScreenCaption("D1"),
        .help = 265,
        .texts = {"<T1>METHOD 1 – Cents per kilometre<T0>",
                  "Enter each car for which you claim, its business kilometres (at most 5000 a car), its engine "
                  "type and its engine capacity."},
        .table = TKitTable{.field = TCarCentsPerKmTable::Layout.field,
                           .columns = {kDescription, "Business\rkm|2|1|4|0|F|F|0|F|0|5000||-1|0|F|F|F|",
                                       "Engine\rtype|2|0|1|0|F|F|1|O,R,o,r||||-1|0|F|F|F|",
                                       "Engine capacity|2|1|1|0|F|F|0|F|0|3||-1|0|T|F|F|"},
                           .widths = {220, 80, 70, 110},
                           .rows = 5,
                           .titleLines = 2},
        .notes = {kClaimNote,
                  "<s1>Describe the car, for example its make and registration number.<s2>Business kilometres "
                  "travelled in the car this year; no more than 5000 are counted.<s3>O for an ordinary engine, R "
                  "for a rotary engine.<s4>1: 1600 cc or less (rotary 800 cc or less); 2: 1601 to 2600 cc (rotary "
                  "801 to 1300 cc); 3: 2601 cc and over (rotary 1301 cc and over)."},
    });

// 3605: 12% of the original value, for a car that travelled more than 5000 business kilometres
// in the year (kilometres of part of the year are scaled to a full year).
class TQ21_05 : public TCarMethodScreen {
 public:
  TQ21_05(const TKitDeclaration& d, QWidget* owner) : TCarMethodScreen(d, owner, 1) {}

 protected:
  // Takes 12% of each qualifying car's cost for the share of the year it was held. For a cost of
  // 20000, 73 days and 1200 km, the kilometres scale to 1200 * 365 / 73 = 6000, which passes the
  // limit, and the claim is 0.12 * 20000 * 73 / 365 = 480.
  double Calculate() override {
    double sum = 0;
    for (int r = 1; r < Table()->RowCount(); ++r) {
      using C = TCarOriginalValueTable;
      double km = CellNumber(Table(), C::BusinessKm, r), days = 0, cost = CellNumber(Table(), C::CostPrice, r);
      // The cell is lowered before the message is shown, so a later run finds 57180 and does not
      // repeat it. The screen's texts take the same limit from a tag of their own, so the two must
      // be kept equal.
      if (cost > kCostLimit) {
        cost = kCostLimit;
        Table()->SetCells(C::CostPrice, r, QString::number(kCostLimit));
        ShowInformation(QStringLiteral("Cost price cannot be more than $%1.").arg(kCostLimit));
      }
      // While the days are blank, days stays 0 and the car adds nothing however many kilometres it
      // has. This keeps a half-typed row from being treated as a full year.
      if (!Table()->Cells(C::Days, r).trimmed().isEmpty()) {
        days = CellNumber(Table(), C::Days, r);
        // Day counts outside 1 to 365 become a full year, and the kilometres are then left
        // unscaled: 0 or 400 turns into 365. The lower bound also keeps the division below from
        // dividing by zero.
        if (days < 1 || days > 365) {
          days = 365;
          Table()->SetCells(C::Days, r, QStringLiteral("365"));
        } else {
          km = km * 365 / days;
        }
      }
      // The comparison is strict: a car at exactly the limit adds nothing, and one just above it
      // adds its full share.
      if (km > kKilometreLimit) sum += 0.12 * cost * days / 365;
    }
    return RoundEven(sum);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ21_05, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("D1"),
                             .help = 133,
                             .texts = {"<T1>METHOD 2 – 12% of original value<T0>",
                                       "Enter each car, its cost price (at most <@D1MaxCostPrice>), the days you "
                                       "owned or leased it in the year and its business kilometres."},
                             .table = TKitTable{.field = TCarOriginalValueTable::Layout.field,
                                                .columns = {kDescription, "Cost\rprice|2|1|6|0|F|F|0|F||||-1|0|F|F|F|",
                                                            "No. of\rdays|2|1|3|0|F|F|0|F|0|365||-1|0|T|F|F|",
                                                            "Business\rkm|2|1|6|0|F|F|0|F||||-1|0|T|F|F|"},
                                                .widths = {220, 90, 70, 90},
                                                .rows = 5,
                                                .titleLines = 2},
                             .notes = {kClaimNote,
                                       "<s1>Describe the car.<s2>The car's cost; a cost above <@D1MaxCostPrice> "
                                       "counts as <@D1MaxCostPrice>.<s3>The days in <@IncomeYear> you owned or "
                                       "leased the car (1 to <@TaxYearDayCount>).<s4>Business kilometres "
                                       "travelled while you owned or leased the car."},
                         });

// 3607: one-third of the actual expenses, for more than 5000 business kilometres a year.
class TQ21_07 : public TCarMethodScreen {
 public:
  TQ21_07(const TKitDeclaration& d, QWidget* owner) : TCarMethodScreen(d, owner, 2) {}

 protected:
  double Calculate() override {
    double sum = 0;
    for (const TTableRow& row : Table()->View()) {
      using C = TCarActualExpensesTable;
      double km = CellNumber(row, C::BusinessKm);
      const double expense = CellNumber(row, C::TotalExpense), start = CellNumber(row, C::OdometerStart),
                   end = CellNumber(row, C::OdometerEnd), days = CellNumber(row, C::Days);
      // A row without a closing odometer reading is passed over, so it adds nothing and cannot set
      // off the message below while it is still being filled in.
      if (start < 0 || end == 0) continue;
      // Kilometres for part of the year are scaled up before the test: 2000 km in 100 days count
      // as 7300, so expenses of 3000 give a claim of 1000. A day count outside the range leaves
      // the kilometres as typed.
      if (days >= 1 && days <= 365) km = km * 365 / days;
      if (km > kKilometreLimit) {
        sum += expense / 3;
      } else if (Table()->Col() == C::Days && Table()->Row() == row.Number() && row.Filled(C::Days) &&
                 !FLowKilometresShown) {
        // The message waits until the cursor is in the filled days cell of this very row, so it
        // does not interrupt the typing of earlier columns. The flag is set before the message, so
        // further keystrokes in that cell do not bring it up again.
        FLowKilometresShown = true;
        ShowInformation(QStringLiteral(
            "The amount is $0 because the data entered shows you\rhave or would have travelled less than 5000 "
            "business\rkilometres in a full year and you cannot use this method\rto claim a deduction for this car"));
      }
    }
    return RoundEven(sum);
  }
  void TableCellEntered(int col, int row) override {
    TCarMethodScreen::TableCellEntered(col, row);
    // Moving to another cell arms the message again, so a car that still falls short is reported
    // anew when its days are edited later.
    FLowKilometresShown = false;
    CheckOdometer();
  }
  void Store() override {
    FLowKilometresShown = true;  // leaving the screen shows no message
    TCarMethodScreen::Store();
    FLowKilometresShown = false;
  }

 private:
  // Business kilometres above the odometer's difference are reset to 0.
  void CheckOdometer() {
    // PutCursor below moves to another cell, which can lead back here through TableCellEntered.
    // The flag makes such a nested call return at once.
    if (FMovingCursor) return;
    for (int r = 1; r < Table()->RowCount(); ++r) {
      using C = TCarActualExpensesTable;
      const qint64 km = RoundToInt(CellNumber(Table(), C::BusinessKm, r)),
                   start = RoundToInt(CellNumber(Table(), C::OdometerStart, r)),
                   end = RoundToInt(CellNumber(Table(), C::OdometerEnd, r));
      // Rows are checked only when the closing reading is above the opening one, which leaves
      // unfinished rows alone. Readings of 10000 and 14000 allow 4000 km, so an entry of 5000 is
      // reset.
      if (start < end && end - start < km) {
        ShowInformation(
            QStringLiteral("Business KMs are greater than odometer difference\r      Business KMs are being reset to "
                           "zero.      \r  Please check and enter the correct kilometres. "));
        Table()->SetCells(C::BusinessKm, r, QStringLiteral("0"));
        FMovingCursor = true;
        PutCursor(C::BusinessKm, r);
        FMovingCursor = false;
        // The last claim was worked out with the rejected kilometres, so it is replaced now. The
        // return ends the check at the first offending row; a further one is found when a cell is
        // next entered.
        Recalculate();
        return;
      }
    }
  }
  bool FLowKilometresShown = false;
  bool FMovingCursor = false;
};
// Calculate and CheckOdometer read the cells through the constants of TCarActualExpensesTable, so
// the order of the columns here has to match those constants.
QIVO_REGISTER_KIT_SCREEN(TQ21_07, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("D1"),
                             .help = 267,
                             .texts = {"<T1>METHOD 3 – One-third of actual expenses<T0>",
                                       "Enter each car, its business kilometres, its total expenses, its odometer "
                                       "readings and the days you owned or leased it in the year."},
                             .table = TKitTable{.field = TCarActualExpensesTable::Layout.field,
                                                .columns = {kDescription, "Business\rkm|2|1|6|0|F|F|0|F||||-1|0|T|F|F|",
                                                            "Total\rexpense|2|1|6|0|F|F|0|F||||-1|0|F|F|F|",
                                                            "Odometer\rstart|2|1|6|0|F|F|0|F||||-1|0|T|F|F|",
                                                            "Odometer\rend|2|1|6|0|F|F|0|F||||-1|0|T|F|F|",
                                                            "No. of\rdays|2|1|3|0|F|F|0|F|0|365||-1|0|T|F|F|"},
                                                .widths = {180, 70, 75, 75, 75, 60},
                                                .rows = 5,
                                                .titleLines = 2},
                             .notes = {kClaimNote,
                                       "<s1>Describe the car.<s2>Business kilometres travelled in the car.<s3>All "
                                       "the car's expenses in the year.<s4>The odometer reading when the year (or "
                                       "your ownership) began.<s5>The odometer reading when it ended.<s6>The days "
                                       "you owned or leased the car in the year."},
                         });

// 3609: the logbook method: each car's expenses times its business-use percentage.
class TQ21_09 : public TCarMethodScreen {
 public:
  TQ21_09(const TKitDeclaration& d, QWidget* owner) : TCarMethodScreen(d, owner, 3) {}

 protected:
  // Works in whole units to keep fractions of a cent exact until the end. Expenses of 8000 at
  // 62.5% are 80000000 * 625000 units; dividing by 1000000 gives 50000000 units, which is 5000
  // dollars. The division comes after the loop, so cars do not each lose a remainder, and the wide
  // type leaves room for the sum of the products.
  double Calculate() override {
    __int128 units = 0;  // expense units times percentage units
    for (const TTableRow& row : Table()->View())
      units += static_cast<__int128>(NumberCellUnits(row.Text(TCarLogbookTable::TotalExpenses)).Units()) *
               NumberCellUnits(row.Text(TCarLogbookTable::BusinessUsePercentage)).Units();
    // units / (100 % x 10000 units a dollar) are units of the claim.
    return RoundEven(static_cast<double>(units / (100 * UNITS_PER_DOLLAR)) / UNITS_PER_DOLLAR);
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ21_09, TKitKind::Table,
    {
        .caption = ItemScreenCaption("D1"),
        .help = 268,
        .texts = {"<T1>METHOD 4 – Logbook<T0>",
                  "Enter each car, its total expenses and the business-use percentage your "
                  "logbook shows."},
        .table = TKitTable{.field = TCarLogbookTable::Layout.field,
                           .columns = {kDescription, "Total\rexpenses|2|1|6|0|F|F|0|F|0|999999||-1|0|F|F|F|",
                                       "Business\ruse percentage|2|1|6|0|F|F|2|F|0|100||-1|0|T|F|F|"},
                           .widths = {220, 90, 110},
                           .rows = 5,
                           .titleLines = 2},
        .notes = {kClaimNote,
                  "<s1>Describe the car.<s2>All the car's expenses in the year.<s3>The "
                  "business-use percentage worked out from your logbook."},
    });

// ---- information screens -------------------------------------------------------------------------

QIVO_KIT_SCREEN(TInfoScreen, TQ21_04,
                {.caption = ItemScreenCaption("D1"),
                 .help = 266,
                 .texts = {"<T1>METHOD 2 – 12% of original value<T0>",
                           "You can use this method only for a car that travelled more than 5000 business "
                           "kilometres in the year (or would have, had you owned or leased it all year).",
                           "The claim is 12% of the car's cost, at most 12% of <@D1MaxCostPrice>, "
                           "reduced for the days of the year you did not own or lease it. You do not need "
                           "written evidence of your expenses."}});
QIVO_KIT_SCREEN(TInfoScreen, TQ21_06,
                {.caption = ItemScreenCaption("D1"),
                 .help = 267,
                 .texts = {"<T1>METHOD 3 – One-third of actual expenses<T0>",
                           "You can use this method only for a car that travelled more than 5000 business "
                           "kilometres in the year (or would have, had you owned or leased it all year).",
                           "The claim is one-third of each expense of the car. You need written evidence "
                           "of your fuel and oil costs or of the odometer readings, and of every other "
                           "expense."}});
QIVO_KIT_SCREEN(TInfoScreen, TQ21_08,
                {.caption = ItemScreenCaption("D1"),
                 .help = 268,
                 .texts = {"<T1>METHOD 4 – Logbook<T0>",
                           "The claim is the business-use percentage of each expense of the car. You need "
                           "a logbook kept for at least 12 continuous weeks, the odometer readings of the "
                           "year and written evidence of every expense."}});

// ---- the balancing adjustment ----------------------------------------------------------------------

void NoBalancingAdjustment(TKitScreen&) {
  // Shared by the No answers of both questions. The amounts are cleared before the totals are
  // worked out, because the other-income totals take the adjustment and would otherwise keep the
  // old one.
  ClearField(562);
  ClearField(563);
  CalcCarExpenseTotal();
  SetPositionToScreen(3701);
}
QIVO_KIT_SCREEN(TYesNoScreen, TQ21_10,
                {.caption = ItemScreenCaption("D1"),
                 .help = 153,
                 .texts = {"<T1>Was your car sold, disposed of, stolen or destroyed?<T0>"},
                 .onNo = NoBalancingAdjustment});
// A No here ends the item just as a No to the question before it does, so amounts entered on an
// earlier pass do not survive either answer.
QIVO_KIT_SCREEN(TYesNoScreen, TQ21_11,
                {.caption = ItemScreenCaption("D1"),
                 .help = 153,
                 .texts = {"<T1>Do you have a balancing adjustment?<T0>"},
                 .onNo = NoBalancingAdjustment});

// Takes the adjustment as two separate amounts, 562 for a deduction and 563 for income, and then
// leaves the item for 3701 whatever was entered.
class TQ21_12 : public TDeductionScreen {
 public:
  TQ21_12(const TKitDeclaration& d, QWidget* owner) : TDeductionScreen(d, owner) {
    for (int f : {562, 563}) {
      EditFor(f)->setMaxLength(8);
      EditFor(f)->setObjectName(f == 562 ? QStringLiteral("TaxEdit1") : QStringLiteral("TaxEdit2"));
    }
  }

 protected:
  void Store() override {
    // The typed amounts have to reach fields 562 and 563 first; otherwise the totals would be
    // worked out from what was stored before this visit.
    Frame().SaveScreenFields();
    CalcCarExpenseTotal();
  }
  void Route() override { SetPositionToScreen(3701); }
};
QIVO_REGISTER_KIT_SCREEN(TQ21_12, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("D1"),
                             .help = 153,
                             .texts = {"<T1>As you have a balancing adjustment, you may be entitled to a deduction or "
                                       "you may have to include income on your tax return.<T0>",
                                       "Enter a loss as a deduction and a profit as income."},
                             .controls = {Amount(562, "Deduction"), Amount(563, "Income")},
                         });

}  // namespace
