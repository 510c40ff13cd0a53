/*
 * Carries the identity checks between the screens and the verification service. RunVerification
 * makes one exchange and hands on a reply that succeeded; RunNoticeVerification and
 * RunIdentityStep build on it and turn the reply's code into a sub-screen move or a message, as
 * RouteVerifyTFN does for a reply it is given. TIdentityDetailsForm checks its entries, stores
 * them and then verifies, putting the earlier details back if that fails. The password a notice
 * check brings is held for the session, and TIssuedPasswordScreen shows and prints the session's
 * password. CurrentPage chooses between the sub-screen numbers of the prefill page and those used
 * elsewhere.
 */
#include "LodgmentPath.h"

#include "AppMessages.h"
#include "CommonLists.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "MarkupText.h"
#include "ProgramIdentity.h"
#include "QivoVerify.h"
#include "ScreenNavigationConfig.h"
#include "ServerCommunicationCommon.h"
#include "ServiceExchange.h"

#include "FormPageWriter.h"
#include "LodgeScreens.h"
#include "PrintRequest.h"
#include "ReportPages.h"
#include "TaxEdit.h"
#include "TextLbl.h"

#include <QComboBox>
#include <QPushButton>

// The hook may not be installed, and calling an empty std::function throws, hence the test.
void HideInterviewHelp() {
  if (SummaryScreenHooks().hideHelpButton) SummaryScreenHooks().hideHelpButton();
}

// Label texts are markup, so a "<" in a field's value has to be escaped or it could be read as the
// start of a tag.
QString FieldMarkup(int field) { return EscapeMarkupText(GetFieldAsText(field)); }

TIssuedPasswordScreen::TIssuedPasswordScreen(const TKitDeclaration& declaration, QWidget* owner)
    : TKitScreen(declaration, owner) {
  FPrintButton = new QPushButton(QStringLiteral("&Print"), this);
  FPrintButton->setObjectName(QStringLiteral("btnPrint"));
  FPrintButton->resize(100, 28);
  connect(FPrintButton, &QPushButton::clicked, this, [this] { PrintHoldingButton(FPrintButton, [this] { Print(); }); });
}

// Builds each detail twice in one pass: plain in FDetails for Print, and as escaped markup for the
// label. Label 2 is the place of the details, a position Print relies on too. The labels are
// refreshed before the stacking, which needs their final heights.
void TIssuedPasswordScreen::ShowDetails(const QString& name) {
  const std::pair<const char*, QString> details[] = {
      {"Password", SessionPIC()}, {"Name", name}, {"Date of birth", GetFieldAsText(1474)}};
  FDetails.clear();
  QStringList markup;
  for (const auto& [caption, value] : details) {
    FDetails << QStringLiteral("%1: %2").arg(QLatin1String(caption), value);
    markup << QStringLiteral("%1: <T1>%2<T0>").arg(QLatin1String(caption), EscapeMarkupText(value));
  }
  if (TTextLbl* label = TextLabel(2)) label->SetText(markup);
  for (int i = 0; TTextLbl* label = TextLabel(i); ++i) label->Refresh();
  StackLabelsAndButtons(*this, {FPrintButton});
}

// One page: the screen's caption, then its texts as shown, the details one a line.
void TIssuedPasswordScreen::Print() {
  QStringList texts;
  for (int i = 0; const TTextLbl* label = TextLabel(i); ++i) {
    if (label->isHidden()) continue;
    // The details come from FDetails, so each of them is a text of its own on paper. FDetails is
    // filled by ShowDetails, which must therefore have run before a print.
    if (i == 2)
      texts << FDetails;
    else if (!label->GetPlainText().trimmed().isEmpty())
      texts << label->GetPlainText();
  }
  TPrintRequest request;
  request.loadAll = false;
  // The callback refers to the local texts, so it has to run before Print returns.
  request.onPrint = [&](TPrintedFormsData&, TReportOutput& output) {
    constexpr double kMargin = 0.75, kTextSize = 11, kTitleSize = 14;
    const double width = output.Page().Width() - 2 * kMargin;
    double y = kMargin;
    output.Page().AddText(kMargin, y, width, windowTitle(), FormFont(kTitleSize, true));
    y += TextLineHeight(kTitleSize) * 2;
    for (const QString& text : texts) {
      for (const QString& line : WrapFormText(text, width, kTextSize)) {
        // The test is made before each line is written: a line whose lower edge would pass the
        // bottom margin opens a new page. A long text can thus break between any two of its lines,
        // and the title stands on the first page alone.
        if (y + TextLineHeight(kTextSize) > output.Page().Height() - kMargin) {
          output.NewPage();
          y = kMargin;
        }
        output.Page().AddText(kMargin, y, width, line, FormFont(kTextSize));
        y += TextLineHeight(kTextSize);
      }
      y += TextLineHeight(kTextSize) / 2;
    }
  };
  PrintForms(request);
}

