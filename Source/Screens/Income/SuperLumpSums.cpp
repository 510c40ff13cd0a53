// Item 8, screen 2902: one worksheet (kind 1682) per PAYG payment summary – superannuation lump
// sum, in the worksheet window fields 710 to 726. A taxpayer aged 60 or older is told once a
// visit that the taxed element need not be declared (field 2457 records that it was told).

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ItemTotals.h"
#include "PaymentSummaryWorksheets.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "YearConstants.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace payment_summaries;

namespace {

// Takes the worksheets of superannuation lump sums and holds the two questions asked before and
// after them. The worksheet screen keeps the death benefit type in step with the Yes and No boxes,
// then checks the payer, the amounts and the type, and last gives the aged-60 warning. That
// warning is remembered in a field which Shown clears and CheckValid sets. A No to the first
// question can delete the worksheets, which also needs the totals worked out again.
enum : int {
  TotalTaxWithheld = 711,
  TaxedElement = 712,
  UntaxedElement = 713,
  DeathBenefitYes = 714,
  PayersABN = 715,
  DateOfPayment = 716,
  TaxFreeComponent = 717,
  DeathBenefitNo = 718,
  NonDependant = 719,
  Trustee = 720,
  PayersName = 721,
  ItemId = 726,
  AgedSixtyWarned = 2457
};

// Has no data members: its state is in the controls, the worksheet fields and field 2457, which
// lies outside the worksheet window.
class TQSuperLumpSum02 : public TKitScreen {
 public:
  TQSuperLumpSum02(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // Field 710 takes the payer's name as it stands, whether typed or set by code, since
    // textChanged fires for both.
    connect(EditFor(PayersName), &QLineEdit::textChanged, this,
            [this] { SetFieldStr(710, EditFor(PayersName)->text()); });
    // clicked comes from the user's click and not from setChecked, so ticks loaded with a
    // worksheet do not reach this handler; Shown makes the same call for them.
    for (const char* name : {"DeathBenefitYesCheckBox", "DeathBenefitNoCheckBox"})
      connect(Named<QCheckBox>(name), &QCheckBox::clicked, this, [this] { UpdateDeathBenefitTypes(); });
  }

 protected:
  void Shown() override {
    // Cleared at each showing, so a warning given for one worksheet does not silence it for the
    // next one shown.
    SetFieldUnchecked(AgedSixtyWarned);
    ShowEnteredZeros(*this, {TaxedElement, UntaxedElement, TaxFreeComponent, TotalTaxWithheld});
    ReviewDownloadedWorksheet(1682, ItemId, QStringLiteral("TQSuperLumpSum02"), [this] { ItemReviewed(); });
    // Brings the type buttons into line with the loaded ticks, which give no click.
    UpdateDeathBenefitTypes();
  }

