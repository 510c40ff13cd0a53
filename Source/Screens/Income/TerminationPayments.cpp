// Item 4, screen 702: one worksheet (kind 1684) per PAYG payment summary – employment
// termination payment, in the worksheet window fields 710 to 726. A downloaded worksheet (item
// id in field 726) is listed as "(PRE-FILL) " and the payer's name.

#include "FieldStore.h"
#include "FieldTests.h"
#include "ItemTotals.h"
#include "PaymentSummaryWorksheets.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace payment_summaries;

namespace {

// Takes the worksheets of employment termination payments and holds the questions asked before and
// after them. The worksheet screen lists each one by payer, lets a death benefit type be chosen
// only for a death benefit, and checks first the payer and amounts and then whether the ticks
// agree with each other. Its checks only read the controls and change no totals; the totals are
// worked out in the first question, after a deletion. Reviews of the worksheet are marked on that
// question.
enum : int {
  TotalTaxWithheld = 711,
  TaxableComponent = 712,
  TransitionalYes = 713,
  DeathBenefitYes = 714,
  Dependant = 715,
  NonDependant = 716,
  DateOfPayment = 717,
  EarlierPaymentYes = 722,
  PayersABN = 720,
  TaxFreeComponent = 721,
  Trustee = 724,
  PayersName = 725,
  ItemId = 726
};

// Keeps no data of its own: the ticks, texts and worksheet fields are read afresh whenever a
// method needs them.
class TQ03_08a : public TKitScreen {
 public:
  TQ03_08a(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    SetAutoTabOrder(false);
    // Runs for typed text and for text set by code, so the stored name also follows a worksheet
    // being loaded.
    connect(EditFor(PayersName), &QLineEdit::textChanged, this, [this] { StoreWorksheetName(); });
    // Only a user's click gives this signal; a tick set by code does not, which is why Shown calls
    // the same method.
    for (const char* name : {"DeathBenefitYesCheckBox", "DeathBenefitNoCheckBox"})
      connect(Named<QCheckBox>(name), &QCheckBox::clicked, this, [this] { UpdateDeathBenefitTypes(); });
  }

 protected:
  void Shown() override {
    ShowEnteredZeros(*this, {TaxableComponent, TaxFreeComponent, TotalTaxWithheld});
    // The kind must agree with the .worksheetKind declared below, and the name is the one
    // NextClicked passes as well.
    ReviewDownloadedWorksheet(1684, ItemId, QStringLiteral("TQ03_08a"), [this] { ItemReviewed(); });
    // Needed at each showing: the next worksheet may have other ticks, and the buttons would
    // otherwise stay enabled or disabled as the last one left them.
    UpdateDeathBenefitTypes();
  }

