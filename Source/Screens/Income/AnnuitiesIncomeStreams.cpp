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
#include "ValidationErrors.h"
#include "YearConstants.h"

using namespace payment_summaries;

namespace {

// Window fields of a kind 1675 worksheet. The typed name is in 720, while 710 is left out because
// the constructor fills it from 720. Streams() further down reads 710, 712, 713, 714, 717 and 718
// by number, so renumbering here must be repeated there. The annuity worksheet uses the same
// window numbers for other amounts.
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

// CheckValid refuses on missing entries first, then gives the notices one at a time. A notice is a
// refusal too, so a user may have to press Next several times, each press getting one step
// further. The flags at the end of the class remember which notices have been given.
class TQ06_03 : public TKitScreen {
 public:
  TQ06_03(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // Qt emits textChanged for text set by code as well as for typing, so 710 also follows a name
    // loaded into the edit. With ItemId filled and field 726 empty, the name "XYZ" is stored as
    // "(PRE-FILL) XYZ"; otherwise it is stored as it stands. The edit itself never shows the
    // prefix.
    connect(EditFor(PayersName), &QLineEdit::textChanged, this, [this] {
      const QString name = EditFor(PayersName)->text();
      SetFieldStr(710, !FieldEmpty(ItemId) && FieldEmpty(726) ? QStringLiteral("(PRE-FILL) ") + name : name);
    });
  }

 protected:
  void Shown() override {
    FAgedSixtyWarned = false;
    ShowEnteredZeros(
        *this, {TaxableTaxedElement, TaxableUntaxedElement, TaxFreeComponent, TaxOffsetAmount, LumpSumTaxedElement,
                LumpSumUntaxedElement, LumpSumInArrearsTaxFreeComponent, TotalTaxWithheld});
    // The callback lays out the controls last, after ItemReviewed has switched the review panel
    // off, so the layout is worked out for the screen without the panel.
    ReviewDownloadedWorksheet(1675, ItemId, QStringLiteral("TQ06_03"), [this] {
      ItemReviewed();
      LayoutControls();
    });
  }

  bool CheckValid() override {
    // A worksheet with none of these fields filled skips the checks for missing entries and goes
    // straight to Hints. ItemId is not in the list, so it does not count as an entry by the user.
    if (AnyFilled(*this, {PayersName, KelvandianBusinessNumber, TotalTaxWithheld, TaxableTaxedElement,
                          TaxableUntaxedElement, TaxFreeComponent, TaxOffsetAmount, LumpSumTaxedElement,
                          LumpSumUntaxedElement, LumpSumInArrearsTaxFreeComponent})) {
      if (Blank(*this, PayersName))
        return RefuseWith(*this, QStringLiteral("You must enter the payer name as shown on your payment summary."),
                          PayersName);
      // One of the four taxable amounts is enough. A tax-free component alone is not, and the user
      // is then sent to the first taxable field.
      if (Blank(*this, TaxableTaxedElement) && Blank(*this, TaxableUntaxedElement) &&
          Blank(*this, LumpSumTaxedElement) && Blank(*this, LumpSumUntaxedElement))
        return RefuseWith(*this,
                          QStringLiteral("You must enter a taxable component or lump sum in arrears taxable "
                                         "component for this superannuation income stream, as shown on your payment "
                                         "summary."),
                          TaxableTaxedElement);
      if (Blank(*this, TotalTaxWithheld))
        return RefuseWith(*this,
                          QStringLiteral("You must enter the total tax withheld. If no tax was withheld, enter '0'."),
                          TotalTaxWithheld);
      // The test is for amounts above zero, so a '0' typed in an arrears field does not call for
      // the schedule. No field is passed to RefuseWith, because the missing entry is made under
      // 'Additional information' and not on this screen.
      if ((AmountUnits(*this, LumpSumTaxedElement) > 0 || AmountUnits(*this, LumpSumUntaxedElement) > 0) &&
          !AdditionalInformationGiven())
        return RefuseWith(*this,
                          QStringLiteral("As you have received lump sum in arrears payments, an additional "
                                         "information schedule is required. Click 'Tools' above, then select "
                                         "'Additional information' and enter the amount of the payment in arrears "
                                         "for each income year involved."));
      // This stands after the checks for missing entries, so the warning comes only when the
      // worksheet is otherwise complete. It refuses once; on the next attempt the flag lets the
      // same amounts through to Hints.
      if (TaxedElementAboveZero() && !FAgedSixtyWarned && GetFieldDate(27, QDate(1899, 12, 30)) <= GetDate01Jul1949()) {
        FAgedSixtyWarned = true;
        return RefuseWith(*this,
                          QStringLiteral("As you are aged 60 years or older, the taxed elements of superannuation "
                                         "income streams and lump sum in arrears amounts are non-assessable "
                                         "non-exempt income. You are not required to declare this income on your "
                                         "tax return."));
      }
    }
    // This is outside the block above, so the hints are also considered for a blank worksheet.
    return Hints();
  }

