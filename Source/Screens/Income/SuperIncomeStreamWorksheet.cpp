// Item 7, screen 1003: one worksheet (kind 1675) per PAYG payment summary – superannuation
// income stream, in the worksheet window fields 710 to 725. Besides its checks the screen gives
// three notices once a visit each: the aged-60 warning, the tax offset hint and the hint that an
// untaxed element may have been entered by mistake.

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "ItemTotals.h"
#include "OffsetAmounts.h"
#include "PaymentSummaryWorksheets.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TaxEdit.h"
#include "ValidationErrors.h"
#include "YearConstants.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>

using namespace payment_summaries;

namespace {

// Takes the figures of one superannuation income stream payment summary and judges whether they
// can stand. The field numbers here tie the controls declared at the end to the checks in between.
// Shown prepares the screen and starts the review of a downloaded worksheet, CheckValid runs the
// hard checks first and the hints last, and NextClicked moves on. A notice works by refusing once
// and setting a flag, so the same entries pass at the next try. Both review paths end in
// ItemReviewed.
enum : int {
  KelvandianBusinessNumber = 711,
  TotalTaxWithheld = 712,
  TaxableTaxedElement = 713,
  TaxableUntaxedElement = 714,
  TaxFreeComponent = 715,
  TaxOffsetAmount = 716,
  LumpSumTaxedElement = 717,
  LumpSumUntaxedElement = 718,
  LumpSumInArrearsTaxFreeComponent = 719,
  PayersName = 720,
  ItemId = 725
};

// Works on the worksheet now in the window fields: the methods read controls and fields afresh,
// and only the three notice flags are kept in the object.
class TQ06_03 : public TKitScreen {
 public:
  TQ06_03(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // textChanged also fires when code sets the text, not only on typing, so field 710 follows a
    // loaded name too.
    connect(EditFor(PayersName), &QLineEdit::textChanged, this, [this] {
      const QString name = EditFor(PayersName)->text();
      // The prefix needs field 725 filled and field 726 empty: the name "ABC Fund" is then stored
      // as "(PRE-FILL) ABC Fund", and in all other cases as it stands. The choice is made at a
      // change of the name; a later change to 725 or 726 alone does not redo it.
      SetFieldStr(710, !FieldEmpty(ItemId) && FieldEmpty(726) ? QStringLiteral("(PRE-FILL) ") + name : name);
    });
  }

 protected:
  void Shown() override {
    // Cleared at each showing, so the aged-60 warning can be given again for the next worksheet
    // shown.
    FAgedSixtyWarned = false;
    ShowEnteredZeros(
        *this, {TaxableTaxedElement, TaxableUntaxedElement, TaxFreeComponent, TaxOffsetAmount, LumpSumTaxedElement,
                LumpSumUntaxedElement, LumpSumInArrearsTaxFreeComponent, TotalTaxWithheld});
    // The kind must be the .worksheetKind declared below. The controls are laid out again once the
    // review is done, after ItemReviewed has put the review panel away.
    ReviewDownloadedWorksheet(1675, ItemId, QStringLiteral("TQ06_03"), [this] {
      ItemReviewed();
      LayoutControls();
    });
  }

  bool CheckValid() override {
    // A worksheet with all ten entries empty skips the required entries and goes straight to the
    // hints.
    if (AnyFilled(*this, {PayersName, KelvandianBusinessNumber, TotalTaxWithheld, TaxableTaxedElement,
                          TaxableUntaxedElement, TaxFreeComponent, TaxOffsetAmount, LumpSumTaxedElement,
                          LumpSumUntaxedElement, LumpSumInArrearsTaxFreeComponent})) {
      if (Blank(*this, PayersName))
        return Refuse(QStringLiteral("You must enter the payer name as shown on your payment summary."),
                      ControlFor(PayersName), mtCustom);
      // One of the four taxable amounts is enough. The tax-free components do not count, so a
      // worksheet holding only those is refused.
      if (Blank(*this, TaxableTaxedElement) && Blank(*this, TaxableUntaxedElement) &&
          Blank(*this, LumpSumTaxedElement) && Blank(*this, LumpSumUntaxedElement))
        return Refuse(QStringLiteral("You must enter a taxable component or lump sum in arrears taxable "
                                     "component for this superannuation income stream, as shown on your payment "
                                     "summary."),
                      ControlFor(TaxableTaxedElement), mtCustom);
      // Blank and '0' differ here: the taxpayer has to state that nothing was withheld.
      if (Blank(*this, TotalTaxWithheld))
        return Refuse(QStringLiteral("You must enter the total tax withheld. If no tax was withheld, enter '0'."),
                      ControlFor(TotalTaxWithheld), mtCustom);
      // Only taxable arrears above zero call for the schedule. An untaxed lump sum of 500 does; a
      // tax-free lump sum of 500 beside an ordinary taxed element does not.
      if ((AmountUnits(*this, LumpSumTaxedElement) > 0 || AmountUnits(*this, LumpSumUntaxedElement) > 0) &&
          !AdditionalInformationGiven())
        return Refuse(QStringLiteral("As you have received lump sum in arrears payments, an additional "
                                     "information schedule is required. Click 'Tools' above, then select "
                                     "'Additional information' and enter the amount of the payment in arrears "
                                     "for each income year involved."),
                      nullptr, mtCustom);
      // Without a date of birth in field 27 the date is 30 December 1899, which is before 1 July
      // 1949, so the warning is given then too. The flag is set before refusing; without it the
      // worksheet could never pass.
      if (TaxedElementAboveZero() && !FAgedSixtyWarned && GetFieldDate(27, QDate(1899, 12, 30)) <= GetDate01Jul1949()) {
        FAgedSixtyWarned = true;
        return Refuse(QStringLiteral("As you are aged 60 years or older, the taxed elements of superannuation "
                                     "income streams and lump sum in arrears amounts are non-assessable "
                                     "non-exempt income. You are not required to declare this income on your "
                                     "tax return."),
                      nullptr, mtCustom);
      }
    }
    return Hints();
  }

