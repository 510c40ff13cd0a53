// The project pools: capital expenditure directly connected with a project, written off over the
// project's life. One worksheet a project; the same screens serve the business pools of item 15
// (PP, kind 602, screens 1734-1738; NPP, kind 605, screens 1739-1743) and deduction D14 (kind 16,
// screens 4901-4905).

#include "BusinessScreens.h"
#include "CalcFields.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "Money.h"
#include "ProgramIdentity.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QDate>
#include <cmath>

namespace {

using E = TProjectCostElementsTable;
// Worksheet kind of the D14 pool. PoolKind returns it for page 49, and the D14 question stores it
// in SelectedWorksheetKind.
constexpr int kD14Kind = 16;

// The pool of the screen shown: by its page and sub-screen.
int PoolKind() {
  // Page 49 decides before the sub-screen is looked at; on another page sub-screens 39 to 43 give
  // 605 and the rest give 602. The result follows the current position, so a handler that needs
  // the kind must ask for it before it moves to another screen.
  if (CurrentPage == 49) return kD14Kind;
  return CurrentSubScreen >= 39 && CurrentSubScreen <= 43 ? 605 : 602;
}
// The screen that ends a chain: the screen that opened it, else the forestry item.
void EndChain() { SetPositionToScreen(ReturnScreenNumber > 0 ? ReturnScreenNumber : 5901); }

// Blank or unreadable text gives an invalid QDate, which compares as earlier than any valid date.
// Callers therefore test isValid() wherever an unreadable date must not pass for an early one.
QDate ParseDate(const QString& text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// The caption and help of the pool's screens.
void SetPoolCaption(TKitScreen& screen) {
  // The declarations below carry the item 15 caption and help, so the constructors of the shared
  // screens call this to put in those of D14 when page 49 shows them.
  const bool d14 = PoolKind() == kD14Kind;
  screen.setWindowTitle(QString::fromUtf8(d14 ? ItemScreenCaption("D14") : ItemScreenCaption("15")));
  screen.HelpContext = d14 ? 59 : 151;
}

QIVO_KIT_SCREEN(TYesNoScreen, TQPPD_01,
                {
                    .caption = ItemScreenCaption("D14"),
                    .help = 59,
                    .texts = {"<T1>Did you have a capital expenditure directly connected "
                              "with a project?<T0>"},
                    .onYes =
                        [](TKitScreen&) {
                          // With the return screen reset to 0, EndChain later leads to 5901 and
                          // not to a screen left over from an earlier visit. ReopenWorksheet is
                          // cleared so that 4902 starts a new project.
                          ReturnScreenNumber = 0;
                          SelectedWorksheetKind = kD14Kind;
                          ReopenWorksheet = false;
                          SetPositionToScreen(4902);
                        },
                    .onNo =
                        [](TKitScreen&) {
                          // The question counts as reviewed only when DeleteItemData reports that
                          // the data went. The move to 5901 follows in both cases.
                          if (DeleteItemData({767, 1304, 1375, 1218}, true)) MarkReviewed(QStringLiteral("TQPPD_01"));
                          SetPositionToScreen(5901);
                        },
                });

// 1734 and 1739: the business pool question.
class TQUCA_01 : public TKitScreen {
 public:
  TQUCA_01(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    SelectedWorksheetKind = PoolKind();
    // The two sections match <s1> and <s2> of the declared text: 1 asks about primary production
    // projects, 2 about non-primary ones.
    TextLabel(0)->SetCurrentSection(PoolKind() == 602 ? 1 : 2);
  }

 protected:
  // Each business pool has its own review key, so answering the question for one pool leaves the
  // review mark of the other alone.
  QString Key() const { return PoolKind() == 602 ? QStringLiteral("TQUCA_01.PP") : QStringLiteral("TQUCA_01.NPP"); }
  void Shown() override {
    if (NeedsReview(Key())) ShowReviewPanel(true);
  }
  void YesClicked() override {
    ReopenWorksheet = false;
    MoveToNextSubScreen();
  }
  // No removes the worksheets of this pool alone, then recalculates its totals so that they no
  // longer count the deleted projects. The position changes last because PoolKind reads it.
  void NoClicked() override {
    MarkReviewed(Key());
    DeleteItemData({WORKSHEET_LIST_BASE + PoolKind()}, true);
    RecalcWorksheetTotals(PoolKind());
    if (ReturnScreenNumber > 0) {
      SetPositionToScreen(ReturnScreenNumber);
    } else {
      MoveToNextPage();
    }
  }
};
QIVO_REGISTER_KIT_SCREEN(TQUCA_01, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("15"),
                             .help = 151,
                             .texts = {"<s1><T1>Did you have capital expenditure directly connected with a primary "
                                       "production business project?<T0><s2><T1>Did you have capital expenditure "
                                       "directly connected with a non-primary production business project?<T0>"},
                         });

// 1735, 1740, 4902: one project: its dates, the pool brought forward and the year's cost elements.
// The frame's pick list lists the pool's projects beside a new one, so that a project is reopened,
// corrected or deleted alone.
class TQPPD_02 : public TKitScreen {
 public:
  TQPPD_02(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner), FKind(PoolKind()) {
    SetPoolCaption(*this);
    // Supplies the tag <V99990> of the second text with the life in years. Two decimals are
    // printed and trailing zeros cut, so 5.50 shows as 5.5 and 10.00 as 10; other tags show their
    // stored field.
    TextLabel(1)->TagEvents().onScreenTag = [this](int id) {
      return id == 99990 ? QString::number(Life(), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")))
                         : GetFieldAsText(id);
    };
    EditFor(730)->setMaxLength(12);
    // A row brought forward from last year's return keeps its mark in the list; the table says it in words.
    Table()->SetShownText(E::RolledOver, QStringLiteral("RolledOver"), QStringLiteral("Yes"));
    // A screen reader names each date box by its question.
    if (VisionImpairedMode) {
      EditFor(716)->setAccessibleName(QStringLiteral("When did the project start to operate?"));
      EditFor(717)->setAccessibleName(QStringLiteral("When will the project cease to operate?"));
    }
    // The dates act once an edit is finished, as a half-typed date cannot be judged. The opening
    // balance below acts on each change, so the 10 May boxes follow it while it is typed.
    for (int f : {716, 717}) connect(EditFor(f), &QLineEdit::editingFinished, this, [this] { DatesChanged(); });
    connect(EditFor(730), &QLineEdit::textChanged, this, [this] { MayTenthRule(); });
  }

 protected:
  QCheckBox* Before2006(bool yes) const {
    return Named<QCheckBox>(yes ? "Before2006YesCheckBox" : "Before2006NoCheckBox");
  }
  QDate Start() const { return ParseDate(EditFor(716)->text()); }
  QDate Cease() const { return ParseDate(EditFor(717)->text()); }
  // Years between the two dates to two decimals, or 0 while either date is unreadable. From
  // 01/07/2009 to 30/06/2014 is 1825 days, and 1825 / 365.25 = 4.997 rounds to 5. The absolute
  // value keeps the life positive while the dates are in the wrong order; CheckValid refuses that
  // order.
  double Life() const {
    if (!Start().isValid() || !Cease().isValid()) return 0;
    return std::round(std::abs(Start().daysTo(Cease())) / 365.25 * 100) / 100;
  }
  // A project that starts on or after 1 July 2009 has no earlier year to bring a pool forward
  // from, so its opening balance is emptied and locked. The label is refreshed last to show the
  // new life.
  void DatesChanged() {
    const bool late = Start().isValid() && Start() >= QDate(2009, 7, 1);
    if (late) EditFor(730)->clear();
    SetEditEnabled(EditFor(730), !late, true);
    MayTenthRule();
    TextLabel(1)->Refresh();
  }
  // The question of expenditure before 10 May 2006 is asked of a project started after 9 May
  // 2006 and before this income year that brings a pool forward.
  void MayTenthRule() {
    // A start on 10 May 2006 is the first that qualifies and one on 30 June 2009 the last. The
    // balance must also exceed 0.011, so a zero balance does not raise the question.
    const bool asked = Start().isValid() && Start() > QDate(2006, 5, 9) && Start() < QDate(2009, 7, 1) &&
                       ToUnits(EditFor(730)->NumValue()) > ToUnits(0.011);
    for (bool yes : {true, false}) {
      // When the question no longer applies its answer is removed too. Calculate reads fields 740
      // and 741 before it looks at the start date, so a tick left behind would still choose the
      // rate.
      if (!asked) Before2006(yes)->setChecked(false);
      Before2006(yes)->setEnabled(asked);
    }
  }
  // The review entry of the project: a project brought forward from last year may need review.
  QString ReviewKey() const {
    // The project name is part of the key, so projects of one pool are reviewed separately, and a
    // renamed project is looked up under its new name.
    const QString name = GetFieldStr(710);
    switch (FKind) {
      case 602: return QStringLiteral("Q14|1727|Items|Pool|PP|") + name;
      case 605: return QStringLiteral("Q14|1727|Items|Pool|NPP|") + name;
      default: return QStringLiteral("D14.ProjectPool") + name;
    }
  }
  // The chain's project when it reopens one (the calculation's, or another project's question
  // answered Yes leads to a new one), else a new project; the frame loads it and shows the screen
  // again for it, as it does for each project picked from its list.
  void FormShow(QObject* sender) override {
    // Only the first showing without a sender chooses a worksheet. FOpened is set before the frame
    // is called, because the frame shows the screen again and that second call must pass through
    // to the base class.
    if (!sender && !FOpened) {
      FOpened = true;
      // The number is checked against the current count, as worksheets may have been deleted since
      // it was set. A number out of range leads to a new project.
      if (ReopenWorksheet && ReopenWorksheetNumber >= 1 && ReopenWorksheetNumber <= GetWorksheetCount(FKind))
        Frame().OpenWorksheet(FKind, ReopenWorksheetNumber);
      else
        Frame().OpenNewWorksheet(FKind);
      // The base FormShow is left to the showing that the frame starts for the loaded worksheet.
      return;
    }
    TKitScreen::FormShow(sender);
  }
  // Runs for each project loaded, so whatever depends on the project is set again here: the review
  // panel is hidden before the lookup, and the date rules and the lock on the first table row are
  // reapplied.
  void Shown() override {
    ShowReviewPanel(false);
    if (LookupNeedsReview(ReviewKey())) {  // shown for this visit, reviewed from now on
      ShowReviewPanel(true);
      MarkLookupReviewed(ReviewKey());
    }
    Frame().SetRecordHistory(false);
    DatesChanged();
    TableCellEntered(0, 1);
    // The name box takes the focus on the first showing only, not again for each project picked
    // from the list.
    if (!FFocused) {
      FFocused = true;
      EditFor(710)->setFocus();
    }
  }
  // Locks the element, date and amount of a row brought forward and unlocks them for other rows.
  // Columns are disabled as a whole, so this must run for each row entered; the loop relies on
  // Element to Amount being consecutive columns.
  void TableCellEntered(int, int row) override {
    const bool rolled = Table()->Cells(E::RolledOver, row).trimmed() == QLatin1String("RolledOver");
    for (int c = E::Element; c <= E::Amount; ++c) Table()->SetColumnDisabled(c, rolled);
  }
  bool CheckValid() override {
    // Going back skips the checks of this screen, so a half-entered project does not hold the user
    // here.
    if (Frame().MovingBack()) return TKitScreen::CheckValid();
    const TXGrid* g = Table();
    QString tableFault;
    // The table is examined first but its fault is kept until the name and dates have passed, so
    // messages come in screen order. The first faulty row ends the search.
    for (const TTableRow& row : g->View()) {
      const bool element = row.Filled(E::Element), date = row.Filled(E::Date), amount = row.Filled(E::Amount);
      const bool rolled = row.Text(E::RolledOver).trimmed() == QLatin1String("RolledOver");
      const QDate when = ParseDate(row.Text(E::Date));
      if (element && date && !amount)
        tableFault = QStringLiteral("Amount of expense is required.");
      else if (element && amount && !date)
        tableFault = QStringLiteral("Date expense incurred is required.");
      else if (date && ((!rolled && when < QDate(2009, 7, 1)) || when > QDate(2010, 6, 30)))
        tableFault = QStringLiteral(
            "The date on which the expense was incurred must be within the current financial "
            "year.");
      if (!tableFault.isEmpty()) break;
    }
    const bool named = !EditFor(710)->text().trimmed().isEmpty();
    const bool start = !EditFor(716)->text().trimmed().isEmpty(), cease = !EditFor(717)->text().trimmed().isEmpty();
    const bool opening = !EditFor(730)->text().trimmed().isEmpty();
    // A name is needed once a date, an opening balance or the first element is present. A screen
    // left wholly empty passes all the checks, and NextClicked then skips the calculation.
    if (!named && (start || cease || !CellBlank(g, E::Element, 1) || opening))
      return Refuse(QStringLiteral("Project name required."), EditFor(710));
    if (named && !start) return Refuse(QStringLiteral("Beginning date of the project required."), EditFor(716));
    // Only a readable start date is tested here; 01/07/2001 itself is accepted.
    if (start && Start().isValid() && Start() < QDate(2001, 7, 1))
      return Refuse(QStringLiteral("Date cannot be before 01/07/2001. Check details entered."), EditFor(716));
    if (named && !cease) return Refuse(QStringLiteral("Estimated project cease date required."), EditFor(717));
    if (!tableFault.isEmpty()) return Refuse(tableFault, Table());
    // The last refusal is reached by a start before 1 July 2009 without an opening balance. With
    // 30/06/2009 the user must enter a balance, if only 0; with 01/07/2009 the box is locked and
    // none is asked for.
    if (!start || opening || Start() >= QDate(2009, 7, 1)) {
      if (start && cease && Cease() < Start())
        return Refuse(QStringLiteral("The beginning date of the project must precede the ending date."), EditFor(716));
      // An enabled box means that MayTenthRule found the question applies, so the conditions are
      // not repeated here.
      if (Before2006(true)->isEnabled() && !Before2006(true)->isChecked() && !Before2006(false)->isChecked())
        return Refuse(QStringLiteral("Was any expenditure on this project incurred prior to 10 May 2006? Select Yes "
                                     "or No."),
                      Before2006(true));
    } else {
      return Refuse(QStringLiteral("Enter the closing balance of the pool brought forward from last year. If it is "
                                   "zero, enter '0'."),
                    EditFor(730));
    }
    return TKitScreen::CheckValid();
  }
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    // Before FormShow has opened a worksheet there is no project to which the sums and the life
    // could belong.
    if (!FOpened) return;
    TMoneyUnits sums[3] = {};  // 724, 725, 726
    QString element;
    const TXGrid* g = Table();
    for (const TTableRow& row : g->View()) {
      // A row without an element belongs to the last element named above it. This comes before the
      // test for rows brought forward, so such a row can still name the element for the rows below
      // while its own amount stays out of the three sums.
      if (row.Filled(E::Element)) element = row.Text(E::Element).trimmed();
      if (row.Text(E::RolledOver).trimmed() == QLatin1String("RolledOver")) continue;
      // Environmental assessments go to 724, mining and transport expenditure to 725, and
      // everything else, including an amount with no element above it, to 726.
      const int i = element == QLatin1String("Environmental assessments") ? 0
                    : element == QLatin1String("Mining capital expenditure") ||
                            element == QLatin1String("Transport capital expenditure")
                        ? 1
                        : 2;
      sums[i] += ToUnits(CellValue(row, E::Amount));
    }
    for (int i = 0; i < 3; ++i) {
      SetFieldType(724 + i, dtCurrency);
      PutUnits(724 + i, sums[i]);
    }
    // The life in 713 and the total cost in 722 are what the calculation screen reads; it does not
    // go back to the table.
    SetFieldType(713, dtNumeric);
    SetFieldVal(713, Life());
    SetFieldType(722, dtCurrency);
    SetFieldVal(722, Table()->ColumnTotal(E::Amount));
  }
  // The project is stored, and the calculation screen opens it.
  void NextClicked() override {
    // Saving comes first so that the worksheet number handed on is that of a stored project.
    // TQPPD_03 opens the worksheet by that number.
    Frame().SaveCurrentWorksheet();
    ReopenWorksheetNumber = Frame().GetWorksheetNumber();
    ReopenWorksheet = true;
    // One step leads to the calculation. Two steps pass over it to the question about another
    // project when no name was entered, as there is nothing to calculate.
    MoveSubScreenBy(EditFor(710)->text().trimmed().isEmpty() ? 2 : 1);
  }