  void NextClicked() override {
    ReviewPrefilledBefore(QStringLiteral("TQ06_03"), [this] { ItemReviewed(); });
    MoveToNextSubScreen();
  }

 private:
  // Either taxed element counts, the regular one or the one in arrears. The aged-60 warning and
  // the tax offset hint both rely on this test, so a change here affects both.
  bool TaxedElementAboveZero() const {
    return AmountUnits(*this, TaxableTaxedElement) > 0 || AmountUnits(*this, LumpSumTaxedElement) > 0;
  }
  static bool AdditionalInformationGiven() {
    // A null list and an empty list both mean that no additional information has been given. The
    // null test must come first because the pointer is used right after it.
    const QStringList* lines = GetFieldLst(926);
    return lines && !lines->isEmpty();
  }

  // The two hints, each given once a visit.
  bool Hints() {
    const int age = GetAgeAtYearEnd();
    // Ages 55 and 59 are both included. At 57, with a taxed element of 10,000 and an offset of 0,
    // the hint appears; with an offset of 900 it does not. Returning here leaves the untaxed
    // element hint for the next attempt.
    if (!FOffsetHinted && age >= 55 && age <= 59 && TaxedElementAboveZero() &&
        AmountUnits(*this, TaxOffsetAmount) <= 0) {
      FOffsetHinted = true;
      return RefuseWith(*this, QStringLiteral("You may be eligible for a tax offset amount. Check your payment "
                                              "summary for the amount, or check the amount with your payer."));
    }
    if (!FUntaxedHinted) {
      // The order matters: the worksheet on screen is saved first, the totals and then the offset
      // are worked out, and only then is the test for a suspect untaxed element made. Validation
      // therefore has side effects here, as it stores the worksheet even when it goes on to
      // refuse.
      Frame().SaveCurrentWorksheet();
      CalcSuperIncomeStreamTotals();
      CalcSuperIncomeStreamOffset();
      if (IsUntaxedElementSuspect()) {
        FUntaxedHinted = true;
        return RefuseWith(*this,
                          QStringLiteral("As you are 61 years old or older, the tax-free component or the taxed "
                                         "element of an Kelvandian super income stream may have been incorrectly "
                                         "entered as an untaxed element. Check your payment summary and correct "
                                         "your details if necessary."));
      }
    }
    return true;
  }

  void ItemReviewed() {
    // The mark is set under TQ06_02, the question that leads to these worksheets, and not under
    // this screen's own name. The mark for the whole item is synchronised after it, as at the
    // other places that call MarkReviewed. Both the callback in Shown and NextClicked come through
    // here.
    MarkReviewed(QStringLiteral("TQ06_02"));
    SyncItem7ReviewMark();
    ShowReviewPanel(false);
  }

  // Each flag is set just before its notice refuses, so the same condition no longer holds the
  // user back on the next attempt.
  bool FAgedSixtyWarned = false;
  bool FOffsetHinted = false;
  bool FUntaxedHinted = false;
};

}  // namespace

// The constructor calls EditFor(PayersName) straight after the base class is built, so that
// control has to stay in this list. Fields 710 and ItemId have no control: one is derived and the
// other is only read. The worksheet kind must agree with the 1675 used in Shown and in Streams().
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

// Item 7, screen 1001: did the taxpayer receive Kelvandian annuity or superannuation income
// stream payments? Yes goes on to the income streams (1002); No offers to delete both kinds of
// worksheets and goes on to item 8 (2901).

#include "FieldTests.h"
#include "Item7Questions.h"
#include "JumpSetters.h"
#include "ScreenKit.h"

