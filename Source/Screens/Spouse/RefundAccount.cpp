// The refund by electronic funds transfer (screen 226) and the account it is paid into (screen 227).

#include "RefundAccount.h"
#include "AppMessages.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"

#include <QKeyEvent>

// Screen 226: is the refund to be paid by electronic funds transfer? Yes goes on to the
// account details; No offers to delete them and goes on to the consent or past it.
namespace {
// Settles whether the refund is paid into a bank account, and collects that account. On the first
// screen Yes leads to the entry screen, while No offers to delete the stored account. The entry
// screen puts the BSB and account number through the same two static checks at two moments: when
// an edit is left, and again in CheckValid, where the result decides whether the screen passes.
// StoreDerivedFields turns the typed texts into the tick in field 34 or 33. Both screens end at
// the same fork: the consent when there is a spouse, SetScreen310Or350 when there is none.
constexpr int kAccountDetails = 227, kConsent = 228, kNoEFT = 33;
// 35 to 37 are the account edits of screen 227 and 34 is the tick that screen stores, so the list
// has to stay in step with the constants further down.
constexpr int kEFTFields[] = {35, 36, 37, 34, 379};

class TQEFT_00 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void NoClicked() override {
    MarkReviewed(GetScreenName());
    // Field 33 is ticked only when the deletion returns true. The jump below runs either way, so a
    // user who declines the deletion still moves on.
    if (DeleteItemDataList(kEFTFields, static_cast<int>(std::size(kEFTFields)), true)) SetFieldChecked(kNoEFT);
    if (Frame().HasSpouse())
      SetPositionToScreen(kConsent);
    else
      SetScreen310Or350();
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQEFT_00, TKitKind::YesNo,
    {
        .caption = "Electronic funds transfer",
        .help = 652,
        .texts = {"<T1>Do you want your refund paid by electronic funds transfer (EFT) directly into your bank "
                  "account?<T0>"},
        .notes = {"Check your account details carefully. If they are wrong, your refund may be paid into someone "
                  "else's account."},
        .onYes = GoToScreen(kAccountDetails),
    });

namespace {
// kConsent and kNoEFT are still in reach from the block above, because the unnamed namespaces of
// one source file are all the same namespace. Defining them again here would not compile.
constexpr int kEFT = 34, kBSB = 35, kAccountNumber = 36, kAccountName = 37;
// BSB numbers up to this value belong to no bank.
constexpr int64_t kLowestBSB = 12000;
}  // namespace

TWelcome06l::TWelcome06l(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
  EditFor(kBSB)->SetValidChars(QStringLiteral("0..9"));
  EditFor(kAccountNumber)->SetValidChars(QStringLiteral("A..Z,a..z,0..9,-"));
  EditFor(kAccountName)->SetValidChars(QStringLiteral("A..Z,a..z,0..9, ,&,*,(,),-,',\",.,/"));
  Attention()->SetKind(tlkAttention);
  Attention()->hide();
  // All three edits need the filter, which moves the attention note with the focus, and the exit
  // handler, which runs the checks. The note stays hidden until one of them first gets the focus.
  for (int field : {kBSB, kAccountNumber, kAccountName}) {
    TTaxEdit* e = EditFor(field);
    e->installEventFilter(this);
    connect(e, &TCustomNumEdit::exited, this, [this, e] { EditLeft(e); });
  }
}

TTextLbl* TWelcome06l::Attention() const { return Named<TTextLbl>("AttentionLbl"); }

void TWelcome06l::Shown() {
  if (!VisionImpairedMode) return;
  SetAutoTabOrder(false);
  // Labels take no focus by default. With TabFocus the two instruction texts declared below become
  // stops for the Tab key.
  for (int i : {0, 1}) TextLabel(i)->setFocusPolicy(Qt::TabFocus);
}

bool TWelcome06l::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // The result is the number of an <s> section in the AttentionLbl text. Section 3 is the
    // fallback, which fits only while the filter sits on these three edits; a fourth would show
    // the account name note.
    const int section = watched == EditFor(kBSB) ? 1 : watched == EditFor(kAccountNumber) ? 2 : 3;
    Attention()->SetCurrentSection(section);
    Attention()->show();
  } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F8) {
    // F8 repeats the current note as a message, and returning true keeps the key from the edit. A
    // focus event is not consumed but goes on to the base class, so the edit still handles it.
    ShowAppMessage(Attention()->GetPlainText());
    return true;
  }
  return TKitScreen::eventFilter(watched, event);
}

