// Item D13: the deduction for personal superannuation contributions (page 48). Two eligibility
// questions lead to the table of contributions or to the screen that says no deduction is
// allowed. The table keeps contribution dates within the income year and before the cut-off
// after the taxpayer's 75th birthday, checks each fund row and warns once when the advisory
// checks find income from eligible employment.

#include "DateText.h"
#include "DeductionScreens.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "SectionChecks.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "ValidationErrors.h"
#include "XGrid.h"

#include <optional>
#include <utility>

namespace {

using S = TSuperContributionsTable;
// Leads the taxpayer through questions to a table of contributions, whose rows are checked and
// then summed into the return's fields. The second and third questions share one base class that
// reuses the first question's deletion list. In the table screen, Recalculate copies the total and
// the fund details to fields, while RowDatePasses both judges and corrects a row's date. Checks
// runs the date tests first, then completeness, then the advisory warning. These two dates bound
// the income year, both days included, and also decide whether the cut-off message appears.
const QDate kYearStart(2009, 7, 1), kYearEnd(2010, 6, 30);

// The last day on which a contribution is deductible: the 28th of the month after the month of
// the 75th birthday. None without a valid date of birth.
std::optional<QDate> ContributionCutOff() {
  const QDate birth = GetFieldDate(27, QDate());
  if (!birth.isValid()) return std::nullopt;
  // Qt shortens a day the target month lacks, so only year and month are used and the day is set
  // to 28, which every month has. A birth on 31 January 1935 gives 28 February 2010; one on 15
  // March 1935 gives 28 April 2010.
  const QDate month = birth.addYears(75).addMonths(1);
  return QDate(month.year(), month.month(), 28);
}

// The deletion list also serves the two eligibility questions, so a change here changes what their
// No deletes. It holds the fields Recalculate writes (212, 213, 214, 1437, 1467); one left out
// would keep its value after a No.
QIVO_KIT_SCREEN(TYesNoScreen, TQ28_01,
                {
                    .caption = ItemScreenCaption("D13"),
                    .help = 758,
                    .texts = {"<T1>Did you make personal superannuation contributions during "
                              "the year to a complying superannuation fund or a retirement "
                              "savings account (RSA)?<T0>"},
                    .deletion = {212, 213, 214, 574, 575, 1437, 1467},
                    .onNo = DeleteItemThen(GoToScreen(4901)),
                });

// 4802 and 4803: No offers to delete the item; the user who keeps the data stays on the question.
class TSuperEligibilityQuestion : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void NoClicked() override {
    if (DeleteItemData(TQ28_01.declaration->Spec().deletion, true)) {
      // The mark goes to the first question, not to the one on screen.
      MarkReviewed(QStringLiteral("TQ28_01"));
      FStay = false;
    } else {
      FStay = true;  // the move is refused below: the same screen stays as it is
    }
    // Runs for both answers; when the data is kept, FStay makes CheckValid refuse this move.
    SetPositionToScreen(4805);
  }
  // The exchange clears the flag as it is read, so only the one move is refused and the next
  // attempt gets the normal check.
  bool CheckValid() override { return !std::exchange(FStay, false) && TKitScreen::CheckValid(); }

 private:
  bool FStay = false;
};
// Each question has its own type so that it can be registered with its own texts; the No handling
// stays in the base.
class TQ28_04 : public TSuperEligibilityQuestion {
 public:
  using TSuperEligibilityQuestion::TSuperEligibilityQuestion;
};
class TQ28_02 : public TSuperEligibilityQuestion {
 public:
  using TSuperEligibilityQuestion::TSuperEligibilityQuestion;
};
QIVO_REGISTER_KIT_SCREEN(TQ28_04, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("D13"),
                             .help = 758,
                             .texts = {"<T1>Have you, using an approved form, given a valid notice to your fund or "
                                       "retirement savings account (RSA) provider and advised them of the amount you "
                                       "intend to claim as a deduction, and have you received an acknowledgement "
                                       "from them?<T0>"},
                         });
QIVO_REGISTER_KIT_SCREEN(TQ28_02, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("D13"),
                             .help = 758,
                             .texts = {"<T1>Did either of the following apply to you?<T0>",
                                       "<X10>•<X20>you were fully self-employed, or",
                                       "<X10>•<X20>less than 10% of your assessable income plus reportable employer "
                                       "superannuation contributions plus reportable fringe benefits was "
                                       "attributable to activities as an employee."},
                         });

