// Item T6, the education tax refund (screens 2801-2807): the students, the eligible expenses
// with the excess carried forward, and the periods of shared care and of agreed percentages.
// The result screen 2808 works the refund out from these tables; a No on 2801 or 2802 clears the
// item and goes on to 6101.

#include "AppMessages.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "MedicareScreens.h"
#include "Money.h"
#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QHash>
#include <QLineEdit>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {

using S = TETRStudentsTable;
using X = TETRExpensesTable;
using R = TETRPeriodsTable;
// What a No on either opening question deletes. The list includes 2598 and 2600, which TQEDU_05
// also clears by itself, and the two student counts 2603 and 2604.
const std::vector<int> kETRFields = {2594, 2595, 2598, 2600, 2628, 2603, 2604, 2596};

// 2801 and 2802: No clears the item (asking first) and goes on to 6101; a user who keeps the data
// stays on the question.
class TETRQuestion : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // The position is set to 6101 whether or not the data was deleted. If the user kept it, FStay
  // makes CheckValid refuse that move, which is how the screen stays; the item is marked reviewed
  // only after a deletion.
  void NoClicked() override {
    if (DeleteItemData(kETRFields, true)) {
      MarkReviewed(GetScreenName());
    } else {
      FStay = true;
    }
    SetPositionToScreen(6101);
  }
  // exchange reads the flag and clears it in one step, so a refusal lasts for one attempt and does
  // not block the next move.
  bool CheckValid() override { return !std::exchange(FStay, false); }

 private:
  bool FStay = false;
};
class TQEDU_01 : public TETRQuestion {
 public:
  using TETRQuestion::TETRQuestion;
};
class TQEDU_02 : public TETRQuestion {
 public:
  using TETRQuestion::TETRQuestion;
};
QIVO_REGISTER_KIT_SCREEN(TQEDU_01, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("T6"),
                             .help = 288,
                             .texts = {"<T1>Do you want to claim the education tax refund (ETR)?<T0>"},
                         });
// No onNo is declared, because NoClicked of TETRQuestion handles that answer.
QIVO_REGISTER_KIT_SCREEN(
    TQEDU_02, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("T6"),
        .help = 406,
        .texts = {"<T1>Did you meet one of the following four conditions for each student for whom you want to "
                  "claim the education tax refund?<T0>",
                  "•  you received family tax benefit Part A for the student\n•  you received another payment for "
                  "the student, such as youth allowance or a disability payment\n•  the student was your child who "
                  "stopped school during the year\n•  you were an independent student"},
        .showBack = false,
    });

// The table screens: a row takes entries only once its first cell is filled.
class TETRTable : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // Column 0 is exempt, or a row could never be started. Text that lands in another cell of an
  // unstarted row is wiped at once.
  void TableEdited(int col, int row) override {
    if (col != 0 && Table()->Cells(0, row).trimmed().isEmpty()) Table()->SetCells(col, row, QString());
  }
};

// 2803: the students.
class TQEDU_03 : public TETRTable {
 public:
  TQEDU_03(const TKitDeclaration& d, QWidget* owner) : TETRTable(d, owner) {
    Table()->OnExitCell = [](TXGrid* g, int col, int row, int&, int&) {
      const QString cell = g->Cells(col, row).trimmed();
      if (col == S::EligibleDays && !cell.isEmpty()) {
        // Both limits are allowed: 1 and 365 pass, 0 and 366 are refused. A blank passes here and
        // is caught by CheckValid.
        const double days = FromUnits(NumberCellUnits(cell));
        if (days < 1 || days > 365) {
          ShowAppError(QStringLiteral("Value must be between 1 and ") + QStringLiteral("365"));
          return false;
        }
      }
      // Case and outer spaces are ignored, so anna clashes with Anna. Names must be unique because
      // the period screens find a student's rows by name alone. The row being left is skipped, or
      // it would clash with itself.
      if (col == S::Name && !cell.isEmpty())
        for (const TTableRow& other : g->View())
          if (other.Number() != row && other.Text(S::Name).trimmed().compare(cell, Qt::CaseInsensitive) == 0) {
            ShowAppError(
                QStringLiteral("This student's name has already been entered. Only record each student once."));
            return false;
          }
      return true;
    };
  }

