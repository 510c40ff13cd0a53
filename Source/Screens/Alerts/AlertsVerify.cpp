// Screen 392: the password issued by the identity check, and the retrieve of the current
// subscription ("Check alert status"). "New password" goes through the identity check again,
// which returns here. The password is typed, or shown when this session holds one, and is kept
// only in memory for the session.

#include "AlertsScreens.h"

#include "AlertsData.h"
#include "AppMessages.h"
#include "EntryPaste.h"
#include "FieldStore.h"
#include "IdentityRoutines.h"
#include "ServerCommunicationCommon.h"
#include "ServiceExchange.h"
#include "ServiceSettings.h"
#include "WordRoom.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Also the history entry that Shown removes when the identity check leads back here.
constexpr int kVerificationIntroScreen = 311;
constexpr int kTFNErrorScreen = 320;

// Has no Next button: the ways on are its own two buttons. An accepted password leads to 393,
// error 3052 to the error screen 320, Cancel in an error box to the download status, and "New
// password" to 311. In the other cases the user stays here and can try again.
class TQAlertsVerify : public TKitScreen {
 public:
  TQAlertsVerify(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowNextButton = false;
    // The entry row is placed under the last declared text; 120 serves when that label does not
    // exist.
    const TTextLbl* last = TextLabel(static_cast<int>(Spec().texts.size()) - 1);
    const int top = last ? last->geometry().bottom() + 12 : 120;
    auto* caption = new QLabel(QStringLiteral("Password"), this);
    caption->setGeometry(8, top + 3, 100, 20);
    FEdit = new QLineEdit(this);
    FEdit->setObjectName(QStringLiteral("PasswordEdit"));
    FEdit->setGeometry(110, top, 200, 24);
    RefuseInWords(FEdit, QStringLiteral("[0-9A-Fa-f]"), TEntrySecrecy::Secret);
    caption->setBuddy(FEdit);
    // Shown in capitals, whichever way it was typed.
    connect(FEdit, &QLineEdit::textEdited, FEdit, [this](const QString& text) {
      // setText moves the cursor to the end, so its place is put back, or typing in the middle of
      // the password would jump. setText does not emit textEdited, so this does not call itself.
      if (text == text.toUpper()) return;
      const int cursor = FEdit->cursorPosition();
      FEdit->setText(text.toUpper());
      FEdit->setCursorPosition(cursor);
    });
    auto* check = new QPushButton(QStringLiteral("Check alert status"), this);
    check->setObjectName(QStringLiteral("CheckAlertStatusBtn"));
    check->setGeometry(8, top + 36, 160, 26);
    connect(check, &QPushButton::clicked, this, [this] { CheckAlertStatus(); });
    auto* renew = new QPushButton(QStringLiteral("N&ew password"), this);
    renew->setObjectName(QStringLiteral("NewPasswordBtn"));
    renew->setGeometry(176, top + 36, 140, 26);
    // Each caption and button as large as its words need.
    GrowRowToWords({caption, FEdit}, 2);
    // The first row may have grown, so the buttons go 12 pixels below its lower edge but never
    // above top + 36. With top = 120 a field 24 high ends at 143 and the buttons stay at 156; one
    // 30 high ends at 149 and moves them to 161.
    const int buttons = std::max(top + 36, std::max(caption->geometry().bottom(), FEdit->geometry().bottom()) + 12);
    check->move(check->x(), buttons);
    renew->move(renew->x(), buttons);
    GrowRowToWords({check, renew});
    connect(renew, &QPushButton::clicked, this, [this] {
      SetFieldChecked(Alerts::kNewPasswordField);
      Frame().JumpToScreen(kVerificationIntroScreen);
    });
  }

  QLineEdit* PasswordEdit() const { return FEdit; }

 protected:
  // Three cases: the editable field says "True", and the session's password is filled in but can
  // be changed; else a password held by the session is shown locked; with none held, what is in
  // the box stays and can be edited.
  void Shown() override {
    SetFieldUnchecked(Alerts::kNewPasswordField);
    const QString pic = SessionPIC();
    // Unlocks first, as an earlier showing may have left the box read-only.
    FEdit->setReadOnly(false);
    if (GetFieldStr(Alerts::kPasswordEditableField) == QLatin1String("True")) {
      FEdit->setText(pic);
    } else if (!pic.isEmpty()) {
      FEdit->setText(pic);
      FEdit->setReadOnly(true);
    }
    // LeaveToOrigin takes the last history entry outside 390 to 395 as the origin, so 311 left
    // here would be mistaken for the screen the user came from.
    if (!ScreenHistory.isEmpty() && ScreenHistory.last() == kVerificationIntroScreen) ScreenHistory.removeLast();
  }