  void NextClicked() override {
    ReviewPrefilledBefore(QStringLiteral("TQ06_03"), [this] { ItemReviewed(); });
    MoveToNextSubScreen();
  }

 private:
  bool TaxedElementAboveZero() const {
    return AmountUnits(*this, TaxableTaxedElement) > 0 || AmountUnits(*this, LumpSumTaxedElement) > 0;
  }
  static bool AdditionalInformationGiven() {
    // A missing list and an empty one both mean that no schedule was given.
    const QStringList* lines = GetFieldLst(926);
    return lines && !lines->isEmpty();
  }

  // The two hints, each given once a visit.
  bool Hints() {
    const int age = GetAgeAtYearEnd();
    // Both ends of the range count: at 55 or 59, with a taxed element of 20,000 and an offset of
    // 0, the hint is given; at 60 it is not. It returns before the save below, so the untaxed
    // element is looked at on a later try.
    if (!FOffsetHinted && age >= 55 && age <= 59 && TaxedElementAboveZero() &&
        AmountUnits(*this, TaxOffsetAmount) <= 0) {
      FOffsetHinted = true;
      return Refuse(QStringLiteral("You may be eligible for a tax offset amount. Check your payment "
                                   "summary for the amount, or check the amount with your payer."),
                    nullptr, mtCustom);
    }
    if (!FUntaxedHinted) {
      // The test below takes no arguments, so the entries are saved and the totals and offset
      // worked out first, in that order. Checking therefore changes stored data, even when the
      // answer is a refusal. Once the hint has been given, this whole step is skipped.
      Frame().SaveCurrentWorksheet();
      CalcSuperIncomeStreamTotals();
      CalcSuperIncomeStreamOffset();
      if (IsUntaxedElementSuspect()) {
        FUntaxedHinted = true;
        return Refuse(QStringLiteral("As you are 61 years old or older, the tax-free component or the taxed "
                                     "element of a Kelvandian super income stream may have been incorrectly "
                                     "entered as an untaxed element. Check your payment summary and correct "
                                     "your details if necessary."),
                      nullptr, mtCustom);
      }
    }
    return true;
  }

  void ItemReviewed() {
    // The mark goes to the question screen, TQ06_02, and not to this worksheet; the mark of item 7
    // is then brought into line with it.
    MarkReviewed(QStringLiteral("TQ06_02"));
    SyncItem7ReviewMark();
    ShowReviewPanel(false);
  }

  // Each flag is set just before its notice is given, so a notice that did not apply yet can still
  // come after the entries change.
  bool FAgedSixtyWarned = false;
  bool FOffsetHinted = false;
  bool FUntaxedHinted = false;
};

}  // namespace

// The constructor asks for the payer's name control at once, so that entry must stay declared here
// under its field number.
QIVO_REGISTER_KIT_SCREEN(
    TQ06_03, TKitKind::Worksheet,
    {
        .caption = ItemScreenCaption("7"),
        .help = 912,
        .texts = {"<T1>Enter the details shown on your PAYG payment summary – superannuation income stream.<T0>",
                  "Complete one worksheet for each payment summary. If no tax was withheld, enter '0'."},
        .controls =
            {TextEntry(PayersName, "Payer's name", 76).Named("PayersNameEdit").Width(300),
             Amount(KelvandianBusinessNumber, "Payer's ABN", ntABN).Named("KelvandianBusinessNumberEdit"),
             Amount(TotalTaxWithheld, "Total tax withheld").Named("TotalTaxWithheldEdit"),
             Paragraph("<T1>Taxable component<T0>"),
             Amount(TaxableTaxedElement, "Taxed element").Named("TaxableTaxedElementEdit"),
             Amount(TaxableUntaxedElement, "Untaxed element").Named("TaxableUntaxedElementEdit"),
             Amount(TaxFreeComponent, "Tax-free component").Named("TaxFreeComponentEdit"),
             Amount(TaxOffsetAmount, "Tax offset amount").Named("TaxOffsetAmountEdit"),
             Paragraph("<T1>Lump sum in arrears<T0>"),
             Amount(LumpSumTaxedElement, "Taxable component – taxed element").Named("LumpSumTaxedElementEdit"),
             Amount(LumpSumUntaxedElement, "Taxable component – untaxed element").Named("LumpSumUntaxedElementEdit"),
             Amount(LumpSumInArrearsTaxFreeComponent, "Tax-free component")
                 .Named("LumpSumInArrearsTaxFreeComponentEdit")},
        .worksheetKind = 1675,
    });
