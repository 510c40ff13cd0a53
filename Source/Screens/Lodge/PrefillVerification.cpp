// The verification screens of the pre-fill page (page 3): "do you want to pre-fill" (310), the
// introduction to verification (311) and the screens its answer leads to, the password (317 to
// 321) and the notice-of-assessment question (329). The verification forms (313, 314, 327,
// 328), the change of tax file number (325) and "identity not matched" (330) are the lodgment
// path's own screens; the download (322) is the pre-fill's.
//
// Each of these classes also has a form for the Medicare statement: shown on page 63, it verifies
// the taxpayer for the statement's download instead, and names the statement in its texts.

#include "FieldStore.h"
#include "FieldTests.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "LodgmentPath.h"
#include "PrefillConfiguration.h"
#include "PrefillDownload.h"
#include "QivoVerify.h"
#include "ServerCommunicationCommon.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "WordRoom.h"

#include <QPushButton>
#include <initializer_list>

namespace {

constexpr int kPrefillButtonUsed = 2331, kToggle = 2366, kAlertsReturn = 2370;
constexpr int kStatementPage = 63, kMedicalExpenseAnswer = 2118;

// The screen is shown in its Medicare statement form.
bool StatementForm() { return CurrentPage == kStatementPage; }

// The report the verification leads to, as the screens name it.
void SetDownloadReportName(const char* name) {
  TVariableManager::SetVariable(QStringLiteral("@DownloadReportName"), QString::fromUtf8(name));
}

// What the introduction and the lock-out say the verification is for.
const char* VerificationReportName() {
  return StatementForm() ? "Medicare financial tax statement information" : "pre-population data";
}

// On page 63 the screen shows the statement's texts in place of its declared ones (a null entry
// keeps that text).
void UseStatementTexts(TKitScreen& screen, std::initializer_list<const char*> texts) {
  if (!StatementForm()) return;
  int index = 0;
  for (const char* text : texts)
    if (TTextLbl* label = screen.TextLabel(index++); label && text) label->SetText(QString::fromUtf8(text));
}

// The return's copy of the pre-fill configuration that cannot be read (damaged, or past what the
// program keeps) tells nothing: the pre-filling goes on as for a return that never downloaded, and
// a download replaces the copy.
template <class F>
bool FromConfiguration(F&& question) {
  try {
    return question();
  } catch (const EQivoXMLResourceError&) {
    return false;
  }
}

// Back to the return: the pre-fill summary after a roll-over, else the start of the interview.
void LeavePrefilling() {
  if (FromConfiguration(IsRolloverPTRKAnswered)) {
    SetPosition(kPrefillPage, 50);
  } else {
    SetPositionToScreen(11);
  }
}

// 310: the pre-filling question; on page 63 the question whether to download the Medicare
// statement.
class THICAutoScrA : public TKitScreen {
 public:
  THICAutoScrA(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    FCameByButton = FieldChecked(kPrefillButtonUsed);
    SetFieldUnchecked(kPrefillButtonUsed);
    if (StatementForm()) {
      setWindowTitle(QStringLiteral("Medicare financial tax statement"));
      HelpContext = 457;
      TextLabel(0)->SetText(QStringLiteral(
          "<T1>Do you wish to verify your identity now and have your Medicare financial tax statement information "
          "downloaded into your interview?<T0>"));
      TextLabel(1)->SetText(
          QStringLiteral("Your Medicare financial tax statement shows the medical expenses that Medicare holds for "
                         "you for <@IncomeYear>. Once your identity is verified, they can be downloaded into your "
                         "medical expenses table."));
    }
  }