namespace {

// The deletion list holds both item 7 fields: 2426, which TQ06_02 deletes on its own, and 2431,
// which TQ06_05 deletes on its own. A No here therefore covers the streams and the annuities
// together.
QIVO_KIT_SCREEN(TYesNoScreen, TQ06_01,
                {
                    .caption = ItemScreenCaption("7"),
                    .help = 667,
                    .texts = {"<T1>Did you receive Kelvandian annuity or <C12;J9143>superannuation "
                              "income stream payments?<.>",
                              "These are shown on a PAYG payment summary – superannuation income stream, "
                              "or on a statement from the provider of a non-superannuation annuity."},
                    .deletion = {2426, 2431},
                    .onNo =
                        [](TKitScreen& screen) {
                          // The follow-up work and the review marks depend on DeleteItemData
                          // returning true.
                          if (DeleteItemData(screen.Spec().deletion, true)) {
                            IncomeStreamsDeleted();
                            MarkReviewed(QStringLiteral("TQ06_05"));
                            SyncItem7ReviewMark();
                          }
                          // This is outside the condition, so a No moves on to item 8 whether or
                          // not anything was deleted.
                          SetPositionToScreen(2901);
                        },
                });

}  // namespace

// Item 7, screen 1002: a superannuation income stream? Yes opens the worksheets (1003); No
// offers to delete them and goes on to the annuities (1005).

#include "FieldTests.h"
#include "Item7Questions.h"
#include "ScreenKit.h"

namespace {

// Only 2426 is listed, so annuities already entered are kept when the user says No to income
// streams.
QIVO_KIT_SCREEN(TYesNoScreen, TQ06_02,
                {
                    .caption = ItemScreenCaption("7"),
                    .help = 908,
                    .texts = {"<T1>Did you receive a superannuation income stream payment?<.>",
                              "Your super fund gives you a PAYG payment summary – superannuation income "
                              "stream for the payments it made to you during the year."},
                    .deletion = {2426},
                    .onNo =
                        [](TKitScreen& screen) {
                          if (DeleteItemData(screen.Spec().deletion, true)) {
                            IncomeStreamsDeleted();
                            SyncItem7ReviewMark();
                          }
                          // The step is relative: from sub-screen 2 it leads to 5, passing over
                          // the worksheet (3) and the question about another one (4). Adding or
                          // removing a sub-screen in between means changing the 3.
                          CurrentSubScreen += 3;
                        },
                });

}  // namespace

// Item 7, screen 1004: another superannuation income stream? Yes opens a new worksheet (1003);
// No goes on to the annuities (1005).

#include "Item7Questions.h"
#include "ScreenKit.h"

namespace {

// With the worksheet screen this forms a loop: 1003 moves on to 1004, and Yes returns to 1003 for
// the next payment summary. Both targets are fixed sub-screen numbers, unlike the relative step in
// TQ06_02.
QIVO_KIT_SCREEN(TYesNoScreen, TQ06_04,
                {
                    .caption = ItemScreenCaption("7"),
                    .help = 944,
                    .texts = {"<T1>Did you receive another superannuation income stream payment?<.>",
                              "Complete a separate worksheet for each payment summary."},
                    .onYes = GoToSubScreen(3),
                    .onNo = GoToSubScreen(5),
                    .showBack = false,
                });

}  // namespace

// Item 7, screen 1005: a non-superannuation annuity? Yes opens the worksheets (1006). No: with
// item 7 holding data, offers to delete the annuities and shows the summary (1008); without
// data goes on to item 8 (2901).

#include "FieldTests.h"
#include "Item7Questions.h"
#include "JumpSetters.h"
#include "ScreenKit.h"