// Limits the entry to hexadecimal digits, leaves them readable as they are typed, and turns small
// letters into capitals.
void MakePasswordEdit(TTaxEdit* edit) {
  edit->SetValidChars(QStringLiteral("0..9,A..F,a..f"));
  edit->setEchoMode(QLineEdit::Normal);
  // textEdited reports the user's typing but not setText, so the correction inside the handler
  // does not call it again. setText sends the cursor to the end; putting it back lets the user go
  // on typing in the middle of the password.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    if (text == text.toUpper()) return;
    const int cursor = edit->cursorPosition();
    edit->setText(text.toUpper());
    edit->setCursorPosition(cursor);
  });
}

QStringList FullTitleList() {
  QStringList titles;
  FillTitleList(titles, true);
  return titles;
}

// TIdentityDetailsForm finds these entries by name, so a name changed here must be changed there
// as well. The titleList given here must be the one given to the form's constructor.
std::vector<TKitControl> IdentityDetailsControls(const char* titleList) {
  return {Combo(0, "Title", {}, 0).Named(titleList).WithEntries(FullTitleList),
          TextEntry(0, "Family name", 30).Named("edFamily"),
          TextEntry(0, "Given name", 15).Named("edGiven"),
          TextEntry(0, "Other given names", 30).Named("edOther"),
          TextEntry(0, "Contact phone area code", 4).Named("edContactCode"),
          TextEntry(0, "Contact phone number", 15).Named("edContactPhone"),
          TextEntry(0, "E-mail address", 76).Named("edEmail")};
}
const char* const kIdentityDetailsNote =
    "<T1>Attention:<T0> the ZRV may use your e-mail address to contact you about your return.";

void AddChangeIdentityButton(TKitScreen& screen) {
  auto* change = new QPushButton(QStringLiteral("&Change"), &screen);
  change->setObjectName(QStringLiteral("btnChangeDOBTFN"));
  // Label 1 is the identity line. If the screen has no such label, fixed coordinates are used
  // instead.
  const TTextLbl* identity = screen.TextLabel(1);
  // Beside the line of the tax file number and date of birth, clear of the texts below it.
  change->setGeometry(identity ? identity->geometry().right() + 8 : 420, identity ? identity->y() : 40, 90, 26);
  QObject::connect(change, &QPushButton::clicked, &screen, [] {
    // Lets the user leave with entries that are incomplete or wrong; the check would otherwise
    // hold the screen.
    InterviewFrame()->SkipValidationOnce();
    SetSubScreen(CurrentPage == kPrefillPage ? 25 : 21);
    PostShowCurrentScreen();
  });
}

bool VerificationEmailValid(const QString& address) {
  const QString a = address.trimmed();
  if (a.isEmpty()) return true;
  const qsizetype p = a.indexOf(QLatin1Char('@'));
  if (p < 1) return false;
  const QString domain = a.mid(p + 1);
  if (domain.contains(QLatin1Char('@')) || domain.contains(QStringLiteral(".."))) return false;
  if (!domain.contains(QLatin1Char('.')) || domain.startsWith(QLatin1Char('.'))) return false;
  return !a.endsWith(QLatin1Char('.'));
}

void FillRegistrationAddress(TRegistrationInput& in) {
  in.Address1 = GetFieldStr(11);
  in.Address2 = GetFieldStr(12);
  in.Suburb = GetFieldStr(13);
  // A filled field 16, which is sent as the country, marks an overseas address. Postcode and state
  // are then each filled in if empty, independently of the other, so a value that was entered is
  // kept. Without a country an empty one is sent empty.
  const bool overseas = FieldNotEmpty(16);
  in.PostCode = FieldEmpty(15) && overseas ? QStringLiteral("9999") : GetFieldStr(15);
  in.State = FieldEmpty(14) && overseas ? QStringLiteral("VIC") : GetFieldStr(14);
  in.Country = GetFieldStr(16);
}

