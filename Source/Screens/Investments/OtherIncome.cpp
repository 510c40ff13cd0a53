// Item 22 (bonuses from life insurance companies and friendly societies, page 25) and item 24
// (other income, page 26): special professional income, the question, the category selection
// (field 552 holds the categories as bits) and one table per category. Every step of item 24
// recomputes the item's totals.

#include "AppMessages.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "FormatSettings.h"
#include "ItemTotals.h"
#include "JumpSetters.h"
#include "Money.h"
#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <utility>

namespace {

using B = TLifeInsuranceBonusesTable;
using L = TLumpSumsInArrearsTable;
using O = TOtherCategory1Table;
using C2 = TOtherCategory2Table;

// Screen numbers are the page followed by a two-digit sub-screen, so 3001 is the first screen of
// page 30. Both ways out of item 22, the No answer and Next on the table, end here.
void GoToPage30() { SetPositionToScreen(3001); }

// ---- item 22 --------------------------------------------------------------------------------------

QIVO_KIT_SCREEN(
    TYesNoScreen, TQ18_01,
    {
        .caption = ItemScreenCaption("22"),
        .help = 147,
        .texts = {"<T1>Did you receive a bonus because your life insurance policy or friendly society insurance bond "
                  "matured, was partly or fully surrendered, terminated or forfeited?<T0>",
                  "Do not show here bonuses from policies started before 28 August 1982, policies that matured on the "
                  "death of the insured, policies surrendered because of accident, illness, disability or severe "
                  "financial hardship, retirement savings accounts, or bonuses on friendly society income bonds "
                  "(show these at item 24)."},
        .deletion = {428, 429, 431, 540, 200, 201},
        .onNo = DeleteItemThen([](TKitScreen&) { GoToPage30(); }),
    });

// TableEdited keeps the rows consistent while the user types, and StoreDerivedFields turns the two
// column totals into the fields of the return. NextClicked runs the latter itself, because it
// needs the fresh totals before it leaves.
class TQ18_02 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // A row holds an amount of one kind, and only with a description.
  void TableEdited(int col, int row) override {
    TXGrid* g = Table();
    // An amount typed into a row without a description is wiped at once; the description has to
    // come first.
    if (col != B::Description && g->Cells(B::Description, row).trimmed().isEmpty()) g->SetCells(col, row, QString());
    // The Amount column has precedence. With 500 there, a 200 typed under friendly societies is
    // erased; to change the kind of bonus the user empties Amount first.
    if (!g->Cells(B::Amount, row).trimmed().isEmpty())
      g->SetCells(B::FriendlySociety, row, QString());
    else if (!g->Cells(B::FriendlySociety, row).trimmed().isEmpty())
      g->SetCells(B::Amount, row, QString());
  }
  void StoreDerivedFields() override {
    const double life = Table()->ColumnTotal(B::Amount), friendly = Table()->ColumnTotal(B::FriendlySociety);
    SetFieldVal(428, life);
    SetFieldVal(431, friendly);
    // Added in whole money units rather than as doubles, so the sum carries no rounding error.
    SetFieldVal(200, FromUnits(ToUnits(life) + ToUnits(friendly)));
    const bool l = life > 0, f = friendly > 0;
    // C stands for bonuses of both kinds, A for the Amount column alone, F for friendly societies
    // alone, and the text is empty without any. Totals of 500 and 200 store 700 in field 200 and C
    // in 201.
    SetFieldStr(201, l && f ? QStringLiteral("C") : l ? QStringLiteral("A") : f ? QStringLiteral("F") : QString());
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    // Must precede the test below, which reads the 428 and 431 written here; otherwise it would
    // judge by the totals of an earlier save.
    StoreDerivedFields();
    if (GetFieldVal(428) <= 0 && GetFieldVal(431) <= 0) ClearField(540);
    GoToPage30();
  }
};
// The column strings stand in the order of the column constants used by the class, with one width
// for each. Moving a column here without changing the layout would make the edits and totals act
// on the wrong cells.
QIVO_REGISTER_KIT_SCREEN(
    TQ18_02, TKitKind::Table,
    {
        .caption = ItemScreenCaption("22"),
        .help = 147,
        .texts = {"<T1>Enter each bonus you received.<T0>"},
        .table = TKitTable{.field = B::Layout.field,
                           .columns = {"Description|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                       "Amount|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                       "Bonuses from\rFriendly Societies|2|1|8|0|T|F||F||||-1|0|F|F|F|"},
                           .widths = {300, 120, 150},
                           .titleLines = 2,
                           .totals = true},
    });