 protected:
  void TableEdited(int col, int row) override {
    // The base class may wipe the cell just edited, so the counts are taken after it.
    TETRTable::TableEdited(col, row);
    StoreCounts();
  }
  bool CheckValid() override {
    // The tidying and the counts are done on a move back as well; the three tests are skipped
    // then. They stop at the first blank cell of the first incomplete row, and a wholly blank row
    // is passed over.
    DeleteRowsMissingLeadingCells(Table(), S::Name, S::EligibleDays);
    if (!Frame().MovingBack())
      for (const TTableRow& row : Table()->View()) {
        if (row.IsBlank()) continue;
        if (row.Blank(S::Name))
          return Refuse(QStringLiteral("You must enter a student name."), Table(), S::Name, row.Number());
        if (row.Blank(S::Type))
          return Refuse(QStringLiteral("You must select a Type."), Table(), S::Type, row.Number());
        if (row.Blank(S::EligibleDays))
          return Refuse(QStringLiteral("You must enter the number of eligible days."), Table(), S::EligibleDays,
                        row.Number());
      }
    StoreCounts();
    return true;
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    if (NextButtonPressed()) MoveToNextSubScreen();
  }

 private:
  // 2603 and 2604: the numbers of primary and secondary students.
  void StoreCounts() {
    // Each comparison adds 1 or 0. A row whose type is still blank counts in neither total.
    int primary = 0, secondary = 0;
    for (const TTableRow& row : Table()->View()) {
      primary += row.Text(S::Type).trimmed() == QLatin1String("P");
      secondary += row.Text(S::Type).trimmed() == QLatin1String("S");
    }
    SetFieldVal(2603, primary);
    SetFieldVal(2604, secondary);
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQEDU_03, TKitKind::Table,
    {
        .caption = ItemScreenCaption("T6"),
        .help = 584,
        .texts = {"Enter in the table below the details of each student who met the <J584>schooling requirement<.> "
                  "and for whom you met one of the <J406>four conditions<.>. If you were an <J570>independent "
                  "student<.> who met the schooling requirement, enter your details."},
        .table = TKitTable{.field = S::Layout.field,
                           .columns = {"Name of student\r(Not sent to the ZRV)|2|0|30|0|F|F|0|A..Z,a..z,0..9, "
                                       "||||-1|0|F|F|F|",
                                       "Type|2|0|1|0|F|F|1|P,S,p,s|||2|1|2|P – Primary school student|S – Secondary "
                                       "school student|F|F|F|",
                                       "Number of eligible days|2|1|3|0|F|F|0|F|0|999||-1|0|T|F|F|"},
                           .widths = {250, 200, 150},
                           .rows = 8,
                           .titleLines = 2},
    });

// 2804: the eligible expenses and the excess carried forward.
class TQEDU_04 : public TETRTable {
 public:
  // FRolledOver takes the amount in field 2724 as the screen is built, before the user can edit
  // it, so that later edits can be compared with it.
  TQEDU_04(const TKitDeclaration& d, QWidget* owner) : TETRTable(d, owner), FRolledOver(GetFieldVal(2724)) {
    TTaxEdit* excess = EditFor(2724);
    excess->setMaxLength(8);
    connect(excess, &QLineEdit::textEdited, this, [this, excess] {
      // Once the amount is blank or differs from the one first shown, it is no longer the
      // rolled-over figure, so the mark in 2725 and its tooltip go. Typing the old figure again
      // does not bring the mark back. textEdited fires for the user's typing and not for setText.
      if (FieldChecked(2725) && (excess->text().trimmed().isEmpty() || excess->NumValue() != FRolledOver)) {
        SetFieldUnchecked(2725);
        ShowRolloverHint();
      }
      StoreTotals();
    });
    Table()->OnExitCell = [this](TXGrid*, int, int row, int&, int&) {
      WriteShare(row);
      StoreTotals();
      return true;
    };
    // The shares are worked out: a key typed into one (any but Tab, Shift and the arrows; Ctrl
    // with a key stays free, so Ctrl+Delete still deletes the row) is refused with the
    // information-only message, and the cell stays the share of that row.
    Table()->SetColumnEnterable(X::YourShare);
    Table()->OnKeyDown = [](TXGrid* g, int& key, Qt::KeyboardModifiers mods) {
      static const int free[] = {Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt,
                                 Qt::Key_Meta, Qt::Key_Left,    Qt::Key_Right, Qt::Key_Up,      Qt::Key_Down};
      if (g->Col() != X::YourShare || (mods & (Qt::ControlModifier | Qt::AltModifier)) ||
          std::find(std::begin(free), std::end(free), key) != std::end(free))
        return;
      const int row = g->Row();
      ShowAppMessage(GetInfoOnlyFieldMessage());
      FocusCell(g, X::YourShare, row);
      key = 0;
    };
    Table()->OnKeyPress = [](TXGrid* g, QChar& key) {
      BlockKeyUntilCellFilled(g, X::Description, key);
      // The first call may already have refused the key and made it null; testing that avoids a
      // second message. Character 8 is Backspace, which this test lets through so that a
      // percentage can still be erased.
      if (!key.isNull() && g->Col() == X::AgreedPercentage && key != QChar(8) &&
          g->Cells(X::Expense, g->Row()).trimmed().isEmpty()) {
        key = QChar();
        TellKeyCellFirst(g, X::Expense);
      }
    };
  }

