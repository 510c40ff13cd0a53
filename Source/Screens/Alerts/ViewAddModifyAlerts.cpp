// Screen 393: the current subscription and the four choices: no change, e-mail alerts to an
// address, SMS alerts to a number, unsubscribe. Next sends the add, update or delete request
// and goes on to the result (394), the refusal of a stale change (395) or the download status.

#include "AlertsScreens.h"

#include "Accessibility.h"
#include "AlertsData.h"
#include "AppMessages.h"
#include "EntryPaste.h"
#include "FieldStore.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "ServerCommunicationCommon.h"
#include "ServiceExchange.h"
#include "ServiceSettings.h"
#include "WordRoom.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Shows the user's current alert subscription, takes a new choice and sends it to the alerts
// service. The constructor lays the controls out once; Shown refreshes the status from the
// subscription held by GetAlertsData. Next goes through ChecksPass and then Send, which picks the
// following screen from the answer; a false from either raises FStay, so that CheckValid refuses
// the move once. SyncEdits keeps an edit usable only while its radio button is chosen, and
// FChecking silences LeftEdit while a message box moves the focus.
constexpr int kTFNErrorScreen = 320;

class TQAlertsView : public TKitScreen {
 public:
  // The controls are stacked by a running y: if the last text ends at 60, the status edit stands
  // at 72 and the first radio button at 108.
  TQAlertsView(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    const TTextLbl* last = TextLabel(static_cast<int>(Spec().texts.size()) - 1);
    int y = last ? last->geometry().bottom() + 12 : 100;
    FStatus = new QLineEdit(this);
    FStatus->setObjectName(QStringLiteral("StatusEdit"));
    FStatus->setReadOnly(true);
    FStatus->setGeometry(8, y, 520, 24);
    NameAfter(FStatus, TextLabel(0));  // the status is read as the subscription's
    y += 36;
    const auto radio = [&](const char* name, const char* text) {
      auto* r = new QRadioButton(QString::fromUtf8(text), this);
      r->setObjectName(QLatin1String(name));
      r->setGeometry(8, y, 520, 22);
      GrowToWords(r);
      FGroup.addButton(r);
      // The height is read after GrowToWords, because a long caption can make the button taller: a
      // height of 22 gives a step of 26, a height of 40 a step of 44.
      y += std::max(26, r->height() + 4);
      return r;
    };
    FNoChange =
        radio("NoChangeRadio", "I don't want to subscribe to alerts or change my current alerts subscription details.");
    FEmail = radio("EmailRadio", "I want email alerts to be sent to this email address");
    FEmailEdit = new QLineEdit(this);
    FEmailEdit->setObjectName(QStringLiteral("EmailEdit"));
    FEmailEdit->setGeometry(28, y, 300, 24);
    RefuseInWords(FEmailEdit, QStringLiteral("[A-Za-z0-9`!#$%*/?|^{}~&'+\\-=@._]"));
    y += 30;
    FSms = radio("SmsRadio", "I want SMS alerts to be sent to this phone number");
    FPhoneEdit = new QLineEdit(this);
    FPhoneEdit->setObjectName(QStringLiteral("PhoneEdit"));
    FPhoneEdit->setGeometry(28, y, 200, 24);
    FPhoneEdit->setMaxLength(16);
    RefuseInWords(FPhoneEdit, QStringLiteral("[0-9]"));
    y += 30;
    FUnsubscribe = radio("UnsubscribeRadio", "I want to unsubscribe from the alerts service.");
    if (VisionImpairedMode) FNoChange->setFocusPolicy(Qt::TabFocus);
    // Qt sends buttonClicked for a click and not for setChecked, so code that checks a button
    // itself must call SyncEdits too.
    connect(&FGroup, &QButtonGroup::buttonClicked, this, [this] { SyncEdits(); });
    // No button is checked yet, so both edits start empty and disabled.
    SyncEdits();
    // An address or number is checked as the user leaves its edit.
    FFocusWatch =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { LeftEdit(old, now); });

