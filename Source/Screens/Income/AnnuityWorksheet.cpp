// Item 7, screen 1006: one worksheet (kind 1680) per non-superannuation annuity, in the
// worksheet window fields 710 to 725. The assessable amount (field 714) is the gross amount less
// the deductible amount of the undeducted purchase price.

#include "FieldStore.h"
#include "Money.h"
#include "PaymentSummaryWorksheets.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TaxEdit.h"

#include <QString>

using namespace payment_summaries;

namespace {
namespace annuities {

// Runs the entry form for one annuity and keeps its assessable amount in step with the two amounts
// it is derived from. ShowAssessableAmount is the single place for that sum; it runs when either
// amount has been edited, at the start of CheckValid and from StoreDerivedFields, so the result
// does not depend on the user leaving an edit box first. CheckValid lets an unanswered worksheet
// through and otherwise stops at the first problem it finds.
enum : int {
  PayersName = 710,
  PayersKelvandianBusinessNumber = 711,
  GrossAmountOfAnnuity = 712,
  DeductibleAmountOfUPP = 713,
  // Calculated, not typed. The summary table reads this number, 710 and 715 directly for kind
  // 1680, so renumbering them here means changing them there as well.
  AssessableAmount = 714,
  TotalTaxWithheld = 715,
  ItemId = 725
};

class TQ06_06 : public TKitScreen {
 public:
  // The edits are looked up and used at once, so the base constructor must already have created
  // the controls from the declaration. The assessable amount is locked because
  // ShowAssessableAmount would overwrite anything typed there.
  TQ06_06(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    TTaxEdit* assessable = EditFor(AssessableAmount);
    assessable->setReadOnly(true);
    assessable->setEnabled(false);
    assessable->setStyleSheet(QStringLiteral("background-color: #C0C0C0;"));
    for (int field : {GrossAmountOfAnnuity, DeductibleAmountOfUPP})
      connect(EditFor(field), &QLineEdit::editingFinished, this, [this] { ShowAssessableAmount(); });
  }

 protected:
  void Shown() override {
    // The callback marks the annuity question TQ06_05 as reviewed, not just this worksheet, and
    // then brings the mark of item 7 up to date before hiding the panel.
    ReviewDownloadedWorksheet(1680, ItemId, QStringLiteral("TQ06_06"), [this] {
      MarkReviewed(QStringLiteral("TQ06_05"));
      SyncItem7ReviewMark();
      ShowReviewPanel(false);
    });
  }

  bool CheckValid() override {
    ShowAssessableAmount();
    bool answered = false;
    // The assessable amount is left out of this list because it is derived and so is no sign that
    // the user entered something.
    for (int field :
         {PayersName, PayersKelvandianBusinessNumber, GrossAmountOfAnnuity, DeductibleAmountOfUPP, TotalTaxWithheld}) {
      TTaxEdit* edit = EditFor(field);
      if (edit->text().trimmed().isEmpty()) continue;
      // A typed "0" alone is no answer.
      const bool amount = field != PayersName && field != PayersKelvandianBusinessNumber;
      // Text in the name or ABN counts as an answer whatever it is; an amount counts only if it
      // differs from an entered zero. A form with just "0" as tax withheld therefore passes as
      // unanswered.
      if (!amount || ToUnits(edit->NumValue()) != ENTERED_ZERO_UNITS) answered = true;
    }
    if (!answered) return true;
    if (Blank(*this, PayersName))
      return Refuse(QStringLiteral("You must enter the payer name as shown on your payment summary."),
                    ControlFor(PayersName), mtCustom);
    if (Blank(*this, TotalTaxWithheld))
      return Refuse(QStringLiteral("You must enter the total tax withheld. If no tax was withheld, enter '0'."),
                    ControlFor(TotalTaxWithheld), mtCustom);
    // Equal amounts pass: 5,000 gross less 5,000 deductible leaves an assessable amount of 0. A
    // deductible amount of 5,001 would be refused.
    if (AmountUnits(*this, GrossAmountOfAnnuity) < AmountUnits(*this, DeductibleAmountOfUPP)) {
      EditFor(AssessableAmount)->clear();
      return Refuse(QStringLiteral("The deductible amount of UPP cannot be greater than the gross amount of "
                                   "annuity. Check your statement to ensure the correct value is shown."),
                    ControlFor(DeductibleAmountOfUPP), mtCustom);
    }
    return true;
  }

  void NextClicked() override { MoveToNextSubScreen(); }
  // A save or any other way off the screen stores the assessable amount of the amounts as typed.
  void StoreDerivedFields() override { ShowAssessableAmount(); }

 private:
  // The assessable amount follows the gross amount and the deductible UPP.
  void ShowAssessableAmount() {
    TTaxEdit* assessable = EditFor(AssessableAmount);
    // Only when both amounts are blank is there nothing to show, and then the stored field is
    // cleared along with the edit so that no earlier result stays behind.
    if (Blank(*this, GrossAmountOfAnnuity) && Blank(*this, DeductibleAmountOfUPP)) {
      assessable->clear();
      ClearField(AssessableAmount);
      return;
    }
    // The subtraction is done in money units and turned back into an amount for storing: 12,000
    // gross less 2,500 deductible stores 9,500.
    const TMoneyUnits units = AmountUnits(*this, GrossAmountOfAnnuity) - AmountUnits(*this, DeductibleAmountOfUPP);
    SetFieldVal(AssessableAmount, FromUnits(units));
    // A calculated zero is written out as "0", which tells it apart from the empty edit of the
    // blank case. Other results are read back from the field, so the field must be set first.
    if (units == 0)
      assessable->setText(QStringLiteral("0"));
    else
      assessable->SetNumValue(GetFieldVal(AssessableAmount));
  }
};

// The constructor and the checks find these controls by field number, so each one they use must
// stay declared here. The worksheet kind must agree with the 1680 passed in Shown and read by the
// summary table.
QIVO_REGISTER_KIT_SCREEN(
    TQ06_06, TKitKind::Worksheet,
    {
        .caption = ItemScreenCaption("7"),
        .help = 992,
        .texts = {"<T1>Enter the details of your non-superannuation annuity.<T0>",
                  "Complete one worksheet for each annuity. If no tax was withheld, enter '0'."},
        .controls =
            {TextEntry(PayersName, "Payer's name", 76).Named("PayersNameEdit").Width(300),
             Amount(PayersKelvandianBusinessNumber, "Payer's ABN", ntABN).Named("PayersKelvandianBusinessNumberEdit"),
             Amount(GrossAmountOfAnnuity, "Gross amount of annuity").Named("GrossAmountOfAnnuityEdit"),
             Amount(DeductibleAmountOfUPP, "Deductible amount of undeducted purchase price (UPP)")
                 .Named("DeductibleAmountOfUPPEdit"),
             Amount(AssessableAmount, "Assessable amount").Named("AssessableAmount"),
             Amount(TotalTaxWithheld, "Total tax withheld").Named("TotalTaxWithheldEdit")},
        .worksheetKind = 1680,
    });

}  // namespace annuities
}  // namespace