 private:
  // Fixed when the screen is built, so that loading, review keys and worksheet counts stay with
  // one pool.
  const int FKind;
  bool FOpened = false;
  bool FFocused = false;
};
// The code above finds its controls by what is declared here: the field numbers, the name
// Before2006 for the two boxes and the tag V99990 in the second text. Change both sides together.
QIVO_REGISTER_KIT_SCREEN(
    TQPPD_02, TKitKind::Table,
    {
        .caption = ItemScreenCaption("15"),
        .help = 151,
        .texts = {"<T1>Enter the details relating to the project pool.<T0>", "Project pool life is <V99990> years."},
        .controls = {TextEntry(710, "Project name", 50), DateEntry(716, "When did the project start to operate?"),
                     DateEntry(717, "When will the project cease to operate?"),
                     Amount(730, "Closing value of the pool from <@PreviousIncomeYear> brought forward"),
                     TickPair("Was any expenditure on this project incurred prior to 10 May 2006?", 740, "Yes", 741,
                              "No")
                         .Named("Before2006")},
        .table = TKitTable{.field = E::Layout.field,
                           .columns = {"Cost element|0|0|41|0|F|F|0|||||8|1|7|Community infrastructure|Site "
                                       "preparation costs|Feasibility studies|Environmental assessments|Obtaining "
                                       "information|Obtaining rights to intellectual property|Ornamental trees or "
                                       "shrubs|T|F|F|",
                                       "Date expense\rincurred|0|2|10|0|F|F|||||||0|T|F|F|",
                                       "Amount|1|1|8|0|F|F|0|F||||-1|0|F|F|F|",
                                       "Brought\rforward|0|0|10|0|T|F|0|||||-1|0|T|F|F|"},
                           .widths = {250, 90, 90, 80},
                           .rows = 10,
                           .titleLines = 2},
        .recordHistory = false,
    });

// 1736, 1741, 4903: the decline in value, the closing value and the deduction of the project.
class TQPPD_03 : public TWorksheetChainScreen {
 public:
  TQPPD_03(const TKitDeclaration& d, QWidget* owner)
      : TWorksheetChainScreen(d, owner, PoolKind(), ReopenWorksheetNumber) {
    SetPoolCaption(*this);
    // An amount stored under another type is read as text before the field is reset, then put back
    // as currency. A zero or unreadable text is not written back, so the field stays as the reset
    // left it.
    for (int f : {718, 719})
      if (GetFieldType(f) != dtCurrency) {
        const double v = SafeStrToFloat(GetFieldStr(f), 0);
        ResetField(f, dtCurrency);
        if (v != 0) SetFieldVal(f, v);
      }
    // The name and the three calculated amounts are shown but cannot be typed over.
    for (int f : {710, 721, 720, 715}) SetEditEnabled(EditFor(f), false, true);
    EditFor(714)->setMaxLength(6);
    connect(EditFor(714), &QLineEdit::textChanged, this, [this] { Calculate(); });
    for (const char* n : {"DisposedYesCheckBox", "DisposedNoCheckBox"})
      connect(Named<QCheckBox>(n), &QCheckBox::toggled, this, [this] { DisposedChanged(); });
  }

