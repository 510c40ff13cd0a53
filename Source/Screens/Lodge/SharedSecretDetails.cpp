// Screens 8223 and 328: the "shared secret" form. The taxpayer gives bank, payment-summary,
// dividend or government-payment details of this income year or the one before; the edits the
// ZRV cannot match (POIMatch's answer) are read-only. A match issues the password.

#include "AppMessages.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "LodgmentPath.h"
#include "QivoVerify.h"
#include "ServerCommunicationCommon.h"

namespace {

// The six edits of a year's panel, in the order of the shared-secret input.
struct TPanel {
  // Widget names, not texts: each must equal a name given by Named in the screen's registration,
  // since Edit looks the widget up by it. kCurrent and kPrior are filled by position, so a changed
  // order here must be changed there too.
  const char *bsb, *account, *name, *gross, *reference, *taxable;
};
const TPanel kCurrent{"edCurrentBsb",   "edCurrentAccNo", "edCurrentAccName",
                      "edCurrentGross", "edCurrentIRN",   "edCurrentTaxAmt"};
// The prior year's reference edit is edPriorRefNo where the current year's is edCurrentIRN, so one
// name cannot be formed from the other.
const TPanel kPrior{"edPriorBsb", "edPriorAccNo", "edPriorAccName", "edPriorGross", "edPriorRefNo", "edPriorTaxAmt"};

const QString kInactiveHint = QStringLiteral(
    "If a field is inactive, the ZRV does not have this 'shared secret' information\r\navailable at this time.");

// "0", "0.00", "000.00": an amount typed as zero.
bool TypedZero(const QString& text) {
  bool ok = false;
  return !text.isEmpty() && text.toDouble(&ok) == 0 && ok;
}

// Works on a copy, since remove changes the string it is called on: 1500.00 becomes 1500, and 1500
// stays as it is.
QString WholeDollars(const QString& amount) { return QString(amount).remove(QStringLiteral(".00")); }

// The constructor locks the edits that cannot be matched, CheckValid tests what was typed, and
// Authenticate sends it with the registration details; AuthenticationReply then stores what a
// match brings and sets the next sub-screen.
class TDNADetails : public TKitScreen {
 public:
  TDNADetails(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowCloseButton = true;
    // p is copied into the lambda below and points at a file-level constant, so it stays good for
    // as long as the connection lasts.
    for (const TPanel* p : {&kCurrent, &kPrior}) {
      Edit(p->bsb)->SetValidChars(QStringLiteral("0..9"));
      connect(Edit(p->bsb), &QLineEdit::editingFinished, this, [this, p] { BsbLeft(Edit(p->bsb)); });
      for (const char* amount : {p->gross, p->taxable}) Edit(amount)->SetValidChars(QStringLiteral("0..9,."));
    }
    // What the ZRV can match: the other edits are read-only.
    if (DNADataTypes) {
      // When DNADataTypes is null this block is skipped, and no edit is made read-only here.
      const TDNADataTypes& t = *DNADataTypes;
      // The three bank edits open or close together, which fits the rule of CheckValid that they
      // are completed together.
      ReadOnlyUnless({kCurrent.bsb, kCurrent.account, kCurrent.name}, t.CurrentYearBankInterest());
      ReadOnlyUnless({kPrior.bsb, kPrior.account, kPrior.name}, t.PriorYearBankInterest());
      ReadOnlyUnless({kCurrent.gross}, t.CurrentYearPAYG());
      ReadOnlyUnless({kPrior.gross}, t.PriorYearPAYG());
      ReadOnlyUnless({kCurrent.reference}, t.CurrentYearShareDividend());
      ReadOnlyUnless({kPrior.reference}, t.PriorYearShareDividend());
      ReadOnlyUnless({kCurrent.taxable}, t.CurrentYearGovtPayment());
      ReadOnlyUnless({kPrior.taxable}, t.PriorYearGovtPayment());
    }
    // Must follow the read-only settings above, because SetHints chooses each tooltip by
    // isReadOnly.
    SetHints();
  }