// ---- item 24: special professional income ------------------------------------------------------------

QIVO_KIT_SCREEN(
    TYesNoScreen, TQ19_05,
    {
        .caption = ItemScreenCaption("24sp"),
        .help = 774,
        .texts = {"<T1>Did you receive income from activities as a special professional?<T0>",
                  "Special professionals are authors of literary, dramatic, musical or artistic works, inventors, "
                  "performing artists, production associates and active sportspersons."},
        .deletion = {412, 413, 414, 415, 543},
        .onNo =
            [](TKitScreen& s) {
              // Deletes the fields declared just above, then recomputes the totals without them,
              // and steps over the entry screen that a Yes would have opened.
              DeleteItemData(s.Spec().deletion, true);
              CalcOtherIncomeTotals();
              MoveSubScreenBy(2);
            },
    });

// The two results are recomputed from the edits when the screen appears and on key releases, so
// the labels, field 543 and the item totals follow the typing.
class TQ19_06 : public TKitScreen {
 public:
  TQ19_06(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // A value stored under another type is dropped before the field becomes a currency field, so
    // old content is not read as an amount. On later visits the type already matches and the
    // amount is kept.
    if (GetFieldType(412) != dtCurrency) {
      ClearField(412);
      SetFieldType(412, dtCurrency);
    }
    for (int f : {412, 413, 414, 415}) EditFor(f)->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // By the time a key is released the edit has taken in the character, so the new text is what
    // gets read. The event then goes on to the edit as usual.
    if (event->type() == QEvent::KeyRelease) Recalculate();
    return TKitScreen::eventFilter(watched, event);
  }
  void Shown() override { Recalculate(); }

 private:
  // Deductions typed as zero count as none.
  int64_t Units(int field) const {
    // Rounded to whole units so that the sums below are exact.
    const int64_t u = RoundToInt(EditFor(field)->NumValue() * UNITS_PER_DOLLAR);
    // A typed zero is held as a small marker value that tells it from a blank; left in, it would
    // shift the results.
    return u == ENTERED_ZERO_UNITS.Units() ? 0 : u;
  }
  void Recalculate() {
    const int64_t a = Units(412), b = Units(413), c = Units(414), d = Units(415);
    // Never below zero: deductions greater than the income give a taxable amount of 0, not a loss.
    const int64_t taxable = std::max<int64_t>(0, a - b);
    // Uses the unfloored difference of A and B. With A 100, B 400, C 2000 and D 500 the taxable
    // amount is 0, but averaging is 2000 - 300 - 500 = 1200.
    const int64_t averaging = std::max<int64_t>(0, c + (a - b) - d);
    SetFieldVal(543, FromUnits(taxable));
    SetFieldStr(204, QStringLiteral("Eligible Income"));
    Named<QLabel>("TaxableIncomeLabel")->setText(FormatMoney(FromUnits(taxable), 0));
    Named<QLabel>("AveragingIncomeLabel")->setText(FormatMoney(FromUnits(averaging), 0));
    // Last, after 543 has been stored, so that the item totals are computed with the new amount.
    CalcOtherIncomeTotals();
  }
};
// The two display lines belong to no field and are found by their names alone. Recalculate uses
// the result without a test, so a name changed here must be changed there too.
QIVO_REGISTER_KIT_SCREEN(
    TQ19_06, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("24sp"),
        .help = 774,
        .texts = {"<T1>Enter your income from special professional activities and the deductions relating to it.<T0>"},
        .controls =
            {Amount(412, "A Income from special professional activities not already shown"),
             Amount(413, "B Deductions relating to that income"),
             Amount(414, "C Special professional income already shown at earlier questions"),
             Amount(415, "D Deductions relating to that income"),
             FieldDisplay(0, "Amount of professional taxable income:").Named("TaxableIncomeLabel"),
             FieldDisplay(0, "Taxable professional income for income averaging:").Named("AveragingIncomeLabel")},
    });

// ---- item 24: other income ------------------------------------------------------------------------------