 protected:
  void Shown() override {
    if (!StatementForm()) HideInterviewHelp();
  }
  void YesClicked() override {
    if (StatementForm()) {
      SetSubScreen(GetFieldAsText(1481).isEmpty() || GetFieldAsText(2169).isEmpty() ? 11 : 18);
      return;
    }
    Answered();
    // Data downloaded before: the overwrite question first.
    if (FromConfiguration([] { return HasImportedData(itPrePop); }))
      SetSubScreen(26);
    else
      SetSubScreen(GetFieldAsText(1481).isEmpty() ? 11 : 18);
  }
  void NoClicked() override {
    if (StatementForm()) {
      SetFieldInt(kMedicalExpenseAnswer, 2);
      SetSubScreen(2);
      return;
    }
    Answered();
    if (FCameByButton && ScreenHistory.size() >= 2) {
      ScreenHistory.removeLast();
      const int before = ScreenHistory.last();
      SetPositionToScreen(before);
    } else {
      const int next = PrefillNextScreen();
      SetPositionToScreen(next);
    }
  }

 private:
  void Answered() {
    ClearPIC();
    const QString toggle = GetFieldStr(kToggle);
    if (toggle.isEmpty())
      SetFieldStr(kToggle, QStringLiteral("Y"));
    else if (toggle == QStringLiteral("Y"))
      SetFieldStr(kToggle, QStringLiteral("N"));
  }
  bool FCameByButton = false;
};

// 311: the introduction to verification; any button but a navigator choice asks VerifyTFN.
class THICAutoScrB : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override {
    HideInterviewHelp();
    SetFieldStr(2155, QStringLiteral("False"));
    SetDownloadReportName(VerificationReportName());
  }
  void NextClicked() override {
    if (!NextButtonPressed()) return;
    RunWithHourglass([] {
      RunVerification(
          QStringLiteral("Connecting to the ZRV"), [](TQivoVerify& v) { v.VerifyTFN(GetTFN()); },
          [](TQivoVerify& v) {
            RouteVerifyTFN(v, {.lockout = 12,
                               .proofOfIdentity = 27,
                               .notMatched = 30,
                               .notPriorLodger = 13,
                               .noticeQuestion = 29,
                               .priorLodger = 14,
                               .dropForPrior = true,
                               .notOnDatabase = 15});
          });
      return true;
    });
  }
};

// 315: the tax file number is not on the ZRV's database.
class THICLodgeScrF : public TKitScreen {
 public:
  THICLodgeScrF(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    UseStatementTexts(*this, {nullptr, nullptr,
                              "Your <@DownloadReportName> cannot be downloaded until the ZRV finds your tax file "
                              "number. Click <T1>Yes<T0> if it is correct, or <T1>No<T0> to re-enter it."});
  }

 protected:
  void Shown() override {
    HideInterviewHelp();
    if (StatementForm()) SetDownloadReportName("Medicare financial tax statement");
    if (TTextLbl* tfn = TextLabel(1)) tfn->SetText(QStringLiteral("<T1>") + FieldMarkup(1) + QStringLiteral("<T0>"));
  }
};

// 317: the password issued, shown in the clear to its owner with the name and date of birth it
// goes with, to write down or print; the program holds it in memory for this session.
class THICLodgeScrH : public TIssuedPasswordScreen {
 public:
  using TIssuedPasswordScreen::TIssuedPasswordScreen;

 protected:
  void Shown() override {
    HideInterviewHelp();
    Frame().SetScreenIncomplete(true);
    SetDownloadReportName(StatementForm() ? "to have your Medicare financial tax statement details downloaded."
                                          : "to have your available data pre-filled into your interview.");
    // A first-time lodger's name as verification took it: given name and family name.
    ShowDetails(GetFieldStr(1484) == QStringLiteral("Y")
                    ? GetFieldAsText(1472) + QLatin1Char(' ') + GetFieldAsText(1471)
                    : GetFieldAsText(1472));
  }
  void NextClicked() override {
    if (FieldChecked(kAlertsReturn)) {
      SetFieldUnchecked(kAlertsReturn);
      SetSubScreen(92);
    } else {
      SetSubScreen(19);
    }
    Frame().SetScreenIncomplete(false);
  }
};

// 316: not eligible to lodge online.
class THICAutoScrG : public TKitScreen {
 public:
  THICAutoScrG(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    UseStatementTexts(*this, {nullptr,
                              "Your Medicare financial tax statement information cannot be downloaded. You "
                              "can still enter your medical expenses in the interview."});
  }
};