namespace {

QIVO_KIT_SCREEN(TYesNoScreen, TQ06_05,
                {
                    .caption = ItemScreenCaption("7"),
                    .help = 988,
                    .texts = {"<T1>Did you receive an Kelvandian annuity payment (also known as a "
                              "non-superannuation annuity)?<.>",
                              "An annuity is a regular payment you bought from a life insurance company "
                              "or similar provider, other than through a superannuation fund."},
                    .deletion = {2431},
                    .onNo =
                        [](TKitScreen& screen) {
                          // Asked before the deletion, so a user with nothing entered in item 7
                          // goes to item 8 without being offered a deletion and without seeing an
                          // empty summary.
                          if (!Item7HasData()) {
                            SetPositionToScreen(2901);
                            return;
                          }
                          if (DeleteItemData(screen.Spec().deletion, true)) {
                            // The income streams stay in place here, so their totals are
                            // recalculated directly instead of calling IncomeStreamsDeleted as the
                            // two earlier questions do.
                            CalcSuperIncomeStreamTotals();
                            MarkReviewed(QStringLiteral("TQ06_05"));
                            SyncItem7ReviewMark();
                          }
                          // Reached after a deletion and after a declined one alike.
                          CurrentSubScreen = 8;
                        },
                });

}  // namespace

// Item 7, screen 1006: one worksheet (kind 1680) per non-superannuation annuity, in the
// worksheet window fields 710 to 725. The assessable amount (field 714) is the gross amount less
// the deductible amount of the undeducted purchase price.

#include "FieldStore.h"
#include "PaymentSummaryWorksheets.h"
#include "ReviewManager.h"

using namespace payment_summaries;

namespace {
namespace annuities {

// The inner namespace lets these names stand beside the first enum, where PayersName is 720 and
// TotalTaxWithheld is 712. Here the typed name goes straight into 710. Annuities() further down
// reads 710, 714 and 715 by number, so the two must be kept in step.
enum : int {
  PayersName = 710,
  PayersKelvandianBusinessNumber = 711,
  GrossAmountOfAnnuity = 712,
  DeductibleAmountOfUPP = 713,
  AssessableAmount = 714,
  TotalTaxWithheld = 715,
  ItemId = 725
};

// The assessable amount is never typed. ShowAssessableAmount works it out from the two amounts
// above it and is called when either edit is finished, at validation and from StoreDerivedFields,
// so the stored figure follows the typed ones on each of these paths.
class TQ06_06 : public TKitScreen {
 public:
  TQ06_06(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // The edit is read-only, disabled and grey because whatever was typed into it would be
    // overwritten by the next calculation.
    TTaxEdit* assessable = EditFor(AssessableAmount);
    assessable->setReadOnly(true);
    assessable->setEnabled(false);
    assessable->setStyleSheet(QStringLiteral("background-color: #C0C0C0;"));
    // Qt emits editingFinished on Enter or when the edit loses focus, not at each keystroke. An
    // amount still being typed is therefore not yet counted, which is why the other callers
    // calculate again.
    for (int field : {GrossAmountOfAnnuity, DeductibleAmountOfUPP})
      connect(EditFor(field), &QLineEdit::editingFinished, this, [this] { ShowAssessableAmount(); });
  }

 protected:
  void Shown() override {
    // The mark goes to TQ06_05, the question that leads to the annuity worksheets, just as the
    // income stream worksheets mark TQ06_02.
    ReviewDownloadedWorksheet(1680, ItemId, QStringLiteral("TQ06_06"), [this] {
      MarkReviewed(QStringLiteral("TQ06_05"));
      SyncItem7ReviewMark();
      ShowReviewPanel(false);
    });
  }