QIVO_KIT_SCREEN(
    TYesNoScreen, TQ19_01,
    {
        .caption = ItemScreenCaption("24oi"),
        .help = 927,
        .texts = {"<T1>Did you receive any other income?<T0>",
                  "Other income includes amounts released under a release authority above the excess contributions "
                  "tax, lump sums in arrears (except those of super income streams), jury attendance fees, foreign "
                  "exchange gains, royalties, bonuses from friendly society income bonds, taxable scholarships and "
                  "educational awards, lottery and game-show prizes, reimbursed tax-related or election expenses, "
                  "assessable balancing adjustments, income protection payments not shown at items 1 or 2, "
                  "infrastructure-borrowing and land-transport interest, gains on traditional securities, local "
                  "government council allowances, other taxable government payments not shown at items 5 or 6 and "
                  "work-in-progress amounts."},
        .deletion = {206, 447, 448, 542, 552, 846, 847, 848, 849, 850, 851, 852, 2058, 2059, 2060, 2052, 2606, 2841},
        .onNo = Then(DeleteItemThen(nullptr),
                     [](TKitScreen&) {
                       // Runs after the deletion step, so that the totals no longer contain the
                       // deleted amounts when the page is left.
                       CalcOtherIncomeTotals();
                       MoveToNextPage();
                     }),
    });

// The categories of other income: bit, table screen (sub-screen), fields and the table screen's
// class.
struct TCategory {
  // The value of this category in field 552. The bits 1, 2, 4 and 8 go with sub-screens 6 to 9 in
  // order, and MoveToNextCategory calculates with that relation.
  int bit;
  const char* box;  // its tick box (none for bit 4)
  int subScreen;
  // Cleared together when the category is dropped: the table itself and the totals derived from
  // it.
  std::vector<int> fields;
  // Also the key under which the table is marked for review; null where there is no such screen.
  const char* screen;
};
const std::vector<TCategory>& Categories() {
  // Built at the first call and then shared. The order matters, because Next on the selection
  // screen opens the first ticked entry.
  static const std::vector<TCategory> list = {
      {1, "category1LSPACheckBox", 6, {447, 848, 849}, "TQ19_04"},
      {2, "category1OtherCheckBox", 7, {448, 852}, "TQ19_08"},
      {4, nullptr, 8, {846, 850, 851}, nullptr},
      {8, "category2CheckBox", 9, {847, 542, 2058, 2059, 2060}, "TQ19_10"},
  };
  return list;
}

void DeleteCategory(const TCategory& c) {
  for (int f : c.fields) ClearField(f);
  // Without this the selection screen would tick the box again at its next showing, since a
  // pending review of the table counts as ticked there.
  if (c.screen) MarkReviewed(QLatin1String(c.screen));
}

// After the table screen of sub-screen s: the next ticked category, else the next page.
void MoveToNextCategory(int s) {
  // The shift drops the current category and those before it. With 1 and 8 ticked, 552 is 9; after
  // sub-screen 6 it is shifted by one and gives 4.
  const int remaining = int(GetFieldVal(552)) >> (s - 5);
  if (remaining == 0) {
    MoveToNextPage();
    return;
  }
  // Finds the lowest bit left, counted from 1; it ends because remaining is not zero. For the 4 of
  // the example the position is 3, and 6 + 3 leads to sub-screen 9, category 2.
  int position = 1;
  while (!(remaining & (1 << (position - 1)))) ++position;
  SetSubScreen(s + position);
  // Sub-screen 8 belongs to bit 4, which has neither tick box nor table class in the list, so the
  // page is left instead of stopping there.
  if (CurrentSubScreen == 8) MoveToNextPage();
}

// The boxes are set from field 552 and the pending reviews, and written back to 552 on leaving.
// Data goes in two places: at once when the user confirms an untick, or at Next for the categories
// left without a tick.
class TQ19_02 : public TKitScreen {
 public:
  TQ19_02(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // The clicked signal comes from the user's clicks, not from setChecked, so ticking boxes in
    // Shown or restoring one in Clicked asks no question. The category is captured by value, so
    // the handler does not depend on the loop variable.
    for (const TCategory& c : Categories())
      if (c.box) connect(Named<QCheckBox>(c.box), &QCheckBox::clicked, this, [this, c](bool on) { Clicked(c, on); });
  }

