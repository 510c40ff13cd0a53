// Item C1, the credit for interest on early payments (screens 6901 and 6902): the payments made
// more than 14 days before they were due earn interest at the quarter's rate; field 226 holds the
// credit and 2674 its text as printed. The item continues to 7251.

#include "DateText.h"
#include "FieldStore.h"
#include "JumpSetters.h"
#include "MedicareScreens.h"
#include "OtherItemAmounts.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "TextLbl.h"
#include "XGrid.h"
#include "YearConstants.h"

namespace {

using E = TEarlyPaymentsTable;

// No clears fields 226 and 509 through DeleteItemThen and goes on to 7251; Yes has no handler
// here.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ45_01,
    {
        .caption = ItemScreenCaption("C1"),
        .help = 39,
        .texts = {"<T1>During <@IncomeYear>, did you make any of the following payments to the ZRV more than 14 "
                  "days before the due date:<T0>",
                  "•  income tax and levies shown on a notice of assessment\n•  compulsory HELP and SFSS "
                  "repayments\n•  interest on distributions from non-resident trust estates\n•  income tax "
                  "penalties\n•  general interest charges for earlier income years up to "
                  "<@LatestIncomeYearThatCreditForInterestOnEarlyPaymentsIsAllowed>\n•  shortfall interest charge"},
        .deletion = {226, 509},
        .onNo = DeleteItemThen(GoToScreen(7251)),
    });

// 6902: the early payments.
class TQ45_02 : public TKitScreen {
 public:
  // The label's text holds the tag V226, and this callback supplies the wording for it. It reads
  // the field each time, so Calculate has to store the credit before it refreshes the label.
  TQ45_02(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    TextLabel(1)->TagEvents().onScreenTag = [](int) { return EarlyPaymentCreditText(GetFieldVal(226)); };
    Table()->OnExitCell = [this](TXGrid* g, int col, int row, int&, int&) {
      const QDate paid = ParseShortDate(g->Cells(E::PaymentDate, row).trimmed());
      const QDate due = ParseShortDate(g->Cells(E::DueDate, row).trimmed());
      QString message;
      // Each date is judged as its own cell is left, and only if it parses. Both ends count as
      // inside the year: 30 June 2010 passes, 1 July 2010 does not. A blank amount is refused just
      // when both dates are already valid.
      if (col == E::PaymentDate && paid.isValid() && (paid < QDate(2009, 7, 1) || paid > QDate(2010, 6, 30)))
        message = QStringLiteral("Date of payment (or issue) must have been during the income year.");
      else if (col == E::DueDate && due.isValid() && due > ParseShortDate(GetNextYearQuarter1EndText()))
        message = QStringLiteral("Due date cannot be later than ") + GetNextYearQuarter1EndText() + QStringLiteral(".");
      else if (col == E::Amount && paid.isValid() && due.isValid() && g->Cells(E::Amount, row).trimmed().isEmpty())
        message = QStringLiteral("Enter a payment amount.");
      if (!message.isEmpty()) {
        // A refused cell leaves the credit as it was, since Calculate is not reached.
        return Refuse(message, nullptr, mtError);
      }
      Calculate();
      return true;
    };
  }

 protected:
  // Brings the credit up to date with the rows already in the table before anything is edited.
  void Shown() override { Calculate(); }
  void TableEdited(int, int) override { Calculate(); }
  bool CheckValid() override {
    Calculate();
    for (const TTableRow& row : Table()->View()) {
      // A row must be wholly blank or have all three cells. blank keeps the first empty column for
      // the focus: with the payment date and amount filled, filled is 2 and blank is the due date.
      int blank = -1, filled = 0;
      for (int c = E::PaymentDate; c <= E::Amount; ++c) {
        if (row.Blank(c) && blank < 0) blank = c;
        if (row.Filled(c)) ++filled;
      }
      if (filled > 0 && filled < 3) {
        return Refuse(QStringLiteral("Every row must be completed."), Table(), blank, row.Number(), mtError);
      }
    }
    return true;
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    Calculate();
    SetPositionToScreen(7251);
  }

 private:
  // The credit is worked out afresh from the whole table, not adjusted, so this can be run after
  // any edit. The field is written first because the label's callback reads it on Refresh.
  void Calculate() {
    const double credit = EarlyPaymentCredit(Table()->View());
    SetFieldVal(226, credit);
    SetFieldStr(2674, EarlyPaymentCreditText(credit));
    TextLabel(1)->Refresh();
  }
};
// The columns must keep the order of payment date, due date and amount, which CheckValid walks
// from E::PaymentDate to E::Amount.
QIVO_REGISTER_KIT_SCREEN(
    TQ45_02, TKitKind::Table,
    {
        .caption = ItemScreenCaption("C1"),
        .help = 39,
        .texts = {"Enter below the details of your early payments.",
                  "The amount of interest you are entitled to is: <T1>$<V226><.>"},
        .table = TKitTable{.field = E::Layout.field,
                           .columns = {"Date of payment or\rassessment "
                                       "issue|2|2|10|0|F|F|0|||||-1|0|F|F|F|",
                                       "Due date\rfor payment|2|2|10|0|F|F|0|||||-1|0|F|F|F|",
                                       "Amount of\rpayment|2|1|8|0|F|F|2|F|0|99999999||-1|0|F|F|F|"},
                           .widths = {160, 130, 130},
                           .rows = 8,
                           .titleLines = 2},
    });

}  // namespace