  bool CheckValid() override {
    // The tick boxes are not in this list. With only those set, the required entries are skipped,
    // but the death benefit checks further down still run.
    if (AnyFilled(*this, {PayersName, PayersABN, DateOfPayment, TaxedElement, UntaxedElement, TaxFreeComponent,
                          TotalTaxWithheld})) {
      // Covers the name, the number and the date in one call; the two texts are for a missing
      // business number and for a date outside the financial year.
      if (!PayerDetailsPass(
              *this, {PayersName, PayersABN, DateOfPayment},
              QStringLiteral("You must enter your payer's Kelvandian business number as shown on your "
                             "payment summary."),
              QStringLiteral("The date of payment must be within the current financial year. Check the "
                             "date you\n\rhave entered. If the date shown on your PAYG payment summary "
                             "–\n\rsuperannuation lump sum is not within this current financial year, you "
                             "should check\n\rwith the payer to determine the correct date.")))
        return false;
      // Either element will do, and a blank tax-free component is accepted.
      if (Blank(*this, TaxedElement) && Blank(*this, UntaxedElement))
        return Refuse(QStringLiteral("You must enter the taxable component as shown on your payment summary."),
                      ControlFor(TaxedElement), mtCustom);
      // An entered '0' passes, a blank does not.
      if (Blank(*this, TotalTaxWithheld))
        return Refuse(QStringLiteral("You must enter the total tax withheld. If no tax was withheld, enter '0'."),
                      ControlFor(TotalTaxWithheld), mtCustom);
    }
    // There are only two types to choose from here, because lump sums received as a death benefits
    // dependant are not shown at this item.
    if (Ticked(DeathBenefitYes) && !Ticked(NonDependant) && !Ticked(Trustee))
      return Refuse(QStringLiteral("You must select the type of death benefit if the payment is a death "
                                   "benefit. Check the details shown on your payment summary."),
                    nullptr, mtCustom);
    // This is no one-time notice: the worksheet is refused for as long as Trustee is chosen, so it
    // has to be deleted or the type changed.
    if (Ticked(DeathBenefitYes) && Ticked(Trustee))
      return Refuse(
          QStringLiteral("If the payment type is a \u2018Trustee of a deceased estate\u2019 you are not "
                         "required to declare this income on your tax return. This income should be declared "
                         "on the Trust tax return. This worksheet is not required. Click \u2018Delete\u2019 at "
                         "the bottom of the Existing worksheets navigator."),
          nullptr, mtCustom);
    // Comes last, so it is given only to a worksheet that has passed the other checks. A death
    // benefit to a non-dependant is left out, as its taxed element has to be declared at any age.
    if (AmountUnits(*this, TaxedElement) > 0 && !FieldChecked(AgedSixtyWarned) && !NonDependantDeathBenefit() &&
        AgedSixtyWhenPaid()) {
      MessageDlg(QStringLiteral("As you are aged 60 years or older, the taxable component taxed element is "
                                "non-assessable non-exempt income. You are not required to declare this income on "
                                "your tax return."),
                 mtWarning, mbOK);
      // With the field set, the same entries pass at the next try. MessageDlg only shows the text,
      // so false is returned here to keep the taxpayer on the screen this once.
      SetFieldChecked(AgedSixtyWarned);
      return false;
    }
    return true;
  }

  void NextClicked() override {
    // The review of prefilled data is dealt with before the move, while this worksheet is still
    // the one shown.
    ReviewPrefilledBefore(QStringLiteral("TQSuperLumpSum02"), [this] { ItemReviewed(); });
    MoveToNextSubScreen();
  }

 private:
  // Serves check boxes and radio buttons alike, as both are QAbstractButtons. A field without such
  // a control counts as not ticked.
  bool Ticked(int field) const {
    const auto* button = qobject_cast<const QAbstractButton*>(ControlFor(field));
    return button && button->isChecked();
  }
  // Yes is tested as well because a type can stay chosen while its button is disabled, when
  // neither Yes nor No is ticked.
  bool NonDependantDeathBenefit() const { return Ticked(DeathBenefitYes) && Ticked(NonDependant); }

  // Paid on or after the 60th birthday, or born on or before 1 July 1949 (without a date of
  // birth the earliest date counts).
  bool AgedSixtyWhenPaid() const {
    const QDate born = GetFieldDate(27, QDate(1899, 12, 30));
    const QDate paid = EditDate(*this, DateOfPayment);
    // Someone born on 15 March 1950 turns 60 on 15 March 2010: a payment on that day counts, one
    // on 14 March does not. Without a valid payment date only the date of birth decides.
    return (paid.isValid() && paid >= born.addYears(60)) || born <= GetDate01Jul1949();
  }

  void ItemReviewed() {
    // The review mark belongs to the question screen, which stands for the whole item.
    MarkReviewed(QStringLiteral("TQSuperLumpSum01"));
    ShowReviewPanel(false);
  }

  // The types can be chosen only while Yes is ticked, but a choice is cleared only when No is
  // ticked. With neither ticked, the buttons are disabled and keep their state.
  void UpdateDeathBenefitTypes() {
    const bool deathBenefit = Ticked(DeathBenefitYes);
    for (int field : {NonDependant, Trustee}) {
      // The result of the cast is used unchecked, so the fields in this loop must be radio buttons
      // declared below.
      auto* type = qobject_cast<QRadioButton*>(ControlFor(field));
      type->setEnabled(deathBenefit);
      if (Ticked(DeathBenefitNo) && type->isChecked()) {
        // Qt does not let the checked button of an auto-exclusive group be unchecked, so
        // setChecked(false) alone would do nothing. The setting goes back on afterwards to keep
        // the two types exclusive.
        type->setAutoExclusive(false);
        type->setChecked(false);
        type->setAutoExclusive(true);
      }
    }
  }
};

}  // namespace