 protected:
  void Shown() override {
    int bits = int(GetFieldVal(552));
    // A category is also ticked when its flag field is set or its table awaits review, so the user
    // is led to it. With 552 at 1 and TQ19_10 to be reviewed, the bits become 9 and two boxes are
    // ticked.
    if (FieldChecked(2381) || NeedsReview(QStringLiteral("TQ19_08"))) bits |= 2;
    if (FieldChecked(2447) || NeedsReview(QStringLiteral("TQ19_10"))) bits |= 8;
    if (FieldChecked(2446) || NeedsReview(QStringLiteral("TQ19_04"))) bits |= 1;
    // Bit 4 has no box and is passed over here, as it is in TickedBits.
    for (const TCategory& c : Categories())
      if (c.box) Named<QCheckBox>(c.box)->setChecked(bits & c.bit);
    // Gathered for display and stored nowhere. Of the worksheets of kind 5 the first is read,
    // while those of kind 16 are all added up.
    double elsewhere = GetFieldVal(563, true) + GetFieldVal(549, true);
    if (HasWorksheets(5)) elsewhere += GetWorksheetFieldVal(5, 0, 727);
    for (int i = 0; i < GetWorksheetCount(16); ++i)
      elsewhere += GetWorksheetFieldVal(16, i, 718) + GetWorksheetFieldVal(16, i, 719);
    Named<QLabel>("ElsewhereLabel")->setText(FormatMoney(elsewhere, 0));
  }
  void NextClicked() override {
    const int bits = TickedBits();
    // Stored before any move, because MoveToNextCategory reads 552 to find the tables still to
    // come.
    SetFieldVal(552, bits);
    for (const TCategory& c : Categories())
      if (!(bits & c.bit)) DeleteCategory(c);
    // After the deletions, so that income of the dropped categories leaves the totals.
    CalcOtherIncomeTotals();
    SetFieldUnchecked(2606);
    if (bits == 0) {
      ShowInformation(
          QStringLiteral("A category type has not been selected.  If you did not have other\r\nincome, "
                         "click ‘Back’ then answer no to the question."));
      // The user stays: the move away is made and the check refuses it, so that the frame keeps
      // this screen as it is.
      FNoneTicked = true;
      MoveToNextPage();
      return;
    }
    for (const TCategory& c : Categories())
      if (bits & c.bit) {
        // Opens the first ticked category; the Next of that table then goes on to the others by
        // way of MoveToNextCategory.
        SetSubScreen(c.subScreen);
        return;
      }
  }
  // The boxes are bound to no field: their state is kept only in 552, which every route off the
  // screen (Next, Back, the navigator, a save, the close box) stores. Only Next drops the data of
  // the categories left unticked.
  void StoreDerivedFields() override {
    SetFieldVal(552, TickedBits());
    SetFieldUnchecked(2606);
  }
  // Resets the flag while reading it, so one empty selection refuses one move and the next attempt
  // is judged afresh.
  bool CheckValid() override { return !std::exchange(FNoneTicked, false); }

