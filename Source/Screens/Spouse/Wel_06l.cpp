/*
 * Takes the account details for a refund, tests them and chooses the screen that follows. Leaving
 * an edit runs EditLeft(), which warns at once; the registered check runs PassesChecks() through
 * CheckValid() and applies the same rules again. Those rules sit in BSBProblem() and
 * AccountNumberProblem(), which return a message or an empty text, and Refuse() shows the message
 * and returns the focus. Meanwhile eventFilter() keeps the attention note in step with the focused
 * edit.
 */
#include "Wel_06l.h"

#include "AppMessages.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "Personal/PersonalScreens.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "ScreenTable.h"
#include "TaxEdit.h"
#include "TextLbl.h"

#include <QKeyEvent>

using namespace Personal;

namespace {
constexpr int kNoEFT = 33, kEFT = 34, kBSB = 35, kAccountNumber = 36, kAccountName = 37, kConsent = 228;
// BSB numbers up to this value belong to no bank.
constexpr int64_t kLowestBSB = 12000;
}  // namespace

TWelcome06l::TWelcome06l(QWidget* owner) : TChildForm(owner) {
  setWindowTitle(QStringLiteral("Electronic funds transfer"));
  HelpContext = 652;
  ShowNextButton = true;
  ShowPrevButton = true;
  resize(FormWidth, 380);

  int y = Margin;
  IntroLbl = AddText(this, QStringLiteral("IntroLbl"),
                     QStringLiteral("<T1>Enter the details of the account that your refund is to be paid into.<T0>"),
                     Margin, y, FormWidth - 2 * Margin);
  y += IntroLbl->height() + Margin;
  WarningLbl = AddText(this, QStringLiteral("WarningLbl"),
                       QStringLiteral("Check the details against a bank statement. If they are wrong, your refund "
                                      "may be paid into someone else's account."),
                       Margin, y, FormWidth - 2 * Margin);
  y += WarningLbl->height() + Margin;

  AddCaption(this, QStringLiteral("BSBEditLbl"), QStringLiteral("BSB number"), y);
  BSBEdit = AddEdit(this, QStringLiteral("BSBEdit"), kBSB, 6, 80, y);
  BSBEdit->SetValidChars(QStringLiteral("0..9"));
  y += RowHeight;
  AddCaption(this, QStringLiteral("AccountNumberEditLbl"), QStringLiteral("Account number"), y);
  // The limits of 9 characters here and 32 for the account name are repeated in the wording of
  // AttentionLbl, so they have to change together.
  AccountNumberEdit = AddEdit(this, QStringLiteral("AccountNumberEdit"), kAccountNumber, 9, 110, y);
  AccountNumberEdit->SetValidChars(QStringLiteral("A..Z,a..z,0..9,-"));
  y += RowHeight;
  AddCaption(this, QStringLiteral("AccountNameEditLbl"), QStringLiteral("Account name"), y);
  AccountNameEdit = AddEdit(this, QStringLiteral("AccountNameEdit"), kAccountName, 32, 280, y);
  AccountNameEdit->SetValidChars(QStringLiteral("A..Z,a..z,0..9, ,&,*,(,),-,',\",.,/"));
  y += RowHeight + Margin;

  // One note for each edit: sections 1 (BSB), 2 (account number) and 3 (account name).
  AttentionLbl = AddText(
      this, QStringLiteral("AttentionLbl"),
      QStringLiteral("<s1>The BSB number is the six-digit number that identifies your bank and branch. It is on your "
                     "cheque book or bank statement.\n"
                     "<s2>Enter your account number without blanks. It may hold letters, digits and hyphens, and at "
                     "most nine characters.\n"
                     "<s3>Enter the name of the account as your bank shows it, at most 32 characters. Joint "
                     "account names are accepted."),
      Margin, y, FormWidth - 2 * Margin);
  AttentionLbl->SetKind(tlkAttention);
  // Stays hidden until eventFilter() sees one of the three edits take the focus.
  AttentionLbl->hide();

  for (TTaxEdit* e : {BSBEdit, AccountNumberEdit, AccountNameEdit}) {
    e->installEventFilter(this);
    // The edit is captured by value, because the connection outlives the loop variable.
    connect(e, &TCustomNumEdit::exited, this, [this, e] { EditLeft(e); });
  }
  Loaded();
}

void TWelcome06l::FormShow(QObject*) {
  // Makes the two labels tab stops, so that their text can be reached with the keyboard.
  if (VisionImpairedMode) {
    SetAutoTabOrder(false);
    IntroLbl->setFocusPolicy(Qt::TabFocus);
    WarningLbl->setFocusPolicy(Qt::TabFocus);
  }
  RegisterNextHook([this](QObject* s) { Next(s); });
  RegisterCheckValidHook([this] { CheckValid(); });
}