// The summary fields follow the table through Recalculate, which runs on showing, after a passed
// row check, in Checks and in Store.
class TQ28_05 : public TDeductionScreen {
 public:
  TQ28_05(const TKitDeclaration& d, QWidget* owner) : TDeductionScreen(d, owner) {
    // Answers the <V1> tag of the second note with the live column total, so a Refresh of the
    // label is enough to update it.
    NoteLabel(1)->TagEvents().onScreenTag = [this](int id) {
      return id == 1 ? WholeCurrencyText(Table()->ColumnTotal(S::AmountPaid)) : QString();
    };
    Table()->OnKeyDown = [](TXGrid* grid, int& key, Qt::KeyboardModifiers mods) {
      // Shift+Tab from the date goes to the amount paid of the row above, passing over the
      // 'Deduction claimed' column. Row 1 is the first data row and has none above it, so there
      // the key is left alone; key = 0 marks it as used up.
      if ((key == Qt::Key_Backtab || (key == Qt::Key_Tab && (mods & Qt::ShiftModifier))) &&
          grid->Col() == S::LastContribution && grid->Row() > 1) {
        grid->SelectCell(S::AmountPaid, grid->Row() - 1);
        key = 0;
      }
    };
  }

 protected:
  void Shown() override {
    Recalculate();
    const std::optional<QDate> cutOff = ContributionCutOff();
    TTextLbl* label = NoteLabel(0);
    label->setObjectName(QStringLiteral("lblAllowableDeductionDateMessage"));
    // A cut-off after 30 June 2010 limits nothing within this year, so no message is needed.
    const bool within = cutOff && *cutOff >= kYearStart && *cutOff <= kYearEnd;
    label->setVisible(within);
    if (within)
      label->SetText(QStringList{
          // The text says "prior to", so it names the day after the cut-off: 28 April 2010 is
          // shown as 29 April 2010.
          QStringLiteral("<T1>Only contributions with contribution dates prior to %1 are allowable deductions.<T0>")
              .arg(FormatShortDate(cutOff->addDays(1)))});
  }
  void TableCellEntered(int col, int row) override {
    // A failed check has already changed the row; the fields then catch up at the next
    // Recalculate, at the latest in Checks or Store.
    Q_UNUSED(col)
    if (RowDatePasses(row)) Recalculate();
  }
  void TableEdited(int col, int row) override {
    BlankCellWithoutKey(Table(), col, row, S::LastContribution);
    // Only the label follows each edit; field 214 waits for Recalculate.
    NoteLabel(1)->Refresh();
  }
  // The date and completeness checks hold on the way back too; only the advisory warning is left
  // out there.
  bool ChecksOnBack() const override { return true; }
  bool Checks() override {
    Recalculate();
    for (int r = 1; r < Table()->RowCount(); ++r)
      if (!RowDatePasses(r)) {
        PutCursor(S::LastContribution, r);
        return false;
      }
    for (const TTableRow& row : Table()->View()) {
      const bool date = row.Filled(S::LastContribution), name = row.Filled(S::FundName),
                 account = row.Filled(S::AccountNumber), abn = row.Filled(S::FundABN), tfn = row.Filled(S::FundTFN),
                 amount = row.Filled(S::AmountPaid);
      const char* fault = nullptr;
      // The first missing item wins, and a wholly blank row has no fault. Past this branch either
      // the date is filled or the row is blank, so a row with only a date is asked for the ABN or
      // TFN first, then the name or account number, then the amount.
      if ((name || account || abn || tfn || amount) && !date)
        fault = "'Date of last contribution' must be completed.";
      else if ((date || name || amount) && !abn && !tfn)
        fault = "'Fund ABN' or 'Fund TFN' must be completed.";
      else if ((date || abn || tfn || amount) && !name && !account)
        fault = "'Name of fund or RSA' or 'Account No.' must be completed.";
      else if ((date || name || account || abn || tfn) && !amount)
        fault = "'Amount paid' must be completed.";
      if (fault) {
        // The cursor goes to the row's date cell whichever item is missing.
        Table()->MoveTo(S::LastContribution, row.Number());
        return Refuse(QString::fromLatin1(fault), Table(), mtError);
      }
    }
    if (!FWarned && !Frame().SavingReturn() && !Frame().MovingBack()) {
      // Emptied first so that a W513 found below comes from this run and not from an earlier one.
      ClearValidationErrors();
      try {
        RunAdvisoryChecks();
      } catch (...) {  // the warning is a help; a failing check does not keep the user
      }
      if (ValidationErrorListed(QStringLiteral("W513"))) {
        // Set before the message, so the next attempt passes and the user can keep the claim.
        FWarned = true;
        MessageDlg(QStringLiteral("Verify that your claim for superannuation deductions is correct as you have "
                                  "income attributable to eligible employment. Click the 'Help' button for further "
                                  "information."),
                   mtCustom, mbOK | mbHelp, 9078);
        Table()->setFocus();
        return false;
      }
    }
    return true;
  }
  void Store() override {
    Recalculate();
    MarkReviewed(GetScreenName());
  }
  void NextClicked() override { SetPositionToScreen(4901); }