 private:
  bool FNoneTicked = false;
  int TickedBits() const {
    int bits = 0;
    // Categories without a box contribute nothing, so the value stored from here is made up of 1,
    // 2 and 8.
    for (const TCategory& c : Categories())
      if (c.box && Named<QCheckBox>(c.box)->isChecked()) bits |= c.bit;
    return bits;
  }
  // Unticking a category that holds data asks before the data goes.
  void Clicked(const TCategory& c, bool on) {
    // Ticking a box never loses data, so the rest concerns unticking.
    if (on) return;
    const bool mayAsk = (c.bit == 8 && IsField2278Filled()) || !NeedsReview(QStringLiteral("TQ19_05"));
    bool data = false;
    for (int f : c.bit == 1   ? std::vector<int>{447, 848, 849}
                 : c.bit == 2 ? std::vector<int>{448, 852}
                              : std::vector<int>{847, 542})
      if (!FieldEmpty(f)) data = true;
    // The box stays unticked and any data stays for the moment; it is dropped when the user
    // presses Next, or kept if the box is ticked again first.
    if (!mayAsk || !data) return;
    const QString what =
        c.bit == 8 ? QStringLiteral("Category 2 payment data") : QStringLiteral("Category 1 payment data");
    if (AppMessageDlg(QStringLiteral("Unticking this check box will result in %1 being deleted.\rAre you sure you want "
                                     "to delete this income?")
                          .arg(what),
                      0, mbYesNo) != mrYes) {
      // The user declined, so the tick comes back to match the data that is still there. This does
      // not raise clicked and so does not ask again.
      Named<QCheckBox>(c.box)->setChecked(true);
      return;
    }
    // Goes before the review test, because it also marks the category's own table as reviewed.
    DeleteCategory(c);
    // This screen counts as reviewed once none of the three tables is waiting for review.
    if (!NeedsReview(QStringLiteral("TQ19_04")) && !NeedsReview(QStringLiteral("TQ19_08")) &&
        !NeedsReview(QStringLiteral("TQ19_10")))
      MarkReviewed(GetScreenName());
  }
};
// The box names must match those in Categories(), since the constructor connects to them by name
// without testing the result. The boxes are bound to field 0, so the class itself loads and stores
// their state.
QIVO_REGISTER_KIT_SCREEN(
    TQ19_02, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("24oi"),
        // The categories' texts wrap in a wide caption column, each box beside its text.
        .captionWidth = 560,
        .help = 372,
        .texts = {"<T1>Select each category of other income you received.<T0>"},
        .controls = {Check(0,
                           "Category 1: all lump sum payments in arrears (LSPAs) except those relating to "
                           "superannuation income streams")
                         .Named("category1LSPACheckBox"),
                     Check(0,
                           "Category 1: jury attendance fees, foreign exchange gains, investment-related lottery and "
                           "game-show prizes, reimbursed tax-related or election expenses, assessable balancing "
                           "adjustments, gains on traditional securities (section 26BB of the Income Tax Assessment "
                           "Act 1936), work-in-progress amounts (section 15-50 of the Income Tax Assessment Act 1997)")
                         .Named("category1OtherCheckBox"),
                     Check(0, "Category 2: any other income not described in category 1").Named("category2CheckBox"),
                     FieldDisplay(0, "Category 1 income that you entered elsewhere").Named("ElsewhereLabel")},
    });

const char* const kPrefilledNotice =
    "If you have any questions about the pre-filled data, refer to your payment summary or contact your payer. If you "
    "have received an amended payment summary for <@IncomeYear>, you should update the data in the table above to "
    "show the correct details.";