// 318: an earlier verification was found; its password is asked for next.
class THICAutoScrI : public TKitScreen {
 public:
  THICAutoScrI(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    UseStatementTexts(*this, {nullptr,
                              "You need the password the ZRV issued to you to have your "
                              "<@DownloadReportName> downloaded into your interview."});
  }

 protected:
  void Shown() override {
    SetDownloadReportName(StatementForm() ? "Medicare financial tax statement" : "available pre-population data");
  }
};

// A "New password" button: verification again (311).
void AddNewPasswordButton(TKitScreen& screen, int y) {
  auto* again = new QPushButton(QStringLiteral("N&ew password"), &screen);
  again->setObjectName(QStringLiteral("btnNewPassword"));
  again->setGeometry(8, y, 120, 28);
  GrowToWords(again);
  QObject::connect(again, &QPushButton::clicked, &screen, [] {
    InterviewFrame()->SkipValidationOnce();
    SetSubScreen(11);
    PostShowCurrentScreen();
  });
}

// 319: the password of an earlier verification, typed (or the one this session holds, shown).
// On page 63 the password is the Medicare statement's: it is kept apart for the statement's
// download and the session's password is cleared.
class THICAutoScrJ : public TKitScreen {
 public:
  THICAutoScrJ(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    MakePasswordEdit(Password());
    AddNewPasswordButton(*this, Password()->geometry().bottom() + 16);
    if (StatementForm()) setWindowTitle(QStringLiteral("Enter your password"));
  }

 protected:
  void Shown() override {
    HideInterviewHelp();
    if (!ScreenHistory.isEmpty() && ScreenHistory.last() == 311) ScreenHistory.removeLast();
    if (GetFieldStr(2155) == QStringLiteral("True") || !SessionPIC().isEmpty()) Password()->setText(SessionPIC());
  }
  void NextClicked() override {
    // A password too short is refused by the check on leaving, which keeps the user here.
    const QString text = Password()->text().trimmed();
    if (text.size() >= 16) (StatementForm() ? SessionStatementPIC() : SessionPIC()) = text;
    SetSubScreen(StatementForm() ? 23 : 22);
  }
  bool CheckValid() override {
    if (Frame().MovingBack()) return true;
    const QString text = Password()->text().trimmed();
    if (text.isEmpty())
      return Refuse(QStringLiteral("You have not entered your password. Enter it before proceeding."), Password());
    if (text.size() < 16)
      return Refuse(QStringLiteral("The password you entered is invalid. Re-enter it."), Password());
    if (StatementForm()) {
      ClearPIC();
      Password()->clear();
    }
    return true;
  }

 private:
  TTaxEdit* Password() const { return Named<TTaxEdit>("edPassword"); }
};

// 321: the password could not be matched.
class THICLodgeScrL : public TKitScreen {
 public:
  THICLodgeScrL(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    const TTextLbl* last = TextLabel(static_cast<int>(Spec().texts.size()) - 1);
    AddNewPasswordButton(*this, last ? last->geometry().bottom() + 8 : 200);
  }