// Both parts or neither are accepted, and the empty result means there is no problem; blanks alone
// count as not entered.
QString ContactNumberProblem(const QString& areaCode, const QString& phone) {
  const bool code = !areaCode.trimmed().isEmpty(), number = !phone.trimmed().isEmpty();
  if (code && !number) return QStringLiteral("If an area code is entered, then a phone number must also be entered.");
  if (!code && number) return QStringLiteral("If a phone number is entered, then an area code must also be entered.");
  return {};
}

void ShowAuthenticationError(const QString& code, const QString& message) {
  ShowAppMessage(QStringLiteral("An error has occurred during the authentication process.\n\nError code: ") + code +
                 QLatin1Char(' ') + message + QStringLiteral("\n\n"));
}

int LockoutSubScreen() { return CurrentPage == kPrefillPage ? 12 : 6; }
int IdentityNotMatchedSubScreen() { return CurrentPage == kPrefillPage ? 30 : 25; }

void RouteVerifyTFN(TQivoVerify& v, const TVerifyTFNTargets& t) {
  // Takes the latest screen out of the history, so that Back does not return to it. removeLast
  // needs a list with something in it, hence the test.
  auto dropLast = [] {
    if (!ScreenHistory.isEmpty()) ScreenHistory.removeLast();
  };
  switch (v.ErrorCode) {
    case 0:
      // This comes before the question of a first lodgment, so it holds for both kinds of lodger:
      // 4 earlier registrations go on, 5 lead to the lockout. Helpdesk mode is exempt.
      if (v.PreviousRegistrationCount >= 5 && !HelpdeskMode) {
        SetSubScreen(t.lockout);
      } else if (IsFirstTimeLodger) {
        SetFieldStr(1484, QStringLiteral("Y"));
        // The two flags give four cases: both set asks for proof of identity, neither marks field
        // 2667 and goes to the not-matched screen, available alone goes to the screen for those
        // who are not prior lodgers, and enabled alone changes no screen.
        if (v.IsAuthServiceEnabled && v.IsAuthServiceAvailable) {
          SetSubScreen(t.proofOfIdentity);
        } else if (!v.IsAuthServiceEnabled && !v.IsAuthServiceAvailable) {
          SetFieldChecked(2667);
          SetSubScreen(t.notMatched);
        } else if (v.IsAuthServiceAvailable) {
          dropLast();
          SetSubScreen(t.notPriorLodger);
        }  // enabled but not available: the user stays
      } else {
        SetFieldStr(1484, QStringLiteral("N"));
        // For a prior lodger the enabled flag alone decides; availability is not looked at.
        if (v.IsAuthServiceEnabled) {
          SetSubScreen(t.noticeQuestion);
        } else {
          if (t.dropForPrior) dropLast();
          SetSubScreen(t.priorLodger);
        }
      }
      return;
    case 2081: SetSubScreen(t.notOnDatabase); return;
    case 3067:
      SetPositionToScreen(52);
      ShowServerError(v.ErrorCode, v.ErrorMessage, QStringLiteral("verification"));
      return;
    default: ShowServerError(v.ErrorCode, v.ErrorMessage, QStringLiteral("verification"));
  }
}

// Returns true only when answered was called. A failed exchange, or a service message the user
// chose not to continue from, gives false, and callers take that as no reply. The verify object
// ends with the exchange, so answered must copy what it wants to keep. An error code in the reply
// does not matter here: judging it is left to answered.
bool RunVerification(const QString& statusText, const std::function<void(TQivoVerify&)>& operation,
                     const std::function<void(TQivoVerify&)>& answered) {
  bool acted = false;
  RunServiceExchange(statusText, [&] {
    TQivoVerify verify;
    SetupCommunicator(verify);
    operation(verify);
    if (!verify.Succeeded) return;
    if (!verify.InformationContinue.trimmed().isEmpty() && !ShowServiceMessage(verify.InformationContinue)) return;
    acted = true;
    answered(verify);
  });
  return acted;
}