  bool CheckValid() override {
    // Ticks do not count as filled in. A worksheet with only ticks skips the payer and amount
    // checks but still has to pass the three checks on the ticks.
    if (AnyFilled(*this,
                  {PayersName, PayersABN, DateOfPayment, TaxableComponent, TaxFreeComponent, TotalTaxWithheld})) {
      // Handles the payer's name, number and date together, so the amounts are looked at only when
      // these pass.
      if (!PayerDetailsPass(*this, {PayersName, PayersABN, DateOfPayment},
                            QStringLiteral("You must enter your payer\u2019s Kelvandian business number as shown on "
                                           "your payment summary."),
                            QStringLiteral("The date of payment must be within the current financial year. Check the "
                                           "date you\n\rhave entered. If the date shown on your PAYG payment summary – "
                                           "employment\n\rtermination payment is not within this current financial "
                                           "year, you should check with the\n\rpayer to determine the correct date.")))
        return false;
      // Only the taxable component is required; the tax-free component may stay blank.
      if (Blank(*this, TaxableComponent))
        return Refuse(QStringLiteral("You must enter the taxable component as shown on your payment summary."),
                      ControlFor(TaxableComponent), mtCustom);
      // A blank is not read as nothing withheld: the taxpayer has to enter '0'.
      if (Blank(*this, TotalTaxWithheld))
        return Refuse(QStringLiteral("You must enter the total tax withheld. If no tax was withheld, enter '0'. "),
                      ControlFor(TotalTaxWithheld), mtCustom);
    }
    // Any type but Non-dependant stops here, and so does no type at all. This check must stay
    // ahead of the next two: a transitional death benefit with no type chosen gets this message,
    // and the same payment without the transitional tick gets the next one.
    if (Ticked(TransitionalYes) && Ticked(DeathBenefitYes) && !Ticked(NonDependant))
      return Refuse(QStringLiteral("The payment cannot be a transitional payment and a death benefit "
                                   "payment to a dependant. \n\rCheck the details shown on your payment "
                                   "summary."),
                    nullptr, mtCustom);
    // One of the three types is enough. UpdateDeathBenefitTypes enables the buttons once Yes is
    // ticked but chooses none, so this state is reached simply by ticking Yes.
    if (Ticked(DeathBenefitYes) && !Ticked(Dependant) && !Ticked(NonDependant) && !Ticked(Trustee))
      return Refuse(QStringLiteral("You must select the type of death benefit if the payment is a death "
                                   "benefit. Check the\n\rdetails shown on your payment summary."),
                    nullptr, mtCustom);
    // Trustee counts as a valid type above but is refused here at every try, until the type is
    // changed or the worksheet deleted.
    if (Ticked(DeathBenefitYes) && Ticked(Trustee))
      return Refuse(QStringLiteral("If the payment type is a 'Trustee of a deceased estate' you are not required "
                                   "to declare\n\rthis income on your tax return. This worksheet is not required. "
                                   "Click 'Delete' at the\n\rbottom of the Existing worksheets navigator."),
                    nullptr, mtCustom);
    return true;
  }

  void NextClicked() override {
    // The review comes before the move, while the fields still hold this worksheet.
    ReviewPrefilledBefore(QStringLiteral("TQ03_08a"), [this] { ItemReviewed(); });
    MoveToNextSubScreen();
  }

 private:
  // The cast gives null for a missing control or one that is not a button, and the answer is then
  // false. Check boxes and radio buttons both pass it.
  bool Ticked(int field) const {
    const auto* button = qobject_cast<const QAbstractButton*>(ControlFor(field));
    return button && button->isChecked();
  }

  void ItemReviewed() {
    // TQ03_08 is the question screen of the item, not this worksheet, so one mark serves all of
    // its worksheets.
    MarkReviewed(QStringLiteral("TQ03_08"));
    ShowReviewPanel(false);
  }

  // The worksheet is listed under the payer's name; a downloaded one with "(PRE-FILL) " first.
  void StoreWorksheetName() {
    const QString name = EditFor(PayersName)->text();
    // With an item id in field 726, "ABC Pty" is stored as "(PRE-FILL) ABC Pty"; without one it is
    // stored unchanged. The prefix goes only into field 710, so the payer's name control keeps the
    // plain name.
    SetFieldStr(710, FieldEmpty(ItemId) ? name : QStringLiteral("(PRE-FILL) ") + name);
  }

  // The type of a death benefit is chosen only when the payment is one.
  void UpdateDeathBenefitTypes() {
    // Only the Yes box counts: No ticked and neither box ticked are treated alike.
    const bool deathBenefit = Ticked(DeathBenefitYes);
    for (int field : {Dependant, NonDependant, Trustee}) {
      // Used without a null check, so a field added to this list must have a Radio control in the
      // declaration.
      auto* type = qobject_cast<QRadioButton*>(ControlFor(field));
      type->setEnabled(deathBenefit);
      // A type left over from an earlier Yes is cleared, so that a disabled button cannot carry a
      // choice into the checks or the worksheet.
      if (!deathBenefit && type->isChecked()) {
        // A checked button in an auto-exclusive group ignores setChecked(false), so the setting is
        // taken off for the change and put back to keep the three types exclusive.
        type->setAutoExclusive(false);
        type->setChecked(false);
        type->setAutoExclusive(true);
      }
    }
  }
};

}  // namespace