 protected:
  void Shown() override { ShowRolloverHint(); }
  bool CheckValid() override {
    DeleteRowsMissingLeadingCells(Table(), X::Description, X::YourShare);
    if (!Frame().MovingBack())
      for (const TTableRow& row : Table()->View()) {
        if (row.IsBlank()) continue;
        if (row.Blank(X::Description))
          return Refuse(QStringLiteral("You must enter a description."), Table(), X::Description, row.Number());
        // The percentage is not tested after this one: blank is allowed, and WriteShare takes it
        // as 100.
        if (row.Blank(X::Expense))
          return Refuse(QStringLiteral("You must enter an eligible education expense."), Table(), X::Expense,
                        row.Number());
      }
    StoreTotals();
    return true;
  }
  void TableEdited(int col, int row) override {
    TETRTable::TableEdited(col, row);
    StoreTotals();
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    if (NextButtonPressed()) MoveToNextSubScreen();
  }

 private:
  void WriteShare(int row) {
    TXGrid* g = Table();
    // Row 0 is the heading, so just rows 1 to RowCount - 1 are written.
    if (row < 1 || row >= g->RowCount()) return;
    if (g->Cells(X::Expense, row).trimmed().isEmpty()) {
      g->SetCells(X::YourShare, row, QString());
      return;
    }
    const TMoneyUnits expense = NumberCellUnits(g->Cells(X::Expense, row));
    const QString pct = g->Cells(X::AgreedPercentage, row).trimmed();
    // A blank percentage means the whole expense. Otherwise the entry is cut to whole per cent,
    // and the product is taken before the division: an expense of 250 at 40 gives 250 × 40 / 100 =
    // 100.00.
    const int64_t percent = pct.isEmpty() ? 100 : NumberCellUnits(pct).Units() / UNITS_PER_DOLLAR;
    g->SetCells(X::YourShare, row, FormatFixed(FromUnits(expense * percent / 100), 2));
  }
  // 2601, the shares' total, and 2602, half of it with the excess carried forward (rounded up).
  // A share not yet written (an expense typed and Next pressed at once) is worked out here.
  void StoreTotals() {
    TMoneyUnits sum;
    for (int r = 1; r < Table()->RowCount(); ++r) {
      WriteShare(r);
      sum += NumberCellUnits(Table()->Cells(X::YourShare, r));
    }
    const double shares = FromUnits(sum);
    SetFieldVal(2601, shares);
    // Cents of the excess are dropped before it is added, and a value not above ENTERED_ZERO adds
    // nothing. Shares of 301.00 with an excess of 100.90 give (301 + 100) × 50 / 100 = 200.5,
    // stored as 201.
    const double excess = std::trunc(EditFor(2724)->NumValue());
    SetFieldVal(2602, double(RoundUp((shares + (excess > ENTERED_ZERO ? excess : 0)) * 50 / 100)));
  }
  void ShowRolloverHint() {
    // An empty tooltip takes the hint away, so this is called both on showing the screen and after
    // the mark is cleared.
    const bool rolled = FieldNotEmpty(2724) && FieldChecked(2725);
    EditFor(2724)->setToolTip(
        rolled ? QStringLiteral("This amount has been rolled over. You can change or delete this amount.") : QString());
  }
  double FRolledOver;
};
QIVO_REGISTER_KIT_SCREEN(TQEDU_04, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("T6"),
                             .captionWidth = 380,
                             .help = 591,
                             .texts = {"Enter the description and amount of the <J591>eligible education "
                                       "expenses<.> into the table."},
                             .controls = {Amount(2724,
                                                 "Your excess eligible expenses carried forward from "
                                                 "<@PreviousIncomeYear>")
                                              .Named("txtRoExcess")},
                             .table = TKitTable{.field = X::Layout.field,
                                                .columns = {"Description\r(Not sent to the ZRV)|2|0|30|0|F|F|0|A..Z,"
                                                            "a..z,0..9, ||||-1|0|F|F|F|",
                                                            "Eligible education expenses|2|1|8|0|F|F|0|F|1|99999999||"
                                                            "-1|0|F|F|F|",
                                                            "Agreed percentage|2|1|3|0|F|F|0|F|1|100||-1|0|T|F|F|",
                                                            "Your share|2|1|11|0|T|F|2|F||||-1|0|F|F|F|"},
                                                .widths = {220, 140, 100, 100},
                                                .rows = 7,
                                                .titleLines = 2,
                                                .totals = true},
                         });