// True means that the interview has been moved on, not that the identity was confirmed: the
// lockout and code 3067 return true as well. Other errors are shown and give false, so the user
// stays on the screen.
bool RunNoticeVerification(const TRegistrationInput& input, int successStep, int lockoutStep, bool warn5041) {
  bool passed = false;
  const bool answered = RunWithHourglass([&] {
    return RunVerification(
        QStringLiteral("Verifying your identity"), [&](TQivoVerify& v) { v.NOAAuthentication(input); },
        [&](TQivoVerify& v) {
          switch (v.ErrorCode) {
            case 0:
              SessionPIC() = v.PIC;
              SetFieldStr(1481, v.RegistrationId, false);
              MoveSubScreenBy(successStep);
              passed = true;
              return;
            case 2001:
              MoveSubScreenBy(lockoutStep);
              passed = true;
              return;
            case 3067:
              SetPositionToScreen(52);
              ShowServerError(v.ErrorCode, v.ErrorMessage, QStringLiteral("verification"));
              passed = true;
              return;
            case 5041:
              // With warn5041 the service's text appears as a plain warning; without it the code
              // falls through and is treated like any other error.
              if (warn5041) {
                AppMessageDlg(v.ErrorMessage, DLG_WARNING, mbOK);
                return;
              }
              [[fallthrough]];
            default: ShowServerError(v.ErrorCode, v.ErrorMessage, QStringLiteral("verification"));
          }
        });
  });
  // With no reply to act on, the user is taken one sub-screen back, and false is returned.
  if (!answered) MoveSubScreenBy(-1);
  return passed;
}

// onZero judges a reply with code 0, since that code alone does not say whether the details
// matched. The other codes are handled here: 2001 goes to the lockout, and notMatchedCode sets its
// flag and goes to the not-matched screen. The result is true when the details matched or the
// screen was changed.
bool RunIdentityStep(const std::function<void(TQivoVerify&)>& call,
                     const std::function<TZeroReply(TQivoVerify&)>& onZero, int notMatchedCode, int notMatchedFlag) {
  bool moved = false, matched = false;
  const bool answered = RunVerification(QStringLiteral("Verifying your identity"), call, [&](TQivoVerify& v) {
    QString code = QString::number(v.ErrorCode), message = v.ErrorMessage;
    bool silent = false;
    if (v.ErrorCode == 0) {
      switch (onZero(v)) {
        case TZeroReply::Matched: matched = silent = true; break;
        case TZeroReply::Refused: return;
        case TZeroReply::Unlisted:
          // The reply's own code is 0 here, so the first process message supplies the code and
          // text to show. If there is none, the code stays "0" and the test below shows nothing.
          if (!v.ProcessMessages.empty()) {
            code = v.ProcessMessages.front().MessageCode.value_or(QString());
            message = v.ProcessMessages.front().Description.value_or(QString());
          }
          break;
      }
    } else if (v.ErrorCode == 2001) {
      moved = silent = true;
      SetSubScreen(LockoutSubScreen());
    } else if (v.ErrorCode == notMatchedCode) {
      moved = silent = true;
      SetFieldChecked(notMatchedFlag);
      SetSubScreen(IdentityNotMatchedSubScreen());
    }
    // A message without a code is also passed over. Code 3067 is not silent, so its error is shown
    // before the move to screen 52.
    if (!silent && code != QStringLiteral("0") && !code.isEmpty()) ShowAuthenticationError(code, message);
    if (v.ErrorCode == 3067) {
      moved = true;
      SetPositionToScreen(52);
    }
  });
  if (!answered) MoveSubScreenBy(-1);
  return moved || matched;
}

// ---- the first-time lodger's details -------------------------------------------------------------

TIdentityDetailsForm::TIdentityDetailsForm(const TKitDeclaration& declaration, QWidget* owner, const char* titleList)
    : TKitScreen(declaration, owner), FTitleList(titleList) {
  ShowCloseButton = true;
  Named<QComboBox>(FTitleList)->setMaxVisibleItems(12);
  // Characters are limited as the user types, so CheckValid needs to test only for missing or
  // ill-matched entries.
  for (const char* name : {"edFamily", "edGiven", "edOther"}) Edit(name)->SetValidChars(kVerificationNameCharacters);
  for (const char* name : {"edContactCode", "edContactPhone"}) Edit(name)->SetValidChars(QStringLiteral("0..9"));
  AddChangeIdentityButton(*this);
}