 private:
  void CheckAlertStatus() {
    const QString typed = FEdit->text();
    // Only the length is checked here: 15 characters are refused, 16 or more go to the service. An
    // empty box gets a message of its own.
    if (typed.isEmpty() || typed.size() < 16) {
      AppMessageDlg(typed.isEmpty()
                        ? QStringLiteral("You have not entered your password. Please enter before proceeding.")
                        : QStringLiteral("The password you have entered is invalid. Please re-enter."),
                    DLG_ERROR, mbOK);
      if (FEdit->isEnabled()) FEdit->setFocus();
      return;
    }
    std::optional<qivoalerts::AlertProxyResponse> answer;
    QString failure;
    RunServiceExchange(QStringLiteral("Checking your alert status"), [&] {
      // Declared outside the try so that the handler can report and probe it; it is still empty
      // when looking it up was what failed.
      QString address;
      try {
        address = TQivoRegistry::GetAlertsServiceURL(true);
        answer = SendAlertAction(BuildRetrieveRequest(typed));
      } catch (const std::exception& e) {
        ReportServerException(address, QStringLiteral("alert"), e);
        CheckServerIsUp(address, failure);
        // When the probe finds nothing to report, the default text keeps failure from being empty,
        // since an empty one shows no message below.
        if (failure.isEmpty()) failure = kServerErrorDefaultText;
      }
    });
    if (!answer) {
      // Cancel has only set the position to the download status screen; PostShowCurrentScreen
      // makes the move visible. OK leaves the user here to try again.
      if (!failure.isEmpty() && !Alerts::ShowAlertsError(QStringLiteral("download"), QString(), failure))
        PostShowCurrentScreen();
      return;
    }
    if (answer->ErrorCode == 0) {
      const qivoalerts::ProcessMessage* m = FirstAlertMessage(*answer, qivoalerts::kRetrieve);
      // An answer without a message, or a message without a code, gives an empty code and so ends
      // in the error box.
      const QString code = m ? m->MessageCode.value_or(QString()) : QString();
      if (code == QLatin1String("APS004") || code == QLatin1String("APS005") || code == QLatin1String("APE003")) {
        // The office took it: it is the session's password again (entering the alerts cleared
        // it), which the subscription request carries.
        SetSessionPIC(typed);
        Frame().JumpToScreen(393);
        return;
      }
      if (!Alerts::ShowAlertsError(QStringLiteral("download"), code,
                                   m ? m->Description.value_or(QString()) : QString()))
        PostShowCurrentScreen();
      return;
    }
    // Sets the same mark as the "New password" button before leaving; Shown clears it on the next
    // visit.
    if (answer->ErrorCode == 3052) {
      SetFieldChecked(Alerts::kNewPasswordField);
      Frame().JumpToScreen(kTFNErrorScreen);
      return;
    }
    // Shown as a plain warning with the service's own text, with no choice to leave; the screen
    // and the typed password stay.
    if (answer->ErrorCode == 5041) {
      AppMessageDlg(answer->ErrorMessage.value_or(QString()), DLG_WARNING, mbOK);
      return;
    }
    // Any other number takes the place of the code: 1200 with the text "Busy" reads "1200: Busy".
    if (!Alerts::ShowAlertsError(QStringLiteral("download"), QString::number(answer->ErrorCode),
                                 answer->ErrorMessage.value_or(QString())))
      PostShowCurrentScreen();
  }

  QLineEdit* FEdit;
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(TQAlertsVerify, TKitKind::Information,
                         {
                             .caption = Alerts::kCaption,
                             .help = Alerts::kHelp,
                             .texts = {"<T1>Your password<T0>",
                                       "Enter the password you were given when your identity was verified, then "
                                       "click <T1>Check alert status<T0>. If you do not have it, click <T1>New "
                                       "password<T0>."},
                         });