// 2805: shared care or an agreed percentage? No clears the periods, asking first.
class TQEDU_05 : public TKitScreen {
 public:
  TQEDU_05(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    // The grid shows the same student table that 2803 fills, so a row deleted here would be a
    // student deleted. Setting key to 0 keeps the grid from acting on it.
    Table()->OnKeyDown = [](TXGrid*, int& key, Qt::KeyboardModifiers) {
      if (key == Qt::Key_Delete || key == Qt::Key_Insert) {
        ShowAppError(key == Qt::Key_Delete ? QStringLiteral("Row deletion not allowed on this grid")
                                           : QStringLiteral("Row insertion not allowed on this grid"));
        key = 0;
      }
    };
  }

 protected:
  void YesClicked() override {
    // DataModified is raised only when the answer really changes; a second Yes leaves it alone.
    if (!FieldChecked(2599)) DataModified = true;
    SetFieldChecked(2599);
    SetPositionToScreen(2806);
  }
  void NoClicked() override {
    // The move to 2808 skips both period screens. If the user keeps the periods, 2599 stays as it
    // was and FStay makes CheckValid hold the screen, as in TETRQuestion.
    bool asked = false;
    if (DeleteFieldsPrompt({2598, 2600}, true, asked,
                           QStringLiteral("You previously answered 'Yes' to this question and entered data for shared "
                                          "care and/or agreed percentage.\r\n\r\nAre you sure you want to delete "
                                          "it?\r\n\r\nIf you select 'Yes' all data for shared care and agreed "
                                          "percentage will be lost."))) {
      SetFieldUnchecked(2599);
    } else {
      FStay = true;
    }
    SetPositionToScreen(2808);
  }
  bool CheckValid() override { return !std::exchange(FStay, false); }

 private:
  bool FStay = false;
};
QIVO_REGISTER_KIT_SCREEN(TQEDU_05, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("T6"),
                             .help = 638,
                             .texts = {"<T1>Did you have <J638>shared-care<.><T1> or an <J643>agreed percentage<.><T1> "
                                       "for any student shown below?<T0>",
                                       "If you are an <J570>independent student<.>, click <T1>No<T0>."},
                             .table = TKitTable{.field = S::Layout.field,
                                                .columns = {"Name of student|2|0|30|0|T|F|0|||||-1|0|F|T|F|",
                                                            "Type|2|0|1|0|T|F|0|||||-1|0|F|T|F|",
                                                            "Number of eligible days|2|1|3|0|T|F|0|F||||-1|0|T|T|F|"},
                                                .widths = {250, 100, 150},
                                                .rows = 6},
                         });

// The messages of the period screens.
struct TPeriodTexts {
  // Each text is read as UTF-8. The two tooMany messages carry %s, which CheckRow replaces with
  // the student's name; tooManyOne is for a student with one period, tooManySeveral for more.
  const char* outsideYear;
  const char* endBeforeStart;
  const char* tooManyOne;
  const char* tooManySeveral;
};
const TPeriodTexts kSharedCareTexts{
    "Your date entered must be in the current income year.",
    "The 'Start date of shared-care' entered must be earlier than the 'End date of shared-care'.\r\nCorrect before "
    "proceeding.",
    "The dates entered exceed the number of eligible days entered previously for\r\n%s. To change the number of "
    "eligible days select Back and correct.\r\nOtherwise enter the correct start and end dates of shared-care on "
    "this screen.",
    "The dates entered for %s exceed the number of eligible days entered\r\npreviously. To change the number of "
    "eligible days select Back and correct.\r\nOtherwise enter the correct start and end dates of shared-care on "
    "this screen."};
const TPeriodTexts kAgreedTexts{
    "The date entered must be in the current income year.",
    "The 'Start date of agreed percentage' entered must be earlier than the 'End date of agreed percentage'.\r\n"
    "Correct before proceeding.",
    "The dates entered for %s exceed the number of eligible days entered\r\npreviously. To change the number of "
    "eligible days select Back and correct.\r\nOtherwise enter the correct start and end dates of agreed percentage "
    "on this screen.",
    "The dates entered for %s exceed the number of eligible days entered\r\npreviously. To change the number of "
    "eligible days select Back and correct.\r\nOtherwise enter the correct start and end dates of agreed percentage "
    "on this screen."};