 protected:
  bool Disposed() const { return Named<QCheckBox>("DisposedYesCheckBox")->isChecked(); }
  // Proceeds belong to a disposal only, so any other answer empties and locks that box. Shown
  // calls this too, which brings the box and the amounts into line with the loaded project.
  void DisposedChanged() {
    if (!Disposed()) EditFor(719)->clear();
    SetEditEnabled(EditFor(719), Disposed(), true);
    Calculate();
  }
  void Shown() override {
    Frame().SetRecordHistory(false);
    DisposedChanged();
  }
  // The project's amounts from the window and the proportion typed.
  void Calculate() {
    const double typed = EditFor(714)->NumValue();
    // While the proportion is still blank the amounts are worked out at 100, though CheckValid
    // requires an entry before the user goes on.
    const double p = typed > 0 ? typed : 100;
    // The pool is this year's costs in 722 plus the balance brought forward in 730, added in money
    // units to avoid floating-point error in the sum.
    TMoneyUnits pool = FieldUnits(722) + FieldUnits(730);
    const double marker = ENTERED_ZERO;
    const double poolValue = pool < 0 ? marker : FromUnits(pool);
    SetFieldType(723, dtCurrency);
    SetFieldVal(723, poolValue);
    const double life = GetFieldVal(713, true);
    // Cents are dropped here and again after the rate is applied. A pool of 1,000 over 3 years
    // gives 333, then 499.5 at 150%, so the decline is 499 and the closing value 501. A life of 0
    // gives no decline and avoids a division by zero.
    const double f = life > 0 ? std::trunc(poolValue / life) : 0;
    bool rate200;
    // The answer about expenditure before 10 May 2006 comes first: No (741) gives 200% and Yes
    // (740) gives 150%. Without an answer 200% needs a start after 9 May 2006 and text in field
    // 711; anything else gets 150%.
    if (FieldChecked(741))
      rate200 = true;
    else if (FieldChecked(740))
      rate200 = false;
    else {
      const QDate start = ParseDate(GetFieldStr(716));
      rate200 = start.isValid() && start > QDate(2006, 5, 9) && !GetFieldLstText(711).trimmed().isEmpty();
    }
    double decline = ToUnits(poolValue) <= ENTERED_ZERO_UNITS ? 0 : f * (rate200 ? 200 : 150) / 100;
    // A short life can give more than the pool holds: 1,000 over 1 year at 200% comes to 2,000 and
    // is cut to 1,000, so the closing value cannot go below zero.
    if (decline > poolValue) decline = poolValue;
    decline = std::trunc(decline);
    if (decline == 0) decline = marker;
    double closing = RoundEven(poolValue - decline);
    if (closing == 0) closing = marker;
    // Only the deduction is reduced by the proportion. A pool of 10,000 over 5 years at 200%
    // declines by 4,000 and closes at 6,000; with 60% taxable use the deduction is 2,400.
    double deduction = RoundEven(decline * p / 100);
    if (deduction == 0) deduction = marker;
    // A disposal writes off the whole pool whatever its life and rate. For a pool of 10,000 and a
    // proportion of 60 the deduction is 6,000, and the closing value becomes the zero marker.
    if (Disposed()) {
      decline = poolValue;
      deduction = RoundEven(p / 100 * poolValue);
      closing = marker;
    }
    // Each result goes to its field and its box together. These boxes have no handler that calls
    // Calculate, so filling them does not start it again.
    for (auto [field, value] : {std::pair{721, decline}, std::pair{720, closing}, std::pair{715, deduction}}) {
      SetFieldType(field, dtCurrency);
      SetFieldVal(field, value);
      EditFor(field)->SetNumValue(value);
    }
  }
  bool CheckValid() override {
    if (!Frame().MovingBack()) {
      if (EditFor(714)->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("You must enter the proportion of this project that was used for taxable "
                                     "purposes."),
                      EditFor(714));
      if (!Disposed() && !Named<QCheckBox>("DisposedNoCheckBox")->isChecked())
        return Refuse(QStringLiteral("You must answer Yes or No."), Named<QCheckBox>("DisposedYesCheckBox"));
      if (Disposed() && EditFor(719)->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("You must enter the proceeds received. If it is zero, enter '0'."), EditFor(719));
    }
    return TWorksheetChainScreen::CheckValid();
  }
  // The amounts are recalculated before the base class runs, so that it works with results that
  // match the current answers.
  void StoreDerivedFields() override {
    Calculate();
    TWorksheetChainScreen::StoreDerivedFields();
  }
  void NextClicked() override {
    StoreDerivedFields();
    MoveToNextSubScreen();
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQPPD_03, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("15"),
        .help = 151,
        .texts = {"<T1>The deduction for this project<T0>"},
        .controls = {TextEntry(710, "Project name", 50),
                     Amount(714, "Proportion of the project used for a taxable purpose (%)", ntPercentage),
                     Amount(721, "Decline in value"), Amount(720, "Closing pool value"),
                     Amount(715, "Deduction for tax purposes"),
                     Amount(718, "Amount recouped or derived as a capital amount (assessable)"),
                     TickPair("Was the project abandoned, sold or otherwise disposed of during the year?", 732, "Yes",
                              733, "No")
                         .Named("Disposed"),
                     Amount(719, "Proceeds from the abandonment, sale or disposal (assessable)")},
        .notes = {"<X8>Assessable amounts are included in other business income at item 15 for a business project, "
                  "or in other income at item 24 for deduction D14."},
        .recordHistory = false,
    });

// 1737, 1742, 4904: another project?
class TQPPD_03a : public TKitScreen {
 public:
  TQPPD_03a(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    SetPoolCaption(*this);
    const int kind = PoolKind();
    // The sections follow the order of the declared text: D14, primary production, non-primary
    // production.
    TextLabel(0)->SetCurrentSection(kind == kD14Kind ? 1 : kind == 602 ? 2 : 3);
  }