 protected:
  void Shown() override {
    HideInterviewHelp();
    // last needs a non-empty list, so isEmpty is tested first. At most one entry is dropped.
    if (!ScreenHistory.isEmpty() && (ScreenHistory.last() == 329 || ScreenHistory.last() == 8224))
      ScreenHistory.removeLast();
    if (TTextLbl* details = TextLabel(1))
      details->SetText(QStringLiteral("Title: <T1>%1<T0>  Tax file number: <T1>%2<T0>\nFamily name: <T1>%3<T0>  Date "
                                      "of birth: <T1>%4<T0>\nGiven name: <T1>%5<T0>  Other names: <T1>%6<T0>")
                           .arg(FieldMarkup(1485), FieldMarkup(1), FieldMarkup(1471), FieldMarkup(27),
                                FieldMarkup(1472), FieldMarkup(1473)));
  }

  void NextClicked() override {
    // Set before the move, because CheckValid reads it to let a navigator choice through without
    // checks or a request to the server.
    FByNavigator = !NextButtonPressed();
    MoveToNextSubScreen();
  }

  bool CheckValid() override {
    if (FByNavigator || Frame().MovingBack()) return true;
    if (TrimPanel(kCurrent) && TrimPanel(kPrior))
      return Fail(QStringLiteral("You must enter a value for at least one of the details on this screen."),
                  kCurrent.bsb);
    for (const TPanel* p : {&kCurrent, &kPrior}) {
      // Either all three bank edits are filled or none. The focus goes to the first blank one:
      // with just the BSB typed, b is true and a is false, so the account number gets it.
      const bool b = Filled(p->bsb), a = Filled(p->account), n = Filled(p->name);
      if ((b || a || n) && !(b && a && n))
        return Fail(QStringLiteral("If any of the BSB, account number and account name is completed, you must "
                                   "complete all three fields."),
                    !b ? p->bsb : (!a ? p->account : p->name));
    }
    // The texts complete the message below and hold dashes outside plain ASCII, hence fromUtf8
    // where they are used.
    const struct {
      const char* edit;
      const char* text;
    } zeros[] = {{kCurrent.gross, "PAYG Payment Summary – Gross payment for\r\n2009–10"},
                 {kPrior.gross, "PAYG Payment Summary – Gross payment for\r\n2008–09"},
                 {kCurrent.taxable, "Welvora – Taxable amount for\r\n2009–10"},
                 {kPrior.taxable, "Welvora – Taxable amount for\r\n2008–09"}};
    for (const auto& z : zeros)
      if (TypedZero(Edit(z.edit)->text()))
        return Fail(QStringLiteral("If you enter an amount for %1, the amount you enter must be greater than 0.")
                        .arg(QString::fromUtf8(z.text)),
                    z.edit);
    // A return that is merely being saved has passed the form's own checks by now and stops short
    // of the server.
    if (Frame().SavingReturn()) return true;
    return RunWithHourglass([this] { return Authenticate(); });
  }

 private:
  TTaxEdit* Edit(const char* name) const { return Named<TTaxEdit>(name); }
  bool Filled(const char* name) const { return !Edit(name)->text().isEmpty(); }
  bool Fail(const QString& message, const char* focus) {
    ShowAppMessage(message);
    Edit(focus)->setFocus();
    return false;
  }

  void ReadOnlyUnless(std::initializer_list<const char*> names, bool matchable) {
    for (const char* name : names) Edit(name)->setReadOnly(!matchable);
  }