 protected:
  void Shown() override { HideInterviewHelp(); }
  void NextClicked() override { SetSubScreen(FieldChecked(kAlertsReturn) ? 92 : 19); }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(THICAutoScrA, TKitKind::YesNo,
                         {
                             .caption = "Pre-filling",
                             .help = 582,
                             .texts = {"<T1>Pre-filling may assist you to complete your tax return.<T0>",
                                       "Do you want to pre-fill your tax return?"},
                         });

QIVO_REGISTER_KIT_SCREEN(
    THICAutoScrB, TKitKind::Information,
    {
        .caption = "Introduction to verification",
        .help = 616,
        .texts = {"<T1>Before <@DownloadReportName> can be downloaded, the ZRV verifies your identity.<T0>",
                  "You can verify with the details of a recent notice of assessment, or with your tax file number, "
                  "name, date of birth and 'shared secret' information that the ZRV holds.",
                  "Click <T1>Next<T0> to connect to the ZRV."},
    });

static QIVO_KIT_SCREEN(
    TInfoScreen, THICAutoScrC,
    {
        .caption = "Security lock out",
        .texts = {"<T1>Our records show that you have previously verified your identity and been issued with at "
                  "least five passwords.<T0>",
                  "As a security measure and precaution, your access to obtain additional passwords has been "
                  "locked out.",
                  "Call the help desk on <@ITHelpDeskPhone>."},
        .onNext = GoToSubScreen(11),
        .onShow = [](TKitScreen&) { SetDownloadReportName(VerificationReportName()); },
    });

QIVO_REGISTER_KIT_SCREEN(THICLodgeScrF, TKitKind::YesNo,
                         {
                             .caption = "Tax file number not on database",
                             .texts = {"<T1>Is the tax file number shown below your correct tax file number?<T0>", "",
                                       "Click <T1>Yes<T0> if it is, or <T1>No<T0> to re-enter it."},
                             .onYes = GoToSubScreen(16),
                             .onNo = GoToSubScreen(25),
                         });

QIVO_REGISTER_KIT_SCREEN(THICAutoScrG, TKitKind::Information,
                         {
                             .caption = "Alternative lodgment options",
                             .texts = {"<T1>Our records show that you are not eligible to lodge online "
                                       "using <@qivo>.<T0>",
                                       "Your return cannot be pre-filled. You can still complete it in "
                                       "the interview and print it."},
                             .onNext = [](TKitScreen&) { LeavePrefilling(); },
                         });

QIVO_REGISTER_KIT_SCREEN(THICLodgeScrH, TKitKind::Information,
                         {
                             .caption = "Your password",
                             .texts = {"<T1>Your identity has been verified.<T0>", "Write down or print these details.",
                                       "",
                                       "<T1>Important:<T0> keep your password in a safe place, as you will need it "
                                       "to lodge online.",
                                       "You will also need it <@DownloadReportName>"},
                             .showBack = false,
                         });

QIVO_REGISTER_KIT_SCREEN(THICAutoScrI, TKitKind::Information,
                         {
                             .caption = "Previous verification detected",
                             .texts = {"<T1>You have verified your identity before.<T0>",
                                       "You need the password the ZRV issued to you to download the "
                                       "<@DownloadReportName>."},
                             .onNext = GoToSubScreen(19),
                         });

QIVO_REGISTER_KIT_SCREEN(THICAutoScrJ, TKitKind::Entry,
                         {
                             .caption = "Your password",
                             .texts = {"<T1>Enter your password.<T0>",
                                       "Use the password the ZRV issued to you most recently (16 characters)."},
                             .controls = {TextEntry(0, "Password", 32).Named("edPassword")},
                         });

static QIVO_KIT_SCREEN(TYesNoScreen, THICLodgeScrK,
                       {
                           .caption = "Tax file number error",
                           .texts = {"<T1>Is the tax file number shown below your correct tax file number?<T0>"},
                           .onYes = GoToSubScreen(21),
                           .onNo = GoToSubScreen(25),
                       });

QIVO_REGISTER_KIT_SCREEN(THICLodgeScrL, TKitKind::Information,
                         {
                             .caption = "Password error",
                             .texts = {"<T1>The password you have entered cannot be matched.<T0>",
                                       "Click <T1>Next<T0> to re-enter it, or <T1>New password<T0> to verify your "
                                       "identity again."},
                         });

static QIVO_KIT_SCREEN(TYesNoScreen, TNoaDna,
                       {
                           .caption = "Prior lodger – Do you have a notice of assessment?",
                           .help = 616,
                           .texts = {"<T1>Do you have a notice of assessment?<T0>",
                                     "Click <T1>Yes<T0> to verify with its details, or <T1>No<T0> to "
                                     "verify with 'shared secret' information."},
                           .onYes = GoToSubScreen(14),
                           .onNo = GoToSubScreen(27),
                       });