// The No boxes have no names in the enum and stand here as 718, 719 and 723. Together with field
// 710 for the listed name, every number from 710 to 726 is taken, so a new entry cannot use one of
// them. The constructor also relies on the pair name "DeathBenefit" to find its two boxes.
QIVO_REGISTER_KIT_SCREEN(
    TQ03_08a, TKitKind::Worksheet,
    {
        .caption = ItemScreenCaption("4"),
        .help = 1424,
        .texts = {"<T1>Enter the details shown on your PAYG payment summary – employment termination payment.<T0>",
                  "Complete one worksheet for each payment summary. If no tax was withheld, enter '0'."},
        .controls =
            {TextEntry(PayersName, "Payer's name", 76).Named("PayersNameEdit").Width(300),
             Amount(PayersABN, "Payer's ABN", ntABN).Named("PayersABNEdit"),
             DateEntry(DateOfPayment, "Date of payment").Named("DateOfPaymentEdit"),
             Amount(TaxableComponent, "Taxable component").Named("TaxableComponentEdit"),
             Amount(TaxFreeComponent, "Tax-free component").Named("TaxFreeComponentEdit"),
             Amount(TotalTaxWithheld, "Total tax withheld").Named("TotalTaxWithheldEdit"),
             TickPair("Is the payment a transitional termination payment?", TransitionalYes, "Yes", 718, "No")
                 .Named("Transitional"),
             TickPair("Is it part of a payment made in an earlier income year for the same termination?",
                      EarlierPaymentYes, "Yes", 719, "No")
                 .Named("EarlierPayment"),
             TickPair("Is the payment a death benefit?", DeathBenefitYes, "Yes", 723, "No").Named("DeathBenefit"),
             Radio(Dependant, "Type of death benefit", "Dependant").Named("DependantRB"),
             Radio(NonDependant, " ", "Non-dependant").Named("NonDependantRB"),
             Radio(Trustee, " ", "Trustee of a deceased estate").Named("TrusteeofDeceasedRB")},
        .worksheetKind = 1684,
    });

// Item 4, screen 701: did the taxpayer receive an employment termination payment? Yes opens the
// worksheets (702); No offers to delete them (field 2435) and goes on to item 5 (801).

namespace {

// Yes has no action of its own here, while No reads the field to delete from this same
// declaration.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ03_08,
    {
        .caption = ItemScreenCaption("4"),
        .help = 1169,
        .texts = {"<T1>Did you receive an <C12;T5;J662>employment termination payment<.;T1> (ETP)?<.>",
                  "An ETP is a payment made to you because your employment ended, such as a payment in lieu of "
                  "notice, a golden handshake, a genuine redundancy payment above the tax-free limit or a payment "
                  "for unused rostered days off. Your payer gives you a PAYG payment summary – employment "
                  "termination payment for each one.",
                  "Do not show here payments for unused annual leave or long service leave (items 1 and 3), "
                  "superannuation lump sums (item 8) or the tax-free part of a genuine redundancy payment."},
        .deletion = {2435},
        .onNo =
            [](TKitScreen& screen) {
              // Totals and review mark are touched only if the deletion took place; otherwise the
              // worksheets and their totals stay as they were.
              if (DeleteItemData(screen.Spec().deletion, true)) {
                // Has to follow the deletion, or the totals would still count the deleted
                // worksheets.
                CalcETPTotals();
                MarkReviewed(QStringLiteral("TQ03_08"));
              }
              // Done in either case: No leaves the item whether or not anything was deleted.
              MoveToNextPage();
            },
    });

// Item 4, screen 703: another employment termination payment? Yes opens a new worksheet (702);
// No goes on to item 5 (801).

QIVO_KIT_SCREEN(TYesNoScreen, TQ03_09,
                {
                    .caption = ItemScreenCaption("4"),
                    .help = 1425,
                    .texts = {"<T1>Do you have another employment termination payment (ETP)?<.>",
                              "You need to complete a separate ETP worksheet for each ETP you received."},
                    .onYes = GoToSubScreen(2),
                    .onNo = NextPage(),
                    .showBack = false,
                });

}  // namespace