 private:
  void Recalculate() {
    SetFieldVal(214, Table()->ColumnTotal(S::AmountPaid));
    NoteLabel(1)->Refresh();
    // Row 0 is the heading, so more than two rows means that row 2 exists and can be read. A fund
    // name there means several funds, which the single-fund fields cannot hold.
    if (Table()->RowCount() > 2 && !Table()->Cells(S::FundName, 2).trimmed().isEmpty()) {
      SetFieldStr(212, QStringLiteral("See Attachments"));
      SetFieldStr(213, QStringLiteral("See Attachments"));
      // Without this the ABN and TFN of a former single fund would stay beside "See Attachments".
      // Back at one fund, the other branch fills all four fields again.
      ClearField(1437);
      ClearField(1467);
    } else {
      // The single fund's details as the table stores them: a number still being typed in its
      // cell as leaving the cell shows it ("123 456 782"), whatever route leaves the screen.
      SetFieldStr(212, Table()->LeftCellText(S::FundName, 1));
      SetFieldStr(213, Table()->LeftCellText(S::AccountNumber, 1));
      SetFieldStr(1437, Table()->LeftCellText(S::FundABN, 1));
      SetFieldStr(1467, Table()->LeftCellText(S::FundTFN, 1));
    }
  }
  // A row's contribution date lies in the income year and not after the cut-off; a blank or
  // unreadable date passes.
  bool RowDatePasses(int row) {
    const QDate date = ParseShortDate(Table()->Cells(S::LastContribution, row));
    if (!date.isValid()) return true;
    const QString outside = QStringLiteral("The date of your last contribution must be within the current year.");
    if (date < kYearStart || date > kYearEnd) {
      ShowInformation(outside);
      // The date is moved to the nearer end of the year, yet the row still fails so that the user
      // sees the change. 15 August 2010 becomes 30 June 2010, which passes next time unless the
      // cut-off is earlier; with a cut-off of 28 April 2010 the next check clears the row.
      Table()->SetCells(S::LastContribution, row, FormatShortDate(date < kYearStart ? kYearStart : kYearEnd));
      return false;
    }
    const std::optional<QDate> cutOff = ContributionCutOff();
    // The cut-off day itself passes: with 28 April 2010, only 29 April and later fail.
    if (cutOff && date > *cutOff) {
      ShowInformation(
          QStringLiteral("The deduction is limited to contributions made on or before the 28th day of "
                         "the month\rfollowing the taxpayer's 75th birthday."));
      // The whole row is emptied, amount included, so it no longer counts in the total and its
      // blank date passes the next check.
      for (int c = 0; c < Table()->ColCount(); ++c) Table()->SetCells(c, row, QString());
      Table()->MoveTo(S::LastContribution, row);
      return false;
    }
    return true;
  }
  // Kept in the screen object, so a newly created screen can warn again.
  bool FWarned = false;
};
// The order of the notes matters: NoteLabel(0) takes the cut-off message and NoteLabel(1) the
// total.
QIVO_REGISTER_KIT_SCREEN(
    TQ28_05, TKitKind::Table,
    {
        .caption = ItemScreenCaption("D13"),
        .help = 1183,
        .texts = {"<T1>Enter the details of all your contributions to complying superannuation funds or retirement "
                  "savings accounts (RSA) below.<T0>"},
        .table =
            TKitTable{
                .field = S::Layout.field,
                .columns = {"Date of last\rcontribution\r(Not sent to the ZRV)|2|2|10|1890|F|F|0|||||-1|0|T|F|F|",
                            "Name of fund\ror RSA|2|0|76|1891|F|F|0|||||-1|0|F|F|F|",
                            "Account No.|2|0|22|1892|F|F|0|||||-1|0|F|F|F|", "Fund ABN|2|3|11|0|F|F|0|||||-1|0|T|F|F|",
                            "Fund TFN|2|4|9|0|F|F|0|||||-1|0|T|F|F|", "Amount\rpaid|2|1|8|1893|F|F|0|F||||-1|0|F|F|F|",
                            "Deduction\rclaimed|2|1|8|0|T|F|0|F||||-1|0|T|F|F|"},
                .widths = {85, 130, 75, 95, 75, 65, 65},
                .rows = 6,
                .titleLines = 3,
                .totals = true},
        .notes = {"", "<T1>Total deduction claimed <V1><T0>"},
        .showBack = false,
    });

// Next goes to 4901, where the table and the first question's No also lead.
QIVO_KIT_SCREEN(TInfoScreen, TQ28_06,
                {.caption = ItemScreenCaption("D13"),
                 .help = 758,
                 .texts = {"<T1>You are not entitled to claim a deduction for personal "
                           "superannuation contributions this year.<T0>"},
                 .onNext = GoToScreen(4901)});

}  // namespace