  bool CheckValid() override {
    ShowAssessableAmount();
    // Any text in the name or business number makes the worksheet answered, while an amount must
    // be something other than a typed zero. With just '0' under tax withheld the worksheet is
    // accepted as empty and no payer name is asked for. The assessable amount is not in the list
    // because it is calculated.
    bool answered = false;
    for (int field :
         {PayersName, PayersKelvandianBusinessNumber, GrossAmountOfAnnuity, DeductibleAmountOfUPP, TotalTaxWithheld}) {
      TTaxEdit* edit = EditFor(field);
      if (edit->text().trimmed().isEmpty()) continue;
      // A typed "0" alone is no answer.
      const bool amount = field != PayersName && field != PayersKelvandianBusinessNumber;
      if (!amount || ToUnits(edit->NumValue()) != ENTERED_ZERO_UNITS) answered = true;
    }
    if (!answered) return true;
    if (Blank(*this, PayersName))
      return RefuseWith(*this, QStringLiteral("You must enter the payer name as shown on your payment summary."),
                        PayersName);
    if (Blank(*this, TotalTaxWithheld))
      return RefuseWith(*this,
                        QStringLiteral("You must enter the total tax withheld. If no tax was withheld, enter '0'."),
                        TotalTaxWithheld);
    // Equal amounts pass and give an assessable amount of 0. Gross 1,000 with a deductible amount
    // of 1,200 would show -200, so the edit is emptied and the user is sent to the deductible
    // amount.
    if (AmountUnits(*this, GrossAmountOfAnnuity) < AmountUnits(*this, DeductibleAmountOfUPP)) {
      EditFor(AssessableAmount)->clear();
      return RefuseWith(*this,
                        QStringLiteral("The deductible amount of UPP cannot be greater than the gross amount of "
                                       "annuity. Check your statement to ensure the correct value is shown."),
                        DeductibleAmountOfUPP);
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
    // With both amounts blank there is nothing to calculate, so the edit and the field are both
    // emptied instead of showing a 0 the user never entered.
    if (Blank(*this, GrossAmountOfAnnuity) && Blank(*this, DeductibleAmountOfUPP)) {
      assessable->clear();
      ClearField(AssessableAmount);
      return;
    }
    // The subtraction is done in TMoneyUnits and only the result is converted for storing. Gross
    // 5,000 less a deductible amount of 1,200 stores 3,800 in field 714.
    const TMoneyUnits units = AmountUnits(*this, GrossAmountOfAnnuity) - AmountUnits(*this, DeductibleAmountOfUPP);
    SetFieldVal(AssessableAmount, FromUnits(units));
    // A zero result is written as the text "0", so that it can be told from the emptied edit of a
    // blank worksheet. Other results are read back from the field, so the edit shows what was
    // stored.
    if (units == 0)
      assessable->setText(QStringLiteral("0"));
    else
      assessable->SetNumValue(GetFieldVal(AssessableAmount));
  }
};

// The constructor looks up the edits for the gross, deductible and assessable amounts, so these
// three controls must stay declared. The worksheet kind must match the 1680 in Shown and in
// Annuities().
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

// Item 7, screen 1007: another annuity? Yes opens a new worksheet (1006); No shows the summary
// (1008) when item 7 holds data, else goes on to item 8 (2901).

#include "Item7Questions.h"
#include "JumpSetters.h"
#include "ScreenKit.h"

namespace {

QIVO_KIT_SCREEN(TYesNoScreen, TQ06_07,
                {
                    .caption = ItemScreenCaption("7"),
                    .help = 1005,
                    .texts = {"<T1>Did you receive another Kelvandian annuity payment (also known as a "
                              "non-superannuation annuity)?<.>",
                              "Complete a separate worksheet for each annuity."},
                    .onYes = GoToSubScreen(6),
                    .onNo =
                        [](TKitScreen&) {
                          // A blank annuity worksheet passes the check in TQ06_06, so this
                          // question can be reached with nothing entered. The summary is then
                          // skipped.
                          if (Item7HasData())
                            CurrentSubScreen = 8;
                          else
                            SetPositionToScreen(2901);
                        },
                    .showBack = false,
                });

}  // namespace

// Item 7, screen 1008: the income streams (kind 1675, source "SIS") and annuities (kind 1680,
// source "INB") entered, one row a worksheet. The table only shows them; Next goes on to item 8.

#include "CalcFields.h"
#include "ScreenKit.h"
#include "ScreenNavigationConfig.h"
#include "Worksheets.h"
#include "XGrid.h"

namespace {

// Streams() fills this by position, so the order of the members matters. The five amounts are all
// doubles, and two of them swapped would still compile. Tax withheld comes last, although its
// field number, 712, is the lowest of the five.
struct TSuperData {
  QString payersName, incomeSource;
  double taxedElement, untaxedElement, lumpSumTaxedElement, lumpSumUntaxedElement, taxWithheld;
};
// Filled by position in Annuities(), with the assessable amount before the tax withheld.
struct TAnnuityData {
  QString payersName, incomeSource;
  double assessableAmount, taxWithheld;
};

QString Plain(double amount) { return FloatText(amount); }
// Only the tax column has its decimals fixed: 120.5 appears as 120.50.
QString Withheld(double amount) { return FormatFloat(QStringLiteral("#.00"), amount); }

// The table is built afresh from the stored worksheets each time the screen is shown, so a
// worksheet changed in the meantime appears with its new amounts. Nothing is written back.
class TQ06_08 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override {
    // One flat list holds all cells, row after row. Each worksheet must add exactly seven strings,
    // one for each column, or every later cell would move into the wrong column.
    QStringList cells;
    for (const TSuperData& s : Streams())
      cells << s.payersName << s.incomeSource << Plain(s.taxedElement) << Plain(s.untaxedElement)
            << Plain(s.lumpSumTaxedElement) << Plain(s.lumpSumUntaxedElement) << Withheld(s.taxWithheld);
    // An annuity has no split into elements, so its assessable amount goes into the fourth column,
    // the untaxed element, and empty strings hold the places of the other three amounts.
    for (const TAnnuityData& a : Annuities())
      cells << a.payersName << a.incomeSource << QString() << Plain(a.assessableAmount) << QString() << QString()
            << Withheld(a.taxWithheld);
    // One row a worksheet below the heading row.
    Table()->SetRowCount(1 + static_cast<int>(cells.size()) / Table()->ColCount());
    // The row count has to be set before loading. Two streams and one annuity make 21 cells, and
    // 21 / 7 gives 3 rows plus the heading, 4 in all. With no worksheets only the heading row
    // remains.
    Table()->LoadFromStrings(&cells);
  }