// 2606: lump sums in arrears.
class TQ19_04 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // The warning about too much tax withheld can be given once more on a new visit.
  void Shown() override { FWarned = false; }
  void TableEdited(int col, int row) override {
    TXGrid* g = Table();
    // Cells typed into a row without a description are emptied again.
    if (col != L::Description && g->Cells(L::Description, row).trimmed().isEmpty()) g->SetCells(col, row, QString());
    // Tax withheld means nothing without a payment, so clearing the amount clears it too.
    if (g->Cells(L::Amount, row).trimmed().isEmpty()) g->SetCells(L::TaxWithheld, row, QString());
  }
  bool CheckValid() override {
    TXGrid* g = Table();
    // Done before the rows are examined, so that the checks below see the table after incomplete
    // rows have been dealt with.
    DeleteRowsMissingLeadingCells(g, L::Description, L::TaxWithheld);
    // Going back is not held up by faults in single rows; the test for the additional information
    // below applies in both directions.
    if (!Frame().MovingBack())
      for (const TTableRow& row : g->View()) {
        // Zero has to be typed explicitly: an amount of 1000 with a blank cell is refused, with a
        // 0 beside it the row passes.
        if (row.Filled(L::Amount) && row.Blank(L::TaxWithheld)) {
          return Refuse(QStringLiteral("You have entered an amount in the 'Payment amount' column but you have not "
                                       "entered an \ramount of tax withheld. Enter the amount of tax withheld shown on "
                                       "your payment summary.\rIf no tax was withheld, enter zero in the tax withheld "
                                       "column."),
                        nullptr, mtError);
        }
        // A warning rather than a rule. Tax of 1200 on a payment of 1000 is refused once, and the
        // flag lets the same figures pass at the next attempt, since the payment summary may
        // really say so.
        if (row.Units(L::TaxWithheld) > row.Units(L::Amount) && !FWarned) {
          FWarned = true;
          return Refuse(QStringLiteral("The amount you entered at 'Tax withheld' exceeds the amount of income shown.\r"
                                       "Please check your payment summary to ensure that you have entered the correct "
                                       "amounts, or\rcheck the amounts with the payer."),
                        nullptr, mtError);
        }
      }
    // From a total of one dollar the years must be given in field 926. A list that is absent and
    // one that is empty both count as not completed.
    if (g->View().ColumnSum(L::Amount) >= ToUnits(1)) {
      const QStringList* info = GetFieldLst(926);
      if (!info || info->isEmpty()) {
        return Refuse(
            QStringLiteral("Additional information schedule must be completed. Select ‘Tools’ in the Menu bar "
                           "and then choose 'Additional information' and enter the years involved and, for "
                           "each year, the amount that accrued."),
            nullptr, mtError);
      }
    }
    return TKitScreen::CheckValid();
  }
  void StoreDerivedFields() override {
    // Row 0 is the heading, so the first entry is row 1. With its description blank, field 202
    // keeps the text it had.
    if (Table()->RowCount() > 1 && !Table()->Cells(L::Description, 1).trimmed().isEmpty())
      SetFieldStr(202, Table()->Cells(L::Description, 1));
    // Both totals are stored before the item is recalculated, so that it works with this table's
    // current figures.
    SetFieldVal(848, Table()->ColumnTotal(L::TaxWithheld));
    SetFieldVal(849, Table()->ColumnTotal(L::Amount));
    CalcOtherIncomeTotals();
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    // The selection screen is finished with when neither of the other two tables is awaiting
    // review; this table has just been marked itself.
    if (!NeedsReview(QStringLiteral("TQ19_08")) && !NeedsReview(QStringLiteral("TQ19_10")))
      MarkReviewed(QStringLiteral("TQ19_02"));
    // The totals are brought up to date before the move to the next ticked category or page.
    StoreDerivedFields();
    MoveToNextCategory(CurrentSubScreen);
  }

 private:
  bool FWarned = false;
};
// Columns and widths are matched by position, seven of each, and must follow the constants of L; a
// width of 0 keeps a column out of sight while its data stays in the row. The key, flag, source
// and selection columns are named for the kit by the same constants.
QIVO_REGISTER_KIT_SCREEN(
    TQ19_04, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("24oi"),
        .help = 372,
        .texts = {"<T1>Enter each lump sum payment in arrears.<T0>",
                  "Enter the years involved and the amounts that accrued through Tools > Additional information. Show "
                  "tax withheld in whole dollars."},
        .table = TKitTable{.field = L::Layout.field,
                           .columns = {"Description\r(Sent to the ZRV)|2|0|36|0|F|F|0|||||-1|0|F|F|T|",
                                       "Payment\ramount|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                       "Tax\rwithheld|2|1|11|0|F|F||F|0|99999999||-1|0|F|F|F|",
                                       "Down-\rloaded|0|0|1|0|T|F|0|||||-1|0|F|F|F|",
                                       "Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|", "ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|",
                                       "Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|"},
                           .widths = {300, 110, 110, 0, 100, 0, 60},
                           .rows = 8,
                           .titleLines = 2,
                           .totals = true,
                           .selectColumn = L::SelectToDelete,
                           .keyColumn = L::Description,
                           .flagColumn = L::Downloaded,
                           .sourceColumn = L::Source,
                           .prefilledNotice = kPrefilledNotice},
    });

// 2607: other category 1 income.
class TQ19_08 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void TableEdited(int col, int row) override {
    // The amount waits for a description here as well; without one the cell just edited is
    // emptied.
    if (col != O::Description && Table()->Cells(O::Description, row).trimmed().isEmpty())
      Table()->SetCells(col, row, QString());
  }
  void StoreDerivedFields() override {
    // Skips the heading row and writes field 202 when the first entry has a description, leaving
    // it untouched otherwise.
    if (Table()->RowCount() > 1 && !Table()->Cells(O::Description, 1).trimmed().isEmpty())
      SetFieldStr(202, Table()->Cells(O::Description, 1));
    SetFieldVal(852, Table()->ColumnTotal(O::Amount));
    CalcOtherIncomeTotals();
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    // Stores the total and refreshes the item before MoveToNextCategory can leave the page.
    StoreDerivedFields();
    MoveToNextCategory(CurrentSubScreen);
  }
};
// Title3 has width 0, so the user sees two columns, but it still takes up a position and must stay
// in the list.
QIVO_REGISTER_KIT_SCREEN(
    TQ19_08, TKitKind::Table,
    {
        .caption = ItemScreenCaption("24oi"),
        .help = 372,
        .texts = {"<T1>Enter each amount of other category 1 income.<T0>"},
        .table = TKitTable{.field = O::Layout.field,
                           .columns = {"Description\r(Sent to the ZRV)|2|0|36|0|F|F|0|||||-1|0|F|F|T|",
                                       "Amount|2|1|8|0|F|F||F||||-1|0|F|F|F|", "Title3|2|0|30|0|T|F|0|||||-1|0|F|F|F|"},
                           .widths = {320, 120, 0},
                           .rows = 8,
                           .titleLines = 2,
                           .totals = true},
    });