// The constructor finds the death benefit boxes by object names that begin with the name of the
// pair, "DeathBenefit", so the two must change together. The worksheet kind is also passed to the
// review in Shown.
QIVO_REGISTER_KIT_SCREEN(
    TQSuperLumpSum02, TKitKind::Worksheet,
    {
        .caption = ItemScreenCaption("8"),
        .help = 874,
        .texts = {"<T1>Enter the details shown on your PAYG payment summary – superannuation lump sum.<T0>",
                  "Complete one worksheet for each payment summary. If no tax was withheld, enter '0'."},
        .controls = {TextEntry(PayersName, "Payer's name", 76).Named("PayersNameEdit").Width(300),
                     Amount(PayersABN, "Payer's ABN", ntABN).Named("PayersABNEdit"),
                     DateEntry(DateOfPayment, "Date of payment").Named("DateOfPaymentEdit"),
                     Paragraph("<T1>Taxable component<T0>"),
                     Amount(TaxedElement, "Taxed element").Named("TaxedElementEdit"),
                     Amount(UntaxedElement, "Untaxed element").Named("UntaxedElementEdit"),
                     Amount(TaxFreeComponent, "Tax-free component").Named("TaxFreeComponentEdit"),
                     Amount(TotalTaxWithheld, "Total tax withheld").Named("TotalTaxWithheldEdit"),
                     TickPair("Is the payment a death benefit?", DeathBenefitYes, "Yes", DeathBenefitNo, "No")
                         .Named("DeathBenefit"),
                     Radio(NonDependant, "Type of death benefit", "Non-dependant").Named("NonDependantRB"),
                     Radio(Trustee, " ", "Trustee of a deceased estate").Named("TrusteeofDeceasedRB")},
        .worksheetKind = 1682,
    });

// Item 8, screen 2901: did the taxpayer receive Kelvandian superannuation lump sum payments?
// Yes opens the worksheets (2902); No offers to delete them (field 2433) and goes on to page 11.

namespace {

// Only No is given its own action here; it also names the fields to delete through the
// declaration, so the list stands in one place.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQSuperLumpSum01,
    {
        .caption = ItemScreenCaption("8"),
        .help = 857,
        .texts = {"<T1>Did you receive <C12;T5;J864>Kelvandian superannuation lump sum payments<.;T1>?<.>",
                  "Show here the taxable component of the lump sums shown on your PAYG payment summaries – "
                  "superannuation lump sum.",
                  "Do not show: the tax-free component; lump sums you received as a death benefits dependant; the "
                  "taxed element you received on or after your 60th birthday, unless it is a death benefit paid to "
                  "a non-dependant; payments you received as the trustee of a deceased estate."},
        .deletion = {2433},
        .onNo =
            [](TKitScreen& screen) {
              // The totals are worked out again only after a deletion, as they would otherwise
              // still hold the deleted amounts.
              if (DeleteItemData(screen.Spec().deletion, true)) {
                CalcSuperLumpSumTotals();
                MarkReviewed(QStringLiteral("TQSuperLumpSum01"));
              }
              // Stands outside the condition, so No moves on even if nothing was deleted.
              SetPositionToScreen(1101);
            },
    });

// Item 8, screen 2903: another super lump sum? Yes opens a new worksheet (2902); No goes on to
// page 11.

QIVO_KIT_SCREEN(
    TYesNoScreen, TQSuperLumpSum03,
    {
        .caption = ItemScreenCaption("8"),
        .help = 874,
        .texts = {"<T1>Did you receive another Kelvandian superannuation lump sum payment?<.>",
                  "Each <T2>PAYG payment summary – superannuation lump sum<.> you received requires a separate "
                  "worksheet."},
        .onYes = GoToSubScreen(2),
        .onNo = GoToScreen(1101),
        .showBack = false,
    });

}  // namespace