 protected:
  // The pool's totals take in the project just finished before the chain goes back two
  // sub-screens. ReopenWorksheet must be false there, or the entry screen would open that same
  // project again.
  void YesClicked() override {
    RecalcWorksheetTotals(PoolKind());
    ReopenWorksheet = false;
    MoveSubScreenBy(-2);
  }
  void NoClicked() override {
    RecalcWorksheetTotals(PoolKind());
    // The summary is shown from two projects up. With fewer it is passed over, field 1218 is
    // cleared and the chain ends here.
    if (GetWorksheetCount(PoolKind()) >= 2) {
      MoveToNextSubScreen();
    } else {
      ClearField(1218);
      EndChain();
    }
  }
};
QIVO_REGISTER_KIT_SCREEN(TQPPD_03a, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("15"),
                             .help = 151,
                             .texts = {"<s1><T1>Did you have capital expenditure directly connected with another "
                                       "project?<T0><s2><T1>Did you have capital expenditure directly connected with "
                                       "another primary production business project?<T0><s3><T1>Did you have capital "
                                       "expenditure directly connected with another non-primary production business "
                                       "project?<T0>"},
                         });

// 1738, 1743, 4905: the projects of the pool with their deductions and closing balances.
class TQPPD_04 : public TKitScreen {
 public:
  TQPPD_04(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    SetPoolCaption(*this);
    // The rows mirror stored projects, so Insert and Delete are answered with a message. Setting
    // the key to 0 keeps the grid from acting on it.
    Table()->OnKeyDown = [this](TXGrid*, int& key, Qt::KeyboardModifiers) {
      if (key == Qt::Key_Delete || key == Qt::Key_Insert) {
        MessageDlg(key == Qt::Key_Delete ? QStringLiteral("Row deletion not allowed on this grid")
                                         : QStringLiteral("Row insertion not allowed on this grid"),
                   mtError, mbOK);
        key = 0;
      }
    };
  }