// 2609: category 2 income.
class TQ19_10 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    TTextLbl* help = NoteLabel(0);
    // The help covers the first three columns and disappears for those after Amount. Its sections
    // count from 1 and columns from 0, so Income type, column 1, shows section 2.
    help->setVisible(col <= C2::Amount);
    if (col <= C2::Amount) help->SetCurrentSection(col + 1);
  }
  bool CheckValid() override {
    TXGrid* g = Table();
    DeleteRowsMissingLeadingCells(g, C2::Description, C2::Amount);
    // Indexed by column number, so the order must be that of the columns up to Amount.
    static const char* const names[] = {"Description", "Income Type", "Amount"};
    // Starts at 1 to leave out the heading row.
    for (int r = 1; r < g->RowCount(); ++r) {
      int firstBlank = -1, firstFilled = -1;
      // Empty and complete rows pass, and so do rows whose first gap lies after Amount. A row with
      // a description and 500 but no type has its first blank at column 1 and is refused with
      // "Income Type is required".
      if (!RowIsPartlyFilled(g, r, firstBlank, firstFilled) || firstBlank > C2::Amount) continue;
      return Refuse(QLatin1String(names[firstBlank]) + QStringLiteral(" is required when entering category 2 income."),
                    g, firstBlank, r);
    }
    return TKitScreen::CheckValid();
  }
  void StoreDerivedFields() override {
    if (Table()->RowCount() > 1 && !Table()->Cells(C2::Description, 1).trimmed().isEmpty())
      SetFieldStr(204, Table()->Cells(C2::Description, 1));
    // Field 542 takes the total of all types, while 2841 below takes type O alone. Rows of O 300,
    // S 200 and O 50 give 550 and 350.
    SetFieldVal(542, Table()->ColumnTotal(C2::Amount));
    // Summed in whole money units and converted once at the end, so that no rounding builds up
    // over the rows.
    TMoneyUnits other = 0;
    for (const TTableRow& row : Table()->View())
      if (row.Text(C2::IncomeType).trimmed() == QLatin1String("O")) other += row.Units(C2::Amount);
    SetFieldVal(2841, FromUnits(other));
    // Last, so that the item totals are computed from the three fields just written.
    CalcOtherIncomeTotals();
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    if (!NeedsReview(QStringLiteral("TQ19_08"))) MarkReviewed(QStringLiteral("TQ19_02"));
    // Must run before the move, as the following screen or page may already show the item's
    // totals.
    StoreDerivedFields();
    MoveToNextCategory(CurrentSubScreen);
  }
};
// The letters offered for the income type are data: StoreDerivedFields picks out the rows marked
// O, so that code cannot change here alone. The note needs its three sections in column order,
// because TableCellEntered selects them by column number.
QIVO_REGISTER_KIT_SCREEN(
    TQ19_10, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("24oi"),
        .help = 372,
        .texts = {"<T1>Enter each amount of category 2 income.<T0>"},
        .table = TKitTable{.field = C2::Layout.field,
                           .columns = {"Description\r(Sent to the ZRV)|2|0|36|0|F|F|0|||||-1|0|F|F|T|",
                                       "Income\rtype|2|0|1|0|F|F|0||||3|1|3|S - Income protection, sickness and "
                                       "accident policy payments|A - Allowances or payments received as a member of "
                                       "a local government council|O - Other income|F|F|F|",
                                       "Amount|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|",
                                       "Down-\rloaded|0|0|1|0|T|F|0|||||-1|0|F|F|F|",
                                       "Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|"},
                           .widths = {300, 80, 110, 0, 100},
                           .rows = 8,
                           .titleLines = 2,
                           .totals = true,
                           .keyColumn = C2::Description,
                           .flagColumn = C2::Downloaded,
                           .sourceColumn = C2::Source,
                           .prefilledNotice = kPrefilledNotice},
        .notes = {"<s1>Describe the income.<s2>Choose the type of income: S income protection, sickness and accident "
                  "policy payments; A allowances or payments as a member of a local government council; O other "
                  "income.<s3>Show the amount in whole dollars."},
    });

}  // namespace