QDate CellDate(const QString& text) { return ParseShortDate(text.trimmed()); }
// Both ends belong to the year. An invalid date gives false too, so callers test isValid first to
// tell a blank cell from a date outside the year.
bool InYear(const QDate& d) { return d >= QDate(2009, 7, 1) && d <= QDate(2010, 6, 30); }
// A student's name as the periods are matched by it, without regard to case: the name case-folded
// (a name of plain characters has only its capitals lowered, without the general folding).
QString NameKey(const QString& name) {
  // For plain ASCII, lowering A to Z gives the same key as toCaseFolded, so this is just a shorter
  // way; one character from 0x80 up sends the whole name through the general folding. ANNA and
  // anna both give anna. Both sides of a comparison must use this key, as ReadPeriods and CheckAll
  // do.
  QString key = name.trimmed();
  for (const QChar c : std::as_const(key))
    if (c.unicode() >= 0x80) return key.toCaseFolded();
  for (qsizetype i = 0; i < key.size(); ++i)
    if (const char16_t c = key.at(i).unicode(); c >= u'A' && c <= u'Z') key[i] = QChar(c + (u'a' - u'A'));
  return key;
}
// The students' entries of the drop-down list: "Anna (200 eligible days)".
QStringList StudentEntries() {
  // SplitEntry takes these entries apart again by the opening bracket and the words eligible days,
  // so the two must change together. Students without a name are left out.
  QStringList entries;
  for (const TTableRow& row : TTableView(S::Layout))
    if (row.Filled(S::Name))
      entries << QStringLiteral("%1 (%2 eligible days)")
                     .arg(row.Text(S::Name).trimmed(), row.Text(S::EligibleDays).trimmed());
  return entries;
}

// 2806 and 2807: the periods of each student.
class TPeriodScreen : public TETRTable {
 public:
  // texts is kept by reference and must outlive the screen; both callers pass file-level
  // constants.
  TPeriodScreen(const TKitDeclaration& d, QWidget* owner, const TPeriodTexts& texts)
      : TETRTable(d, owner), FTexts(texts) {
    // The students' entries are made when the list first drops down.
    Table()->OnPicklistDropdown = [this](QObject*, int col, int, QStringList& list) {
      if (col != R::Student) return;
      if (!FEntries) FEntries = StudentEntries();
      list = *FEntries;
    };
    Table()->OnExitCell = [this](TXGrid* g, int col, int row, int&, int&) {
      if (col == R::StartDate || col == R::EndDate) {
        // A date outside the year is wiped and the exit refused. A blank cell is not judged here;
        // CheckRow asks for it if the rest of the row is filled.
        const QDate d = CellDate(g->Cells(col, row));
        if (d.isValid() && !InYear(d)) {
          ShowAppError(QString::fromUtf8(FTexts.outsideYear));
          g->SetCells(col, row, QString());
          return false;
        }
      }
      if (col == R::Student) SplitEntry(row);
      return true;
    };
    Table()->OnKeyPress = [](TXGrid* g, QChar& key) {
      BlockKeyUntilCellFilled(g, R::Student, key);
      if (!key.isNull() && g->Col() == R::EndDate && key != QChar(8) &&
          g->Cells(R::StartDate, g->Row()).trimmed().isEmpty()) {
        key = QChar();
        TellKeyCellFirst(g, R::StartDate);
      }
    };
  }

 protected:
  void Shown() override {
    // Periods of a student no longer in the student table go.
    QSet<QString> names;
    // Both sides are trimmed and upper-cased, so a mere change of case in a student's name keeps
    // the periods.
    for (const TTableRow& row : TTableView(S::Layout)) names.insert(row.Text(S::Name).trimmed().toUpper());
    // Goes from the last row up, because deleting a row moves the later ones: downwards, the row
    // after a deleted one would be missed. Rows with no name are kept.
    for (int r = Table()->RowCount() - 1; r >= 1; --r) {
      const QString name = Table()->Cells(R::Name, r).trimmed();
      if (!name.isEmpty() && !names.contains(name.toUpper())) Table()->DeleteRow(r);
    }
  }
  bool CheckValid() override {
    // The order matters: rows are deleted first, then SplitEntry renews the hidden columns, and
    // only then does ReadPeriods group the rows by name. Deleting a row after that would leave its
    // row numbers wrong. A move back stops before the checks and their messages.
    TXGrid* g = Table();
    DeleteRowsMissingLeadingCells(g, R::Student, R::Percentage);
    for (int r = 1; r < g->RowCount(); ++r) SplitEntry(r);
    if (Frame().MovingBack()) return true;
    const TPeriods periods = ReadPeriods();
    for (int r = 1; r < g->RowCount(); ++r)
      if (!CheckRow(r, periods)) return false;
    return CheckAll(periods);
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    if (NextButtonPressed()) MoveToNextSubScreen();
  }
  // Each row's dates, read once, and the rows of each student's name (compared without regard to
  // case), ascending.
  struct TPeriods {
    std::vector<QDate> start, end;
    QHash<QString, QList<int>> rowsOfName;
  };
  // The tests over both tables (the agreed-percentage screen), given this screen's periods as
  // read for the row checks; the table is stored once, as the screen is left.
  virtual bool CheckAll(const TPeriods&) { return true; }
  // The row is stored: one of its cells holds text.
  bool RowStored(int row) const {
    // Looks at every column, the hidden ones included, so a row counts as stored even if a hidden
    // cell is all it has.
    for (int c = 0; c < Table()->ColCount(); ++c)
      if (!Table()->Cells(c, row).trimmed().isEmpty()) return true;
    return false;
  }