bool TWelcome06l::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // The filter is installed on the three edits only, so whatever is not one of the first two is
    // the account name. Another filtered control would need a case of its own.
    const int section = watched == BSBEdit ? 1 : watched == AccountNumberEdit ? 2 : 3;
    AttentionLbl->SetCurrentSection(section);
    AttentionLbl->show();
  } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F8) {
    ShowAppMessage(AttentionLbl->GetPlainText());
    // F8 is used up here and does not reach the edit, whereas a focus event goes on to the base
    // class.
    return true;
  }
  return TChildForm::eventFilter(watched, event);
}

// The length is tested before the value: "12001" is refused for its five characters although its
// value is above the limit. An empty text passes, so merely leaving the edit gives no warning;
// PassesChecks() demands the entry.
QString TWelcome06l::BSBProblem(const QString& bsb) {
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
    // Zero lies below the limit, so a failed conversion ends in the refusal that follows.
    value = 0;
  }
  // The limit itself is refused: 012000 fails and 012001 passes.
  if (value <= kLowestBSB)
    return QStringLiteral(
        "The Bank/State/Branch (BSB) number entered must be greater than 012000. Check and correct "
        "the number you have entered in this field. ");
  return {};
}

// "12-345" passes, while "-123", "12--3" and "000" are refused. As in BSBProblem(), an empty text
// is left to PassesChecks().
QString TWelcome06l::AccountNumberProblem(const QString& account) {
  if (account.isEmpty()) return {};
  bool zerosOnly = true;
  for (QChar c : account)
    if (c != QLatin1Char('0')) zerosOnly = false;
  if (account.startsWith(QLatin1Char('-')) || account.contains(QStringLiteral("--")) || zerosOnly)
    return QStringLiteral("The Account number entered is invalid. Check the details you have entered.");
  return {};
}

// Returns false in every case, so that a check can show the message and fail in one statement.
bool TWelcome06l::Refuse(const QString& message, TTaxEdit* edit, TMsgDlgType type) {
  MessageDlg(message, type, mbOK);
  edit->setFocus();
  return false;
}

// The account name has no rule of its own, so its problem text stays empty and nothing is shown.
void TWelcome06l::EditLeft(TTaxEdit* edit) {
  QString problem;
  if (edit == BSBEdit) problem = BSBProblem(edit->text());
  if (edit == AccountNumberEdit) problem = AccountNumberProblem(edit->text());
  if (!problem.isEmpty()) Refuse(problem, edit, mtWarning);
}

void TWelcome06l::Next(QObject*) {
  MarkReviewed(GetScreenName());
  bool details = false;
  // A text of three or more characters in one edit counts as details; a six-digit BSB is enough by
  // itself.
  for (TTaxEdit* e : {BSBEdit, AccountNumberEdit, AccountNameEdit})
    if (e->text().size() > 2) details = true;
  SetFieldChecked(details ? kEFT : kNoEFT);
  // With a spouse the consent question comes first; without one it is passed over.
  if (Frame().HasSpouse())
    SetPositionToScreen(kConsent);
  else
    SetScreen310Or350();
}

void TWelcome06l::CheckValid() {
  // The hook returns nothing, so a failure is reported through the interview frame, provided there
  // is one. A pass leaves the frame's state alone.
  if (!PassesChecks() && InterviewFrame()) InterviewFrame()->SetScreenValid(false);
}

bool TWelcome06l::PassesChecks() {
  // Going back is allowed with half-filled details.
  if (Frame().MovingBack()) return true;
  // The focus goes to the BSB edit whichever of the three is missing.
  if (BSBEdit->text().isEmpty() || AccountNumberEdit->text().isEmpty() || AccountNameEdit->text().isEmpty())
    return Refuse(QStringLiteral("BSB number, account number and account name must be present."), BSBEdit, mtError);
  // The tests of each edit run on Next too: a click on Next must not carry a refused number on.
  if (const QString p = BSBProblem(BSBEdit->text()); !p.isEmpty()) return Refuse(p, BSBEdit, mtWarning);
  // Reached only when the BSB has passed, so the user gets one message at a time.
  if (const QString p = AccountNumberProblem(AccountNumberEdit->text()); !p.isEmpty())
    return Refuse(p, AccountNumberEdit, mtWarning);
  return true;
}

QIVO_REGISTER_SCREEN(TWelcome06l);