 private:
  // The name is read from 710 and not from the typed field 720, so a worksheet stored with the
  // "(PRE-FILL) " prefix shows it in the table.
  static std::vector<TSuperData> Streams() {
    std::vector<TSuperData> out;
    for (int i = 0; i < GetWorksheetCount(1675); ++i)
      out.push_back({GetWorksheetFieldStr(1675, i, 710), QStringLiteral("SIS"), GetWorksheetFieldVal(1675, i, 713),
                     GetWorksheetFieldVal(1675, i, 714), GetWorksheetFieldVal(1675, i, 717),
                     GetWorksheetFieldVal(1675, i, 718), GetWorksheetFieldVal(1675, i, 712)});
    return out;
  }
  // Field numbers mean something else for this kind: 714 is the assessable amount here, but the
  // untaxed element in a kind 1675 worksheet.
  static std::vector<TAnnuityData> Annuities() {
    std::vector<TAnnuityData> out;
    for (int i = 0; i < GetWorksheetCount(1680); ++i)
      out.push_back({GetWorksheetFieldStr(1680, i, 710), QStringLiteral("INB"), GetWorksheetFieldVal(1680, i, 714),
                     GetWorksheetFieldVal(1680, i, 715)});
    return out;
  }
};

}  // namespace

// The seven columns must stay in the order in which Shown adds its cells, and their number is what
// Shown divides by. The two rows declared are only a starting size, since Shown sets the real
// count. The codes explained in the note are the literals "SIS" and "INB" above.
QIVO_REGISTER_KIT_SCREEN(
    TQ06_08, TKitKind::Table,
    {
        .caption = ItemScreenCaption("7"),
        .help = 9143,
        .texts = {"<T1>These are the superannuation income streams and annuities you have entered.<T0>",
                  "To change one, go back to its worksheet."},
        .table = TKitTable{.field = 0,
                           .columns = {"Payer's name|0|0|76|0|F|F|0|||||-1|0|F|T|F|",
                                       "Income source|0|0|30|0|F|F|0|||||-1|0|F|T|F|",
                                       "Taxable component Taxed element|0|1|8|0|F|F||F||||-1|0|F|T|F|",
                                       "Taxable component Untaxed element|0|1|8|0|F|F||F||||-1|0|F|T|F|",
                                       "Lump sum in arrears – taxable component Taxed element|0|1|8|0|F|F||F||||-1|0|F|"
                                       "T|F|",
                                       "Lump sum in arrears – taxable component Untaxed element|0|1|8|0|F|F||F||||-1|"
                                       "0|F|T|F|",
                                       "Tax withheld|0|1|11|0|F|F|2|F||||-1|0|F|T|F|"},
                           .widths = {158, 81, 105, 103, 115, 113, 114},
                           .rows = 2},
        .notes = {"The codes for Income source column are:\nSIS – Superannuation income stream payments\nINB – "
                  "Non-superannuation annuity payments"},
        .onNext = GoToScreen(2901),
    });