 private:
  // The picked entry's name and eligible days into the hidden columns.
  void SplitEntry(int row) {
    TXGrid* g = Table();
    const QString entry = g->Cells(R::Student, row);
    if (entry.trimmed().isEmpty()) {
      g->SetCells(R::Name, row, QString());
      return;
    }
    // From Anna (200 eligible days) this takes 200 and Anna: the bracket is at 5 and the words
    // begin at 10, so mid(6, 4) gives the number with a space that is trimmed. An entry without a
    // bracket leaves the hidden columns alone.
    const qsizetype open = entry.indexOf(QLatin1Char('('));
    if (open < 0) return;
    const qsizetype end = entry.indexOf(QLatin1String("eligible days"), open);
    g->SetCells(R::EligibleDays, row, entry.mid(open + 1, end < 0 ? -1 : end - open - 1).trimmed());
    g->SetCells(R::Name, row, entry.left(open).trimmed());
  }
  TPeriods ReadPeriods() const {
    const TXGrid* g = Table();
    TPeriods p;
    p.start.resize(static_cast<size_t>(std::max(g->RowCount(), 1)));
    p.end.resize(p.start.size());
    for (const TTableRow& row : g->View()) {
      const int o = row.Number();
      p.start[static_cast<size_t>(o)] = CellDate(row.Text(R::StartDate));
      p.end[static_cast<size_t>(o)] = CellDate(row.Text(R::EndDate));
      p.rowsOfName[NameKey(row.Text(R::Name))] << o;
    }
    return p;
  }
  bool CheckRow(int r, const TPeriods& periods) {
    TXGrid* g = Table();
    if (g->Cells(R::Student, r).trimmed().isEmpty()) g->SetCells(R::Name, r, QString());
    int filled = 0;
    // Counts the four cells the user fills. None is fine, four goes on to the date tests, and a
    // number between is refused; a missing name gets its own message, as picking a student comes
    // first.
    for (int c = R::Student; c <= R::Percentage; ++c) filled += !g->Cells(c, r).trimmed().isEmpty();
    if (filled == 0) return true;
    const QString name = g->Cells(R::Name, r).trimmed();
    if (filled < 4)
      return Refuse(name.isEmpty() ? QStringLiteral("A student's name must be selected from the drop-down list.")
                                   : QStringLiteral("All columns must be completed."),
                    Table(), 0, r, mtError);
    const QDate start = periods.start[static_cast<size_t>(r)], end = periods.end[static_cast<size_t>(r)];
    // The order and day tests below need two real dates.
    if (!start.isValid() || !end.isValid()) return true;
    if (end < start) return Refuse(QString::fromUtf8(FTexts.endBeforeStart), Table(), R::StartDate, r, mtError);
    const int eligible = g->Cells(R::EligibleDays, r).trimmed().toInt();
    const QList<int> rows = periods.rowsOfName.value(NameKey(name));
    if (rows.size() == 1) {
      // daysTo leaves out one of the two end days, so >= is the test for too many: 1 to 10 July is
      // 9 by daysTo but 10 days, allowed with 10 eligible days and refused with 9.
      if (start.daysTo(end) >= eligible)
        return Refuse(QString::fromUtf8(FTexts.tooManyOne).replace(QLatin1String("%s"), name), Table(), 0, r, mtError);
      return true;
    }
    int64_t days = 0;
    for (int o : rows) {
      const QDate s = periods.start[static_cast<size_t>(o)], e = periods.end[static_cast<size_t>(o)];
      if (!s.isValid() || !e.isValid()) continue;
      // Two periods clash if they share even one day, such as one ending and one starting on 10
      // July. A period that wholly encloses another is not seen from its own row, but is found
      // when the inner row is checked, as its start lies in the outer one.
      if (o != r && ((s <= start && start <= e) || (s <= end && end <= e)))
        return Refuse(QStringLiteral("You have already entered a period of time which contains this date for %1.\r\n"
                                     "Correct before proceeding.")
                          .arg(name),
                      Table(), 0, r, mtError);
      // Both end days count, so 1 to 10 July and 1 to 5 August make 15. A period that ends before
      // it starts adds nothing; it is refused when its own row is checked.
      if (e >= s) days += s.daysTo(e) + 1;
    }
    if (days > eligible)
      return Refuse(QString::fromUtf8(FTexts.tooManySeveral).replace(QLatin1String("%s"), name), Table(), 0, r,
                    mtError);
    return true;
  }