 protected:
  using S = TProjectPoolSummaryTable;
  // Rebuilds the list from the stored worksheets at each showing, so it reflects projects changed
  // or deleted since the last visit.
  void Shown() override {
    Frame().SetRecordHistory(false);
    const int kind = PoolKind();
    RecalcWorksheetTotals(kind);
    TXGrid* g = Table();
    g->ClearRows();
    const std::vector<int> numbers = WorksheetNumbers(kind);
    // Row 0 is not used for a project, hence one row more than there are projects: 12 projects
    // need 13 rows. The grid is only enlarged, so a short list keeps the declared empty rows.
    if (g->RowCount() < static_cast<int>(numbers.size()) + 1) g->SetRowCount(static_cast<int>(numbers.size()) + 1);
    int row = 1;
    for (int n : numbers) {
      // Worksheet numbers start at 1 while the field functions count worksheets from 0, hence n -
      // 1.
      g->SetCells(S::ProjectName, row, GetWorksheetFieldStr(kind, n - 1, 710));
      for (auto [col, field] : {std::pair{int(S::Deduction), 715}, std::pair{int(S::ClosingBalance), 720}})
        g->SetCells(col, row, QString::number(RoundEven(GetWorksheetFieldVal(kind, n - 1, field)), 'f', 0));
      ++row;
    }
  }
  void NextClicked() override { EndChain(); }
};
QIVO_REGISTER_KIT_SCREEN(TQPPD_04, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("15"),
                             .help = 151,
                             .texts = {"<T1>Summary of deductions and closing balances<T0>"},
                             .table = TKitTable{.field = TProjectPoolSummaryTable::Layout.field,
                                                .columns = {"Project name|0|0|50|0|T|F|0|||||-1|0|T|T|F|",
                                                            "Deduction allowed|1|1|12|0|T|F|0|F||||-1|0|F|T|F|",
                                                            "Closing balance|1|1|12|0|T|F|0|F||||-1|0|F|T|F|"},
                                                .widths = {280, 120, 120},
                                                .rows = 8},
                             .recordHistory = false,
                         });

}  // namespace