// Fills the entries from the return at each showing. The names and phone come from fields other
// than those StoreEntries writes, so changes typed here do not alter the return's own; the e-mail
// alone is read from and stored in the same field, 1489.
void TIdentityDetailsForm::Shown() {
  HideInterviewHelp();
  FTfn = GetFieldStr(1);
  FDateOfBirth = GetFieldStr(27);
  if (TTextLbl* identity = TextLabel(1))
    identity->SetText(
        QStringLiteral("Tax file number: <T1>%1<T0>\nDate of birth: <T1>%2<T0>").arg(FieldMarkup(1), FieldMarkup(27)));
  Named<QComboBox>(FTitleList)->setCurrentIndex(IndexOfTitleAbbreviation(GetFieldStr(6)));
  Edit("edContactCode")->setText(GetFieldStr(28));
  Edit("edContactPhone")->setText(GetFieldStr(29));
  Edit("edFamily")->setText(GetFieldStr(7));
  Edit("edGiven")->setText(GetFieldStr(576));
  Edit("edOther")->setText(GetFieldStr(577));
  Edit("edEmail")->setText(GetFieldStr(1489));
}

void TIdentityDetailsForm::NextClicked() {
  // Set before the move because CheckValid reads it: a move by other means than the Next button is
  // let through without checks or verification.
  FByNavigator = !NextButtonPressed();
  MoveToNextSubScreen();
}

// The order matters. Going back is never held up, and saving the return stops after the entry
// checks, so it does not contact the service. The old details are saved before StoreEntries
// overwrites them, so a failed Verify can put them back and leave the user on the screen.
bool TIdentityDetailsForm::CheckValid() {
  if (FByNavigator || Frame().MovingBack()) return true;
  if (Edit("edFamily")->text().trimmed().isEmpty())
    return Refuse(QStringLiteral("Family name must be entered."), Edit("edFamily"));
  const QString contact = ContactNumberProblem(Edit("edContactCode")->text(), Edit("edContactPhone")->text());
  if (!contact.isEmpty()) return Refuse(contact, Edit("edContactCode"));
  if (!VerificationEmailValid(Edit("edEmail")->text())) return Refuse(kEmailMessage, Edit("edEmail"));
  if (Frame().SavingReturn()) return true;
  SaveVerificationDetails();
  StoreEntries();
  if (Verify()) return true;
  RestoreVerificationDetails();
  return false;
}

void TIdentityDetailsForm::StoreEntries() {
  QString full, abbreviation;
  GetTitle(Named<QComboBox>(FTitleList)->currentIndex(), full, abbreviation);
  // The given name is stored twice, here and in field 1472 below; the two must stay the same.
  SetFieldStr(2169, Edit("edGiven")->text(), false);
  SetFieldStr(1485, abbreviation, false);
  SetFieldStr(1471, Edit("edFamily")->text(), false);
  SetFieldStr(1472, Edit("edGiven")->text(), false);
  SetFieldStr(1473, Edit("edOther")->text(), false);
  SetFieldStr(1474, FDateOfBirth, false);
  SetFieldStr(1475, FTfn, false);
  // Takes four characters from the seventh on, which is the year in a date written like
  // 01/02/1970: it gives 1970.
  SetFieldStr(1486, FDateOfBirth.mid(6, 4), false);
  SetFieldStr(1487, Edit("edContactCode")->text(), false);
  SetFieldStr(1488, Edit("edContactPhone")->text(), false);
  SetFieldStr(1489, Edit("edEmail")->text(), false);
}

TRegistrationInput TIdentityDetailsForm::Input() const {
  TRegistrationInput in;
  in.TFN = GetTFN();
  // The service gets the title as the list shows it, while StoreEntries keeps its abbreviation.
  in.Title = Named<QComboBox>(FTitleList)->currentText();
  in.GivenName = Edit("edGiven")->text();
  in.OtherName = Edit("edOther")->text();
  in.FamilyName = Edit("edFamily")->text();
  in.DateOfBirth = FDateOfBirth;
  // The address is not asked for on this form; it comes from the return's fields.
  FillRegistrationAddress(in);
  in.AreaCode = Edit("edContactCode")->text();
  in.Phone = Edit("edContactPhone")->text();
  in.Email = Edit("edEmail")->text();
  return in;
}