  const TPeriodTexts& FTexts;
  std::optional<QStringList> FEntries;
};

class TQEDU_06 : public TPeriodScreen {
 public:
  TQEDU_06(const TKitDeclaration& d, QWidget* owner) : TPeriodScreen(d, owner, kSharedCareTexts) {}
};

// 2807 also tests both tables together, and asks again when neither holds a period.
class TQEDU_07 : public TPeriodScreen {
 public:
  TQEDU_07(const TKitDeclaration& d, QWidget* owner) : TPeriodScreen(d, owner, kAgreedTexts) {}

 protected:
  // Two tests. For each student, the shared-care days plus the agreed days not already under
  // shared care must fit the eligible days; then field 2599 is brought into line with whether
  // periods were entered.
  bool CheckAll(const TPeriods& periods) override {
    // The shared-care periods of each name (compared without regard to case) as stored; this
    // screen's periods as its table shows them, the rows it would store.
    QHash<QString, std::vector<TSpan>> sharedOf;
    const TTableView shared(R::SharedCare);
    sharedOf.reserve(shared.Rows());
    for (const TTableRow& p : shared)
      sharedOf[NameKey(p.Text(R::Name))].push_back(Span(CellDate(p.Text(R::StartDate)), CellDate(p.Text(R::EndDate))));
    std::vector<TSpan> care;
    for (const TTableRow& student : TTableView(S::Layout)) {
      const QString name = student.Text(S::Name).trimmed();
      // The limit is read from the student table itself, not from the hidden copy in the period
      // rows.
      const int eligible = student.Text(S::EligibleDays).trimmed().toInt();
      int64_t days = 0;
      // Turns false when one of the student's periods has no proper dates; the total is then
      // incomplete, so the limit is not tested for that student.
      bool converts = true;
      const QString key = NameKey(name);
      care.clear();
      if (const auto found = sharedOf.constFind(key); found != sharedOf.constEnd())
        for (const TSpan& c : *found) {
          if (!c.valid) {
            converts = false;
            continue;
          }
          care.push_back(c);
          days += c.end - c.start + 1;
        }
      // Shared care of 1 to 10 July and an agreed period of 6 to 15 July give 10 + 5 = 15 days, as
      // the five days in common are counted once.
      const std::vector<TSpan> covered = Merged(care);
      if (const auto rows = periods.rowsOfName.constFind(key); rows != periods.rowsOfName.constEnd())
        for (int o : *rows) {
          // Rows without a name share the empty key. One with no text at all is passed over, as
          // its missing dates would otherwise turn converts off.
          if (key.isEmpty() && !RowStored(o)) continue;
          const TSpan p = Span(periods.start[static_cast<size_t>(o)], periods.end[static_cast<size_t>(o)]);
          if (!p.valid) {
            converts = false;
            continue;
          }
          days += DaysOutside(p, covered);
        }
      if (converts && days > eligible) {
        Table()->setFocus();
        AppMessageDlg(QStringLiteral("The dates entered for 'Shared-care' plus the dates entered for 'Agreed "
                                     "percentage' exceed the number of eligible days.  Correct before proceeding."),
                      DLG_ERROR, mbOK);
        return false;
      }
    }
    // Asked just when both tables count as empty. Yes keeps the user here to enter periods;
    // another answer clears 2599, so the earlier Yes of TQEDU_05 is withdrawn, and the screen can
    // be left.
    if (!Usable(shared) && !UsableShown()) {
      const int answer = AppMessageDlg(
          QStringLiteral("You have advised that there is shared-care or an agreed percentage for one or more "
                         "students previously entered. No shared-care or agreed percentage has been entered. Is there "
                         "shared-care or an agreed percentage for any of the students previously entered?"),
          DLG_WARNING, mbYesNo);
      if (answer == mrYes) {
        Table()->setFocus();
        return false;
      }
      SetFieldUnchecked(2599);
    } else {
      if (!FieldChecked(2599)) DataModified = true;
      SetFieldChecked(2599);
    }
    return true;
  }