  void SetHints() {
    for (const TPanel* p : {&kCurrent, &kPrior}) {
      const std::pair<const char*, const char*> hints[] = {
          {p->bsb,
           "Enter the six-digit BSB number that identifies the financial institution.\r\nDo not include spaces, "
           "dashes or hyphens in the BSB number."},
          {p->account, "Enter the account number. Do not include any spaces or apostrophes\r\nin the account number."},
          {p->name, "Enter the account name – as shown on the account records."},
          {p->gross,
           "The gross payment must be in whole dollars and greater than zero.\r\nIf you have more than one PAYG "
           "payment summary, choose one."},
          {p->reference,
           "The investment reference number can be found on your dividend statement.\r\nEnter all digits, excluding "
           "any spaces. If you have more than one investment\r\nreference number, choose one."},
          {p->taxable,
           "The taxable amount must be in whole dollars and greater than zero.\r\nIf you have more than one PAYG "
           "payment summary from Welvora, choose one.\r\nDo not include exempt income."}};
      for (const auto& [name, hint] : hints)
        Edit(name)->setToolTip(Edit(name)->isReadOnly() ? kInactiveHint : QString::fromUtf8(hint));
    }
  }

  // Trims the panel's edits; true when all are empty.
  bool TrimPanel(const TPanel& p) {
    // Each edit is trimmed before it is tested, so spaces alone count as empty. The loop runs on
    // after a filled edit, so the rest of the panel is trimmed as well.
    bool empty = true;
    for (const char* name : {p.bsb, p.account, p.name, p.gross, p.reference, p.taxable}) {
      Edit(name)->setText(Edit(name)->text().trimmed());
      empty = empty && Edit(name)->text().isEmpty();
    }
    return empty;
  }

  // Runs when a BSB edit loses the focus or Enter is pressed in it. A blank passes, since the bank
  // details are optional; otherwise six characters are required first, and then a number above
  // 12000, so 012000 is refused and 012001 accepted. A refusal puts the focus back.
  void BsbLeft(TTaxEdit* bsb) {
    const QString text = bsb->text().trimmed();
    if (text.isEmpty()) return;
    if (text.size() != 6) {
      ShowAppMessage(
          QStringLiteral("The Bank/State/Branch (BSB) number entered is invalid. Check the details you "
                         "have entered. The BSB number must contain six digits."));
      bsb->setFocus();
    } else if (NumericStrToInt(text) <= 12000) {
      ShowAppMessage(
          QStringLiteral("The Bank/State/Branch (BSB) number entered must be greater than 012000. Check "
                         "and correct the number you have entered in this field. "));
      bsb->setFocus();
    }
  }

  // Blank edits go along as empty strings. Just the four money amounts pass through WholeDollars;
  // the numbers and names go as they stand in the edits.
  TDNAInput SharedSecrets() const {
    TDNAInput d;
    d.PriorBankBSB = Edit(kPrior.bsb)->text();
    d.PriorBankAccountNumber = Edit(kPrior.account)->text();
    d.PriorBankAccountName = Edit(kPrior.name)->text();
    d.PriorPAYGGross = WholeDollars(Edit(kPrior.gross)->text());
    d.PriorDividendIRN = Edit(kPrior.reference)->text();
    d.PriorGovtPaymentIncome = WholeDollars(Edit(kPrior.taxable)->text());
    d.CurrentBankBSB = Edit(kCurrent.bsb)->text();
    d.CurrentBankAccountNumber = Edit(kCurrent.account)->text();
    d.CurrentBankAccountName = Edit(kCurrent.name)->text();
    d.CurrentPAYGGross = WholeDollars(Edit(kCurrent.gross)->text());
    d.CurrentDividendIRN = Edit(kCurrent.reference)->text();
    d.CurrentGovtPaymentIncome = WholeDollars(Edit(kCurrent.taxable)->text());
    return d;
  }

  static TRegistrationInput Registration() {
    TRegistrationInput in;
    in.TFN = GetTFN();
    in.Title = GetFieldStr(1485);
    in.FamilyName = GetFieldStr(1471);
    in.GivenName = GetFieldStr(1472);
    in.OtherName = GetFieldStr(1473);
    in.DateOfBirth = GetFieldStr(27);
    FillRegistrationAddress(in);
    in.AreaCode = GetFieldStr(1487);
    in.Phone = GetFieldStr(1488);
    in.Email = GetFieldStr(1489);
    in.IsFirstTimeLodger = IsFirstTimeLodger;
    return in;
  }

