// Screen 229, the spouse's details for the consent to repay a Family Assistance Office debt:
// the spouse's customer reference number, name, date of birth and sex. The sex answered
// earlier in the interview is shown locked.

#include "DateText.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "IdentityRoutines.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "SpouseScreens.h"
#include "VariableManager.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>

using namespace Spouse;

namespace {
// Fields 580 and 581 hold the parts of the given name; field 255 receives them joined when Next is
// clicked.
constexpr int kCRN = 249, kGivenNames = 255, kTypedBirthDate = 256, kFamilyName = 262, kDateOfBirth = 265, kMale = 250,
              kFemale = 251, kFirstName = 580, kOtherNames = 581;
// The limit itself is accepted: 01/01/1880 passes, 31/12/1879 is refused.
const QDate kEarliestBirthDate(1880, 1, 1);

class TWelcome08 : public TKitScreen {
 public:
  // The base constructor must have built the declared controls before this body runs, because the
  // label takes its place from the Male box: 8 pixels below it and up to 8 pixels from the right
  // edge.
  TWelcome08(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    FSexReader = new QLabel(this);
    FSexReader->setObjectName(QStringLiteral("SexReaderLbl"));
    FSexReader->setWordWrap(true);
    FSexReader->setGeometry(Male()->x(), Male()->geometry().bottom() + 8, width() - 8 - Male()->x(), 60);
    FSexReader->hide();
    ConnectSpouseSexBoxes(Male(), Female());
    for (QCheckBox* b : {Male(), Female()}) {
      // Both boxes start locked, and Shown() opens them when no sex was entered before. The event
      // filter still sees a press on a locked box, since filters run before the disabled widget
      // discards it.
      b->setEnabled(false);
      b->installEventFilter(this);
      // Connected after ConnectSpouseSexBoxes(), so the other box is already unticked when this
      // runs for a tick, and the text names the new choice.
      connect(b, &QCheckBox::toggled, this, [this] { ShowSexReaderText(); });
    }
    connect(EditFor(kDateOfBirth), &TCustomNumEdit::exited, this, [this] { DateOfBirthLeft(); });
  }

 protected:
  void Shown() override {
    // Decided when the screen is shown and not on each tick, so a first answer given here can
    // still be changed while the screen stays open.
    const bool open = !SpouseSexEntered();
    Male()->setEnabled(open);
    Female()->setEnabled(open);
    ShowSexReaderText();
  }

  // A click on a locked sex box tells the user where the answer is changed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QCheckBox*>(watched);
    // Only the press is answered; the release falls through, so one click brings one message.
    if (box && !box->isEnabled() && event->type() == QEvent::MouseButtonPress) {
      ShowSpouseAnswerLockedMessage(box->objectName(), box->objectName());
      return true;
    }
    return TKitScreen::eventFilter(watched, event);
  }

  void NextClicked() override {
    MarkReviewed(GetScreenName());
    // "Mary" and "Ann Jane" are stored as "Mary Ann Jane".
    SetFieldStr(kGivenNames, JoinGivenNames(EditFor(kFirstName)->text(), EditFor(kOtherNames)->text()));
    SetScreen310Or350();
  }

  // Going back skips the number and sex tests, but the date of birth is tested in both directions.
  bool CheckValid() override {
    QCheckBox* male = Male();
    QCheckBox* female = Female();
    if (!Frame().MovingBack()) {
      // The number is demanded only once a sex is ticked. With open boxes and no tick, the sex
      // test below refuses first, and the number is asked for on the next try.
      if ((male->isChecked() || female->isChecked()) && EditFor(kCRN)->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("Spouse's customer reference number must be entered before continuing."),
                      EditFor(kCRN));
      // Locked boxes are left out, because the user could not correct the answer on this screen.
      if (male->isEnabled() && female->isEnabled()) {
        if (!male->isChecked() && !female->isChecked())
          return Refuse(QStringLiteral("Spouse's sex must be entered before continuing."), male);
        // The question is put only when the sexes match. Any answer but Yes empties both boxes, so
        // the sex has to be ticked afresh; unticking does not write fields 2078 and 2079, which
        // keep the last tick.
        if (SameSexAsTaxpayer(male, female) && MessageDlg(SameSexQuestion(), mtConfirmation, mbYesNo) != mrYes) {
          male->setChecked(false);
          female->setChecked(false);
          male->setFocus();
          return false;
        }
      }
    }
    const QString text = EditFor(kDateOfBirth)->text().trimmed();
    // The date is optional here. The mask is trimmed as well, because the text it is compared with
    // has lost its outer blanks.
    if (text.isEmpty() || text == BLANK_DATE_MASK.trimmed()) return true;
    const QDate birth = ParseShortDate(text);
    if (birth.isValid() && birth > YearEnd())
      return Refuse(QStringLiteral("Date of birth cannot be later than end of year."), EditFor(kDateOfBirth));
    // A text that is no date at all is as invalid as a date before 1880.
    if (!birth.isValid() || birth < kEarliestBirthDate)
      return Refuse(QStringLiteral("Check date of birth. Date of birth entered is invalid."), EditFor(kDateOfBirth));
    return true;
  }

 private:
  QCheckBox* Male() const { return qobject_cast<QCheckBox*>(ControlFor(kMale)); }
  QCheckBox* Female() const { return qobject_cast<QCheckBox*>(ControlFor(kFemale)); }

  void ShowSexReaderText() {
    const bool ticked = Male()->isChecked() || Female()->isChecked();
    // The text is shown only in vision-impaired mode and only while a box is ticked; without a
    // tick the old wording stays in the hidden label.
    FSexReader->setVisible(VisionImpairedMode && ticked);
    if (!ticked) return;
    FSexReader->setText(TVariableManager::ReplaceVariables(
        QStringLiteral("You have indicated that your spouse is ") +
        (Male()->isChecked() ? QStringLiteral("Male") : QStringLiteral("Female")) +
        QStringLiteral(". You cannot change this answer at this screen. If you wish to change this answer, you will "
                       "need to click \"Personal Details\" on the main menu and then click \"Did you have a spouse "
                       "at any time during <@IncomeYear>.")));
  }

  // The date of birth as typed is kept for the consent (field 256) and shown as stored.
  void DateOfBirthLeft() {
    TTaxEdit* edit = EditFor(kDateOfBirth);
    // Leaving an empty edit keeps the date stored earlier in field 256.
    if (edit->text().trimmed().isEmpty()) return;
    SetFieldStr(kTypedBirthDate, edit->text());
    edit->setText(GetFieldStr(kTypedBirthDate));
  }

  QLabel* FSexReader = nullptr;
};
}  // namespace

// The class finds its controls by the field numbers declared here, so the entries for the
// reference number, the names, the date of birth and the sex pair must stay in step with the
// constants above.
QIVO_REGISTER_KIT_SCREEN(
    TWelcome08, TKitKind::Entry,
    {
        .caption = "Consent to repay FAO debt",
        .help = 999,
        .texts = {"<T1>Enter your spouse's details as the Family Assistance Office knows them.<T0>"},
        .controls = {Paragraph("Vision Impaired users may require assistance in completing this screen")
                         .Named("AssistanceLbl")
                         .OnlyWhen([] { return VisionImpairedMode; }),
                     TextEntry(kCRN, "Spouse's customer reference number", 10).Named("CRNEdit").Width(110),
                     NameRows(kFamilyName, kFirstName, kOtherNames),
                     DateEntry(kDateOfBirth, "Date of birth (dd/mm/yyyy)").Named("DOBEdit"),
                     TickPair("Sex", kMale, "Male", kFemale, "Female")},
    });