 private:
  // A period as day numbers; not valid when either date is not a date.
  struct TSpan {
    // Day numbers with both ends included, so a length is end - start + 1. They mean nothing
    // unless valid is true, so callers test that before counting.
    int64_t start = 0, end = 0;
    bool valid = false;
  };
  static TSpan Span(const QDate& s, const QDate& e) {
    return {s.toJulianDay(), e.toJulianDay(), s.isValid() && e.isValid()};
  }
  // The days the periods cover, as separate stretches in order (a period ending before it
  // starts covers none).
  static std::vector<TSpan> Merged(const std::vector<TSpan>& periods) {
    std::vector<TSpan> sorted;
    for (const TSpan& p : periods)
      if (p.start <= p.end) sorted.push_back(p);
    std::sort(sorted.begin(), sorted.end(), [](const TSpan& a, const TSpan& b) { return a.start < b.start; });
    std::vector<TSpan> merged;
    // With the periods sorted by start, a period can overlap no stretch but the last one made. 1
    // to 10 and 5 to 15 become 1 to 15; 16 to 20 starts after 15 and stays separate, which does no
    // harm, since only overlaps matter. max keeps the longer end when a period lies wholly inside.
    for (const TSpan& p : sorted)
      if (!merged.empty() && p.start <= merged.back().end)
        merged.back().end = std::max(merged.back().end, p.end);
      else
        merged.push_back(p);
    return merged;
  }
  // The days of the period outside the stretches.
  static int64_t DaysOutside(const TSpan& p, const std::vector<TSpan>& covered) {
    if (p.end < p.start) return 0;
    // Takes the common days of each stretch off the full length. The stretches must not overlap
    // one another, which Merged sees to, or a day would be taken off twice. For 6 to 15 against 1
    // to 10 this is 10 - 5 = 5; a stretch elsewhere gives zero or a negative figure, which max
    // turns to 0.
    int64_t days = p.end - p.start + 1;
    for (const TSpan& c : covered)
      days -= std::max<int64_t>(0, std::min(p.end, c.end) - std::max(p.start, c.start) + 1);
    return days;
  }
  // A table counts as empty when it has no rows or one of its named rows lacks its percentage.
  static bool Usable(const TTableView& periods) {
    if (periods.IsEmpty()) return false;
    for (const TTableRow& row : periods)
      if (row.Filled(R::Name) && row.Blank(R::Percentage)) return false;
    return true;
  }
  // The same of this screen's table, over the rows it would store.
  bool UsableShown() const {
    const TXGrid* g = Table();
    // The grid may show wholly blank rows, which would not be stored; any becomes true only for a
    // row that holds something, standing in for the IsEmpty test above.
    bool any = false;
    for (const TTableRow& row : g->View()) {
      const bool named = row.Filled(R::Name);
      if (named && row.Blank(R::Percentage)) return false;
      any = any || named || !row.IsBlank();
    }
    return any;
  }
};

// Shared by both period screens, so that their columns agree with the R:: positions used in
// TPeriodScreen. The four titles must be string literals, as they are joined to the text after
// them at compile time; the last two columns are the hidden eligible days and name that SplitEntry
// writes.
#define ETR_PERIOD_COLUMNS(nameTitle, startTitle, endTitle, pctTitle)                               \
  {                                                                                                 \
    nameTitle "|2|0|60|0|F|F|0||||8|1|1| |F|F|F|", startTitle "|2|2|10|0|F|F|0|||||-1|0|F|F|F|",    \
        endTitle "|2|2|10|0|F|F|0|||||-1|0|F|F|F|", pctTitle "|2|1|3|0|F|F|0|F|1|100||-1|0|T|F|F|", \
        "EligibleDays|2|1|3|0|T|F|0|F||||-1|0|T|F|F|", "Name|2|0|30|0|T|F|0|||||-1|0|F|F|F|"        \
  }

// The two zero widths hide the eligible days and the name, which the checks still read.
QIVO_REGISTER_KIT_SCREEN(
    TQEDU_06, TKitKind::Table,
    {
        .caption = ItemScreenCaption("T6"),
        .help = 638,
        .texts = {"<T1>Shared-care<T0> ", "If you did not have shared-care for any student, click <T1>Next<T0>."},
        .table = TKitTable{.field = R::SharedCare.field,
                           .columns = ETR_PERIOD_COLUMNS("Name of student\r(Not sent to the ZRV)",
                                                         "Start date of shared-care", "End date of shared-care",
                                                         "Shared-care percentage"),
                           .widths = {230, 110, 110, 100, 0, 0},
                           .rows = 7,
                           .titleLines = 2},
    });
QIVO_REGISTER_KIT_SCREEN(TQEDU_07, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("T6"),
                             .help = 643,
                             .texts = {"<T1>Agreed percentage<T0>",
                                       "If you did not have an agreed percentage for any student, click "
                                       "<T1>Next<T0>."},
                             .table = TKitTable{.field = R::Agreed.field,
                                                .columns = ETR_PERIOD_COLUMNS("Name of Student\r(Not sent to the ZRV)",
                                                                              "Start date of\ragreed percentage",
                                                                              "End date of\ragreed percentage",
                                                                              "Agreed percentage"),
                                                .widths = {230, 110, 110, 100, 0, 0},
                                                .rows = 7,
                                                .titleLines = 2},
                         });

}  // namespace