QString TWelcome06l::BSBProblem(const QString& bsb) {
  // Empty passes here so that leaving an untouched edit gives no warning. CheckValid is where a
  // missing number is refused.
  if (bsb.isEmpty()) return {};
  if (bsb.size() != 6)
    return QStringLiteral(
        "The Bank/State/Branch (BSB) number entered is invalid. Check the details you have "
        "entered. The BSB number must contain six digits.");
  // Only digits can be typed; a pasted text that is no number counts as no bank.
  int64_t value = 0;
  try {
    value = NumericStrToInt(bsb);
  } catch (...) {
    // Zero makes a failed conversion fall under the limit tested next, so it gets the same message
    // as a number that is too low.
    value = 0;
  }
  // The limit itself is refused: 012000 gives 12000 and fails, 012001 gives 12001 and passes.
  // 12001 without its leading zero has five characters and has already failed the length test.
  if (value <= kLowestBSB)
    return QStringLiteral(
        "The Bank/State/Branch (BSB) number entered must be greater than 012000. Check and correct "
        "the number you have entered in this field. ");
  return {};
}

QString TWelcome06l::AccountNumberProblem(const QString& account) {
  // This return must stay ahead of the loop: an empty text would leave zerosOnly true and be
  // refused.
  if (account.isEmpty()) return {};
  bool zerosOnly = true;
  for (QChar c : account)
    if (c != QLatin1Char('0')) zerosOnly = false;
  // Refused are, for example, -123, 12--3 and 000. 12-3 passes, and so does 007, because one
  // character other than zero clears zerosOnly.
  if (account.startsWith(QLatin1Char('-')) || account.contains(QStringLiteral("--")) || zerosOnly)
    return QStringLiteral("The Account number entered is invalid. Check the details you have entered.");
  return {};
}

// The account name has no check of its own, so problem stays empty for it and nothing is shown.
// The result of Refuse is not used here; blocking is left to CheckValid.
void TWelcome06l::EditLeft(TTaxEdit* edit) {
  QString problem;
  if (edit == EditFor(kBSB)) problem = BSBProblem(edit->text());
  if (edit == EditFor(kAccountNumber)) problem = AccountNumberProblem(edit->text());
  if (!problem.isEmpty()) Refuse(problem, edit, mtWarning);
}

void TWelcome06l::StoreDerivedFields() {
  TKitScreen::StoreDerivedFields();
  bool details = false;
  // One edit with three or more characters is enough to tick 34. If none holds more than two, 33
  // is ticked instead.
  for (int field : {kBSB, kAccountNumber, kAccountName})
    if (EditFor(field)->text().size() > 2) details = true;
  SetFieldChecked(details ? kEFT : kNoEFT);
}

void TWelcome06l::NextClicked() {
  MarkReviewed(GetScreenName());
  StoreDerivedFields();
  if (Frame().HasSpouse())
    SetPositionToScreen(kConsent);
  else
    SetScreen310Or350();
}

bool TWelcome06l::CheckValid() {
  // Going back skips every test, so a half-filled account never traps the user on this screen.
  if (Frame().MovingBack()) return true;
  TTaxEdit* bsb = EditFor(kBSB);
  TTaxEdit* account = EditFor(kAccountNumber);
  if (bsb->text().isEmpty() || account->text().isEmpty() || EditFor(kAccountName)->text().isEmpty())
    return Refuse(QStringLiteral("BSB number, account number and account name must be present."), bsb, mtError);
  // The tests of each edit run on Next too: a click on Next must not carry a refused number on.
  if (const QString p = BSBProblem(bsb->text()); !p.isEmpty()) return Refuse(p, bsb, mtWarning);
  if (const QString p = AccountNumberProblem(account->text()); !p.isEmpty()) return Refuse(p, account, mtWarning);
  return true;
}

// The length of 6 for the BSB edit matches the length test in BSBProblem. AttentionLbl is the name
// that Attention() looks up, so both must change together.
QIVO_REGISTER_KIT_SCREEN(
    TWelcome06l, TKitKind::Entry,
    {
        .caption = "Electronic funds transfer",
        .help = 652,
        .texts = {"<T1>Enter the details of the account that your refund is to be paid into.<T0>",
                  "Check the details against a bank statement. If they are wrong, your refund may be paid into "
                  "someone else's account."},
        .controls = {TextEntry(kBSB, "BSB number", 6).Named("BSBEdit").Width(80),
                     TextEntry(kAccountNumber, "Account number", 9).Named("AccountNumberEdit").Width(110),
                     TextEntry(kAccountName, "Account name", 32).Named("AccountNameEdit").Width(280),
                     // One note for each edit: sections 1 (BSB), 2 (account number), 3 (account name).
                     Paragraph("<s1>The BSB number is the six-digit number that identifies your bank and branch. "
                               "It is on your cheque book or bank statement.\n"
                               "<s2>Enter your account number without blanks. It may hold letters, digits and "
                               "hyphens, and at most nine characters.\n"
                               "<s3>Enter the name of the account as your bank shows it, at most 32 characters. "
                               "Joint account names are accepted.")
                         .Named("AttentionLbl")},
    });