    const TAlertsData& data = GetAlertsData();
    const qivoalerts::RetrieveAlertResponse* r = data.Retrieved();
    // Asked while the screen is built and not in Shown, so the warning comes once for each screen
    // object.
    if (data.IsSubscribedOnServer() && r && r->IsUndeliverable && r->IsUndeliverable->Value)
      AppMessageDlg(QStringLiteral("The subscription details you previously provided are invalid. If you wish to use "
                                   "this service, please ensure that the details you enter are correct."),
                    DLG_WARNING, mbOK);
  }
  // The edits lose the focus while the screen is being destroyed: no check may run on them then.
  ~TQAlertsView() override { disconnect(FFocusWatch); }

 protected:
  void Shown() override {
    const TAlertsData& data = GetAlertsData();
    if (data.IsSubscribedOnServer()) {
      const qivoalerts::RetrieveAlertResponse* r = data.Retrieved();
      const QString type = r->DeliveryType->Value.value_or(QString());
      const QString value = r->DeliveryValue ? r->DeliveryValue->Value.value_or(QString()) : QString();
      // Every type other than EMAIL is worded as an SMS subscription.
      FStatus->setText((type == QLatin1String("EMAIL") ? QStringLiteral("You are subscribed for email alerts to ")
                                                       : QStringLiteral("You are subscribed for SMS alerts to ")) +
                       value);
      FUnsubscribe->setEnabled(true);
    } else {
      FStatus->setText(QStringLiteral("Not subscribed"));
      // Without a subscription on the server there is nothing to unsubscribe from, so the choice
      // cannot be made.
      FUnsubscribe->setEnabled(false);
    }
    Frame().SetScreenIncomplete(true);
  }

  // Next runs before the frame's check: a Next that keeps the user here says so to the check.
  bool CheckValid() override {
    // The flag is used up by one check: a later move, such as a navigator choice, is not refused
    // because of an earlier failed Next.
    const bool stay = FStay;
    FStay = false;
    return !stay;
  }

  void NextClicked() override {
    if (!NextButtonPressed()) return;  // a navigator choice sends nothing
    // The order matters: Send runs only when ChecksPass returns true, so a refused entry never
    // reaches the service.
    if (!ChecksPass() || !Send()) {
      // The frame asks the check only of a move that leaves the screen: the move to the result
      // is made and the check refuses it, so the screen stays as the user left it.
      FStay = true;
      SetPositionToScreen(394);
    }
  }

 private:
  // The local guard object resets FChecking on every return. The returned Error call runs before
  // that, so its message box and its focus change are both covered by the flag.
  bool ChecksPass() {
    FChecking = true;
    struct TDone {
      bool& flag;
      ~TDone() { flag = false; }
    } done{FChecking};
    if (!FGroup.checkedButton()) return Error(QStringLiteral("Please select an action from the above list."), nullptr);
    if (FEmail->isChecked() && FEmailEdit->text().isEmpty())
      return Error(QStringLiteral("You have not entered an email address. Enter an email address or choose another "
                                  "action."),
                   FEmailEdit);
    if (FSms->isChecked() && FPhoneEdit->text().isEmpty())
      return Error(QStringLiteral("You have not entered an SMS phone number. Enter an SMS phone number or choose "
                                  "another action."),
                   FPhoneEdit);
    const TAlertsData& data = GetAlertsData();
    if (data.IsSubscribedOnServer()) {
      const qivoalerts::RetrieveAlertResponse* r = data.Retrieved();
      const QString stored = r->DeliveryValue ? r->DeliveryValue->Value.value_or(QString()) : QString();
      if (FEmail->isChecked() && FEmailEdit->text() == stored) {
        // Emptied before the message, so the focus returns to an edit ready for another address.
        FEmailEdit->clear();
        return Error(QStringLiteral("The email address entered is the same email address stored against your "
                                    "subscription. Please enter a different email address or choose another action."),
                     FEmailEdit);
      }
      if (FSms->isChecked() && FPhoneEdit->text() == stored) {
        FPhoneEdit->clear();
        return Error(QStringLiteral("The SMS phone number entered is the same SMS phone number stored against your "
                                    "subscription. Please enter a different SMS phone number or choose another "
                                    "action."),
                     FPhoneEdit);
      }
    }
    return true;
  }

  // The request of the choice and its answer; false when the user stays on the screen.
  bool Send() {
    // No change needs no exchange: the user goes straight to the download status.
    if (FNoChange->isChecked()) {
      SetPositionToScreen(Alerts::kDownloadStatusScreen);
      return true;
    }
    const bool byEmail = FEmail->isChecked();
    // For an unsubscribe byEmail is false, so the value comes from the phone edit, which SyncEdits
    // has emptied.
    const qivoalerts::AlertProxyRequest request = BuildSubscriptionRequest(
        SessionPIC(), FUnsubscribe->isChecked(), byEmail, byEmail ? FEmailEdit->text() : FPhoneEdit->text());
    std::optional<qivoalerts::AlertProxyResponse> answer;
    QString failure;
    // The lambda fills answer and failure by reference and handles standard exceptions itself, so
    // a failed call shows up below as an empty answer with a text in failure.
    const bool ran = RunServiceExchange(QStringLiteral("Updating your alert subscription"), [&] {
      QString address;
      try {
        // The address is declared outside the try so that the handler can report it; it is still
        // empty if fetching the URL is what threw.
        address = TQivoRegistry::GetAlertsServiceURL(true);
        answer = SendAlertAction(request);
      } catch (const std::exception& e) {
        ReportServerException(address, QStringLiteral("alert"), e);
        CheckServerIsUp(address, failure);
        // The server check may supply a more exact text; the default stands in only when it leaves
        // failure empty.
        if (failure.isEmpty()) failure = kServerErrorDefaultText;
      }
    });
    if (!ran) return false;
    const auto go = [](int screen) {
      SetPositionToScreen(screen);
      return true;
    };
    // ShowAlertsError returning true means the user stays here, hence the negation, as in the
    // other calls of it below.
    if (!answer) return !Alerts::ShowAlertsError(QStringLiteral("update"), QString(), failure);
    if (answer->ErrorCode == 0) {
      // Error code 0 alone does not mean the change was made: the message code decides. With no
      // message the code is empty and matches none of the cases, so the error path is taken.
      const qivoalerts::ProcessMessage* m = FirstAlertMessage(*answer, request.ActionToPerform);
      const QString code = m ? m->MessageCode.value_or(QString()) : QString();
      if (code == QLatin1String("APS001") || code == QLatin1String("APS002") || code == QLatin1String("APS003"))
        return go(394);
      if (code == QLatin1String("APE020")) return go(395);
      return !Alerts::ShowAlertsError(QStringLiteral("update"), code,
                                      m ? m->Description.value_or(QString()) : QString());
    }
    if (answer->ErrorCode == 3052) return go(kTFNErrorScreen);
    if (answer->ErrorCode == 5041) {
      // The service's own text is shown, and false keeps the user's entries on the screen.
      AppMessageDlg(answer->ErrorMessage.value_or(QString()), DLG_WARNING, mbOK);
      return false;
    }
    return !Alerts::ShowAlertsError(QStringLiteral("update"), QString::number(answer->ErrorCode),
                                    answer->ErrorMessage.value_or(QString()));
  }

  // Returns false in every case, so that a check can show its message and fail in one statement.
  // The focus is null when no single edit is at fault.
  bool Error(const QString& text, QLineEdit* focus) {
    AppMessageDlg(text, DLG_ERROR, mbOK);
    if (focus && focus->isEnabled()) focus->setFocus();
    return false;
  }

  void SyncEdits() {
    for (auto [edit, on] : {std::pair{FEmailEdit, FEmail->isChecked()}, std::pair{FPhoneEdit, FSms->isChecked()}}) {
      // Typing an address and then choosing SMS discards the address; clicking the button already
      // chosen keeps its text.
      if (!on) edit->clear();
      edit->setEnabled(on);
    }
  }

  void LeftEdit(QWidget* old, QWidget* now) {
    if (FChecking || !isVisible()) return;
    if (old == FEmailEdit && FEmailEdit->isEnabled() && !FEmailEdit->text().isEmpty()) {
      // These choices make SyncEdits clear the address, so a complaint about its format would only
      // get in the way.
      if (now == FNoChange || now == FSms || now == FUnsubscribe) return;
      if (!Alerts::IsValidAlertEmail(FEmailEdit->text())) Refocus(Alerts::kEmailFormat, FEmailEdit);
    } else if (old == FPhoneEdit && FPhoneEdit->isEnabled()) {
      // Only these two exact entries are refused here; an empty edit or a longer number beginning
      // with the same digits passes.
      const QString t = FPhoneEdit->text();
      if (t == QLatin1String("000") || t == QLatin1String("112"))
        Refocus(QStringLiteral("Phone number is invalid. Please check entry."), FPhoneEdit);
    }
  }
  // The message box takes the focus and setFocus gives it back, and both reach LeftEdit through
  // focusChanged; without the flag the check could start again from within itself.
  void Refocus(const QString& text, QLineEdit* edit) {
    FChecking = true;
    AppMessageDlg(text, DLG_ERROR, mbOK);
    edit->setFocus();
    FChecking = false;
  }

  QLineEdit* FStatus;
  // Has no checked button until the user makes a first choice, which ChecksPass relies on to ask
  // for one.
  QButtonGroup FGroup;
  QRadioButton *FNoChange, *FEmail, *FSms, *FUnsubscribe;
  QLineEdit *FEmailEdit, *FPhoneEdit;
  // Kept because qApp outlives the screen, and Qt would drop the connection by itself only in the
  // base QObject destructor, after this class's members are gone.
  QMetaObject::Connection FFocusWatch;
  // True while a check or its message is running; LeftEdit then does nothing.
  bool FChecking = false;
  // Set by a Next that must not leave the screen, and cleared by the next CheckValid.
  bool FStay = false;
};

}  // namespace

// The order of the texts counts: the first one names the status edit for a screen reader, and the
// controls are placed below the last.
QIVO_REGISTER_KIT_SCREEN(TQAlertsView, TKitKind::Information,
                         {
                             .caption = Alerts::kCaption,
                             .help = Alerts::kHelp,
                             .texts = {"<T1>Your alerts subscription<T0>",
                                       "Your current status is shown below. Choose what you want to do and click "
                                       "<T1>Next<T0>."},
                             .showBack = false,
                         });