  // True when the authentication succeeded or moved the interview elsewhere.
  bool Authenticate() {
    // Both inputs are gathered before the step starts; the lambda refers to these locals, so they
    // must live until RunIdentityStep has finished with it.
    const TRegistrationInput registration = Registration();
    const TDNAInput secrets = SharedSecrets();
    return RunIdentityStep([&](TQivoVerify& v) { v.SharedSecretAuthentication(registration, secrets); },
                           AuthenticationReply, 5023, 2665);
  }

  // "APS103": the password is issued (a prior lodger's name of the notice becomes the given
  // and family name); "APS104": no match at this time.
  static TZeroReply AuthenticationReply(TQivoVerify& v) {
    if (v.HasProcessMessage(QStringLiteral("APS103"))) {
      if (GetFieldStr(1484) == QStringLiteral("N")) {
        // With N in field 1484 the whole name goes into field 1472: Anna and Lee give Anna Lee,
        // and a blank given name gives Lee with no leading space. Field 1471 keeps the family
        // name.
        const QString given = GetFieldStr(1472).trimmed(), family = GetFieldStr(1471).trimmed();
        SetFieldStr(1472, given.isEmpty() ? family : given + QLatin1Char(' ') + family, false);
      }
      SessionPIC() = v.PIC;
      SetFieldStr(1481, v.RegistrationId, false);
      // On the prefill page the next sub-screen is 17, on another page 11.
      SetSubScreen(CurrentPage == kPrefillPage ? 17 : 11);
      return TZeroReply::Matched;
    }
    if (v.HasProcessMessage(QStringLiteral("APS104"))) {
      ShowAppMessage(
          QStringLiteral("The ZRV is unable to match the information you have provided at this point in time."));
      return TZeroReply::Refused;
    }
    return TZeroReply::Unlisted;
  }

  // True when NextClicked last ran without the Next button being pressed; written there and read
  // by CheckValid.
  bool FByNavigator = false;
};

}  // namespace

// The name of each entry must match kCurrent or kPrior. The second text is empty because Shown
// writes the taxpayer's details into it, and the limit of 6 on the BSB fits the length BsbLeft
// asks for.
QIVO_REGISTER_KIT_SCREEN(
    TDNADetails, TKitKind::Entry,
    {
        .caption = "Verification form – 'Shared secret' information",
        .help = 158,
        .texts = {"<T1>Enter one or more of these details, as the ZRV holds them.<T0>", ""},
        .controls = {Paragraph("<T1><@IncomeYear><T0>"), TextEntry(0, "Bank BSB number", 6).Named("edCurrentBsb"),
                     TextEntry(0, "Bank account number", 25).Named("edCurrentAccNo"),
                     TextEntry(0, "Bank account name", 76).Named("edCurrentAccName"),
                     TextEntry(0, "PAYG payment summary gross payment $", 9).Named("edCurrentGross"),
                     TextEntry(0, "Dividend investment reference number", 25).Named("edCurrentIRN"),
                     TextEntry(0, "Government payment taxable amount $", 9).Named("edCurrentTaxAmt"),
                     Paragraph("<T1><@PreviousIncomeYear><T0>"), TextEntry(0, "Bank BSB number", 6).Named("edPriorBsb"),
                     TextEntry(0, "Bank account number", 25).Named("edPriorAccNo"),
                     TextEntry(0, "Bank account name", 76).Named("edPriorAccName"),
                     TextEntry(0, "PAYG payment summary gross payment $", 9).Named("edPriorGross"),
                     TextEntry(0, "Dividend investment reference number", 25).Named("edPriorRefNo"),
                     TextEntry(0, "Government payment taxable amount $", 9).Named("edPriorTaxAmt")},
        .notes = {"<T1>Attention:<T0> entering more than one kind of 'shared secret' raises the chance of a match."},
        .recordHistory = false,
    });
